// The Orvanel window.
#include "platform/qt/QtDialogs.h"
#include "platform/qt/SettingsStore.h"
#include "platform/spreadsheet/EmbeddedApplication.h"
#include "window/Form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    orvanel::qt::QtDialogs dialogs;
    orvanel::qt::SettingsStore settings;
    orvanel::spreadsheet::EmbeddedApplicationProvider spreadsheet;
    orvanel::window::Form1 window(dialogs, settings, spreadsheet);
    dialogs.setOwner(&window);
    if (!window.Form_Load())
        return 1;
    window.show();
    return app.exec();
}
