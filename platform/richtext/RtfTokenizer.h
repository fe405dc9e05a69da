#pragma once
// Splits RTF into its tokens: group braces, control words, control symbols,
// \'hh bytes and text. It knows nothing of what they mean; a listener does.
#include <QByteArrayView>
#include <string_view>

namespace rt::rtf {

class RtfTokenListener {
public:
    virtual ~RtfTokenListener() = default;
    virtual void openGroup() = 0;
    // Returns false to stop the tokenizer after this brace.
    virtual bool closeGroup() = 0;
    // name is at most 40 letters; param is clamped to the int range.
    virtual void controlWord(std::string_view name, bool hasParam, int param) = 0;
    virtual void controlSymbol(char c) = 0;
    // A \'hh escape: the byte, or -1 where hh are not two hex digits.
    virtual void hexByte(int byte) = 0;
    // Bytes between the other tokens, without the line ends RTF ignores.
    virtual void text(const char* s, qsizetype n) = 0;
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView data) : data_(data) {}

    QByteArrayView data() const { return data_; }
    qsizetype position() const { return pos_; }
    void setPosition(qsizetype pos) { pos_ = pos; }
    // Hands tokens to l until the input ends or closeGroup() says stop.
    void run(RtfTokenListener& l);
    // The next count raw bytes (\binN), never more than the input holds.
    QByteArrayView takeBytes(qsizetype count);

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
};

} // namespace rt::rtf
