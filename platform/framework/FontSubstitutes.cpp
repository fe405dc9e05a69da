/*
 * Registers replacement faces for a fixed list of font names that are not installed, and lists the
 * installed families without foundry suffixes. Both start from Qt's font database. The
 * registration changes Qt's process-wide substitution table, so it runs once, while the family
 * list is built afresh on each call.
 */
#include "platform/framework/FontSubstitutes.h"
#include "platform/richtext/FontFaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>

namespace fw {

void InstallFontSubstitutes() {
    static bool installed = false;
    // The flag is set only past this check, so a call before the application exists leaves a later
    // one free to register.
    if (installed || !QGuiApplication::instance()) return;
    installed = true;
    // The faces documents from other systems name most; any other missing name a
    // document carries is given its stand-in where the document is shown.
    static const char* const names[] = {
        "ヒラギノ明朝 ProN", "HiraMinProN-W3", "HiraMinProN-W6", "ヒラギノ角ゴ ProN", "HiraKakuProN-W3", "HiraKakuProN-W6",
        "Osaka", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "MS Mincho", "MS PMincho", "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "MS Gothic",
        "MS PGothic", "游明朝", "Yu Mincho", "游ゴシック", "Yu Gothic", "SimSun", "宋体", "NSimSun", "SimHei", "黑体",
        "STSong", "STSongti-SC-Regular", "STHeiti", "PingFang SC", "Microsoft YaHei", "PMingLiU", "MingLiU", "新細明體",
        "Microsoft JhengHei", "Batang", "바탕", "Gulim", "굴림", "Dotum", "돋움", "Malgun Gothic",
        "Times", "Times-Roman", "Times New Roman", "TimesNewRomanPSMT", "TimesNewRomanPS-BoldMT", "Helvetica",
        "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique", "Arial", "ArialMT", "Courier", "Courier New",
        "CourierNewPSMT",
    };
    const QStringList families = QFontDatabase::families();
    for (const char* n : names) {
        const QString name = QString::fromUtf8(n);
        // An installed face of that name is drawn as itself.
        if (!families.contains(name, Qt::CaseInsensitive)) QFont::insertSubstitutions(name, rt::StandInFaces(name));
    }
}

QStringList FontFamilies() {
    // Takes only a bracketed part at the very end, with the blanks before it: "C059 [urw]" becomes
    // "C059".
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList out;
    QSet<QString> seen;
    for (QString family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        family.remove(foundry);
        // Compared after the suffix is gone; the first appearance fixes a family's place in the
        // list.
        if (!seen.contains(family)) {
            seen.insert(family);
            out.append(family);
        }
    }
    return out;
}

} // namespace fw
