#pragma once

#include <QObject>

class HoverTest : public QObject {
    Q_OBJECT
private slots:
    void pointerFollowsTheMouse_data();
    void pointerFollowsTheMouse();
};
