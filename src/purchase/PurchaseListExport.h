#pragma once
// The tax-file button of the purchase lists: it asks where the file goes, has the list's module
// write it, names the documents the file left out, and says where it went.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class QPushButton;
class QWidget;

struct TListExportButton {
    QPushButton* Button = nullptr;
    // Asks for the file; an empty name writes nothing. Tests put their own in.
    std::function<QString()> AskFileName;
};

// Puts the button after the list's own buttons; write gets the chosen file and gives the notes
// of the documents it left out.
void AddListExportButton(QWidget* list, TListExportButton& export_, const char* name, const QString& caption,
                         std::function<QStringList(const QString&)> write);
