#include "platform/richtext/RtfBuilder.h"
#include "platform/richtext/FontFaces.h"

#include "platform/richtext/RtfKeywords.h"
#include "platform/richtext/RtfPictures.h"
#include "platform/richtext/RubyField.h"

#include <algorithm>
#include <cmath>

namespace rt::rtf {

bool RtfBuilder::run(Document& out, QString& error) {
    const QByteArrayView data = tok_.data();
    qsizetype i = 0;
    if (data.size() >= 3 && uchar(data[0]) == 0xEF && uchar(data[1]) == 0xBB && uchar(data[2]) == 0xBF) i = 3;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\r' || data[i] == '\n' || data[i] == '\t')) ++i;
    if (data.size() - i < 5 || QByteArrayView(data.data() + i, 5) != QByteArrayView("{\\rtf")) {
        error = QStringLiteral("not RTF data");
        return false;
    }
    tok_.setPosition(i);
    st_.cp = docCp_;
    tok_.run(*this);
    // What is still open at the end is closed, as if the braces were there.
    while (!stack_.empty()) popGroup();
    flushPending();
    closeTablesDeeperThan(0);
    if (!footnotes_.empty()) appendFootnotes();
    // The empty paragraph after the last paragraph mark is no list item of its own.
    ParagraphFormat last = paragraphFormat(rootPara_);
    const QString& text = b_.document().text;
    if (text.isEmpty() || text.back() == u'\n') last.list = -1, last.listLevel = 0;
    out = b_.finish(last);
    out.title = title_;
    out.author = author_;
    out.subject = subject_;
    out.keywords = keywords_;
    std::sort(tables_.begin(), tables_.end(), [](const Table& a, const Table& b) {
        return a.firstParagraph() != b.firstParagraph() ? a.firstParagraph() < b.firstParagraph() : a.depth < b.depth;
    });
    out.tables = std::move(tables_);
    return true;
}

void RtfBuilder::text(const char* s, qsizetype n) {
    qsizetype i = 0;
    if (st_.dest == Dest::Pict) {
        // Hex digits of the picture, the hot loop for large images.
        for (; i < n; ++i) {
            const char h = s[i];
            const int v = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            if (v < 0) continue;
            if (pict_.nibble < 0) pict_.nibble = v;
            else { pict_.data.append(char(pict_.nibble * 16 + v)); pict_.nibble = -1; }
        }
        return;
    }
    while (i < n) {
        const char c = s[i];
        if (uchar(c) < 0x20 && c != '\t') { ++i; continue; }
        if (ansiFormOfUpr()) { ++i; continue; }
        if (skipUnits_ > 0) { --skipUnits_; ++i; continue; }
        if (uchar(c) >= 0x80 || pendingLead_ >= 0) {
            ++i;
            emitByte(uint8_t(c));
            continue;
        }
        // A run of plain ASCII text.
        const qsizetype start = i;
        while (i < n && ((uchar(s[i]) >= 0x20 && uchar(s[i]) < 0x80) || s[i] == '\t')) ++i;
        emitText(s + start, i - start);
    }
}

void RtfBuilder::hexByte(int byte) {
    if (byte < 0) {
        if (skipUnits_ > 0) --skipUnits_;
        return;
    }
    if (ansiFormOfUpr()) return;
    if (skipUnits_ > 0) { --skipUnits_; return; }
    emitByte(uint8_t(byte));
}

void RtfBuilder::openGroup() {
    skipUnits_ = 0;
    flushPending();
    if (int(stack_.size()) >= RtfReader::kMaxDepth) {
        ++overflow_;
        return;
    }
    stack_.push_back(st_);
    st_.upr = st_.upr == 1 ? 2 : 0;
    groupStart_ = true;
    starred_ = false;
}

bool RtfBuilder::closeGroup() {
    if (overflow_ > 0) { --overflow_; return true; }
    // The document's own group is closed: the rest is not RTF.
    if (stack_.empty()) return false;
    popGroup();
    return stack_.size() >= stopDepth_;
}

void RtfBuilder::popGroup() {
    skipUnits_ = 0;
    flushPending();
    if (stack_.size() == 1) rootPara_ = st_.para;   // the document's group: its last paragraph
    State closing = std::move(st_);
    st_ = std::move(stack_.back());
    stack_.pop_back();
    formatDirty_ = true;
    // A destination ends when its group closes into a group of another kind.
    const bool leaving = st_.dest != closing.dest;
    switch (closing.dest) {
    case Dest::FontTable:
        if (fontNum_ >= 0) finishFontEntry();
        if (leaving) setFont(st_.rtfFont < 0 ? deff_ : st_.rtfFont);   // fonts named by \deff are known now
        break;
    case Dest::ColorTable:
        if (leaving && colourSet_) {
            colours_.push_back(qRgb(red_, green_, blue_));
            colourSet_ = false;
        }
        break;
    case Dest::Pict:
        if (leaving) finishPict();
        break;
    case Dest::ListLevel:
        if (leaving) lists_.finishLevel(fonts_);
        break;
    case Dest::List:
        if (leaving) lists_.finishList();
        break;
    case Dest::ListOverride:
        if (leaving) lists_.finishOverride();
        break;
    case Dest::NeXTGraphic:
        if (leaving) {
            finishNeXTGraphic();
            st_.dropText = true;    // the marker character that follows
        }
        break;
    case Dest::PnTxtB:
    case Dest::PnTxtA:
        if (leaving) lists_.finishPnText(closing.para.pn, closing.dest == Dest::PnTxtB);
        break;
    case Dest::PnText:
        // \pn belongs to the paragraph: it outlives its group
        if (leaving) st_.para.pn = lists_.keepPn(closing.para.pn);
        break;
    default:
        break;
    }
    if (closing.altPicture && !st_.altPicture) altPictureEnd_ = b_.document().text.size();
    if (closing.field >= 0 && st_.field != closing.field && closing.field == int(fields_.size()) - 1) {
        finishField();
        fields_.pop_back();
        fieldTextStart_.pop_back();
    }
}

void RtfBuilder::setFont(int rtfFont) {
    st_.rtfFont = rtfFont;
    auto it = fonts_.find(rtfFont);
    st_.cf.font = it != fonts_.end() ? it->second.docFont : -1;
    refreshCodePage();
}

void RtfBuilder::refreshCodePage() {
    st_.symbol = false;
    st_.symbolMap = 0;
    st_.cp = docCp_;
    auto it = fonts_.find(st_.rtfFont);
    if (it == fonts_.end()) return;
    st_.symbolMap = it->second.symbolMap;
    if (it->second.charset == 2) { st_.symbol = true; return; }
    int cp = it->second.cpg > 0 ? it->second.cpg : CodePage::numberForCharset(it->second.charset);
    if (cp > 0) st_.cp = &CodePage::forNumber(cp);
}

void RtfBuilder::syncFormat() {
    formatDirty_ = false;
    // What the text shows: a colour of a line that is not drawn, or a language where the
    // font says the script itself, is no attribute of the text.
    CharFormat cf = st_.cf;
    if (cf.underline == Underline::None) cf.underlineColour = 0;
    if (!cf.strike) cf.strikeColour = 0, cf.doubleStrike = false;
    if (!cf.outline) cf.strokeWidth = 0;
    if (cf.langCharset && cf.font >= 0 && cf.font < int(b_.document().fonts.size())) {
        const std::vector<int>& cs = b_.document().fontCharsets;
        const int f = cf.font;
        const int fontCharset = f < int(cs.size()) && cs[size_t(f)] ? cs[size_t(f)] : CjkCharsetOfName(b_.document().fonts[f]);
        if (fontCharset == 128 || fontCharset == 129 || fontCharset == 134 || fontCharset == 136) cf.langCharset = 0;
    }
    if (!(b_.charFormat() == cf)) b_.setCharFormat(cf);
}

// Text in a \upr group outside its \*\ud part is the ANSI form, which the Unicode
// form repeats: it is dropped, and a group of it skipped whole.
bool RtfBuilder::ansiFormOfUpr() {
    if (st_.upr == 1) return true;
    if (st_.upr == 2 && groupStart_) {
        st_.dest = Dest::Skip;
        st_.upr = 0;
        groupStart_ = false;
        return true;
    }
    return false;
}

void RtfBuilder::controlSymbol(char c) {
    if (c != '*' && ansiFormOfUpr()) return;
    if (skipUnits_ > 0 && c != '*') { --skipUnits_; return; }
    if (c != '*') flushPending();
    switch (c) {
    case '*':
        starred_ = true;
        return;
    case '\\': case '{': case '}':
        emitChar(char16_t(c));
        return;
    case '~': emitChar(0x00A0); return;
    case '_': emitChar(0x2011); return;
    case '-': emitChar(0x00AD); return;
    case '\r': case '\n':
        if (st_.dest == Dest::Text) endParagraph(0);
        return;
    case '\t': emitChar(u'\t'); return;
    default: return;   // \: \| and unknown symbols
    }
}

// A ruby field with no result of its own: its base text goes into the body, marked
// with the field so that it is written back as it came.
void RtfBuilder::finishField() {
    if (st_.dest != Dest::Text || st_.dropText || b_.document().text.size() != fieldTextStart_.back()) return;
    const QString& inst = fields_.back();
    QString read;
    if (!RubyBase(inst, &read)) return;
    // what the body takes of any text: no controls but the tab, no object marks
    QString base;
    for (QChar c : read) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || u == 0xFFFC) continue;
        base.append(u == 0x2029 ? QChar(0x2028) : c);
    }
    if (base.isEmpty()) return;
    flushPending();
    CharFormat f = st_.cf;
    f.ruby = b_.rubyIndex(inst);
    b_.setCharFormat(f);
    b_.append(base);
    formatDirty_ = true;
}

void RtfBuilder::finishFontEntry() {
    QString name = fontName_.trimmed();
    if (fontNum_ >= 0) {
        FontDef def = fontEntry_;
        def.docFont = name.isEmpty() || def.noFace ? -1 : b_.fontIndex(name);
        if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) def.symbolMap = 1;
        else if (name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive)) def.symbolMap = 2;
        if (def.docFont >= 0 && def.charset > 0) {
            // the script the face is drawn for; the first entry of a name says it
            std::vector<int>& cs = b_.document().fontCharsets;
            if (int(cs.size()) <= def.docFont) cs.resize(size_t(def.docFont) + 1, 0);
            if (cs[size_t(def.docFont)] == 0) cs[size_t(def.docFont)] = def.charset;
        }
        fonts_[fontNum_] = def;
    }
    fontName_.clear();
    fontNum_ = -1;
    fontEntry_ = FontDef();
}

void RtfBuilder::appendFootnotes() {
    for (size_t k = 0; k < footnotes_.size(); ++k) {
        // The paragraph before ends: the body's last one, or the footnote before
        // when it did not end with a paragraph mark of its own.
        const QString& text = b_.document().text;
        if (k == 0 || (!text.isEmpty() && text.back() != u'\n')) {
            ParagraphFormat f = paragraphFormat(rootPara_);
            f.tableDepth = 0;
            b_.endParagraph(f);
        }
        st_ = State();
        st_.cp = docCp_;
        st_.uc = footnotes_[k].uc;
        setFont(deff_);
        formatDirty_ = true;
        rootPara_ = ParaState();
        footnoteNumber_ = int(k) + 1;
        overflow_ = 0;
        skipUnits_ = 0;
        stack_.push_back(st_);          // stands for the footnote's own group
        stopDepth_ = 1;
        tok_.setPosition(footnotes_[k].start);
        groupStart_ = false;
        tok_.run(*this);
        while (!stack_.empty()) popGroup();
        flushPending();
        closeTablesDeeperThan(0);
        stopDepth_ = 0;
    }
}

void RtfBuilder::finishPict() {
    Attachment a;
    // st_ is the state around the \pict group now.
    if (PictAttachment(pict_, a) && (st_.dest == Dest::Text || st_.dest == Dest::ShapePicture) && !st_.dropText) {
        if (st_.dest == Dest::ShapePicture) shapeHadPicture_ = true;
        if (!(b_.charFormat() == st_.cf)) b_.setCharFormat(st_.cf);
        b_.addAttachment(std::move(a));
    }
    pict_ = PictState();
}

void RtfBuilder::finishNeXTGraphic() {
    Attachment a = NeXTGraphicAttachment(nextName_.trimmed(), nextWidth_, nextHeight_, loader_);
    nextName_.clear();
    nextWidth_ = nextHeight_ = 0;
    if (st_.dest == Dest::Text && !st_.dropText) {
        if (!(b_.charFormat() == st_.cf)) b_.setCharFormat(st_.cf);
        b_.addAttachment(std::move(a));
    }
}

void RtfBuilder::controlWord(std::string_view name, bool hasParam, int param) {
    const bool first = groupStart_;
    const bool starred = starred_;
    groupStart_ = false;
    starred_ = false;
    const RtfKeyword* kw = findRtfKeyword(name);
    const uint8_t flags = kw ? kw->flags : 0;

    if (skipUnits_ > 0 && !(flags & RtfKeyword::Unicode)) {
        // Control words of a \u fallback are skipped like characters.
        --skipUnits_;
        return;
    }
    if (st_.dest == Dest::Skip) return;
    // A lead byte wants the very next byte. A high surrogate waits for its low half
    // across words that put no text between them (\uc0\u55357\uc1\u56832).
    if (!(flags & RtfKeyword::Unicode) && pendingLead_ >= 0) flushPending();

    // \upr{ansi}{\*\ud{unicode}}: only the Unicode form is read.
    if (first && st_.upr == 2) {
        if (!(flags & RtfKeyword::UnicodeForm)) { st_.dest = Dest::Skip; return; }
        st_.upr = 0;
        return;
    }

    // A starred group that this reader does not take is skipped whole.
    if (starred && first && !(flags & RtfKeyword::ReadWhenStarred)) {
        st_.dest = Dest::Skip;
        return;
    }
    if (kw) kw->handle(*this, RtfWord{hasParam, param, st_.dest, first, starred}, kw->arg);
}

} // namespace rt::rtf
