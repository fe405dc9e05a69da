#include "platform/richtext/FontFaces.h"

#include <initializer_list>

namespace rt {

namespace {

bool containsAny(const QString& lower, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (lower.contains(QString::fromUtf8(k))) return true;
    return false;
}

// "TimesNewRomanPSMT", "Helvetica-Bold", "Times-Roman" -> "timesnewroman", "helvetica", "times":
// the plain family, lower case, without spaces.
QString plainKey(const QString& family) {
    QString f = family.toLower();
    const qsizetype dash = f.indexOf(u'-');
    if (dash > 0) f.truncate(dash);
    f.remove(u' ');
    for (const char* tail : {"psmt", "mt", "ps"}) {
        const QString t = QString::fromLatin1(tail);
        if (f.size() > t.size() + 2 && f.endsWith(t)) {
            f.chop(t.size());
            break;
        }
    }
    return f;
}

QString cjkTag(int charset) {
    switch (charset) {
    case 129: return QStringLiteral("KR");
    case 134: return QStringLiteral("SC");
    case 136: return QStringLiteral("TC");
    default: return QStringLiteral("JP");
    }
}

} // namespace

int CjkCharsetOfName(const QString& family) {
    const QString f = family.toLower();
    auto tag = [&](const char* t) {   // "Noto Sans CJK JP", "Source Han Serif TC", "NotoSansCJKjp-Regular", "STSongti-SC"
        const QString s = QString::fromLatin1(t);
        return f.endsWith(u' ' + s) || f.contains(u' ' + s + u' ') || f.contains(QLatin1String("cjk") + s) || f.endsWith(u'-' + s);
    };
    // Korean first: "Apple SD Gothic Neo" and "AppleGothic" are Korean faces.
    if (tag("kr") || containsAny(f, {"applegothic", "apple sd gothic", "batang", "gulim", "dotum", "gungsuh", "malgun",
                                     "nanum", "\xeb\xb0\x94\xed\x83\x95", "\xea\xb5\xb4\xeb\xa6\xbc",
                                     "\xeb\x8f\x8b\xec\x9b\x80", "\xeb\xa7\x91\xec\x9d\x80"}))
        return 129;
    if (tag("tc") || tag("hk") || containsAny(f, {"mingliu", "jhenghei", "lihei", "lisong", "biaukai", "apple lisung",
                                                  "\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94", "\xe5\xbe\xae\xe8\xbb\x9f"}))
        return 136;
    if (tag("sc") || containsAny(f, {"simsun", "simhei", "yahei", "kaiti", "fangsong", "stsong", "stheiti", "stkaiti",
                                     "pingfang", "hiragino sans gb", "wenquanyi", "wqy", "\xe5\xae\x8b\xe4\xbd\x93",
                                     "\xe9\xbb\x91\xe4\xbd\x93", "\xe6\xa5\xb7\xe4\xbd\x93", "\xe5\xbe\xae\xe8\xbd\xaf"}))
        return 134;
    if (tag("jp") || f.startsWith(QLatin1String("ipa")) || f.startsWith(QLatin1String("ms p"))
        || containsAny(f, {"mincho", "ms gothic", "ui gothic", "yu gothic", "yugothic", "hiragino", "hiramin", "hirakaku",
                           "meiryo", "osaka", "takao", "sazanami", "kochi", "vl gothic", "vl pgothic",
                           "\xe6\x98\x8e\xe6\x9c\x9d", "\xe3\x82\xb4\xe3\x82\xb7\xe3\x83\x83\xe3\x82\xaf",
                           "\xe3\x83\x92\xe3\x83\xa9\xe3\x82\xae\xe3\x83\x8e", "\xe6\xb8\xb8",
                           "\xe3\x83\xa1\xe3\x82\xa4\xe3\x83\xaa\xe3\x82\xaa"}))
        return 128;
    return 0;
}

int CjkCharsetOfLanguage(int lang) {
    switch (lang) {
    case 1041: return 128;                            // ja-JP
    case 1042: return 129;                            // ko-KR
    case 2052: case 4100: return 134;                 // zh-CN, zh-SG
    case 1028: case 3076: case 5124: return 136;      // zh-TW, zh-HK, zh-MO
    default: return 0;
    }
}

QStringList StandInFaces(const QString& family, int charset) {
    const QString f = family.toLower();
    const int cjk = charset == 128 || charset == 129 || charset == 134 || charset == 136 ? charset : CjkCharsetOfName(family);
    if (cjk) {
        // Brush and Song/Ming faces are serif faces; Gothic, Hei, Dotum and the rest sans.
        const bool serif = containsAny(f, {"mincho", "hiramin", "song", "simsun", "ming", "batang", "myeongjo", "gungsuh", "serif",
                                           "kai", "fangsong", "times", "\xe6\x98\x8e", "\xe5\xae\x8b",
                                           "\xe6\xa5\xb7", "\xeb\xb0\x94\xed\x83\x95", "\xea\xb6\x81\xec\x84\x9c"});
        return {QStringLiteral("Noto %1 CJK %2").arg(serif ? QStringLiteral("Serif") : QStringLiteral("Sans"), cjkTag(cjk))};
    }
    const QString key = plainKey(family);
    // Metric-compatible faces first, so lines break where they did.
    if (key == QLatin1String("times") || key == QLatin1String("timesroman") || key == QLatin1String("timesnewroman"))
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    if (key == QLatin1String("helvetica") || key == QLatin1String("arial") || key == QLatin1String("helveticaneue"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    if (key == QLatin1String("courier") || key == QLatin1String("couriernew"))
        return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    return {};
}

} // namespace rt
