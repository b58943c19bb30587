/*
 * Builds the standard buttons of entry windows with fixed object names, captions and theme icons;
 * the calling window connects them and places them in its layout.
 */
#include "ui/EntryButtons.h"

#include "vcl/IconTheme.h"

#include <QtWidgets/QPushButton>

// The window owns the buttons as their Qt parent, and the returned struct holds plain pointers
// that are valid as long as it lives. Creation order gives the tab order, so keep Save, New,
// Close.
TEntryButtons NewEntryButtons(QWidget* window)
{
    TEntryButtons b;
    b.Save = new QPushButton(QStringLiteral("&Save"), window);
    b.Save->setObjectName(QStringLiteral("btnSave"));
    b.Save->setIcon(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton));
    b.New = new QPushButton(QStringLiteral("&New"), window);
    b.New->setObjectName(QStringLiteral("btnNew"));
    b.New->setIcon(ThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
    b.Close = new QPushButton(QStringLiteral("&Close"), window);
    b.Close->setObjectName(QStringLiteral("btnClose"));
    b.Close->setIcon(ThemeIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton));
    // Esc closes the window as this button does (a cell being edited takes its Esc first).
    b.Close->setProperty("Cancel", true);
    return b;
}

TNavigationButtons NewNavigationButtons(QWidget* window)
{
    TNavigationButtons b;
    b.Previous = new QPushButton(QStringLiteral("&Previous"), window);
    b.Previous->setObjectName(QStringLiteral("btnPrevious"));
    b.Previous->setIcon(ThemeIcon(QStringLiteral("go-previous"), QStyle::SP_ArrowLeft));
    // The mnemonic is on the x because Alt+N already belongs to New in a window that has both
    // sets.
    b.Next = new QPushButton(QStringLiteral("Ne&xt"), window);
    b.Next->setObjectName(QStringLiteral("btnNext"));
    b.Next->setIcon(ThemeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowRight));
    return b;
}
