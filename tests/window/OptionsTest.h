/*
 * Declares the OptionsTest test slots and their data functions for the Qt test runner.
 */
#pragma once

#include <QObject>

class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    void saveModeStored_data();
    void saveModeStored();
    void destinationChoiceStored_data();
    void destinationChoiceStored();
    void typingStoresEveryText();
    void browseForFolder_data();
    void browseForFolder();
};
