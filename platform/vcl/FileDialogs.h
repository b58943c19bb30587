#pragma once
// Where a save dialog starts. A file the program writes for the user (a printed form as PDF,
// a report's export) is proposed in the folder the user last saved into during this run,
// else in the user's documents folder (the home folder when there is none), never in the
// folder the program was started from; the proposed name comes from what is being saved.

#include <QtCore/QString>
#include <functional>

class QWidget;

// The full path a save dialog proposes for a file called name (any folder part of name and
// characters a file name cannot hold are dropped; an empty name proposes the folder alone).
QString SaveFileProposal(const QString& name);
// Remembers the folder of a file the user chose to save into, for the next proposal.
void NoteSavedFile(const QString& path);
// Forgets the folder remembered (a new run's state; tests start from it).
void ForgetSavedFolder();

// Asks for the file to save into, starting at SaveFileProposal(name); an empty answer means the
// user cancelled. The folder of a chosen file is remembered.
QString AskSaveFileName(QWidget* parent, const QString& title, const QString& name, const QString& filter);

// Tests put the dialog aside: the hook receives the proposed path and the filter and answers
// as the dialog would. An empty function restores the dialog.
using TSaveFileDialogHook = std::function<QString(const QString& proposal, const QString& filter)>;
void SetSaveFileDialogHook(TSaveFileDialogHook hook);
