// The window as it opens: its controls, the restored options, and what the
// first start stores.
#include "WindowUnderTest.h"
#include "engine/ExcelChecks.h"
#include "window/StepTables.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

namespace orvanel::testing {

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void listColumnAndTabOrder();
    void firstStart();
    void restoredOptions_data();
    void restoredOptions();
    void badStoredValue_data();
    void badStoredValue();
    void spreadsheetCannotStart();
};

using orvanel::testing::WindowUnderTest;
using orvanel::window::LoadSteps;

void StartupTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // Twips of the layout table divided by 15, relative to the container; the
    // "Save Options" frame is 30 pixels taller for the text layout (whose
    // drop-down makes room for "Options…"), and what stands below it 30
    // pixels lower.
    QTest::newRow("ListView1") << "ListView1" << QRect(8, 8, 456, 169) << "";
    QTest::newRow("Frame1") << "Frame1" << QRect(8, 247, 520, 83) << "Save Options";
    QTest::newRow("Combo1") << "Combo1" << QRect(15, 20, 489, 23) << "";
    QTest::newRow("Combo2") << "Combo2" << QRect(105, 50, 295, 23) << "";
    QTest::newRow("OptionsButton") << "OptionsButton" << QRect(408, 50, 96, 23) << "Options…";
    QTest::newRow("ProgressBar1") << "ProgressBar1" << QRect(8, 497, 520, 27) << "Progress Bar";
    QTest::newRow("PushButton3") << "PushButton3" << QRect(472, 8, 56, 80) << "Move Up";
    QTest::newRow("PushButton5") << "PushButton5" << QRect(472, 96, 56, 80) << "Move Down";
    QTest::newRow("PushButton1") << "PushButton1" << QRect(8, 183, 256, 27) << "Add Excel File(s)";
    QTest::newRow("PushButton4") << "PushButton4" << QRect(272, 183, 256, 27) << "Add All Excel Files In Folder";
    QTest::newRow("PushButton2") << "PushButton2" << QRect(8, 462, 520, 27) << "Start Converting To JSON";
    QTest::newRow("PushButton6") << "PushButton6" << QRect(8, 217, 256, 27) << "Clear List";
    QTest::newRow("PushButton7") << "PushButton7" << QRect(272, 217, 256, 27) << "Load Sample/Example Files";
    QTest::newRow("Frame3") << "Frame3" << QRect(8, 333, 520, 121) << "Save Option";
    QTest::newRow("Option2") << "Option2" << QRect(16, 94, 241, 17) << "Save results in folder of original file";
    QTest::newRow("Option1") << "Option1" << QRect(16, 20, 241, 17) << "Save results to this folder:";
    QTest::newRow("Frame2") << "Frame2" << QRect(32, 34, 456, 54) << "";
    QTest::newRow("Text1") << "Text1" << QRect(16, 20, 378, 23) << "";
    QTest::newRow("PushButton8") << "PushButton8" << QRect(400, 20, 40, 23) << "...";
}

void StartupTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    QCOMPARE(w.form.size(), QSize(536, 531));
    auto* control = w.control<QWidget>(name.toLatin1().constData());
    QCOMPARE(control->geometry(), geometry);
    QString shown;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        shown = button->text();
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        shown = frame->title();
    else if (auto* bar = qobject_cast<QProgressBar*>(control))
        shown = bar->text();
    QCOMPARE(shown, caption);
    const bool isButton = qobject_cast<QPushButton*>(control) != nullptr;
    QCOMPARE(control->font().pointSizeF(), isButton ? 11.25 : 9.0);
    QVERIFY(control->font().bold());
}

void StartupTest::listColumnAndTabOrder()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    auto* list = w.control<QTreeWidget>("ListView1");
    QCOMPARE(list->columnCount(), 1);
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Excel File(s)"));
    // The column fills the list's width, never narrower than 413 pixels.
    QCOMPARE(list->columnWidth(0), std::max(413, list->viewport()->width()));
    QVERIFY(!list->header()->stretchLastSection());
    QCOMPARE(list->toolTip(), QStringLiteral("Drag and drop files here. Double-click item to remove it. Move | line to "
                                             "right and out of window to reveal full names."));
    const QStringList order{"ListView1",   "Combo1",      "Combo2",      "OptionsButton", "PushButton3",
                            "PushButton5", "PushButton1", "PushButton4", "PushButton2",   "PushButton6",
                            "PushButton7", "Option2",     "Option1",     "Text1",         "PushButton8"};
    QWidget* next = list;
    for (const QString& name : order) {
        QCOMPARE(next->objectName(), name);
        next = next->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus || next->objectName().isEmpty() ||
               next->objectName().startsWith("qt_"))
            next = next->nextInFocusChain();
    }
}

void StartupTest::firstStart()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Orvanel"));
    QCOMPARE(w.control<QComboBox>("Combo1")->count(), 4);
    QCOMPARE(w.control<QComboBox>("Combo1")->currentText(), QStringLiteral("Save all sheets to a JSON file"));
    QCOMPARE(w.control<QLineEdit>("Text1")->text(), w.sandbox.desktop());
    QVERIFY(w.control<QRadioButton>("Option1")->isChecked());
    QVERIFY(w.control<QGroupBox>("Frame2")->isEnabled());
    QCOMPARE(w.form.fileList().count(), 0);
    QCOMPARE(w.stored("Directions"), QStringLiteral("0"));
    QCOMPARE(w.stored("Output Folder"), w.sandbox.desktop());
    QCOMPARE(w.stored("Option1"), QStringLiteral("<absent>"));
    QCOMPARE(w.stored("Option2"), QStringLiteral("<absent>"));
}

void StartupTest::restoredOptions_data()
{
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QString>("option1");
    QTest::addColumn<QString>("option2");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("chosenFolder");
    QTest::addColumn<bool>("besideOriginal");
    QTest::newRow("third mode, chosen folder") << "2"
                                               << "True"
                                               << "False"
                                               << "/srv/out/" << 2 << true << false;
    QTest::newRow("beside the originals") << "3"
                                          << "False"
                                          << "True"
                                          << "/srv/out/" << 3 << false << true;
    QTest::newRow("booleans as numbers") << "1"
                                         << "0"
                                         << "-1"
                                         << "/srv/out/" << 1 << false << true;
    QTest::newRow("words in any case") << "0"
                                       << "false"
                                       << "TRUE"
                                       << "/srv/out/" << 0 << false << true;
    QTest::newRow("both false: the chosen folder") << "0"
                                                   << "False"
                                                   << "False"
                                                   << "/srv/out/" << 0 << true << false;
    QTest::newRow("missing folder shown as stored") << "0"
                                                    << "True"
                                                    << "False"
                                                    << "/no/such/folder" << 0 << true << false;
    QTest::newRow("typed text shown as stored") << "0"
                                                << "True"
                                                << "False"
                                                << "half typ" << 0 << true << false;
}

void StartupTest::restoredOptions()
{
    QFETCH(QString, directions);
    QFETCH(QString, option1);
    QFETCH(QString, option2);
    QFETCH(QString, folder);
    QFETCH(int, mode);
    QFETCH(bool, chosenFolder);
    QFETCH(bool, besideOriginal);
    WindowUnderTest w;
    w.settings.save("Directions", directions);
    w.settings.save("Option1", option1);
    w.settings.save("Option2", option2);
    w.settings.save("Output Folder", folder);
    QVERIFY(w.form.Form_Load());
    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(w.control<QComboBox>("Combo1")->currentIndex(), mode);
    QCOMPARE(w.control<QRadioButton>("Option1")->isChecked(), chosenFolder);
    QCOMPARE(w.control<QRadioButton>("Option2")->isChecked(), besideOriginal);
    QCOMPARE(w.control<QGroupBox>("Frame2")->isEnabled(), chosenFolder);
    QCOMPARE(w.control<QLineEdit>("Text1")->isEnabled(), chosenFolder);
    QCOMPARE(w.control<QPushButton>("PushButton8")->isEnabled(), chosenFolder);
    QCOMPARE(w.control<QLineEdit>("Text1")->text(), folder);
    QCOMPARE(w.stored("Directions"), QString::number(mode));
}

void StartupTest::badStoredValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("chosenFolder");
    QTest::newRow("mode not a number") << "Directions"
                                       << "third" << LoadSteps::saveMode << 0 << true;
    QTest::newRow("mode out of range") << "Directions"
                                       << "4" << LoadSteps::saveMode << 0 << true;
    QTest::newRow("negative mode") << "Directions"
                                   << "-1" << LoadSteps::saveMode << 0 << true;
    QTest::newRow("Option1 not a boolean") << "Option1"
                                           << "yes" << LoadSteps::option1 << 0 << true;
    QTest::newRow("Option2 not a boolean") << "Option2"
                                           << "" << LoadSteps::option2 << 0 << true;
    QTest::newRow("unknown text layout") << "Layout"
                                         << "XML" << LoadSteps::layout << 0 << true;
}

void StartupTest::badStoredValue()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, step);
    QFETCH(int, mode);
    QFETCH(bool, chosenFolder);
    WindowUnderTest w;
    w.settings.save(key, value);
    QVERIFY(w.form.Form_Load());
    QCOMPARE(w.dialogs.messages.size(), 1);
    const auto& report = w.dialogs.messages.constFirst();
    QCOMPARE(report.caption, QStringLiteral("Application Error"));
    QCOMPARE(report.icon, orvanel::qt::MessageIcon::Warning);
    QVERIFY2(report.text.contains(QStringLiteral("\r\nin Orvanel2021/08/31.Form1.Form_Load at line %1\r\r").arg(step)),
             qPrintable(report.text));
    QCOMPARE(w.control<QComboBox>("Combo1")->currentIndex(), mode);
    QCOMPARE(w.control<QRadioButton>("Option1")->isChecked(), chosenFolder);
    QCOMPARE(w.control<QLineEdit>("Text1")->text(), w.sandbox.desktop());
    QCOMPARE(w.control<QComboBox>("Combo2")->currentText(), QStringLiteral("Classic"));
}

void StartupTest::spreadsheetCannotStart()
{
    WindowUnderTest w;
    w.spreadsheet.createNull = true;
    QVERIFY(!w.form.Form_Load());
    QCOMPARE(w.dialogs.messageTexts(),
             QStringList{QString::fromUtf8(orvanel::engine::kExcelCannotStartMessage.data())});
    const auto& message = w.dialogs.messages.constFirst();
    QCOMPARE(message.caption, QStringLiteral("Orvanel"));
    QCOMPARE(message.icon, orvanel::qt::MessageIcon::None);
    QCOMPARE(message.buttons, orvanel::qt::MessageButtons::Ok);
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::StartupTest)
#include "StartupTest.moc"
