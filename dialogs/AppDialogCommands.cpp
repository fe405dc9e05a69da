// The preferences command of the application object.
#include "app/App.h"

bool App::_Prefarance_Action() { return true; }
