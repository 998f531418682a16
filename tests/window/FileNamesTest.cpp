// How the list shows its paths: the middle of a long path gives way so the
// file name stays in sight, the whole path is the entry's tooltip, and the
// column fills the list's width. And the order in which a folder's files are
// added: alphabetical without regard to case, numbers by value.
#include "WindowUnderTest.h"

#include "startup/SampleFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTreeWidget>
#include <QUrl>

namespace orvanel::testing {

class FileNamesTest : public QObject {
    Q_OBJECT
private slots:
    void longPathsKeepTheirFileName();
    void columnFollowsTheListsWidth();
    void folderOrder_data();
    void folderOrder();
};

namespace {

const QString kFolder =
    QStringLiteral("/usr/local/lib/orvanel/Samples/Quarterly figures for every region and every product line/");

QString makeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A tree whose names the file system lists in an order of its own:
//   tree/  f10.xlsx  Ä.xlsx  B.xlsx  f2.xlsx  a.xlsx
//   tree/f10/ tree/Ä/ tree/B/ tree/f2/ tree/a/   each with one.xlsx
const QStringList kNames{"f10", QStringLiteral("\u00c4"), "B", "f2", "a"};
const QStringList kSorted{"a", "B", "f2", "f10", QStringLiteral("\u00c4")};

QString makeTree(const Sandbox& sandbox)
{
    const QString tree = sandbox.makeFolder(QStringLiteral("tree"));
    for (const QString& name : kNames) {
        makeFile(tree + "/" + name + ".xlsx");
        sandbox.makeFolder("tree/" + name);
        makeFile(tree + "/" + name + "/one.xlsx");
    }
    return tree;
}

QStringList sortedTree(const QString& tree)
{
    QStringList paths;
    for (const QString& name : kSorted)
        paths << tree + "/" + name + ".xlsx";
    for (const QString& name : kSorted)
        paths << tree + "/" + name + "/one.xlsx";
    return paths;
}

}  // namespace

void FileNamesTest::longPathsKeepTheirFileName()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    w.form.show();
    const QStringList paths{kFolder + "Orders by month.xlsx", kFolder + "Stock.xls", kFolder + "Prices.ods"};
    w.addEntries(paths);
    auto* list = w.control<QTreeWidget>("ListView1");

    QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
    for (int i = 0; i < paths.size(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        QCOMPARE(item->text(0), paths[i]);
        QCOMPARE(item->toolTip(0), paths[i]);
        // The path is too long for the column: what shows keeps the start
        // and the file name, and loses the middle.
        const QString shown =
            QFontMetrics(list->font()).elidedText(paths[i], list->textElideMode(), list->columnWidth(0));
        QVERIFY(shown != paths[i]);
        QVERIFY(shown.endsWith(QFileInfo(paths[i]).fileName()));
        QVERIFY(shown.startsWith("/usr/"));
    }
    // A changed text changes the tooltip with it.
    w.form.fileList().setTextAt(2, "/x/Other.xlsx");
    QCOMPARE(list->topLevelItem(1)->toolTip(0), QString("/x/Other.xlsx"));
}

void FileNamesTest::columnFollowsTheListsWidth()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    w.form.show();
    auto* list = w.control<QTreeWidget>("ListView1");
    QVERIFY(list->viewport()->width() > 413);
    QCOMPARE(list->columnWidth(0), list->viewport()->width());
    // Wider and narrower, never below the width the window gives it.
    list->resize(list->width() + 200, list->height());
    QCOMPARE(list->columnWidth(0), list->viewport()->width());
    list->resize(200, list->height());
    QCOMPARE(list->columnWidth(0), 413);
    // A scroll bar that appears takes its room from the column.
    list->resize(456, list->height());
    const int wide = list->columnWidth(0);
    for (int i = 0; i < 40; ++i)
        w.addEntries({QString("/f%1.xlsx").arg(i)});
    QTRY_VERIFY(list->verticalScrollBar()->isVisible());
    QTRY_COMPARE(list->columnWidth(0), list->viewport()->width());
    QVERIFY(list->columnWidth(0) < wide);
}

void FileNamesTest::folderOrder_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("add folder") << "add folder";
    QTest::newRow("drop") << "drop";
    QTest::newRow("samples") << "samples";
}

void FileNamesTest::folderOrder()
{
    QFETCH(QString, way);
    WindowUnderTest w;
    if (way == "samples") {
        const QString samples = w.sandbox.programFolder() + "/Samples";
        QDir().mkpath(samples);
        for (const QString& name : kNames)
            makeFile(samples + "/" + name + ".xlsx");
        QVERIFY(w.form.Form_Load());  // records the snapshot
        w.dialogs.yesNoAnswers << qt::MessageAnswer::No;
        w.form.PushButton7_Click();
        QStringList expected;
        for (const QString& name : kSorted)
            expected << samples + "/" + name + ".xlsx";
        QCOMPARE(w.entries(), expected);
        return;
    }
    QVERIFY(w.form.Form_Load());
    const QString tree = makeTree(w.sandbox);
    if (way == "add folder") {
        w.dialogs.inputAnswers << "xlsx";
        w.dialogs.folderAnswers << tree;
        w.form.PushButton4_Click();
    } else {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(tree)});
        QVERIFY(w.form.ListView1_OLEDragOver(&data));
        w.form.ListView1_OLEDragDrop(&data);
    }
    QCOMPARE(w.entries(), sortedTree(tree));
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::FileNamesTest)
#include "FileNamesTest.moc"
