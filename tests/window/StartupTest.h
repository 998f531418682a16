#pragma once

#include <QObject>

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
