// The properties sheet: window, the six label and field pairs, and its one button.
#include "dialogs/MakeControl.h"
#include "dialogs/PropatieWindow.h"

#include "dialogs/SheetSettings.h"

#include <memory>

namespace {

struct Frame { int left, top, width, height; };
struct Pair {
    int label;
    const char* caption;
    Frame labelFrame;
    int field;
    Frame fieldFrame;
};

// One row per line of the form; the fifth and sixth rows cross their indices.
const Pair kPairs[6] = {
    {0, "所有者：", {39, 28, 54, 19}, 0, {97, 30, 240, 20}},
    {1, "所属：", {39, 55, 54, 19}, 1, {98, 55, 240, 20}},
    {2, "コピーライト：", {7, 79, 86, 22}, 2, {98, 79, 240, 20}},
    {3, "タイトル：", {32, 103, 54, 19}, 3, {98, 102, 240, 20}},
    {5, "主題：", {38, 124, 54, 19}, 4, {98, 125, 240, 20}},
    {4, "コメント：", {18, 145, 73, 21}, 5, {97, 148, 243, 97}},
};

} // namespace

PropatieWindow::PropatieWindow() = default;
PropatieWindow::~PropatieWindow() = default;

void PropatieWindow::Layout() { ApplySheetSettings(*this, "スペルと文法チェック", 370, 290); }

void PropatieWindow::CreateControls() { _CreateControls0(); }

void PropatieWindow::_CreateControls0() {
    for (const Pair& p : kPairs) {
        auto* label = MakeControl<TextLabelSet>(this, "TextLabel", p.label);
        label->SetFrame(p.labelFrame.left, p.labelFrame.top, p.labelFrame.width, p.labelFrame.height);
        label->SetText(p.caption);
        label->SetTextAlignment(3);
    }
    // The fields come in index order, which is also their focus order.
    for (const Pair& p : kPairs) {
        auto* field = MakeControl<TFSet>(this, "TF", p.field);
        field->SetFrame(p.fieldFrame.left, p.fieldFrame.top, p.fieldFrame.width, p.fieldFrame.height);
    }
    auto* button = MakeControl<fw::PushButton>(this, "PB");
    button->SetFrame(270, 257, 80, 20);
    button->SetCaption("閉じる");
    button->SetDefault(true);
    button->Action = [this, button] { PB_Action(button); };
}

fw::Label* PropatieWindow::TextLabel(int index) const { return Find<fw::Label>("TextLabel", index); }
fw::TextField* PropatieWindow::TF(int index) const { return Find<fw::TextField>("TF", index); }
fw::PushButton* PropatieWindow::PB() const { return Find<fw::PushButton>("PB"); }

void PropatieWindow::PB_Action(fw::PushButton*) { Close(); }
