// DicRegistration: opens the word registration of the Japanese input method
// that is installed.
#include "resources/scripts/DesktopTool.h"
#include "resources/scripts/Messages.h"

int main() {
    using namespace vmscript;
    return DesktopTool::OpenFirstInstalled(
        {
            {{"/usr/lib/mozc/mozc_tool", "/usr/libexec/mozc/mozc_tool", "mozc_tool"}, {"--mode=word_register_dialog"}, ""},
            {{"kasumi"}, {}, ""},   // Anthy's dictionary tool
            {{"/usr/libexec/ibus-setup-anthy", "ibus-setup-anthy"}, {}, ""},
            {{"/usr/libexec/ibus-setup-kkc", "ibus-setup-kkc"}, {}, ""},
            {{"fcitx5-configtool"}, {}, ""},
        },
        kNoDictionaryTool);
}
