// The preferences command of the application object.
#include "app/App.h"
#include "dialogs/PrefWindow.h"
#include "platform/framework/Exceptions.h"

bool App::_Prefarance_Action() {
    PrefWindow* dialog = fw::Implicit<PrefWindow>();
    if (!dialog) throw fw::NilObjectException();
    dialog->ShowModal();   // returns when the dialog has closed
    return true;
}
