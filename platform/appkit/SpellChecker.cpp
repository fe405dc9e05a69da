/*
 * Splits text into checkable Latin words and asks the loaded Hunspell engines about them,
 * remembering the answers. misspellings() runs words() and then isCorrect() on each result;
 * isCorrect() looks at the ignored words, then the remembered answers, and only then the engines.
 * load() must come before dictionaries_ or known_ is used, because it fills the first and empties
 * both when the folder changes. Ignored words live apart from both and survive such a change.
 */
#include "platform/appkit/SpellChecker.h"

#include <hunspell.hxx>

#include <QDir>
#include <QFileInfo>

#include "platform/framework/Services.h"

namespace appkit {

namespace {

// A bound on memory: once known_ holds more than this it is emptied whole and fills up again from
// the engines.
constexpr int kMostRemembered = 200000;

bool isLatinLetter(QChar c) {
    // Combining marks count as letters, so an accent stored as its own character does not cut a
    // word in two.
    if (c.isMark()) return true;
    return c.isLetter() && c.script() == QChar::Script_Latin;
}

bool isApostrophe(QChar c) { return c == u'\'' || c.unicode() == 0x2019; }

// A web or mail address: its words are not English.
bool isAddress(QStringView token) {
    return token.contains(u"://") || token.startsWith(u"www.", Qt::CaseInsensitive) || token.contains(u'@');
}

} // namespace

// One engine with the encoding of its word list. Words must pass through encode() on the way in
// and decode() on the way out, since Hunspell works on plain bytes.
struct SpellChecker::Dictionary {
    std::unique_ptr<Hunspell> engine;
    bool utf8 = true;
    std::string encode(const QString& w) const { return utf8 ? w.toStdString() : w.toLatin1().toStdString(); }
    QString decode(const std::string& s) const {
        return utf8 ? QString::fromStdString(s) : QString::fromLatin1(s.data(), qsizetype(s.size()));
    }
};

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

SpellChecker& SpellChecker::Shared() {
    static SpellChecker checker;
    return checker;
}

void SpellChecker::load() {
    // Another folder of dictionaries drops what the last one said.
    const std::string& folder = fw::services().dictionaryFolder;
    if (loaded_ && loadedFrom_ == folder) return;
    dictionaries_.clear();
    known_.clear();
    loaded_ = true;
    loadedFrom_ = folder;
    QDir dir(QString::fromStdString(folder));
    QStringList affixes = dir.entryList({QStringLiteral("*.aff")}, QDir::Files, QDir::Name);
    // American English first: its suggestions come first.
    std::stable_sort(affixes.begin(), affixes.end(), [](const QString& a, const QString& b) {
        // True only when a alone is en_US, as a strict ordering needs. The stable sort leaves the
        // rest by name: de_DE, en_GB, en_US becomes en_US, de_DE, en_GB.
        return a.startsWith(u"en_US") && !b.startsWith(u"en_US");
    });
    for (const QString& aff : affixes) {
        const QString dic = dir.filePath(QFileInfo(aff).completeBaseName() + QStringLiteral(".dic"));
        // An affix file without its word list is passed over, so dictionaries_ may stay empty even
        // though the folder has .aff files.
        if (!QFileInfo::exists(dic)) continue;
        auto d = std::make_unique<Dictionary>();
        d->engine = std::make_unique<Hunspell>(QFile::encodeName(dir.filePath(aff)).constData(),
                                               QFile::encodeName(dic).constData());
        const QString encoding = QString::fromLatin1(d->engine->get_dic_encoding()).toUpper();
        if (encoding == u"UTF-8") d->utf8 = true;
        else if (encoding == u"ISO8859-1" || encoding == u"ISO-8859-1") d->utf8 = false;
        else continue;   // an encoding we cannot speak
        dictionaries_.push_back(std::move(d));
    }
}

bool SpellChecker::hasDictionary() {
    load();
    return !dictionaries_.empty();
}

bool SpellChecker::isCorrect(const QString& word) {
    if (word.isEmpty() || ignored_.contains(word)) return true;
    load();
    // Looked up after load(), which may just have dropped answers from another folder.
    if (auto it = known_.constFind(word); it != known_.constEnd()) return *it;
    bool right = dictionaries_.empty();   // with no dictionary nothing is marked
    for (const auto& d : dictionaries_) {
        if (d->engine->spell(d->encode(word))) {
            right = true;
            break;
        }
    }
    if (known_.size() > kMostRemembered) known_.clear();
    known_.insert(word, right);
    return right;
}

QStringList SpellChecker::suggestions(const QString& word, int most) {
    QStringList out;
    // This call also loads the dictionaries, so the loop below needs no load() of its own.
    if (isCorrect(word)) return out;
    for (const auto& d : dictionaries_) {
        for (const std::string& s : d->engine->suggest(d->encode(word))) {
            const QString q = d->decode(s);
            // Two dictionaries may offer the same word; it keeps its earlier, better place.
            if (!out.contains(q)) out << q;
            if (out.size() >= most) return out;
        }
    }
    return out;
}

void SpellChecker::learn(const QString& word) {
    load();
    for (const auto& d : dictionaries_) d->engine->add(d->encode(word));
    // Overwrites a remembered "wrong", which would otherwise be returned before the engines are
    // asked again.
    known_.insert(word, true);
}

void SpellChecker::ignore(const QString& word) {
    ignored_.insert(word);
}

// In "mp3 don't 日本abc" only {4, 5} comes back: "mp3" holds a digit, and "abc" touches letters of
// another script. Starts count from the beginning of text, not from `from`.
std::vector<SpellChecker::Range> SpellChecker::words(const QString& text, int from, int to) {
    std::vector<Range> out;
    const int n = int(text.size());
    // A negative or too large `to` means the end of the text. `from` is then held within 0 and
    // `to`, so a reversed range gives no words.
    if (to < 0 || to > n) to = n;
    from = std::clamp(from, 0, to);
    int i = from;
    while (i < to) {
        // Skip to the start of a token (a run without spaces).
        while (i < to && text[i].isSpace()) ++i;
        int tokenEnd = i;
        while (tokenEnd < to && !text[tokenEnd].isSpace()) ++tokenEnd;
        if (isAddress(QStringView(text).mid(i, tokenEnd - i))) {
            i = tokenEnd;
            continue;
        }
        while (i < tokenEnd) {
            // A mark may continue a word but not start one.
            if (!isLatinLetter(text[i]) || text[i].isMark()) {
                ++i;
                continue;
            }
            const int start = i;
            bool digits = false;
            while (i < tokenEnd) {
                const QChar c = text[i];
                // An apostrophe belongs to the word only with a Latin letter after it: "don't"
                // stays whole, while "dogs'" gives "dogs".
                if (isLatinLetter(c)) ++i;
                else if (isApostrophe(c) && i + 1 < tokenEnd && isLatinLetter(text[i + 1])) ++i;
                else if (c.isDigit()) {
                    digits = true;
                    ++i;
                } else break;
            }
            // Letters glued to other scripts (a CJK run) are not English words either.
            const bool glued = (start > 0 && text[start - 1].isLetter() && !isLatinLetter(text[start - 1])) ||
                               (i < n && text[i].isLetter() && !isLatinLetter(text[i]));
            // The neighbours are read from the whole text, even outside [from, to), so a range
            // that starts or ends beside a CJK letter gives the same verdict as a full check.
            if (!digits && !glued) out.push_back({start, i - start});
        }
    }
    return out;
}

std::vector<SpellChecker::Range> SpellChecker::misspellings(const QString& text, int from, int to) {
    std::vector<Range> out;
    for (const Range& r : words(text, from, to))
        if (!isCorrect(text.mid(r.start, r.length))) out.push_back(r);
    return out;
}

} // namespace appkit
