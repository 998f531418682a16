// What the start-up reads from the program folder: the skin, the pointer
// files, the samples and their scrambled record; and the application title.
#include "WindowUnderTest.h"
#include "startup/ApplicationTitle.h"
#include "startup/SampleFiles.h"
#include "startup/Scramble.h"
#include "window/CursorFile.h"
#include "window/StepTables.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>


namespace orvanel::testing {

class StartupFilesTest : public QObject {
    Q_OBJECT
private slots:
    void skin_data();
    void skin();
    void title_data();
    void title();
    void scrambleWalksTheKey();
    void scrambleRoundTripThroughTheSettingsFile();
    void tooLongATextOverflows();
    void snapshotOfTheSamplesFolder_data();
    void snapshotOfTheSamplesFolder();
    void loadSamples();
    void samplesWithoutARecord();
    void tooLongASnapshotIsReportedAtStartUp();
    void shippedPointersLoad_data();
    void shippedPointersLoad();
};

using orvanel::startup::kScrambleKey;

namespace {

void writeText(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// The recorded sample paths, unscrambled.
QString recorded(const WindowUnderTest& w)
{
    return QString::fromStdString(
        startup::UnscrambleText(startup::bytesOfStoredForm(w.settings.get("Snapshot")), kScrambleKey));
}

QStringList controlsOf(QWidget* window)
{
    QStringList names;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(control) || qobject_cast<QGroupBox*>(control) || qobject_cast<QLabel*>(control))
            names << control->objectName();
    }
    return names;
}

}  // namespace

void StartupFilesTest::skin_data()
{
    QTest::addColumn<QString>("skin");  // what stands at x/o.cjs: "file", "folder" or nothing
    QTest::newRow("no skin file") << "";
    QTest::newRow("skin file") << "file";
    QTest::newRow("a folder in its place") << "folder";
}

void StartupFilesTest::skin()
{
    QFETCH(QString, skin);
    WindowUnderTest w;
    const QString path = w.sandbox.programFolder() + "/x/o.cjs";
    const QByteArray sheet = "QPushButton { border-radius: 4px; }";
    if (skin == "file")
        writeText(path, sheet);
    else if (skin == "folder")
        QDir().mkpath(path);
    const QColor windowBefore = w.form.palette().color(QPalette::Window);
    QVERIFY(w.form.Form_Load());

    const bool skinned = skin == "file";
    const QColor buttonFace = w.form.palette().color(QPalette::Button);
    QCOMPARE(w.form.styleSheet(), skinned ? QString::fromUtf8(sheet) : QString());
    QCOMPARE(w.form.palette().color(QPalette::Window), skinned ? buttonFace : windowBefore);
    const QStringList controls = controlsOf(&w.form);
    QVERIFY(controls.contains("Frame1") && controls.contains("Option2"));
    for (const QString& name : controls) {
        auto* control = w.control<QWidget>(name.toLatin1().constData());
        QCOMPARE(control->autoFillBackground(), skinned);
        if (skinned)
            QCOMPARE(control->palette().color(QPalette::Window), buttonFace);
    }
    QVERIFY(w.dialogs.messages.isEmpty());
}

void StartupFilesTest::title_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("one word stays whole")   << "Orvanel" << "Orvanel";
    QTest::newRow("two words")              << "Orvanel Converter" << "Orvanel";
    QTest::newRow("five words, 32 characters") << "Kestrune Orvanel Pro Tools 2021" << "Kestrune Orvanel Pro Tools";
    QTest::newRow("60 characters")          << "Kestrune Orvanel Spreadsheet to JSON Converter Professional" << "Kestrune Orvanel Spreadsheet to JSON";
    QTest::newRow("long without a space")   << QString(50, 'x') << QString(50, 'x');
    QTest::newRow("long, one space early")  << "ab " + QString(50, 'x') << "ab";
    // clang-format on
}

void StartupFilesTest::title()
{
    QFETCH(QString, product);
    QFETCH(QString, title);
    QCOMPARE(startup::applicationTitleFrom(product), title);
    // The window's boxes carry it.
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    QCOMPARE(w.dialogs.applicationTitle(), QString("Orvanel"));
    QCOMPARE(w.form.windowTitle(), QString("Orvanel"));
}

void StartupFilesTest::scrambleWalksTheKey()
{
    QCOMPARE(startup::ScrambleText("", kScrambleKey), std::string());
    // 'a' (97) + 'q' (113) = 210; the ninth byte takes the key's first again.
    const std::string scrambled = startup::ScrambleText("aaaaaaaaa", kScrambleKey);
    QCOMPARE(int(static_cast<unsigned char>(scrambled[0])), 210);
    QCOMPARE(scrambled[8], scrambled[0]);
    // Past 255 it wraps: 255 + 'q' - 255.
    QCOMPARE(startup::ScrambleText("\xff", kScrambleKey), std::string("q"));
    int events = 0;
    startup::UnscrambleText("abc", kScrambleKey, [&] { ++events; });
    QCOMPARE(events, 3);
}

void StartupFilesTest::scrambleRoundTripThroughTheSettingsFile()
{
    WindowUnderTest w;
    std::string every;
    for (int code = 1; code <= 255; ++code)
        every += static_cast<char>(code);
    const std::string path = "/home/caf\xc3\xa9/\xe6\x9d\xb1/Samples/B\xc3\xbc"
                             "cher.xlsx";
    for (const std::string& text : {every, path}) {
        w.settings.save("Snapshot", startup::storedForm(startup::ScrambleText(text, kScrambleKey)));
        // As the next start reads it: from the file.
        const qt::SettingsStore again;
        QCOMPARE(startup::UnscrambleText(startup::bytesOfStoredForm(again.get("Snapshot")), kScrambleKey), text);
    }
}

void StartupFilesTest::tooLongATextOverflows()
{
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, startup::ScrambleText(std::string(32768, 'a'), kScrambleKey));
    QCOMPARE(startup::ScrambleText(std::string(32767, 'a'), kScrambleKey).size(), std::size_t(32767));
}

void StartupFilesTest::snapshotOfTheSamplesFolder_data()
{
    QTest::addColumn<QString>("folder");  // the program folder, inside the sandbox
    QTest::newRow("plain") << "program";
    QTest::newRow("accents and CJK") << "prog caf\u00e9 \u6771";
}

void StartupFilesTest::snapshotOfTheSamplesFolder()
{
    QFETCH(QString, folder);
    WindowUnderTest w;
    const QString program = w.sandbox.makeFolder(folder);
    writeText(program + "/Samples/A.xlsx", "a");
    writeText(program + "/Samples/B.xls", "b");
    QDir().mkpath(program + "/Samples/folder");

    startup::RecordSampleSnapshot(program, w.settings, {});

    // The files in name order, the folder left out.
    const QStringList expected{program + "/Samples/A.xlsx", program + "/Samples/B.xls"};
    QCOMPARE(recorded(w), expected.join('|'));
    // An empty folder records the empty text.
    QFile::remove(program + "/Samples/A.xlsx");
    QFile::remove(program + "/Samples/B.xls");
    startup::RecordSampleSnapshot(program, w.settings, {});
    QCOMPARE(w.settings.get("Snapshot", "<absent>"), QString());
}

void StartupFilesTest::loadSamples()
{
    WindowUnderTest w;
    const QString samples = w.sandbox.programFolder() + "/Samples/";
    writeText(samples + "Orders.xlsx", "o");
    writeText(samples + "Notes.csv", "n");
    QVERIFY(w.form.Form_Load());  // records the snapshot
    QVERIFY(!w.settings.get("Snapshot").isEmpty());
    writeText(samples + "Later.xlsx", "l");  // not recorded: never offered
    w.addEntries({samples + "NOTES.csv"});   // differs in letter case only

    w.dialogs.yesNoAnswers << qt::MessageAnswer::No << qt::MessageAnswer::Yes;
    w.form.PushButton7_Click();
    w.form.PushButton7_Click();

    QStringList added = w.entries().mid(1);
    added.sort();
    QCOMPARE(added, (QStringList{samples + "Notes.csv", samples + "Orders.xlsx"}));
    QCOMPARE(w.dialogs.messageTexts(),
             QStringList(2, "Would you like this software to open the folder where these sample files are stored "
                            "(so that you can view them before working with them)?"));
    QCOMPARE(w.dialogs.messages[0].buttons, qt::MessageButtons::YesNo);
    QCOMPARE(w.dialogs.messages[0].caption, QString("Orvanel"));
    QCOMPARE(w.dialogs.shownFolders, QStringList{samples});
}

void StartupFilesTest::samplesWithoutARecord()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());  // no Samples folder: an empty record
    QCOMPARE(w.settings.get("Snapshot", "<absent>"), QString());
    w.form.PushButton7_Click();
    QCOMPARE(w.entries(), QStringList{});
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.shownFolders.isEmpty());
}

void StartupFilesTest::tooLongASnapshotIsReportedAtStartUp()
{
    WindowUnderTest w;
    const QString samples = w.sandbox.programFolder() + "/Samples/";
    for (int i = 0; i < 200; ++i)
        writeText(samples + QString("%1 ").arg(i) + QString(160, 'x') + ".xlsx", "x");
    QVERIFY(w.form.Form_Load());
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].caption, QString("Application Error"));
    QVERIFY(
        w.dialogs.messages[0].text.startsWith(QString("Overflow\r\nin Orvanel2021/08/31.Form1.Form_Load at line %1\r\r")
                                                  .arg(orvanel::window::LoadSteps::sampleRecord)));
    QCOMPARE(w.stored("Snapshot"), QString("<absent>"));
}

void StartupFilesTest::shippedPointersLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::newRow("hand") << "HAND-M.CUR" << QPoint(6, 1);
    QTest::newRow("drag marker") << "drag.ico" << QPoint(16, 16);
}

void StartupFilesTest::shippedPointersLoad()
{
    QFETCH(QString, file);
    QFETCH(QPoint, hotSpot);
    const QCursor cursor = window::loadCursorFile(QStringLiteral(ORVANEL_SOURCE_DIR "/startup/files/") + file);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    QCOMPARE(cursor.hotSpot(), hotSpot);
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::StartupFilesTest)
#include "StartupFilesTest.moc"
