/*
 * Builds the application's menu bar from tables of rows, one table for each top menu. Instance
 * creates the bar on first use, keeps it in the framework's services and then calls Constructor,
 * which runs Untitled0 to Untitled6; each of these hands its table to build. There each row
 * becomes an item, and ParentOf finds its parent by walking names down from the bar. Items are
 * appended in table order, so a parent's row must stand before the rows of its children.
 */
#include "menus/MainMenuBar.h"

#include <string_view>

#include "app/Pictures.h"
#include "menus/SubMenuItem.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Services.h"

namespace {

// The class an item is made of.
enum Kind { Plain, Quit, AppMenu, Find };
// Marks a row without a set index; build then leaves SetIndex uncalled and the item keeps the
// index it was made with.
constexpr int N = fw::MenuItem::kNoIndex;

// One item of the designer's data: its parent's path of names from the bar ("" for a
// top menu), class, name, set index, caption, shortcut text, automatic enabling, icon.
struct Row {
    // Made of item names, not captions, joined by "/": "FileMenu/FileVoice" is the item FileVoice
    // inside FileMenu. A name used in a path therefore cannot contain a slash itself.
    const char* path;
    // Read by make before anything else, because the class of an item cannot be changed once it
    // exists.
    Kind kind;
    // Need not be unique among siblings: FileMenu has two rows named "Separator1". An item with
    // children does need a name of its own there, since ParentOf follows a single child for each
    // name. Renaming such an item means changing the path of each row below it too.
    const char* name;
    // Tells apart items that share a name, as the "Voice" rows 0 to 17 do. It is stored with the
    // item and does not place it; the position comes from the order of the rows.
    int index;
    // What the user reads, independent of the name: under FontMenu one "Separator1" has a real
    // caption and the next has "-".
    const char* caption;
    // This and the members after it have defaults, so a row can stop early. A row that sets a
    // later one must spell out those before it, as the colour rows do with "", true before their
    // picture.
    const char* shortcut = "";
    bool autoEnable = true;
    // Holds the function, not the picture, so setting up the tables fetches no pictures; build
    // calls it when the item is made. Null means no icon.
    fw::PicturePtr (*icon)() = nullptr;
};

// The separator and the clear item under FileOpenRecent are counted on elsewhere: the recent-files
// code inserts its entries above them and subtracts 2 from the menu's count. A further fixed row
// there would need that number changed as well. The voices are told apart by index alone, and the
// dividers between them have names of their own, so they take no number from the "Voice" run.
const Row kFileMenu[] = {
    {"", Plain, "FileMenu", N, "ファイル"},
    {"FileMenu", Plain, "FileNew", N, "新規", "Cmd+N"},
    {"FileMenu", Plain, "FileOpen", N, "開く...", "Cmd+O"},
    {"FileMenu", Plain, "FileOpenRecent", N, "最近使ったファイルを開く"},
    {"FileMenu/FileOpenRecent", Plain, "Separator0", 0, "-"},
    {"FileMenu/FileOpenRecent", Plain, "OpenRecentClear", N, "履歴削除", "", false},
    {"FileMenu", Plain, "Separator0", 0, "-"},
    {"FileMenu", Plain, "FileClose", N, "閉じる", "Cmd+W"},
    {"FileMenu", Plain, "FileSave", N, "保存...", "Cmd+S", false},
    {"FileMenu", Plain, "FileSaveAs", N, "別名で保存...", "Cmd+Shift+S", false},
    {"FileMenu", Plain, "Separator1", N, "-"},
    {"FileMenu", Plain, "FileText", N, "簡易テキストで書き出す...", "", false},
    {"FileMenu", Plain, "FilePdf", N, "PDFとして書き出す..."},
    {"FileMenu", Plain, "FileHTML", N, "HTMLをテキストで開く..."},
    {"FileMenu", Plain, "Separator1", N, "-"},
    {"FileMenu", Plain, "FileVoice", N, "音声変更"},
    {"FileMenu/FileVoice", Plain, "Voice", 0, "日本語男(Otoya)"},
    {"FileMenu/FileVoice", Plain, "Voice", 1, "日本語女(Kyoko)"},
    {"FileMenu/FileVoice", Plain, "UntitledItem0", N, "-", "", false},
    {"FileMenu/FileVoice", Plain, "Voice", 2, "英語男(Alex)"},
    {"FileMenu/FileVoice", Plain, "Voice", 3, "英語男(Tom)"},
    {"FileMenu/FileVoice", Plain, "Voice", 4, "英語女(Samansa)"},
    {"FileMenu/FileVoice", Plain, "Voice", 5, "英語女(Susan)"},
    {"FileMenu/FileVoice", Plain, "UntitledItem1", N, "-"},
    {"FileMenu/FileVoice", Plain, "Voice", 6, "中国語(Ting-Ting)"},
    {"FileMenu/FileVoice", Plain, "Voice", 7, "韓国(Yuna)"},
    {"FileMenu/FileVoice", Plain, "UntitledItem", N, "-"},
    {"FileMenu/FileVoice", Plain, "Voice", 8, "フランス男(Tomas)"},
    {"FileMenu/FileVoice", Plain, "Voice", 9, "フランス女(Audrey)"},
    {"FileMenu/FileVoice", Plain, "Voice", 10, "ドイツ男(Markus)"},
    {"FileMenu/FileVoice", Plain, "Voice", 11, "イタリア男(Luca)"},
    {"FileMenu/FileVoice", Plain, "Voice", 12, "イタリア女(Alice)"},
    {"FileMenu/FileVoice", Plain, "UntitledItem41", N, "-"},
    {"FileMenu/FileVoice", Plain, "Voice", 13, "スペイン男(Jorge)"},
    {"FileMenu/FileVoice", Plain, "Voice", 14, "ポルトガル女(Joana)"},
    {"FileMenu/FileVoice", Plain, "Voice", 15, "ロシヤ男(Yuri)"},
    {"FileMenu/FileVoice", Plain, "Voice", 16, "ロシヤ女(Milena)"},
    {"FileMenu/FileVoice", Plain, "Voice", 17, "アラビア語(Maged)"},
    {"FileMenu", Plain, "FileSpeach", N, "スピーチ"},
    {"FileMenu/FileSpeach", Plain, "SpeachOn", N, "読み上げ開始", "Cmd+Shift+O", false},
    {"FileMenu/FileSpeach", Plain, "SpeachOff", N, "読み上げ停止", "Cmd+Shift+S", false},
    {"FileMenu/FileSpeach", Plain, "SpeachCrip", N, "クリップボードを読む", "Cmd+Shift+C"},
    {"FileMenu/FileSpeach", Plain, "UntitledItem2", N, "-"},
    {"FileMenu/FileSpeach", Plain, "Speachfile", N, "音声ファイル作成(.aiff)", "", false},
    {"FileMenu/FileSpeach", Plain, "SpeachCripfile", N, "クリップボード音声作成(.aiff)", "", false},
    {"FileMenu", Plain, "VoiceOverUtility", N, "VoiceOverユーテイリティ"},
    {"FileMenu", Plain, "Voice\u00f8verOnOff", N, "VoiceoverOn/Off", "Cmd+F5"},
    {"FileMenu", Plain, "Separator2", N, "-"},
    {"FileMenu", Plain, "FilePropatie", N, "プロパティを表示", "Cmd+Option+P"},
    {"FileMenu", Plain, "FilePageSetup", N, "ページ設定...", "Cmd+Shift+P"},
    {"FileMenu", Plain, "FilePrint", N, "プリント...", "Cmd+P"},
    {"FileMenu", Plain, "Separator3", N, "-"},
    {"FileMenu", Quit, "FileQuit", N, "終了", "Cmd+Q"},
};

// EditFind is the one row here that is not Plain: it becomes a SubMenuItem. The rows of the
// spelling, replacement and conversion submenus each follow the row that creates their parent. The
// yank caption carries its second key as text, set off with full-width spaces; only "Control+Y" is
// passed on as a shortcut.
const Row kEditMenu[] = {
    {"", Plain, "EditMenu", N, "編集"},
    {"EditMenu", Plain, "EditUndo", N, "取り消す", "Cmd+Z"},
    {"EditMenu", Plain, "EditRedo", N, "やり直す", "Cmd+Shift+Z"},
    {"EditMenu", Plain, "Separator0", 1, "-"},
    {"EditMenu", Plain, "EditCut", N, "カット", "Cmd+X"},
    {"EditMenu", Plain, "EditCopy", N, "コピー", "Cmd+C"},
    {"EditMenu", Plain, "EditPaste", N, "ペースト", "Cmd+V"},
    {"EditMenu", Plain, "EditPastePlain", N, "ペースト(簡易テキスト)", "Control+V"},
    {"EditMenu", Plain, "EditClear", N, "削除"},
    {"EditMenu", Plain, "EditSelectAll", N, "すべてを選択...", "Cmd+A"},
    {"EditMenu", Plain, "Separator1", N, "-"},
    {"EditMenu", Plain, "EditYank", N, "キル\u3000^ K\u3000\u3000\u3000  ヤンク", "Control+Y"},
    {"EditMenu", Plain, "Separator2", N, "-"},
    {"EditMenu", Plain, "EditWord", N, "単語入力補助", "Option+esc"},
    {"EditMenu", Find, "EditFind", N, "...を検索する", "Cmd+F"},
    {"EditMenu", Plain, "Separator3", N, "-"},
    {"EditMenu", Plain, "EditSpelMenu", N, "スペルと文法"},
    {"EditMenu/EditSpelMenu", Plain, "EditSpell", N, "スペルと文法を表示"},
    {"EditMenu/EditSpelMenu", Plain, "EditChecksoon", N, "書類をすぐチェック"},
    {"EditMenu/EditSpelMenu", Plain, "EditSpellcheck", N, "入力中にスペルチェック"},
    {"EditMenu/EditSpelMenu", Plain, "EditSpellGrammer", N, "スペルと文法をチェック"},
    {"EditMenu/EditSpelMenu", Plain, "EditSpellAuto", N, "スペルを自動的に修正"},
    {"EditMenu", Plain, "EditAuto", N, "自動置換"},
    {"EditMenu/EditAuto", Plain, "EditAutoShow", N, "自動置換を表示"},
    {"EditMenu/EditAuto", Plain, "UntitledSeparator1", N, "-"},
    {"EditMenu/EditAuto", Plain, "EditSmertCopy", N, "スマートコピー/ペースト"},
    {"EditMenu/EditAuto", Plain, "EditSmertDash", N, "スマート引用符"},
    {"EditMenu/EditAuto", Plain, "EditSmertLink", N, "スマートリンク"},
    {"EditMenu/EditAuto", Plain, "EditData", N, "データ検出"},
    {"EditMenu/EditAuto", Plain, "EditText", N, "テキスト置換"},
    {"EditMenu", Plain, "EditChange", N, "変換"},
    {"EditMenu/EditChange", Plain, "EditLargeText", N, "大文字にする"},
    {"EditMenu/EditChange", Plain, "EditSmallText", N, "小文字にする"},
    {"EditMenu/EditChange", Plain, "EditTextHeadLarge", N, "語頭を大文字にする"},
    {"EditMenu", Plain, "Separator4", N, "-"},
    {"EditMenu", Plain, "KeyBordViewer", N, "キーボードビューア"},
    {"EditMenu", Plain, "UntitledSeparator", N, "-"},
};

// The name "StyleMenu" occurs twice, as the top menu and as a submenu inside it. The path
// "StyleMenu/StyleMenu" still finds the inner one, because each name is looked for only among the
// children of the item reached so far. An index in TextSize is a position in the set, not a size:
// 0 is 9 points, 11 is 192, and 12 to 14 are the larger, smaller and other commands. FontName 0 is
// the first member of the set that FontName::Make extends.
const Row kStyleMenu[] = {
    {"", Plain, "StyleMenu", N, "フォーマット"},
    {"StyleMenu", Plain, "FontMenu", N, "全てのフォント"},
    {"StyleMenu/FontMenu", Plain, "FontPanelOpen", N, "フォントパネルを開く"},
    {"StyleMenu/FontMenu", Plain, "FontBook", N, "フォントブック"},
    {"StyleMenu/FontMenu", Plain, "Separator0", 6, "-"},
    {"StyleMenu/FontMenu", Plain, "Separator1", N, "全てのフォント"},
    {"StyleMenu/FontMenu", Plain, "Separator1", N, "-"},
    {"StyleMenu/FontMenu", Plain, "FontName", 0, "フォント"},
    {"StyleMenu", Plain, "SizeMenu", N, "テキストサイズ"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 0, "9\u3000ポイント"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 1, "10"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 2, "12"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 3, "14"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 4, "18"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 5, "24"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 6, "36"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 7, "48"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 8, "72"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 9, "96"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 10, "144"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 11, "192"},
    {"StyleMenu/SizeMenu", Plain, "UntitledItem1", N, "-"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 12, "大きく", "Cmd++"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 13, "小さく", "Cmd+-"},
    {"StyleMenu/SizeMenu", Plain, "UntitledItem21", N, "-"},
    {"StyleMenu/SizeMenu", Plain, "TextSize", 14, "その他..."},
    {"StyleMenu", Plain, "StyleMenu", N, "テキストスタイル"},
    {"StyleMenu/StyleMenu", Plain, "TextStyle", 0, "レギュラー", "Cmd+T"},
    {"StyleMenu/StyleMenu", Plain, "Separator0", 7, "-"},
    {"StyleMenu/StyleMenu", Plain, "TextStyle", 1, "ボールド", "Cmd+B"},
    {"StyleMenu/StyleMenu", Plain, "TextStyle", 2, "イタリック", "Cmd+I"},
    {"StyleMenu/StyleMenu", Plain, "TextStyle", 3, "フォントアンダーライン", "Cmd+U"},
    {"StyleMenu/StyleMenu", Plain, "TextStyle", 4, "アウトライン"},
    {"StyleMenu/StyleMenu", Plain, "TextStyle", 5, "シャドウ"},
    {"StyleMenu/StyleMenu", Plain, "TextStyle", 6, "つめ文字"},
    {"StyleMenu/StyleMenu", Plain, "TextStyle", 7, "あけ文字"},
    {"StyleMenu", Plain, "ColorMenu", N, "テキストカラー"},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 0, "黒", "", true, Pictures::Black},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 1, "赤", "", true, Pictures::Red},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 2, "緑", "", true, Pictures::Green},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 3, "青", "", true, Pictures::Blue},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 4, "シアン", "", true, Pictures::Cyan},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 5, "マジェンタ", "", true, Pictures::Magenta},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 6, "イエロー", "", true, Pictures::Yellow},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 7, "水色", "", true, Pictures::lightblue},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 8, "紫", "", true, Pictures::Purple},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 9, "茶色", "", true, Pictures::Brown},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 10, "オレンジ", "", true, Pictures::Orange},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 11, "灰色", "", true, Pictures::Gray},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 12, "淡い灰色", "", true, Pictures::LightGray},
    {"StyleMenu/ColorMenu", Plain, "Separator0", 8, "-"},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 13, "その他", "", true, Pictures::Other},
    {"StyleMenu/ColorMenu", Plain, "Separator0", 9, "-"},
    {"StyleMenu/ColorMenu", Plain, "TextColor", 14, "スタイル背景色", "", true, Pictures::Back},
    {"StyleMenu/ColorMenu", Plain, "UntitledItem3", N, "-"},
    {"StyleMenu", Plain, "Separator0", 2, "-"},
    {"StyleMenu", Plain, "BackColorMenu", N, "エディタの背景色"},
    {"StyleMenu/BackColorMenu", Plain, "BackColor", 0, "白", "", true, Pictures::WhiteB},
    {"StyleMenu/BackColorMenu", Plain, "BackColor", 1, "淡灰色", "", true, Pictures::LightGrayB},
    {"StyleMenu/BackColorMenu", Plain, "BackColor", 2, "灰色", "", true, Pictures::GrayB},
    {"StyleMenu/BackColorMenu", Plain, "BackColor", 3, "淡黄色", "", true, Pictures::YellowB},
    {"StyleMenu/BackColorMenu", Plain, "BackColor", 4, "淡緑色", "", true, Pictures::GreenB},
    {"StyleMenu/BackColorMenu", Plain, "BackColor", 5, "淡青色", "", true, Pictures::BlueB},
    {"StyleMenu/BackColorMenu", Plain, "BackColor", 6, "淡赤色", "", true, Pictures::RedB},
    {"StyleMenu/BackColorMenu", Plain, "BackColor", 7, "淡黒色", "", true, Pictures::BlackB},
    {"StyleMenu/BackColorMenu", Plain, "BackColor", 8, "透明", "", true, Pictures::TranspearentB},
    {"StyleMenu", Plain, "StyieParagraph", N, "スタイル/段落"},
    {"StyleMenu/StyieParagraph", Plain, "Leftside", N, "左ぞろえ"},
    {"StyleMenu/StyieParagraph", Plain, "CenterSide", N, "中央ぞろえ"},
    {"StyleMenu/StyieParagraph", Plain, "Bothside", N, "両端ぞろえ"},
    {"StyleMenu/StyieParagraph", Plain, "RightSide", N, "右ぞろえ"},
    {"StyleMenu/StyieParagraph", Plain, "UntitledItem71", N, "-"},
    {"StyleMenu/StyieParagraph", Plain, "Ruler", 0, "ルーラーを表示"},
    {"StyleMenu/StyieParagraph", Plain, "Ruler", 1, "ルーラーをコピー"},
    {"StyleMenu/StyieParagraph", Plain, "Ruler", 2, "ルーラーをペースト"},
    {"StyleMenu/StyieParagraph", Plain, "ParagraphSpace", N, "間隔"},
    {"StyleMenu/StyieParagraph", Plain, "UntitledItem42", N, "-"},
    {"StyleMenu/StyieParagraph", Plain, "StyleKerning", N, "カーニング(間隔調整)"},
    {"StyleMenu/StyieParagraph", Plain, "StyleLigature", N, "リガチャ(連字)"},
    {"StyleMenu/StyieParagraph", Plain, "StyleBaseline", N, "ベースライン(基準線)"},
    {"StyleMenu/StyieParagraph", Plain, "StyleOld", N, "文字の形状(古字)"},
    {"StyleMenu/StyieParagraph", Plain, "UntitledItem81", N, "-"},
    {"StyleMenu/StyieParagraph", Plain, "Style", 0, "スタイルパネル開く"},
    {"StyleMenu/StyieParagraph", Plain, "Style", 1, "スタイルをコピー"},
    {"StyleMenu/StyieParagraph", Plain, "Style", 2, "スタイルをペースト"},
    {"StyleMenu", Plain, "EnchordMenu", N, "文字エンコーディング"},
    {"StyleMenu/EnchordMenu", Plain, "ShowEncode", 0, "Unicode(UTF-8)"},
    {"StyleMenu/EnchordMenu", Plain, "ShowEncode", 1, "日本語(Shift-JIS)"},
    {"StyleMenu/EnchordMenu", Plain, "ShowEncode", 2, "日本語(EUC-JP)"},
    {"StyleMenu/EnchordMenu", Plain, "ShowEncode", 3, "日本語(ISO-2022-JP)"},
    {"StyleMenu/EnchordMenu", Plain, "UntitledSeparator3", N, "-"},
    {"StyleMenu/EnchordMenu", Plain, "ShowEncode", 4, "西欧(ISO-8859-1)"},
    {"StyleMenu/EnchordMenu", Plain, "ShowEncode", 5, "西欧(MacRoman)"},
    {"StyleMenu", Plain, "Separator1", N, "-"},
    {"StyleMenu", Plain, "TextTools", N, "Appleツールズ"},
    {"StyleMenu/TextTools", Plain, "MacDictionary", N, "辞書"},
    {"StyleMenu/TextTools", Plain, "Caluculator", N, "計算機"},
    {"StyleMenu/TextTools", Plain, "Preview", N, "プレヴュー"},
    {"StyleMenu/TextTools", Plain, "iBooks", N, "i ブックス"},
    {"StyleMenu/TextTools", Plain, "ColorMeter", N, "ColorMeter"},
    {"StyleMenu/TextTools", Plain, "UntitledItem43", N, "-"},
    {"StyleMenu/TextTools", Plain, "Acssebility", N, "アクセビリティ"},
    {"StyleMenu/TextTools", Plain, "UntitledSeparator0", N, "-"},
    {"StyleMenu/TextTools", Plain, "GoogleTranslate", N, "Google翻訳"},
    {"StyleMenu", Plain, "Separator2", N, "-"},
    {"StyleMenu", Plain, "FormatText", N, "書類を標準テキストにする"},
    {"StyleMenu", Plain, "FormatNoEditable", N, "編集不可にする"},
    {"StyleMenu", Plain, "FormatPagesize", N, "ページサイズで表示"},
    {"StyleMenu", Plain, "FormatHaifon", N, "行末ハイフォン処理をしない"},
    {"StyleMenu", Plain, "Separator2", N, "-"},
    {"StyleMenu", Plain, "TextTable", N, "表作成..."},
    {"StyleMenu", Plain, "TextList", N, "リスト(詳細)..."},
    {"StyleMenu", Plain, "TextSpace", N, "スペース(詳細)..."},
    {"StyleMenu", Plain, "TextLink", N, "リンク作成..."},
    {"StyleMenu", Plain, "Separator3", N, "-"},
    {"StyleMenu", Plain, "Orientation", N, "縦書きに変更"},
    {"StyleMenu", Plain, "TextDictRegist", N, "ユーザー辞書登録", "Shift+Control+N"},
};

// The three zoom commands share one name and differ by index: 0 is the actual size, 1 larger, 2
// smaller. Only the row for larger text turns automatic enabling off.
const Row kDisplayMenu[] = {
    {"", Plain, "DisplayMenu", N, "表示"},
    {"DisplayMenu", Plain, "WindowTabBar", N, "タブバーを表示/隠す"},
    {"DisplayMenu", Plain, "DisplayRooler", N, "ルーラーを表示/隠す"},
    {"DisplayMenu", Plain, "Separator0", 3, "-"},
    {"DisplayMenu", Plain, "DisplayZoom", 0, "実際のサイズ", "Cmd+0"},
    {"DisplayMenu", Plain, "DisplayZoom", 1, "文字を拡大", "Cmd+Shift+.", false},
    {"DisplayMenu", Plain, "DisplayZoom", 2, "文字を縮小", "Cmd+Shift+,"},
    {"DisplayMenu", Plain, "Separator1", N, "-"},
    {"DisplayMenu", Plain, "WindowFullScreen", N, "フルスクリーンにする", "Cmd+Shift+F"},
};

// Creates the top menu alone; the table gives it no entries.
const Row kClipbordMenu[] = {
    {"", Plain, "ClipbordMenu", N, "コピー履歴"},
};

// The indexes here run on across different names, so an item is identified by name and index
// together.
const Row kWindowMenu[] = {
    {"", Plain, "WindowMenu", N, "ウインドウ"},
    {"WindowMenu", Plain, "WindowLS", 0, "拡大/縮小", "Cmd+M"},
    {"WindowMenu", Plain, "WindowToDock", 1, "ウインドウをしまう...", "Cmd+T"},
    {"WindowMenu", Plain, "Separator0", 2, "-"},
};

// About and Prefarance are made as the framework's application menu items, while the help entry is
// a plain one. All three are still appended to HelpMenu like other rows.
const Row kHelpMenu[] = {
    {"", Plain, "HelpMenu", N, "ヘルプ"},
    {"HelpMenu", Plain, "Help", N, "Kestrane ヘルプ"},
    {"HelpMenu", AppMenu, "About", N, "Kestrane について..."},
    {"HelpMenu", AppMenu, "Prefarance", N, "環境設定...", "Cmd+,"},
};
// Returns the base pointer for each class, so build can treat all items alike. A new Kind needs
// its own case here; without one it would quietly become a plain item.
fw::MenuItemPtr make(Kind kind) {
    switch (kind) {
    case Quit: return std::make_shared<fw::QuitMenuItem>();
    case AppMenu: return std::make_shared<fw::ApplicationMenuItem>();
    case Find: return std::make_shared<SubMenuItem>();
    case Plain: break;
    }
    return std::make_shared<fw::MenuItem>();
}

// The steps for one item, in this order: make it, set name, automatic enabling, index,
// caption, visible, shortcut and icon, then append it to the parent its path finds.
template <size_t Count>
void build(MainMenuBar* bar, const Row (&rows)[Count]) {
    // The table's length is deduced from the array, so rows can be added or taken out without a
    // count to keep in step.
    for (const Row& r : rows) {
        fw::MenuItemPtr item = make(r.kind);
        item->SetName(r.name);
        item->SetAutoEnable(r.autoEnable);
        // Index 0 is a real index, so a missing one is told by N and not by zero.
        if (r.index != N) item->SetIndex(r.index);
        item->SetText(r.caption);
        item->SetVisible(true);
        item->SetShortcut(r.shortcut);
        // Most rows have no icon function, and calling a null one would be undefined.
        if (r.icon) item->SetIcon(r.icon());
        // The item is appended only when it is fully set up. An empty path gives the bar itself,
        // which is how the first row of each table becomes a top menu; the rows after it can then
        // find that menu by name. A path that does not resolve throws here and ends the building.
        bar->ParentOf(r.path, r.name)->Append(item);
    }
}

} // namespace

// Makes the bar on the first call and gives the same one afterwards, so the tables are built once
// however often it is asked for.
std::shared_ptr<MainMenuBar> MainMenuBar::Instance() {
    // The services keep the one instance.
    auto& kept = fw::services().mainMenuBar;
    if (!kept) {
        auto bar = std::make_shared<MainMenuBar>();
        // Stored before the menus are built, so a call to Instance during Constructor gets this
        // bar instead of starting a second one.
        kept = bar;
        bar->Constructor();
    }
    // The cast is not checked at run time: it relies on the services holding a MainMenuBar and no
    // other kind of menu bar.
    return std::static_pointer_cast<MainMenuBar>(kept);
}

// Found anew for every item: each name of the path among the children of the item reached
// so far. A name that is not there is a nil object.
fw::MenuItem* MainMenuBar::ParentOf(std::string_view path, const std::string&) {
    // With an empty path the loop does not run and the bar itself is the answer.
    fw::MenuItem* at = this;
    const std::string p(path);
    size_t start = 0;
    // Example: "FileMenu/FileVoice" has 18 characters. The first round ends at 8, finds FileMenu
    // and moves start to 9; the second finds no slash, so end is 18, finds FileVoice and sets
    // start to 19, which stops the loop.
    while (start < p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        fw::MenuItemPtr next = at->Child(p.substr(start, end - start));
        // A misspelt path, or a child's row placed before its parent's, stops here instead of
        // putting the item in the wrong menu.
        if (!next) throw fw::NilObjectException();
        // The shared pointer goes at the end of the round, so the raw one relies on the parent
        // still holding its child.
        at = next.get();
        start = end + 1;
    }
    return at;
}

// Leaves the bar without menus; they are added by Constructor, which Instance calls once the
// object is owned by a shared pointer.
MainMenuBar::MainMenuBar() : fw::MenuItem("", "MainMenuBar") {}

// The order of the calls is the order of the top menus: file, edit, format, display, copy history,
// window, help. Each call appends, so running this a second time on the same bar would add all the
// menus again.
void MainMenuBar::Constructor() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

// Each of these seven functions fills one top menu with everything below it. A table refers only
// to its own top menu in its paths, so none depends on another having run; moving a call changes
// just the place in the bar.
void MainMenuBar::Untitled0() { build(this, kFileMenu); }
void MainMenuBar::Untitled1() { build(this, kEditMenu); }
void MainMenuBar::Untitled2() { build(this, kStyleMenu); }
void MainMenuBar::Untitled3() { build(this, kDisplayMenu); }
void MainMenuBar::Untitled4() { build(this, kClipbordMenu); }
void MainMenuBar::Untitled5() { build(this, kWindowMenu); }
void MainMenuBar::Untitled6() { build(this, kHelpMenu); }
