#include "RealProgram.h"

#include <algorithm>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

// Keys go to the window with the focus at a pace a program keeps up with; a key that arrives
// while a window is being built is not lost, but the pace keeps the walk readable in its shots.
constexpr int KeyDelayMs = 60;
// How long the program may stay busy with what was sent to it (a company made from its
// structure, the standard data of the quick setup on a loaded machine) before the walk fails.
constexpr int IdleTimeoutMs = 180000;
// How long a window the program has just shown may take to get the focus from the window
// manager before the clerk goes on without it (a window that never takes it).
constexpr int FocusTimeoutMs = 3000;
// The window manager hands the focus to an activated window a moment after it says it has: a
// key pressed at once is lost. The program is asked after this pause.
constexpr int FocusHandOverMs = 150;

QString Tool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

// The title as a POSIX extended expression that matches it alone (with any blanks after it).
QString WholeTitle(const QString& title)
{
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (QStringLiteral(".[]{}()\\*+?|^$").contains(c))
            pattern += u'\\';
        pattern += c;
    }
    return pattern + QStringLiteral(" *$");
}

// The environment of a program run on the display.
QProcessEnvironment OnDisplay(const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    return env;
}

[[noreturn]] void Fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// True while the process runs (not ended, not a zombie left for its parent to collect).
bool Alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype paren = text.lastIndexOf(')');
    const char state = paren >= 0 && paren + 2 < text.size() ? text[paren + 2] : 'X';
    return state != 'Z' && state != 'X';
}

// The file's text, or empty when it is not there.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

void WriteText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0 || !file.commit())
        Fail(QStringLiteral("Cannot write %1").arg(path));
}

} // namespace

QString MissingWalkTools()
{
    QStringList missing;
    for (const char* name : {"Xvfb", "openbox", "xdotool", "xwininfo", "import"})
        if (Tool(QString::fromLatin1(name)).isEmpty())
            missing << QString::fromLatin1(name);
    return missing.join(u' ');
}

// ---- the display ----

TXDisplay::TXDisplay(QSize size) : FSize(size)
{
    const QString server = Tool(QStringLiteral("Xvfb"));
    if (server.isEmpty())
        Fail(QStringLiteral("Xvfb is not installed"));
    // The server takes the first display number nobody holds and says which on its output: a
    // number chosen here and then started would race the walks started beside this one, and two
    // walks on one display send their keys to each other's program (and the first to end takes
    // the other's windows with its display).
    FServer.setProcessChannelMode(QProcess::SeparateChannels);
    FServer.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (FServer.waitForStarted(10000)) {
        QByteArray said;
        QDeadlineTimer deadline(30000);
        while (!said.contains('\n') && FServer.state() == QProcess::Running && !deadline.hasExpired()) {
            FServer.waitForReadyRead(200);
            said += FServer.readAllStandardOutput();
        }
        bool ok = false;
        const int number = QString::fromLatin1(said).trimmed().toInt(&ok);
        if (ok && said.contains('\n') && FServer.state() == QProcess::Running)
            FName = QStringLiteral(":%1").arg(number);
    }
    if (FName.isEmpty()) {
        const QString said = QString::fromLocal8Bit(FServer.readAllStandardError());
        FServer.kill();
        FServer.waitForFinished(5000);
        Fail(QStringLiteral("No display server could be started: %1").arg(said));
    }
    FWindowManager.setProcessEnvironment(OnDisplay(FName));
    FWindowManager.setProcessChannelMode(QProcess::MergedChannels);
    FWindowManager.start(Tool(QStringLiteral("openbox")), {});
    if (!FWindowManager.waitForStarted(10000))
        Fail(QStringLiteral("openbox did not start"));
    // The window manager takes the screen before the first window maps: a window mapped before
    // is not given the focus. It has once it answers for the desktops (xdotool fails before).
    QDeadlineTimer managed(30000);
    for (;;) {
        QProcess query;
        query.setProcessEnvironment(OnDisplay(FName));
        query.start(Tool(QStringLiteral("xdotool")), {QStringLiteral("get_desktop")});
        if (query.waitForFinished(10000) && query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0)
            break;
        if (managed.hasExpired())
            Fail(QStringLiteral("openbox did not take the screen"));
        QThread::msleep(50);
    }
    QThread::msleep(200);
}

TXDisplay::~TXDisplay()
{
    for (QProcess* p : {&FWindowManager, &FServer}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(3000)) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
}

// ---- the program ----

TRealProgram::TRealProgram(const TXDisplay& display, const QString& homeFolder)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/kestrova");
    if (!QFile::exists(program))
        Fail(QStringLiteral("The program is not built: %1").arg(program));
    QDir().mkpath(homeFolder);
    QProcessEnvironment env = OnDisplay(display.Name());
    env.insert(QStringLiteral("HOME"), homeFolder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), homeFolder + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), homeFolder + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), homeFolder + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), homeFolder + QStringLiteral("/.run"));
    QDir().mkpath(homeFolder + QStringLiteral("/.run"));
    QFile::setPermissions(homeFolder + QStringLiteral("/.run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A real window on the display, not the tests' offscreen platform.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The program says when it has handled what the clerk sent it.
    QFile::remove(display.IdleMark());
    env.insert(QStringLiteral("KESTROVA_IDLE_MARK"), display.IdleMark());
    // Chromium refuses to start as root with its sandbox on; the program's users are not root.
    if (geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    FProcess.setProcessEnvironment(env);
    FProcess.setWorkingDirectory(homeFolder);
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.start(program, {});
    if (!FProcess.waitForStarted(20000))
        Fail(QStringLiteral("The program did not start"));
    // The clerk stops waiting for a program that has ended.
    WriteText(display.IdleMark() + QStringLiteral(".pid"), QString::number(FProcess.processId()));
}

TRealProgram::~TRealProgram()
{
    // A failed walk shows what the program printed: a program that ended early tells why.
    const auto printOutput = [this] {
        if (!::testing::Test::HasFailure())
            return;
        const QString output = Output();
        std::cerr << "[program] " << (FProcess.state() == QProcess::NotRunning ? "ended" : "running")
                  << ", exit status " << int(FProcess.exitStatus()) << ", exit code " << FProcess.exitCode()
                  << "; its output:\n" << output.toStdString() << std::endl;
    };
    printOutput();
    if (FProcess.state() == QProcess::NotRunning)
        return;
    // A walk that failed half-way leaves the program with its company open: asked to end, it
    // closes the file; killed, it would leave the embedded engine's lock behind.
    FProcess.terminate();
    if (FProcess.waitForFinished(30000))
        return;
    FProcess.kill();
    FProcess.waitForFinished(5000);
}

bool TRealProgram::WaitForExit(int milliseconds, int& exitCode)
{
    if (FProcess.state() != QProcess::NotRunning && !FProcess.waitForFinished(milliseconds))
        return false;
    exitCode = FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    return true;
}

QString TRealProgram::Output()
{
    return QString::fromLocal8Bit(FProcess.readAll());
}

QString TRealProgram::MappedFiles() const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(FProcess.processId()));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

// ---- the clerk ----

TXClerk::TXClerk(const TXDisplay& display, QString shotFolder)
    : FDisplay(display.Name()), FShotFolder(std::move(shotFolder)), FIdleMark(display.IdleMark())
{
    // Only this walk's shots: none left from an earlier run.
    QDir(FShotFolder).removeRecursively();
    QDir().mkpath(FShotFolder);
}

QString TXClerk::Run(const QStringList& arguments, int milliseconds) const
{
    QProcess p;
    p.setProcessEnvironment(OnDisplay(FDisplay));
    p.start(Tool(QStringLiteral("xdotool")), arguments);
    if (!p.waitForFinished(milliseconds)) {
        p.kill();
        p.waitForFinished(2000);
        Fail(QStringLiteral("xdotool %1 did not return").arg(arguments.join(u' ')));
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void TXClerk::Press(const QStringList& keys)
{
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"),
                          QString::number(KeyDelayMs)};
    arguments << keys;
    Run(arguments);
    WaitUntilIdle(QStringLiteral("the keys ") + keys.join(u' '));
}

void TXClerk::Type(const QString& text)
{
    Run({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
         QString::number(KeyDelayMs), text});
    WaitUntilIdle(QStringLiteral("typing \"%1\"").arg(text));
}

bool TXClerk::AskIdle(int milliseconds, quint64& active, quint64& newest) const
{
    active = newest = 0;
    WriteText(FIdleMark + QStringLiteral(".ask"), QString::number(++FAsked));
    QDeadlineTimer deadline(milliseconds);
    do {
        // "<question answered> <process id> <active window> <newest window>"
        const QStringList answer = ReadText(FIdleMark).split(u' ', Qt::SkipEmptyParts);
        if (answer.size() >= 4 && answer[0].toLongLong() >= FAsked) {
            active = answer[2].toULongLong();
            newest = answer[3].trimmed().toULongLong();
            return true;
        }
        const QString pid = ReadText(FIdleMark + QStringLiteral(".pid")).trimmed();
        if (!pid.isEmpty() && !Alive(pid.toLongLong()))
            return true;
        QThread::msleep(10);
    } while (!deadline.hasExpired());
    return false;
}

void TXClerk::WaitUntilIdle(const QString& what)
{
    quint64 active = 0, newest = 0;
    const auto ask = [&] {
        if (!AskIdle(IdleTimeoutMs, active, newest))
            Fail(QStringLiteral("The program was still busy %1 s after %2; shown: %3")
                     .arg(IdleTimeoutMs / 1000)
                     .arg(what, WindowTitles().join(u'|')));
    };
    ask();
    // A window just shown gets the focus from the window manager a moment later; keys sent
    // before would go to the window under it.
    QDeadlineTimer focus(FocusTimeoutMs);
    while (newest != 0 && newest != active) {
        if (focus.hasExpired()) {
            std::cerr << "[clerk] after " << what.toStdString() << " the newest window has not taken the focus; shown: "
                      << WindowTitles().join(u'|').toStdString() << std::endl;
            return;
        }
        QThread::msleep(20);
        ask();
    }
}

QStringList TXClerk::WindowTitles() const
{
    QProcess p;
    p.setProcessEnvironment(OnDisplay(FDisplay));
    // "search" ends with 1 when nothing matches; the titles come from getwindowname per id.
    p.start(Tool(QStringLiteral("xdotool")), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("."),
                                               QStringLiteral("getwindowname"), QStringLiteral("%@")});
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    QStringList titles;
    for (const QString& t : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        titles << t.trimmed();
    // Qt's own helper windows are not shown to the clerk.
    titles.removeIf([](const QString& t) { return t.startsWith(QStringLiteral("Qt Selection Owner")); });
    return titles;
}

QString TXClerk::ActiveTitle() const
{
    return Run({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}).trimmed();
}

bool TXClerk::WaitForWindow(const QString& title, int milliseconds) const
{
    return WaitForTitles([&](const QStringList& titles) { return titles.contains(title); }, milliseconds);
}

bool TXClerk::WaitForWindowStarting(const QString& prefix, int milliseconds) const
{
    return WaitForTitles([&](const QStringList& titles) {
        return std::any_of(titles.begin(), titles.end(), [&](const QString& t) { return t.startsWith(prefix); });
    }, milliseconds);
}

bool TXClerk::WaitUntilGone(const QString& title, int milliseconds) const
{
    return WaitForTitles([&](const QStringList& titles) { return !titles.contains(title); }, milliseconds);
}

bool TXClerk::WaitForTitles(const std::function<bool(const QStringList&)>& seen, int milliseconds) const
{
    QDeadlineTimer deadline(milliseconds);
    do {
        if (seen(WindowTitles()))
            return true;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

bool TXClerk::Activate(const QString& title) const
{
    // Titles are compared without the blanks around them, as the clerk reads them. A search
    // that meets a window going away while it walks the tree finds nothing: it is tried again
    // a while.
    QStringList ids;
    QDeadlineTimer found(5000);
    do {
        ids = Run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), WholeTitle(title.trimmed())})
                  .split(u'\n', Qt::SkipEmptyParts);
        if (!ids.isEmpty())
            break;
        // Now and then a window the titles show is not found by its title's expression: each
        // shown window's title is read then, as WindowTitles reads them.
        for (const QString& id : Run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QStringLiteral(".")})
                                     .split(u'\n', Qt::SkipEmptyParts)) {
            QProcess p;
            p.setProcessEnvironment(OnDisplay(FDisplay));
            p.start(Tool(QStringLiteral("xdotool")), {QStringLiteral("getwindowname"), id});
            if (p.waitForFinished(20000) && QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() == title.trimmed())
                ids << id;
        }
        if (!ids.isEmpty())
            break;
        QThread::msleep(100);
    } while (!found.hasExpired());
    if (ids.isEmpty()) {
        std::cerr << "[clerk] no shown window has the title \"" << title.toStdString()
                  << "\"; shown: " << WindowTitles().join(u'|').toStdString() << std::endl;
        return false;
    }
    // Activating the window that has the focus already loses the next key pressed in it.
    const QString active = Run({QStringLiteral("getactivewindow")}).trimmed();
    if (ids.contains(active))
        return true;
    // The last one listed is the top of the stack of windows of that title.
    Run({QStringLiteral("windowactivate"), QStringLiteral("--sync"), ids.last()});
    WaitUntilActive(title, ids.last().toULongLong());
    return true;
}

void TXClerk::WaitUntilActive(const QString& title, quint64 target) const
{
    // The window takes the focus a while after the window manager says so: a key pressed before
    // the program has taken it in is lost. The program tells when that window is its active one.
    Settle(FocusHandOverMs);
    QDeadlineTimer deadline(10000);
    quint64 reported = 0, newest = 0;
    while (AskIdle(IdleTimeoutMs, reported, newest) && reported != target && !deadline.hasExpired())
        QThread::msleep(50);
    if (reported != target)
        std::cerr << "[clerk] \"" << title.toStdString() << "\" was activated but the program did not report it active"
                  << std::endl;
}

bool TXClerk::ActivateStarting(const QString& prefix) const
{
    QString pattern = QStringLiteral("^");
    for (const QChar c : prefix) {
        if (QStringLiteral(".[]{}()\\*+?|^$").contains(c))
            pattern += u'\\';
        pattern += c;
    }
    const QStringList ids = Run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
                                .split(u'\n', Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return false;
    const QString active = Run({QStringLiteral("getactivewindow")}).trimmed();
    if (ids.contains(active))
        return true;
    Run({QStringLiteral("windowactivate"), QStringLiteral("--sync"), ids.last()});
    WaitUntilActive(prefix, ids.last().toULongLong());
    return true;
}

QRect TXClerk::WindowGeometry(const QString& title) const
{
    const QStringList ids = Run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                 WholeTitle(title.trimmed())})
                                .split(u'\n', Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return {};
    // xwininfo tells where the window itself lies on the screen ("Absolute upper-left X:  484");
    // xdotool's geometry of a framed window counts the frame's title bar twice. The last one
    // listed is the top window.
    QProcess p;
    p.setProcessEnvironment(OnDisplay(FDisplay));
    p.start(Tool(QStringLiteral("xwininfo")), {QStringLiteral("-id"), ids.last()});
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    QMap<QString, int> values;
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            values.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed().toInt());
    }
    return QRect(values.value(QStringLiteral("Absolute upper-left X")), values.value(QStringLiteral("Absolute upper-left Y")),
                 values.value(QStringLiteral("Width")), values.value(QStringLiteral("Height")));
}

void TXClerk::Click(int x, int y, int times)
{
    // The pointer is moved there first and the program has taken in that it is over the window
    // (a window just shown) before the button goes down: a press the program reads as over the
    // window under a modal dialog is refused.
    Run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x), QString::number(y)});
    WaitUntilIdle(QStringLiteral("the pointer moved to %1,%2").arg(x).arg(y));
    Run({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times), QStringLiteral("1")});
    WaitUntilIdle(QStringLiteral("a click at %1,%2").arg(x).arg(y));
}

void TXClerk::HoldClick(int x, int y, int heldMilliseconds)
{
    Run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x), QString::number(y), QStringLiteral("mousedown"),
         QStringLiteral("1"), QStringLiteral("sleep"), QString::number(heldMilliseconds / 1000.0, 'f', 3), QStringLiteral("mouseup"),
         QStringLiteral("1")});
    Settle();
}

QString TXClerk::Shot(const QString& step) const
{
    const QString file = QStringLiteral("%1/%2-%3.png")
                             .arg(FShotFolder)
                             .arg(FShots++, 2, 10, QLatin1Char('0'))
                             .arg(step);
    QProcess p;
    p.setProcessEnvironment(OnDisplay(FDisplay));
    p.start(Tool(QStringLiteral("import")), {QStringLiteral("-window"), QStringLiteral("root"), file});
    if (!p.waitForFinished(20000))
        p.kill();
    return file;
}

void TXClerk::Settle(int milliseconds)
{
    QThread::msleep(milliseconds);
}

} // namespace testsupport
