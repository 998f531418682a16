// How stored texts are read back as booleans and indexes.
#include "platform/qt/SettingText.h"

#include <QTest>

namespace orvanel::testing {

class SettingTextTest : public QObject {
    Q_OBJECT
private slots:
    void toBool_data();
    void toBool();
    void toInt_data();
    void toInt();
};

using namespace orvanel::qt;

void SettingTextTest::toBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");  // 0 false, 1 true, -1 refused
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("False") << "False" << 0;
    QTest::newRow("lower case") << "true" << 1;
    QTest::newRow("blanks around") << " False " << 0;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("minus one") << "-1" << 1;
    QTest::newRow("fraction") << "0.5" << 1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("yes") << "yes" << -1;
}

void SettingTextTest::toBool()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    if (expected < 0) {
        QVERIFY_THROWS_EXCEPTION(BadSettingValue, textToBool(text));
        return;
    }
    QCOMPARE(textToBool(text), expected == 1);
    QCOMPARE(textToBool(boolText(expected == 1)), expected == 1);
}

void SettingTextTest::toInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("refused");
    QTest::newRow("digit") << "2" << 2 << false;
    QTest::newRow("negative") << "-1" << -1 << false;
    QTest::newRow("half to even, down") << "2.5" << 2 << false;
    QTest::newRow("half to even, up") << "3.5" << 4 << false;
    QTest::newRow("word") << "two" << 0 << true;
    QTest::newRow("empty") << "" << 0 << true;
}

void SettingTextTest::toInt()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QFETCH(bool, refused);
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(BadSettingValue, textToInt(text));
        return;
    }
    QCOMPARE(textToInt(text), expected);
}

}  // namespace orvanel::testing

QTEST_MAIN(orvanel::testing::SettingTextTest)
#include "SettingTextTest.moc"
