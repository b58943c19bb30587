#pragma once
// The auto-complete edit: a single-line edit that knows its candidate rows (the auto-search
// list), tells its owner on every change whether the text is one of them, and opens a
// multi-select check list of the candidates under itself, filtered by the typed text and,
// optionally, by a date range.
//
// A candidate row is one line of fields separated by ";": the first field is the value that
// goes into the edit, further fields fill further columns, and with the date filter the last
// field is a date in the check list's date format.

#include "rtl/DateTime.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>
#include <functional>
#include <memory>

class QFrame;
class QPushButton;
#include <QtWidgets/QToolButton>
class TNvAutoComplete;

// The display fields of a row: ";"-delimited, spaces kept, a field in double quotes may hold
// ";" (two double quotes inside it stand for one). The list is cleared first; a missing list
// is a programming error (assertion failure).
void SplitFields(QChar delimiter, const QString& text, QStringList* list);
// Field := the text before the first ";", rest := the text after it; without a ";" the field
// is the whole text and the rest becomes empty.
void ExtractFirstField(QString& rest, QString& field);
// The number of fields of the first row (a trailing ";" adds none), at least 1.
int CountFields(const QStringList& rows);
// Columns and rows of a report-style list from candidate rows: the first column wide enough
// for the first row's first field, the others 94 pixels when that does not fit; the view is
// widened when the columns need more room.
void FillListViewRows(QTreeWidget* view, const QStringList& rows);

// A date box of the check list's filter that may be empty (date 0).
class TNvFilterDateEdit : public QLineEdit {
public:
    explicit TNvFilterDateEdit(QWidget* parent = nullptr);
    // 0 while the box is empty or does not hold a date.
    TDateTime Date() const;
    void SetDate(TDateTime value);
    // Texts are read and written as dd/mm/yyyy.
    static QString DateFormat() { return QStringLiteral("dd/mm/yyyy"); }
};

// The check list: rows with check boxes, multi-select, and a bottom bar with the two filter
// dates and the Ok and Cancel buttons.
class TNvListView : public QTreeWidget {
public:
    explicit TNvListView(QWidget* parent = nullptr);
    ~TNvListView() override;

    // ";"-joined captions of the checked rows, from the first row up to the first row
    // without a caption.
    QString AllCheckedText() const;
    // The short date format of the rows' last field; empty means "dd/mm/yyyy", which the first
    // filtering stores.
    const QString& ShorDateFormat() const { return FShorDateFormat; }
    void SetShorDateFormat(const QString& value) { FShorDateFormat = value; }
    bool ShowFilterDate() const { return FShowFilterDate; }
    void SetShowFilterDate(bool value) { FShowFilterDate = value; }

    // Rows of the last opening; the date filter works from them.
    const QStringList& SourceRows() const { return FSourceRows; }
    void SetSourceRows(const QStringList& rows) { FSourceRows = rows; }
    // Shows the source rows whose last field falls within the dates (both ends included).
    // Raises EConvertError when a last field is not a date; the rows shown then stay.
    void FilterByDate(TDateTime fromDate, TDateTime toDate);

    TNvFilterDateEdit* FromDate() const { return FFromDate; }
    TNvFilterDateEdit* ToDate() const { return FToDate; }
    QPushButton* OkButton() const { return FOkButton; }
    QPushButton* CancelButton() const { return FCancelButton; }
    QFrame* BottomPanel() const { return FBottomPanel; }

    std::function<void(QObject* sender)> OnOk;
    std::function<void(QObject* sender)> OnCancel;
    std::function<void(QObject* sender)> OnKillFocus;
    std::function<void(QObject* sender, QTreeWidgetItem* item, bool checked)> OnCheckBoxesState;
    // Selecting a row, Backspace, leaving (set by the edit).
    std::function<void(QTreeWidgetItem* item)> OnSelectItem;
    std::function<void()> OnBackspace;
    std::function<void()> OnExit;

    // The dates' widgets are shown or hidden as ShowFilterDate says the first time the list
    // is shown; later changes of ShowFilterDate do not show or hide them.
    void setVisible(bool visible) override;
    // Clears the rows without reporting check-box changes.
    void ClearRows();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DateChanged();
    void ItemChanged(QTreeWidgetItem* item, int column);
    bool IsOwnBarWidget(const QWidget* w) const;

    QString FShorDateFormat;
    bool FShowFilterDate = false;
    bool FShownOnce = false;
    QStringList FSourceRows;
    QFrame* FBottomPanel = nullptr;
    QFrame* FDatePanel = nullptr;
    QFrame* FButtonPanel = nullptr;
    TNvFilterDateEdit* FFromDate = nullptr;
    TNvFilterDateEdit* FToDate = nullptr;
    QPushButton* FOkButton = nullptr;
    QPushButton* FCancelButton = nullptr;
};

// The list-box drop-down: a report-style list that hides itself on a mouse press and on a
// letter, a digit or Esc.
class TNvListBox : public QTreeWidget {
public:
    explicit TNvListBox(QWidget* parent = nullptr);
    std::function<void(QObject* sender)> OnKillFocus;
    std::function<void(QTreeWidgetItem* item)> OnSelectItem;
    std::function<void()> OnBackspace;
    std::function<void()> OnExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The tree drop-down, filled from an XML element.
class TNvTreeView : public QTreeWidget {
public:
    explicit TNvTreeView(QWidget* parent = nullptr);
    // One node per element captioned with its first child's value (its own text when it holds
    // text only), under it one node per attribute value, then its child elements.
    // Raises EConvertError when the text is not well-formed XML or its elements nest deeper
    // than MaxTreeSourceDepth levels below the source element (nothing is filled then).
    void FillFromXml(const QString& xml);
    static constexpr int MaxTreeSourceDepth = 256;
};

class TNvEditAutoComplete : public QLineEdit {
public:
    explicit TNvEditAutoComplete(QWidget* parent = nullptr);
    ~TNvEditAutoComplete() override;

    // The candidate rows; owned by the form, never freed by the edit.
    QStringList* AutoSearchList() const { return FAutoSearchList; }
    void SetAutoSearchList(QStringList* list) { FAutoSearchList = list; }
    bool ShowNotFoundHint() const { return FShowNotFoundHint; }
    void SetShowNotFoundHint(bool v) { FShowNotFoundHint = v; }
    // Stored for the owner only; the edit never shows it.
    const QString& NotFoundHint() const { return FNotFoundHint; }
    void SetNotFoundHint(const QString& v) { FNotFoundHint = v; }
    bool EnabledBox() const { return FEnabledBox; }
    void SetEnabledBox(bool v) { FEnabledBox = v; }
    bool EnabledTree() const { return FEnabledTree; }
    void SetEnabledTree(bool v) { FEnabledTree = v; }
    bool Enabledlv() const { return FEnabledlv; }
    void SetEnabledlv(bool v) { FEnabledlv = v; }
    bool EnabledDD() const { return FEnabledDD; }
    void SetEnabledDD(bool v) { FEnabledDD = v; }
    bool ShowFilterDate() const { return FShowFilterDate; }
    void SetShowFilterDate(bool v);
    // The XML element the tree drop-down is filled from (as text).
    const QString& TreeSource() const { return FTreeSource; }
    void SetTreeSource(const QString& xml);

    // Events. OnChange is the plain edit's change event and comes first.
    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender, bool isMatch)> OnMatchAutoComplete;
    std::function<void(QObject* sender)> OnShowHintAutoComplete;
    std::function<void(QObject* sender)> OnCloseUp;
    std::function<void(QObject* sender, bool& multiValue, const QString& value)> OnOkButton;
    std::function<void(QObject* sender)> OnBeforeSetListData;
    // The form's key-press event: the key may be changed or consumed (QChar()).
    std::function<void(QObject* sender, QChar& key)> OnKeyPress;

    // Closes the hint window (search forms call it when the edit is left).
    void HideHint();
    // Takes the selected entry of the open drop-downs when accepting, closes them and raises
    // OnCloseUp.
    virtual void CloseUp(bool accept);
    // Hides list box, tree and check list.
    void HideDropDowns();
    // What the "..." button and Ctrl+Enter do: opens the check list over the matching rows, or
    // closes the drop-downs when one is open.
    void DropDownButtonClick();

    int DroppedDown() const { return FDroppedDown; }
    const QString& CheckedText() const { return FCheckedText; }
    bool MultiValue() const { return FMultiValue; }
    TNvListView* CheckList() const { return FListView; }
    TNvListBox* ListBox() const { return FListBox; }
    TNvTreeView* Tree() const { return FTreeView; }
    QToolButton* DropDownButton() const { return FDropDownButton.data(); }
    QWidget* HintWindow() const { return FHintWindow.get(); }
    // Height and screen top the last sizing gave a drop-down.
    static int DropDownHeight(int extraHeight, int rows);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void TextChanged();
    void PlaceDropDownButton();
    void ShowCheckList(const QStringList& rows);
    void SetDropDownBounds(QWidget* dropDown, int extraHeight, int rows);
    void CheckBoxesState(QTreeWidgetItem* item, bool checked);
    void CheckListOk();
    void ListSelectItem(QTreeWidgetItem* item);
    void ListBackspace();
    void ListExit();
    QStringList FirstFields() const;
    bool IsInsideDropDown(const QObject* o) const;
    void WatchCancelMode(bool on);

    std::unique_ptr<TNvAutoComplete> FAutoComplete;
    std::unique_ptr<QWidget> FHintWindow;
    QStringList* FAutoSearchList = nullptr;
    bool FShowNotFoundHint = false;
    QString FNotFoundHint;
    bool FEnabledBox = false;
    bool FEnabledTree = false;
    bool FEnabledlv = false;
    bool FEnabledDD = false;
    bool FShowFilterDate = false;
    QString FTreeSource;
    int FDroppedDown = 0;
    QString FCheckedText;
    bool FMultiValue = false;
    bool FWatching = false;
    TNvListBox* FListBox = nullptr;
    TNvTreeView* FTreeView = nullptr;
    TNvListView* FListView = nullptr;
    QPointer<QToolButton> FDropDownButton;
};
