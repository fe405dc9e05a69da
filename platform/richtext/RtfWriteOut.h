#pragma once
// The RTF writer's output: control words, groups, and text with RTF's escapes, where
// every unit outside ASCII goes as \uN (the writer puts \uc0 in force).
#include <QChar>
#include <QString>
#include <charconv>
#include <string>

namespace rt::rtfwrite {

class Out {
public:
    std::string s;
    bool needDelimiter = false;   // the last thing written was a control word

    void word(const char* w) {
        s += w;
        needDelimiter = true;
    }
    void word(const char* w, long long n) {
        s += w;
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, n);
        s.append(buf, r.ptr);
        needDelimiter = true;
    }
    void raw(const char* t) {
        s += t;
        needDelimiter = false;
    }
    void open() { s += '{'; needDelimiter = false; }
    void close() { s += '}'; needDelimiter = false; }
    void delimit() {
        if (needDelimiter) { s += ' '; needDelimiter = false; }
    }
    // Text with RTF escapes; every non-ASCII unit as \uN (\uc0 is in force).
    void text(const QChar* p, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) {
            char16_t c = p[i].unicode();
            if (c >= 0x20 && c < 0x80) {
                if (c == u'\\' || c == u'{' || c == u'}') {
                    s += '\\';
                    s += char(c);
                    needDelimiter = false;
                    continue;
                }
                delimit();
                s += char(c);
            } else if (c == u'\t') {
                word("\\tab");
            } else if (c == 0x2028) {
                word("\\line");
            } else if (c == 0x000C) {
                word("\\page");
            } else if (c < 0x20 || c == 0xFFFC) {
                // other controls have no RTF form; attachments are written by the caller
            } else if (c == 0xFFFD) {
                // the replacement character as itself, with '?' for readers that know no \u
                raw("{\\uc1\\u65533?}");
            } else {
                word("\\u", c > 32767 ? int(c) - 65536 : int(c));
            }
        }
    }
    void text(const QString& t) { text(t.constData(), t.size()); }
};

} // namespace rt::rtfwrite
