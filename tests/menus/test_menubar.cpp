// The menu bar as built: every item in order with its name, index, caption, shortcut,
// automatic enabling and icon; the shortcut list; the building steps and their failure.
#include <gtest/gtest.h>

#include <functional>

#include "app/Pictures.h"
#include "menus/FontName.h"
#include "menus/MainMenuBar.h"
#include "menus/SubMenuItem.h"
#include "platform/framework/Exceptions.h"
#include "tests/menus/MenuTestKit.h"

namespace {

using menutest::MenuTest;
// Marks a table row whose item has no index; the tests look such an item up by its name alone, and
// any other by name and index.
constexpr int N = fw::MenuItem::kNoIndex;

// One row describes one item in full. The strings are compared with what the item reports, except
// icon, which names a picture to look up, and parentPath, which has the form that pathOf builds.
struct Expected {
    const char* parentPath;   // names from the bar down to the parent, "" for a top menu
    const char* name;
    int index;
    const char* caption;
    const char* shortcut;
    bool autoEnable;
    const char* icon;         // the picture item, "" for none
};

// Depth first, in menu order: the designer's 225 items.
const Expected kItems[] = {
    {"", "FileMenu", N, "ファイル", "", true, ""},
    {"FileMenu", "FileNew", N, "新規", "Cmd+N", true, ""},
    {"FileMenu", "FileOpen", N, "開く...", "Cmd+O", true, ""},
    {"FileMenu", "FileOpenRecent", N, "最近使ったファイルを開く", "", true, ""},
    {"FileMenu/FileOpenRecent", "Separator0", 0, "-", "", true, ""},
    {"FileMenu/FileOpenRecent", "OpenRecentClear", N, "履歴削除", "", false, ""},
    {"FileMenu", "Separator0", 0, "-", "", true, ""},
    {"FileMenu", "FileClose", N, "閉じる", "Cmd+W", true, ""},
    {"FileMenu", "FileSave", N, "保存...", "Cmd+S", false, ""},
    {"FileMenu", "FileSaveAs", N, "別名で保存...", "Cmd+Shift+S", false, ""},
    {"FileMenu", "Separator1", N, "-", "", true, ""},
    {"FileMenu", "FileText", N, "簡易テキストで書き出す...", "", false, ""},
    {"FileMenu", "FilePdf", N, "PDFとして書き出す...", "", true, ""},
    {"FileMenu", "FileHTML", N, "HTMLをテキストで開く...", "", true, ""},
    {"FileMenu", "Separator1", N, "-", "", true, ""},
    {"FileMenu", "FileVoice", N, "音声変更", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 0, "日本語男(Otoya)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 1, "日本語女(Kyoko)", "", true, ""},
    {"FileMenu/FileVoice", "UntitledItem0", N, "-", "", false, ""},
    {"FileMenu/FileVoice", "Voice", 2, "英語男(Alex)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 3, "英語男(Tom)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 4, "英語女(Samansa)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 5, "英語女(Susan)", "", true, ""},
    {"FileMenu/FileVoice", "UntitledItem1", N, "-", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 6, "中国語(Ting-Ting)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 7, "韓国(Yuna)", "", true, ""},
    {"FileMenu/FileVoice", "UntitledItem", N, "-", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 8, "フランス男(Tomas)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 9, "フランス女(Audrey)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 10, "ドイツ男(Markus)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 11, "イタリア男(Luca)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 12, "イタリア女(Alice)", "", true, ""},
    {"FileMenu/FileVoice", "UntitledItem41", N, "-", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 13, "スペイン男(Jorge)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 14, "ポルトガル女(Joana)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 15, "ロシヤ男(Yuri)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 16, "ロシヤ女(Milena)", "", true, ""},
    {"FileMenu/FileVoice", "Voice", 17, "アラビア語(Maged)", "", true, ""},
    {"FileMenu", "FileSpeach", N, "スピーチ", "", true, ""},
    {"FileMenu/FileSpeach", "SpeachOn", N, "読み上げ開始", "Cmd+Shift+O", false, ""},
    {"FileMenu/FileSpeach", "SpeachOff", N, "読み上げ停止", "Cmd+Shift+S", false, ""},
    {"FileMenu/FileSpeach", "SpeachCrip", N, "クリップボードを読む", "Cmd+Shift+C", true, ""},
    {"FileMenu/FileSpeach", "UntitledItem2", N, "-", "", true, ""},
    {"FileMenu/FileSpeach", "Speachfile", N, "音声ファイル作成(.aiff)", "", false, ""},
    {"FileMenu/FileSpeach", "SpeachCripfile", N, "クリップボード音声作成(.aiff)", "", false, ""},
    {"FileMenu", "VoiceOverUtility", N, "VoiceOverユーテイリティ", "", true, ""},
    {"FileMenu", "Voice\u00f8verOnOff", N, "VoiceoverOn/Off", "Cmd+F5", true, ""},
    {"FileMenu", "Separator2", N, "-", "", true, ""},
    {"FileMenu", "FilePropatie", N, "プロパティを表示", "Cmd+Option+P", true, ""},
    {"FileMenu", "FilePageSetup", N, "ページ設定...", "Cmd+Shift+P", true, ""},
    {"FileMenu", "FilePrint", N, "プリント...", "Cmd+P", true, ""},
    {"FileMenu", "Separator3", N, "-", "", true, ""},
    {"FileMenu", "FileQuit", N, "終了", "Cmd+Q", true, ""},
    {"", "EditMenu", N, "編集", "", true, ""},
    {"EditMenu", "EditUndo", N, "取り消す", "Cmd+Z", true, ""},
    {"EditMenu", "EditRedo", N, "やり直す", "Cmd+Shift+Z", true, ""},
    {"EditMenu", "Separator0", 1, "-", "", true, ""},
    {"EditMenu", "EditCut", N, "カット", "Cmd+X", true, ""},
    {"EditMenu", "EditCopy", N, "コピー", "Cmd+C", true, ""},
    {"EditMenu", "EditPaste", N, "ペースト", "Cmd+V", true, ""},
    {"EditMenu", "EditPastePlain", N, "ペースト(簡易テキスト)", "Control+V", true, ""},
    {"EditMenu", "EditClear", N, "削除", "", true, ""},
    {"EditMenu", "EditSelectAll", N, "すべてを選択...", "Cmd+A", true, ""},
    {"EditMenu", "Separator1", N, "-", "", true, ""},
    {"EditMenu", "EditYank", N, "キル\u3000^ K\u3000\u3000\u3000  ヤンク", "Control+Y", true, ""},
    {"EditMenu", "Separator2", N, "-", "", true, ""},
    {"EditMenu", "EditWord", N, "単語入力補助", "Option+esc", true, ""},
    {"EditMenu", "EditFind", N, "...を検索する", "Cmd+F", true, ""},
    {"EditMenu", "Separator3", N, "-", "", true, ""},
    {"EditMenu", "EditSpelMenu", N, "スペルと文法", "", true, ""},
    {"EditMenu/EditSpelMenu", "EditSpell", N, "スペルと文法を表示", "", true, ""},
    {"EditMenu/EditSpelMenu", "EditChecksoon", N, "書類をすぐチェック", "", true, ""},
    {"EditMenu/EditSpelMenu", "EditSpellcheck", N, "入力中にスペルチェック", "", true, ""},
    {"EditMenu/EditSpelMenu", "EditSpellGrammer", N, "スペルと文法をチェック", "", true, ""},
    {"EditMenu/EditSpelMenu", "EditSpellAuto", N, "スペルを自動的に修正", "", true, ""},
    {"EditMenu", "EditAuto", N, "自動置換", "", true, ""},
    {"EditMenu/EditAuto", "EditAutoShow", N, "自動置換を表示", "", true, ""},
    {"EditMenu/EditAuto", "UntitledSeparator1", N, "-", "", true, ""},
    {"EditMenu/EditAuto", "EditSmertCopy", N, "スマートコピー/ペースト", "", true, ""},
    {"EditMenu/EditAuto", "EditSmertDash", N, "スマート引用符", "", true, ""},
    {"EditMenu/EditAuto", "EditSmertLink", N, "スマートリンク", "", true, ""},
    {"EditMenu/EditAuto", "EditData", N, "データ検出", "", true, ""},
    {"EditMenu/EditAuto", "EditText", N, "テキスト置換", "", true, ""},
    {"EditMenu", "EditChange", N, "変換", "", true, ""},
    {"EditMenu/EditChange", "EditLargeText", N, "大文字にする", "", true, ""},
    {"EditMenu/EditChange", "EditSmallText", N, "小文字にする", "", true, ""},
    {"EditMenu/EditChange", "EditTextHeadLarge", N, "語頭を大文字にする", "", true, ""},
    {"EditMenu", "Separator4", N, "-", "", true, ""},
    {"EditMenu", "KeyBordViewer", N, "キーボードビューア", "", true, ""},
    {"EditMenu", "UntitledSeparator", N, "-", "", true, ""},
    {"", "StyleMenu", N, "フォーマット", "", true, ""},
    {"StyleMenu", "FontMenu", N, "全てのフォント", "", true, ""},
    {"StyleMenu/FontMenu", "FontPanelOpen", N, "フォントパネルを開く", "", true, ""},
    {"StyleMenu/FontMenu", "FontBook", N, "フォントブック", "", true, ""},
    {"StyleMenu/FontMenu", "Separator0", 6, "-", "", true, ""},
    {"StyleMenu/FontMenu", "Separator1", N, "全てのフォント", "", true, ""},
    {"StyleMenu/FontMenu", "Separator1", N, "-", "", true, ""},
    {"StyleMenu/FontMenu", "FontName", 0, "フォント", "", true, ""},
    {"StyleMenu", "SizeMenu", N, "テキストサイズ", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 0, "9\u3000ポイント", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 1, "10", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 2, "12", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 3, "14", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 4, "18", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 5, "24", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 6, "36", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 7, "48", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 8, "72", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 9, "96", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 10, "144", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 11, "192", "", true, ""},
    {"StyleMenu/SizeMenu", "UntitledItem1", N, "-", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 12, "大きく", "Cmd++", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 13, "小さく", "Cmd+-", true, ""},
    {"StyleMenu/SizeMenu", "UntitledItem21", N, "-", "", true, ""},
    {"StyleMenu/SizeMenu", "TextSize", 14, "その他...", "", true, ""},
    {"StyleMenu", "StyleMenu", N, "テキストスタイル", "", true, ""},
    {"StyleMenu/StyleMenu", "TextStyle", 0, "レギュラー", "Cmd+T", true, ""},
    {"StyleMenu/StyleMenu", "Separator0", 7, "-", "", true, ""},
    {"StyleMenu/StyleMenu", "TextStyle", 1, "ボールド", "Cmd+B", true, ""},
    {"StyleMenu/StyleMenu", "TextStyle", 2, "イタリック", "Cmd+I", true, ""},
    {"StyleMenu/StyleMenu", "TextStyle", 3, "フォントアンダーライン", "Cmd+U", true, ""},
    {"StyleMenu/StyleMenu", "TextStyle", 4, "アウトライン", "", true, ""},
    {"StyleMenu/StyleMenu", "TextStyle", 5, "シャドウ", "", true, ""},
    {"StyleMenu/StyleMenu", "TextStyle", 6, "つめ文字", "", true, ""},
    {"StyleMenu/StyleMenu", "TextStyle", 7, "あけ文字", "", true, ""},
    {"StyleMenu", "ColorMenu", N, "テキストカラー", "", true, ""},
    {"StyleMenu/ColorMenu", "TextColor", 0, "黒", "", true, "Black"},
    {"StyleMenu/ColorMenu", "TextColor", 1, "赤", "", true, "Red"},
    {"StyleMenu/ColorMenu", "TextColor", 2, "緑", "", true, "Green"},
    {"StyleMenu/ColorMenu", "TextColor", 3, "青", "", true, "Blue"},
    {"StyleMenu/ColorMenu", "TextColor", 4, "シアン", "", true, "Cyan"},
    {"StyleMenu/ColorMenu", "TextColor", 5, "マジェンタ", "", true, "Magenta"},
    {"StyleMenu/ColorMenu", "TextColor", 6, "イエロー", "", true, "Yellow"},
    {"StyleMenu/ColorMenu", "TextColor", 7, "水色", "", true, "lightblue"},
    {"StyleMenu/ColorMenu", "TextColor", 8, "紫", "", true, "Purple"},
    {"StyleMenu/ColorMenu", "TextColor", 9, "茶色", "", true, "Brown"},
    {"StyleMenu/ColorMenu", "TextColor", 10, "オレンジ", "", true, "Orange"},
    {"StyleMenu/ColorMenu", "TextColor", 11, "灰色", "", true, "Gray"},
    {"StyleMenu/ColorMenu", "TextColor", 12, "淡い灰色", "", true, "LightGray"},
    {"StyleMenu/ColorMenu", "Separator0", 8, "-", "", true, ""},
    {"StyleMenu/ColorMenu", "TextColor", 13, "その他", "", true, "Other"},
    {"StyleMenu/ColorMenu", "Separator0", 9, "-", "", true, ""},
    {"StyleMenu/ColorMenu", "TextColor", 14, "スタイル背景色", "", true, "Back"},
    {"StyleMenu/ColorMenu", "UntitledItem3", N, "-", "", true, ""},
    {"StyleMenu", "Separator0", 2, "-", "", true, ""},
    {"StyleMenu", "BackColorMenu", N, "エディタの背景色", "", true, ""},
    {"StyleMenu/BackColorMenu", "BackColor", 0, "白", "", true, "WhiteB"},
    {"StyleMenu/BackColorMenu", "BackColor", 1, "淡灰色", "", true, "LightGrayB"},
    {"StyleMenu/BackColorMenu", "BackColor", 2, "灰色", "", true, "GrayB"},
    {"StyleMenu/BackColorMenu", "BackColor", 3, "淡黄色", "", true, "YellowB"},
    {"StyleMenu/BackColorMenu", "BackColor", 4, "淡緑色", "", true, "GreenB"},
    {"StyleMenu/BackColorMenu", "BackColor", 5, "淡青色", "", true, "BlueB"},
    {"StyleMenu/BackColorMenu", "BackColor", 6, "淡赤色", "", true, "RedB"},
    {"StyleMenu/BackColorMenu", "BackColor", 7, "淡黒色", "", true, "BlackB"},
    {"StyleMenu/BackColorMenu", "BackColor", 8, "透明", "", true, "TranspearentB"},
    {"StyleMenu", "StyieParagraph", N, "スタイル/段落", "", true, ""},
    {"StyleMenu/StyieParagraph", "Leftside", N, "左ぞろえ", "", true, ""},
    {"StyleMenu/StyieParagraph", "CenterSide", N, "中央ぞろえ", "", true, ""},
    {"StyleMenu/StyieParagraph", "Bothside", N, "両端ぞろえ", "", true, ""},
    {"StyleMenu/StyieParagraph", "RightSide", N, "右ぞろえ", "", true, ""},
    {"StyleMenu/StyieParagraph", "UntitledItem71", N, "-", "", true, ""},
    {"StyleMenu/StyieParagraph", "Ruler", 0, "ルーラーを表示", "", true, ""},
    {"StyleMenu/StyieParagraph", "Ruler", 1, "ルーラーをコピー", "", true, ""},
    {"StyleMenu/StyieParagraph", "Ruler", 2, "ルーラーをペースト", "", true, ""},
    {"StyleMenu/StyieParagraph", "ParagraphSpace", N, "間隔", "", true, ""},
    {"StyleMenu/StyieParagraph", "UntitledItem42", N, "-", "", true, ""},
    {"StyleMenu/StyieParagraph", "StyleKerning", N, "カーニング(間隔調整)", "", true, ""},
    {"StyleMenu/StyieParagraph", "StyleLigature", N, "リガチャ(連字)", "", true, ""},
    {"StyleMenu/StyieParagraph", "StyleBaseline", N, "ベースライン(基準線)", "", true, ""},
    {"StyleMenu/StyieParagraph", "StyleOld", N, "文字の形状(古字)", "", true, ""},
    {"StyleMenu/StyieParagraph", "UntitledItem81", N, "-", "", true, ""},
    {"StyleMenu/StyieParagraph", "Style", 0, "スタイルパネル開く", "", true, ""},
    {"StyleMenu/StyieParagraph", "Style", 1, "スタイルをコピー", "", true, ""},
    {"StyleMenu/StyieParagraph", "Style", 2, "スタイルをペースト", "", true, ""},
    {"StyleMenu", "EnchordMenu", N, "文字エンコーディング", "", true, ""},
    {"StyleMenu/EnchordMenu", "ShowEncode", 0, "Unicode(UTF-8)", "", true, ""},
    {"StyleMenu/EnchordMenu", "ShowEncode", 1, "日本語(Shift-JIS)", "", true, ""},
    {"StyleMenu/EnchordMenu", "ShowEncode", 2, "日本語(EUC-JP)", "", true, ""},
    {"StyleMenu/EnchordMenu", "ShowEncode", 3, "日本語(ISO-2022-JP)", "", true, ""},
    {"StyleMenu/EnchordMenu", "UntitledSeparator3", N, "-", "", true, ""},
    {"StyleMenu/EnchordMenu", "ShowEncode", 4, "西欧(ISO-8859-1)", "", true, ""},
    {"StyleMenu/EnchordMenu", "ShowEncode", 5, "西欧(MacRoman)", "", true, ""},
    {"StyleMenu", "Separator1", N, "-", "", true, ""},
    {"StyleMenu", "TextTools", N, "Appleツールズ", "", true, ""},
    {"StyleMenu/TextTools", "MacDictionary", N, "辞書", "", true, ""},
    {"StyleMenu/TextTools", "Caluculator", N, "計算機", "", true, ""},
    {"StyleMenu/TextTools", "Preview", N, "プレヴュー", "", true, ""},
    {"StyleMenu/TextTools", "iBooks", N, "i ブックス", "", true, ""},
    {"StyleMenu/TextTools", "ColorMeter", N, "ColorMeter", "", true, ""},
    {"StyleMenu/TextTools", "UntitledItem43", N, "-", "", true, ""},
    {"StyleMenu/TextTools", "Acssebility", N, "アクセビリティ", "", true, ""},
    {"StyleMenu/TextTools", "UntitledSeparator0", N, "-", "", true, ""},
    {"StyleMenu/TextTools", "GoogleTranslate", N, "Google翻訳", "", true, ""},
    {"StyleMenu", "Separator2", N, "-", "", true, ""},
    {"StyleMenu", "FormatText", N, "書類を標準テキストにする", "", true, ""},
    {"StyleMenu", "FormatNoEditable", N, "編集不可にする", "", true, ""},
    {"StyleMenu", "FormatPagesize", N, "ページサイズで表示", "", true, ""},
    {"StyleMenu", "FormatHaifon", N, "行末ハイフォン処理をしない", "", true, ""},
    {"StyleMenu", "Separator2", N, "-", "", true, ""},
    {"StyleMenu", "TextTable", N, "表作成...", "", true, ""},
    {"StyleMenu", "TextList", N, "リスト(詳細)...", "", true, ""},
    {"StyleMenu", "TextSpace", N, "スペース(詳細)...", "", true, ""},
    {"StyleMenu", "TextLink", N, "リンク作成...", "", true, ""},
    {"StyleMenu", "Separator3", N, "-", "", true, ""},
    {"StyleMenu", "Orientation", N, "縦書きに変更", "", true, ""},
    {"StyleMenu", "TextDictRegist", N, "ユーザー辞書登録", "Shift+Control+N", true, ""},
    {"", "DisplayMenu", N, "表示", "", true, ""},
    {"DisplayMenu", "WindowTabBar", N, "タブバーを表示/隠す", "", true, ""},
    {"DisplayMenu", "DisplayRooler", N, "ルーラーを表示/隠す", "", true, ""},
    {"DisplayMenu", "Separator0", 3, "-", "", true, ""},
    {"DisplayMenu", "DisplayZoom", 0, "実際のサイズ", "Cmd+0", true, ""},
    {"DisplayMenu", "DisplayZoom", 1, "文字を拡大", "Cmd+Shift+.", false, ""},
    {"DisplayMenu", "DisplayZoom", 2, "文字を縮小", "Cmd+Shift+,", true, ""},
    {"DisplayMenu", "Separator1", N, "-", "", true, ""},
    {"DisplayMenu", "WindowFullScreen", N, "フルスクリーンにする", "Cmd+Shift+F", true, ""},
    {"", "ClipbordMenu", N, "コピー履歴", "", true, ""},
    {"", "WindowMenu", N, "ウインドウ", "", true, ""},
    {"WindowMenu", "WindowLS", 0, "拡大/縮小", "Cmd+M", true, ""},
    {"WindowMenu", "WindowToDock", 1, "ウインドウをしまう...", "Cmd+T", true, ""},
    {"WindowMenu", "Separator0", 2, "-", "", true, ""},
    {"", "HelpMenu", N, "ヘルプ", "", true, ""},
    {"HelpMenu", "Help", N, "Kestrane ヘルプ", "", true, ""},
    {"HelpMenu", "About", N, "Kestrane について...", "", true, ""},
    {"HelpMenu", "Prefarance", N, "環境設定...", "Cmd+,", true, ""},
};

// Name and index pick the item out, and parentPath then confirms that the item found stands in the
// intended menu. Two rows may share a text: both "Cmd+Shift+S" and "Cmd+T" stand here twice.
struct Shortcut {
    const char* text;
    const char* name;
    int index;
    const char* parentPath;
};

// Every shortcut text the bar gives, with the item that carries it.
const Shortcut kShortcuts[] = {
    {"Cmd+N", "FileNew", N, "FileMenu"},
    {"Cmd+O", "FileOpen", N, "FileMenu"},
    {"Cmd+W", "FileClose", N, "FileMenu"},
    {"Cmd+S", "FileSave", N, "FileMenu"},
    {"Cmd+Shift+S", "FileSaveAs", N, "FileMenu"},
    {"Cmd+Shift+S", "SpeachOff", N, "FileMenu/FileSpeach"},
    {"Cmd+Shift+O", "SpeachOn", N, "FileMenu/FileSpeach"},
    {"Cmd+Shift+C", "SpeachCrip", N, "FileMenu/FileSpeach"},
    {"Cmd+F5", "Voice\u00f8verOnOff", N, "FileMenu"},
    {"Cmd+Option+P", "FilePropatie", N, "FileMenu"},
    {"Cmd+Shift+P", "FilePageSetup", N, "FileMenu"},
    {"Cmd+P", "FilePrint", N, "FileMenu"},
    {"Cmd+Q", "FileQuit", N, "FileMenu"},
    {"Cmd+Z", "EditUndo", N, "EditMenu"},
    {"Cmd+Shift+Z", "EditRedo", N, "EditMenu"},
    {"Cmd+X", "EditCut", N, "EditMenu"},
    {"Cmd+C", "EditCopy", N, "EditMenu"},
    {"Cmd+V", "EditPaste", N, "EditMenu"},
    {"Control+V", "EditPastePlain", N, "EditMenu"},
    {"Cmd+A", "EditSelectAll", N, "EditMenu"},
    {"Control+Y", "EditYank", N, "EditMenu"},
    {"Option+esc", "EditWord", N, "EditMenu"},
    {"Cmd+F", "EditFind", N, "EditMenu"},
    {"Cmd++", "TextSize", 12, "StyleMenu/SizeMenu"},
    {"Cmd+-", "TextSize", 13, "StyleMenu/SizeMenu"},
    {"Cmd+T", "TextStyle", 0, "StyleMenu/StyleMenu"},
    {"Cmd+T", "WindowToDock", 1, "WindowMenu"},
    {"Cmd+B", "TextStyle", 1, "StyleMenu/StyleMenu"},
    {"Cmd+I", "TextStyle", 2, "StyleMenu/StyleMenu"},
    {"Cmd+U", "TextStyle", 3, "StyleMenu/StyleMenu"},
    {"Shift+Control+N", "TextDictRegist", N, "StyleMenu"},
    {"Cmd+0", "DisplayZoom", 0, "DisplayMenu"},
    {"Cmd+Shift+.", "DisplayZoom", 1, "DisplayMenu"},
    {"Cmd+Shift+,", "DisplayZoom", 2, "DisplayMenu"},
    {"Cmd+Shift+F", "WindowFullScreen", N, "DisplayMenu"},
    {"Cmd+M", "WindowLS", 0, "WindowMenu"},
    {"Cmd+,", "Prefarance", N, "HelpMenu"},
};

// Builds the path from the inside out by putting each parent's name in front of what is already
// there. For a voice item it goes from "FileVoice" to "FileMenu/FileVoice". The item's own name is
// not part of the result.
std::string pathOf(const fw::MenuItem& item) {
    std::string p;
    // The bar is the one ancestor without a parent, so the loop stops before it and its name never
    // enters the path. A top menu therefore gets "", as in the table.
    for (const fw::MenuItem* at = item.Parent(); at && at->Parent(); at = at->Parent())
        p = p.empty() ? at->Name() : at->Name() + "/" + p;
    return p;
}

// Lists a parent before its children and finishes one submenu before going on to the next sibling,
// which is the order of the rows in kItems. The bar itself is left out, so the first element is
// the File menu.
std::vector<fw::MenuItemPtr> depthFirst(const fw::MenuItemPtr& bar) {
    std::vector<fw::MenuItemPtr> out;
    // The lambda has to call itself, which needs a named std::function captured by reference. Both
    // captured locals outlive every call, because the walk ends before the function returns.
    std::function<void(const fw::MenuItemPtr&)> walk = [&](const fw::MenuItemPtr& m) {
        for (int i = 0; i < m->Count(); ++i) {
            out.push_back(m->Item(i));
            walk(m->Item(i));
        }
    };
    walk(bar);
    return out;
}

// Searches the picture list for the entry whose item name matches and asks its accessor for the
// picture. A name that is not in the list gives null, which cannot equal the icon already asserted
// to be present, so a misspelt row fails its test.
fw::PicturePtr pictureNamed(const std::string& name) {
    int count = 0;
    const Pictures::Entry* all = Pictures::All(&count);
    for (int i = 0; i < count; ++i)
        if (name == all[i].item) return all[i].accessor();
    return nullptr;
}

// Adds nothing to the shared fixture; it groups these tests under a name of their own, while bar,
// app and At come from MenuTest.
class MenuBarBuild : public MenuTest {};

TEST_F(MenuBarBuild, EveryItemStandsInOrderAsDesigned) {
    auto items = depthFirst(bar);
    // The sizes must agree before the loop, since the same number indexes both lists; with more
    // items than rows the loop would read past the end of the table.
    ASSERT_EQ(items.size(), std::size(kItems));
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& got = *items[i];
        const auto& want = kItems[i];
        // Names such as "Separator1" occur many times, so the row number is needed to tell which
        // item failed.
        SCOPED_TRACE(std::to_string(i) + " " + want.name);
        EXPECT_EQ(pathOf(got), want.parentPath);
        EXPECT_EQ(got.Name(), want.name);
        EXPECT_EQ(got.Index(), want.index);
        EXPECT_EQ(got.Text(), want.caption);
        EXPECT_EQ(got.Shortcut(), want.shortcut);
        EXPECT_EQ(got.AutoEnable(), want.autoEnable);
        EXPECT_TRUE(got.Visible());
        // Building sets no check mark at all, not even on the first voice or the first text size.
        EXPECT_FALSE(got.Checked());
        // Tests the first character: an empty string starts with the terminating zero and so
        // counts as no icon.
        if (*want.icon) {
            ASSERT_TRUE(got.Icon());
            EXPECT_FALSE(got.Icon()->IsNull());
            // Compares the picture pointers and not the pixels, so the item must hold the same
            // picture that the accessor hands out, not an equal copy.
            EXPECT_EQ(got.Icon(), pictureNamed(want.icon));
        } else {
            // An icon on an item whose row names none is a failure as well, so the table is exact
            // in both directions.
            EXPECT_FALSE(got.Icon());
        }
    }
}

// Counts each top menu at every depth, then a few of them by direct children only. The Edit menu
// shows the difference: 21 direct children, and 5, 7 and 3 more in its three submenus, make 36
// below it.
TEST_F(MenuBarBuild, TopMenusAndTheirCounts) {
    struct Top { const char* name; const char* caption; int below; };
    const Top tops[] = {{"FileMenu", "ファイル", 52},   {"EditMenu", "編集", 36},       {"StyleMenu", "フォーマット", 116},
                        {"DisplayMenu", "表示", 8},     {"ClipbordMenu", "コピー履歴", 0}, {"WindowMenu", "ウインドウ", 3},
                        {"HelpMenu", "ヘルプ", 3}};
    // Has to hold before the loop, which takes seven items from the bar and seven rows from the
    // table.
    ASSERT_EQ(bar->Count(), 7);
    int all = 0;
    for (int i = 0; i < 7; ++i) {
        auto top = bar->Item(i);
        EXPECT_EQ(top->Name(), tops[i].name);
        EXPECT_EQ(top->Text(), tops[i].caption);
        // ForEach visits the item it is called on as well as those beneath it; starting at -1
        // cancels that visit, so an empty menu such as the history comes out as 0.
        int below = -1;   // the top menu itself
        top->ForEach([&](fw::MenuItem&) { ++below; });
        EXPECT_EQ(below, tops[i].below) << tops[i].name;
        // The added one puts the top menu itself back: 218 items lie below the seven top menus,
        // and together they make 225.
        all += below + 1;
    }
    EXPECT_EQ(all, 225);
    // Direct children, as the menus list them.
    EXPECT_EQ(At("FileMenu")->Count(), 22);
    EXPECT_EQ(At("EditMenu")->Count(), 21);
    EXPECT_EQ(At("StyleMenu")->Count(), 23);
    // The style submenu has the same name as the top menu around it, so the path must give the
    // name twice to reach the inner one. Its 9 children are eight text styles and one separator.
    EXPECT_EQ(At("StyleMenu/StyleMenu")->Count(), 9);
}

// Finds the special classes by casting each visited item. A pointer cast gives null for another
// class, so plain items pass by; the name check says where a class may appear, and the count says
// how often it must.
TEST_F(MenuBarBuild, ItemClasses) {
    int subs = 0, quits = 0, appItems = 0;
    bar->ForEach([&](fw::MenuItem& m) {
        if (dynamic_cast<SubMenuItem*>(&m)) { ++subs; EXPECT_EQ(m.Name(), "EditFind"); }
        if (dynamic_cast<fw::QuitMenuItem*>(&m)) { ++quits; EXPECT_EQ(m.Name(), "FileQuit"); }
        if (dynamic_cast<fw::ApplicationMenuItem*>(&m)) {
            ++appItems;
            EXPECT_TRUE(m.Name() == "About" || m.Name() == "Prefarance") << m.Name();
        }
        // This class belongs to members added later through FontName::Make, so none may exist in a
        // bar that has only just been built.
        EXPECT_FALSE(dynamic_cast<FontName*>(&m)) << "the designer's FontName(0) is a plain item";
    });
    // The name checks run only when a cast succeeds, so without these totals a class missing from
    // the bar altogether would go unnoticed.
    EXPECT_EQ(subs, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(appItems, 2);
    // Position 21 is the last of the File menu's 22 children, and it must be the same object that
    // the path finds.
    EXPECT_EQ(At("FileMenu")->Item(21), At("FileMenu/FileQuit"));
}

// Two checks work together: the number of items with a shortcut equals the number of rows, and
// each row's item has its text. As the rows name 37 different items, no shortcut is left over for
// any other item.
TEST_F(MenuBarBuild, EveryShortcutBelongsToItsItemsAndNoOtherItemHasOne) {
    int withShortcut = 0;
    // Each non-empty shortcut adds one. Items are counted here and not texts, so two items that
    // share a shortcut count as two.
    bar->ForEach([&](fw::MenuItem& m) { withShortcut += !m.Shortcut().empty(); });
    EXPECT_EQ(withShortcut, int(std::size(kShortcuts)));
    for (const auto& s : kShortcuts) {
        // The index decides which lookup is used: "TextSize" needs 12 or 13 to reach the right
        // member of its set, while "FileNew" is found by name alone.
        auto item = s.index == N ? bar->FindItem(s.name) : bar->FindItem(s.name, s.index);
        ASSERT_TRUE(item) << s.name;
        EXPECT_EQ(item->Shortcut(), s.text) << s.name;
        EXPECT_EQ(pathOf(*item), s.parentPath) << s.name;
    }
}

TEST_F(MenuBarBuild, CaptionsWithWideSpacesAndLookupsByIndex) {
    const std::string yank = At("EditMenu/EditYank")->Text();
    EXPECT_EQ(yank, "キル\u3000^ K\u3000\u3000\u3000  ヤンク");
    // size() counts UTF-8 bytes: five kana and four wide spaces take three bytes each, which is
    // 27, and the caret, the K and three ordinary spaces add 5. Wide spaces turned into ordinary
    // ones would give a smaller number.
    EXPECT_EQ(yank.size(), 32u);
    EXPECT_EQ(bar->FindItem("TextSize", 0)->Text(), "9\u3000ポイント");
    EXPECT_EQ(bar->FindItem("iBooks")->Text(), "i ブックス");
    // Members are found by index, not position: separators stand between them.
    EXPECT_EQ(bar->FindItem("Voice", 2)->Text(), "英語男(Alex)");
    // A separator follows the first two voices, so the member with index 2 is the fourth child, at
    // position 3.
    EXPECT_EQ(At("FileMenu/FileVoice")->PositionOf(bar->FindItem("Voice", 2).get()), 3);
    EXPECT_EQ(bar->FindItem("Voice", 17)->Text(), "アラビア語(Maged)");
    // The only item of this name has index 1. Asking for 0 must give nothing rather than fall back
    // to the item that does exist.
    EXPECT_EQ(bar->FindItem("WindowToDock", 0), nullptr);
    EXPECT_EQ(bar->FindItem("WindowToDock", 1)->Text(), "ウインドウをしまう...");
    // A name with the letter ø is its own name.
    EXPECT_TRUE(bar->FindItem("Voice\u00f8verOnOff"));
    // The same name spelt with a plain o finds nothing, so the lookup does not fold similar
    // letters together.
    EXPECT_FALSE(bar->FindItem("VoiceoverOnOff"));
    // The ordinary item named Separator1 in the font menu is no separator.
    auto fonts = At("StyleMenu/FontMenu");
    // Children 3 and 4 have the same name and differ in caption: the first has words and the
    // second has "-". A test that went by the name would treat them alike.
    EXPECT_FALSE(fonts->Item(3)->IsSeparator());
    EXPECT_TRUE(fonts->Item(4)->IsSeparator());
    EXPECT_EQ(fonts->Item(3)->Name(), fonts->Item(4)->Name());
}

TEST_F(MenuBarBuild, TheBarIsBuiltOnce) {
    EXPECT_EQ(MainMenuBar::Instance(), bar);
    // A second build into the same bar would append the top menus again and leave 14 of them.
    EXPECT_EQ(bar->Count(), 7);
}

// A bar in which one item's path leads nowhere.
class BarWithABrokenPath : public MainMenuBar {
public:
    // Takes the name of the item whose parent lookup is to fail. The item is known by name alone,
    // so for a set such as TextColor the first member made already triggers the failure.
    explicit BarWithABrokenPath(std::string item) : item_(std::move(item)) {}
    // Stands between the building steps and the real lookup. Only the path for the chosen item is
    // changed, and the base class still does the search, so the exception comes from the ordinary
    // code and not from this test class.
    fw::MenuItem* ParentOf(std::string_view path, const std::string& itemName) override {
        // A slash is added only after a non-empty path: "EditMenu" becomes "EditMenu/NoSuchMenu",
        // while the empty path of a top menu becomes plain "NoSuchMenu".
        if (itemName == item_) return MainMenuBar::ParentOf(std::string(path) + (path.empty() ? "" : "/") + "NoSuchMenu", itemName);
        return MainMenuBar::ParentOf(path, itemName);
    }

private:
    std::string item_;
};

// A parent that a path does not find stops that menu where it is and every later menu.
TEST_F(MenuBarBuild, AFailedStepStopsThatMenuAndTheOnesAfterIt) {
    // topMenus includes the menu in which building stopped. lastTop names the last top menu
    // present, and lastTopCount gives its direct children only, so items deeper down do not show
    // in it.
    struct Case { const char* item; int topMenus; const char* lastTop; int lastTopCount; };
    const Case cases[] = {
        {"FileNew", 1, "FileMenu", 0},            // first item of the first menu
        {"EditFind", 2, "EditMenu", 13},          // the fourteenth item of the Edit menu
        {"TextColor", 3, "StyleMenu", 4},         // inside a submenu: its head stands, empty
        {"HelpMenu", 6, "WindowMenu", 3},         // a top menu
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case builds a bar of its own, so the fixture's complete bar stays out of it and no
        // case sees what another left behind.
        auto partial = std::make_shared<BarWithABrokenPath>(c.item);
        // Constructor is an ordinary method called on a finished object. That matters here,
        // because a virtual call made from a real C++ constructor would not reach the ParentOf of
        // the derived class.
        EXPECT_THROW(partial->Constructor(), fw::NilObjectException);
        // The items made so far stay.
        ASSERT_EQ(partial->Count(), c.topMenus);
        // Relies on the count asserted just before; with fewer top menus this position would not
        // exist.
        auto last = partial->Item(c.topMenus - 1);
        EXPECT_EQ(last->Name(), c.lastTop);
        EXPECT_EQ(last->Count(), c.lastTopCount);
        // The item whose parent was not found must not be left anywhere in the bar, not even at
        // the top level.
        EXPECT_EQ(partial->FindItem(c.item), nullptr);
    }
    // The table's count of 4 covers the font, size, style and colour menus but does not look
    // inside them, so a fresh bar is used to show that the colour menu has no children.
    auto colours = std::make_shared<BarWithABrokenPath>("TextColor");
    EXPECT_THROW(colours->Constructor(), fw::NilObjectException);
    EXPECT_EQ(colours->FindItem("ColorMenu")->Count(), 0);
}

// New members take the next free index and the place right behind the set. The designer's member
// has index 0 and is the last of six children, so the three new ones get indexes 1 to 3 and
// positions 6 to 8.
TEST_F(MenuBarBuild, FontMembersJoinAfterTheLastMemberInMakingOrder) {
    auto fonts = At("StyleMenu/FontMenu");
    // Read before any member is made, because every position below is reckoned from the menu's
    // original length.
    const int designed = fonts->Count();
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    // Make puts the member into the menu itself, so the caption is set on an item that is already
    // in place and nothing needs to be appended here.
    for (const char* n : names) FontName::Make()->SetText(n);
    ASSERT_EQ(fonts->Count(), designed + 3);
    for (int i = 1; i <= 3; ++i) {
        auto member = bar->FindItem("FontName", i);
        ASSERT_TRUE(member);
        EXPECT_TRUE(dynamic_cast<FontName*>(member.get()));
        EXPECT_EQ(member->Text(), names[i - 1]);
        // Ties the index to the position: index 0 stands at designed - 1, so member i stands i
        // places further on. Finding the same object both ways shows that the order of making was
        // kept.
        EXPECT_EQ(fonts->Item(designed - 1 + i), member);
        EXPECT_TRUE(member->AutoEnable());
        EXPECT_EQ(member->Shortcut(), "");
    }
    // A plain item appended after the set does not stop later members from joining the set.
    fonts->Append(std::make_shared<fw::MenuItem>("Plain font"));
    FontName::Make()->SetText("Delta");
    // "Delta" takes position 9, where the plain item stood, and moves that item to 10. Its index
    // is 4 because the plain item does not belong to the set and uses up no index.
    EXPECT_EQ(fonts->Item(designed + 3)->Text(), "Delta");
    EXPECT_EQ(fonts->Item(designed + 3)->Index(), 4);
}

// Make reaches the font menu through the application's MenuBar. With that cleared it throws, even
// though the fixture still has the built bar at hand, so the application's bar must be set before
// fonts are added.
TEST_F(MenuBarBuild, FontMembersNeedTheApplicationsMenuBar) {
    app->MenuBar = nullptr;
    EXPECT_THROW(FontName::Make(), fw::NilObjectException);
}

} // namespace
