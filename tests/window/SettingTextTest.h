#pragma once

#include <QObject>

class SettingTextTest : public QObject {
    Q_OBJECT
private slots:
    void toBool_data();
    void toBool();
    void toInt_data();
    void toInt();
};
