#pragma once
// The document window. The class is declared here once; its operations are
// defined by subsystem: window/ (construction, events, view state), documents/
// (document commands), tools/ (formatting and tool commands).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Window.h"
#include "platform/objc/Ref.h"
#include "platform/objc/Types.h"

namespace fw {
class Canvas;
class Label;
class TextArea;
class ListBox;
class BevelButton;
class TextField;
class Toolbar;
class ToolbarButton;
class Timer;
class DragItem;
} // namespace fw
class SubToolbar;
namespace MainWindowSets {
class bookBody;
class bookHead;
class bookTF;
} // namespace MainWindowSets

class MainWindow : public fw::Window {
public:
    MainWindow();
    ~MainWindow() override;

    // Properties, in declaration order.
    fw::PicturePtr WindowBack;
    fw::PicturePtr WindowMask;
    fw::Color WindowMaskColor = fw::Color::FromHex(0xFFFFFF);
    bool ShowRolerFlag = false;
    bool textChangFlag = false;
    int64_t itemIndex = 0;
    int64_t XX = 0;
    int64_t YY = 0;
    int64_t windowclick = 0;
    bool OrientationFlag = false;
    int64_t selectFontNo = 0;
    int64_t KeyDownCount = 0;
    bool InspectorBarFlag = true;
    bool SmartFlag = true;
    bool TranspearentFlag = false;
    bool AutoFlag = true;
    int64_t textCount = 0;
    std::string selectDB;
    int64_t selectHBB = 0;
    bool bookTitleEditing = false;

    // Control accessors (nullptr when the window has no such control).
    fw::Canvas* RollerCanvas() const;
    fw::Canvas* TabRightCanvas() const;
    fw::Label* windowTitle() const;
    fw::Label* BarText(int index) const;
    SubToolbar* MainToolbar() const;
    fw::Timer* OpenTimer() const;
    fw::TextArea* MainTextArea() const;
    fw::Canvas* FutterCanvas() const;
    fw::Canvas* EdgeCanvas() const;
    fw::Timer* ClipBordTimer() const;
    fw::Timer* TextCountTimer() const;
    fw::ListBox* LB0() const;
    fw::BevelButton* bookBody(int index) const;
    fw::TextField* bookTF(int index) const;
    fw::BevelButton* bookHead(int index) const;
    fw::Canvas* LeftCanvas() const;

    // The native objects behind the window (nil without the AppKit layer). Virtual so that
    // tests can put recording objects in their place.
    // The text view: documentView of the text area's scroll view.
    objc::id TextView() const;
    // The text area's native handle, an NSScrollView.
    objc::id ScrollView() const;
    // The NSWindow.
    objc::id NativeWindow() const;
    // The native view of the title-bar canvas, lent to the title bar's accessory.
    objc::id TitleBarView() const;

    // Control event handlers.
    virtual void MainToolbar_Action(fw::Toolbar* toolbar, fw::ToolbarButton* button);
    virtual void MainToolbar_Open(fw::Toolbar* toolbar);
    virtual void MainToolbar_DropDownMenuAction(fw::Toolbar* toolbar, fw::ToolbarButton* button, fw::MenuItem* hitItem);
    virtual void OpenTimer_Action(fw::Timer* timer);
    virtual void MainTextArea_Open(fw::TextArea* area);
    virtual void MainTextArea_DropObject(fw::TextArea* area, fw::DragItem* obj, int action);
    virtual void MainTextArea_EnableMenuItems(fw::TextArea* area);
    virtual bool MainTextArea_ConstructContextualMenu(fw::TextArea* area, fw::MenuItem* base, int x, int y);
    virtual bool MainTextArea_ContextualMenuAction(fw::TextArea* area, fw::MenuItem* hitItem);
    virtual void MainTextArea_TextChange(fw::TextArea* area);
    virtual bool MainTextArea_KeyDown(fw::TextArea* area, const std::string& key);
    virtual void MainTextArea_SelChange(fw::TextArea* area);
    virtual bool MainTextArea_MouseDown(fw::TextArea* area, int x, int y);
    virtual void MainTextArea_MouseMove(fw::TextArea* area, int x, int y);
    virtual void MainTextArea_MouseUp(fw::TextArea* area, int x, int y);
    virtual void ClipBordTimer_Action(fw::Timer* timer);
    virtual void TextCountTimer_Action(fw::Timer* timer);
    virtual void LB0_DoubleClick(fw::ListBox* list);
    virtual bool LB0_DragRow(fw::ListBox* list, fw::DragItem* drag, int row);
    virtual void LB0_Open(fw::ListBox* list);
    virtual bool LB0_CellBackgroundPaint(fw::ListBox* list, int row, int column);
    virtual bool LB0_MouseDown(fw::ListBox* list, int x, int y);
    virtual bool LB0_MouseDrag(fw::ListBox* list, int x, int y);
    virtual void LB0_MouseUp(fw::ListBox* list, int x, int y);
    virtual void LB0_DropObject(fw::ListBox* list, fw::DragItem* obj, int action);
    virtual bool LB0_KeyDown(fw::ListBox* list, const std::string& key);
    virtual void LB0_Change(fw::ListBox* list);
    virtual void bookBody_Action(fw::BevelButton* button);
    virtual void bookBody_Open(fw::BevelButton* button);
    virtual void bookTF_TextChange(fw::TextField* field);
    virtual bool bookTF_KeyDown(fw::TextField* field, const std::string& key);
    virtual void bookHead_Action(fw::BevelButton* button);
    virtual void bookHead_LostFocus(fw::BevelButton* button);
    virtual void bookHead_Open(fw::BevelButton* button);

    // Menu-item accessors: the item of that name (and index) in the window's menu bar.
    fw::MenuItemPtr MenuItemNamed(const std::string& name) const;
    fw::MenuItemPtr MenuItemNamed(const std::string& name, int index) const;

    // Window events.
    void Event_Open() override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Resizing() override;
    void Event_Close() override;
    bool Event_ConstructContextualMenu(fw::MenuItem* base, int x, int y);
    bool Event_ContextualMenuAction(fw::MenuItem* hitItem);
    void Event_Resized() override;
    bool Event_CancelClose() override;
    void Event_EnableMenuItems() override;
    void Event_Activate() override;
    void Event_Paint() override;
    void Event_ScaleFactorChanged() override;
    void Event_MouseDrag(int x, int y) override;
    void Event_DropObject(const std::vector<std::string>& files, int action) override;
    void Event_Deactivate() override;
    std::vector<std::string> ImplementedEvents() const override;

    // Window-level menu handlers.
    virtual bool _EditFind_Action();
    virtual bool _FileSave_Action();
    virtual bool _FileSaveAs_Action();
    virtual bool _FilePdf_Action();
    virtual bool _EditRedo_Action();
    virtual bool _EditUndo_Action();
    virtual bool _TextLink_Action();
    virtual bool _TextTable_Action();
    virtual bool _TextList_Action();
    virtual bool _TextSpace_Action();
    virtual bool _WindowToDock_Action(int index);
    virtual bool _WindowLS_Action(int index);
    virtual bool _Orientation_Action();
    virtual bool _TextSize_Action(int index);
    virtual bool _FontName_Action(int index);
    virtual bool _TextStyle_Action(int index);
    virtual bool _TextColor_Action(int index);
    virtual bool _FileText_Action();
    virtual bool _FileHTML_Action();
    virtual bool _EditYank_Action();
    virtual bool _TextDictRegist_Action();
    virtual bool _GoogleTranslate_Action();
    virtual bool _FileClose_Action();
    virtual bool _SpeachOff_Action();
    virtual bool _FilePropatie_Action();
    virtual bool _SpeachCrip_Action();
    virtual bool _FilePrint_Action();
    virtual bool _Speachfile_Action();
    virtual bool _SpeachOn_Action();
    virtual bool _SpeachCripfile_Action();
    virtual bool _FontPanelOpen_Action();
    virtual bool _DisplayZoom_Action(int index);
    virtual bool _Ruler_Action(int index);
    virtual bool _Style_Action(int index);
    virtual bool _EditPastePlain_Action();
    virtual bool _WindowFullScreen_Action();
    virtual bool _WindowTabBar_Action();
    virtual bool _DisplayRooler_Action();
    virtual bool _BackColor_Action(int index);
    virtual bool _EditAuto_Action();
    virtual bool _EditWord_Action();
    virtual bool _KeyBordViewer_Action();
    virtual bool _FileNew_Action();

    // Handlers, properties and methods of the formatting and tool commands that no menu
    // item, control or event reaches (tools/).
    bool TitleBarFlag = false;
    bool TextViewSetAFlag = false;
    bool TextViewSetSFlag = false;
    virtual bool _HelpAbout_Action();
    virtual bool _OpenRecent_Action();
    virtual bool _FileDaving_Action();
    virtual bool _OpenColorPanel_Action();
    virtual bool _EditSmert_Action();
    virtual void OpenColorPanel();
    void OpenFontPanel();
    void SetFontSize(int64_t size);
    void TextAreaTransparent(bool draws);
    void SpeakTextArea();
    void SpeakStop();
    void ModifyTitleBar();
    void ShowTabBar();
    void FindPanel();
    void TextViewSetBase();
    void TextViewSetAuto();
    void TextViewSetSmert();
    int64_t WordCount();
    void SetNewWindowTitle();
    virtual void WindowToDock();
    void OpenPDF(const std::string& address);
    virtual void Help();

    // Methods that other code calls.
    void setTitleWithFilename();
    // Schedules a user notification in five seconds; nothing calls it.
    void SendNotification();
    bool SaveFile();
    std::string SavePDF();
    void ShowRoler();
    void SetFont();
    void SaveText();
    void OpenHtmlAsText();
    virtual void zoom(double magnification);
    void toggleRuler();
    void copyRuler();
    void pasteRuler();
    void orderFrontSpacingPanel();
    void CopyStyle();
    void PasteStyle();
    void ShowInspectorBar();
    void SetAuto();
    void SetSmart();
    void ShowFind();
    void MakeWindowTransparent();
    void MakeTable();
    void LinkPanelOpen();
    void LBList(const std::string& bookFolderName);

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void _CreateControls0();
    void _CreateControls1();

private:
    // Construction steps shared by the controls (MainWindowControls.cpp).
    void bindTextArea();
    void bindToolbar();
    void bindTimer(const std::string& name, void (MainWindow::*handler)(fw::Timer*));
    void bindList();
    void makeBookRowMember(int position);
    void bindBookBody(fw::BevelButton* member);
    void bindBookTF(fw::TextField* member);
    void bindBookHead(fw::BevelButton* member);
    // Members made at run time bind like the layout's.
    friend class MainWindowSets::bookBody;
    friend class MainWindowSets::bookHead;
    friend class MainWindowSets::bookTF;
    // The backdrop of the window's size: a filled round rectangle masked by a second one.
    void buildBackdrop(fw::PicturePtr back, fw::PicturePtr mask, fw::Color maskColor);
    // What the last paint built its backdrop from; a paint with the same size and colour
    // over the same pictures keeps them instead of building them again.
    struct PaintedBackdrop {
        std::weak_ptr<fw::Picture> back, mask;
        int width = -1, height = -1;
        fw::Color maskColor;
    } paintedBackdrop_;
    // Sends setDrawsBackground: to the text area's scroll view and its text view.
    void setTextAreaDrawsBackground(bool draws);
    // A colour of the native window's background: NSColor's calibrated white (ours to release).
    objc::Ref<> calibratedWhite(double white, double alpha) const;

    // The stored book titles and this window's book captions when it opened: its close
    // leaves a title that another window stored since then to that window.
    std::vector<std::string> titlesAtOpen_, captionsAtOpen_;
};
