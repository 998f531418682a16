// The table of settings: every key the program stores is named once.
#include "window/SettingsTable.h"

#include <QTest>

#include <algorithm>
#include <cstring>

namespace orvanel::testing {

class SettingsTableTest : public QObject {
    Q_OBJECT
private slots:
    void everyKeyOnce_data();
    void everyKeyOnce();
};

void SettingsTableTest::everyKeyOnce_data()
{
    QTest::addColumn<int>("rows");
    const std::vector<const char*> keys = window::settingKeys();
    for (const char* key : keys)
        QTest::newRow(key) << int(
            std::count_if(keys.begin(), keys.end(), [key](const char* other) { return std::strcmp(key, other) == 0; }));
}

void SettingsTableTest::everyKeyOnce()
{
    QFETCH(int, rows);
    QCOMPARE(rows, 1);
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::SettingsTableTest)
#include "SettingsTableTest.moc"
