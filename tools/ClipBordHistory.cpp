/*
 * Keeps the texts that pass through the clipboard in a shared list and mirrors that list in a
 * menu. On a tick the clipboard's text is offered to the list, then the list is trimmed and the
 * menu refilled if its items no longer match. Taking a text leaves older copies of it in place, so
 * the trimming that follows is what keeps the entries distinct. Labels and shortcuts are derived
 * from text and position alone, which is why the menu can be checked against the list.
 */
#include "tools/ClipBordHistory.h"

#include <memory>

#include "app/GlobalModule.h"
#include "app/MenuAccessors.h"
#include "app/Pictures.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Exceptions.h"
#include "tools/ClipBordMenuItem.h"
#include "tools/ToolText.h"

namespace ClipBordHistory {

bool Take(const std::string& text) {
    // Compared with the last text taken, not with the whole history: after A and B, copying A
    // again gives A, B, A, and Trim makes that A, B.
    if (ToolText::SameText(text, GlobalModule::ClipBordText)) return false;
    GlobalModule::ClipBordText = text;
    auto& list = GlobalModule::ClipBordTexts;
    list.insert(list.begin(), text);
    return true;
}

void Tick() {
    fw::Clipboard clip;
    if (clip.TextAvailable() && !clip.IsSecret()) Take(clip.Text());
    // Runs even when nothing was taken, so a history changed elsewhere also reaches the menu.
    GlobalModule::ClipBordMenuMake();
    clip.Close();
}

void Trim(std::vector<std::string>& entries) {
    if (entries.empty()) return;
    const std::string newest = entries.front();
    std::vector<std::string> kept;
    kept.reserve(entries.size());
    kept.push_back(newest);
    for (size_t i = 1; i < entries.size(); ++i)
        if (!ToolText::SameText(entries[i], newest)) kept.push_back(entries[i]);
    // One entry per rebuild: a longer list from the settings file shrinks a step at a time.
    if (kept.size() > kMaxEntries) kept.erase(kept.begin() + kMaxEntries);
    entries = std::move(kept);
}

std::string Caption(const std::string& entry) {
    std::string caption = ToolText::LeftCharacters(entry, kCaptionCharacters);
    // Counted on the text already cut: 13 characters stay plain, 20 become 15 and the dots.
    if (ToolText::CharacterCount(caption) >= kEllipsisFrom) caption += "...";
    return caption;
}

std::string Shortcut(int index) { return "Cmd-" + std::to_string(index); }

} // namespace ClipBordHistory

namespace {

bool shows(const fw::MenuItem& menu, const std::vector<std::string>& list) {
    // Equal counts also keep every index below within the menu.
    if (menu.Count() != int(list.size())) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        auto entry = std::dynamic_pointer_cast<ClipBordMenuItem>(menu.Item(int(i)));
        // The tag holds the whole text and must be compared too, since two long entries with the
        // same first 15 characters share one caption.
        if (!entry || entry->Tag() != list[i] || entry->Text() != ClipBordHistory::Caption(list[i]) ||
            entry->Shortcut() != ClipBordHistory::Shortcut(int(i)))
            return false;
    }
    return true;
}

} // namespace

namespace GlobalModule {

void ClipBordMenuMake() {
    auto& list = ClipBordTexts;
    if (list.empty()) return;
    ClipBordHistory::Trim(list);

    fw::MenuItem& menu = fw::Deref(Items::ClipbordMenu());
    // The menu may be open while the timer ticks: items that already show the history
    // stay, so the open menu is not emptied and filled again every second.
    if (shows(menu, list)) return;
    // Item 0 is removed as many times as there were items, because the rest move up after each
    // removal.
    for (int n = menu.Count(); n > 0; --n) menu.Remove(0);
    for (size_t i = 0; i < list.size(); ++i) {
        auto item = std::make_shared<ClipBordMenuItem>();
        item->SetText(ClipBordHistory::Caption(list[i]));
        item->SetShortcut(ClipBordHistory::Shortcut(int(i)));
        item->SetTag(list[i]);
        item->SetIcon(Pictures::Clip());
        menu.Insert(int(i), item);
    }
}

} // namespace GlobalModule
