// Rich text from other programs, pasted or dropped into the view: read with the limits of an
// opened file (nesting cut, long lists in pieces), told once, and put beside what the
// document holds without mixing with it. Copies carry where a numbered list starts.
#include <QBuffer>
#include <QClipboard>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <functional>
#include <set>

#include "platform/richtext/HtmlSource.h"
#include "platform/richtext/QtListFormats.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextFileReader.h"
#include "tests/support/NestedTables.h"
#include "tests/platform/appkit/AppKitFixture.h"

namespace {

using vmtest::AppKitTest;

QByteArray nestedDivs(int depth) {
    return "<html><body>" + QByteArray("<div>").repeated(depth) + "L1;E1;" + QByteArray("</div>").repeated(depth) +
           "<p>after</p></body></html>";
}

QByteArray htmlList(int items, const QByteArray& tag = "ol") {
    QByteArray html = "<html><body><p>before</p><" + tag + ">";
    for (int i = 0; i < items; ++i) html += "<li>item " + QByteArray::number(i) + "</li>";
    return html + "</" + tag + "><p>after</p></body></html>";
}

QByteArray rtfList(int items, int start = 1) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0"
                     "\\levelstartat" + QByteArray::number(start) +
                     "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
                     "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\\f0\\fs24 before\\par ";
    for (int i = 0; i < items; ++i) rtf += "\\pard\\ls1\\ilvl0 item " + QByteArray::number(i) + "\\par ";
    return rtf + "\\pard after}";
}

int deepestTable(QTextFrame* frame) {
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, deepestTable(child) + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    return deepest;
}

// The numbers of the list items, in order, and how many Qt lists hold them.
struct Items {
    std::vector<int> numbers;
    int lists = 0;
};
Items listItems(const QTextDocument& doc) {
    Items out;
    std::set<const QTextList*> lists;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (const QTextList* l = b.textList()) {
            out.numbers.push_back(rt::ListItemNumber(b));
            lists.insert(l);
        }
    out.lists = int(lists.size());
    return out;
}

std::vector<int> counting(int from, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(from + i);
    return v;
}

QMimeData* mimeOf(const QString& type, const QByteArray& bytes, const QString& plain = QString()) {
    auto* mime = new QMimeData;
    if (type == QLatin1String("text/html")) mime->setHtml(QString::fromUtf8(bytes));
    else mime->setData(type, bytes);
    if (!plain.isNull()) mime->setText(plain);
    return mime;
}

class PasteBounds : public AppKitTest {
protected:
    void SetUp() override {
        AppKitTest::SetUp();
        services->msgBox = [this](const std::string& text) { told.push_back(text); };
        send(view, "setRichText:", objc::YES);
        send(view, "setString:", "");
    }

    // The data put in as the user does it: Ctrl+V, or dropped at the start of the text.
    enum class Door { Paste, Drop };
    void putIn(Door door, QMimeData* mime) {
        if (door == Door::Paste) {
            QGuiApplication::clipboard()->setMimeData(mime);
            view->focus();
            QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        } else {
            const QPointF at(5, 5);
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor()->viewport(), &enter);
            QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor()->viewport(), &drop);
            EXPECT_TRUE(drop.isAccepted());
            delete mime;
        }
        QApplication::processEvents();
    }

    QTextDocument& doc() { return *view->document(); }
    std::vector<std::string> told;
};

// Each shape that once stopped the window, through each door: the result has the shape an
// opened file of it has, and what a limit cut is told once.
TEST_F(PasteBounds, HostileRichTextIsReadWithTheLimitsOfAnOpenedFile) {
    const int cap = rt::kMaxTableDepthInView;
    const int longList = rt::kListPiece * 3 + 5;
    struct Case {
        const char* name;
        const char* type;
        QByteArray data;
        int tables;             // the deepest table nesting afterwards
        int listItems;          // items of the one list pasted, numbered from 1 on
        const char* toldPart;   // a sentence of the message, or nullptr for none
    };
    const Case cases[] = {
        {"html tables nested past the cap", "text/html", vmtest::NestedTablesHtml(cap + 3), cap, 0, "表"},
        {"rtf tables nested past the cap", "text/rtf", vmtest::NestedTablesRtf(cap + 3), cap, 0, "表"},
        {"html divs nested past the cap", "text/html", nestedDivs(rt::kMaxHtmlDepth + 20), 0, 0, "512"},
        {"html long flat list", "text/html", htmlList(longList), 0, longList, nullptr},
        {"rtf long flat list", "text/rtf", rtfList(longList), 0, longList, nullptr},
        {"qt's own html of nested tables", "application/x-qrichtext", vmtest::NestedTablesHtml(cap + 2), cap, 0, "表"},
    };
    for (Door door : {Door::Paste, Door::Drop}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (door == Door::Paste ? ", pasted" : ", dropped"));
            send(view, "setString:", "");
            told.clear();
            putIn(door, mimeOf(QString::fromLatin1(k.type), k.data));
            EXPECT_EQ(deepestTable(doc().rootFrame()), k.tables);
            const QString text = doc().toPlainText();
            EXPECT_TRUE(text.contains(QStringLiteral("after"))) << text.left(200).toStdString();
            if (k.tables || QByteArray(k.name).contains("divs")) {
                EXPECT_TRUE(text.contains(QStringLiteral("L1;")) && text.contains(QStringLiteral("E1;")));
                EXPECT_LT(text.indexOf(QStringLiteral("L1;")), text.indexOf(QStringLiteral("after")));
            }
            const Items items = listItems(doc());
            EXPECT_EQ(items.numbers, counting(1, k.listItems));
            if (k.listItems) EXPECT_GT(items.lists, 1) << "one Qt list: each item added revisits all before it";
            if (k.toldPart) {
                ASSERT_EQ(told.size(), 1u);
                EXPECT_NE(told[0].find(k.toldPart), std::string::npos) << told[0];
                EXPECT_NE(told[0].find(door == Door::Paste ? "ペースト" : "ドロップ"), std::string::npos) << told[0];
            } else {
                EXPECT_TRUE(told.empty()) << told.front();
            }
        }
    }
}

// Lists pasted into a document that has one already keep their own numbers, in the view and
// in a save: the pieces of each long list count on from its own start.
TEST_F(PasteBounds, ListsPastedBesideOthersKeepTheirOwnNumbers) {
    const int n = rt::kListPiece * 2 + 7;
    send(view, "setSmartInsertDeleteEnabled:", objc::NO);   // no space of its own between the pastes
    rt::ToQTextDocument(rt::ReadRTF(rtfList(3)), doc());
    QTextCursor end(&doc());
    end.movePosition(QTextCursor::End);
    editor()->item()->setTextCursor(end);
    putIn(Door::Paste, mimeOf(QStringLiteral("text/rtf"), rtfList(n, 10)));
    putIn(Door::Paste, mimeOf(QStringLiteral("text/html"), htmlList(n)));
    std::vector<int> expected = counting(1, 3);
    for (int k : counting(10, n)) expected.push_back(k);
    for (int k : counting(1, n)) expected.push_back(k);
    EXPECT_EQ(listItems(doc()).numbers, expected);

    const rt::Document saved = rt::FromQTextDocument(doc());
    ASSERT_EQ(saved.lists.size(), 3u);
    std::vector<int> starts, listOf;
    for (const rt::List& l : saved.lists) starts.push_back(l.levels.at(0).start);
    EXPECT_EQ(starts, (std::vector<int>{1, 10, 1}));
    for (const rt::Paragraph& p : saved.paragraphs) {
        const int list = saved.paragraphFormats[size_t(p.format)].list;
        if (list >= 0 && (listOf.empty() || listOf.back() != list)) listOf.push_back(list);
    }
    EXPECT_EQ(listOf.size(), 3u) << "a list's items are not all together";

    // Each paste is one step of undo.
    const QString before = doc().toPlainText();
    doc().undo();
    EXPECT_EQ(listItems(doc()).numbers.size(), size_t(3 + n));
    doc().undo();
    EXPECT_EQ(listItems(doc()).numbers, counting(1, 3));
    doc().redo();
    doc().redo();
    EXPECT_TRUE(doc().toPlainText() == before);
    EXPECT_EQ(listItems(doc()).numbers, expected);
}

QByteArray png(QColor colour) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(colour);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return buf.data();
}

// A picture pasted beside one the document has shows and saves as itself, and that one too.
TEST_F(PasteBounds, PastedPicturesKeepTheirOwnBytesBesideTheDocumentsOwn) {
    const QByteArray red = png(Qt::red), blue = png(Qt::blue);
    rt::ToQTextDocument(rt::ReadRTF("{\\rtf1 own {\\pict\\pngblip " + red.toHex() + "} end}"), doc());
    QTextCursor end(&doc());
    end.movePosition(QTextCursor::End);
    editor()->item()->setTextCursor(end);
    putIn(Door::Paste, mimeOf(QStringLiteral("text/rtf"), "{\\rtf1 pasted {\\pict\\pngblip " + blue.toHex() + "}\\par}"));
    std::vector<QByteArray> shown;
    for (QTextBlock b = doc().begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                shown.push_back(doc().resource(QTextDocument::ImageResource,
                                               QUrl(it.fragment().charFormat().toImageFormat().name())).toByteArray());
    EXPECT_EQ(shown, (std::vector<QByteArray>{red, blue}));
    const rt::Document saved = rt::FromQTextDocument(doc());
    ASSERT_EQ(saved.attachments.size(), 2u);
    EXPECT_EQ(saved.attachments[0].data, red);
    EXPECT_EQ(saved.attachments[1].data, blue);
}

// A picture copied within the view, or dragged there, comes back as itself: its HTML names
// it by the view's own name for it, which is no file.
TEST_F(PasteBounds, APictureCopiedOrDraggedWithinTheViewStaysItself) {
    const QByteArray red = png(Qt::red);
    for (Door door : {Door::Paste, Door::Drop}) {
        SCOPED_TRACE(door == Door::Paste ? "pasted" : "dropped");
        rt::ToQTextDocument(rt::ReadRTF("{\\rtf1 own {\\pict\\pngblip " + red.toHex() + "} end}"), doc());
        QTextCursor all(&doc());
        all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        editor()->item()->setTextCursor(all);
        editor()->copy(false);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        // what a drag from the view carries: Qt's own HTML
        auto* mime = new QMimeData;
        mime->setHtml(copied->html());
        mime->setText(copied->text());
        QTextCursor end(&doc());
        end.movePosition(QTextCursor::End);
        editor()->item()->setTextCursor(end);
        putIn(door, mime);
        const rt::Document saved = rt::FromQTextDocument(doc());
        ASSERT_EQ(saved.attachments.size(), 2u);
        EXPECT_EQ(saved.attachments[1].data, red);
    }
}

// A copy of a list that starts at another number carries its start in both rich flavours:
// other programs and a paste here number it from there.
TEST_F(PasteBounds, ACopiedListKeepsItsStartInHtmlAndRtf) {
    struct Case {
        const char* name;
        int items, start;
    };
    for (const Case& k : {Case{"short, from 5", 3, 5}, Case{"in pieces, from 10", rt::kListPiece * 2 + 3, 10},
                          Case{"from 1", 2, 1}}) {
        SCOPED_TRACE(k.name);
        rt::ToQTextDocument(rt::ReadRTF(rtfList(k.items, k.start)), doc());
        QTextCursor all(&doc());
        all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        editor()->item()->setTextCursor(all);
        editor()->copy(false);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        const QString html = copied->html();
        const QByteArray rtf = copied->data(QStringLiteral("text/rtf"));
        EXPECT_EQ(html.count(QStringLiteral("<ol")), 1) << html.toStdString();
        if (k.start != 1) EXPECT_TRUE(html.contains(QStringLiteral("<ol start=\"%1\"").arg(k.start))) << html.toStdString();
        else EXPECT_FALSE(html.contains(QStringLiteral("start="))) << html.toStdString();
        EXPECT_FALSE(html.contains(QChar(0x2064))) << "the mark is left in the HTML";
        EXPECT_TRUE(rtf.contains("\\levelstartat" + QByteArray::number(k.start))) << rtf.toStdString();
        for (const char* flavour : {"text/html", "text/rtf"}) {
            SCOPED_TRACE(flavour);
            send(view, "setString:", "");
            putIn(Door::Paste, mimeOf(QString::fromLatin1(flavour), QString::fromLatin1(flavour) == "text/html" ? html.toUtf8() : rtf));
            EXPECT_EQ(listItems(doc()).numbers, counting(k.start, k.items));
        }
    }
}

// Each shape fuzzing found or that once stopped the window, pasted by its kind, comes in as
// the same file opened: the same text, and the same sentences told of what was left out.
TEST_F(PasteBounds, FuzzRegressionsPasteAsTheyOpen) {
    QDirIterator it(QStringLiteral(VM_SOURCE_DIR "/fuzz/regressions"), QDir::Files);
    int pasted = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QTextDocument opened;
        QStringList leftOut;
        if (!rt::ReadTextFileIntoQTextDocument(path, opened, &leftOut)) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const bool html = path.endsWith(QLatin1String(".html"));
        send(view, "setString:", "");
        told.clear();
        putIn(Door::Paste, mimeOf(html ? QStringLiteral("text/html") : QStringLiteral("text/rtf"), f.readAll()));
        ++pasted;
        EXPECT_TRUE(doc().toPlainText() == opened.toPlainText()) << doc().toPlainText().left(100).toStdString();
        EXPECT_LE(deepestTable(doc().rootFrame()), rt::kMaxTableDepthInView);
        if (leftOut.isEmpty()) {
            EXPECT_TRUE(told.empty());
        } else {
            ASSERT_EQ(told.size(), 1u);
            for (const QString& sentence : leftOut) EXPECT_NE(told[0].find(sentence.toStdString()), std::string::npos) << told[0];
        }
    }
    EXPECT_GT(pasted, 0);
}

} // namespace
