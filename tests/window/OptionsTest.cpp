// The output options: each change is stored the moment it is made.
#include "WindowUnderTest.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace orvanel::testing {

// Each slot builds its own WindowUnderTest, so settings written by one test never reach another.
class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    void saveModeStored_data();
    void saveModeStored();
    void textLayoutStoredAndRestored_data();
    void textLayoutStoredAndRestored();
    void destinationChoiceStored_data();
    void destinationChoiceStored();
    void typingStoresEveryText();
    void browseForFolder_data();
    void browseForFolder();
};

using orvanel::testing::WindowUnderTest;

// One row for each index 0 to 3 of Combo1.
void OptionsTest::saveModeStored_data()
{
    QTest::addColumn<int>("mode");
    for (int mode = 0; mode < 4; ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

void OptionsTest::textLayoutStoredAndRestored_data()
{
    QTest::addColumn<QString>("layout");
    // The three layout names expected as Combo2's items.
    for (const char* layout : {"Classic", "JSON", "JSON Lines"})
        QTest::newRow(layout) << layout;
}

void OptionsTest::textLayoutStoredAndRestored()
{
    QFETCH(QString, layout);
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    auto* combo = w.control<QComboBox>("Combo2");
    QCOMPARE(combo->currentText(), QStringLiteral("Classic"));
    QCOMPARE(combo->count(), 3);
    // Switching to another layout first makes the next call a real change even for "Classic",
    // which is already current after loading, so storing is triggered in every row.
    combo->setCurrentText(layout == "Classic" ? "JSON" : "Classic");
    combo->setCurrentText(layout);
    QCOMPARE(w.stored("Layout"), layout);

    // A second form with its own settings store and dialogs, but the same spreadsheet and program
    // folder, must come up showing the stored layout.
    qt::SettingsStore settings;
    qt::ScriptedDialogs dialogs;
    window::Form1 again(dialogs, settings, w.spreadsheet, w.sandbox.programFolder());
    QVERIFY(again.Form_Load());
    QCOMPARE(again.findChild<QComboBox*>("Combo2")->currentText(), layout);
    QVERIFY(dialogs.messages.isEmpty());
}

void OptionsTest::saveModeStored()
{
    QFETCH(int, mode);
    WindowUnderTest w;
    // "3" is stored before loading, so the form starts on a non-default mode and each chosen index
    // must overwrite it.
    w.settings.save("Directions", "3");
    QVERIFY(w.form.Form_Load());
    w.control<QComboBox>("Combo1")->setCurrentIndex(mode);
    QCOMPARE(w.stored("Directions"), QString::number(mode));
}

void OptionsTest::destinationChoiceStored_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("option1");
    QTest::addColumn<QString>("option2");
    // Clicking Option2 stores it as "True" and Option1 as "False"; clicking Option1 afterwards
    // reverses both.
    QTest::newRow("beside the originals") << QStringList{"Option2"} << "False"
                                          << "True";
    QTest::newRow("back to the chosen folder") << QStringList{"Option2", "Option1"} << "True"
                                               << "False";
}

void OptionsTest::destinationChoiceStored()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, option1);
    QFETCH(QString, option2);
    WindowUnderTest w;
    w.settings.save("Output Folder", "/srv/out/");
    QVERIFY(w.form.Form_Load());
    for (const QString& name : clicks)
        QTest::mouseClick(w.control<QRadioButton>(name.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(w.stored("Option1"), option1);
    QCOMPARE(w.stored("Option2"), option2);
    // Frame2 and Text1 are enabled only while Option1 is chosen, and Text1 keeps the loaded folder
    // text either way.
    const bool chosenFolder = option1 == QLatin1String("True");
    QCOMPARE(w.control<QGroupBox>("Frame2")->isEnabled(), chosenFolder);
    QCOMPARE(w.control<QLineEdit>("Text1")->isEnabled(), chosenFolder);
    QCOMPARE(w.control<QLineEdit>("Text1")->text(), QStringLiteral("/srv/out/"));
}

void OptionsTest::typingStoresEveryText()
{
    WindowUnderTest w;
    QVERIFY(w.form.Form_Load());
    auto* text = w.control<QLineEdit>("Text1");
    // Text1 is emptied first, so the stored value equals exactly what is typed.
    text->clear();
    QString typed;
    for (QChar c : QStringLiteral("/no/such")) {
        QTest::keyClick(text, c.toLatin1());
        typed += c;
        // After each key the stored folder equals the text typed so far, e.g. "/n" after the
        // second key.
        QCOMPARE(w.stored("Output Folder"), typed);
    }
}

void OptionsTest::browseForFolder_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lastFolderDot");
    // An empty answer means the dialog was cancelled: Text1, Output Folder and LastFolderDot all
    // keep their earlier values.
    QTest::newRow("cancelled") << ""
                               << "/typed/"
                               << "/remembered";
    // A chosen folder gets a trailing slash in Text1 and Output Folder but is remembered without
    // one; the root stays "/" in all three.
    QTest::newRow("a folder") << "/data/Results"
                              << "/data/Results/"
                              << "/data/Results";
    QTest::newRow("the root") << "/"
                              << "/"
                              << "/";
}

void OptionsTest::browseForFolder()
{
    QFETCH(QString, answer);
    QFETCH(QString, text);
    QFETCH(QString, lastFolderDot);
    WindowUnderTest w;
    w.settings.save("LastFolderDot", "/remembered");
    w.settings.save("Output Folder", "/typed/");
    QVERIFY(w.form.Form_Load());
    // The answer must be queued before the click, since the dialog is answered while the click is
    // handled.
    w.dialogs.folderAnswers << answer;
    QTest::mouseClick(w.control<QPushButton>("PushButton8"), Qt::LeftButton);
    // Exactly one folder dialog is opened for one click.
    QCOMPARE(w.dialogs.folderDialogs.size(), 1);
    QCOMPARE(w.dialogs.folderDialogs[0].prompt, QStringLiteral("Please select folder:"));
    // It opens at the folder last chosen with "...", not at the typed text.
    QCOMPARE(w.dialogs.folderDialogs[0].initialFolder, QStringLiteral("/remembered"));
    QCOMPARE(w.control<QLineEdit>("Text1")->text(), text);
    QCOMPARE(w.stored("Output Folder"), text);
    QCOMPARE(w.stored("LastFolderDot"), lastFolderDot);
    QVERIFY(w.dialogs.messages.isEmpty());
}

}  // namespace orvanel::testing

// QTEST_MAIN supplies main(), which runs every slot of this class.
QTEST_MAIN(orvanel::testing::OptionsTest)
#include "OptionsTest.moc"
