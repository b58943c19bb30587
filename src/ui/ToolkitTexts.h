#pragma once
// The texts the toolkit's own dialogs and menus show (the file dialog, the standard buttons of
// message boxes and button boxes, the edit fields' context menu) in the user's language. They
// come from the language folder's "QtDialogs.Ina", an ordinary language file whose keys are the
// toolkit's translation context, a dot and a name of ours; the original text of an entry is the
// toolkit's source text. The message component installs them with its own load and takes them
// away with its restore.

#include <QtCore/QString>

// Installs the texts of the language file in folder (replacing the ones installed before);
// nothing is installed when the folder holds no such file. False when no file was read.
bool LoadToolkitTexts(const QString& folder);
// Takes the installed texts away: the toolkit shows its English texts again.
void RestoreToolkitTexts();
// The text the toolkit would show for its source text under context, as installed now.
QString ToolkitText(const char* context, const char* sourceText);
