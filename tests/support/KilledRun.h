#pragma once
// Runs of a real module killed part-way: this test program started again as a child process on
// one disabled test of its own, which does the work on a company file and says when it begins;
// the test kills it (SIGKILL) a chosen time after that and reads what the files are then. What
// a file left behind is to the program is asked through its own opening path.

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>
#include <functional>

namespace testsupport {

// The environment variable naming the file by which a child says that its work begins.
extern const char* const KillBegunVariable;

// In the child: the work that may be killed begins now, or a stage of it that the parent may
// time its kill from.
void SayKillableWorkBegins(const QString& stage = QString());

struct TChildRun {
    bool Began = false;     // the child said its work began
    bool Finished = false;  // it ended by itself, before any kill
    int ExitCode = -1;      // when it finished
    qint64 WorkMs = 0;      // from its word that the work began to its end (a run not killed)
    qint64 KilledAtMs = -1; // how long after that word it was killed
    QString Output;
};

// The child runs the test given (a disabled one: "Suite.DISABLED_Name") with the environment
// added and the embedded engine's lock files in a folder of its own (so a kill can wedge no other
// engine: the files the child works on are the child's alone while it runs); it is killed
// killAfterMs after it said its work began, or left to end when that is negative. It is never
// left running.
// With a stage given, the times count from the child's word that the stage begins.
TChildRun RunChild(const QString& test, const QMap<QString, QString>& environment, qint64 killAfterMs,
                   const QString& stage = QString());

// The moments to kill rounds of a run that takes workMs: the first at once, the others spread
// over the run at random (the seed is printed with each round), the last a little after its end.
QList<qint64> KillMoments(int rounds, qint64 workMs, quint32 seed);

// What the program makes of a file when it is opened through the company dialog's path (the
// data-file command "open"). The connection it made is closed again. A name may be a test
// server's ("localhost/port:path", SYSDBA's password the test server's).
struct TOpening {
    bool Exists = false;
    bool Opened = false;
    QString Refusal;  // the message when it was not opened
};
TOpening OpenThroughProgram(const QString& name);

// What a killed run left under a file name, as the program takes it. Kind: "none" (no file);
// "unfinished" (the company dialog refuses it as a file whose making did not finish); "no
// database" (refused: the engine cannot open it at all); "no company" (the dialog connects, and
// the file holds no table but the marks' table: the opening refuses it as no company database);
// "whole" (opened, and differenceFromWhole finds nothing). Anything else is a Fault.
struct TLeftFile {
    QString Kind;
    QString Fault;
};
TLeftFile JudgeLeftFile(const QString& path, const std::function<QString(const QString& path)>& differenceFromWhole);

// The kinds of the rounds counted, as "kind=n, ...".
QString Tally(const QMap<QString, int>& kinds);

// True when a connection to the file can be made at all (embedded, or through a test server).
bool AttachesAsDatabase(const QString& path);
// The names of user tables the file holds (none for a file that is no database).
QStringList UserTables(const QString& path);
// The processes other than this one that hold a file of the folder open.
QStringList ProcessesHoldingFilesIn(const QString& folder);

} // namespace testsupport
