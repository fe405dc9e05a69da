/*
 * Walks the input once and calls the listener for each token in input order. pos_ is the only
 * state, and it is moved past a token before the listener hears of it. A handler may therefore
 * call takeBytes or setPosition during a callback, and run goes on from the new place. Names and
 * text are handed over as pointers into the input, not copies, so the input must stay alive.
 */
#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>

namespace rt::rtf {

namespace {

inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArrayView RtfTokenizer::takeBytes(qsizetype count) {
    // A negative count gives an empty view; with 5 bytes left a count of 9 gives those 5.
    count = std::clamp<qsizetype>(count, 0, data_.size() - pos_);
    QByteArrayView bytes(data_.data() + pos_, count);
    pos_ += count;
    return bytes;
}

void RtfTokenizer::run(RtfTokenListener& l) {
    const char* d = data_.data();
    const qsizetype n = data_.size();
    while (pos_ < n) {
        const char c = d[pos_];
        switch (c) {
        case '{':
            ++pos_;
            l.openGroup();
            break;
        case '}':
            ++pos_;
            // pos_ is already behind the brace here, so a caller can see where reading stopped.
            if (!l.closeGroup()) return;
            break;
        case '\r':
        case '\n':
            ++pos_;
            break;
        case '\\': {
            ++pos_;
            // A lone backslash at the very end yields no token.
            if (pos_ >= n) break;
            const char c2 = d[pos_];
            if (isLetter(c2)) {
                const qsizetype s = pos_;
                while (pos_ < n && isLetter(d[pos_])) ++pos_;
                // A longer name is cut, but all its letters were consumed above, so the rest does
                // not turn up as text.
                const size_t len = size_t(std::min<qsizetype>(pos_ - s, 40));
                bool hasParam = false;
                bool neg = false;
                long long v = 0;
                // A minus belongs to the word only before a digit: \b-x is \b without a parameter,
                // then the text "-x".
                if (pos_ < n && d[pos_] == '-' && pos_ + 1 < n && d[pos_ + 1] >= '0' && d[pos_ + 1] <= '9') {
                    neg = true;
                    ++pos_;
                }
                int digits = 0;
                while (pos_ < n && d[pos_] >= '0' && d[pos_] <= '9') {
                    // Digits after the twelfth are consumed but not added, which keeps v within
                    // long long however long the number is.
                    if (digits < 12) v = v * 10 + (d[pos_] - '0');
                    ++digits;
                    ++pos_;
                    hasParam = true;
                }
                // One space ends the word and is part of it; a second one is text.
                if (pos_ < n && d[pos_] == ' ') ++pos_;
                if (neg) v = -v;
                // The lower bound is one above the smallest int, so a handler can negate the
                // parameter without overflow.
                v = std::clamp<long long>(v, -2147483647LL, 2147483647LL);
                l.controlWord(std::string_view(d + s, len), hasParam, int(v));
            } else if (c2 == '\'') {
                ++pos_;
                const int h1 = pos_ < n ? hexValue(d[pos_]) : -1;
                const int h2 = pos_ + 1 < n ? hexValue(d[pos_ + 1]) : -1;
                if (h1 < 0 || h2 < 0) {
                    // Not a hex pair: the escape stands for nothing. Its two
                    // characters go with it unless they are RTF's own.
                    for (int k = 0; k < 2 && pos_ < n && d[pos_] != '\\' && d[pos_] != '{' && d[pos_] != '}'; ++k) ++pos_;
                    l.hexByte(-1);
                    break;
                }
                pos_ += 2;
                // \'e9 gives 14 * 16 + 9 = 233.
                l.hexByte(h1 * 16 + h2);
            } else {
                ++pos_;
                // A line end after a backslash arrives here as a symbol, unlike a bare one, which
                // is dropped.
                l.controlSymbol(c2);
            }
            break;
        }
        default: {
            const qsizetype s = pos_;
            // The first byte is none of the stop characters, as the switch has handled those, so
            // each pass takes at least one byte and the outer loop moves on.
            while (pos_ < n) {
                const char t = d[pos_];
                if (t == '\\' || t == '{' || t == '}' || t == '\r' || t == '\n') break;
                ++pos_;
            }
            l.text(d + s, pos_ - s);
            break;
        }
        }
    }
}

} // namespace rt::rtf
