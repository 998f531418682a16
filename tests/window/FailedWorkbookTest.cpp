// Workbooks that cannot be converted: one report for each, no half-written
// output of a workbook that could not be opened, and an end message that
// says what the run did.
#include "WindowUnderTest.h"
#include "engine/ConversionRun.h"

#include <QComboBox>
#include <QFile>

namespace orvanel::testing {

class FailedWorkbookTest : public QObject {
    Q_OBJECT
private slots:
    void workbookThatCannotBeOpenedReportedOnce_data();
    void workbookThatCannotBeOpenedReportedOnce();
    void sheetThatCannotBeReadKeepsItsReportAndOutput_data();
    void sheetThatCannotBeReadKeepsItsReportAndOutput();
    void noSaveModeWritesNothingAndSaysSo();
};

using orvanel::testing::bookOf;
using orvanel::testing::WindowUnderTest;

namespace {

const std::vector<std::vector<std::string>> kSales{{"Region", "Total"}, {"North", "10"}};

// A loaded window with the layout and mode given, the sandbox's "out" folder
// chosen, and the workbooks `names` of its "in" folder in the list.
void prepare(WindowUnderTest& w, const QStringList& names, const QString& layout, int mode)
{
    const QString in = w.sandbox.makeFolder("in");
    w.settings.save("Output Folder", w.sandbox.makeFolder("out") + "/");
    w.settings.save("Directions", QString::number(mode));
    QVERIFY(w.form.Form_Load());
    w.control<QComboBox>("Combo2")->setCurrentText(layout);
    for (const QString& name : names) {
        const QString path = in + "/" + name;
        w.spreadsheet.books[path.toStdString()] = bookOf(kSales);
        w.form.fileList().append(path);
    }
}

QString inPath(WindowUnderTest& w, const QString& name) { return w.sandbox.path("in/" + name); }

FakeBook& book(WindowUnderTest& w, const QString& name) { return w.spreadsheet.books[inPath(w, name).toStdString()]; }

// The texts of `messages`, one after another.
QString allTexts(const QList<qt::MessageRequest>& messages)
{
    QString texts;
    for (const auto& message : messages)
        texts += message.text + "\n---\n";
    return texts;
}

// The Application Error reports the run showed.
QList<qt::MessageRequest> reports(const WindowUnderTest& w)
{
    QList<qt::MessageRequest> found;
    for (const auto& message : w.dialogs.messages)
        if (message.caption == QStringLiteral("Application Error"))
            found.append(message);
    return found;
}

// The output's first file: the workbook's own, or its first numbered one.
QString firstOutput(WindowUnderTest& w, const QString& base, const QString& layout, int mode)
{
    const QString extension = layout == "JSON Lines" ? ".jsonl" : ".json";
    return w.sandbox.path("out/" + base + (mode == 0 ? "" : "_1") + extension);
}

void addLayoutsAndModes()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("mode");
    const QStringList modes{"whole workbook", "each sheet", "each row", "each column"};
    for (const QString layout : {"Classic", "JSON", "JSON Lines"})
        for (int mode = 0; mode < modes.size(); ++mode)
            QTest::newRow(qPrintable(layout + ", " + modes[mode])) << layout << mode;
}

void start(WindowUnderTest& w) { QTest::mouseClick(w.control<QPushButton>("PushButton2"), Qt::LeftButton); }

}  // namespace

void FailedWorkbookTest::workbookThatCannotBeOpenedReportedOnce_data() { addLayoutsAndModes(); }

// The open's report names the file and the reason; the routine's later
// steps, which could only fail because of it, are passed over, and the run
// goes on with the next workbook.
void FailedWorkbookTest::workbookThatCannotBeOpenedReportedOnce()
{
    QFETCH(QString, layout);
    QFETCH(int, mode);
    WindowUnderTest w;
    prepare(w, {"corrupt.xlsx", "b.xlsx"}, layout, mode);
    book(w, "corrupt.xlsx").failOpen = true;
    start(w);
    const auto found = reports(w);
    QVERIFY2(found.size() == 1, qPrintable(allTexts(found)));
    QVERIFY2(found[0].text.startsWith("'" + inPath(w, "corrupt.xlsx") + "' could not be found.\r\n"),
             qPrintable(found[0].text));
    QVERIFY2(found[0].text.contains(" at line 100\r\r"), qPrintable(found[0].text));
    QCOMPARE(w.dialogs.messages.constLast().text, QStringLiteral("Done. 1 of 2 workbooks could not be converted."));
    QVERIFY(!QFile::exists(firstOutput(w, "corrupt", layout, mode)));
    QVERIFY(QFile::exists(firstOutput(w, "b", layout, mode)));
    QCOMPARE(w.spreadsheet.live, 0);
}

void FailedWorkbookTest::sheetThatCannotBeReadKeepsItsReportAndOutput_data() { addLayoutsAndModes(); }

// A workbook that fails after its open keeps its one report for that step,
// and what was written up to it stays.
void FailedWorkbookTest::sheetThatCannotBeReadKeepsItsReportAndOutput()
{
    QFETCH(QString, layout);
    QFETCH(int, mode);
    WindowUnderTest w;
    prepare(w, {"a.xlsx"}, layout, mode);
    book(w, "a.xlsx").sheets[0].failLastRow = true;
    start(w);
    const auto found = reports(w);
    QVERIFY2(found.size() == 1, qPrintable(allTexts(found)));
    QVERIFY2(found[0].text.startsWith("Method 'Rows' of object 'Range' failed\r\n"), qPrintable(found[0].text));
    QCOMPARE(w.dialogs.messages.constLast().text, QStringLiteral("Done. 1 of 1 workbook could not be converted."));
    // The classic layout keeps the workbook's or worksheet's file written up
    // to the failure (a record's file has not been started); the
    // standard layouts keep no file during which a step failed.
    QCOMPARE(QFile::exists(firstOutput(w, "a", layout, mode)), mode <= 1 && layout == "Classic");
}

// With no save mode selected nothing is written, and the run does not say
// "Done.".
void FailedWorkbookTest::noSaveModeWritesNothingAndSaysSo()
{
    WindowUnderTest w;
    prepare(w, {"a.xlsx", "b.xlsx"}, "Classic", 0);
    w.control<QComboBox>("Combo1")->setCurrentIndex(-1);
    start(w);
    QCOMPARE(w.dialogs.messageTexts(), QStringList{QString::fromUtf8(engine::kNoModeMessage.data())});
    QVERIFY(!QFile::exists(w.sandbox.path("out/a.json")));
    QVERIFY(w.spreadsheet.opened.empty());
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::FailedWorkbookTest)
#include "FailedWorkbookTest.moc"
