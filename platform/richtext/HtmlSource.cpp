#include "platform/richtext/HtmlSource.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

namespace rt {

namespace {

// How far back an end tag or an implied end looks for its element: further up is only
// reached by pages that are broken beyond help, and looking further would make them slow.
constexpr int kSearchLimit = 1024;

using Names = QSet<QString>;

const Names& voidElements() {
    static const Names n{"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img",
                         "input", "isindex", "keygen", "link", "meta", "param", "source", "track", "wbr"};
    return n;
}
// Their text is no markup.
const Names& rawTextElements() {
    static const Names n{"script", "style", "title", "textarea", "xmp", "noembed", "noframes", "iframe"};
    return n;
}
// Start tags that end an open paragraph.
const Names& closesParagraph() {
    static const Names n{"address", "article", "aside", "blockquote", "center", "details", "dir", "div", "dl",
                         "fieldset", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header",
                         "hr", "li", "dt", "dd", "main", "menu", "nav", "ol", "p", "pre", "section", "table", "ul"};
    return n;
}
// Elements whose text, when their tags are dropped, goes on a line of its own.
const Names& lineElements() {
    static const Names n{"p", "div", "li", "dt", "dd", "tr", "table", "blockquote", "pre", "h1", "h2", "h3",
                         "h4", "h5", "h6", "ul", "ol", "dl", "center", "section", "article"};
    return n;
}
const Names& scopeBoundaries() {
    static const Names n{"html", "body", "table", "td", "th", "caption", "object", "applet", "marquee", "template",
                         "button"};
    return n;
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u':' || c == u'_' || c == u'.';
}

class Preparer {
public:
    explicit Preparer(QStringView in) : in_(in) { out_.reserve(in.size() + in.size() / 16 + 16); }

    QString run() {
        const qsizetype n = in_.size();
        while (i_ < n) {
            const qsizetype lt = in_.indexOf(u'<', i_);
            if (lt < 0) { out_ += in_.mid(i_); break; }
            out_ += in_.mid(i_, lt - i_);
            i_ = lt;
            tag();
        }
        // the pieces of split lists that are followed by another lose their bottom margin
        if (patches_.empty()) return out_;
        std::sort(patches_.begin(), patches_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QString patched;
        patched.reserve(out_.size() + qsizetype(patches_.size()) * 24);
        qsizetype from = 0;
        for (const auto& [at, text] : patches_) {
            patched += QStringView(out_).mid(from, at - from);
            patched += text;
            from = at;
        }
        patched += QStringView(out_).mid(from);
        return patched;
    }
    bool cut() const { return cut_; }

private:
    struct Open {
        QString name;
        bool kept;
        int items = 0;            // of a list: its items so far
        QString tag;              // its start tag as written
        qsizetype patchAt = -1;   // where declarations go into the start tag of its last piece
        bool patchFresh = false;  // as a style attribute of their own
    };

    void copyUpTo(QStringView end) {
        const qsizetype at = in_.indexOf(end, i_);
        const qsizetype stop = at < 0 ? in_.size() : at + end.size();
        out_ += in_.mid(i_, stop - i_);
        i_ = stop;
    }

    void tag() {
        const QStringView rest = in_.mid(i_);
        if (rest.startsWith(u"<!--")) return copyUpTo(u"-->");
        if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) return copyUpTo(u">");
        const bool end = rest.startsWith(u"</");
        const qsizetype nameAt = i_ + (end ? 2 : 1);
        if (nameAt >= in_.size() || !in_.at(nameAt).isLetter()) {
            out_ += u'<';
            ++i_;
            return;
        }
        qsizetype k = nameAt;
        while (k < in_.size() && isNameChar(in_.at(k))) ++k;
        const QString name = in_.mid(nameAt, k - nameAt).toString().toLower();
        const qsizetype close = tagEnd(k);
        if (close < 0) {   // a tag never closed is text to the end
            out_ += in_.mid(i_);
            i_ = in_.size();
            return;
        }
        const QStringView text = in_.mid(i_, close + 1 - i_);
        const QStringView attributes = in_.mid(k, close - k);
        i_ = close + 1;
        if (end) endTag(name);
        else startTag(name, text, attributes);
    }

    // The '>' that ends the tag whose attributes start at k; quoted values may hold one.
    qsizetype tagEnd(qsizetype k) const {
        QChar lastNonSpace;
        for (; k < in_.size(); ++k) {
            const QChar c = in_.at(k);
            if (c == u'>') return k;
            if ((c == u'"' || c == u'\'') && lastNonSpace == u'=') {
                const qsizetype q = in_.indexOf(c, k + 1);
                if (q < 0) return -1;
                k = q;
                lastNonSpace = c;
                continue;
            }
            if (!c.isSpace()) lastNonSpace = c;
        }
        return -1;
    }

    static QString ownName(const QString& name) {
        return name == QLatin1String("strike") || name == QLatin1String("del") ? QStringLiteral("s") : name;
    }

    // Pops the nearest open element named in `names`, stopping at one named in `stop`.
    void closeImplied(const Names& names, const Names& stop) {
        bool anyOpen = false;
        for (const QString& n : names) anyOpen = anyOpen || openCount_.value(n) > 0;
        if (!anyOpen) return;   // the common case, in one step however deep the page
        const qsizetype last = qsizetype(open_.size()) - 1;
        for (qsizetype k = last; k >= 0 && last - k < kSearchLimit; --k) {
            const QString& n = open_[size_t(k)].name;
            if (names.contains(n)) { popTo(k, false); return; }
            if (stop.contains(n)) return;
        }
    }

    void impliedEnds(const QString& name) {
        static const Names p{"p"}, li{"li"}, dtdd{"dt", "dd"}, tr{"tr"}, cell{"td", "th"},
            section{"thead", "tbody", "tfoot"}, option{"option"};
        static const Names liStop = scopeBoundaries() + Names{"ul", "ol"};
        static const Names dlStop = scopeBoundaries() + Names{"dl"};
        static const Names trStop{"table"}, cellStop{"tr", "table"}, optionStop{"select"};
        if (closesParagraph().contains(name)) closeImplied(p, scopeBoundaries());
        if (name == QLatin1String("li")) closeImplied(li, liStop);
        else if (name == QLatin1String("dt") || name == QLatin1String("dd")) closeImplied(dtdd, dlStop);
        else if (name == QLatin1String("tr")) closeImplied(tr, trStop);
        else if (name == QLatin1String("td") || name == QLatin1String("th")) closeImplied(cell, cellStop);
        else if (section.contains(name)) closeImplied(section, trStop);
        else if (name == QLatin1String("option")) closeImplied(option, optionStop);
    }

    // Closes the open elements from index k up; only the one at k by its own end tag.
    void popTo(qsizetype k, bool writeEnd) {
        while (qsizetype(open_.size()) > k) {
            const Open o = std::move(open_.back());
            open_.pop_back();
            --openCount_[o.name];
            if (o.kept) --kept_;
            const bool own = qsizetype(open_.size()) == k;
            if (!own || !writeEnd) continue;
            if (o.kept) out_ += QStringLiteral("</") + ownName(o.name) + u'>';
            else separator(o.name);
        }
    }

    // What stands for a dropped tag so that the texts around it stay apart.
    void separator(const QString& name) {
        if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (!out_.endsWith(u' ')) out_ += u' ';
        } else if (lineElements().contains(name) && !out_.endsWith(QLatin1String("<br>"))) {
            out_ += QStringLiteral("<br>");
        }
    }

    void startTag(const QString& name, QStringView text, QStringView attributes) {
        impliedEnds(name);
        const bool selfClosing = attributes.endsWith(u'/');
        const bool isVoid = voidElements().contains(name);
        const bool keep = isVoid || kept_ < kMaxHtmlDepth;
        if (name == QLatin1String("li") && !open_.empty()) listItem(open_.back());
        const qsizetype tagAt = out_.size();
        if (keep) {
            QString own = ownName(name);
            if (own != name || attributes.contains(QLatin1String("style"), Qt::CaseInsensitive))
                out_ += u'<' + own + styled(attributes) + u'>';
            else
                out_ += text;
        } else {
            cut_ = true;
            separator(name);
        }
        if (isVoid || selfClosing) return;
        open_.push_back({name, keep});
        if (keep && (name == QLatin1String("ol") || name == QLatin1String("ul"))) {
            Open& list = open_.back();
            list.tag = out_.mid(tagAt);
            const auto [at, fresh] = styleInsert(list.tag);
            list.patchAt = tagAt + at;
            list.patchFresh = fresh;
            if (name == QLatin1String("ol")) listStart(list, attributes);
        }
        ++openCount_[name];
        if (keep) ++kept_;
        if (rawTextElements().contains(name)) rawText(name, keep);
    }

    // An ordered list that starts at another number than 1 has that number as its first
    // piece's prefix (the pieces after it go on counting).
    void listStart(Open& list, QStringView attributes) {
        static const QRegularExpression start(QStringLiteral("(?:^|\\s)start\\s*=\\s*[\"']?\\s*([+-]?\\d{1,9})"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto m = start.match(attributes.toString());
        if (!m.hasMatch()) return;
        const int n = m.captured(1).toInt();
        if (n == 1) return;
        const QString added = declarations(QStringLiteral("-qt-list-number-prefix:") + QChar(kListStartMark) +
                                               QString::number(n) + QChar(kListStartMark),
                                           list.patchFresh);
        out_.insert(list.patchAt, added);
        list.patchAt += added.size() - (list.patchFresh ? 1 : 0);
        list.patchFresh = false;
    }

    // Where declarations go into a start tag written by the preparer: the end of its style
    // attribute, or a new one before the '>'.
    static std::pair<qsizetype, bool> styleInsert(const QString& tag) {
        static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*(\"[^\"]*\"|'[^']*')"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto m = style.match(tag);
        if (m.hasMatch()) return {m.capturedEnd(1) - 1, false};
        return {tag.size() - 1, true};
    }
    static QString declarations(const QString& css, bool newAttribute) {
        return newAttribute ? QStringLiteral(" style=\"") + css + u'"' : u';' + css;
    }

    // An item of the list that is open innermost: past each kImportListPiece items the list
    // goes on in a new piece, marked as one, with no margin between the pieces.
    void listItem(Open& list) {
        if (list.patchAt < 0 || list.items++ == 0 || (list.items - 1) % kImportListPiece != 0) return;
        // every piece's tag is the list's own with the declarations added
        patches_.emplace_back(list.patchAt, declarations(QStringLiteral("margin-bottom:0"), list.patchFresh));
        const auto [at, fresh] = styleInsert(list.tag);
        const QString added = declarations(QStringLiteral("margin-top:0;-qt-list-number-prefix:") + QChar(kListPieceMark), fresh);
        out_ += QStringLiteral("</") + list.name + u'>';
        out_ += QStringView(list.tag).left(at);
        out_ += added;
        list.patchAt = out_.size() - (fresh ? 1 : 0);   // before the quote that ends the style
        list.patchFresh = false;
        out_ += QStringView(list.tag).mid(at);
    }

    // The text of a script, a style sheet or a title goes through untouched (a style sheet
    // with its lengths made readable), up to its end tag.
    void rawText(const QString& name, bool keep) {
        qsizetype at = i_;
        while ((at = in_.indexOf(u"</", at)) >= 0) {
            if (in_.mid(at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0) break;
            at += 2;
        }
        const qsizetype stop = at < 0 ? in_.size() : at;
        if (keep) {
            const QStringView body = in_.mid(i_, stop - i_);
            if (name == QLatin1String("style")) out_ += CssForImport(body);
            else out_ += body;
        }
        i_ = stop;
    }

    void endTag(const QString& name) {
        const qsizetype last = qsizetype(open_.size()) - 1;
        for (qsizetype k = last; k >= 0 && last - k < kSearchLimit; --k) {
            if (open_[size_t(k)].name == name) {
                popTo(k, true);
                return;
            }
        }
        // An end tag that closes nothing: the import gets it as it was.
        out_ += QStringLiteral("</") + ownName(name) + u'>';
    }

    // The attributes with the style attribute's lengths made readable.
    static QString styled(QStringView attributes) {
        static const QRegularExpression style(QStringLiteral("(\\bstyle\\s*=\\s*)(\"[^\"]*\"|'[^']*')"),
                                              QRegularExpression::CaseInsensitiveOption);
        QString out;
        qsizetype from = 0;
        for (auto it = style.globalMatch(attributes); it.hasNext();) {
            const auto m = it.next();
            out += attributes.mid(from, m.capturedStart(2) - from);
            const QStringView value = m.capturedView(2);
            out += value.front();
            out += CssForImport(value.mid(1, value.size() - 2));
            out += value.back();
            from = m.capturedEnd(2);
        }
        out += attributes.mid(from);
        return out;
    }

    QStringView in_;
    qsizetype i_ = 0;
    QString out_;
    std::vector<Open> open_;
    QHash<QString, int> openCount_;   // open elements by name
    int kept_ = 0;
    bool cut_ = false;
    std::vector<std::pair<qsizetype, QString>> patches_;   // insertions into out_
};

double pointsPer(QStringView unit) {
    if (unit.compare(u"in", Qt::CaseInsensitive) == 0) return 72.0;
    if (unit.compare(u"cm", Qt::CaseInsensitive) == 0) return 72.0 / 2.54;
    if (unit.compare(u"mm", Qt::CaseInsensitive) == 0) return 72.0 / 25.4;
    if (unit.compare(u"pc", Qt::CaseInsensitive) == 0) return 12.0;
    if (unit.compare(u"px", Qt::CaseInsensitive) == 0) return 0.75;
    return 1.0;   // pt
}

QString number(double v) {
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    return s;
}

} // namespace

QString PrepareHtml(QStringView html, bool* cut) {
    Preparer p(html);
    QString out = p.run();
    if (cut) *cut = p.cut();
    return out;
}

QString CssForImport(QStringView css) {
    static const QRegularExpression declaration(QStringLiteral("([A-Za-z-]+)(\\s*:\\s*)([^;{}]*)"));
    static const QRegularExpression length(QStringLiteral("(-?(?:\\d+\\.?\\d*|\\.\\d+))(in|cm|mm|pc|pt|px)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = declaration.globalMatch(css); it.hasNext();) {
        const auto m = it.next();
        const QStringView value = m.capturedView(3);
        const QString property = m.captured(1).toLower();
        if (property == QLatin1String("background") || property == QLatin1String("background-color")) {
            QString v = value.trimmed().toString().toLower();
            v.remove(QLatin1String("!important"));
            v = v.trimmed();
            if (v == QLatin1String("transparent") || v == QLatin1String("inherit") || v == QLatin1String("none")) {
                out += css.mid(from, m.capturedStart(0) - from);
                from = m.capturedEnd(0);
                continue;
            }
        }
        if (!length.match(value).hasMatch()) continue;
        // Font sizes are read in points, every other length in pixels (96 to the inch).
        const bool font = property == QLatin1String("font-size") || property == QLatin1String("font");
        QString converted;
        qsizetype at = 0;
        for (auto lit = length.globalMatch(value); lit.hasNext();) {
            const auto l = lit.next();
            const QStringView unit = l.capturedView(2);
            const bool keep = font ? unit.compare(u"pt", Qt::CaseInsensitive) == 0
                                   : unit.compare(u"px", Qt::CaseInsensitive) == 0;
            converted += value.mid(at, l.capturedStart(0) - at);
            if (keep) {
                converted += l.capturedView(0);
            } else {
                const double pt = l.capturedView(1).toDouble() * pointsPer(unit);
                converted += font ? number(pt) + QStringLiteral("pt") : number(pt * 96.0 / 72.0) + QStringLiteral("px");
            }
            at = l.capturedEnd(0);
        }
        converted += value.mid(at);
        out += css.mid(from, m.capturedStart(3) - from);
        out += converted;
        from = m.capturedEnd(3);
    }
    out += css.mid(from);
    return out;
}

} // namespace rt
