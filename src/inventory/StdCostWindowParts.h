#pragma once
// The header of a dated adjustment window (selling prices and standard costs of items,
// standard costs and rates of manufacturing): the number box with its caption, the effective
// date, the document date and the description, laid out alike in every such window; and the
// number box's own rules.

class QEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;
class TDateEdit;

struct TStdCostHeader {
    QLabel* NumberLabel = nullptr;     // "Label1"
    QLineEdit* Number = nullptr;       // "editStandardNo", 30 characters
    QLabel* EffectiveLabel = nullptr;  // "Label3"
    TDateEdit* EffectiveDate = nullptr; // "edtEffectiveDate"
    QLabel* DateLabel = nullptr;       // "Label2"
    TDateEdit* Date = nullptr;         // "edtStdDate"
    QLabel* DescriptionLabel = nullptr; // "Label4"
    QPlainTextEdit* Description = nullptr; // "edtDescription"
    QGridLayout* Layout = nullptr;
};

// The boxes with their captions (the number's and the document date's as the window names them),
// dates with four-digit years defaulting to today; the number and the description watched by
// the owner's event filter.
TStdCostHeader NewStdCostHeader(QWidget* owner, const char* numberCaption, const char* dateCaption);

// The number box's keys and its leaving, to be called from the window's event filter: a quote is
// refused (true: the event is taken); on leaving, quotes are removed and a number of blanks only
// emptied.
bool StdCostNumberBoxEvent(QLineEdit* box, QEvent* event);
