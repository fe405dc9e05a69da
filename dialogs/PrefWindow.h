/*
 * Ties the dialog's controls to the application's settings and keeps a copy of those settings for
 * cancelling. CreateControls makes and registers the controls and binds their events; the
 * accessors then look a control up by name, and by index for the sets, so no control pointers are
 * stored as members. Event_Open needs the controls to exist, since it selects their rows before it
 * fills the t members. From then on the Change and Action handlers write to GlobalModule, and
 * PBCancel_Action copies the t members back before it closes the window.
 */
#pragma once
// The preferences dialog: eight settings of GlobalModule on two pages. Every control
// writes its setting at once; "キャンセル" puts back what the dialog opened with.
// Its one instance is fw::Implicit<PrefWindow>(); closing ends it.
#include <cstdint>
#include <string>

#include "platform/framework/CheckBox.h"
#include "platform/framework/Color.h"
#include "platform/framework/GroupBox.h"
#include "platform/framework/Label.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/RadioButton.h"
#include "platform/framework/TabPanel.h"
#include "platform/framework/TextField.h"
#include "platform/framework/Window.h"

class PrefWindow : public fw::Window {
public:
    // The classes of the control sets: a control of its kind that gets its index when made.
    class FindButtonSet : public fw::RadioButton {
    public:
        // The index is set in the constructor, so it is already there when MakeControl names and
        // registers the control.
        FindButtonSet(fw::Window* w, int index) : fw::RadioButton(w) { SetIndex(index); }
    };
    class FileOpenBBSet : public fw::RadioButton {
    public:
        FileOpenBBSet(fw::Window* w, int index) : fw::RadioButton(w) { SetIndex(index); }
    };
    class PrefLabelSet : public fw::Label {
    public:
        PrefLabelSet(fw::Window* w, int index) : fw::Label(w) { SetIndex(index); }
    };
    // Unlike PrefLabel, this set has labels on both pages: index 5 is on the first, the others are
    // on the second.
    class PrefLabel2Set : public fw::Label {
    public:
        PrefLabel2Set(fw::Window* w, int index) : fw::Label(w) { SetIndex(index); }
    };
    class PTFSet : public fw::TextField {
    public:
        PTFSet(fw::Window* w, int index) : fw::TextField(w) { SetIndex(index); }
    };
    class OCBSet : public fw::CheckBox {
    public:
        OCBSet(fw::Window* w, int index) : fw::CheckBox(w) { SetIndex(index); }
    };

    PrefWindow();
    ~PrefWindow() override;

    // What "キャンセル" restores: the settings as the dialog opened.
    std::string tSelectVoice = "Kyoko";
    fw::Color tSysFontColor = fw::Color::FromHex(0x000000);
    std::string tSysFontName = "ヒラギノ明朝 ProN";
    int64_t tSysFontSize = 14;
    // Saved apart from the paper type, because a type outside the table has no row from which a
    // width could be derived.
    int64_t tSysWindowWidth = 0;
    std::string tSysPaperType;
    bool tOpenNewWindowFlag = false;
    bool tFindFlag = false;

    // Control accessors (nullptr when absent).
    fw::PushButton* PBCancel() const;
    fw::TabPanel* TabPanel1() const;
    fw::GroupBox* GroupBox2() const;
    fw::RadioButton* FindButton(int index) const;
    fw::Label* PrefLabel(int index) const;
    fw::GroupBox* GroupBox1() const;
    fw::RadioButton* FileOpenBB(int index) const;
    fw::Label* PrefLabel2(int index) const;
    fw::TextField* PTF(int index) const;
    // Indexes run from 0 to 9; the layout puts 0 to 4 in the left column.
    fw::CheckBox* OCB(int index) const;
    fw::PopupMenu* PopupName() const;
    fw::PopupMenu* PopupSize() const;
    fw::PopupMenu* PopupColor() const;
    fw::PopupMenu* PopUpWindow() const;
    fw::PopupMenu* PopupVoice() const;
    fw::PushButton* PBDefort() const;
    fw::PushButton* PBClose() const;

    // Event handlers.
    void PBCancel_Action(fw::PushButton* button);
    void FindButton_Action(fw::RadioButton* button);
    void FileOpenBB_Action(fw::RadioButton* button);
    void PopupName_Change(fw::PopupMenu* menu);
    void PopupName_Open(fw::PopupMenu* menu);
    void PopupSize_Change(fw::PopupMenu* menu);
    void PopupSize_Open(fw::PopupMenu* menu);
    void PopupColor_Change(fw::PopupMenu* menu);
    void PopupColor_Open(fw::PopupMenu* menu);
    void PopUpWindow_Change(fw::PopupMenu* menu);
    void PopUpWindow_Open(fw::PopupMenu* menu);
    void PopupVoice_Change(fw::PopupMenu* menu);
    void PopupVoice_Open(fw::PopupMenu* menu);
    void PBDefort_Action(fw::PushButton* button);
    void PBClose_Action(fw::PushButton* button);
    void Event_Open() override;

protected:
    void Layout() override;
    void CreateControls() override;
    // Makes the tab panel that _CreateControls1 looks up, so it has to run first.
    void _CreateControls0();
    void _CreateControls1();
};
