// Removing, moving and clearing list entries by hand, and that none of it
// happens while the wait pointer shows.
#include "WindowUnderTest.h"

#include <QTreeWidget>

namespace orvanel::testing {

// A data-driven test in which each row of edit_data is applied by edit to a freshly loaded window.
class ListEditingTest : public QObject {
    Q_OBJECT
private slots:
    void edit_data();
    void edit();
};

using orvanel::testing::WindowUnderTest;
using orvanel::window::Pointer;

// Each row gives the starting entries, the 1-based selected position (0 for none), the action,
// whether the wait pointer is set, and the expected entries, selected position and list focus
// afterwards.
void ListEditingTest::edit_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selectedAfter");
    // A mouse press on the list gives it the focus by itself.
    QTest::addColumn<bool>("listFocused");
    const QStringList abc{"/d/A.xlsx", "/d/B.xlsx", "/d/C.xlsx"};
    // Two equal paths show that moving works by position: selecting the first A and moving it down
    // gives B, A, A with position 2 selected, not the later A.
    const QStringList twice{"/d/A.xlsx", "/d/B.xlsx", "/d/A.xlsx"};
    // clang-format off
    QTest::newRow("Move Up the middle")    << abc << 2 << "PushButton3" << false << QStringList{"/d/B.xlsx", "/d/A.xlsx", "/d/C.xlsx"} << 1 << true;
    QTest::newRow("Move Up the first")     << abc << 1 << "PushButton3" << false << abc << 1 << true;
    QTest::newRow("Move Down the middle")  << abc << 2 << "PushButton5" << false << QStringList{"/d/A.xlsx", "/d/C.xlsx", "/d/B.xlsx"} << 3 << true;
    QTest::newRow("Move Down the last")    << abc << 3 << "PushButton5" << false << abc << 3 << true;
    QTest::newRow("Move Down one of two equal") << twice << 1 << "PushButton5" << false << QStringList{"/d/B.xlsx", "/d/A.xlsx", "/d/A.xlsx"} << 2 << true;
    // With no entries, the move buttons leave focus off the list, while with entries but none
    // selected (the row below) the list still ends up focused.
    QTest::newRow("Move Up on an empty list")   << QStringList{} << 0 << "PushButton3" << false << QStringList{} << 0 << false;
    QTest::newRow("Move Down on an empty list") << QStringList{} << 0 << "PushButton5" << false << QStringList{} << 0 << false;
    QTest::newRow("Move Up, none selected") << abc << 0 << "PushButton3" << false << abc << 0 << true;
    QTest::newRow("Clear List")            << abc << 2 << "PushButton6" << false << QStringList{} << 0 << false;
    // Each Delete variant removes the selected entry whatever modifier is held, and leaves nothing
    // selected; keyClick sends the key straight to the list, so focus stays on Combo1.
    QTest::newRow("Delete")                << abc << 2 << "Delete" << false << QStringList{"/d/A.xlsx", "/d/C.xlsx"} << 0 << false;
    QTest::newRow("Shift+Delete")          << abc << 1 << "Shift+Delete" << false << QStringList{"/d/B.xlsx", "/d/C.xlsx"} << 0 << false;
    QTest::newRow("Ctrl+Delete")           << abc << 3 << "Ctrl+Delete" << false << QStringList{"/d/A.xlsx", "/d/B.xlsx"} << 0 << false;
    // Backspace is not a delete key: entries and selection stay, e.g. position 2 remains selected.
    QTest::newRow("another key")           << abc << 2 << "Backspace" << false << abc << 2 << false;
    QTest::newRow("double-click an entry") << abc << 2 << "double-click entry" << false << QStringList{"/d/A.xlsx", "/d/C.xlsx"} << 0 << true;
    // A double-click below the rows still removes the selected entry, here position 1, leaving B
    // and C.
    QTest::newRow("double-click below the entries") << abc << 1 << "double-click below" << false << QStringList{"/d/B.xlsx", "/d/C.xlsx"} << 0 << true;
    QTest::newRow("Delete, none selected") << abc << 0 << "Delete" << false << abc << 0 << false;
    // While the wait pointer shows, nothing changes and the selection is kept.
    QTest::newRow("busy: Move Up")         << abc << 2 << "PushButton3" << true << abc << 2 << false;
    QTest::newRow("busy: Move Down")       << abc << 2 << "PushButton5" << true << abc << 2 << false;
    QTest::newRow("busy: Clear List")      << abc << 2 << "PushButton6" << true << abc << 2 << false;
    QTest::newRow("busy: Delete")          << abc << 2 << "Delete" << true << abc << 2 << false;
    // The press still focuses the list even though nothing is removed.
    QTest::newRow("busy: double-click")    << abc << 2 << "double-click below" << true << abc << 2 << true;
    // clang-format on
}

void ListEditingTest::edit()
{
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QFETCH(QString, action);
    QFETCH(bool, busy);
    QFETCH(QStringList, after);
    QFETCH(int, selectedAfter);
    QFETCH(bool, listFocused);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    w.form.show();
    auto* list = w.control<QTreeWidget>("ListView1");
    w.addEntries(entries);
    // Zero means no selection, so select() is only called for positive positions.
    if (selected > 0)
        w.form.fileList().select(selected);
    // Focus starts on Combo1 so that the final focus check shows whether the action moved focus to
    // the list.
    w.control<QWidget>("Combo1")->setFocus();
    if (busy)
        w.form.pointer().set(Pointer::Wait);

    if (action.startsWith("PushButton")) {
        // The action string is itself the object name of the button to click.
        QTest::mouseClick(w.control<QPushButton>(action.toLatin1().constData()), Qt::LeftButton);
    } else if (action.endsWith("Delete")) {
        // The modifier comes from the action's prefix: Shift, Ctrl or none for plain Delete.
        const Qt::KeyboardModifiers held = action.startsWith("Shift")  ? Qt::ShiftModifier
                                           : action.startsWith("Ctrl") ? Qt::ControlModifier
                                                                       : Qt::NoModifier;
        QTest::keyClick(list, Qt::Key_Delete, held);
    } else if (action == "Backspace") {
        QTest::keyClick(list, Qt::Key_Backspace);
    } else {
        // For "entry", selected - 1 turns the 1-based position into a row index and the click hits
        // that row's centre; otherwise it lands 10 pixels in and 5 above the viewport's bottom
        // edge.
        const QPoint where = action.endsWith("entry") ? list->visualItemRect(list->topLevelItem(selected - 1)).center()
                                                      : QPoint(10, list->viewport()->height() - 5);
        // visualItemRect gives viewport coordinates, so the double-click goes to the viewport
        // rather than the tree widget.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    }

    QCOMPARE(w.entries(), after);
    QCOMPARE(w.form.fileList().selectedPosition(), selectedAfter);
    QCOMPARE(w.form.focusWidget() == list, listFocused);
    // No message box may appear for any of these edits.
    QVERIFY(w.dialogs.messages.isEmpty());
}

}  // namespace orvanel::testing

// QTEST_MAIN supplies main(), which creates the application object and runs every slot of this
// class.
QTEST_MAIN(orvanel::testing::ListEditingTest)
#include "ListEditingTest.moc"
