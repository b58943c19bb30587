#pragma once
// The accountant's changes between the accountant's copy and the company file. In the copy,
// everything the accountant saved or deleted there (what the copy held when it was made counts
// as the company's already) is written into one exchange document carrying the copy's ID. In
// the company, that document is applied in one transaction, committed only when every record
// of it went in; a document of another copy, or of a copy the company no longer waits for, is
// refused whole.

#include <QtCore/QString>

class TIBDatabase;

// Writes the accountant's changes of the copy into the file. Raises when the open file is no
// accountant's copy or the file cannot be written.
void ExportAccountantChanges(TIBDatabase* database, int userID, const QString& fileName);
// Applies the file to the company. False when a record failed: nothing was kept, and errorFile
// names the log of what failed. Raises (nothing kept) for a document that is refused whole.
bool ImportAccountantChanges(TIBDatabase* database, int userID, const QString& fileName, QString& errorFile);
