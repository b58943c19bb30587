#pragma once
// The real program as a clerk meets it: the built `kestrova` in a window of a display of its
// own (Xvfb, with the openbox window manager), with a new installation's settings, driven by
// keys typed through xdotool and looked at through screenshots. What the program wrote is then
// read from the company file. Nothing here reaches a widget by name.

#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <functional>

namespace testsupport {

// The tools a walk needs, or the names of those missing ("Xvfb openbox").
QString MissingWalkTools();

// A display server of its own, on the first free display number, with a window manager.
class TXDisplay {
public:
    explicit TXDisplay(QSize size);
    ~TXDisplay();
    TXDisplay(const TXDisplay&) = delete;
    TXDisplay& operator=(const TXDisplay&) = delete;

    const QString& Name() const { return FName; }
    QSize Size() const { return FSize; }
    // The file through which a program started on this display says when it is idle
    // (KESTROVA_IDLE_MARK); the clerk asks through "<file>.ask".
    QString IdleMark() const { return FMarkFolder.path() + QStringLiteral("/idle"); }

private:
    QSize FSize;
    QString FName;
    QTemporaryDir FMarkFolder;
    QProcess FServer;
    QProcess FWindowManager;
};

// The built program, started on the display with a home folder of its own (no settings: a new
// installation).
class TRealProgram {
public:
    TRealProgram(const TXDisplay& display, const QString& homeFolder);
    ~TRealProgram();
    TRealProgram(const TRealProgram&) = delete;
    TRealProgram& operator=(const TRealProgram&) = delete;

    // False when the program did not end within the time; its exit code otherwise.
    bool WaitForExit(int milliseconds, int& exitCode);
    bool Running() const { return FProcess.state() != QProcess::NotRunning; }
    // Asks the program to end as the system does (SIGTERM).
    void Terminate() { FProcess.terminate(); }
    // What the program printed, for the failure message of a test.
    QString Output();
    // The libraries the running program has mapped (its /proc maps, one line each).
    QString MappedFiles() const;

private:
    QProcess FProcess;
};

// The clerk at the keyboard: keys and text through xdotool, to whatever window has the focus,
// and the titles of the windows the display shows. After every key sent the clerk waits until
// the program started on the display has handled it and has been idle a short while, and until a
// window it has just shown has taken the focus; a program that stays busy fails the walk.
class TXClerk {
public:
    // Screenshots go into shotFolder, named by the walk's steps.
    TXClerk(const TXDisplay& display, QString shotFolder);

    // xdotool key names, pressed one after the other: "alt+b", "Tab", "Return", "ctrl+s".
    void Press(const QStringList& keys);
    void Press(const QString& key) { Press(QStringList{key}); }
    void Type(const QString& text);
    // The titles of the windows shown now.
    QStringList WindowTitles() const;
    // The title of the window with the keyboard focus.
    QString ActiveTitle() const;
    // True once a shown window has exactly this title (within the time).
    bool WaitForWindow(const QString& title, int milliseconds = 30000) const;
    // True once a shown window's title starts with this text (a title that names its record).
    bool WaitForWindowStarting(const QString& prefix, int milliseconds = 30000) const;
    // True once no shown window has this title.
    bool WaitUntilGone(const QString& title, int milliseconds = 30000) const;
    // Gives the window of this title the keyboard focus; false when there is none.
    bool Activate(const QString& title) const;
    // The same for the window whose title starts with the text (a title that names its record).
    bool ActivateStarting(const QString& prefix) const;
    // A click of the left button at a point of the screen (a double click: times 2); the clerk
    // then waits on the program as after a key.
    void Click(int x, int y, int times = 1);
    // Where the shown window of this title lies on the screen, without its frame; empty when
    // there is none. A dialog opens at its own size, centred: its buttons are found from its edges.
    QRect WindowGeometry(const QString& title) const;
    // The left button pressed at a point, held down a while, then released, as a person clicks.
    void HoldClick(int x, int y, int heldMilliseconds);
    // The whole screen as a PNG file named after the step; its path.
    QString Shot(const QString& step) const;
    // Waits until the program has handled everything sent to it so far and is idle, and a window
    // it has just shown has the focus (where it takes it); what throws when it stays busy.
    void WaitUntilIdle(const QString& what);
    // A fixed pause, for what no program's idleness tells: a window manager or the clock.
    static void Settle(int milliseconds = 400);

private:
    QString Run(const QStringList& arguments, int milliseconds = 20000) const;
    // True once the titles shown satisfy the test (within the time).
    bool WaitForTitles(const std::function<bool(const QStringList&)>& seen, int milliseconds) const;

    // One question to the program: true once it answered (or ended), with the windows it named.
    bool AskIdle(int milliseconds, quint64& active, quint64& newest) const;
    // After the window manager was asked to activate the window: waits until the program reports
    // it its active one (the title for the log when it does not).
    void WaitUntilActive(const QString& title, quint64 target) const;

    QString FDisplay;
    QString FShotFolder;
    QString FIdleMark;
    mutable int FShots = 0;
    mutable qint64 FAsked = 0;
};

} // namespace testsupport
