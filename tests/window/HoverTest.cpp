// The window's pointer as the mouse moves over its controls.
#include "WindowUnderTest.h"

#include <QMouseEvent>
#include <QRadioButton>
#include <QTreeWidget>

Q_DECLARE_METATYPE(orvanel::window::Pointer)

namespace orvanel::testing {

class HoverTest : public QObject {
    Q_OBJECT
private slots:
    void pointerFollowsTheMouse_data();
    void pointerFollowsTheMouse();
};

using orvanel::testing::WindowUnderTest;
using orvanel::window::Pointer;

namespace {

// A mouse move near the top left corner of a control, where none of its
// children lies, delivered as the window system delivers it.
void moveOver(QWidget* control)
{
    const QPointF local(3, 3);
    QVERIFY(!control->childAt(local.toPoint()));
    QMouseEvent move(QEvent::MouseMove, local, control->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

}  // namespace

void HoverTest::pointerFollowsTheMouse_data()
{
    QTest::addColumn<Pointer>("start");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<Pointer>("end");
    // "Save results in folder of original file": the folder box and "..." are disabled.
    QTest::addColumn<bool>("besideOriginal");
    QTest::newRow("onto a button") << Pointer::Default << QStringList{"PushButton2"} << Pointer::Hand << false;
    QTest::newRow("button, then background")
        << Pointer::Default << QStringList{"PushButton2", "Form1"} << Pointer::Default << false;
    QTest::newRow("button, then a frame")
        << Pointer::Default << QStringList{"PushButton8", "Frame2"} << Pointer::Default << false;
    QTest::newRow("button, then an option")
        << Pointer::Default << QStringList{"PushButton1", "Option2"} << Pointer::Default << false;
    QTest::newRow("button, then the text box")
        << Pointer::Default << QStringList{"PushButton8", "Text1"} << Pointer::Default << false;
    QTest::newRow("button, then the list")
        << Pointer::Default << QStringList{"PushButton3", "ListView1"} << Pointer::Default << false;
    QTest::newRow("button, then the save modes")
        << Pointer::Default << QStringList{"PushButton2", "Combo1"} << Pointer::Hand << false;
    QTest::newRow("button, then the progress bar")
        << Pointer::Default << QStringList{"PushButton2", "ProgressBar1"} << Pointer::Hand << false;
    QTest::newRow("busy over a button") << Pointer::Wait << QStringList{"PushButton2"} << Pointer::Wait << false;
    QTest::newRow("busy over the background")
        << Pointer::Wait << QStringList{"Form1", "Text1"} << Pointer::Wait << false;
    QTest::newRow("button, then the disabled \"...\"")
        << Pointer::Default << QStringList{"PushButton2", "PushButton8"} << Pointer::Default << true;
    QTest::newRow("button, then the disabled text box")
        << Pointer::Default << QStringList{"PushButton2", "Text1"} << Pointer::Default << true;
}

void HoverTest::pointerFollowsTheMouse()
{
    QFETCH(Pointer, start);
    QFETCH(QStringList, path);
    QFETCH(Pointer, end);
    QFETCH(bool, besideOriginal);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    if (besideOriginal)
        QTest::mouseClick(w.control<QRadioButton>("Option2"), Qt::LeftButton);
    w.form.pointer().set(start);
    for (const QString& name : path) {
        QWidget* control = name == "Form1" ? &w.form : w.form.findChild<QWidget*>(name);
        // The list's mouse events arrive at its viewport.
        if (auto* list = qobject_cast<QTreeWidget*>(control))
            control = list->viewport();
        QVERIFY2(control, qPrintable(name));
        moveOver(control);
    }
    QCOMPARE(w.form.pointer().current(), end);
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::HoverTest)
#include "HoverTest.moc"
