// The characters the RTF builder reads, into the text or the destination they belong
// to: bytes through the group's code page, \u values and their surrogate halves, the
// pieces of a pair still waiting for their partner, and page breaks.
#include "platform/richtext/RtfBuilder.h"

#include "platform/richtext/SymbolFonts.h"

namespace rt::rtf {

void RtfBuilder::flushPending() {
    if (pendingLead_ < 0 && pendingHigh_ == 0) return;
    pendingLead_ = -1;
    pendingHigh_ = 0;
    emitChar(0xFFFD);
}

void RtfBuilder::emitUnicode(int v) {
    if (v >= 0xD800 && v <= 0xDBFF) {
        flushPending();
        pendingHigh_ = char16_t(v);
    } else if (v >= 0xDC00 && v <= 0xDFFF) {
        if (pendingHigh_ == 0) { flushPending(); emitChar(0xFFFD); return; }
        const char16_t high = pendingHigh_;
        pendingHigh_ = 0;
        emitChar(high);
        emitChar(char16_t(v));
    } else if (v >= 0x10000 && v <= 0x10FFFF) {
        emitChar(char16_t(0xD800 + ((v - 0x10000) >> 10)));
        emitChar(char16_t(0xDC00 + ((v - 0x10000) & 0x3FF)));
    } else {
        emitChar(v >= 0 && v < 0x10000 ? char16_t(v) : char16_t(0xFFFD));
    }
}

void RtfBuilder::emitText(const char* s, qsizetype n) {
    if (pendingHigh_) flushPending();
    if (st_.dest == Dest::Text) {
        if (st_.dropText) return;
        if (spaceAfterMark_) {
            spaceAfterMark_ = false;
            if (n > 0 && s[0] != ' ' && s[0] != '\t') emitText(" ", 1);
        }
        if (formatDirty_) syncFormat();
        b_.appendLatin1(s, n);
        return;
    }
    for (qsizetype i = 0; i < n; ++i) emitChar(char16_t(uchar(s[i])));
}

void RtfBuilder::emitByte(uint8_t byte) {
    if (pendingLead_ >= 0) {
        uint8_t lead = uint8_t(pendingLead_);
        pendingLead_ = -1;
        const char16_t c = st_.cp->pair(lead, byte);
        // A pair that makes no character never swallows an ASCII byte or one that
        // cannot be a trail byte at all: that byte is read on its own.
        if (c != 0xFFFD || (byte >= 0x80 && st_.cp->isTrailByte(byte))) {
            emitChar(c);
            return;
        }
        emitChar(0xFFFD);
    }
    if (st_.symbol) {
        emitChar(byte < 0x20 ? char16_t(byte) : char16_t(0xF000 + byte));
        return;
    }
    if (st_.cp->isLeadByte(byte) && st_.dest != Dest::LevelText) {
        pendingLead_ = byte;
        return;
    }
    emitChar(byte < 0x80 ? char16_t(byte) : st_.cp->single(byte));
}

void RtfBuilder::emitChar(char16_t c) {
    if (pendingHigh_ && (c < 0xDC00 || c > 0xDFFF)) flushPending();
    if (st_.symbolMap && c >= 0xF020 && c <= 0xF0FF) {
        if (char16_t m = symbolFontChar(st_.symbolMap, c)) c = m;
    }
    switch (st_.dest) {
    case Dest::Text:
        if (st_.dropText) return;
        // Only attachments put U+FFFC into the text, only \par ends a paragraph,
        // and control characters have no place in it.
        if ((c < 0x20 && c != u'\t') || c == 0xFFFC) return;
        if (c == 0x2029) c = 0x2028;
        if (spaceAfterMark_) {
            spaceAfterMark_ = false;
            if (c != u' ' && c != u'\t') emitText(" ", 1);
        }
        if (st_.dbchFont >= 0 && st_.dbchFont != st_.cf.font && isCjk(c)) {
            // double-byte text in the font \dbch\af named for it
            CharFormat f = st_.cf;
            f.font = st_.dbchFont;
            if (!(b_.charFormat() == f)) b_.setCharFormat(f);
            formatDirty_ = true;
            b_.append(QChar(c));
            return;
        }
        if (formatDirty_) syncFormat();
        b_.append(QChar(c));
        return;
    case Dest::FontTable:
        if (c == u';') finishFontEntry();
        else fontName_.append(QChar(c));
        return;
    case Dest::ColorTable:
        if (c == u';') {
            colours_.push_back(colourSet_ ? qRgb(red_, green_, blue_) : QRgb(0));
            colourSet_ = false;
            red_ = green_ = blue_ = 0;
        }
        return;
    case Dest::Title: infoField_->append(QChar(c)); return;
    case Dest::LevelText: lists_.levelText.append(QChar(c)); return;
    case Dest::FieldInst:
        if (st_.field >= 0 && st_.field < int(fields_.size()) && fields_[size_t(st_.field)].size() < 4096)
            fields_[size_t(st_.field)].append(QChar(c));
        return;
    case Dest::NeXTGraphic:
        if (nextName_.size() < 1024) nextName_.append(QChar(c));
        return;
    case Dest::PnTxtB:
    case Dest::PnTxtA: lists_.pnText.append(QChar(c)); return;
    case Dest::ShapeName:
        if (shapeName_.size() < 64) shapeName_.append(QChar(c));
        return;
    default: return;
    }
}

void RtfBuilder::pageBreak() {
    if (st_.dest != Dest::Text || st_.dropText) return;
    flushPending();
    spaceAfterMark_ = false;
    if (formatDirty_) syncFormat();
    b_.append(QChar(0x000C));
}

} // namespace rt::rtf
