#pragma once
// Tables nested `depth` deep, in RTF and in HTML, for the tests of how deep a table the
// view takes: each level's cell holds "L<k>;", then the next table, then "E<k>;", so a
// test can tell every level's text was kept and in its order.
#include <QByteArray>

namespace vmtest {

inline QByteArray NestedTablesRtf(int depth) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int k = 1; k <= depth; ++k) rtf += "\\pard\\intbl\\itap" + QByteArray::number(k) + " L" + QByteArray::number(k) + ";\\par ";
    for (int k = depth; k >= 1; --k) {
        const QByteArray w = QByteArray::number(9000 - k * 100);
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(k) + " E" + QByteArray::number(k) + ";";
        rtf += k == 1 ? "\\cell\\trowd\\cellx" + w + "\\row " : "\\nestcell{\\*\\nesttableprops\\trowd\\cellx" + w + "\\nestrow}";
    }
    return rtf + "\\pard after}";
}

inline QByteArray NestedTablesHtml(int depth) {
    QByteArray html = "<html><body>";
    for (int k = 1; k <= depth; ++k) html += "<table><tr><td>L" + QByteArray::number(k) + ";</td><td>";
    for (int k = depth; k >= 1; --k) html += "E" + QByteArray::number(k) + ";</td></tr></table>";
    return html + "<p>after</p></body></html>";
}

} // namespace vmtest
