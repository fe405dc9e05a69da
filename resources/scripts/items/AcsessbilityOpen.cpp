// AcsessbilityOpen: opens the desktop's accessibility settings.
#include "resources/scripts/DesktopTool.h"
#include "resources/scripts/Messages.h"

int main() {
    using namespace vmscript;
    // Under KDE both KDE entries move to the front, systemsettings still before kcmshell5. The
    // orca entry names no desktop and stands at the end, so it is the last resort everywhere.
    return DesktopTool::OpenFirstInstalled(
        {
            {{"gnome-control-center"}, {"universal-access"}, "GNOME"},
            {{"systemsettings"}, {"kcm_access"}, "KDE"},
            {{"kcmshell5"}, {"kcm_access"}, "KDE"},
            {{"xfce4-accessibility-settings"}, {}, "XFCE"},
            {{"mate-at-properties"}, {}, "MATE"},
            {{"cinnamon-settings"}, {"universal-access"}, "X-Cinnamon"},
            {{"orca"}, {"--setup"}, ""},
        },
        kNoAccessibility);
}
