#pragma once
// The properties sheet: six labelled fields and "閉じる". Nothing fills or reads the
// fields. Its one instance is fw::Implicit<PropatieWindow>(); closing ends it, so the
// fields are empty every time it opens.
#include "platform/framework/Label.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/TextField.h"
#include "platform/framework/Window.h"

class PropatieWindow : public fw::Window {
public:
    class TextLabelSet : public fw::Label {
    public:
        TextLabelSet(fw::Window* w, int index) : fw::Label(w) { SetIndex(index); }
    };
    class TFSet : public fw::TextField {
    public:
        TFSet(fw::Window* w, int index) : fw::TextField(w) { SetIndex(index); }
    };

    PropatieWindow();
    ~PropatieWindow() override;

    fw::Label* TextLabel(int index) const;
    fw::TextField* TF(int index) const;
    fw::PushButton* PB() const;

    void PB_Action(fw::PushButton* button);

protected:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
};
