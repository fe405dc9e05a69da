/*
 * Turns font names, language ids and text into one of four CJK charset numbers, with 0 for
 * unknown, and a family name into a list of substitute faces. The three detectors do not call each
 * other. StandInFaces consults only the name detector, and only when its charset argument is not
 * one of the four, so a result from language or text counts only if the caller passes it in. CJK
 * requests are settled first, by script and serif or sans; other names are reduced to a plain key
 * and compared with a few Latin families. Nothing is kept between calls.
 */
#include "platform/richtext/FontFaces.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace rt {

namespace {

// A plain substring test: the caller lowers the name and the keys must be lower case already. Keys
// are decoded as UTF-8 because some are written as UTF-8 byte escapes.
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
    // A dash in first place does not cut, since that would leave an empty key. Cutting before the
    // tails are tried exposes them: "TimesNewRomanPS-BoldMT" becomes "timesnewromanps", then
    // "timesnewroman".
    if (dash > 0) f.truncate(dash);
    f.remove(u' ');
    // The longest tail comes first and only one is removed; with "mt" ahead of "psmt",
    // "timesnewromanpsmt" would stop at "timesnewromanps".
    for (const char* tail : {"psmt", "mt", "ps"}) {
        const QString t = QString::fromLatin1(tail);
        // At least three characters must remain, so a very short name is not eaten by its own
        // ending.
        if (f.size() > t.size() + 2 && f.endsWith(t)) {
            f.chop(t.size());
            break;
        }
    }
    return f;
}

// The default serves 128; StandInFaces calls this only with one of the four CJK charsets, never
// with 0.
QString cjkTag(int charset) {
    switch (charset) {
    case 129: return QStringLiteral("KR");
    case 134: return QStringLiteral("SC");
    case 136: return QStringLiteral("TC");
    default: return QStringLiteral("JP");
    }
}

// Common characters that only Simplified Chinese writes (in neither Traditional
// Chinese nor Japanese use), and those only Traditional Chinese writes (Japanese
// replaced them with its own forms). Sorted, for binary search.
constexpr char16_t kSimplifiedOnly[] = {
    0x4E1A, 0x4E1C, 0x4E3A, 0x4E50, 0x4E60, 0x4E66, 0x4E70, 0x4EEC, 0x5173, 0x519B, 0x519C, 0x52A1,
    0x52A8, 0x534E, 0x5355, 0x5356, 0x53BF, 0x53D1, 0x53D8, 0x5458, 0x56E2, 0x56FE, 0x5706, 0x573A,
    0x5757, 0x5904, 0x5907, 0x591F, 0x5934, 0x5B59, 0x5B9E, 0x5BBD, 0x5BF9, 0x5BFC, 0x5C42, 0x5C81,
    0x5C9B, 0x5E08, 0x5E26, 0x5E2E, 0x5E94, 0x5F00, 0x5F20, 0x5F52, 0x5F55, 0x603B, 0x620F, 0x6218,
    0x6267, 0x6269, 0x6362, 0x65F6, 0x663E, 0x672F, 0x6740, 0x6742, 0x6743, 0x6768, 0x6811, 0x6837,
    0x6865, 0x68C0, 0x6B22, 0x6C49, 0x6C64, 0x6C9F, 0x6D4B, 0x6D4E, 0x7075, 0x70ED, 0x7231, 0x73AF,
    0x73B0, 0x7535, 0x7597, 0x76D8, 0x79EF, 0x7A77, 0x7B14, 0x7B80, 0x7C7B, 0x7EA2, 0x7EA6, 0x7EA7,
    0x7EAA, 0x7EB3, 0x7EB8, 0x7EBF, 0x7EC3, 0x7EC4, 0x7EC6, 0x7EC8, 0x7ECF, 0x7ED3, 0x7ED9, 0x7EDC,
    0x7EDF, 0x7EE7, 0x7EED, 0x7EF4, 0x7EFF, 0x7F16, 0x7F18, 0x7F57, 0x804C, 0x8054, 0x80A0, 0x80A4,
    0x8111, 0x827A, 0x8282, 0x82CF, 0x8363, 0x836F, 0x83B7, 0x867D, 0x89C1, 0x89C2, 0x89C4, 0x89C6,
    0x89C8, 0x89C9, 0x8BA1, 0x8BA2, 0x8BA4, 0x8BA8, 0x8BA9, 0x8BAD, 0x8BAE, 0x8BAF, 0x8BB0, 0x8BB2,
    0x8BB8, 0x8BBA, 0x8BBE, 0x8BBF, 0x8BC1, 0x8BC4, 0x8BC6, 0x8BC9, 0x8BCD, 0x8BD1, 0x8BD5, 0x8BD7,
    0x8BDD, 0x8BE5, 0x8BE6, 0x8BED, 0x8BEF, 0x8BF4, 0x8BF7, 0x8BFB, 0x8C01, 0x8C03, 0x8C08, 0x8C22,
    0x8D1D, 0x8D1F, 0x8D21, 0x8D22, 0x8D23, 0x8D24, 0x8D25, 0x8D27, 0x8D28, 0x8D2D, 0x8D2F, 0x8D39,
    0x8D3A, 0x8D44, 0x8D5B, 0x8D75, 0x8DC3, 0x8F66, 0x8F68, 0x8F6C, 0x8F6E, 0x8F6F, 0x8F7B, 0x8F83,
    0x8F86, 0x8F88, 0x8FB9, 0x8FBE, 0x8FC7, 0x8FD0, 0x8FD8, 0x8FD9, 0x8FDB, 0x8FDC, 0x8FDD, 0x8FDE,
    0x8FDF, 0x9009, 0x9012, 0x90AE, 0x90BB, 0x9171, 0x91CA, 0x949F, 0x94A2, 0x94B1, 0x94C1, 0x94F6,
    0x9501, 0x9519, 0x957F, 0x95E8, 0x95ED, 0x95EE, 0x95F2, 0x95F4, 0x95FB, 0x961F, 0x9633, 0x9634,
    0x9635, 0x9636, 0x9645, 0x9646, 0x9669, 0x9690, 0x96BE, 0x96FE, 0x97E9, 0x9875, 0x9876, 0x9879,
    0x987A, 0x987B, 0x987E, 0x9886, 0x9891, 0x9898, 0x989C, 0x98CE, 0x98DE, 0x996D, 0x996E, 0x9986,
    0x9A6C, 0x9A71, 0x9A8C, 0x9C7C, 0x9C9C, 0x9E1F, 0x9E21, 0x9F50, 0x9F99, 0x9F9F,
};
// 0x570B is listed here, but its counterpart 0x56FD is absent from the table above because
// Japanese writes it too. A new entry must pass the same test and keep the ascending order, or
// lookups may miss it.
constexpr char16_t kTraditionalOnly[] = {
    0x4F86, 0x5011, 0x52DE, 0x5340, 0x55AE, 0x570B, 0x5713, 0x5716, 0x5718, 0x58DE, 0x5920, 0x5B78,
    0x5BE6, 0x5BEC, 0x5BF6, 0x5C0D, 0x5E36, 0x5E6B, 0x61C9, 0x6230, 0x6232, 0x64D4, 0x64DA, 0x64F4,
    0x6703, 0x689D, 0x69AE, 0x6A02, 0x6A23, 0x6AA2, 0x6B0A, 0x6B61, 0x6B72, 0x6B77, 0x6B78, 0x6C23,
    0x6C92, 0x6DFA, 0x6FDF, 0x7063, 0x71C8, 0x756B, 0x7576, 0x767C, 0x79AE, 0x7A31, 0x7D93, 0x7DA0,
    0x7DE3, 0x7E23, 0x7E3D, 0x7E7C, 0x7E8C, 0x8166, 0x8207, 0x85DD, 0x85E5, 0x8655, 0x865F, 0x89BA,
    0x89BD, 0x89C0, 0x8AAA, 0x8B49, 0x8B6F, 0x8B80, 0x8B8A, 0x8B93, 0x8CE3, 0x8F15, 0x8F1B, 0x8F49,
    0x9019, 0x905E, 0x9072, 0x908A, 0x9130, 0x91AC, 0x91CB, 0x9304, 0x9322, 0x9435, 0x9592, 0x95DC,
    0x96A8, 0x96AA, 0x96B1, 0x96D6, 0x96DC, 0x96DE, 0x9748, 0x984F, 0x986F, 0x9A45, 0x9A57, 0x9AD4,
    0x9EA5, 0x9EBC, 0x9EDE, 0x9EE8, 0x9F4A, 0x9F9C,
};

bool inTable(const char16_t* first, const char16_t* last, char16_t c) { return std::binary_search(first, last, c); }

} // namespace

// The first matching group wins, so the order of the tests is part of the result.
int CjkCharsetOfName(const QString& family) {
    const QString f = family.toLower();
    // The tag must be set off by a space or dash, or follow "cjk" directly; two letters inside a
    // word do not count. "notosanscjkjp-regular" matches through "cjkjp".
    auto tag = [&](const char* t) {   // "Noto Sans CJK JP", "Source Han Serif TC", "NotoSansCJKjp-Regular", "STSongti-SC"
        const QString s = QString::fromLatin1(t);
        return f.endsWith(u' ' + s) || f.contains(u' ' + s + u' ') || f.contains(QLatin1String("cjk") + s) || f.endsWith(u'-' + s);
    };
    // Korean first: "Apple SD Gothic Neo" and "AppleGothic" are Korean faces.
    if (tag("kr") || containsAny(f, {"applegothic", "apple sd gothic", "batang", "gulim", "dotum", "gungsuh", "malgun",
                                     "nanum", "\xeb\xb0\x94\xed\x83\x95", "\xea\xb5\xb4\xeb\xa6\xbc",
                                     "\xeb\x8f\x8b\xec\x9b\x80", "\xeb\xa7\x91\xec\x9d\x80"}))
        return 129;
    // Stands before the Simplified test so that "PingFang TC" and "PingFang HK" give 136 by their
    // tags; plain "PingFang" falls through to 134.
    if (tag("tc") || tag("hk") || containsAny(f, {"mingliu", "jhenghei", "lihei", "lisong", "biaukai", "apple lisung",
                                                  "\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94", "\xe5\xbe\xae\xe8\xbb\x9f"}))
        return 136;
    if (tag("sc") || containsAny(f, {"simsun", "simhei", "yahei", "kaiti", "fangsong", "stsong", "stheiti", "stkaiti",
                                     "pingfang", "hiragino sans gb", "wenquanyi", "wqy", "\xe5\xae\x8b\xe4\xbd\x93",
                                     "\xe9\xbb\x91\xe4\xbd\x93", "\xe6\xa5\xb7\xe4\xbd\x93", "\xe5\xbe\xae\xe8\xbd\xaf"}))
        return 134;
    // "Hiragino Sans GB" has already returned 134, so the broad "hiragino" key is left with the
    // other faces of that name. The short "ipa" and "ms p" count only at the start of the name.
    if (tag("jp") || f.startsWith(QLatin1String("ipa")) || f.startsWith(QLatin1String("ms p"))
        || containsAny(f, {"mincho", "ms gothic", "ui gothic", "yu gothic", "yugothic", "hiragino", "hiramin", "hirakaku",
                           "meiryo", "osaka", "takao", "sazanami", "kochi", "vl gothic", "vl pgothic",
                           "\xe6\x98\x8e\xe6\x9c\x9d", "\xe3\x82\xb4\xe3\x82\xb7\xe3\x83\x83\xe3\x82\xaf",
                           "\xe3\x83\x92\xe3\x83\xa9\xe3\x82\xae\xe3\x83\x8e", "\xe6\xb8\xb8",
                           "\xe3\x83\xa1\xe3\x82\xa4\xe3\x83\xaa\xe3\x82\xaa"}))
        return 128;
    return 0;
}

// The full id must match: a bare primary language id such as 17 gives 0.
int CjkCharsetOfLanguage(int lang) {
    switch (lang) {
    case 1041: return 128;                            // ja-JP
    case 1042: return 129;                            // ko-KR
    case 2052: case 4100: return 134;                 // zh-CN, zh-SG
    case 1028: case 3076: case 5124: return 136;      // zh-TW, zh-HK, zh-MO
    default: return 0;
    }
}

// Kana or Hangul decides at the first one met, while Han characters only set flags, because kana
// may still follow: 0x56FD then 0x3042 gives 128. Surrogate halves match no range and are passed
// over.
int CjkCharsetOfText(QStringView text) {
    bool simplified = false, traditional = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x1100) continue;   // Latin and the rest: the common case, at once
        if ((c >= 0x3041 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9D))
            return 128;   // kana (not the middle dot U+30FB, which Chinese text uses too)
        // The bare upper bound 0x11FF relies on the skip of everything below 0x1100 above;
        // lowering that cutoff would make other scripts count as Korean.
        if ((c >= 0xAC00 && c <= 0xD7A3) || c <= 0x11FF || (c >= 0x3131 && c <= 0x318E)) return 129;
        if (c >= 0x4E00 && c <= 0x9FFF) {
            // Once a flag is set, its table is not searched again.
            simplified = simplified || inTable(std::begin(kSimplifiedOnly), std::end(kSimplifiedOnly), c);
            traditional = traditional || inTable(std::begin(kTraditionalOnly), std::end(kTraditionalOnly), c);
        }
    }
    // Exactly one flag must be set: 0x8BF4 alone gives 134, 0x8AAA alone 136, and both together
    // leave the flags equal and give 0.
    if (simplified != traditional) return simplified ? 134 : 136;
    return 0;   // no Han of one kind only, or of both: the text does not tell
}

QStringList StandInFaces(const QString& family, int charset) {
    const QString f = family.toLower();
    // A CJK charset from the caller outranks the name: "SimSun" with 128 gets the JP face, with 0
    // the SC one. Any other value falls back to the name.
    const int cjk = charset == 128 || charset == 129 || charset == 134 || charset == 136 ? charset : CjkCharsetOfName(family);
    if (cjk) {
        // Brush and Song/Ming faces are serif faces; Gothic, Hei, Dotum and the rest sans.
        const bool serif = containsAny(f, {"mincho", "hiramin", "song", "simsun", "ming", "batang", "myeongjo", "gungsuh", "serif",
                                           "kai", "fangsong", "times", "\xe6\x98\x8e", "\xe5\xae\x8b",
                                           "\xe6\xa5\xb7", "\xeb\xb0\x94\xed\x83\x95", "\xea\xb6\x81\xec\x84\x9c"});
        // "MS Mincho" with charset 0 gives 128 and serif, hence "Noto Serif CJK JP". Latin names
        // with a CJK charset also end here: "Arial" with 128 gives "Noto Sans CJK JP".
        return {QStringLiteral("Noto %1 CJK %2").arg(serif ? QStringLiteral("Serif") : QStringLiteral("Sans"), cjkTag(cjk))};
    }
    // The comparisons below take the whole key, so "Helvetica Neue" matches as "helveticaneue" but
    // "Arial Narrow", as "arialnarrow", matches nothing.
    const QString key = plainKey(family);
    // Metric-compatible faces first, so lines break where they did.
    if (key == QLatin1String("times") || key == QLatin1String("timesroman") || key == QLatin1String("timesnewroman"))
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    if (key == QLatin1String("helvetica") || key == QLatin1String("arial") || key == QLatin1String("helveticaneue"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    if (key == QLatin1String("courier") || key == QLatin1String("couriernew"))
        return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    // Unlisted and empty names end here, so callers must accept an empty list.
    return {};
}

} // namespace rt
