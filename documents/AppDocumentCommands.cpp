// The document commands of the application object.
#include "app/App.h"

bool App::_FileOpen_Action() { return true; }
bool App::_FilePageSetup_Action() { return false; }
bool App::_OpenRecentClear_Action() { return true; }
