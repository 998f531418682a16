// Stopping a run: Esc and the close button during a run ask "Stop
// converting?"; Yes stops the run after the workbook in hand, No lets it go
// on. A close answered Yes closes the window once the run has stopped.
#include "WindowUnderTest.h"

#include <QFile>
#include <QTreeWidget>

#include <functional>

namespace orvanel::testing {

class StopRunTest : public QObject {
    Q_OBJECT
private slots:
    void escDuringRun_data();
    void escDuringRun();
    void escOutsideRunAsksNothing();
    void askedOnceWhileQuestionShows_data();
    void askedOnceWhileQuestionShows();
    void nextRunStartsAfresh();
    void closeDuringRun_data();
    void closeDuringRun();
    void closeAfterEscYesAsksNothingMore();
    void incompleteFileDeletedOnYes_data();
    void incompleteFileDeletedOnYes();
};

using orvanel::testing::bookOf;
using orvanel::testing::WindowUnderTest;

namespace {

const QString kStopQuestion = QStringLiteral("Stop converting?");
// The stop comes while b.xlsx opens: its file b.json is left as written so
// far, and the closing box names it and offers to delete it.
const QString kStoppedWithB = QStringLiteral("Stopped after 1 of 3 workbooks. b.json was left incomplete. Delete it?");

// A loaded window whose list holds the workbooks a.xlsx, b.xlsx and c.xlsx,
// converted to the sandbox's "out" folder.
void prepare(WindowUnderTest& w)
{
    const QString in = w.sandbox.makeFolder("in");
    w.settings.save("Output Folder", w.sandbox.makeFolder("out") + "/");
    QVERIFY(w.form.Form_Load());
    for (const char* name : {"a.xlsx", "b.xlsx", "c.xlsx"}) {
        const QString path = in + "/" + name;
        w.spreadsheet.books[path.toStdString()] = bookOf(peopleRows());
        w.form.fileList().append(path);
    }
}

// Runs `act` while the second workbook opens.
void atSecondWorkbook(WindowUnderTest& w, std::function<void()> act)
{
    w.spreadsheet.whileOpening = [&w, act = std::move(act)](const std::string& path) {
        if (path.ends_with("/b.xlsx"))
            act();
    };
}

void start(WindowUnderTest& w) { QTest::mouseClick(w.control<QPushButton>("PushButton2"), Qt::LeftButton); }

qt::MessageAnswer answerOf(bool yes) { return yes ? qt::MessageAnswer::Yes : qt::MessageAnswer::No; }

}  // namespace

void StopRunTest::escDuringRun_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("opened");
    QTest::newRow("on the window, Yes") << "Form1" << true << kStoppedWithB << 2;
    QTest::newRow("on the window, No") << "Form1" << false << "Done." << 3;
    QTest::newRow("on the list, Yes") << "ListView1" << true << kStoppedWithB << 2;
    QTest::newRow("on the Start button, No") << "PushButton2" << false << "Done." << 3;
}

void StopRunTest::escDuringRun()
{
    QFETCH(QString, target);
    QFETCH(bool, yes);
    QFETCH(QString, ending);
    QFETCH(int, opened);
    WindowUnderTest w;
    prepare(w);
    QWidget* receiver =
        target == "Form1" ? static_cast<QWidget*>(&w.form) : w.control<QWidget>(target.toLatin1().constData());
    w.dialogs.yesNoAnswers << answerOf(yes);
    atSecondWorkbook(w, [&] { QTest::keyClick(receiver, Qt::Key_Escape); });
    start(w);
    QCOMPARE(w.dialogs.messageTexts(), (QStringList{kStopQuestion, ending}));
    QCOMPARE(w.dialogs.messages[0].buttons, qt::MessageButtons::YesNo);
    QCOMPARE(w.dialogs.messages[0].caption, QStringLiteral("Orvanel"));
    QCOMPARE(w.spreadsheet.opened.size(), std::size_t(opened));
    QVERIFY(QFile::exists(w.sandbox.path("out/a.json")));
    QCOMPARE(QFile::exists(w.sandbox.path("out/c.json")), !yes);
    QVERIFY(!w.form.isConverting());
    QVERIFY(!w.form.pointer().busy());
}

void StopRunTest::escOutsideRunAsksNothing()
{
    WindowUnderTest w;
    prepare(w);
    QTest::keyClick(&w.form, Qt::Key_Escape);
    QVERIFY(w.dialogs.messages.isEmpty());
    start(w);
    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Done."});
}

void StopRunTest::askedOnceWhileQuestionShows_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("ending");
    QTest::newRow("Esc twice, Yes") << "esc" << true << kStoppedWithB;
    QTest::newRow("Esc twice, No") << "esc" << false << "Done.";
    QTest::newRow("Esc, then the close button, No") << "close" << false << "Done.";
}

void StopRunTest::askedOnceWhileQuestionShows()
{
    QFETCH(QString, press);
    QFETCH(bool, yes);
    QFETCH(QString, ending);
    WindowUnderTest w;
    prepare(w);
    w.form.show();
    int ended = 0;
    w.form.setEndProgram([&] { ++ended; });
    w.dialogs.yesNoAnswers << answerOf(yes) << answerOf(yes);
    w.dialogs.whileMessageShows = [&](const qt::MessageRequest& request) {
        if (request.text != kStopQuestion)
            return;
        for (int i = 0; i < 3; ++i) {
            if (press == "esc")
                QTest::keyClick(&w.form, Qt::Key_Escape);
            else
                w.form.close();
        }
    };
    atSecondWorkbook(w, [&] { QTest::keyClick(&w.form, Qt::Key_Escape); });
    start(w);
    QCOMPARE(w.dialogs.messageTexts(), (QStringList{kStopQuestion, ending}));
    QVERIFY(w.form.isVisible());
    QCOMPARE(ended, 0);
}

void StopRunTest::nextRunStartsAfresh()
{
    WindowUnderTest w;
    prepare(w);
    w.dialogs.yesNoAnswers << qt::MessageAnswer::Yes;
    atSecondWorkbook(w, [&] { QTest::keyClick(&w.form, Qt::Key_Escape); });
    start(w);
    QCOMPARE(w.dialogs.messageTexts(), (QStringList{kStopQuestion, kStoppedWithB}));
    w.spreadsheet.whileOpening = {};
    start(w);
    QCOMPARE(w.dialogs.messageTexts(), (QStringList{kStopQuestion, kStoppedWithB, "Done."}));
    QCOMPARE(w.spreadsheet.opened.size(), std::size_t(5));
}

void StopRunTest::closeDuringRun_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("ending");
    QTest::newRow("Yes: stops, then closes") << true << kStoppedWithB;
    QTest::newRow("No: nothing closes") << false << "Done.";
}

void StopRunTest::closeDuringRun()
{
    QFETCH(bool, yes);
    QFETCH(QString, ending);
    WindowUnderTest w;
    prepare(w);
    w.form.show();
    int ended = 0;
    w.form.setEndProgram([&] { ++ended; });
    w.dialogs.yesNoAnswers << answerOf(yes);
    bool closedAtOnce = true;
    bool visibleAtEnding = false;
    w.dialogs.whileMessageShows = [&](const qt::MessageRequest& request) {
        if (request.text == ending)
            visibleAtEnding = w.form.isVisible();
    };
    atSecondWorkbook(w, [&] { closedAtOnce = w.form.close(); });
    start(w);
    QVERIFY(!closedAtOnce);
    QCOMPARE(w.dialogs.messageTexts(), (QStringList{kStopQuestion, ending}));
    QCOMPARE(w.dialogs.messages[0].buttons, qt::MessageButtons::YesNo);
    // The run says how it ended before the window goes.
    QVERIFY(visibleAtEnding);
    QCOMPARE(w.form.isVisible(), !yes);
    QCOMPARE(w.spreadsheet.opened.size(), std::size_t(yes ? 2 : 3));
    QCOMPARE(ended, 0);
    QVERIFY(!w.form.isConverting());
}

void StopRunTest::closeAfterEscYesAsksNothingMore()
{
    WindowUnderTest w;
    prepare(w);
    w.form.show();
    w.dialogs.yesNoAnswers << qt::MessageAnswer::Yes;
    atSecondWorkbook(w, [&] {
        QTest::keyClick(&w.form, Qt::Key_Escape);
        w.form.close();
    });
    start(w);
    QCOMPARE(w.dialogs.messageTexts(), (QStringList{kStopQuestion, kStoppedWithB}));
    QVERIFY(!w.form.isVisible());
}

void StopRunTest::incompleteFileDeletedOnYes_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes deletes b.json") << true;
    QTest::newRow("No keeps b.json") << false;
}

void StopRunTest::incompleteFileDeletedOnYes()
{
    QFETCH(bool, yes);
    WindowUnderTest w;
    prepare(w);
    w.dialogs.yesNoAnswers << qt::MessageAnswer::Yes << answerOf(yes);
    atSecondWorkbook(w, [&] { QTest::keyClick(&w.form, Qt::Key_Escape); });
    start(w);
    QCOMPARE(w.dialogs.messageTexts(), (QStringList{kStopQuestion, kStoppedWithB}));
    QCOMPARE(w.dialogs.messages[1].buttons, qt::MessageButtons::YesNo);
    QCOMPARE(w.dialogs.messages[1].caption, QStringLiteral("Orvanel"));
    QVERIFY(QFile::exists(w.sandbox.path("out/a.json")));
    QCOMPARE(QFile::exists(w.sandbox.path("out/b.json")), !yes);
    QVERIFY(!QFile::exists(w.sandbox.path("out/c.json")));
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::StopRunTest)
#include "StopRunTest.moc"
