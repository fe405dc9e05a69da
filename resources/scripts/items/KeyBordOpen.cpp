// KeyBordOpen: opens the on-screen keyboard that is installed.
#include "resources/scripts/DesktopTool.h"
#include "resources/scripts/Messages.h"

int main() {
    using namespace vmscript;
    // Under KDE kvkbd is tried before onboard and florence; on a desktop not named here the listed
    // order holds.
    return DesktopTool::OpenFirstInstalled(
        {
            {{"onboard"}, {}, "GNOME"},
            {{"florence"}, {}, ""},
            {{"kvkbd"}, {}, "KDE"},
            {{"matchbox-keyboard"}, {}, ""},
            {{"xvkbd"}, {}, ""},
        },
        kNoKeyboard);
}
