/*
 * Looks things up in a finished document, numbers its lists, and builds documents piece by piece.
 * The lookups search vectors sorted by text offset, an order the builder keeps by only adding at
 * the end. The builder stores each distinct attribute set once and refers to it by index; a new
 * character format is held back until text follows, so changes without text leave no trace.
 * finish() closes the last paragraph, hands the document out and clears the tables for the next
 * one.
 */
#include "platform/richtext/Document.h"

#include <QHash>
#include <algorithm>
#include <unordered_map>

namespace rt {

// Bullets leave the switch and get "disc", as would a value outside the enumeration.
const char* ListStyleName(NumberFormat f) {
    switch (f) {
    case NumberFormat::Decimal: return "decimal";
    case NumberFormat::LowerAlpha: return "lower-alpha";
    case NumberFormat::UpperAlpha: return "upper-alpha";
    case NumberFormat::LowerRoman: return "lower-roman";
    case NumberFormat::UpperRoman: return "upper-roman";
    case NumberFormat::None: return "none";
    case NumberFormat::Bullet: break;
    }
    return "disc";
}

// The next paragraph starts just after this one's '\n', hence the 1. In "ab\ncd" the starts are 0
// and 3, so the ends are 2 and 5.
int Document::paragraphEnd(int i) const {
    if (i + 1 < int(paragraphs.size())) return paragraphs[size_t(i) + 1].start - 1;
    return int(text.size());
}

// Finds the first run that starts after pos and steps back one. With starts 0, 5 and 9, offset 5
// stops at the third run and gives index 1.
int Document::runAt(int pos) const {
    auto it = std::upper_bound(runs.begin(), runs.end(), pos, [](int p, const Run& r) { return p < r.start; });
    return it == runs.begin() ? 0 : int(it - runs.begin()) - 1;
}

// The pointer leads into the attachments vector, so it holds only until that vector changes.
const Attachment* Document::attachmentAt(int pos) const {
    auto it = std::lower_bound(attachments.begin(), attachments.end(), pos,
                               [](const Attachment& a, int p) { return a.position < p; });
    return it != attachments.end() && it->position == pos ? &*it : nullptr;
}

namespace {
// Takes the largest value that still fits, with pairs such as "cm" as values of their own: 1994
// gives m, cm, xc, iv. Numbers outside 1 to 3999 come out as decimal digits.
QString roman(int n, bool upper) {
    static const int values[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static const char* digits[] = {"m", "cm", "d", "cd", "c", "xc", "l", "xl", "x", "ix", "v", "iv", "i"};
    QString out;
    if (n <= 0 || n >= 4000) return QString::number(n);
    for (int i = 0; i < 13; ++i)
        while (n >= values[i]) { out += QLatin1String(digits[i]); n -= values[i]; }
    return upper ? out.toUpper() : out;
}
// These digits run from 1 to 26 without a zero, hence the decrement before each division. For 28:
// 27 % 26 = 1 gives "b", then 1 becomes 0 and gives "a", so "ab"; 26 is "z" and 27 "aa".
QString alpha(int n, bool upper) {
    QString out;
    if (n <= 0) return QString::number(n);
    while (n > 0) { --n; out.prepend(QChar(char16_t((upper ? u'A' : u'a') + n % 26))); n /= 26; }
    return out;
}
} // namespace

QString ListMarkerText(const ListLevel& level, int number) {
    switch (level.format) {
    case NumberFormat::Bullet: return level.bullet;
    case NumberFormat::None: return {};
    case NumberFormat::Decimal: return QString::number(number) + level.suffix;
    case NumberFormat::LowerAlpha: return alpha(number, false) + level.suffix;
    case NumberFormat::UpperAlpha: return alpha(number, true) + level.suffix;
    case NumberFormat::LowerRoman: return roman(number, false) + level.suffix;
    case NumberFormat::UpperRoman: return roman(number, true) + level.suffix;
    }
    return {};
}

// Each list has its own nine counters, where 0 means that the level has not begun. Paragraphs at
// levels 0, 1, 1, 0, 1, all starting from 1, get 1, 1, 2, 2, 1.
std::vector<int> ListNumbers(const Document& doc) {
    std::vector<int> out(doc.paragraphs.size(), 0);
    std::vector<std::vector<int>> counters(doc.lists.size());
    for (size_t i = 0; i < doc.paragraphs.size(); ++i) {
        const ParagraphFormat& f = doc.paragraphFormats[size_t(doc.paragraphs[i].format)];
        // A list index out of range is treated as no list, and the paragraph keeps 0.
        if (f.list < 0 || f.list >= int(doc.lists.size())) continue;
        auto& c = counters[size_t(f.list)];
        const int lv = std::clamp(f.listLevel, 0, 8);
        if (int(c.size()) < 9) c.assign(9, 0);
        const ListLevel& level = doc.lists[size_t(f.list)].level(lv);
        c[size_t(lv)] = c[size_t(lv)] == 0 ? level.start : c[size_t(lv)] + 1;
        // Clearing the deeper levels makes them begin again at their start value under the new
        // item.
        for (int d = lv + 1; d < 9; ++d) c[size_t(d)] = 0;
        out[i] = c[size_t(lv)];
    }
    return out;
}

namespace {
// Covers only some of the fields. Formats that differ in the others, such as ruby or spacing,
// share a hash and are told apart by operator==; a field hashed here must also take part in that
// comparison.
struct CharFormatHash {
    size_t operator()(const CharFormat& f) const {
        size_t h = size_t(f.font) * 1000003u;
        h ^= std::hash<float>()(f.size) + 0x9e3779b9 + (h << 6) + (h >> 2);
        h ^= (size_t(f.bold) | size_t(f.italic) << 1 | size_t(f.strike) << 2 | size_t(f.hidden) << 3 |
              size_t(f.underline) << 4 | size_t(f.script) << 6 | size_t(f.caps) << 8) * 0x85ebca6bu;
        h ^= (size_t(f.fg) * 0xc2b2ae35u) ^ (size_t(f.bg) << 7) ^ (size_t(f.link + 1) << 17);
        return h;
    }
};
// Shading and borders are left to operator== in the same way.
size_t hashPara(const ParagraphFormat& f) {
    size_t h = size_t(f.align) ^ size_t(f.lineSpacing) * 31 ^ size_t(f.spaceBefore) * 131 ^ size_t(f.spaceAfter) * 1313 ^
               size_t(f.leftIndent) * 13131 ^ size_t(f.rightIndent) * 131313 ^ size_t(f.firstIndent) * 1313131 ^
               size_t(f.list + 1) * 7 ^ size_t(f.listLevel) * 77 ^ size_t(f.tableDepth) * 777 ^ size_t(f.lineMultiple) * 7777;
    for (const TabStop& t : f.tabs) h = h * 31 + size_t(t.position) * 4 + t.kind;
    return h;
}
struct ParaHash {
    size_t operator()(const ParagraphFormat& f) const { return hashPara(f); }
};
} // namespace

// The values are indexes into the vectors and string lists of doc_, so these tables are valid only
// together with that document.
struct DocumentBuilder::Impl {
    std::unordered_map<CharFormat, int, CharFormatHash> chars;
    std::unordered_map<ParagraphFormat, int, ParaHash> paras;
    QHash<QString, int> fonts;
    QHash<QString, int> links;
    QHash<QString, int> rubies;
};

DocumentBuilder::DocumentBuilder() : impl_(std::make_shared<Impl>()) {}

void DocumentBuilder::flushFormat() {
    pendingDirty_ = false;
    // The index offered is the one the set will have if it is new; a known set keeps its old index
    // and nothing is pushed.
    auto [it, inserted] = impl_->chars.try_emplace(pending_, int(doc_.charFormats.size()));
    if (inserted) doc_.charFormats.push_back(pending_);
    if (it->second == currentFormat_) return;
    currentFormat_ = it->second;
    int pos = int(doc_.text.size());
    // A last run that starts at the end of the text covers nothing yet, so its format is replaced
    // instead of adding a second run with the same start.
    if (!doc_.runs.empty() && doc_.runs.back().start == pos) {
        doc_.runs.back().format = currentFormat_;
        // merge with the run before when the overwritten one was empty
        if (doc_.runs.size() > 1 && doc_.runs[doc_.runs.size() - 2].format == currentFormat_) doc_.runs.pop_back();
    } else {
        doc_.runs.push_back({pos, currentFormat_});
    }
}

void DocumentBuilder::append(QStringView s) {
    // Returning before the flush keeps an empty string from creating a run or an attribute set.
    if (s.isEmpty()) return;
    if (pendingDirty_) flushFormat();
    doc_.text.append(s);
}

void DocumentBuilder::appendLatin1(const char* s, qsizetype n) {
    if (n <= 0) return;
    if (pendingDirty_) flushFormat();
    doc_.text.append(QLatin1StringView(s, n));
}

void DocumentBuilder::append(QChar c) {
    if (pendingDirty_) flushFormat();
    doc_.text.append(c);
}

int DocumentBuilder::internPara(const ParagraphFormat& f) {
    auto [it, inserted] = impl_->paras.try_emplace(f, int(doc_.paragraphFormats.size()));
    if (inserted) doc_.paragraphFormats.push_back(f);
    return it->second;
}

void DocumentBuilder::endParagraph(const ParagraphFormat& f) {
    // The paragraph mark carries the attributes in force, like every other character.
    if (pendingDirty_) flushFormat();
    doc_.paragraphs.push_back({paraStart_, internPara(f)});
    doc_.text.append(QChar(u'\n'));
    // The '\n' belongs to the paragraph it ends: after "ab" and this call the next paragraph
    // starts at 3.
    paraStart_ = int(doc_.text.size());
}

void DocumentBuilder::addAttachment(Attachment a) {
    // Taken before the append, so it is the offset of the U+FFFC itself. Offsets only grow, which
    // keeps the attachments sorted for attachmentAt().
    a.position = int(doc_.text.size());
    append(QChar(0xFFFC));
    doc_.attachments.push_back(std::move(a));
}

// Equal strings share one index. A family added directly through document() is unknown to this
// table and would be added again.
int DocumentBuilder::fontIndex(const QString& family) {
    auto it = impl_->fonts.constFind(family);
    if (it != impl_->fonts.constEnd()) return *it;
    int i = int(doc_.fonts.size());
    doc_.fonts.append(family);
    impl_->fonts.insert(family, i);
    return i;
}

int DocumentBuilder::linkIndex(const QString& url) {
    auto it = impl_->links.constFind(url);
    if (it != impl_->links.constEnd()) return *it;
    int i = int(doc_.links.size());
    doc_.links.append(url);
    impl_->links.insert(url, i);
    return i;
}

int DocumentBuilder::rubyIndex(const QString& instruction) {
    auto it = impl_->rubies.constFind(instruction);
    if (it != impl_->rubies.constEnd()) return *it;
    const int i = int(doc_.rubies.size());
    doc_.rubies.append(instruction);
    impl_->rubies.insert(instruction, i);
    return i;
}

// Equal lists are not merged, because ListNumbers() counts by list index and would run two
// separate lists on as one.
int DocumentBuilder::addList(const List& l) {
    doc_.lists.push_back(l);
    return int(doc_.lists.size()) - 1;
}

Document DocumentBuilder::finish(const ParagraphFormat& lastParagraph) {
    if (doc_.runs.empty()) {
        // Even an empty document has one attribute set, for the paragraph mark.
        flushFormat();
    }
    doc_.paragraphs.push_back({paraStart_, internPara(lastParagraph)});
    // The tables, currentFormat_ and paraStart_ describe the document just moved out. They are
    // reset together, or the next document would use indexes of sets it does not hold.
    Document out = std::move(doc_);
    doc_ = Document();
    impl_ = std::make_shared<Impl>();
    currentFormat_ = -1;
    paraStart_ = 0;
    pendingDirty_ = true;
    return out;
}

} // namespace rt
