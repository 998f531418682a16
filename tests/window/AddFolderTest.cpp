// "Add All Excel Files In Folder" and files or folders dropped onto the list:
// what goes to the end of the list, in which order, and what is remembered.
#include "WindowUnderTest.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include <sys/stat.h>

#include <algorithm>

namespace orvanel::testing {

// Tests for adding by folder walk and by drag and drop; every test builds a fresh window and its
// own tree of files in the sandbox.
class AddFolderTest : public QObject {
    Q_OBJECT
private slots:
    void addFolder_data();
    void addFolder();
    void rememberedAcrossARestart();
    void sameFolderTwiceListsEveryFileTwice();
    void drop_data();
    void drop();
    void dropThroughTheListControl();
};

using orvanel::window::Pointer;

namespace {

// A chain of folders, one level each, so that the walk's order is fixed:
//   tree/        Book1.xlsx ~$Book1.xlsx .hidden.xlsx notes.txt
//   tree/a/      Deep.xlsm
//   tree/a/b/    .locked.xlsx (read-only) ~lock.xls
//   tree/a/b/c/  Last.xls
QString makeTree(const Sandbox& sandbox)
{
    // The nested makeFolder call has to create tree/a and tree/a/b as well, or opening the files
    // below would fail and stop the run through qFatal. After the files exist, .locked.xlsx is
    // made read-only.
    const QString tree = sandbox.makeFolder(QStringLiteral("tree"));
    sandbox.makeFolder(QStringLiteral("tree/a/b/c"));
    for (const char* name : {"Book1.xlsx", "~$Book1.xlsx", ".hidden.xlsx", "notes.txt", "a/Deep.xlsm",
                             "a/b/.locked.xlsx", "a/b/~lock.xls", "a/b/c/Last.xls"}) {
        // Each file is created empty and closed when the QFile goes out of scope; only the names
        // matter to the tests.
        QFile file(tree + "/" + name);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", name);
    }
    ::chmod(QFile::encodeName(tree + "/a/b/.locked.xlsx").constData(), 0444);
    return tree;
}

// Prefixes each relative name with the folder and a slash, keeping order; an empty list gives an
// empty list.
QStringList under(const QString& folder, const QStringList& relative)
{
    QStringList paths;
    for (const QString& name : relative)
        paths << folder + "/" + name;
    return paths;
}

// Takes the list by value so the caller's copy is left unsorted.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

// inputAnswers are the replies to the extension prompt, and an empty list means that prompt is
// cancelled. chooseFolder decides whether the folder browser returns the tree. "<absent>" is the
// expected stored value for a key that was never written. In the workbooks row the walk lists the
// parent folder before the folders below it, leaves out names starting with ~ and .hidden.xlsx,
// and keeps the read-only .locked.xlsx.
void AddFolderTest::addFolder_data()
{
    QTest::addColumn<QStringList>("inputAnswers");
    QTest::addColumn<bool>("chooseFolder");
    QTest::addColumn<QStringList>("added");  // relative to the tree
    QTest::addColumn<QString>("storedExtension");
    QTest::addColumn<bool>("folderStored");
    QTest::addColumn<int>("folderDialogs");
    const QStringList workbooks{"Book1.xlsx", "a/Deep.xlsm", "a/b/.locked.xlsx", "a/b/c/Last.xls"};
    // clang-format off
    QTest::newRow("workbooks")        << QStringList{"xl*"} << true  << workbooks << "xl*" << true << 1;
    // "*" also takes notes.txt, but still leaves out the ~ files and .hidden.xlsx.
    QTest::newRow("every file")       << QStringList{"*"}   << true  << QStringList{"Book1.xlsx", "notes.txt", "a/Deep.xlsm", "a/b/.locked.xlsx", "a/b/c/Last.xls"} << "*" << true << 1;
    // "XLS" matches Last.xls regardless of case but not the .xlsx or .xlsm names, so the extension
    // is compared as a whole. It is stored as typed.
    QTest::newRow("one extension")    << QStringList{"XLS"} << true  << QStringList{"a/b/c/Last.xls"} << "XLS" << true << 1;
    // Even when no file matches, both the extension and the folder are remembered.
    QTest::newRow("nothing matches")  << QStringList{"doc"} << true  << QStringList{} << "doc" << true << 1;
    // Cancelling the extension prompt ends the command: no folder browser is shown and nothing is
    // stored.
    QTest::newRow("extension cancelled") << QStringList{}   << true  << QStringList{} << "<absent>" << false << 0;
    // Cancelling the folder browser still keeps the extension that was already answered, but
    // stores no folder.
    QTest::newRow("folder cancelled") << QStringList{"txt"} << false << QStringList{} << "txt" << false << 1;
    // clang-format on
}

void AddFolderTest::addFolder()
{
    QFETCH(QStringList, inputAnswers);
    QFETCH(bool, chooseFolder);
    QFETCH(QStringList, added);
    QFETCH(QString, storedExtension);
    QFETCH(bool, folderStored);
    QFETCH(int, folderDialogs);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    const QString tree = makeTree(w.sandbox);
    w.addEntries({"/kept/first.xlsx"});
    // Answers are queued before the handler runs and are taken in order, one per prompt.
    for (const QString& answer : inputAnswers)
        w.dialogs.inputAnswers.enqueue(answer);
    if (chooseFolder)
        w.dialogs.folderAnswers.enqueue(tree);

    w.form.PushButton4_Click();

    // The extension question, with "xl*" offered on first use.
    QCOMPARE(w.dialogs.inputs.size(), 1);
    QCOMPARE(w.dialogs.inputs[0].prompt, QString("Enter file extension to load:\r\r(* for all files, txt for all txt "
                                                 "files, doc for all doc files, etc.)"));
    QCOMPARE(w.dialogs.inputs[0].title, w.dialogs.applicationTitle());
    QCOMPARE(w.dialogs.inputs[0].initialText, QString("xl*"));
    QCOMPARE(w.dialogs.folderDialogs.size(), folderDialogs);
    if (folderDialogs > 0) {
        QCOMPARE(w.dialogs.folderDialogs[0].prompt, QString("Please select folder:"));
        QCOMPARE(w.dialogs.folderDialogs[0].initialFolder, QString());
    }
    // The new paths are appended after the entry that was already listed.
    const QStringList expected = QStringList{"/kept/first.xlsx"} + under(tree, added);
    // The tree's own folder holds two files in "every file"; their order is the file system's.
    if (QString(QTest::currentDataTag()) == "every file")
        QCOMPARE(sorted(w.entries()), sorted(expected));
    else
        QCOMPARE(w.entries(), expected);
    QCOMPARE(w.stored("Extension"), storedExtension);
    QCOMPARE(w.stored("LastFolder"), folderStored ? tree : QString("<absent>"));
    // The pointer must be back to the default after the walk, whatever the outcome.
    QCOMPARE(w.form.pointer().current(), Pointer::Default);
    QVERIFY(w.dialogs.messages.isEmpty());
}

// A second form over the same program folder, with a fresh settings store and fresh dialogs, must
// offer the extension and the folder the first run stored.
void AddFolderTest::rememberedAcrossARestart()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    const QString tree = makeTree(w.sandbox);
    w.dialogs.inputAnswers.enqueue("xlsm");
    w.dialogs.folderAnswers.enqueue(tree);
    w.form.PushButton4_Click();

    qt::SettingsStore settings;
    qt::ScriptedDialogs dialogs;
    window::Form1 again(dialogs, settings, w.spreadsheet, w.sandbox.programFolder());
    QVERIFY(again.Form_Load());
    dialogs.inputAnswers.enqueue("xlsm");
    again.PushButton4_Click();  // the folder browser is cancelled
    // Using at(0) makes the test fail if the prompt was never shown.
    QCOMPARE(dialogs.inputs.at(0).initialText, QString("xlsm"));
    QCOMPARE(dialogs.folderDialogs.at(0).initialFolder, tree);
    // With the folder browser cancelled, the new form adds nothing.
    QCOMPARE(again.fileList().count(), 0);
}

// Only Deep.xlsm matches "xlsm"; walking the same folder twice appends it twice, since nothing is
// deduplicated.
void AddFolderTest::sameFolderTwiceListsEveryFileTwice()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    const QString tree = makeTree(w.sandbox);
    for (int i = 0; i < 2; ++i) {
        w.dialogs.inputAnswers.enqueue("xlsm");
        w.dialogs.folderAnswers.enqueue(tree);
        w.form.PushButton4_Click();
    }
    QCOMPARE(w.entries(), (QStringList{tree + "/a/Deep.xlsm", tree + "/a/Deep.xlsm"}));
}

// Dropped files are listed as given, even ~ names and paths that no longer exist. A dropped folder
// is replaced in place by its walk, which lists every extension but drops names starting with ~,
// so ~lock.xls is missing.
void AddFolderTest::drop_data()
{
    QTest::addColumn<QStringList>("dropped");  // relative to the tree; "text" drops plain text
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("added");
    const QStringList everyFileOfA{"a/Deep.xlsm", "a/b/.locked.xlsx", "a/b/c/Last.xls"};
    // clang-format off
    QTest::newRow("one workbook")     << QStringList{"a/Deep.xlsm"} << true << QStringList{"a/Deep.xlsm"};
    QTest::newRow("any file as it is") << QStringList{"~$Book1.xlsx"} << true << QStringList{"~$Book1.xlsx"};
    QTest::newRow("a folder")         << QStringList{"a"} << true << everyFileOfA;
    // Folder contents are inserted where the folder stood among the dropped items, so the original
    // order is kept around them.
    QTest::newRow("a mix, in order")  << QStringList{"notes.txt", "a/b", "Book1.xlsx"} << true << QStringList{"notes.txt", "a/b/.locked.xlsx", "a/b/c/Last.xls", "Book1.xlsx"};
    // Overlapping folders are each walked in full, so Last.xls appears once for each folder.
    QTest::newRow("two folders")      << QStringList{"a/b/c", "a"} << true << QStringList{"a/b/c/Last.xls"} + everyFileOfA;
    QTest::newRow("the same file twice") << QStringList{"Book1.xlsx", "Book1.xlsx"} << true << QStringList{"Book1.xlsx", "Book1.xlsx"};
    // A missing path is listed as given, and "gone/" keeps its trailing slash instead of being
    // walked.
    QTest::newRow("a vanished path")  << QStringList{"gone.xlsx"} << true << QStringList{"gone.xlsx"};
    QTest::newRow("a vanished folder") << QStringList{"gone/"} << true << QStringList{"gone/"};
    // Plain text and a non-file URL are both refused at drag-over, so nothing is dropped.
    QTest::newRow("text")             << QStringList{"text"} << false << QStringList{};
    QTest::newRow("a web address")    << QStringList{"https://example.org/a.xlsx"} << false << QStringList{};
    // clang-format on
}

void AddFolderTest::drop()
{
    QFETCH(QStringList, dropped);
    QFETCH(bool, accepted);
    QFETCH(QStringList, added);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    const QString tree = makeTree(w.sandbox);
    w.addEntries({"/kept/first.xlsx"});
    QMimeData data;
    if (dropped == QStringList{"text"}) {
        data.setText(tree + "/Book1.xlsx");
    } else {
        QList<QUrl> urls;
        for (const QString& path : dropped)
            urls << (path.contains("://") ? QUrl(path) : QUrl::fromLocalFile(tree + "/" + path));
        data.setUrls(urls);
    }
    // Drops are taken during a conversion run too.
    w.form.pointer().set(Pointer::Wait);

    // The drop handler is called only when drag-over accepted the data, as a real drag would do.
    QCOMPARE(w.form.ListView1_OLEDragOver(&data), accepted);
    if (accepted)
        w.form.ListView1_OLEDragDrop(&data);

    QCOMPARE(w.entries(), QStringList{"/kept/first.xlsx"} + under(tree, added));
    QVERIFY(w.dialogs.messages.isEmpty());
}

// Sends real drag events to the list's viewport, where item views receive them: text is refused,
// while a folder URL is accepted and, once dropped, expanded.
void AddFolderTest::dropThroughTheListControl()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    w.form.show();
    const QString tree = makeTree(w.sandbox);
    QWidget* viewport = w.control<QTreeWidget>("ListView1")->viewport();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(tree + "/a")});
    QMimeData text;
    text.setText("not a file");

    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &refused);
    QVERIFY(!refused.isAccepted());

    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // The list started empty, so it holds only the walk of tree/a.
    QCOMPARE(w.entries(), under(tree, {"a/Deep.xlsm", "a/b/.locked.xlsx", "a/b/c/Last.xls"}));
}

}  // namespace orvanel::testing

// QTEST_MAIN runs every slot; the moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(orvanel::testing::AddFolderTest)
#include "AddFolderTest.moc"
