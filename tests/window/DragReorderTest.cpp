// Reordering the list by dragging an entry with the mouse, driven by the
// events a real mouse sends.
#include "WindowUnderTest.h"

#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

namespace orvanel::testing {

// Tests for reordering by dragging; some use synthetic mouse events and some call the form's mouse
// handlers directly.
class DragReorderTest : public QObject {
    Q_OBJECT
private slots:
    void drag_data();
    void drag();
    void movingAfterTheReleaseChangesNothing();
    void scrollsByTheScreenRow_data();
    void scrollsByTheScreenRow();
    void doubleClickBelowTheEntriesRemovesTheSelected();
};

using orvanel::window::Pointer;

namespace {

QTreeWidget* listOf(WindowUnderTest& w) { return w.control<QTreeWidget>("ListView1"); }

// Positions count from 1, so position 1 is top-level item 0. The point is the centre of that row
// in viewport coordinates.
QPoint centreOf(QTreeWidget* list, int position)
{
    return list->visualItemRect(list->topLevelItem(position - 1)).center();
}

// Move events carry no changed button, with `held` naming the buttons still down, while presses,
// releases and double-clicks carry the left button. The global position comes from mapping `at`
// through the viewport.
void send(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Press on entry `from`, move over each of `over` in turn, release.
void dragOver(QTreeWidget* list, int from, const QList<int>& over)
{
    // Releases over the last entry passed over, or over the start entry when `over` is empty.
    QWidget* viewport = list->viewport();
    send(viewport, QEvent::MouseButtonPress, centreOf(list, from), Qt::LeftButton);
    for (const int position : over)
        send(viewport, QEvent::MouseMove, centreOf(list, position), Qt::LeftButton);
    send(viewport, QEvent::MouseButtonRelease, centreOf(list, over.isEmpty() ? from : over.constLast()), Qt::NoButton);
}

}  // namespace

// from, over and selected are list positions counting from 1. busy puts the pointer into the wait
// state first, and selected is where the selection should end.
void DragReorderTest::drag_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("over");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selected");
    const QStringList abcd{"A", "B", "C", "D"};
    // clang-format off
    QTest::newRow("slow walk down")   << abcd << 1 << QList<int>{2, 3, 4} << false << QStringList{"B", "C", "D", "A"} << 4;
    // A move straight to D trades only positions 1 and 4, so B and C keep their places.
    QTest::newRow("jump")             << abcd << 1 << QList<int>{4}       << false << QStringList{"D", "B", "C", "A"} << 4;
    // Going up from 4, ABCD becomes ABDC and then ADBC, leaving D selected at position 2.
    QTest::newRow("slow walk up")     << abcd << 4 << QList<int>{3, 2}    << false << QStringList{"A", "D", "B", "C"} << 2;
    QTest::newRow("over itself")      << abcd << 2 << QList<int>{2}       << false << abcd << 2;
    // Entries with the same path are not traded, so the order and the selection stay as they were.
    QTest::newRow("equal paths never trade") << QStringList{"A", "B", "A"} << 1 << QList<int>{3} << false << QStringList{"A", "B", "A"} << 1;
    // Passing over the equal entry at 2 changes nothing; reaching B at 3 trades positions 1 and 3
    // to give BAA, with the selection at 3.
    QTest::newRow("past an equal path") << QStringList{"A", "A", "B"} << 1 << QList<int>{2, 3} << false << QStringList{"B", "A", "A"} << 3;
    // Reordering still works while the wait pointer is up, and the wait pointer remains
    // afterwards.
    QTest::newRow("during a run")     << abcd << 1 << QList<int>{2}       << true  << QStringList{"B", "A", "C", "D"} << 2;
    // clang-format on
}

void DragReorderTest::drag()
{
    QFETCH(QStringList, entries);
    QFETCH(int, from);
    QFETCH(QList<int>, over);
    QFETCH(bool, busy);
    QFETCH(QStringList, after);
    QFETCH(int, selected);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    w.form.show();
    w.addEntries(entries);
    if (busy)
        w.form.pointer().set(Pointer::Wait);

    dragOver(listOf(w), from, over);

    QCOMPARE(w.entries(), after);
    QCOMPARE(w.form.fileList().selectedPosition(), selected);
    QCOMPARE(w.form.pointer().current(), busy ? Pointer::Wait : Pointer::Default);
    // Back to the list's own pointer after the release.
    QVERIFY(!listOf(w)->viewport()->testAttribute(Qt::WA_SetCursor));
}

void DragReorderTest::movingAfterTheReleaseChangesNothing()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    w.form.show();
    w.addEntries({"A", "B", "C"});
    QTreeWidget* list = listOf(w);
    dragOver(list, 1, {});
    // A move with no button held after the release must not start a new reorder.
    send(list->viewport(), QEvent::MouseMove, centreOf(list, 3), Qt::NoButton);
    QCOMPARE(w.entries(), (QStringList{"A", "B", "C"}));
}

void DragReorderTest::scrollsByTheScreenRow_data()
{
    QTest::addColumn<int>("screenRow");
    QTest::addColumn<bool>("atTop");    // entry 31 stands at the top (else the bottom) of the view
    QTest::addColumn<int>("revealed");  // the entry scrolled into view, 0 for none
    // The pointer's screen row alone decides the scroll: at 300 entry 30 is brought into view, at
    // 330 nothing scrolls, and at 370 entry 32 is brought into view.
    QTest::newRow("high on the screen") << 300 << true << 30;
    QTest::newRow("in the middle") << 330 << true << 0;
    QTest::newRow("low on the screen") << 370 << false << 32;
}

void DragReorderTest::scrollsByTheScreenRow()
{
    QFETCH(int, screenRow);
    QFETCH(bool, atTop);
    QFETCH(int, revealed);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    w.form.show();
    QStringList many;
    for (int i = 1; i <= 60; ++i)
        many << QString("/d/%1.xlsx").arg(i);
    w.addEntries(many);
    QTreeWidget* list = listOf(w);
    QCursor::setPos(10, screenRow);
    // This checks where the pointer actually landed, since moving it may have no effect on some
    // platforms.
    if (QCursor::pos().y() != screenRow)
        QSKIP("this platform does not place the pointer");
    // Top-level item 30 is entry 31, since positions count from 1.
    list->scrollToItem(list->topLevelItem(30),
                       atTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::PositionAtBottom);
    const int before = list->verticalScrollBar()->value();

    // The neighbour of entry 31 inside the view is dragged onto it.
    const int from = atTop ? 32 : 30;
    // The handlers are called directly, in the order a click and drag would reach them, so that
    // only the pointer's screen row varies from row to row.
    w.form.fileList().select(from);
    w.form.ListView1_ItemClick();
    w.form.ListView1_MouseDown();
    w.form.ListView1_MouseMove(centreOf(list, 31));
    w.form.ListView1_MouseUp();

    // The dragged entry always ends at position 31, whether the view scrolled or not.
    QCOMPARE(w.form.fileList().selectedPosition(), 31);
    if (revealed == 0) {
        QCOMPARE(list->verticalScrollBar()->value(), before);
    } else {
        QVERIFY(list->verticalScrollBar()->value() != before);
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->topLevelItem(revealed - 1))));
    }
}

void DragReorderTest::doubleClickBelowTheEntriesRemovesTheSelected()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    w.form.show();
    w.addEntries({"A", "B", "C"});
    w.form.fileList().select(2);
    QTreeWidget* list = listOf(w);
    QWidget* viewport = list->viewport();
    // This point is five pixels above the bottom of the viewport; with three entries it lies below
    // the last row, as the next line asserts.
    const QPoint below(10, viewport->height() - 5);
    QVERIFY(list->itemAt(below) == nullptr);

    // As a real mouse sends it: press, release, press, double-click, release.
    send(viewport, QEvent::MouseButtonPress, below, Qt::LeftButton);
    send(viewport, QEvent::MouseButtonRelease, below, Qt::NoButton);
    send(viewport, QEvent::MouseButtonPress, below, Qt::LeftButton);
    send(viewport, QEvent::MouseButtonDblClick, below, Qt::LeftButton);
    send(viewport, QEvent::MouseButtonRelease, below, Qt::NoButton);

    // The double-click on empty space removes the selected entry B and leaves the others in order.
    QCOMPARE(w.entries(), (QStringList{"A", "C"}));
}

}  // namespace orvanel::testing

// QTEST_MAIN runs every slot; the moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(orvanel::testing::DragReorderTest)
#include "DragReorderTest.moc"
