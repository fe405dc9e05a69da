/*
 * Builds the text by walking the runs and copying unbroken stretches, cut only at line separators,
 * attachments and the paragraph marks of hidden runs.
 */
#include "platform/richtext/PlainText.h"

namespace rt {

QString ToPlainText(const Document& doc) {
    QString out;
    out.reserve(doc.text.size());
    const QChar* t = doc.text.constData();
    const size_t nr = doc.runs.size();
    for (size_t r = 0; r < nr; ++r) {
        const int s = doc.runs[r].start;
        const int e = r + 1 < nr ? doc.runs[r + 1].start : int(doc.text.size());
        const bool hidden = doc.charFormats[size_t(doc.runs[r].format)].hidden;
        int from = s;
        for (int i = s; i < e; ++i) {
            const char16_t c = t[i].unicode();
            if (c == 0x2028 || c == 0xFFFC) {
                // The unit at i stays out because the next stretch starts at i + 1: "ab", U+FFFC,
                // "cd" in a visible run gives "abcd".
                if (!hidden) out.append(t + from, i - from);
                if (c == 0x2028) out.append(QChar(u'\n'));
                from = i + 1;
            } else if (c == u'\n' && hidden) {
                // a hidden paragraph mark still ends the paragraph
                out.append(QChar(u'\n'));
                from = i + 1;
            }
        }
        if (!hidden) out.append(t + from, e - from);
    }
    return out;
}

} // namespace rt
