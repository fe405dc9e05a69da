// A file dropped on a document window becomes its document.
#include "window/StatusLabels.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTitle.h"
#include "documents/RecentFiles.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Label.h"
#include "platform/framework/TextArea.h"
#include "window/MainWindow.h"

void MainWindow::Event_DropObject(const std::vector<std::string>& files, int) {
    // Only the first item of the drop counts.
    if (files.empty() || files.front().empty()) return;
    auto file = fw::FolderItem::FromPath(files.front());
    fw::TextArea& area = fw::Deref(MainTextArea());
    if (DocumentOpen::ReadIntoWindow(*this, file->NativePath()) != DocumentOpen::Result::Read) return;

    SetTitle(DocumentTitle::Of(file->Name()));
    if (auto* label = windowTitle()) label->SetText(Title());

    // The Window menu's checked item takes the document's title as its caption.
    if (auto menu = MenuItemNamed("WindowMenu")) {
        for (int i = 0; i < menu->Count(); ++i) {
            auto item = menu->Item(i);
            if (item && item->Checked()) {
                item->SetText(Title());
                break;
            }
        }
    }

    GlobalModule::FileOpenRecentAdd(file->NativePath(), DocumentTitle::Of(file->Name()));
    area.SetFocus();
    textChangFlag = false;
    StatusLabels::ShowCounts(*this);
}
