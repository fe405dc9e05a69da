// The text-size sheet: window, controls, key filter and the two buttons.
#include "dialogs/MakeControl.h"
#include "dialogs/SizeWindow.h"

#include "dialogs/SheetSettings.h"

#include <charconv>
#include <memory>

#include "platform/framework/Application.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

namespace {

// Both bounds are allowed sizes. kRangeMessage spells out the same two numbers, so a change here
// needs one there.
constexpr double kMinimumSize = 1;
constexpr double kMaximumSize = 1638;

// Full-width digits and full stop (U+FF10..U+FF19, U+FF0E) as an input method types them.
bool fullWidthDigitOrStop(const std::string& s, size_t at, char* ascii) {
    // Each of these characters is three bytes in UTF-8 and starts with EF BC; the length test
    // comes first so that the third byte can be read.
    if (at + 2 >= s.size() || s.compare(at, 2, "\xEF\xBC") != 0) return false;
    const auto last = static_cast<unsigned char>(s[at + 2]);
    // For example "５" is EF BC 95, and 0x95 - 0x90 gives '5'.
    if (last >= 0x90 && last <= 0x99) *ascii = char('0' + (last - 0x90));
    else if (last == 0x8E) *ascii = '.';
    else return false;
    return true;
}

// The text area whose selection the sheet sizes: the document window's MainTextArea.
fw::TextArea* textAreaOf(fw::Window* w) {
    if (!w) return nullptr;
    // The document window's own accessor goes first; a window of another class, or one whose
    // accessor gives null, is searched by control name.
    if (auto* doc = dynamic_cast<MainWindow*>(w))
        if (auto* area = doc->MainTextArea()) return area;
    return w->Find<fw::TextArea>("MainTextArea");
}

} // namespace

const char* const SizeWindow::kRangeMessage = "1 から 1638 までの数を入力してください。";

SizeWindow::SizeWindow() = default;
SizeWindow::~SizeWindow() = default;

void SizeWindow::Layout() { ApplySheetSettings(*this, "フォントサイズ", 292, 138); }

void SizeWindow::CreateControls() { _CreateControls0(); }

void SizeWindow::_CreateControls0() {
    auto* label1 = MakeControl<fw::Label>(this, "Label1");
    label1->SetFrame(37, 30, 45, 33);
    label1->SetText("サイズ");
    label1->SetFontSize(14);

    auto* label2 = MakeControl<fw::Label>(this, "Label2");
    // Wide enough for its four characters at the size of "サイズ".
    label2->SetFrame(199, 30, 60, 33);
    label2->SetText("ポイント");
    label2->SetFontSize(14);

    auto* field = MakeControl<fw::TextField>(this, "TextSize");
    field->SetFrame(107, 36, 67, 26);
    // ParseSize accepts this starting text, so "OK" works without typing.
    field->SetText("14");
    field->SetTextAlignment(2);
    field->KeyDown = [this, field](const std::string& key) { return TextSize_KeyDown(field, key); };

    auto* message = MakeControl<fw::Label>(this, "Message");
    message->SetFrame(0, 68, 292, 20);
    message->SetText(kRangeMessage);
    message->SetTextAlignment(2);
    message->SetFontSize(12);
    message->SetTextColor(fw::Color::FromHex(0xB00000));
    message->SetVisible(false);

    const char* captions[2] = {"キャンセル", "OK"};
    const int lefts[2] = {43, 173};
    // The index ties caption, position and behaviour together: PB_Action treats index 1 as "OK",
    // so reordering the arrays means changing that test too.
    for (int i = 0; i < 2; ++i) {
        auto* b = MakeControl<PBSet>(this, "PB", i);
        b->SetFrame(lefts[i], 98, 80, 20);
        b->SetCaption(captions[i]);
        if (i == 0) b->SetCancel(true);
        else b->SetDefault(true);
        b->Action = [this, b] { PB_Action(b); };
        b->Open = [this, b] { PB_Open(b); };
    }
}

fw::Label* SizeWindow::Label1() const { return Find<fw::Label>("Label1"); }
fw::Label* SizeWindow::Label2() const { return Find<fw::Label>("Label2"); }
fw::TextField* SizeWindow::TextSize() const { return Find<fw::TextField>("TextSize"); }
fw::PushButton* SizeWindow::PB(int index) const { return Find<fw::PushButton>("PB", index); }
fw::Label* SizeWindow::Message() const { return Find<fw::Label>("Message"); }

// Judges one key at a time and never the whole text, so "1.2.3" can be typed here and is refused
// later by ParseSize. A full-width digit or stop arrives as three bytes and passes; an empty key
// or any other multi-byte key is swallowed.
bool SizeWindow::TextSize_KeyDown(fw::TextField*, const std::string& key) {
    char ascii = 0;
    if (key.size() == 3 && fullWidthDigitOrStop(key, 0, &ascii)) return false;
    if (key.size() != 1) return true;
    switch (key[0]) {
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
    case '.':
    // Backspace, Delete, Tab, the arrows, Home and End edit the number.
    case '\x08': case '\x7f': case '\t':
    case '\x1c': case '\x1d': case '\x1e': case '\x1f':
    case '\x01': case '\x04':
        return false;
    default:
        return true;
    }
}

// Both buttons are wired to this, and the second selection merely repeats the first. With "14"
// selected, the first digit typed replaces it.
void SizeWindow::PB_Open(fw::PushButton*) {
    if (auto* field = TextSize()) field->SelectAll();
}

// Only index 1 parses and applies; the other button goes straight to Close. An unusable size
// returns before Close, which is what keeps the sheet up.
void SizeWindow::PB_Action(fw::PushButton* button) {
    if (button->Index() == 1) {
        fw::TextField* field = TextSize();
        const auto size = ParseSize(field ? field->Text() : std::string());
        if (!size) {
            // Nothing changes; the sheet says what it takes and stays up with the text selected.
            if (auto* message = Message()) message->SetVisible(true);
            if (field) {
                field->SelectAll();
                field->SetFocus();
            }
            return;
        }
        // Layout gives this sheet Type 8, so asking for type 0 looks past it to the document
        // behind. With no such window or text area, nothing is sized and the sheet still closes.
        if (auto* app = fw::Application::Instance())
            if (auto* area = textAreaOf(app->FrontWindowOfType(0))) area->SetSelTextSize(*size);
    }
    Close();
}

// Skips leading spaces, copies the number with full-width characters turned into ASCII, skips
// trailing spaces, then checks form and range. " １２.５ " becomes "12.5" and gives 12.5.
std::optional<float> SizeWindow::ParseSize(const std::string& text) {
    std::string ascii;
    size_t i = 0;
    auto isSpace = [&](size_t at) {
        return text[at] == ' ' || (text.compare(at, 3, "\xE3\x80\x80") == 0);   // U+3000 too
    };
    while (i < text.size() && isSpace(i)) i += text[i] == ' ' ? 1 : 3;
    for (; i < text.size();) {
        char c = 0;
        if (fullWidthDigitOrStop(text, i, &c)) {
            ascii += c;
            i += 3;
        } else if (isSpace(i)) {
            // A space ends the number. In "1 2" the scan stops at the "2", short of the end, and
            // the test below refuses the text.
            break;
        } else {
            ascii += text[i++];
        }
    }
    while (i < text.size() && isSpace(i)) i += text[i] == ' ' ? 1 : 3;
    // Blank input reaches the end too, but leaves ascii empty.
    if (i != text.size() || ascii.empty()) return std::nullopt;

    // Digits, then at most one point with digits after it; no sign, no exponent.
    size_t digits = 0, points = 0;
    for (char c : ascii) {
        // This check runs before from_chars, which by itself would take "1e3", "-5" or "inf". A
        // point needs a digit before it, so ".5" is refused.
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.' && ++points == 1 && digits > 0) continue;
        else return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    // The range is tested on the double, before narrowing to float: 1638 passes, while 0.5 and
    // 1638.5 do not.
    if (!(value >= kMinimumSize && value <= kMaximumSize)) return std::nullopt;
    return float(value);
}
