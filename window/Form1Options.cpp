// The output options: the save mode, the text layout and its options, the
// destination choice and folder, and the "..." folder browser. Each change is
// stored at once; the layout's options when their dialog's OK is pressed.
#include "window/Form1.h"

#include "engine/TextLayout.h"
#include "platform/qt/SettingText.h"
#include "ui_Form1.h"
#include "window/OptionsDialog.h"
#include "window/StructuredSettings.h"

#include "run/StepGuard.h"
#include "window/ReportLocations.h"

namespace orvanel::window {

void Form1::Combo2_Click()
{
    settings_.save(QStringLiteral("Layout"), ui_->Combo2->currentText());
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

void Form1::Combo1_Click()
{
    settings_.save(QStringLiteral("Directions"), QString::number(ui_->Combo1->currentIndex()));
}

void Form1::Option1_Click() { storeOptions(); }

void Form1::Option2_Click() { storeOptions(); }

void Form1::storeOptions()
{
    settings_.save(QStringLiteral("Option1"), qt::boolText(ui_->Option1->isChecked()));
    settings_.save(QStringLiteral("Option2"), qt::boolText(ui_->Option2->isChecked()));
    ui_->Frame2->setEnabled(ui_->Option1->isChecked());
}

void Form1::Text1_Change() { settings_.save(QStringLiteral("Output Folder"), ui_->Text1->text()); }

void Form1::PushButton8_Click()
{
    run::StepGuard browse(host_, kBrowseLocation);
    QString chosen;
    browse.step(100, [&] {
        rememberedBrowseFolder_ = settings_.get(QStringLiteral("LastFolderDot"));
        chosen = dialogs_.BrowseForFolder(QStringLiteral("Please select folder:"), rememberedBrowseFolder_);
    });
    // Cancelled.
    if (browse.test(102, [&] { return chosen.isEmpty(); }))
        return;
    browse.step(104, [&] {
        rememberedBrowseFolder_ = chosen;
        settings_.save(QStringLiteral("LastFolderDot"), chosen);
    });
    // Text1 holds the folder with one trailing separator; the root has it.
    if (browse.test(106, [&] { return !chosen.endsWith(QLatin1Char('/')); }))
        browse.step(108, [&] { ui_->Text1->setText(chosen + QLatin1Char('/')); });
    else
        browse.step(110, [&] { ui_->Text1->setText(chosen); });
}

}  // namespace orvanel::window
