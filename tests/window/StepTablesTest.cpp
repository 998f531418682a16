// The step tables of the window's and the file list's handlers: no number
// names two different steps of one handler.
#include "filelist/StepTables.h"
#include "run/StepTable.h"
#include "window/StepTables.h"

#include <QTest>

namespace orvanel::testing {

class StepTablesTest : public QObject {
    Q_OBJECT
private slots:
    void noRepeatedNumber_data();
    void noRepeatedNumber();
};

namespace {

template <class Table>
void addTable(const char* routine)
{
    QTest::newRow(routine) << QString::fromUtf8(run::repeatedStep(Table::all).data(),
                                                qsizetype(run::repeatedStep(Table::all).size()));
}

}  // namespace

void StepTablesTest::noRepeatedNumber_data()
{
    QTest::addColumn<QString>("repeated");
    addTable<window::LoadSteps>("Form_Load");
    addTable<window::SamplesSteps>("Load Sample Files");
    addTable<window::BrowseSteps>("output folder browser");
    addTable<filelist::AddFilesSteps>("Add Excel Files");
    addTable<filelist::AddFolderSteps>("Add All Excel Files In Folder");
    addTable<filelist::DropSteps>("dropped files");
    addTable<filelist::MoveSteps>("Move Up and Move Down");
    addTable<filelist::ClearSteps>("Clear");
}

void StepTablesTest::noRepeatedNumber()
{
    QFETCH(QString, repeated);
    QVERIFY2(repeated.isEmpty(), qPrintable("step " + repeated + " has the number of an earlier step"));
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::StepTablesTest)
#include "StepTablesTest.moc"
