// "Start Converting To JSON": refusals, the question about a running
// spreadsheet application, progress, outputs and the reports of failures.
#include "WindowUnderTest.h"
#include "engine/ExcelChecks.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include "window/TextProgressBar.h"

namespace orvanel::testing {

class RunTest : public QObject {
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void runOverTwoWorkbooks_data();
    void runOverTwoWorkbooks();
    void secondStartIgnored();
    void listLockedDuringRun_data();
    void listLockedDuringRun();
    void failureReportedAndRunGoesOn_data();
    void failureReportedAndRunGoesOn();
    void unwritableDestinationRefused();
    void sameOutputTwiceReportedOnce_data();
    void sameOutputTwiceReportedOnce();
    void standardJsonChosenInTheWindow();
    void closingWhileAReportShowsEndsTheProgram();
};

using orvanel::testing::bookOf;
using orvanel::testing::WindowUnderTest;

namespace {

const std::vector<std::vector<std::string>> kSales{{"Region", "Total"}, {"North", "10"}};

enum class Destination { ChosenFolder, BesideOriginal };

// A loaded window whose list holds `names`, each a workbook in the sandbox's
// "in" folder (a name starting with "missing" has no workbook behind it), and
// whose chosen folder is the sandbox's "out" folder.
void prepare(WindowUnderTest& w, const QStringList& names, Destination destination, int mode = 0)
{
    const QString in = w.sandbox.makeFolder("in");
    w.settings.save("Output Folder", w.sandbox.makeFolder("out") + "/");
    w.settings.save("Directions", QString::number(mode));
    if (destination == Destination::BesideOriginal) {
        w.settings.save("Option1", "False");
        w.settings.save("Option2", "True");
    }
    QVERIFY(w.form.Form_Load());
    for (const QString& name : names) {
        const QString path = in + "/" + name;
        if (!name.startsWith("missing"))
            w.spreadsheet.books[path.toStdString()] = bookOf(kSales);
        w.form.fileList().append(path);
    }
}

void click(WindowUnderTest& w, const char* button)
{
    QTest::mouseClick(w.control<QPushButton>(button), Qt::LeftButton);
}

}  // namespace

void RunTest::refusals_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("besideOriginal");
    QTest::addColumn<QString>("message");
    const QString noFiles = "No files added.";
    const QString noFolder = "Folder does not exist. Please select another folder.";
    QTest::newRow("empty list") << QStringList{} << "out/" << false << noFiles;
    QTest::newRow("empty folder text") << QStringList{"a.xlsx"} << "" << false << noFolder;
    QTest::newRow("missing folder") << QStringList{"a.xlsx"} << "gone/" << false << noFolder;
    QTest::newRow("a file, not a folder") << QStringList{"a.xlsx"} << "in/a.xlsx" << false << noFolder;
}

void RunTest::refusals()
{
    QFETCH(QStringList, names);
    QFETCH(QString, folder);
    QFETCH(bool, besideOriginal);
    QFETCH(QString, message);
    WindowUnderTest w;
    prepare(w, names, besideOriginal ? Destination::BesideOriginal : Destination::ChosenFolder);
    QFile(w.sandbox.path("in/a.xlsx")).open(QIODevice::WriteOnly);
    w.control<QLineEdit>("Text1")->setText(folder.isEmpty() ? folder : w.sandbox.path(folder));
    click(w, "PushButton2");
    QCOMPARE(w.dialogs.messageTexts(), QStringList{message});
    QCOMPARE(w.dialogs.messages[0].caption, QStringLiteral("Orvanel"));
    QVERIFY(w.spreadsheet.opened.empty());
    QVERIFY(!w.form.isConverting());
    QVERIFY(!w.form.pointer().busy());
}

void RunTest::runOverTwoWorkbooks_data()
{
    QTest::addColumn<int>("destination");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("outputs");
    QTest::newRow("whole workbooks to the chosen folder")
        << int(Destination::ChosenFolder) << 0 << QStringList{"out/a.json", "out/b.json"};
    QTest::newRow("whole workbooks beside the originals")
        << int(Destination::BesideOriginal) << 0 << QStringList{"in/a.json", "in/b.json"};
    QTest::newRow("each sheet to the chosen folder")
        << int(Destination::ChosenFolder) << 1 << QStringList{"out/a_1.json", "out/b_1.json"};
}

void RunTest::runOverTwoWorkbooks()
{
    QFETCH(int, destination);
    QFETCH(int, mode);
    QFETCH(QStringList, outputs);
    WindowUnderTest w;
    prepare(w, {"a.xlsx", "b.xls"}, Destination(destination), mode);
    // An older output named after a workbook goes, whatever the mode.
    const QString older = w.sandbox.path(destination == int(Destination::ChosenFolder) ? "out/a.json" : "in/a.json");
    QFile(older).open(QIODevice::WriteOnly);
    auto* bar = w.control<window::TextProgressBar>("ProgressBar1");
    QList<int> values;
    connect(bar, &QProgressBar::valueChanged, bar, [&](int value) { values << value; });
    QStringList busyWhileOpening;
    w.spreadsheet.whileOpening = [&](const std::string&) {
        busyWhileOpening << (w.form.pointer().busy() ? "busy" : "idle");
    };

    click(w, "PushButton2");

    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Done."});
    QCOMPARE(values, (QList<int>{50, 100, 0}));
    QCOMPARE(bar->text(), QStringLiteral("Progress Bar"));
    QCOMPARE(busyWhileOpening, (QStringList{"busy", "busy"}));
    QVERIFY(!w.form.pointer().busy());
    QVERIFY(!w.form.isConverting());
    for (const QString& output : outputs) {
        QFile file(w.sandbox.path(output));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(output));
        QVERIFY(file.readAll().contains("\"Region\" : \"North\""));
    }
    QCOMPARE(QFile::exists(older), outputs.contains(QFileInfo(older).dir().dirName() + "/a.json"));
}

void RunTest::secondStartIgnored()
{
    WindowUnderTest w;
    prepare(w, {"a.xlsx", "b.xlsx"}, Destination::ChosenFolder);
    bool secondPressed = false;
    w.spreadsheet.whileOpening = [&](const std::string&) {
        if (!secondPressed) {
            secondPressed = true;
            click(w, "PushButton2");
        }
    };
    click(w, "PushButton2");
    QVERIFY(secondPressed);
    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Done."});
    QCOMPARE(w.spreadsheet.opened.size(), std::size_t(2));
}

void RunTest::listLockedDuringRun_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Delete key") << "delete";
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("Move Up") << "PushButton3";
    QTest::newRow("Move Down") << "PushButton5";
    QTest::newRow("Clear List") << "PushButton6";
}

void RunTest::listLockedDuringRun()
{
    QFETCH(QString, action);
    WindowUnderTest w;
    prepare(w, {"a.xlsx", "b.xlsx", "c.xlsx"}, Destination::ChosenFolder);
    const QStringList before = w.entries();
    w.form.fileList().select(2);
    QStringList during;
    w.spreadsheet.whileOpening = [&](const std::string&) {
        if (action == "delete")
            w.form.ListView1_KeyDown(Qt::Key_Delete);
        else if (action == "double-click")
            w.form.ListView1_DblClick();
        else
            click(w, action.toLatin1().constData());
        during = w.entries();
    };
    click(w, "PushButton2");
    QCOMPARE(during, before);
    QCOMPARE(w.spreadsheet.opened.size(), std::size_t(3));
    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Done."});
}

void RunTest::failureReportedAndRunGoesOn_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("reportLine");
    // The folder part of a path must fit a 16-bit position.
    QTest::newRow("folder of a very long path") << QString(32800, 'd') + "/a.xlsx"
                                                << "in Orvanel2021/08/31.Form1.PushButton2_Click at line 134";
    QTest::newRow("workbook that cannot be opened") << "missing.xlsx"
                                                    << "in Orvanel2021/08/31.Excel1.SaveEachBook at line 100";
}

void RunTest::failureReportedAndRunGoesOn()
{
    QFETCH(QString, firstName);
    QFETCH(QString, reportLine);
    WindowUnderTest w;
    prepare(w, {firstName, "b.xlsx"}, Destination::BesideOriginal);
    click(w, "PushButton2");
    const auto& messages = w.dialogs.messages;
    QVERIFY(messages.size() >= 2);
    QCOMPARE(messages[0].caption, QStringLiteral("Application Error"));
    QVERIFY2(messages[0].text.contains("\r\n" + reportLine + "\r\r"), qPrintable(messages[0].text.left(300)));
    QCOMPARE(messages.constLast().text, QStringLiteral("Done. 1 of 2 workbooks could not be converted."));
    QVERIFY(QFile::exists(w.sandbox.path("in/b.json")));
    QVERIFY(!w.form.isConverting());
}

void RunTest::sameOutputTwiceReportedOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("output");
    QTest::newRow("whole workbooks") << 0 << "out/a.json";
    QTest::newRow("each row") << 2 << "out/a_1.json";
}

// Two workbooks of one name in different folders: the second's output would
// replace the first's, so it is reported once and not converted.
void RunTest::sameOutputTwiceReportedOnce()
{
    QFETCH(int, mode);
    QFETCH(QString, output);
    WindowUnderTest w;
    prepare(w, {"a.xlsx", "sub/a.xlsx", "b.xlsx"}, Destination::ChosenFolder, mode);
    const QString second = w.sandbox.path("in/sub/a.xlsx");
    w.spreadsheet.books[second.toStdString()] = bookOf({{"Region", "Total"}, {"South", "20"}});
    click(w, "PushButton2");
    const auto& messages = w.dialogs.messages;
    QCOMPARE(messages.size(), qsizetype(2));
    QCOMPARE(messages[0].caption, QStringLiteral("Application Error"));
    QVERIFY2(messages[0].text.startsWith("The output " + w.sandbox.path(output) + " was already written for " +
                                         w.sandbox.path("in/a.xlsx") + " in this run; " + second +
                                         " is not converted\r\n"
                                         "in Orvanel2021/08/31.Form1.PushButton2_Click at line 137\r\r"),
             qPrintable(messages[0].text));
    QCOMPARE(messages[1].text, QStringLiteral("Done. 1 of 3 workbooks could not be converted."));
    QFile file(w.sandbox.path(output));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("North") && !text.contains("South"), text.constData());
    QVERIFY(QFile::exists(w.sandbox.path(QString(output).replace("a", "b"))));
}

void RunTest::standardJsonChosenInTheWindow()
{
    WindowUnderTest w;
    prepare(w, {"a.xlsx"}, Destination::ChosenFolder);
    w.control<QComboBox>("Combo2")->setCurrentText("JSON Lines");
    click(w, "PushButton2");
    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Done."});
    QFile file(w.sandbox.path("out/a.jsonl"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.startsWith("{\"Region\":\"North\""), text.constData());
    QVERIFY(!QFile::exists(w.sandbox.path("out/a.json")));
}

void RunTest::unwritableDestinationRefused()
{
    WindowUnderTest w;
    prepare(w, {"a.xlsx"}, Destination::ChosenFolder);
    // /proc refuses new files also to the superuser.
    w.control<QLineEdit>("Text1")->setText("/proc");
    click(w, "PushButton2");
    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Folder is not writable. Please select another folder."});
    QVERIFY(w.spreadsheet.opened.empty());
    QVERIFY(!w.form.isConverting());
}

void RunTest::closingWhileAReportShowsEndsTheProgram()
{
    WindowUnderTest w;
    w.settings.save("Directions", "nine");  // reported at start-up
    int ended = 0;
    w.form.setEndProgram([&] { ++ended; });
    w.dialogs.whileMessageShows = [&](const qt::MessageRequest& request) {
        QVERIFY(request.ownerMayClose);
        w.form.close();
    };
    QVERIFY(w.form.Form_Load());
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(ended, 1);
    // Without a report or a run, closing just closes.
    w.dialogs.whileMessageShows = {};
    w.form.close();
    QCOMPARE(ended, 1);
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::RunTest)
#include "RunTest.moc"
