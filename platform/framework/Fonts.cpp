#include "platform/framework/Fonts.h"

#include "platform/framework/FontSubstitutes.h"
#include "platform/framework/Services.h"

#include <QGuiApplication>

namespace fw {

namespace {

const std::vector<std::string>& systemFonts() {
    static std::vector<std::string> fonts;
    static bool loaded = false;
    // The font database needs the GUI application; until it exists there is nothing to list.
    if (!loaded && QGuiApplication::instance()) {
        for (const QString& family : FontFamilies()) fonts.push_back(family.toStdString());
        loaded = true;
    }
    return fonts;
}

} // namespace

const std::vector<std::string>& InstalledFonts() {
    const auto& fonts = services().fonts;
    return fonts.empty() ? systemFonts() : fonts;
}

int FontCount() { return int(InstalledFonts().size()); }

std::string FontName(int index) {
    const auto& fonts = InstalledFonts();
    return index >= 0 && size_t(index) < fonts.size() ? fonts[size_t(index)] : std::string();
}

} // namespace fw
