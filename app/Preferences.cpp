#include "app/Preferences.h"

#include <algorithm>

#include "app/GlobalModule.h"
#include "platform/framework/Base64.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/JSONItem.h"
#include "platform/framework/KnownFolder.h"
#include "platform/framework/TextStream.h"
#include "platform/objc/TextEncoding.h"

#include <cerrno>
#include <cmath>

namespace Preferences {

namespace {

// What the settings can hold: larger files are not settings, and longer lists are cut.
constexpr long long kMaxFileBytes = 4LL * 1024 * 1024;
constexpr size_t kMaxRecentFiles = 20;
constexpr size_t kMaxClipboardTexts = 10;
constexpr size_t kBookCount = 10;
// What the clipboard history may take of the file, as written (escapes counted): half the read
// limit, so that with every other setting at its largest the file is still read at the next start.
constexpr size_t kClipboardBudgetBytes = 2u * 1024 * 1024;
// The zoom commands reach 0.3 and 2.6 (with the rounding of repeated 0.1 steps);
// the paper choices give widths from 786 to 1282.
constexpr double kMinZoom = 0.3 - 1e-9, kMaxZoom = 2.6 + 1e-9;
constexpr long long kMinWindowWidth = 786, kMaxWindowWidth = 1282;

// Set when the file read at start could not be taken as settings: the next save keeps it as .bad.
bool keepOldFile = false;

std::vector<std::string> splitAtComma(const std::string& s) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(',', start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

// Lists are stored as arrays of strings; the older form, one string joined with ",", is still read.
bool readList(const fw::JSONItem& root, const char* key, std::vector<std::string>& into) {
    const fw::JSONItem* v = root.Find(key);
    if (!v) return false;
    if (v->IsString()) {
        into = splitAtComma(v->AsString());
        return true;
    }
    if (!v->IsArray()) return false;
    std::vector<std::string> list;
    for (size_t i = 0; i < v->Count(); ++i) {
        const auto& e = v->At(i);
        if (!e.IsString()) return false;
        list.push_back(e.AsString());
    }
    into = std::move(list);
    return true;
}

void readBool(const fw::JSONItem& root, const char* key, bool& into) {
    if (auto* v = root.Find(key); v && v->IsBoolean()) into = v->AsBoolean();
}

void readString(const fw::JSONItem& root, const char* key, std::string& into) {
    if (auto* v = root.Find(key); v && v->IsString()) into = v->AsString();
}

// Text from the file system or an old file may hold bytes that are no UTF-8; the file never does.
fw::JSONItem text(const std::string& s) { return fw::JSONItem(objc::unicode::SanitizeUTF8(s)); }

fw::JSONItem listItem(const std::vector<std::string>& list) {
    auto a = fw::JSONItem::Array();
    for (auto& s : list) a.Append(text(s));
    return a;
}

// The clipboard history as stored: whole entries, newest first, as long as they fit the budget.
// One that does not is left out of the file only; it stays in the menu for this session.
fw::JSONItem clipboardItem(const std::vector<std::string>& list, size_t budget) {
    auto a = fw::JSONItem::Array();
    size_t used = 0;
    for (auto& s : list) {
        if (s.size() > budget) continue;   // cannot fit, even unescaped
        fw::JSONItem entry = text(s);
        const size_t size = entry.ToString().size() + 1;
        if (used + size > budget) continue;
        used += size;
        a.Append(std::move(entry));
    }
    return a;
}

// Applies the text; false when it is no settings object at all.
bool apply(const std::string& raw) {
    using namespace GlobalModule;
    fw::JSONItem root;
    try {
        root = fw::JSONItem::Parse(objc::unicode::IsValidUTF8(raw) ? raw : objc::unicode::SanitizeUTF8(raw));
    } catch (const std::exception&) {
        return false;
    }
    if (!root.IsObject()) return false;

    readBool(root, "OpenNewWindowFlag", OpenNewWindowFlag);
    readBool(root, "FindFlag", FindFlag);
    readString(root, "sysFontName", sysFontName);
    // Kept: the size is written at quit but never read back, so every start uses 14.
    sysFontSize = 14;
    readString(root, "selectVoice", selectVoice);
    if (auto* v = root.Find("zoomValue"); v && v->IsNumber()) {
        const double z = v->AsDouble();
        zoomValue = std::isfinite(z) && z >= kMinZoom && z <= kMaxZoom ? z : 1.0;
    }
    readString(root, "sysPaperType", sysPaperType);
    if (auto* v = root.Find("sysWindowWidth"); v && v->IsNumber()) {
        long long w = -1;
        try {
            w = v->AsInteger();
        } catch (const std::exception&) {
        }
        sysWindowWidth = w >= kMinWindowWidth && w <= kMaxWindowWidth ? w : 909;
    }
    if (auto* v = root.Find("sysFontColor"); v && v->IsString())
        if (auto c = fw::Color::FromText(v->AsString())) sysFontColor = *c;
    if (auto* v = root.Find("printerSetupStr"); v && v->IsString()) printerSetupStr = fw::DecodeBase64(v->AsString());
    readList(root, "RecentOpenFile", RecentOpenFile);
    readList(root, "RecentOpenTitle", RecentOpenTitle);
    readList(root, "ClipBordTexts", ClipBordTexts);
    readList(root, "bookTitles", bookTitles);

    // The recent lists are parallel and hold at most twenty; there are always ten book titles.
    const size_t n = std::min({RecentOpenFile.size(), RecentOpenTitle.size(), kMaxRecentFiles});
    RecentOpenFile.resize(n);
    RecentOpenTitle.resize(n);
    if (ClipBordTexts.size() > kMaxClipboardTexts) ClipBordTexts.resize(kMaxClipboardTexts);
    bookTitles.resize(kBookCount);
    // Bytes that were no UTF-8 were replaced: the file as it was stays beside the new one.
    return objc::unicode::IsValidUTF8(raw);
}

} // namespace

fw::FolderItemPtr SettingsFile() {
    auto data = fw::KnownFolder::ApplicationData();
    if (!data) return nullptr;
    return data->Child("Velmarine")->Child("Velmarine.json");
}

void LoadFromText(const std::string& text) {
    if (!apply(text)) keepOldFile = true;
}

std::string Load() {
    keepOldFile = false;
    auto data = fw::KnownFolder::ApplicationData();
    if (!data) return {};
    auto folder = data->Child("Velmarine");
    if (!folder->Exists()) return {};
    auto file = folder->Child("Velmarine.json");
    if (!file->Exists()) return {};
    if (file->Length() > kMaxFileBytes) {
        keepOldFile = true;
        return "設定ファイルが大きすぎるため読み込みませんでした。初期設定で起動します。元のファイルは " +
               file->NativePath() + ".bad として残します。";
    }
    std::string text;
    try {
        text = fw::ReadFileBytes(*file);
    } catch (const std::exception&) {
        keepOldFile = true;   // a file the user cannot read now is still not replaced unseen
        return {};
    }
    LoadFromText(text);
    return {};
}

namespace {

std::string toText(size_t clipboardBudget) {
    using namespace GlobalModule;
    auto root = fw::JSONItem::Object();
    root.Set("OpenNewWindowFlag", fw::JSONItem(OpenNewWindowFlag));
    root.Set("FindFlag", fw::JSONItem(FindFlag));
    root.Set("sysFontName", text(sysFontName));
    root.Set("sysFontSize", fw::JSONItem(sysFontSize));
    root.Set("selectVoice", text(selectVoice));
    root.Set("sysPaperType", text(sysPaperType));
    root.Set("sysWindowWidth", fw::JSONItem(sysWindowWidth));
    root.Set("zoomValue", fw::JSONItem(std::isfinite(zoomValue) ? zoomValue : 1.0));
    root.Set("sysFontColor", fw::JSONItem(sysFontColor.ToText()));
    root.Set("printerSetupStr", fw::JSONItem(fw::EncodeBase64(printerSetupStr, 76)));
    root.Set("RecentOpenFile", listItem(RecentOpenFile));
    root.Set("RecentOpenTitle", listItem(RecentOpenTitle));
    root.Set("ClipBordTexts", clipboardItem(ClipBordTexts, clipboardBudget));
    root.Set("bookTitles", listItem(bookTitles));
    return root.ToString();
}

} // namespace

std::string ToText() {
    std::string out = toText(kClipboardBudgetBytes);
    // Never a file the next start would refuse: the history goes first, the other settings stay.
    if (out.size() > size_t(kMaxFileBytes)) out = toText(0);
    return out;
}

std::string Save() {
    auto data = fw::KnownFolder::ApplicationData();
    if (!data) return {};
    auto folder = data->Child("Velmarine");
    try {
        const std::string settings = ToText();
        // The old file stays rather than one the next start would not read.
        if (settings.size() > size_t(kMaxFileBytes))
            throw fw::IOException("the settings would be " + std::to_string(settings.size()) + " bytes, over the limit",
                                  EFBIG);
        if (!folder->Exists()) folder->CreateAsFolder();
        auto file = folder->Child("Velmarine.json");
        if (keepOldFile && file->Exists()) {
            // the latest file that was no settings is the one kept
            auto bad = folder->Child("Velmarine.json.bad");
            if (bad->Exists()) bad->Remove();
            file->RenameTo(bad->Name());
            keepOldFile = false;
        }
        fw::WriteFileAtomically(*file, settings, 0600);
    } catch (const std::exception& e) {
        return std::string("設定ファイルを保存できませんでした。\n") + folder->NativePath() + "\n" + e.what();
    }
    return {};
}

} // namespace Preferences
