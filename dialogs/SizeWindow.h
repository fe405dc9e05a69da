#pragma once
// The text-size sheet: a typed size for the selected text of the frontmost document
// window. Its one instance is fw::Implicit<SizeWindow>(); closing ends it, so the
// field starts at "14" every time.
#include <optional>
#include <string>

#include "platform/framework/Label.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/TextField.h"
#include "platform/framework/Window.h"

class SizeWindow : public fw::Window {
public:
    // The buttons' set: 0 "キャンセル", 1 "OK".
    class PBSet : public fw::PushButton {
    public:
        PBSet(fw::Window* w, int index) : fw::PushButton(w) { SetIndex(index); }
    };

    SizeWindow();
    ~SizeWindow() override;

    fw::Label* Label1() const;
    fw::Label* Label2() const;
    fw::TextField* TextSize() const;
    fw::PushButton* PB(int index) const;
    // Under the field: what a size must be, shown after "OK" with one that is not.
    fw::Label* Message() const;
    static const char* const kRangeMessage;

    // True swallows the key: only what can make a size gets through, and the editing keys.
    bool TextSize_KeyDown(fw::TextField* field, const std::string& key);
    void PB_Action(fw::PushButton* button);
    void PB_Open(fw::PushButton* button);

    // A size the sheet applies: a whole or decimal number of points from 1 to 1638
    // (full-width digits read as digits); nothing for anything else.
    static std::optional<float> ParseSize(const std::string& text);

protected:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
};
