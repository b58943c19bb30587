// Start-up to the first window beside a bare Qt window, in one run: the program's steps from
// main() to its main window shown (the heap, the browser engine, the application, the icon theme
// and formats, the printed-form functions, the windows' registrations, the company modules, the
// browser page, the page registry, the layout designer, the user editor page, the report
// framework and generator, the main window with its fonts, colours and menus, its message file
// (the language texts) and its skin, the tree menu, the window shown and painted: the skin applied
// to every control at its show, the welcome page posted with it), beside bench_startup_bare: a
// QMainWindow with a menu bar, a tool bar and a status bar, linked with Qt alone, shown the same
// way. Each start is a process of its own (this program started again with --child=program), so
// that what a first start costs is what is measured, the loading of the program's libraries before
// main() included (printed as the time of the start less that of its steps); the sides take turns,
// a warm-up of each first, in a home of the bench's own (a new installation's settings). The child prints the time of
// each of its steps and its resident memory once its window is painted; the parent takes the time
// from the process's start to that line. Printed: the medians of both, their ratio, the memory of
// both, and the median time of each of the program's steps, the largest first.
// Printed as well: the time from the launch to the event loop's first pass (a timer of no delay
// started right before the loop), for both sides, and its ratio; each child takes it from the
// parent's clock at the launch, handed in the environment.
// --rounds=N starts of each side (default 8). Runs with the offscreen platform unless one is set.

#include "BenchMain.h"
#include "startup/ResidentMemory.h"

#include "rtl/Heap.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "shell/MainForm.h"
#include "shell/NewUser.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "shell/Startup.h"
#include "shell/TreeViewMenu.h"
#include "shell/WebBrowserForm.h"
#include "templates/LayoutDesignerForm.h"
#include "shell/ResourceStringUnit.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

int BenchRounds = 8;


// The steps of a child, timed one after the other and printed as "step <name> <ms>".
class TSteps {
public:
    template <class F>
    void Run(const char* name, F&& f)
    {
        const auto start = std::chrono::steady_clock::now();
        f();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("step %s %.3f\n", name, ms);
        std::fflush(stdout);
    }
};

// Until the window is on the screen with its first paint through, then the line of the memory
// and the end of the process (what the program does after its first window, the welcome page it
// opens next, say, is not part of the start). A timer looks, so that a dialog's own loop opened
// meanwhile is looked from as well.
[[noreturn]] void ReportWhenPainted(QWidget& w, const std::chrono::steady_clock::time_point& start,
                                    const std::function<void()>& afterwards = {})
{
    QTimer timer;
    bool first = true;
    QObject::connect(&timer, &QTimer::timeout, [&w, start, &first, &afterwards] {
        if (first) {
            // The event loop's first pass.
            first = false;
            std::printf("loop %.3f\n", MsSinceLaunch());
            std::fflush(stdout);
        }
        if (!w.windowHandle() || !w.windowHandle()->isExposed())
            return;
        std::printf("step shown_and_painted %.3f\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        std::printf("painted %.3f\n", MsSinceLaunch());
        std::printf("engine %d\n", LibraryMapped("libQt6WebEngineCore") ? 1 : 0);
        std::printf("shown %ld\n", ResidentKb());
        std::fflush(stdout);
        if (afterwards)
            afterwards();
        std::fflush(stdout);
        std::_Exit(0);
    });
    timer.start(0);
    QCoreApplication::exec();
    std::_Exit(1);
}

int ProgramChild(int argc, char** argv)
{
    TSteps steps;
    steps.Run("heap", [] { ConfigureProcessHeap(); });
    steps.Run("browser_engine", [] { PrepareProcessStart(); });
    std::unique_ptr<QApplication> app;
    steps.Run("application", [&] { app = std::make_unique<QApplication>(argc, argv); });
    steps.Run("icons_formats_report_functions", [] { PrepareApplication(); });
    steps.Run("window_registrations", [] { RegisterProgramWindows(); });
    steps.Run("company_modules", [] { ConnectCompanyModules(); });
    // The steps of CreateMainWindows one by one.
    steps.Run("browser_page", [] {
        QApplication::setApplicationName(QStringLiteral("KESTROVA Accounting Software"));
        RegisterWebBrowserPageForm();
    });
    steps.Run("page_registry", [] { RegisterShowPageForms(CreateRegisterShowPage()); });
    steps.Run("layout_designer", [] { InstallLayoutDesigner(); });
    steps.Run("user_editor_page", [] { RegisterUserEditorPageForm(); });
    steps.Run("report_framework_and_generator", [] {
        InstallReportFramework();
        InstallReportGenerator();
    });
    TfrmMain* main = nullptr;
    // The main window's construction; what its message file (the language texts) costs is shown
    // apart, by a second message component loading the same file once the window is painted and
    // the start measured.
    steps.Run("main_window_fonts_colours_menus_language", [&] { main = CreateForm<TfrmMain>(); });
    steps.Run("tree_menu", [&] { main->SetTreeViewMenu(CreateForm<TfrmTreeViewMenu>()); });
    const auto shown = std::chrono::steady_clock::now();
    main->showMaximized();
    ReportWhenPainted(*main, shown, [] {
        TLanguageResourceMsg probe;
        const auto start = std::chrono::steady_clock::now();
        probe.LoadLanguage();
        std::printf("step of_which_message_file %.3f\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        probe.RestoreLanguage();
    });
}

struct TStart {
    double Ms = 0;
    double LoopMs = -1;    // from the launch to the event loop's first pass, by the child's clock
    double PaintedMs = -1; // from the launch to the window painted, by the child's clock
    long Kb = 0;
    bool Engine = false;   // the browser engine's library was loaded when the window was painted
    std::map<std::string, double> Steps;
};

// One start of a child: the time from the process's start to the line it prints once painted.
TStart StartChild(const char* program, const char* kind, const QString& home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A home of the bench's own: the settings of a new installation, as the first start left them.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    if (std::strcmp(kind, "bare_with_browser_engine") == 0)
        env.insert(QStringLiteral("LD_PRELOAD"), QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                                                     QStringLiteral("/libQt6WebEngineWidgets.so.6"));
    child.setProcessChannelMode(QProcess::SeparateChannels);
    TStart start;
    // The child takes its times from this clock (CLOCK_MONOTONIC, as its own steady clock).
    timespec launch {};
    clock_gettime(CLOCK_MONOTONIC, &launch);
    env.insert(QStringLiteral("KESTROVA_BENCH_LAUNCH_NS"),
               QString::number((long long)launch.tv_sec * 1000000000LL + launch.tv_nsec));
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    if (std::strncmp(kind, "bare", 4) == 0)
        child.start(QFileInfo(QString::fromLocal8Bit(program)).absolutePath() + QStringLiteral("/bench_startup_bare"), {});
    else
        child.start(QString::fromLocal8Bit(program), {QStringLiteral("--child=%1").arg(QLatin1String(kind))});
    QByteArray out;
    while (!out.contains("shown ")) {
        if (!child.waitForReadyRead(60000))
            throw std::runtime_error(std::string("the child did not show its window: ") + kind + " " +
                                     child.readAllStandardError().left(2000).toStdString());
        out += child.readAllStandardOutput();
        if (out.contains("shown ") && !out.endsWith('\n'))
            continue;
    }
    start.Ms = double(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(60000);
    out += child.readAllStandardOutput();
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "step")
            start.Steps[parts[1].toStdString()] = parts[2].toDouble();
        else if (parts.size() == 2 && parts[0] == "shown")
            start.Kb = parts[1].toLong();
        else if (parts.size() == 2 && parts[0] == "loop")
            start.LoopMs = parts[1].toDouble();
        else if (parts.size() == 2 && parts[0] == "painted")
            start.PaintedMs = parts[1].toDouble();
        else if (parts.size() == 2 && parts[0] == "engine")
            start.Engine = parts[1] == "1";
    }
    return start;
}

void BM_StartupToTheFirstWindow(benchmark::State& state, const char* self)
{
    QTemporaryDir home;
    for (auto _ : state) {
        StartChild(self, "bare", home.path());
        StartChild(self, "program", home.path());
        std::vector<double> bare, program, bareLoop, programLoop;
        std::vector<long> bareKb, programKb;
        std::map<std::string, std::vector<double>> steps;
        std::vector<double> bareBeforeMain;
        bool engineAtStart = false;
        for (int r = 0; r < BenchRounds; ++r) {
            for (int k = 0; k < 2; ++k) {
                const bool programFirst = r % 2 == 1;
                const bool isProgram = (k == 0) == programFirst;
                const TStart s = StartChild(self, isProgram ? "program" : "bare", home.path());
                (isProgram ? program : bare).push_back(s.Ms);
                (isProgram ? programLoop : bareLoop).push_back(s.LoopMs);
                (isProgram ? programKb : bareKb).push_back(s.Kb);
                if (isProgram) {
                    engineAtStart = engineAtStart || s.Engine;
                    double stepped = 0;
                    for (const auto& [name, ms] : s.Steps) {
                        steps[name].push_back(ms);
                        if (name.rfind("of_which_", 0) != 0)
                            stepped += ms;
                    }
                    steps["before_main_loading_the_libraries"].push_back(s.Ms - stepped);
                } else {
                    double stepped = 0;
                    for (const auto& [name, ms] : s.Steps)
                        stepped += ms;
                    bareBeforeMain.push_back(s.Ms - stepped);
                }
            }
        }
        const double a = BenchMedian(bare), b = BenchMedian(program);
        std::vector<double> akb(bareKb.begin(), bareKb.end()), bkb(programKb.begin(), programKb.end());
        const double ma = BenchMedian(akb), mb = BenchMedian(bkb);
        state.counters["bare_window_ms"] = a;
        state.counters["program_ms"] = b;
        state.counters["ratio"] = a > 0 ? b / a : 0;
        state.counters["memory_ratio"] = ma > 0 ? mb / ma : 0;
        const double la = BenchMedian(bareLoop), lb = BenchMedian(programLoop);
        state.counters["bare_first_loop_ms"] = la;
        state.counters["program_first_loop_ms"] = lb;
        state.counters["first_loop_ratio"] = la > 0 ? lb / la : 0;
        std::printf("start-up to the event loop's first pass: bare_qt_window median %.1f ms, program median %.1f ms, "
                    "ratio %.3g\n",
                    la, lb, la > 0 ? lb / la : 0.0);
        std::printf("start-up to the first window: bare_qt_window median %.1f ms, program median %.1f ms, ratio %.3g; "
                    "memory %.0f kB against %.0f kB, ratio %.3g\n",
                    a, b, a > 0 ? b / a : 0.0, mb, ma, ma > 0 ? mb / ma : 0.0);
        std::printf("  the bare window's own loading before main() median %.1f ms\n", BenchMedian(bareBeforeMain));
        std::printf("  the browser engine's library loaded when the program's window was painted: %s\n",
                    engineAtStart ? "yes" : "no");
        // The browser engine the program links: the bare window started with its libraries loaded.
        std::vector<double> withEngine;
        for (int r = 0; r < BenchRounds; ++r)
            withEngine.push_back(StartChild(self, "bare_with_browser_engine", home.path()).Ms);
        std::printf("  the bare window started with the browser engine's libraries loaded median %.1f ms: %.1f ms of the "
                    "program's loading before main() is the browser engine\n",
                    BenchMedian(withEngine), BenchMedian(withEngine) - a);
        std::vector<std::pair<double, std::string>> byTime;
        for (const auto& [name, v] : steps)
            byTime.push_back({BenchMedian(v), name});
        std::sort(byTime.rbegin(), byTime.rend());
        for (const auto& [ms, name] : byTime)
            std::printf("  program step %-32s median %8.1f ms (%.0f %% of the start)\n", name.c_str(), ms,
                        b > 0 ? 100 * ms / b : 0.0);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child=program") == 0)
            return ProgramChild(argc, argv);
    }
    const char* self = argv[0];
    benchmark::RegisterBenchmark("BM_StartupToTheFirstWindow", [self](benchmark::State& s) {
        BM_StartupToTheFirstWindow(s, self);
    })->Iterations(1)->Unit(benchmark::kMillisecond);
    return BenchMain(argc, argv, {{"--rounds=", &BenchRounds, 1}});
}
