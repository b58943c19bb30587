#pragma once
// The tax-file button of the purchase lists: it asks where the file goes, has the list's module
// write it, and says where it went.

#include <QtCore/QString>
#include <functional>

class QPushButton;
class QWidget;

struct TListExportButton {
    QPushButton* Button = nullptr;
    // Asks for the file; an empty name writes nothing. Tests put their own in.
    std::function<QString()> AskFileName;
};

// Puts the button after the list's own buttons; write gets the chosen file.
void AddListExportButton(QWidget* list, TListExportButton& export_, const char* name, const QString& caption,
                         std::function<void(const QString&)> write);
