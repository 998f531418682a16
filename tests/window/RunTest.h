#pragma once

#include <QObject>

class RunTest : public QObject {
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void spreadsheetOpenAnswerNo();
    void runOverTwoWorkbooks_data();
    void runOverTwoWorkbooks();
    void secondStartIgnored();
    void listLockedDuringRun_data();
    void listLockedDuringRun();
    void failureReportedAndRunGoesOn_data();
    void failureReportedAndRunGoesOn();
};
