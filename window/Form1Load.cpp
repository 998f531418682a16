// Form_Load: the start-up sequence of the main window, from the skin to the
// check that the spreadsheet application can be started. A failing step is
// reported and loading goes on with the next one.
#include "window/Form1.h"

#include "engine/ExcelChecks.h"
#include "engine/SaveModes.h"
#include "engine/TextLayout.h"
#include "fs/PathFunctions.h"
#include "platform/qt/QtText.h"
#include "run/StepGuard.h"
#include "startup/ApplicationTitle.h"
#include "startup/SampleFiles.h"
#include "startup/Skin.h"
#include "ui_Form1.h"
#include "window/CursorFile.h"
#include "window/ReportLocations.h"
#include "window/SettingsTable.h"
#include "window/StepTables.h"
#include "window/StructuredSettings.h"

#include <QApplication>
#include <QSignalBlocker>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace orvanel::window {

namespace {

constexpr int kListColumnTwips = 6200;

// Selects or clears one option button from its stored value. Selecting one
// clears the other and runs its click handling; clearing the selected one
// leaves neither selected.
void setOption(run::StepGuard& load, int step, const qt::SettingsStore& settings, const qt::Setting<bool>& setting,
               QRadioButton* option)
{
    load.step(step, [&] {
        const bool selected = qt::loadSetting(settings, setting);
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
    using S = LoadSteps;
    run::StepGuard load(host_, kLoadLocation);
    load.step(S::skin, [&] { startup::ApplySkin(this, programFolder_); });
    const std::string handCursor = programFolder_.toStdString() + "/HAND-M.CUR";
    if (load.test(S::handCursorExists, [&] { return fs::FileExists(handCursor); }))
        load.step(S::handCursor, [&] { pointer_.setHandImage(loadCursorFile(QString::fromStdString(handCursor))); });
    load.step(S::sampleRecord, [&] {
        if (qt::loadSetting(settings_, startup::kSnapshotSetting).isEmpty())
            startup::RecordSampleSnapshot(programFolder_, settings_, [this] { host_.processEvents(); });
    });
    load.step(S::title, [&] {
        setWindowTitle(QString::fromUtf8(startup::kProductName));
        setWindowIcon(startup::applicationIcon(programFolder_));
        startup::SetApplicationTitle(dialogs_);
    });
    load.step(S::listColumn, [&] { list_.addColumn(QStringLiteral("Excel File(s)")); });
    load.step(S::columnWidth, [&] { list_.setColumnWidthTwips(kListColumnTwips); });

    // Filling the list selects nothing: the stored mode is selected below.
    const std::pair<int, std::string_view> modes[] = {{S::fillAllSheets, engine::kSaveAllSheetsCaption},
                                                      {S::fillEachSheet, engine::kSaveEachSheetCaption},
                                                      {S::fillEachRow, engine::kSaveEachRowCaption},
                                                      {S::fillEachColumn, engine::kSaveEachColumnCaption}};
    for (const auto& [fillStep, caption] : modes) {
        load.step(fillStep, [&] {
            const QSignalBlocker quiet(ui_->Combo1);
            ui_->Combo1->addItem(qt::qText(caption));
            ui_->Combo1->setCurrentIndex(-1);
        });
    }
    // A stored mode that cannot be read is reported and the first mode is
    // selected: a run always has a mode to save with.
    if (!load.step(S::saveMode, [&] {
            const int index = qt::loadSetting(settings_, kSaveModeSetting);
            if (index < 0 || index >= ui_->Combo1->count())
                throw std::out_of_range("Invalid property value");
            ui_->Combo1->setCurrentIndex(index);
        }))
        ui_->Combo1->setCurrentIndex(0);
    // The text layout; a stored name that is none of the three is reported
    // and the classic layout stays selected.
    load.step(S::layout, [&] {
        const QSignalBlocker quiet(ui_->Combo2);
        for (const engine::TextLayout layout :
             {engine::TextLayout::Classic, engine::TextLayout::Json, engine::TextLayout::JsonLines})
            ui_->Combo2->addItem(layoutText(layout));
        ui_->Combo2->setCurrentText(layoutText(qt::loadSetting(settings_, kLayoutSetting)));
        enableOptionsButton();
    });
    // The layout's options; a stored value that cannot be read gives that
    // option's default, unreported.
    structuredOptions_ = loadStructuredOptions(settings_);
    load.step(S::outputFolder, [&] { ui_->Text1->setText(qt::loadSetting(settings_, kOutputFolderSetting)); });
    setOption(load, S::option1, settings_, kChosenFolderSetting, ui_->Option1);
    setOption(load, S::option2, settings_, kBesideOriginalSetting, ui_->Option2);
    // Stored "False" twice (a settings file edited by hand): results go to
    // the chosen folder, not to wherever the program was started.
    load.step(S::neitherOption, [&] {
        if (!ui_->Option1->isChecked() && !ui_->Option2->isChecked())
            ui_->Option1->setChecked(true);
    });
    if (load.test(S::chosenFolder, [&] { return ui_->Option1->isChecked(); }))
        load.step(S::enableFolder, [&] { ui_->Frame2->setEnabled(true); });
    else
        load.step(S::disableFolder, [&] { ui_->Frame2->setEnabled(false); });

    bool starts = true;
    load.step(S::spreadsheetStarts, [&] { starts = engine::CheckExcelStarts(spreadsheet_, host_); });
    return starts;
}

}  // namespace orvanel::window
