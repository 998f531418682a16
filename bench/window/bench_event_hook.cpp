// bench-event-hook [CALLS]
//
// The cost the window adds to every cell of a conversion: the host's pass of
// the event loop, with the main window shown. Run it under the platform the
// window will use (QT_QPA_PLATFORM=offscreen, or an X server such as Xvfb).
#include "platform/qt/QtDialogs.h"
#include "window/PointerState.h"
#include "window/TextProgressBar.h"
#include "window/WindowHost.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const long calls = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000;

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* progress = new orvanel::window::TextProgressBar(&window);
    layout->addWidget(progress);
    window.resize(536, 501);
    window.show();
    orvanel::qt::QtDialogs dialogs;
    orvanel::window::PointerState pointer(&window);
    orvanel::window::WindowHost host(dialogs, pointer, progress);
    for (int i = 0; i < 100; ++i)
        host.processEvents();  // let the window settle

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (long i = 0; i < calls; ++i)
        host.processEvents();
    const double perCall = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / double(calls);

    // As the conversion does it: a progress text and the busy pointer once a
    // row of ten cells.
    start = Clock::now();
    for (long i = 0; i < calls; ++i) {
        if (i % 10 == 0) {
            host.setProgressText("Please wait.. processing.. " + std::to_string(i / 10));
            host.showBusyPointer();
        }
        host.processEvents();
    }
    const double perCell = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / double(calls);

    std::printf("platform=%s\ncalls=%ld\nprocess_events_ns=%.0f\nper_cell_with_progress_ns=%.0f\n",
                qPrintable(QGuiApplication::platformName()), calls, perCall, perCell);
    return 0;
}
