#pragma once
// The mark of a company file that is being made in stages: a new company's structure and
// default rows, the data move into a new file (the repair's, a branch's), the cut-off's new file,
// the accountant's copy while it is prepared. The row MoveDataIncompleteMark of UPGRADE, with a
// status other than 0, goes into the file before anything else does and is taken away as the
// making's last step; so a file whose making stopped anywhere (an error, a crash, the program
// killed) carries it, and the company dialog refuses to open it.

#include <QtCore/QString>

class TIBDatabase;
class TIBSQL;

// ObjectName of the UPGRADE row that marks a file whose making has not finished.
extern const char* const MoveDataIncompleteMark;

// Writes or takes away the mark through the statement, in its transaction: the caller commits.
void WriteIncompleteMark(TIBSQL& statement);
void ClearIncompleteMark(TIBSQL& statement);
// True when the connected file carries the mark (read in a transaction of its own). A file
// without the table UPGRADE carries none. A file that cannot be read raises.
bool HoldsIncompleteMark(TIBDatabase& db);
// The refusal of a marked file.
QString IncompleteFileText();
