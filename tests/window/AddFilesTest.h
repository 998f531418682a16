/*
 * Declares the add-files test class; each _data slot feeds rows to its partner slot.
 */
#pragma once

#include <QObject>

class AddFilesTest : public QObject {
    Q_OBJECT
private slots:
    void addFiles_data();
    void addFiles();
    void dialogRequest();
    void formatFilters_data();
    void formatFilters();
    void qtNameFilters_data();
    void qtNameFilters();
};
