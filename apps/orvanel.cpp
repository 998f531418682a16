// The Orvanel window. Files named on the command line (as a file manager's
// "Open with" passes them) go into the list at start-up.
#include "platform/qt/QtDialogs.h"
#include "platform/qt/SettingsStore.h"
#include "platform/spreadsheet/EmbeddedApplication.h"
#include "startup/ApplicationTitle.h"
#include "startup/ProgramFolder.h"
#include "window/Form1.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString programFolder = orvanel::startup::programFolder();
    QApplication::setWindowIcon(orvanel::startup::applicationIcon(programFolder));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanel"));
    orvanel::qt::QtDialogs dialogs;
    orvanel::qt::SettingsStore settings;
    orvanel::spreadsheet::EmbeddedApplicationProvider spreadsheet;
    orvanel::window::Form1 window(dialogs, settings, spreadsheet, programFolder);
    dialogs.setOwner(&window);
    if (!window.Form_Load())
        return 1;
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& file : arguments)
        window.fileList().append(QFileInfo(file).absoluteFilePath());
    window.show();
    return app.exec();
}
