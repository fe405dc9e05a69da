// The list box: rows and tags, sorting, selection and its change events,
// double-clicks, keys, mouse events, row drags and dropped files.
#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <set>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/SilenceEvents.h"
#include "tests/platform/controls/ControlsFixture.h"
#include "tests/support/TempDir.h"

namespace {

using vmtest::ControlsTest;

// Drives a list box both through its own calls and through Qt events sent to the tree widget
// beneath it, then compares what its handlers recorded. The fixture logs each Change and
// DoubleClick with the index the list reports at that moment, so a test can check order and
// position together. Mouse events go to the viewport, keys to the tree. Derived fixtures add sort
// directions and a recorder for row drags.
class ListBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        list = place<fw::ListBox>("LB0", 15, 130, 112, 755);
        list->SetHasHeader(true);
        list->SetInitialValue("ファイル名");
        list->Change = [this] { log.push_back("Change " + std::to_string(list->ListIndex())); };
        list->DoubleClick = [this] { log.push_back("DoubleClick " + std::to_string(list->ListIndex())); };
        // Lets pending events run before a test asks for row rectangles or the viewport's size.
        QApplication::processEvents();
    }
    // The cast is unchecked, so it holds only as long as the list's native widget is a
    // QTreeWidget.
    QTreeWidget* tree() const { return static_cast<QTreeWidget*>(list->NativeWidget()); }
    QWidget* viewport() const { return tree()->viewport(); }
    // The result is in viewport coordinates, which is where the tests send their mouse events. The
    // row must exist, since topLevelItem gives null for an index out of range.
    QPoint rowCenter(int row) const { return tree()->visualItemRect(tree()->topLevelItem(row)).center(); }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int i = 0; i < list->RowCount(); ++i) out.push_back(list->List(i));
        return out;
    }
    void fill(std::initializer_list<const char*> names) {
        for (const char* n : names) list->AddRow(n);
    }

    fw::ListBox* list = nullptr;
    std::vector<std::string> log;
};

TEST_F(ListBoxTest, HeadingRowsAndTags) {
    EXPECT_EQ(list->Heading(0), "ファイル名");
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->ListIndex(), -1);
    fill({"b", "A"});
    // The tag is given as a std::string because the any_cast below must name exactly the stored
    // type; a bare literal would be kept as a char pointer and the cast would throw.
    list->SetRowTag(1, std::string("A.rtfd"));
    EXPECT_EQ(list->LastIndex(), 1);
    EXPECT_EQ(std::any_cast<std::string>(list->RowTag(1)), "A.rtfd");
    // With two rows the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(list->List(2), fw::OutOfBoundsException);
    EXPECT_THROW(list->RemoveRow(-1), fw::OutOfBoundsException);
    EXPECT_TRUE(log.empty());   // adding rows selects none
}

// A direction, 1 for ascending or -1 for descending, and the row order it must give.
struct SortCase {
    const char* name;
    int direction;
    std::vector<std::string> expected;
};

class ListBoxSortTest : public ListBoxTest, public ::testing::WithParamInterface<SortCase> {};

// "A" and "a" are equal without case, as are "b" and the start of "B2". The input has "A" at row 1
// and "a" at row 4; ascending keeps that order, and descending gives the exact reverse, "a" before
// "A".
TEST_P(ListBoxSortTest, SortsTheSortColumnWithoutRegardToCaseAndKeepsTagsAndSelection) {
    fill({"b", "A", "c", "B2", "a"});
    // Each tag is made from its row's text, so after the sort a tag that stayed behind no longer
    // matches its row.
    for (int i = 0; i < list->RowCount(); ++i) list->SetRowTag(i, list->List(i) + ".RTFD");
    // "c" moves from row 2 to row 4 or row 0, so the selection must follow the row and not the
    // index.
    list->SetListIndex(2);   // "c"
    log.clear();
    list->SetColumnSortDirection(0, GetParam().direction);
    list->SetSortedColumn(0);
    list->Sort();
    EXPECT_EQ(rows(), GetParam().expected);
    for (int i = 0; i < list->RowCount(); ++i)
        EXPECT_EQ(std::any_cast<std::string>(list->RowTag(i)), list->List(i) + ".RTFD");
    EXPECT_EQ(list->List(list->ListIndex()), "c");
}

INSTANTIATE_TEST_SUITE_P(Directions, ListBoxSortTest,
                         ::testing::Values(SortCase{"Ascending", 1, {"A", "a", "b", "B2", "c"}},
                                           SortCase{"Descending", -1, {"c", "B2", "b", "a", "A"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, SelectionChangesRaiseChangeOncePerChange) {
    fill({"a", "b", "c"});
    list->SetListIndex(1);
    // Selecting the selected row again adds nothing to the log.
    list->SetListIndex(1);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, rowCenter(2));
    list->SetListIndex(-1);
    list->SetListIndex(0);
    // Row 0 is selected at this point, so emptying the list is itself a selection change and logs
    // "Change -1".
    list->DeleteAllRows();
    EXPECT_EQ(log, (std::vector<std::string>{"Change 1", "Change 2", "Change -1", "Change 0", "Change -1"}));
    EXPECT_THROW(list->SetListIndex(0), fw::OutOfBoundsException);
    fill({"a"});
    {
        fw::SilenceEvents quiet;
        // The index still moves to 0 while events are silenced; only the log stays at its five
        // entries.
        list->SetListIndex(0);
    }
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(list->ListIndex(), 0);
}

TEST_F(ListBoxTest, DoubleClickOnARowComesAfterItsSelection) {
    fill({"a", "b"});
    // The click may log a selection change first, so only the last entry is compared.
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, rowCenter(1));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "DoubleClick 1");
    log.clear();
    // Below the last row there is no row to open.
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, QPoint(20, viewport()->height() - 5));
    // rfind with position 0 tests for a prefix. A Change entry is allowed here, a DoubleClick is
    // not.
    for (auto& l : log) EXPECT_EQ(l.rfind("DoubleClick", 0), std::string::npos) << l;
}

TEST_F(ListBoxTest, KeysThatKeyDownTakesOrThatTheListRefusesMoveNothing) {
    fill({"a", "b", "c"});
    list->SetListIndex(0);
    viewport()->setFocus();
    std::vector<std::string> keys;
    // Returning true takes the key away from the list. The down arrow arrives as the character
    // "\x1f", the letter key as "c".
    list->KeyDown = [&](const std::string& k) { keys.push_back(k); return true; };
    QTest::keyClick(tree(), Qt::Key_Down);
    // Qt's item views search by typed letters, so a "c" that got through would select row 2.
    QTest::keyClick(tree(), Qt::Key_C);
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(keys, (std::vector<std::string>{"\x1f", "c"}));

    list->KeyDown = nullptr;
    // With no handler left, it is this setting alone that must keep the same two keys from moving
    // the selection.
    list->SetTakesKeyboardInput(false);
    QTest::keyClick(tree(), Qt::Key_Down);
    QTest::keyClick(tree(), Qt::Key_C);
    EXPECT_EQ(list->ListIndex(), 0);

    list->SetTakesKeyboardInput(true);
    // The counterpart of the checks above: the same key does move the selection once input is
    // allowed, so the earlier zeros were no accident of focus.
    QTest::keyClick(tree(), Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(ListBoxTest, MouseDownTrueTakesThePressWithItsDragAndRelease) {
    fill({"a", "b"});
    std::vector<std::string> mouse;
    // The handler captures this by reference, so changing it later changes the answer without a
    // new handler.
    bool take = true;
    list->MouseDown = [&](int x, int y) { mouse.push_back("down " + std::to_string(x) + "," + std::to_string(y)); return take; };
    list->MouseDrag = [&](int x, int y) { mouse.push_back("drag " + std::to_string(x) + "," + std::to_string(y)); };
    list->MouseUp = [&](int x, int y) { mouse.push_back("up " + std::to_string(x) + "," + std::to_string(y)); };
    const QPoint p = rowCenter(1);
    // The handlers report positions within the whole list, header included, while the events are
    // sent in viewport coordinates; the expected values have to be mapped.
    const QPoint inList = viewport()->mapTo(tree(), p);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, p);
    // A move has no button of its own, hence NoButton, but the left button must be listed as held
    // for it to count as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(3, 0)), viewport()->mapToGlobal(QPointF(p + QPoint(3, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &move);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(list->ListIndex(), -1);   // the list did not see the press
    const std::string at = std::to_string(inList.x()) + "," + std::to_string(inList.y());
    const std::string moved = std::to_string(inList.x() + 3) + "," + std::to_string(inList.y());
    EXPECT_EQ(mouse, (std::vector<std::string>{"down " + at, "drag " + moved, "up " + at}));

    mouse.clear();
    take = false;
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(list->ListIndex(), 1);
    // The click included a release, yet no "up" follows: MouseUp comes only for a press that
    // MouseDown took.
    EXPECT_EQ(mouse, (std::vector<std::string>{"down " + at}));
}

// Adds two rows and a drag performer that only notes the dragged text, so a drag that is let
// through shows up in dragged.
class ListBoxDragTest : public ListBoxTest {
protected:
    void SetUp() override {
        ListBoxTest::SetUp();
        fill({"Memo", "Note"});
        fw::services().dragPerformer = [this](fw::ListBox&, fw::DragItem& d) { dragged.push_back(d.Text()); };
    }
    void dragRow(int row) {
        const QPoint p = rowCenter(row);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, p);
        // The moves lie 4, 16, 28 and 40 pixels to the right of the press, so the pointer leaves
        // the row's centre in steps, going from below to above Qt's usual start distance of 10.
        for (int dx = 4; dx <= 40; dx += 12) {
            const QPointF to = p + QPoint(dx, 2);
            QMouseEvent move(QEvent::MouseMove, to, viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport(), &move);
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, p + QPoint(40, 2));
    }
    std::vector<std::string> dragged;
};

TEST_F(ListBoxDragTest, DragRowDecidesWhetherTheRowDragGoesOn) {
    std::vector<int> asked;
    bool allow = true;
    list->DragRow = [&](fw::DragItem& d, int row) {
        asked.push_back(row);
        // The item already carries the row's text when the handler is asked.
        EXPECT_EQ(d.Text(), list->List(row));
        return allow;
    };
    dragRow(1);   // dragging is off until the list allows it
    EXPECT_TRUE(asked.empty());
    list->SetAllowRowDragging(true);
    dragRow(1);
    allow = false;
    dragRow(0);
    EXPECT_EQ(asked, (std::vector<int>{1, 0}));
    // Row 1 was allowed and row 0 refused, so both were asked about but only "Note" was dragged.
    EXPECT_EQ(dragged, (std::vector<std::string>{"Note"}));
}

TEST_F(ListBoxTest, DroppedFilesReachDropObjectOnceTheListAcceptsThem) {
    vmtest::TempDir dir;
    dir.write("Memo.RTFD", "");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("Memo.RTFD")))});
    std::vector<std::string> dropped;
    list->DropObject = [&](fw::DragItem& item, int) {
        for (auto& f : item.Files()) dropped.push_back(f->Name());
    };
    // Sends a fresh enter event on each call and tells whether it was accepted, so the same drag
    // can be tried before and after the list takes files.
    auto enter = [&] {
        QDragEnterEvent e(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &e);
        return e.isAccepted();
    };
    EXPECT_FALSE(enter());   // passed on to the window
    list->AcceptFileDrop("");
    EXPECT_TRUE(enter());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &drop);
    EXPECT_EQ(dropped, (std::vector<std::string>{"Memo.RTFD"}));
}

TEST_F(ListBoxTest, CellBackgroundPaintIsAskedForEveryShownCell) {
    fill({"a", "b"});
    std::set<int> painted;
    list->CellBackgroundPaint = [&](fw::Graphics&, int row, int column) {
        // Packs row and column into one number: rows 0 and 1 in column 0 give 0 and 10. A set is
        // used because a cell may be painted more than once.
        painted.insert(row * 10 + column);
        return false;
    };
    // repaint paints at once, unlike update, so the set is filled by the time it is compared.
    tree()->viewport()->repaint();
    EXPECT_EQ(painted, (std::set<int>{0, 10}));
}

} // namespace

namespace {

TEST_F(ListBoxTest, ColumnWidthsFollowTheViewport) {
    list->SetColumnCount(2);
    // The first column is fixed at 40 pixels and the star takes what is left of the viewport.
    list->SetColumnWidths("40,*");
    QApplication::processEvents();
    const int room = viewport()->width();
    EXPECT_EQ(tree()->header()->sectionSize(0), 40);
    EXPECT_EQ(tree()->header()->sectionSize(1), room - 40);
    for (int i = 0; i < 200; ++i) list->AddRow(std::vector<std::string>{"row", std::to_string(i)});
    QTest::qWait(50);   // the vertical scroll bar takes its room
    // Without this the last check could pass with no scroll bar shown and the widths never
    // recomputed.
    ASSERT_LT(viewport()->width(), room);
    EXPECT_EQ(tree()->header()->sectionSize(1), viewport()->width() - 40);
}

} // namespace
