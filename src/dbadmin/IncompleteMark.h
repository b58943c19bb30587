#pragma once
// The mark of a company file that is being made in stages: a new company's structure and
// default rows, the data move into a new file (the repair's, a branch's), the cut-off's new file,
// the accountant's copy while it is prepared. The row MoveDataIncompleteMark of UPGRADE, with a
// status other than 0, goes into the file before anything else does and is taken away as the
// making's last step; so a file whose making stopped anywhere (an error, a crash, the program
// killed) carries it, and the company dialog refuses to open it.
//
// The accountant's copy is restored from a backup, and on a server the restore runs inside the
// server under the copy's own name: it goes on to its end after the program is gone, and nothing
// of the program marks what it restored. So the company marks the backup itself: just before the
// copy's backup is taken it commits the row CopyBackupMark, named with the company's own creation
// date, and takes it away again as soon as the backup is taken. A file restored from that backup
// has a creation date of its own: it holds the row under a date that is not its own and is
// refused as unfinished until the copy's preparation takes the row away. A file that holds the
// row under its own creation date is the company itself, left so by a run stopped during the
// backup: that row refuses nothing.

#include <QtCore/QString>

class TIBDatabase;
class TIBSQL;

// ObjectName of the UPGRADE row that marks a file whose making has not finished.
extern const char* const MoveDataIncompleteMark;
// The beginning of the ObjectName of the row a company holds while the backup of its accountant's
// copy is taken; the name goes on with a space and the company's creation date.
extern const char* const CopyBackupMark;

// Writes or takes away the mark through the statement, in its transaction: the caller commits.
// A making that is through takes away every mark of an unfinished file: the copy's backup mark
// too, which a copy, or a move of a company's rows, brings with it.
void WriteIncompleteMark(TIBSQL& statement);
void ClearIncompleteMark(TIBSQL& statement);
// Writes the copy's backup mark into the connected company under its own creation date, or takes
// it away, through the statement in its transaction: the caller commits.
void WriteCopyBackupMark(TIBSQL& statement);
void ClearCopyBackupMark(TIBSQL& statement);
// True when the connected file carries the mark, or the copy's backup mark under a creation date
// other than its own (read in a transaction of its own). A file without the table UPGRADE carries
// none. A file that cannot be read raises.
bool HoldsIncompleteMark(TIBDatabase& db);
// Takes away the copy's backup mark that the connected company holds under its own creation date
// (left by a copy stopped during its backup), when no other attachment is on the file: another
// one may be the copy whose backup is just being taken. Never raises: the row refuses nothing.
void ForgetOwnCopyBackupMark(TIBDatabase& db);
// The refusal of a marked file.
QString IncompleteFileText();
