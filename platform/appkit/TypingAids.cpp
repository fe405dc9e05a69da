#include "platform/appkit/TypingAids.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/appkit/NSTextView.h"
#include "platform/appkit/SpellChecker.h"

namespace appkit {

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Characters that end a word as it is typed.
bool isDelimiter(QChar c) {
    return c.isSpace() || c == QChar::ParagraphSeparator || QStringView(u".,;:!?)]}\"'”’").contains(c);
}

bool opensQuote(QChar before) {
    return before.isNull() || before.isSpace() || before == QChar::ParagraphSeparator ||
           QStringView(u"([{<“‘—–-").contains(before);
}

const QColor kLinkColor(0, 102, 204);

// A web address, an e-mail address or a path, whole or still being typed: the
// typing aids leave it as it is.
bool looksLikeAddress(QStringView token) {
    static const QRegularExpression address(QStringLiteral(
        "^(?:[a-z][a-z0-9+.-]*:(?://|[^\\s]*[@/.])"    // a scheme: https://..., mailto:a@b, file:/x
        "|www\\."                                        // www.example
        "|[^\\s@]+@[^\\s@]+\\."                      // someone@example.org
        "|[\\w-]+(?:\\.[\\w-]+)+/"                   // example.com/page
        "|~?/|\\.\\.?/|[a-z]:[\\\\/]|\\\\)"    // /usr, ~/x, ./x, ../x, C:\x, \\server
        ), QRegularExpression::CaseInsensitiveOption);
    return address.match(token).hasMatch();
}

// The text from the last white space before `end` up to `end`.
QStringView tokenBefore(const QString& text, int end) {
    int start = end;
    while (start > 0 && !text[start - 1].isSpace()) --start;
    return QStringView(text).mid(start, end - start);
}

} // namespace

const std::vector<std::pair<QString, QString>>& TypingAids::Replacements() {
    static const std::vector<std::pair<QString, QString>> table = {
        {QStringLiteral("(c)"), QStringLiteral("©")},   {QStringLiteral("(C)"), QStringLiteral("©")},
        {QStringLiteral("(r)"), QStringLiteral("®")},   {QStringLiteral("(R)"), QStringLiteral("®")},
        {QStringLiteral("(tm)"), QStringLiteral("™")},  {QStringLiteral("(TM)"), QStringLiteral("™")},
        {QStringLiteral("..."), QStringLiteral("…")},   {QStringLiteral("->"), QStringLiteral("→")},
        {QStringLiteral("<-"), QStringLiteral("←")},    {QStringLiteral("=>"), QStringLiteral("⇒")},
        {QStringLiteral("!="), QStringLiteral("≠")},    {QStringLiteral("+-"), QStringLiteral("±")},
        {QStringLiteral("1/2"), QStringLiteral("½")},   {QStringLiteral("1/4"), QStringLiteral("¼")},
        {QStringLiteral("3/4"), QStringLiteral("¾")},
    };
    return table;
}

QString TypingAids::linkFor(const QString& token) {
    static const QRegularExpression web(QStringLiteral("^(?:(?:https?|ftp)://[^\\s/$.?#][^\\s]*|www\\.[^\\s.]+\\.[^\\s]+)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mail(QStringLiteral("^(?:mailto:)?[\\w.+-]+@[\\w-]+(?:\\.[\\w-]+)+$"));
    if (web.match(token).hasMatch())
        return token.startsWith(u"www.", Qt::CaseInsensitive) ? QStringLiteral("http://") + token : token;
    if (mail.match(token).hasMatch())
        return token.startsWith(u"mailto:") ? token : QStringLiteral("mailto:") + token;
    return {};
}

void TypingAids::makeLink(NSTextView& view, int from, int to, const QString& url) {
    QTextDocument* doc = view.document();
    if (!doc || to <= from) return;
    QTextCursor c(doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setAnchor(true);
    f.setAnchorHref(url);
    f.setForeground(kLinkColor);
    f.setFontUnderline(true);
    c.beginEditBlock();
    c.mergeCharFormat(f);
    c.endEditBlock();
}

bool TypingAids::replaceBeforeCaret(int from, int to, const QString& with) {
    QTextDocument* doc = view_.document();
    if (!doc || to <= from) return false;
    QTextCursor first(doc);
    first.setPosition(from + 1);
    QTextCharFormat f = first.charFormat();
    // A link ends where it ends: what replaces the word after it is plain.
    QTextCursor c(doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.beginEditBlock();
    c.insertText(with, f);
    c.endEditBlock();
    return true;
}

namespace {

// The paragraph around the text just before a document position, and where it starts.
struct Paragraph {
    QString text;
    int base = 0;
};

Paragraph paragraphBefore(QTextDocument* doc, int end) {
    const QTextBlock b = doc->findBlock(std::max(0, end - 1));
    return {b.text(), b.position()};
}

QChar characterAt(QTextDocument* doc, int position) {
    if (position < 0 || position >= doc->characterCount() - 1) return {};
    const QChar c = doc->characterAt(position);
    return c == QChar::ParagraphSeparator ? QChar(u'\n') : c;
}

} // namespace

void TypingAids::correctSpelling(int tokenEnd) {
    const Paragraph p = paragraphBefore(view_.document(), tokenEnd);
    const QString& text = p.text;
    const int end = std::min(int(text.size()), tokenEnd - p.base);
    int tokenStart = end;
    while (tokenStart > 0 && !text[tokenStart - 1].isSpace()) --tokenStart;
    // The word before closing punctuation; an address, a number or an abbreviation
    // with stops inside it is left as typed.
    int wordEnd = end;
    while (wordEnd > tokenStart && QStringView(u".,;:!?)]}'\"”’").contains(text[wordEnd - 1])) --wordEnd;
    const QStringView token = QStringView(text).mid(tokenStart, wordEnd - tokenStart);
    if (token.isEmpty() || token.contains(u'.') || token.contains(u'/') || token.contains(u'@') || token.contains(u':') ||
        token.contains(u'\\') || looksLikeAddress(QStringView(text).mid(tokenStart, end - tokenStart)))
        return;
    const auto words = SpellChecker::words(text, tokenStart, wordEnd);
    if (words.empty() || words.back().start + words.back().length != wordEnd) return;
    const int start = words.back().start;
    const QString word = text.mid(start, wordEnd - start);
    SpellChecker& checker = SpellChecker::Shared();
    if (checker.isCorrect(word)) return;
    const QStringList s = checker.suggestions(word, 1);
    if (s.isEmpty() || s.first() == word) return;
    replaceBeforeCaret(p.base + start, p.base + wordEnd, s.first());
}

bool TypingAids::detectLink(int tokenEnd) {
    const Paragraph p = paragraphBefore(view_.document(), tokenEnd);
    const QString& text = p.text;
    int end = std::min(int(text.size()), tokenEnd - p.base);
    int start = end;
    while (start > 0 && !text[start - 1].isSpace()) --start;
    // Closing punctuation after an address is not part of it.
    while (end > start && QStringView(u".,;:!?)]}'\"”’").contains(text[end - 1])) --end;
    if (end <= start) return false;
    const QString url = linkFor(text.mid(start, end - start));
    if (url.isEmpty()) return false;
    QTextCursor first(view_.document()), last(view_.document());
    first.setPosition(p.base + start + 1);
    last.setPosition(p.base + end);
    // A link already, all of it, to this address: nothing to do.
    if (first.charFormat().anchorHref() != url || last.charFormat().anchorHref() != url)
        makeLink(view_, p.base + start, p.base + end, url);
    return true;
}

void TypingAids::substituteText(int caret, bool atDelimiter) {
    const Paragraph p = paragraphBefore(view_.document(), caret);
    const QString& text = p.text;
    const int local = std::min(int(text.size()), caret - p.base);
    if (looksLikeAddress(tokenBefore(text, atDelimiter ? local - 1 : local))) return;
    // Entries that end in a letter or digit wait for the end of the word, the others
    // are replaced as soon as they are complete.
    for (const auto& [key, value] : Replacements()) {
        const bool waits = isWordChar(key.back());
        if (waits && !atDelimiter) continue;
        const int end = waits ? local - 1 : local;
        const int start = end - int(key.size());
        if (start < 0 || QStringView(text).mid(start, key.size()) != key) continue;
        if (start > 0 && isWordChar(key.front()) && isWordChar(text[start - 1])) continue;   // part of a longer word
        replaceBeforeCaret(p.base + start, p.base + end, value);
        return;
    }
}

void TypingAids::afterTyping(const QString& typed) {
    QTextDocument* doc = view_.document();
    if (!doc || typed.isEmpty() || view_.textCursor().hasSelection()) return;
    static constexpr TextViewSetting kAids[] = {
        TextViewSetting::AutomaticLinkDetection, TextViewSetting::AutomaticSpellingCorrection,
        TextViewSetting::AutomaticTextReplacement, TextViewSetting::AutomaticDashSubstitution,
        TextViewSetting::AutomaticQuoteSubstitution};
    if (std::none_of(std::begin(kAids), std::end(kAids), [this](TextViewSetting s) { return view_.flag(s); })) return;
    const int caret = view_.textCursor().position();
    if (caret <= 0) return;
    const QChar last = characterAt(doc, caret - 1);
    const bool delimiter = isDelimiter(last);
    // A word ends at a space, or at punctuation other than a stop (which may belong to
    // an address or an abbreviation still being typed): an address becomes a link, else
    // a misspelt word is put right.
    if (caret >= 2 && last.isSpace()) {
        const bool address = view_.flag(TextViewSetting::AutomaticLinkDetection) && detectLink(caret - 1);
        if (!address && view_.flag(TextViewSetting::AutomaticSpellingCorrection)) correctSpelling(caret - 1);
    } else if (caret >= 2 && QStringView(u",;!?").contains(last) && view_.flag(TextViewSetting::AutomaticSpellingCorrection)) {
        // Not at a colon: it may start an address ("https:", "mailto:"), and the
        // word before it is still put right at the space that follows.
        correctSpelling(caret);
    }
    int at = view_.textCursor().position();
    if (view_.flag(TextViewSetting::AutomaticTextReplacement)) {
        substituteText(at, delimiter);
        at = view_.textCursor().position();
    }
    const QChar one = characterAt(doc, at - 1), two = characterAt(doc, at - 2);
    if (view_.flag(TextViewSetting::AutomaticDashSubstitution) || view_.flag(TextViewSetting::AutomaticQuoteSubstitution)) {
        const Paragraph p = paragraphBefore(doc, at);
        if (looksLikeAddress(tokenBefore(p.text, std::min(int(p.text.size()), at - p.base)))) return;
    }
    if (view_.flag(TextViewSetting::AutomaticDashSubstitution) && one == u'-' && two == u'-') {
        replaceBeforeCaret(at - 2, at, QStringLiteral("—"));
        return;
    }
    if (view_.flag(TextViewSetting::AutomaticQuoteSubstitution) && (one == u'"' || one == u'\'')) {
        const bool opening = opensQuote(two);
        QString curly;
        if (one == u'"') curly = opening ? QStringLiteral("“") : QStringLiteral("”");
        else curly = opening ? QStringLiteral("‘") : QStringLiteral("’");
        replaceBeforeCaret(at - 1, at, curly);
    }
}

void TypingAids::beforeDeletingSelection() {
    if (!view_.flag(TextViewSetting::SmartInsertDelete)) return;
    QTextCursor c = view_.textCursor();
    if (!c.hasSelection()) return;
    QTextDocument* doc = view_.document();
    const int from = c.selectionStart(), to = c.selectionEnd();
    if (!isWordChar(characterAt(doc, from)) || !isWordChar(characterAt(doc, to - 1))) return;
    const QChar before = characterAt(doc, from - 1), after = characterAt(doc, to);
    if (isWordChar(before) || isWordChar(after)) return;   // not a whole word
    QTextCursor wider(doc);
    if (after == u' ' && (before == u' ' || before.isNull() || before == u'\n')) {
        wider.setPosition(from);
        wider.setPosition(to + 1, QTextCursor::KeepAnchor);
    } else if (before == u' ' && (after.isNull() || after == u'\n' || QStringView(u".,;:!?)").contains(after))) {
        wider.setPosition(from - 1);
        wider.setPosition(to, QTextCursor::KeepAnchor);
    } else {
        return;
    }
    view_.setTextCursor(wider);
}

void TypingAids::afterPaste(int from, int to) {
    if (!view_.flag(TextViewSetting::SmartInsertDelete) || to <= from) return;
    QTextDocument* doc = view_.document();
    const bool spaceAfter = isWordChar(characterAt(doc, to - 1)) && isWordChar(characterAt(doc, to));
    const bool spaceBefore = isWordChar(characterAt(doc, from)) && isWordChar(characterAt(doc, from - 1));
    if (!spaceAfter && !spaceBefore) return;
    QTextCursor c(doc);
    c.beginEditBlock();
    // The end first, so that from stays where it is.
    if (spaceAfter) {
        c.setPosition(to);
        c.insertText(QStringLiteral(" "));
    }
    if (spaceBefore) {
        c.setPosition(from);
        c.insertText(QStringLiteral(" "));
    }
    c.endEditBlock();
}

} // namespace appkit
