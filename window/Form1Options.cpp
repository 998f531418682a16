// The output options: the save mode, the text layout and its options, the
// destination choice and folder, and the "..." folder browser. Each change is
// stored at once; the layout's options when their dialog's OK is pressed.
#include "window/Form1.h"

#include "engine/TextLayout.h"
#include "ui_Form1.h"
#include "window/OptionsDialog.h"
#include "window/SettingsTable.h"
#include "window/StructuredSettings.h"

#include "run/StepGuard.h"
#include "window/ReportLocations.h"
#include "window/StepTables.h"

namespace orvanel::window {

void Form1::Combo2_Click()
{
    qt::saveSetting(settings_, kLayoutSetting, runSurface_.textLayout());
    enableOptionsButton();
}

void Form1::enableOptionsButton()
{
    const bool standard = runSurface_.textLayout() != engine::TextLayout::Classic;
    ui_->OptionsButton->setEnabled(standard && !Converting);
}

void Form1::OptionsButton_Click()
{
    OptionsDialog dialog(dialogs_, structuredOptions_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    structuredOptions_ = dialog.options();
    saveStructuredOptions(settings_, structuredOptions_);
}

void Form1::Combo1_Click() { qt::saveSetting(settings_, kSaveModeSetting, ui_->Combo1->currentIndex()); }

void Form1::Option1_Click() { storeOptions(); }

void Form1::Option2_Click() { storeOptions(); }

void Form1::storeOptions()
{
    qt::saveSetting(settings_, kChosenFolderSetting, ui_->Option1->isChecked());
    qt::saveSetting(settings_, kBesideOriginalSetting, ui_->Option2->isChecked());
    ui_->Frame2->setEnabled(ui_->Option1->isChecked());
}

void Form1::Text1_Change() { qt::saveSetting(settings_, kOutputFolderSetting, ui_->Text1->text()); }

void Form1::PushButton8_Click()
{
    using S = BrowseSteps;
    run::StepGuard browse(host_, kBrowseLocation);
    QString chosen;
    browse.step(S::browse, [&] {
        rememberedBrowseFolder_ = qt::loadSetting(settings_, kBrowseFolderSetting);
        chosen = dialogs_.BrowseForFolder(QStringLiteral("Please select folder:"), rememberedBrowseFolder_);
    });
    // Cancelled.
    if (browse.test(S::cancelled, [&] { return chosen.isEmpty(); }))
        return;
    browse.step(S::remember, [&] {
        rememberedBrowseFolder_ = chosen;
        qt::saveSetting(settings_, kBrowseFolderSetting, chosen);
    });
    // Text1 holds the folder with one trailing separator; the root has it.
    if (browse.test(S::noSeparator, [&] { return !chosen.endsWith(QLatin1Char('/')); }))
        browse.step(S::addSeparator, [&] { ui_->Text1->setText(chosen + QLatin1Char('/')); });
    else
        browse.step(S::asChosen, [&] { ui_->Text1->setText(chosen); });
}

}  // namespace orvanel::window
