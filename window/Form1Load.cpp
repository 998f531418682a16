// Form_Load: the start-up sequence of the main window, from the skin to the
// check that the spreadsheet application can be started. A failing step is
// reported and loading goes on with the next one.
#include "window/Form1.h"

#include "engine/ExcelChecks.h"
#include "engine/SaveModes.h"
#include "engine/TextLayout.h"
#include "fs/PathFunctions.h"
#include "platform/qt/QtText.h"
#include "platform/qt/SettingText.h"
#include "run/StepGuard.h"
#include "startup/ApplicationTitle.h"
#include "startup/SampleFiles.h"
#include "startup/Skin.h"
#include "ui_Form1.h"
#include "window/CursorFile.h"
#include "window/ReportLocations.h"
#include "window/StructuredSettings.h"

#include <QApplication>
#include <QSignalBlocker>

#include <stdexcept>

namespace orvanel::window {

namespace {

constexpr int kListColumnTwips = 6200;

// Selects or clears one option button from its stored value. Selecting one
// clears the other and runs its click handling; clearing the selected one
// leaves neither selected.
void setOption(run::StepGuard& load, int step, const qt::SettingsStore& settings, const QString& key,
               const QString& defaultValue, QRadioButton* option)
{
    load.step(step, [&] {
        const bool selected = qt::textToBool(settings.get(key, defaultValue));
        if (selected || !option->isChecked()) {
            option->setChecked(selected);
            return;
        }
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    });
}

}  // namespace

bool Form1::Form_Load()
{
    run::StepGuard load(host_, kLoadLocation);
    load.step(100, [&] { startup::ApplySkin(this, programFolder_); });
    const std::string handCursor = programFolder_.toStdString() + "/HAND-M.CUR";
    if (load.test(102, [&] { return fs::FileExists(handCursor); }))
        load.step(104, [&] { pointer_.setHandImage(loadCursorFile(QString::fromStdString(handCursor))); });
    load.step(108, [&] {
        if (settings_.get(QString::fromUtf8(startup::kSnapshotKey)).isEmpty())
            startup::RecordSampleSnapshot(programFolder_, settings_, [this] { host_.processEvents(); });
    });
    load.step(130, [&] {
        setWindowTitle(QString::fromUtf8(startup::kProductName));
        setWindowIcon(startup::applicationIcon(programFolder_));
        startup::SetApplicationTitle(dialogs_);
    });
    load.step(132, [&] { list_.addColumn(QStringLiteral("Excel File(s)")); });
    load.step(134, [&] { list_.setColumnWidthTwips(kListColumnTwips); });

    // Filling the list selects nothing: the stored mode is selected below.
    int fillStep = 136;
    for (std::string_view caption : {engine::kSaveAllSheetsCaption, engine::kSaveEachSheetCaption,
                                     engine::kSaveEachRowCaption, engine::kSaveEachColumnCaption}) {
        load.step(fillStep, [&] {
            const QSignalBlocker quiet(ui_->Combo1);
            ui_->Combo1->addItem(qt::qText(caption));
            ui_->Combo1->setCurrentIndex(-1);
        });
        fillStep += 2;
    }
    load.step(144, [&] {
        const int index = qt::textToInt(settings_.get(QStringLiteral("Directions"), QStringLiteral("0")));
        if (index < 0 || index >= ui_->Combo1->count())
            throw std::out_of_range("Invalid property value");
        ui_->Combo1->setCurrentIndex(index);
    });
    // The text layout; a stored name that is none of the three is reported
    // and the classic layout stays selected.
    load.step(145, [&] {
        const QSignalBlocker quiet(ui_->Combo2);
        for (const engine::TextLayout layout :
             {engine::TextLayout::Classic, engine::TextLayout::Json, engine::TextLayout::JsonLines})
            ui_->Combo2->addItem(qt::qText(engine::layoutName(layout)));
        const QString stored = settings_.get(QStringLiteral("Layout"), qt::qText(engine::kClassicLayoutName));
        if (!engine::layoutNamed(stored.toStdString()))
            throw std::out_of_range("Invalid property value");
        ui_->Combo2->setCurrentText(stored);
        enableOptionsButton();
    });
    // The layout's options; a stored value that cannot be read gives that
    // option's default, unreported.
    structuredOptions_ = loadStructuredOptions(settings_);
    load.step(146, [&] {
        const std::optional<QString> stored = settings_.value(QStringLiteral("Output Folder"));
        ui_->Text1->setText(stored ? *stored : QString::fromStdString(fs::DefaultOutputFolder()));
    });
    setOption(load, 148, settings_, QStringLiteral("Option1"), QStringLiteral("1"), ui_->Option1);
    setOption(load, 150, settings_, QStringLiteral("Option2"), QStringLiteral("0"), ui_->Option2);
    // Stored "False" twice (a settings file edited by hand): results go to
    // the chosen folder, not to wherever the program was started.
    load.step(151, [&] {
        if (!ui_->Option1->isChecked() && !ui_->Option2->isChecked())
            ui_->Option1->setChecked(true);
    });
    if (load.test(152, [&] { return ui_->Option1->isChecked(); }))
        load.step(154, [&] { ui_->Frame2->setEnabled(true); });
    else
        load.step(156, [&] { ui_->Frame2->setEnabled(false); });

    bool starts = true;
    load.step(158, [&] { starts = engine::CheckExcelStarts(spreadsheet_, host_); });
    return starts;
}

}  // namespace orvanel::window
