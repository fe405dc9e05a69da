/*
 * Maps Japanese and PostScript Latin font names to installed faces of the same kind, and lists the
 * installed families without foundry suffixes. InstallFontSubstitutes writes to Qt's substitution
 * table, which font matching consults by name; FontFamilies only reads the font database and
 * builds a new list on each call.
 */
#include "platform/framework/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>

namespace fw {

void InstallFontSubstitutes() {
    static bool installed = false;
    // A call before the GUI application exists returns without setting the flag, so a later call
    // still does the work.
    if (installed || !QGuiApplication::instance()) return;
    installed = true;
    const QStringList mincho{QStringLiteral("Noto Serif CJK JP")};
    const QStringList gothic{QStringLiteral("Noto Sans CJK JP")};
    // Metric-compatible faces first, so lines break where they did.
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    const struct {
        const char* name;
        // References the lists above, which outlive the table.
        const QStringList& faces;
    } table[] = {
        {"ヒラギノ明朝 ProN", mincho}, {"HiraMinProN-W3", mincho}, {"HiraMinProN-W6", mincho},
        {"ヒラギノ角ゴ ProN", gothic}, {"HiraKakuProN-W3", gothic}, {"HiraKakuProN-W6", gothic},
        {"Osaka", gothic},
        {"Times", serif}, {"Times-Roman", serif}, {"Helvetica", sans}, {"Courier", mono},
    };
    const QStringList families = QFontDatabase::families();
    for (const auto& row : table) {
        const QString name = QString::fromUtf8(row.name);
        // An installed face of that name is drawn as itself.
        if (!families.contains(name, Qt::CaseInsensitive)) QFont::insertSubstitutions(name, row.faces);
    }
}

QStringList FontFamilies() {
    // Matches only a bracketed suffix at the very end, with the spaces before it.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList out;
    QSet<QString> seen;
    for (QString family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        family.remove(foundry);
        // The first occurrence fixes a family's place, so the database's order survives.
        if (!seen.contains(family)) {
            seen.insert(family);
            out.append(family);
        }
    }
    return out;
}

} // namespace fw
