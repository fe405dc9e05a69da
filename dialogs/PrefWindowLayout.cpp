// The preferences dialog as it is made: window properties, the 41 controls in their
// creation order (also their stacking order) and the bindings of their events.
#include <memory>
#include <vector>

#include "app/Voices.h"
#include "dialogs/MakeControl.h"
#include "dialogs/PrefTables.h"
#include "dialogs/PrefWindow.h"

namespace {

// Page numbers follow the order of the AppendPanel calls, counted from 0.
constexpr int kPage1 = 0;   // "　一般　"
constexpr int kPage2 = 1;   // "書類/開く/保存"
constexpr double kLargeSize = 14;
constexpr int kAlignRight = 3;

// Frame in window coordinates; a control on a page names the tab panel and the page.
void place(fw::Control* c, int left, int top, int width, int height, fw::Control* parent = nullptr, int page = 0) {
    // Children use window coordinates too: GroupBox2 starts at (93, 85) and its first button at
    // (120, 106), 27 to the right and 21 down. Moving a group therefore means changing its
    // buttons' numbers as well.
    c->SetFrame(left, top, width, height);
    if (parent) {
        // The page is set first, so it is known when the control joins its parent. Buttons in a
        // group box keep page 0 even on the second page, since the group itself carries the page.
        c->SetPanelIndex(page);
        c->SetParent(parent);
    }
}

template <class L>
void text(L* label, const char* caption, double size = 0, int alignment = 0) {
    label->SetText(caption);
    label->SetFontSize(size);
    label->SetTextAlignment(alignment);
}

} // namespace

PrefWindow::PrefWindow() = default;
PrefWindow::~PrefWindow() = default;

// The height of 574 takes in the tab panel, which ends at 19 + 486 = 505, and the row of buttons
// from 525 to 545. The frames are fixed numbers, which suits a window that cannot be resized.
void PrefWindow::Layout() {
    SetTitle("環境設定");
    SetWidth(384);
    SetHeight(574);
    Type = 3;   // floating panel
    HasCloseButton = false;
    HasMinimizeButton = false;
    HasMaximizeButton = false;
    HasFullScreenButton = false;
    Resizeable = false;
    HasBackgroundColor = false;
}

// The second half looks up the tab panel made by the first, and the focus list needs controls from
// both, so this order is fixed.
void PrefWindow::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    // Tab order: the designed focus values among the controls of one parent, the buttons of a
    // group box at the group's place. Labels take no focus; the page not shown is passed over.
    std::vector<fw::Control*> order = {PBCancel(), TabPanel1(),
                                       // "　一般　"
                                       PopupName(), FileOpenBB(0), FileOpenBB(1), PopupSize(), PopupColor(),
                                       PopUpWindow(), PopupVoice(),
                                       // "書類/開く/保存"
                                       PTF(0), OCB(0), PTF(1), PTF(2)};
    // OCB(0) already stands between PTF(0) and PTF(1), so the loop starts at 1.
    for (int i = 1; i < 10; ++i) order.push_back(OCB(i));
    // The list ends up with 13 + 9 + 4 = 26 of the 41 controls; the 13 labels and the 2 group
    // boxes are left out.
    order.insert(order.end(), {FindButton(0), FindButton(1), PBDefort(), PBClose()});
    SetFocusOrder(order);
}

void PrefWindow::_CreateControls0() {
    auto* cancel = MakeControl<fw::PushButton>(this, "PBCancel");
    place(cancel, 179, 525, 80, 20);
    cancel->SetCaption("キャンセル");
    // Made ahead of PBDefort, which is a cancel button too; keep that order, as Escape goes to the
    // first one.
    cancel->SetCancel(true);
    cancel->SetFontSize(kLargeSize);
    // The lambda copies plain pointers. Ownership stays with the shared_ptr given to
    // RegisterControl; capturing a shared_ptr here would make the control own itself.
    cancel->Action = [this, cancel] { PBCancel_Action(cancel); };

    auto* tabs = MakeControl<fw::TabPanel>(this, "TabPanel1");
    place(tabs, 13, 19, 354, 486);
    tabs->AppendPanel("　一般　");
    tabs->AppendPanel("書類/開く/保存");
    tabs->SetValue(kPage1);

    // Made before its buttons: they need it as their parent, and the creation order puts it behind
    // them.
    auto* group2 = MakeControl<fw::GroupBox>(this, "GroupBox2");
    place(group2, 93, 85, 187, 95, tabs, kPage2);
    const char* findCaptions[2] = {"検索シート", "検索パネル"};
    const int findTops[2] = {106, 140};
    for (int i = 0; i < 2; ++i) {
        auto* b = MakeControl<FindButtonSet>(this, "FindButton", i);
        place(b, 120, findTops[i], 100, 20, group2);
        b->SetCaption(findCaptions[i]);
        // Selected before Action is bound, so this start value cannot reach the handler and
        // overwrite the stored FindFlag.
        if (i == 0) b->SetValue(true);
        b->Action = [this, b] { FindButton_Action(b); };
    }

    auto* startLabel = MakeControl<PrefLabelSet>(this, "PrefLabel", 0);
    place(startLabel, 46, 61, 68, 22, tabs, kPage1);
    text(startLabel, "起動時", kLargeSize);

    auto* group1 = MakeControl<fw::GroupBox>(this, "GroupBox1");
    place(group1, 109, 86, 175, 100, tabs, kPage1);
    // The position in the array is the button's index: row 0 opens a new document, which
    // FileOpenBB_Action stores as true.
    struct { int left, top, width; const char* caption; } openRows[2] = {
        {129, 106, 120, "新規書類を開く"}, {127, 139, 143, "新規書類を開かない"}};
    for (int i = 0; i < 2; ++i) {
        auto* b = MakeControl<FileOpenBBSet>(this, "FileOpenBB", i);
        place(b, openRows[i].left, openRows[i].top, openRows[i].width, 20, group1);
        b->SetCaption(openRows[i].caption);
        if (i == 0) b->SetValue(true);
        b->Action = [this, b] { FileOpenBB_Action(b); };
    }

    // Label indexes are passed by hand and need not follow the creation order: _CreateControls1
    // makes 4 before 3.
    auto* paperLabel = MakeControl<PrefLabelSet>(this, "PrefLabel", 1);
    place(paperLabel, 46, 203, 106, 21, tabs, kPage1);
    text(paperLabel, "ウインドウサイズ", kLargeSize);
    auto* fontLabel = MakeControl<PrefLabelSet>(this, "PrefLabel", 2);
    place(fontLabel, 46, 284, 120, 21, tabs, kPage1);
    text(fontLabel, "書類の基礎フォント", kLargeSize);

    struct LabelRow { int index, left, top, width, height; const char* caption; int alignment; };
    const LabelRow propertyLabels[] = {
        {0, 30, 203, 100, 20, "プロパティ", 0},
        {1, 27, 227, 79, 23, "製作者 :", kAlignRight},
        {2, 25, 253, 79, 23, "所属 :", kAlignRight},
        {3, 27, 275, 79, 23, "コピーライト:", kAlignRight},
    };
    // The right-aligned titles end at 104 or 106, just left of the fields at 115.
    for (const auto& r : propertyLabels) {
        auto* l = MakeControl<PrefLabel2Set>(this, "PrefLabel2", r.index);
        place(l, r.left, r.top, r.width, r.height, tabs, kPage2);
        text(l, r.caption, 0, r.alignment);
    }
    const int fieldTops[3] = {231, 255, 278};
    // Field i belongs to title i + 1, because PrefLabel2(0) is the heading: PTF(0) stands beside
    // "製作者 :".
    for (int i = 0; i < 3; ++i) {
        auto* f = MakeControl<PTFSet>(this, "PTF", i);
        place(f, 115, fieldTops[i], 231, 21, tabs, kPage2);
    }
    auto* optionLabel = MakeControl<PrefLabel2Set>(this, "PrefLabel2", 4);
    place(optionLabel, 24, 325, 100, 20, tabs, kPage2);
    text(optionLabel, "オプション");

    const char* options[10] = {"入力中にスペルチェック", "スペルと文法チェック", "スペルを自動的に修正",
                               "ルラーを表示",           "データー検出",         "スマートコピー／ペースト",
                               "スマート引用符",         "スマートダッシュ",     "スマートリンク",
                               "テキスト置換"};
    const int optionTops[5] = {355, 376, 396, 416, 437};
    for (int i = 0; i < 10; ++i) {
        auto* box = MakeControl<OCBSet>(this, "OCB", i);
        // The right column reaches to the page's edge, so that "スマートコピー／ペースト" is not cut.
        place(box, i < 5 ? 25 : 188, optionTops[i % 5], i < 5 ? 168 : 176, 23, tabs, kPage2);
        box->SetCaption(options[i]);
    }

    auto* name = MakeControl<fw::PopupMenu>(this, "PopupName");
    place(name, 128, 317, 200, 16, tabs, kPage1);
    // Rows go in unsorted, in table order, because PopupName_Change uses the row number as an
    // index into kFontNames.
    for (const char* font : PrefTables::kFontNames) name->AddRow(font);
    // Set before Change is bound, so that the default row is not written into the setting. The
    // other pop-ups keep the same order.
    name->SetListIndex(PrefTables::kDefaultFontRow);
    name->Change = [this, name] { PopupName_Change(name); };
    name->Open = [this, name] { PopupName_Open(name); };
}

void PrefWindow::_CreateControls1() {
    // A nullptr here would make place() skip both page and parent, leaving the controls below
    // outside the pages.
    fw::TabPanel* tabs = TabPanel1();

    auto* sizeLabel = MakeControl<PrefLabelSet>(this, "PrefLabel", 4);
    place(sizeLabel, 62, 337, 60, 25, tabs, kPage1);
    text(sizeLabel, "サイズ", kLargeSize, kAlignRight);
    auto* nameLabel = MakeControl<PrefLabelSet>(this, "PrefLabel", 3);
    place(nameLabel, 55, 308, 70, 27, tabs, kPage1);
    text(nameLabel, "フォント名", kLargeSize, kAlignRight);

    auto* size = MakeControl<fw::PopupMenu>(this, "PopupSize");
    place(size, 128, 344, 200, 16, tabs, kPage1);
    // Bare digits without a unit: Event_Open parses the caption with strtod to find the stored
    // size.
    for (int64_t s : PrefTables::kSizes) size->AddRow(std::to_string(s));
    size->SetListIndex(PrefTables::kDefaultSizeRow);
    size->Change = [this, size] { PopupSize_Change(size); };
    size->Open = [this, size] { PopupSize_Open(size); };

    auto* colorLabel = MakeControl<PrefLabelSet>(this, "PrefLabel", 5);
    place(colorLabel, 60, 365, 60, 25, tabs, kPage1);
    text(colorLabel, "色", kLargeSize, kAlignRight);

    auto* color = MakeControl<fw::PopupMenu>(this, "PopupColor");
    place(color, 128, 372, 200, 16, tabs, kPage1);
    for (const auto& row : PrefTables::kColors) color->AddRow(row.caption);
    color->SetListIndex(PrefTables::kDefaultColorRow);
    color->Change = [this, color] { PopupColor_Change(color); };
    color->Open = [this, color] { PopupColor_Open(color); };

    auto* paper = MakeControl<fw::PopupMenu>(this, "PopUpWindow");
    place(paper, 128, 238, 200, 16, tabs, kPage1);
    // The width is not shown in the menu; the row number leads to it, such as 907 for row 1.
    for (const auto& row : PrefTables::kPaper) paper->AddRow(row.caption);
    paper->SetListIndex(PrefTables::kDefaultPaperRow);
    paper->Change = [this, paper] { PopUpWindow_Change(paper); };
    paper->Open = [this, paper] { PopUpWindow_Open(paper); };

    auto* voiceLabel = MakeControl<PrefLabel2Set>(this, "PrefLabel2", 5);
    place(voiceLabel, 43, 419, 100, 20, tabs, kPage1);
    text(voiceLabel, "デフォルトの音声");

    auto* voice = MakeControl<fw::PopupMenu>(this, "PopupVoice");
    place(voice, 87, 451, 241, 22, tabs, kPage1);
    // The menu shows CaptionAt(i) while the handler stores NameAt(row), so both have to count the
    // voices alike.
    for (int i = 0; i < Voices::kCount; ++i) voice->AddRow(Voices::CaptionAt(i));
    voice->SetListIndex(PrefTables::kDefaultVoiceRow);
    voice->Change = [this, voice] { PopupVoice_Change(voice); };
    voice->Open = [this, voice] { PopupVoice_Open(voice); };

    auto* findLabel = MakeControl<PrefLabel2Set>(this, "PrefLabel2", 6);
    place(findLabel, 39, 72, 73, 21, tabs, kPage2);
    text(findLabel, "検索");

    auto* defaults = MakeControl<fw::PushButton>(this, "PBDefort");
    place(defaults, 20, 525, 122, 20);
    defaults->SetCaption("デフォルトに戻す");
    defaults->SetCancel(true);   // Escape goes to "キャンセル", the first cancel button
    defaults->SetFontSize(kLargeSize);
    defaults->Action = [this, defaults] { PBDefort_Action(defaults); };

    auto* close = MakeControl<fw::PushButton>(this, "PBClose");
    place(close, 271, 525, 80, 20);
    close->SetCaption("閉じる");
    close->SetDefault(true);
    close->SetFontSize(kLargeSize);
    close->Action = [this, close] { PBClose_Action(close); };
}

// Each name has to match the one given to MakeControl. The compiler does not check this: a
// misspelt name gives nullptr, which select() in the dialog's code skips silently.
fw::PushButton* PrefWindow::PBCancel() const { return Find<fw::PushButton>("PBCancel"); }
fw::TabPanel* PrefWindow::TabPanel1() const { return Find<fw::TabPanel>("TabPanel1"); }
fw::GroupBox* PrefWindow::GroupBox2() const { return Find<fw::GroupBox>("GroupBox2"); }
// Asks for the base class, from which FindButtonSet derives; the index picks one member of the
// set.
fw::RadioButton* PrefWindow::FindButton(int i) const { return Find<fw::RadioButton>("FindButton", i); }
fw::Label* PrefWindow::PrefLabel(int i) const { return Find<fw::Label>("PrefLabel", i); }
fw::GroupBox* PrefWindow::GroupBox1() const { return Find<fw::GroupBox>("GroupBox1"); }
fw::RadioButton* PrefWindow::FileOpenBB(int i) const { return Find<fw::RadioButton>("FileOpenBB", i); }
fw::Label* PrefWindow::PrefLabel2(int i) const { return Find<fw::Label>("PrefLabel2", i); }
fw::TextField* PrefWindow::PTF(int i) const { return Find<fw::TextField>("PTF", i); }
fw::CheckBox* PrefWindow::OCB(int i) const { return Find<fw::CheckBox>("OCB", i); }
fw::PopupMenu* PrefWindow::PopupName() const { return Find<fw::PopupMenu>("PopupName"); }
fw::PopupMenu* PrefWindow::PopupSize() const { return Find<fw::PopupMenu>("PopupSize"); }
fw::PopupMenu* PrefWindow::PopupColor() const { return Find<fw::PopupMenu>("PopupColor"); }
fw::PopupMenu* PrefWindow::PopUpWindow() const { return Find<fw::PopupMenu>("PopUpWindow"); }
fw::PopupMenu* PrefWindow::PopupVoice() const { return Find<fw::PopupMenu>("PopupVoice"); }
fw::PushButton* PrefWindow::PBDefort() const { return Find<fw::PushButton>("PBDefort"); }
fw::PushButton* PrefWindow::PBClose() const { return Find<fw::PushButton>("PBClose"); }
