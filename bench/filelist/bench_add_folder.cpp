// bench-add-folder [FOLDERS] [FILES_PER_FOLDER]
//
// "Add All Excel Files In Folder" on a generated tree (by default 2,000
// folders holding 50,000 workbooks, 40 folders of 50 subfolders each): the
// time of the walk and the append into the window's list, and the longest
// stretch without a pass of the event loop. Run it under the platform the
// window uses (QT_QPA_PLATFORM=offscreen, or an X server such as Xvfb).
#include "filelist/AddFolder.h"
#include "filelist/FileList.h"
#include "platform/qt/QtDialogs.h"
#include "run/StepGuard.h"
#include "window/PointerState.h"
#include "window/TextProgressBar.h"
#include "window/WindowHost.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// A timer that fires every millisecond while the event loop runs: the longest
// gap between two firings is the longest time the window could not react.
class ResponsivenessProbe : public QObject {
public:
    void start()
    {
        last_ = Clock::now();
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
    }
    void finish()
    {
        tick();
        timer_.stop();
    }
    double longestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }
    long firings() const { return firings_; }

private:
    void tick()
    {
        const auto now = Clock::now();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
        ++firings_;
    }
    QTimer timer_;
    Clock::time_point last_;
    Clock::duration longest_{};
    long firings_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int folders = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int filesPerFolder = argc > 2 ? std::max(0, std::atoi(argv[2])) : 25;
    const int top = std::max(1, folders / 50);

    namespace stdfs = std::filesystem;
    const stdfs::path root = stdfs::temp_directory_path() / ("orvanel-bench-tree-" + std::to_string(::getpid()));
    int made = 0;
    for (int t = 0; t < top && made < folders; ++t) {
        for (int s = 0; s < 50 && made < folders; ++s, ++made) {
            const stdfs::path folder = root / ("top" + std::to_string(t)) / ("sub" + std::to_string(s));
            stdfs::create_directories(folder);
            for (int f = 0; f < filesPerFolder; ++f)
                std::ofstream(folder / ("Book" + std::to_string(f) + ".xlsx")) << "x";
        }
    }

    // The list and the progress bar in a window, with the window's own host.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new QTreeWidget(&window);
    auto* progress = new orvanel::window::TextProgressBar(&window);
    layout->addWidget(view);
    layout->addWidget(progress);
    window.resize(536, 501);
    window.show();
    orvanel::filelist::FileList list(view);
    list.addColumn(QStringLiteral("Excel File(s)"));
    orvanel::qt::QtDialogs dialogs;
    orvanel::window::PointerState pointer(&window);
    orvanel::window::WindowHost host(dialogs, pointer, progress);
    orvanel::run::StepGuard guard(host, "bench ");
    QCoreApplication::processEvents();

    ResponsivenessProbe probe;
    probe.start();
    const auto start = Clock::now();
    orvanel::filelist::appendFolderTree(list, root.string(), "*.xl*", guard, orvanel::filelist::walkHooksFor(host));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    probe.finish();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("platform=%s\nfolders=%d\nentries=%d\nwalk_and_append_ms=%.0f\ntimer_firings=%ld\n"
                "longest_unresponsive_ms=%.1f\npeak_rss_kb=%ld\n",
                qPrintable(QGuiApplication::platformName()), made, list.count(), ms, probe.firings(), probe.longestMs(),
                usage.ru_maxrss);
    stdfs::remove_all(root);
    return 0;
}
