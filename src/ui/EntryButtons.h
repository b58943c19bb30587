#pragma once
// The Save, New and Close buttons of an entry window, with their names, captions and icons.

class QPushButton;
class QWidget;

struct TEntryButtons {
    QPushButton* Save = nullptr;
    QPushButton* New = nullptr;
    QPushButton* Close = nullptr;
};

// Makes the three buttons in their tab order; the window lays them out. Esc presses Close.
TEntryButtons NewEntryButtons(QWidget* window);

struct TNavigationButtons {
    QPushButton* Previous = nullptr;
    QPushButton* Next = nullptr;
};

// The Previous and Next buttons of an entry window that walks its stored documents.
TNavigationButtons NewNavigationButtons(QWidget* window);
