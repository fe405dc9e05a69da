// The window-level command table, registered on every document window as it is made,
// each handler bound to that window.
#include "window/MainWindow.h"

// Fills this window's own table with closures over its member functions. The closures hold a raw
// this, so they must not be called once the window is gone. No name is repeated here, so the order
// of the calls carries no meaning.
void MainWindow::AddMenuHandlers() {
    using Plain = fw::MenuHandlerHost::Handler;
    using Indexed = fw::MenuHandlerHost::IndexHandler;
    // Captures the member pointer by value, since the closure outlives this function's locals. The
    // declared return type turns the lambda into a Handler, and the bool of the method is passed
    // back to whoever runs it.
    auto plain = [this](bool (MainWindow::*m)()) -> Plain { return [this, m] { return (this->*m)(); }; };
    // Same wrapping for methods that take an int: running the TextSize handler with 3 calls
    // _TextSize_Action(3) on this window.
    auto indexed = [this](bool (MainWindow::*m)(int)) -> Indexed { return [this, m](int i) { return (this->*m)(i); }; };
    // SubMenuItem's table also knows this name, there as performFindPanelAction:, so a rename has
    // to cover both places.
    AddMenuHandler("EditFind", plain(&MainWindow::_EditFind_Action));
    AddMenuHandler("FileSave", plain(&MainWindow::_FileSave_Action));
    AddMenuHandler("FileSaveAs", plain(&MainWindow::_FileSaveAs_Action));
    // Kept: no menu item bears the names HelpAbout, OpenRecent, FileDaving, OpenColorPanel and
    // EditSmert, so these five are registered but never reached.
    AddMenuHandler("HelpAbout", plain(&MainWindow::_HelpAbout_Action));
    AddMenuHandler("OpenRecent", plain(&MainWindow::_OpenRecent_Action));
    AddMenuHandler("FilePdf", plain(&MainWindow::_FilePdf_Action));
    AddMenuHandler("EditRedo", plain(&MainWindow::_EditRedo_Action));
    AddMenuHandler("EditUndo", plain(&MainWindow::_EditUndo_Action));
    AddMenuHandler("TextLink", plain(&MainWindow::_TextLink_Action));
    AddMenuHandler("TextTable", plain(&MainWindow::_TextTable_Action));
    AddMenuHandler("TextList", plain(&MainWindow::_TextList_Action));
    AddMenuHandler("TextSpace", plain(&MainWindow::_TextSpace_Action));
    // The first of the entries whose method needs the int; giving one of these to plain would not
    // compile, because the member pointer types differ.
    AddMenuHandler("WindowToDock", indexed(&MainWindow::_WindowToDock_Action));
    AddMenuHandler("WindowLS", indexed(&MainWindow::_WindowLS_Action));
    AddMenuHandler("Orientation", plain(&MainWindow::_Orientation_Action));
    AddMenuHandler("TextSize", indexed(&MainWindow::_TextSize_Action));
    AddMenuHandler("FontName", indexed(&MainWindow::_FontName_Action));
    AddMenuHandler("TextStyle", indexed(&MainWindow::_TextStyle_Action));
    AddMenuHandler("TextColor", indexed(&MainWindow::_TextColor_Action));
    AddMenuHandler("FileText", plain(&MainWindow::_FileText_Action));
    AddMenuHandler("FileHTML", plain(&MainWindow::_FileHTML_Action));
    AddMenuHandler("EditYank", plain(&MainWindow::_EditYank_Action));
    AddMenuHandler("TextDictRegist", plain(&MainWindow::_TextDictRegist_Action));
    AddMenuHandler("GoogleTranslate", plain(&MainWindow::_GoogleTranslate_Action));
    AddMenuHandler("FileClose", plain(&MainWindow::_FileClose_Action));
    AddMenuHandler("FileDaving", plain(&MainWindow::_FileDaving_Action));
    AddMenuHandler("SpeachOff", plain(&MainWindow::_SpeachOff_Action));
    AddMenuHandler("FilePropatie", plain(&MainWindow::_FilePropatie_Action));
    AddMenuHandler("SpeachCrip", plain(&MainWindow::_SpeachCrip_Action));
    // Also a name in SubMenuItem's table, where it stands for print: instead of this window
    // method.
    AddMenuHandler("FilePrint", plain(&MainWindow::_FilePrint_Action));
    AddMenuHandler("Speachfile", plain(&MainWindow::_Speachfile_Action));
    AddMenuHandler("SpeachOn", plain(&MainWindow::_SpeachOn_Action));
    AddMenuHandler("SpeachCripfile", plain(&MainWindow::_SpeachCripfile_Action));
    AddMenuHandler("FontPanelOpen", plain(&MainWindow::_FontPanelOpen_Action));
    AddMenuHandler("OpenColorPanel", plain(&MainWindow::_OpenColorPanel_Action));
    AddMenuHandler("DisplayZoom", indexed(&MainWindow::_DisplayZoom_Action));
    // Takes an int, unlike DisplayRooler below, which is a separate command with a plain handler.
    AddMenuHandler("Ruler", indexed(&MainWindow::_Ruler_Action));
    // Separate from TextStyle above: each name has its own method, and both receive the int.
    AddMenuHandler("Style", indexed(&MainWindow::_Style_Action));
    AddMenuHandler("EditPastePlain", plain(&MainWindow::_EditPastePlain_Action));
    AddMenuHandler("WindowFullScreen", plain(&MainWindow::_WindowFullScreen_Action));
    AddMenuHandler("WindowTabBar", plain(&MainWindow::_WindowTabBar_Action));
    AddMenuHandler("DisplayRooler", plain(&MainWindow::_DisplayRooler_Action));
    AddMenuHandler("BackColor", indexed(&MainWindow::_BackColor_Action));
    AddMenuHandler("EditAuto", plain(&MainWindow::_EditAuto_Action));
    AddMenuHandler("EditSmert", plain(&MainWindow::_EditSmert_Action));
    AddMenuHandler("EditWord", plain(&MainWindow::_EditWord_Action));
    AddMenuHandler("KeyBordViewer", plain(&MainWindow::_KeyBordViewer_Action));
    // Registered per window, whereas FileOpen is registered on the application object, so this
    // handler always runs against a particular window.
    AddMenuHandler("FileNew", plain(&MainWindow::_FileNew_Action));
}
