// Runs the window's test classes; the first argument, when it names one,
// runs that class alone, and the remaining arguments go to Qt Test.
#include "AddFilesTest.h"
#include "HoverTest.h"
#include "ListEditingTest.h"
#include "OptionsTest.h"
#include "RunTest.h"
#include "SettingTextTest.h"
#include "StartupTest.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> classes;
    classes.push_back(std::make_unique<StartupTest>());
    classes.push_back(std::make_unique<OptionsTest>());
    classes.push_back(std::make_unique<RunTest>());
    classes.push_back(std::make_unique<ListEditingTest>());
    classes.push_back(std::make_unique<AddFilesTest>());
    classes.push_back(std::make_unique<SettingTextTest>());
    classes.push_back(std::make_unique<HoverTest>());

    QStringList arguments = app.arguments();
    QString only;
    if (arguments.size() > 1 && !arguments[1].startsWith('-'))
        only = arguments.takeAt(1);
    int failed = 0;
    for (const auto& testClass : classes) {
        if (only.isEmpty() || only == testClass->metaObject()->className())
            failed += QTest::qExec(testClass.get(), arguments);
    }
    return failed == 0 ? 0 : 1;
}
