// "Add Excel File(s)": what the open dialog returns goes to the end of the
// list.
#include "WindowUnderTest.h"
#include "fs/PathFunctions.h"
#include "platform/qt/FileFilter.h"

#include <QRegularExpression>

namespace orvanel::testing {

// Qt Test runs each private slot as a test; a slot ending in _data builds a table whose rows its
// partner slot reads one at a time with QFETCH.
class AddFilesTest : public QObject {
    Q_OBJECT
private slots:
    void addFiles_data();
    void addFiles();
    void dialogRequest();
    void formatFilters_data();
    void formatFilters();
    void qtNameFilters_data();
    void qtNameFilters();
};

using orvanel::qt::OpenFilesResult;
using orvanel::testing::WindowUnderTest;

namespace {
// A folder and a name joined the way several chosen files are.
QString joined(const QString& folder, const QString& name)
{
    // The expected entries go through the same CollapseBackslashes call as the joined result. For
    // the folder "/" the raw join is "//a.xlsx", and whatever that call makes of it is what the
    // row expects.
    return QString::fromStdString(orvanel::fs::CollapseBackslashes((folder + "/" + name).toStdString()));
}
}  // namespace

// before is the list ahead of the click and parts is what the scripted dialog returns: one full
// path, or a folder followed by bare names. tooMany is the dialog's overflow flag, and after and
// messages are the expected list and message texts.
void AddFilesTest::addFiles_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<bool>("tooMany");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("messages");
    const QStringList one{"/d/Z.xlsx"};
    // A single part is taken as a whole path and listed verbatim, so its doubled slash survives,
    // unlike the joined case with several files.
    QTest::newRow("one file, unchanged") << one << QStringList{"/d//x/a.csv"} << false
                                         << QStringList{"/d/Z.xlsx", "/d//x/a.csv"} << QStringList{};
    // With several parts the first is the folder and the rest are names; they are appended in the
    // dialog's order, not sorted, after the entry already listed.
    QTest::newRow("three files, dialog order")
        << one << QStringList{"/data", "c.xlsx", "a.xls", "b.ods"} << false
        << QStringList{"/d/Z.xlsx", joined("/data", "c.xlsx"), joined("/data", "a.xls"), joined("/data", "b.ods")}
        << QStringList{};
    QTest::newRow("two files at the root")
        << QStringList{} << QStringList{"/", "a.xlsx", "b.xlsx"} << false
        << QStringList{joined("/", "a.xlsx"), joined("/", "b.xlsx")} << QStringList{};
    // Adding a path that is already listed appends it again; nothing is deduplicated.
    QTest::newRow("a path already listed")
        << one << one << false << QStringList{"/d/Z.xlsx", "/d/Z.xlsx"} << QStringList{};
    // An empty answer without the overflow flag counts as a cancel: the list is unchanged and no
    // message is shown.
    QTest::newRow("cancelled") << one << QStringList{} << false << one << QStringList{};
    // The overflow flag with no parts leaves the list unchanged and shows one message whose line
    // breaks are written as \r.
    QTest::newRow("too many files") << one << QStringList{} << true << one
                                    << QStringList{"You've selected too many files to add.\r\rPlease try adding via "
                                                   "the \"Add All\" button."};
}

// Each row loads the form, seeds the list, queues one scripted dialog answer and clicks the real
// button.
void AddFilesTest::addFiles()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, parts);
    QFETCH(bool, tooMany);
    QFETCH(QStringList, after);
    QFETCH(QStringList, messages);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    w.addEntries(before);
    // The answer must be queued before the click, because the click reads it from the queue.
    w.dialogs.openAnswers << OpenFilesResult{parts, tooMany};
    QTest::mouseClick(w.control<QPushButton>("PushButton1"), Qt::LeftButton);
    QCOMPARE(w.entries(), after);
    QCOMPARE(w.dialogs.messageTexts(), messages);
}

// Checks the single request the click records: its title, that multi-select is on, and a filter in
// the bar-separated description|patterns form that starts with the Excel pair and ends with the
// "All files" pair.
void AddFilesTest::dialogRequest()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    QTest::mouseClick(w.control<QPushButton>("PushButton1"), Qt::LeftButton);
    QCOMPARE(w.dialogs.openDialogs.size(), 1);
    const auto& request = w.dialogs.openDialogs[0];
    QCOMPARE(request.title, QStringLiteral("Add File(s) - Hold Ctrl to select multiple files"));
    QVERIFY(request.multiSelect);
    QVERIFY(request.filter.startsWith("Excel Files (*.xl*)|*.xl*|"));
    QVERIFY(request.filter.endsWith("All files (*)|*|"));
}

// Each row gives a file name and whether some filter between the first and the last one should
// match it.
void AddFilesTest::formatFilters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("offered");
    QTest::newRow("workbook") << "a.xlsx" << true;
    QTest::newRow("macro workbook") << "a.xlsm" << true;
    QTest::newRow("comma delimited") << "a.csv" << true;
    QTest::newRow("tab delimited") << "a.txt" << true;
    QTest::newRow("tab delimited, tsv") << "a.tsv" << true;
    QTest::newRow("97-2003 workbook") << "a.xls" << true;
    QTest::newRow("OpenDocument") << "a.ods" << true;
    QTest::newRow("flat OpenDocument") << "a.fods" << true;
    QTest::newRow("binary workbook") << "a.xlsb" << true;
    QTest::newRow("XML Spreadsheet 2003") << "a.xml" << true;
    QTest::newRow("web page") << "a.htm" << true;
    QTest::newRow("web page, html") << "a.html" << true;
    QTest::newRow("a picture") << "a.png" << false;
}

// Between the workbook filter and "All files" stands one choice per format
// the readers take, and none for a format they refuse.
void AddFilesTest::formatFilters()
{
    QFETCH(QString, name);
    QFETCH(bool, offered);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    QTest::mouseClick(w.control<QPushButton>("PushButton1"), Qt::LeftButton);
    QCOMPARE(w.dialogs.openDialogs.size(), 1);
    // This turns the bar-separated filter into Qt name filters of the form "Description (p1 p2)".
    QStringList filters = orvanel::qt::toQtNameFilters(w.dialogs.openDialogs[0].filter);
    QVERIFY(filters.size() > 2);
    // Dropping the first and the last filters matters: "*.xl*" or "*" would otherwise match every
    // name and hide a format without its own choice. With five filters, mid(1, 3) keeps indexes 1
    // to 3.
    filters = filters.mid(1, filters.size() - 2);
    bool matched = false;
    for (const QString& filter : filters) {
        // This takes the text after the last '(' and chops the closing ')', so "Excel Files
        // (*.xl*)" yields "*.xl*". The patterns inside are separated by spaces.
        const QString patterns = filter.section(QLatin1Char('('), -1).chopped(1);
        for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The converted wildcard must match the whole name and ignores case, so "a.html" needs
            // a pattern of its own and is not matched by "*.htm".
            const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                              QRegularExpression::CaseInsensitiveOption);
            // One matching pattern in any filter is enough for the name to count as offered.
            matched = matched || wildcard.match(name).hasMatch();
        }
    }
    QCOMPARE(matched, offered);
}

// Each row maps a description|patterns pair to one Qt name filter. Semicolons between patterns
// become spaces, and a description that already holds parentheses keeps them, without a second
// pair being added. A trailing bar is optional, and an empty filter gives an empty list.
void AddFilesTest::qtNameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("patterns in the description") << "Excel Files (*.xl*)|*.xl*|" << QStringList{"Excel Files (*.xl*)"};
    QTest::newRow("several patterns") << "Workbooks|*.xlsx;*.xlsm|" << QStringList{"Workbooks (*.xlsx *.xlsm)"};
    QTest::newRow("several patterns shown with semicolons")
        << "Workbooks (*.xlsx;*.xlsm)|*.xlsx;*.xlsm|" << QStringList{"Workbooks (*.xlsx *.xlsm)"};
    QTest::newRow("two pairs") << "Excel Files (*.xl*)|*.xl*|All files (*)|*|"
                               << QStringList{"Excel Files (*.xl*)", "All files (*)"};
    QTest::newRow("no closing bar") << "Text|*.txt" << QStringList{"Text (*.txt)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void AddFilesTest::qtNameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(orvanel::qt::toQtNameFilters(filter), expected);
}

}  // namespace orvanel::testing

// QTEST_MAIN builds the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(orvanel::testing::AddFilesTest)
#include "AddFilesTest.moc"
