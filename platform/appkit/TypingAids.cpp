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

void TypingAids::correctSpelling(int tokenEnd) {
    const QString text = view_.string();
    int tokenStart = tokenEnd;
    while (tokenStart > 0 && !text[tokenStart - 1].isSpace()) --tokenStart;
    // The word before closing punctuation; an address, a number or an abbreviation
    // with stops inside it is left as typed.
    int wordEnd = tokenEnd;
    while (wordEnd > tokenStart && QStringView(u".,;:!?)]}'\"”’").contains(text[wordEnd - 1])) --wordEnd;
    const QStringView token = QStringView(text).mid(tokenStart, wordEnd - tokenStart);
    if (token.isEmpty() || token.contains(u'.') || token.contains(u'/') || token.contains(u'@') || token.contains(u':'))
        return;
    const auto words = SpellChecker::words(text, tokenStart, wordEnd);
    if (words.empty() || words.back().start + words.back().length != wordEnd) return;
    const int start = words.back().start;
    const QString word = text.mid(start, wordEnd - start);
    SpellChecker& checker = SpellChecker::Shared();
    if (checker.isCorrect(word)) return;
    const QStringList s = checker.suggestions(word, 1);
    if (s.isEmpty() || s.first() == word) return;
    replaceBeforeCaret(start, wordEnd, s.first());
}

bool TypingAids::detectLink(int tokenEnd) {
    const QString text = view_.string();
    int start = tokenEnd;
    while (start > 0 && !text[start - 1].isSpace()) --start;
    int end = tokenEnd;
    // Closing punctuation after an address is not part of it.
    while (end > start && QStringView(u".,;:!?)]}'\"”’").contains(text[end - 1])) --end;
    if (end <= start) return false;
    const QString url = linkFor(text.mid(start, end - start));
    if (url.isEmpty()) return false;
    QTextCursor first(view_.document()), last(view_.document());
    first.setPosition(start + 1);
    last.setPosition(end);
    // A link already, all of it, to this address: nothing to do.
    if (first.charFormat().anchorHref() != url || last.charFormat().anchorHref() != url) makeLink(view_, start, end, url);
    return true;
}

void TypingAids::substituteText(int caret, bool atDelimiter) {
    const QString text = view_.string();
    // Entries that end in a letter or digit wait for the end of the word, the others
    // are replaced as soon as they are complete.
    for (const auto& [key, value] : Replacements()) {
        const bool waits = isWordChar(key.back());
        const int end = waits ? caret - 1 : caret;
        if (waits && !atDelimiter) continue;
        const int start = end - int(key.size());
        if (start < 0 || QStringView(text).mid(start, key.size()) != key) continue;
        if (start > 0 && isWordChar(key.front()) && isWordChar(text[start - 1])) continue;   // part of a longer word
        replaceBeforeCaret(start, end, value);
        return;
    }
}

void TypingAids::afterTyping(const QString& typed) {
    if (!view_.document() || typed.isEmpty() || view_.textCursor().hasSelection()) return;
    const int caret = view_.textCursor().position();
    if (caret <= 0) return;
    const QChar last = view_.string()[caret - 1];
    const bool delimiter = isDelimiter(last);
    // A word ends at a space, or at punctuation other than a stop (which may belong to
    // an address or an abbreviation still being typed): an address becomes a link, else
    // a misspelt word is put right.
    if (caret >= 2 && (last.isSpace() || last == QChar::ParagraphSeparator)) {
        const bool address = view_.flag(TextViewSetting::AutomaticLinkDetection) && detectLink(caret - 1);
        if (!address && view_.flag(TextViewSetting::AutomaticSpellingCorrection)) correctSpelling(caret - 1);
    } else if (caret >= 2 && QStringView(u",;:!?").contains(last) && view_.flag(TextViewSetting::AutomaticSpellingCorrection)) {
        correctSpelling(caret);
    }
    int at = view_.textCursor().position();
    if (view_.flag(TextViewSetting::AutomaticTextReplacement)) {
        substituteText(at, delimiter);
        at = view_.textCursor().position();
    }
    const QString text = view_.string();
    if (view_.flag(TextViewSetting::AutomaticDashSubstitution) && at >= 2 && text[at - 1] == u'-' && text[at - 2] == u'-') {
        replaceBeforeCaret(at - 2, at, QStringLiteral("—"));
        return;
    }
    if (view_.flag(TextViewSetting::AutomaticQuoteSubstitution) && at >= 1 && (text[at - 1] == u'"' || text[at - 1] == u'\'')) {
        const QChar before = at >= 2 ? text[at - 2] : QChar();
        const bool opening = opensQuote(before);
        QString curly;
        if (text[at - 1] == u'"') curly = opening ? QStringLiteral("“") : QStringLiteral("”");
        else curly = opening ? QStringLiteral("‘") : QStringLiteral("’");
        replaceBeforeCaret(at - 1, at, curly);
    }
}

void TypingAids::beforeDeletingSelection() {
    if (!view_.flag(TextViewSetting::SmartInsertDelete)) return;
    QTextCursor c = view_.textCursor();
    if (!c.hasSelection()) return;
    const QString text = view_.string();
    const int from = c.selectionStart(), to = c.selectionEnd();
    if (!isWordChar(text[from]) || !isWordChar(text[to - 1])) return;
    const bool spaceBefore = from > 0 && text[from - 1] == u' ';
    const bool wordBefore = from > 0 && isWordChar(text[from - 1]);
    const QChar after = to < text.size() ? text[to] : QChar();
    if (wordBefore || (!after.isNull() && isWordChar(after))) return;   // not a whole word
    QTextCursor wider(view_.document());
    if (after == u' ' && (spaceBefore || from == 0 || text[from - 1] == u'\n')) {
        wider.setPosition(from);
        wider.setPosition(to + 1, QTextCursor::KeepAnchor);
    } else if (spaceBefore && (after.isNull() || after == u'\n' || QStringView(u".,;:!?)").contains(after))) {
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
    const QString text = view_.string();
    if (to > text.size()) return;
    QTextCursor c(doc);
    c.beginEditBlock();
    // The end first, so that from stays where it is.
    if (to < text.size() && isWordChar(text[to - 1]) && isWordChar(text[to])) {
        c.setPosition(to);
        c.insertText(QStringLiteral(" "));
    }
    if (from > 0 && isWordChar(text[from]) && isWordChar(text[from - 1])) {
        c.setPosition(from);
        c.insertText(QStringLiteral(" "));
    }
    c.endEditBlock();
}

} // namespace appkit
