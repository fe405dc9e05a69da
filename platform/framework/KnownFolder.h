#pragma once
#include "platform/framework/FolderItem.h"

namespace fw {

// Where things live (the bundle is <root>/Velmarine/bin/<executable>,
// <root>/Velmarine/Resources, <root>/DataBase).
struct KnownFolder {
    static FolderItemPtr ApplicationData();   // $XDG_CONFIG_HOME or ~/.config
    static FolderItemPtr Desktop();           // the XDG desktop folder
    static FolderItemPtr Trash();             // ~/.local/share/Trash/files
    static FolderItemPtr Temporary();         // a private per-user folder, mode 0700, created on demand
    static FolderItemPtr Resources();         // <root>/Velmarine/Resources
};

// The folder that holds the application: <root>.
FolderItemPtr ApplicationFolder();
// The program file itself: <root>/Velmarine/bin/velmarine.
FolderItemPtr ExecutableFile();

} // namespace fw
