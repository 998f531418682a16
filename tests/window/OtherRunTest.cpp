// The question before a run: asked only while another Orvanel window is
// converting, never because a spreadsheet application is open.
#include "WindowUnderTest.h"
#include "window/OtherRunCheck.h"
#include "window/TextProgressBar.h"

#include <QFile>
#include <QLockFile>

namespace orvanel::testing {

// Each test builds a window with prepare and starts a run by clicking PushButton2.
class OtherRunTest : public QObject {
    Q_OBJECT
private slots:
    void runningSpreadsheetNotAsked();
    void otherRunAsked_data();
    void otherRunAsked();
    void lockHeldOnlyDuringTheRun();
};

namespace {

// A header row plus one data row, used as the content of a.xlsx.
const std::vector<std::vector<std::string>> kSales{{"Region", "Total"}, {"North", "10"}};

// A loaded window with one workbook, a.xlsx, to convert into the sandbox's
// "out" folder, where an older a.json stands.
void prepare(WindowUnderTest& w)
{
    const QString in = w.sandbox.makeFolder("in");
    w.settings.save("Output Folder", w.sandbox.makeFolder("out") + "/");
    QVERIFY(w.form.Form_Load());
    // The fake spreadsheet looks books up by path as a std::string, so the key must match the list
    // entry exactly.
    w.spreadsheet.books[(in + "/a.xlsx").toStdString()] = bookOf(kSales);
    w.form.fileList().append(in + "/a.xlsx");
    // An empty a.json is created, so a size of 0 afterwards means no conversion wrote to it.
    QFile(w.sandbox.path("out/a.json")).open(QIODevice::WriteOnly);
}

// QFileInfo reports 0 for an empty file, the state prepare leaves it in.
qint64 outputSize(WindowUnderTest& w) { return QFileInfo(w.sandbox.path("out/a.json")).size(); }

void start(WindowUnderTest& w) { QTest::mouseClick(w.control<QPushButton>("PushButton2"), Qt::LeftButton); }

}  // namespace

void OtherRunTest::runningSpreadsheetNotAsked()
{
    WindowUnderTest w;
    prepare(w);
    // A spreadsheet application is reported as running, yet the only message is "Done." and the
    // output is written.
    w.spreadsheet.runningName = "LibreOffice";
    start(w);
    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Done."});
    QVERIFY(outputSize(w) > 0);
}

void OtherRunTest::otherRunAsked_data()
{
    QTest::addColumn<bool>("proceed");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void OtherRunTest::otherRunAsked()
{
    QFETCH(bool, proceed);
    WindowUnderTest w;
    prepare(w);
    // Another window's run holds the lock.
    QLockFile otherRun(window::runLockPath());
    // tryLock(0) does not wait; it must succeed so that this test, not a leftover lock, holds it.
    QVERIFY(otherRun.tryLock(0));
    // The Yes or No answer is queued before starting, since the question is asked during the
    // click.
    w.dialogs.yesNoAnswers << (proceed ? qt::MessageAnswer::Yes : qt::MessageAnswer::No);
    start(w);
    const QString question = QString::fromUtf8(window::kOtherRunQuestion);
    QVERIFY(question.contains("Another Orvanel window is converting"));
    QCOMPARE(w.dialogs.messageTexts().value(0), question);
    QCOMPARE(w.dialogs.messages.at(0).buttons, qt::MessageButtons::YesNo);
    if (proceed) {
        QCOMPARE(w.dialogs.messageTexts(), (QStringList{question, "Done."}));
        QVERIFY(outputSize(w) > 0);
        return;
    }
    // After No the run never starts: nothing is opened or written, the progress bar keeps 0 and
    // "Progress Bar", and the pointer and converting state are cleared.
    QCOMPARE(w.dialogs.messageTexts(), QStringList{question});
    QCOMPARE(outputSize(w), 0);
    QVERIFY(w.spreadsheet.opened.empty());
    auto* bar = w.control<window::TextProgressBar>("ProgressBar1");
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->text(), QStringLiteral("Progress Bar"));
    QVERIFY(!w.form.pointer().busy());
    QVERIFY(!w.form.isConverting());
}

void OtherRunTest::lockHeldOnlyDuringTheRun()
{
    WindowUnderTest w;
    prepare(w);
    bool heldDuringRun = false;
    // The callback runs while a book is being opened mid-run; a failed tryLock there shows the run
    // holds the lock.
    w.spreadsheet.whileOpening = [&](const std::string&) {
        QLockFile probe(window::runLockPath());
        heldDuringRun = !probe.tryLock(0);
    };
    start(w);
    QVERIFY(heldDuringRun);
    // Once the run ends, the lock is free again and a fresh tryLock succeeds.
    QLockFile after(window::runLockPath());
    QVERIFY(after.tryLock(0));
    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Done."});
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::OtherRunTest)
#include "OtherRunTest.moc"
