// The window from the keyboard: the two save options are one tab stop that
// lands on the chosen one, the arrow keys move between them, and Start shows
// its focus in the skin.
#include "WindowUnderTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>

namespace orvanel::testing {

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void tabChain_data();
    void tabChain();
    void arrowsMoveBetweenTheOptions();
    void startShowsFocusInTheSkin();
};

namespace {

// The names of the controls Tab visits from the list, one round.
QStringList tabChainFromList(WindowUnderTest& w)
{
    QWidget* list = w.control<QWidget>("ListView1");
    list->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == list)
            break;
        names << now->objectName();
    }
    return names;
}

void showLoaded(WindowUnderTest& w, bool besideOriginal)
{
    if (besideOriginal) {
        w.settings.save("Option1", "False");
        w.settings.save("Option2", "True");
    }
    QVERIFY(w.form.Form_Load());
    w.form.show();
    w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
}

}  // namespace

void KeyboardTest::tabChain_data()
{
    QTest::addColumn<bool>("besideOriginal");
    QTest::addColumn<QStringList>("chain");
    const QStringList before{"Combo1",      "Combo2",      "PushButton3", "PushButton5", "PushButton1",
                             "PushButton4", "PushButton2", "PushButton6", "PushButton7"};
    QTest::newRow("chosen folder") << false << before + QStringList{"Option1", "Text1", "PushButton8"};
    // With the folder box greyed out, Tab passes over it and its button.
    QTest::newRow("beside original") << true << before + QStringList{"Option2"};
}

void KeyboardTest::tabChain()
{
    QFETCH(bool, besideOriginal);
    QFETCH(QStringList, chain);
    WindowUnderTest w;
    showLoaded(w, besideOriginal);
    QCOMPARE(tabChainFromList(w), chain);
}

void KeyboardTest::arrowsMoveBetweenTheOptions()
{
    WindowUnderTest w;
    showLoaded(w, false);
    auto* chosen = w.control<QRadioButton>("Option1");
    auto* beside = w.control<QRadioButton>("Option2");
    chosen->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chosen, Qt::Key_Down);
    QVERIFY(beside->hasFocus());
    QVERIFY(beside->isChecked());
    QCOMPARE(w.stored("Option2"), QStringLiteral("True"));
    QTest::keyClick(beside, Qt::Key_Up);
    QVERIFY(chosen->hasFocus());
    QVERIFY(chosen->isChecked());
    // The tab stop follows the chosen option.
    QCOMPARE(tabChainFromList(w).filter(QStringLiteral("Option")), QStringList{"Option1"});
}

void KeyboardTest::startShowsFocusInTheSkin()
{
    WindowUnderTest w;
    QVERIFY(QDir().mkpath(w.sandbox.path("program/x")));
    QVERIFY(
        QFile::copy(QStringLiteral(ORVANEL_SOURCE_DIR "/startup/files/x/o.cjs"), w.sandbox.path("program/x/o.cjs")));
    showLoaded(w, false);
    auto* start = w.control<QPushButton>("PushButton2");
    start->clearFocus();
    w.control<QWidget>("ListView1")->setFocus();
    const QImage plain = start->grab().toImage();
    start->setFocus(Qt::TabFocusReason);
    QVERIFY(start->hasFocus());
    const QImage focused = start->grab().toImage();
    // The focused button's edge differs from the unfocused one.
    QVERIFY(plain.pixel(1, plain.height() / 2) != focused.pixel(1, focused.height() / 2));
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::KeyboardTest)
#include "KeyboardTest.moc"
