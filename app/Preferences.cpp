#include "app/Preferences.h"

#include <algorithm>

#include "app/GlobalModule.h"
#include "platform/framework/Base64.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/JSONItem.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/TextStream.h"

namespace Preferences {

namespace {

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

fw::JSONItem listItem(const std::vector<std::string>& list) {
    auto a = fw::JSONItem::Array();
    for (auto& s : list) a.Append(fw::JSONItem(s));
    return a;
}

} // namespace

fw::FolderItemPtr SettingsFile() {
    auto data = fw::SpecialFolder::ApplicationData();
    if (!data) return nullptr;
    return data->Child("Velmarine")->Child("Velmarine.json");
}

void LoadFromText(const std::string& text) {
    using namespace GlobalModule;
    fw::JSONItem root;
    try {
        root = fw::JSONItem::Parse(text);
    } catch (const std::exception&) {
        return;
    }
    if (!root.IsObject()) return;

    readBool(root, "OpenNewWindowFlag", OpenNewWindowFlag);
    readBool(root, "FindFlag", FindFlag);
    readString(root, "sysFontName", sysFontName);
    sysFontSize = 14;
    readString(root, "selectVoice", selectVoice);
    if (auto* v = root.Find("zoomValue"); v && v->IsNumber()) zoomValue = v->AsDouble();
    readString(root, "sysPaperType", sysPaperType);
    if (auto* v = root.Find("sysWindowWidth"); v && v->IsNumber()) {
        try {
            sysWindowWidth = v->AsInteger();
        } catch (const std::exception&) {
        }
    }
    if (auto* v = root.Find("sysFontColor"); v && v->IsString())
        if (auto c = fw::Color::FromText(v->AsString())) sysFontColor = *c;
    if (auto* v = root.Find("printerSetupStr"); v && v->IsString()) printerSetupStr = fw::DecodeBase64(v->AsString());
    readList(root, "RecentOpenFile", RecentOpenFile);
    readList(root, "RecentOpenTitle", RecentOpenTitle);
    readList(root, "ClipBordTexts", ClipBordTexts);
    readList(root, "bookTitles", bookTitles);

    // The recent lists are parallel, and there are always ten book titles.
    const size_t n = std::min(RecentOpenFile.size(), RecentOpenTitle.size());
    RecentOpenFile.resize(n);
    RecentOpenTitle.resize(n);
    bookTitles.resize(10);
}

void Load() {
    auto data = fw::SpecialFolder::ApplicationData();
    if (!data) return;
    auto folder = data->Child("Velmarine");
    if (!folder->Exists()) return;
    auto file = folder->Child("Velmarine.json");
    if (!file->Exists()) return;
    std::string text;
    try {
        text = fw::ReadFileBytes(*file);
    } catch (const std::exception&) {
        return;
    }
    LoadFromText(text);
}

std::string ToText() {
    using namespace GlobalModule;
    auto root = fw::JSONItem::Object();
    root.Set("OpenNewWindowFlag", fw::JSONItem(OpenNewWindowFlag));
    root.Set("FindFlag", fw::JSONItem(FindFlag));
    root.Set("sysFontName", fw::JSONItem(sysFontName));
    root.Set("sysFontSize", fw::JSONItem(sysFontSize));
    root.Set("selectVoice", fw::JSONItem(selectVoice));
    root.Set("sysPaperType", fw::JSONItem(sysPaperType));
    root.Set("sysWindowWidth", fw::JSONItem(sysWindowWidth));
    root.Set("zoomValue", fw::JSONItem(zoomValue));
    root.Set("sysFontColor", fw::JSONItem(sysFontColor.ToText()));
    root.Set("printerSetupStr", fw::JSONItem(fw::EncodeBase64(printerSetupStr, 76)));
    root.Set("RecentOpenFile", listItem(RecentOpenFile));
    root.Set("RecentOpenTitle", listItem(RecentOpenTitle));
    root.Set("ClipBordTexts", listItem(ClipBordTexts));
    root.Set("bookTitles", listItem(bookTitles));
    return root.ToString();
}

std::string Save() {
    auto data = fw::SpecialFolder::ApplicationData();
    if (!data) return {};
    auto folder = data->Child("Velmarine");
    try {
        if (!folder->Exists()) folder->CreateAsFolder();
        fw::WriteFileAtomically(*folder->Child("Velmarine.json"), ToText(), 0600);
    } catch (const std::exception& e) {
        return std::string("設定ファイルを保存できませんでした。\n") + folder->NativePath() + "\n" + e.what();
    }
    return {};
}

} // namespace Preferences
