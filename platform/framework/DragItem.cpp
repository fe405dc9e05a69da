/*
 * Walks a drag's files by index: with two files, NextItem returns true once, then false, resting
 * at 2.
 */
#include "platform/framework/DragItem.h"

namespace fw {

DragItem::DragItem(std::vector<FolderItemPtr> files, std::string text) : files_(std::move(files)), text_(std::move(text)) {}

bool DragItem::NextItem() {
    if (current_ >= files_.size()) return false;
    ++current_;
    return current_ < files_.size();
}

} // namespace fw
