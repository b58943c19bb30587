#pragma once
// What tests of shown windows share: the errors the program would show the clerk, and the
// forms a test leaves open.

#include <QtCore/QStringList>

namespace testsupport {

// Installs an application exception handler that records each error as the clerk would read
// it (an Exception's message, else the text of the standard exception). With skipAborts the
// silent abort, which the program never shows, is not recorded.
void RecordShownErrors(QStringList& errors, bool skipAborts = false);

// Deletes every form (TAnchestorForm) still open, top-level only or anywhere, through guarded
// pointers, since deleting one form can delete others, and lets the deletions run.
void DeleteOpenForms(bool topLevelOnly = true);

} // namespace testsupport
