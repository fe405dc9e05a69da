#include "platform/richtext/RubyField.h"

namespace rt {

namespace {

// Characters an EQ argument escapes with a backslash.
bool escaped(QChar c) { return c == u'(' || c == u')' || c == u',' || c == u'\\' || c == u';'; }

// Where the base text of `inst` lies: after the last comma of the \o(...) group, up to its
// closing parenthesis. The first argument must be a raised reading (\s\up).
bool baseRange(const QString& inst, qsizetype& from, qsizetype& to) {
    const QString t = inst.trimmed();
    if (!t.startsWith(QLatin1String("EQ"), Qt::CaseInsensitive)) return false;
    const qsizetype o = inst.indexOf(QLatin1String("\\o"), 0, Qt::CaseInsensitive);
    if (o < 0) return false;
    const qsizetype open = inst.indexOf(u'(', o);
    if (open < 0) return false;
    // between \o and "(" only its alignment switches (\al, \ac, \ar, \ad ...)
    for (qsizetype i = o + 2; i < open; ++i)
        if (!inst.at(i).isLetter() && inst.at(i) != u'\\' && inst.at(i) != u' ') return false;
    int depth = 0;
    qsizetype comma = -1;
    for (qsizetype i = open; i < inst.size(); ++i) {
        const QChar c = inst.at(i);
        if (c == u'\\' && i + 1 < inst.size() && escaped(inst.at(i + 1)) && inst.at(i + 1) != u'\\') {
            ++i;
            continue;
        }
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth == 0) {
                if (comma < 0) return false;
                const QString reading = inst.mid(open + 1, comma - open - 1);
                if (!reading.contains(QLatin1String("\\s\\up"), Qt::CaseInsensitive)) return false;
                from = comma + 1;
                to = i;
                return true;
            }
        } else if (c == u',' && depth == 1) {
            comma = i;
        }
    }
    return false;
}

} // namespace

bool RubyBase(const QString& inst, QString* base) {
    qsizetype from = 0, to = 0;
    if (!baseRange(inst, from, to)) return false;
    QString b;
    for (qsizetype i = from; i < to; ++i) {
        if (inst.at(i) == u'\\' && i + 1 < to && escaped(inst.at(i + 1))) ++i;
        b.append(inst.at(i));
    }
    if (b.isEmpty()) return false;
    if (base) *base = b;
    return true;
}

QString RubyWithBase(const QString& inst, const QString& base) {
    qsizetype from = 0, to = 0;
    if (!baseRange(inst, from, to) || base.isEmpty()) return {};
    QString b;
    for (QChar c : base) {
        if (escaped(c)) b.append(u'\\');
        b.append(c);
    }
    return inst.left(from) + b + inst.mid(to);
}

} // namespace rt
