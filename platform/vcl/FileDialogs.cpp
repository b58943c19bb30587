/*
 * Proposes a path for a save dialog and remembers where the user saved. AskSaveFileName joins the
 * start folder with the cleaned name, takes the answer from the hook or from Qt's dialog, and
 * notes its folder for the next proposal. Folder and hook are statics that last as long as the
 * process.
 */
#include "vcl/FileDialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QFileDialog>

namespace {

QString& LastFolder()
{
    static QString folder;
    return folder;
}

TSaveFileDialogHook& Hook()
{
    static TSaveFileDialogHook hook;
    return hook;
}

// Checks the remembered folder at each call, because it may have been removed since the last save.
QString StartFolder()
{
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir())
        return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

// The last path element of name, without what no file name on the desktops we serve may hold.
QString PlainFileName(const QString& name)
{
    QString plain = name;
    // Takes the later of both separators, -1 meaning none: "C:\tmp/a.pdf" leaves "a.pdf".
    const qsizetype slash = std::max(plain.lastIndexOf(QLatin1Char('/')), plain.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        plain = plain.mid(slash + 1);
    QString kept;
    for (const QChar c : plain) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(c))
            continue;
        kept += c;
    }
    kept = kept.simplified();
    // A name of dots alone, such as "..", ends up empty and proposes just the folder.
    while (kept.startsWith(QLatin1Char('.')))
        kept.remove(0, 1);
    return kept;
}

} // namespace

QString SaveFileProposal(const QString& name)
{
    const QString folder = StartFolder();
    const QString plain = PlainFileName(name);
    return plain.isEmpty() ? folder : QDir(folder).filePath(plain);
}

void NoteSavedFile(const QString& path)
{
    // A cancelled dialog keeps the folder remembered before.
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    LastFolder() = info.absolutePath();
}

void ForgetSavedFolder()
{
    LastFolder().clear();
}

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& name, const QString& filter)
{
    const QString proposal = SaveFileProposal(name);
    const QString chosen = Hook() ? Hook()(proposal, filter) : QFileDialog::getSaveFileName(parent, title, proposal, filter);
    NoteSavedFile(chosen);
    return chosen;
}

void SetSaveFileDialogHook(TSaveFileDialogHook hook)
{
    Hook() = std::move(hook);
}
