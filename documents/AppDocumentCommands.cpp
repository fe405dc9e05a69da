// The document commands of the application object.
#include "app/App.h"

#include "app/GlobalModule.h"
#include "app/NativeApplication.h"
#include "documents/DocumentOpen.h"
#include "documents/RecentFiles.h"
#include "platform/objc/MessageSend.h"
#include "app/Bridge.h"

bool App::_FileOpen_Action() {
    DocumentOpen::OpenIntoImplicitWindow();
    return true;
}

bool App::_FilePageSetup_Action() {
    NativeApplication::RunPageLayout();
    // Kept: reports the command as not handled after acting, as print does.
    return false;
}

bool App::_OpenRecentClear_Action() {
    GlobalModule::FileOpenRecentClear();
    return true;
}
