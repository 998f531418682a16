/*
 * Declares the ListEditingTest slots that the Qt test runner drives.
 */
#pragma once

#include <QObject>

class ListEditingTest : public QObject {
    Q_OBJECT
private slots:
    void edit_data();
    void edit();
};
