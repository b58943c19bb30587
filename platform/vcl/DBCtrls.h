#pragma once
// Data-aware controls: each shows one field of the current record of a data source, puts the
// dataset into edit state when the user starts changing it, writes the typed value back to
// the field when the focus leaves (or on Enter, or when the dataset posts), and shows the new
// record whenever the dataset moves. Also the plain date and calculator edits that the
// data-aware ones extend, and the calendar panel they drop down.

#include "data/DataSource.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QStringList>
#include <QtGui/QKeySequence>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <functional>

class QButtonGroup;
class QCalendarWidget;
class QLabel;
class QToolButton;

// ------------------------------------------------------------------ field data link

// The tie of one control to one field (by name) of a data source.
class TFieldDataLink : public TDataLink {
public:
    const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    // The field while the dataset is open and has it; none otherwise.
    TField* Field() const;
    // The control's own read-only switch.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    // The field may be changed through this control now or after an edit begins.
    bool CanModify() const;
    // Puts the dataset into edit (through the source's AutoEdit) when the field may be
    // changed; true when the dataset is editing afterwards.
    bool Edit();
    // The control holds a value the field does not have yet.
    bool IsModified() const { return FModified; }
    void Modified() { FModified = true; }
    // Shows the field again, dropping what was typed.
    void Reset();
    // Hands a pending value to the field (OnWriteField), then clears the modified mark.
    void UpdateRecord();

    // The control shows the field (or clears itself when there is none).
    std::function<void()> OnDataChange;
    // The edit state of the dataset changed.
    std::function<void()> OnEditingChange;
    // The control writes its value into Field().
    std::function<void()> OnWriteField;

protected:
    void RecordChanged(TField* field) override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void UpdateData() override;

private:
    void DataChange();
    QString FFieldName;
    bool FReadOnly = false;
    bool FModified = false;
    bool FWriting = false;
};

// What the data-aware controls share: their source, field and read-only switch.
#define KESTROVA_DB_CONTROL_PROPERTIES                                                            \
    TDataSource* DataSource() const { return FDataLink.DataSource(); }                          \
    void SetDataSource(TDataSource* source) { FDataLink.SetDataSource(source); }                \
    const QString& DataField() const { return FDataLink.FieldName(); }                          \
    void SetDataField(const QString& name) { FDataLink.SetFieldName(name); }                     \
    TField* Field() const { return FDataLink.Field(); }                                         \
    TFieldDataLink& DataLink() { return FDataLink; }

// ------------------------------------------------------------------ TDBEdit

namespace dbctrls_detail {
// An edit mask read into the box's input mask.
struct TEditMaskForm {
    QString InputMask;   // empty for no mask
    QList<int> Literals; // positions of the literal characters in the text
    bool SaveLiterals = true;
    QChar Blank = u' ';
};
TEditMaskForm ReadEditMask(const QString& editMask);
} // namespace dbctrls_detail

class TDBEdit : public QLineEdit {
public:
    explicit TDBEdit(QWidget* parent = nullptr);
    KESTROVA_DB_CONTROL_PROPERTIES
    bool ReadOnly() const { return FDataLink.ReadOnly(); }
    void SetReadOnly(bool v) { FDataLink.SetReadOnly(v); UpdateReadOnly(); }
    // Writes the typed text into the field now (errors go to the caller).
    void UpdateRecord() { FDataLink.UpdateRecord(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    void WriteField();
    // The text the field takes: with a mask, the typed characters (and the literals when the
    // mask keeps them), empty when nothing is typed.
    QString FieldText() const;
    void TextEdited();
    void UpdateReadOnly();
    TFieldDataLink FDataLink;
    bool FFocused = false;
    QString FEditMask;
    dbctrls_detail::TEditMaskForm FMask;
};

// ------------------------------------------------------------------ TDBMemo

class TDBMemo : public QPlainTextEdit {
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    KESTROVA_DB_CONTROL_PROPERTIES
    bool ReadOnly() const { return FDataLink.ReadOnly(); }
    void SetReadOnly(bool v) { FDataLink.SetReadOnly(v); UpdateReadOnly(); }
    QString Text() const { return toPlainText(); }
    void UpdateRecord() { FDataLink.UpdateRecord(); }
    // The most characters the memo takes: typing beyond it is refused and a paste is cut to it.
    // 0 (the default) takes the size of a text field, none for other fields.
    int MaxLength() const;
    void SetMaxLength(int v) { FMaxLength = v; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void ShowField();
    void TextChanged();
    void UpdateReadOnly();
    // Characters that may still be added with the selection replaced; -1 without a limit.
    int Room() const;
    TFieldDataLink FDataLink;
    bool FLoading = false;
    int FMaxLength = 0;
};

// ------------------------------------------------------------------ TDBCheckBox

class TDBCheckBox : public QCheckBox {
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);
    KESTROVA_DB_CONTROL_PROPERTIES
    bool ReadOnly() const { return FDataLink.ReadOnly(); }
    void SetReadOnly(bool v) { FDataLink.SetReadOnly(v); }
    // The field texts meaning checked and unchecked; several may be given, separated by ";",
    // the first is the one written. Defaults "True" and "False".
    const QString& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const QString& v) { FValueChecked = v; ShowField(); }
    const QString& ValueUnchecked() const { return FValueUnchecked; }
    void SetValueUnchecked(const QString& v) { FValueUnchecked = v; ShowField(); }
    // A null field (or a text in neither list) shows the grayed state when allowed.
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool v) { FAllowGrayed = v; setTristate(v); ShowField(); }

protected:
    void nextCheckState() override;

private:
    void ShowField();
    void WriteField();
    TFieldDataLink FDataLink;
    QString FValueChecked = QStringLiteral("True");
    QString FValueUnchecked = QStringLiteral("False");
    bool FAllowGrayed = false;
};

// ------------------------------------------------------------------ TDBRadioGroup

// A group of radio buttons (named "Item0", "Item1", ...) for the texts of Items; choosing one
// writes the matching entry of Values (or the item's text when Values has none) to the field.
class TDBRadioGroup : public QGroupBox {
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);
    KESTROVA_DB_CONTROL_PROPERTIES
    bool ReadOnly() const { return FDataLink.ReadOnly(); }
    void SetReadOnly(bool v) { FDataLink.SetReadOnly(v); }
    const QStringList& Items() const { return FItems; }
    void SetItems(const QStringList& items);
    const QStringList& Values() const { return FValues; }
    void SetValues(const QStringList& values) { FValues = values; ShowField(); }
    // The chosen button, -1 for none.
    int ItemIndex() const;
    // Chooses a button as the user does (the field takes its value).
    void SetItemIndex(int index);
    // The value written for a button.
    QString ItemValue(int index) const;

private:
    void ShowField();
    void Check(int index);
    void Clicked(int index);
    TFieldDataLink FDataLink;
    QButtonGroup* FButtons;
    QStringList FItems, FValues;
};

// ------------------------------------------------------------------ TDBLookupComboBox

// A drop-down of the rows of ListSource: shows ListField, keeps KeyField, and writes the key
// of the chosen row into DataField. A lookup field as DataField brings its own list (the
// field's lookup dataset) and writes the dataset's key field instead.
class TDBLookupComboBox : public QComboBox {
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    ~TDBLookupComboBox() override;
    KESTROVA_DB_CONTROL_PROPERTIES
    bool ReadOnly() const { return FDataLink.ReadOnly(); }
    void SetReadOnly(bool v) { FDataLink.SetReadOnly(v); }
    TDataSource* ListSource() const { return FListLink.DataSource(); }
    void SetListSource(TDataSource* source) { FListLink.SetDataSource(source); }
    const QString& KeyField() const { return FKeyField; }
    void SetKeyField(const QString& v) { FKeyField = v; LoadList(); }
    const QString& ListField() const { return FListField; }
    void SetListField(const QString& v) { FListField = v; LoadList(); }
    // The key of the shown row (null when none).
    Variant KeyValue() const;
    // Shows the row with this key (without writing the field).
    void SetKeyValue(const Variant& key);
    // Chooses the row at the index as the user does (the field takes its key).
    void SelectRow(int index);
    // Reads the list rows again.
    void LoadList();
    // An entry before the rows (such as "<New Term>") that stands for no row: choosing it
    // leaves the field as it is and calls picked. An empty text removes the entry.
    void SetEmptyEntry(const QString& text, std::function<void()> picked);
    bool HasEmptyEntry() const { return !FEmptyEntryText.isEmpty(); }

protected:
    void showPopup() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TDataSet* ListDataSet() const;
    QString ListKeyFieldName() const;
    QString ListDisplayFieldName() const;
    TField* TargetField() const;
    void ShowField();
    void Activated(int index);
    TFieldDataLink FDataLink;
    TDataLink FListLink;
    QString FKeyField, FListField;
    bool FShowing = false;
    QString FEmptyEntryText;
    std::function<void()> FEmptyEntryPicked;
    // A combo bound to no field: the key it shows, kept while its list is read again.
    Variant FUnboundKey;
};

// ------------------------------------------------------------------ lookup drop-down list

// The drop-down list of lookup editors: the rows of ListSource showing ListField, each row
// keeping its KeyField value. It draws as focused but never takes the focus.
class TPopupDataList : public QListWidget {
public:
    explicit TPopupDataList(QWidget* parent = nullptr);
    TDataSource* ListSource() const { return FListLink.DataSource(); }
    // Setting a source (or none) reads the rows again.
    void SetListSource(TDataSource* source);
    const QString& KeyField() const { return FKeyField; }
    void SetKeyField(const QString& v) { FKeyField = v; LoadRows(); }
    const QString& ListField() const { return FListField; }
    void SetListField(const QString& v) { FListField = v; LoadRows(); }
    // Rows shown without scrolling.
    int RowCount() const { return FRowCount; }
    void SetRowCount(int v);
    // The key of the selected row (null when none); setting selects the row with that key.
    Variant KeyValue() const;
    void SetKeyValue(const Variant& key);
    // A mouse button was released over the list (position in the list's coordinates).
    std::function<void(Qt::MouseButton button, const QPoint& pos)> OnMouseUp;
    void LoadRows();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TDataLink FListLink;
    QString FKeyField, FListField;
    int FRowCount = 7;
};

// ------------------------------------------------------------------ calendar panel

// A month view: the month caption with previous and next buttons, the day grid and a today
// bar. Clicking a day, pressing Enter, or clicking the today bar (after moving to today)
// raises OnDatePicked.
class TRxCalendarPanel : public QFrame {
public:
    explicit TRxCalendarPanel(QWidget* parent = nullptr);
    QDate CalendarDate() const;
    void SetCalendarDate(const QDate& date);
    // The shown date as text in the day, month and year order of the short date format.
    QString DateText() const;
    QCalendarWidget* Calendar() const { return FCalendar; }
    QToolButton* TodayBar() const { return FToday; }
    // The rectangle of the day grid in the panel's coordinates.
    QRect DayGridRect() const;
    void RefreshCaption();
    std::function<void()> OnDatePicked;

private:
    QCalendarWidget* FCalendar;
    QToolButton* FToday;
};

// ------------------------------------------------------------------ edit with a button

// A single-line edit with a button at its right edge that drops a panel down under it.
class TCustomComboEdit : public QLineEdit {
public:
    explicit TCustomComboEdit(QWidget* parent = nullptr);
    ~TCustomComboEdit() override;
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int w);
    QToolButton* Button() const { return FButton; }
    void SetGlyph(const QIcon& icon);
    // The key combination that opens the drop-down (as the button does).
    const QKeySequence& ClickKey() const { return FClickKey; }
    void SetClickKey(const QKeySequence& key) { FClickKey = key; }
    bool PopupVisible() const;
    void DropDown();
    void CloseUp(bool accept);
    // The drop-down window (created on first need).
    QWidget* PopupWindow();

protected:
    // The panel inside the drop-down; called once.
    virtual QWidget* CreatePopupPanel() = 0;
    // The panel is about to show: give it the edit's value.
    virtual void PopupOpening() {}
    // The panel's value was accepted.
    virtual void AcceptPopupValue() {}
    // May the value be changed now (read-only and data-aware checks)?
    virtual bool CanChange() { return !isReadOnly(); }
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutButton();
    QToolButton* FButton;
    QWidget* FPopup = nullptr;
    int FButtonWidth = 21;
    QKeySequence FClickKey{Qt::ALT | Qt::Key_Down};
};

// ------------------------------------------------------------------ TDateEdit

enum class TYearDigits { dyDefault, dyFour, dyTwo };

// A date typed in the short date order, or chosen from the calendar drop-down. An empty edit
// holds no date (Date() is day 0).
class TDateEdit : public TCustomComboEdit {
public:
    explicit TDateEdit(QWidget* parent = nullptr);
    // Day 0 when empty. Raises EConvertError when the text is not a date.
    TDateTime Date() const;
    void SetDate(TDateTime date);
    bool IsEmpty() const { return text().trimmed().isEmpty(); }
    void ClearDate() { setText(QString()); }
    // The text is empty or a valid date.
    bool IsValidDate() const;
    // Raises EConvertError "'<text>' is not a valid date" for a text that is not a date.
    void CheckValidDate() const;
    // The text pattern of dates (the short date format with the year digits applied).
    QString DateFormat() const;
    bool CheckOnExit() const { return FCheckOnExit; }
    void SetCheckOnExit(bool v) { FCheckOnExit = v; }
    bool DefaultToday() const { return FDefaultToday; }
    void SetDefaultToday(bool v) { FDefaultToday = v; }
    TYearDigits YearDigits() const { return FYearDigits; }
    void SetYearDigits(TYearDigits v);
    TRxCalendarPanel* CalendarPanel() { PopupWindow(); return FPanel; }
    // Room for the widest date of the format beside the button: a layout never squeezes the
    // box below it.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // Raised after the date changed through the calendar.
    std::function<void()> OnDateChanged;
    // Raised when the user picks a date in the calendar, before the edit takes it: the handler
    // may change the date, clear accept to refuse it silently, or raise to refuse it with the
    // exception's message. A refused date leaves the edit as it was.
    std::function<void(TDateEdit* sender, TDateTime& date, bool& accept)> OnAcceptDate;

protected:
    QWidget* CreatePopupPanel() override;
    void PopupOpening() override;
    void AcceptPopupValue() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The date was put in the edit by the calendar.
    virtual void DateChosen() {}
    // Called when the focus leaves with a valid text (data-aware edits write here).
    virtual void ExitChecked() {}

private:
    TRxCalendarPanel* FPanel = nullptr;
    bool FCheckOnExit = false;
    bool FDefaultToday = false;
    TYearDigits FYearDigits = TYearDigits::dyDefault;
};

class TDBDateEdit : public TDateEdit {
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);
    KESTROVA_DB_CONTROL_PROPERTIES
    bool ReadOnly() const { return FDataLink.ReadOnly(); }
    void SetReadOnly(bool v) { FDataLink.SetReadOnly(v); UpdateReadOnly(); }
    void UpdateRecord() { FDataLink.UpdateRecord(); }

protected:
    bool CanChange() override;
    void keyPressEvent(QKeyEvent* event) override;
    void DateChosen() override;
    void ExitChecked() override;

private:
    void ShowField();
    void WriteField();
    void UpdateReadOnly();
    TFieldDataLink FDataLink;
};

// ------------------------------------------------------------------ calculator edits

// The calculator of the calculator edits: digits, the four operations, equals, clear and
// back-space buttons, working in fixed-point amounts (four decimals).
class TRxCalculatorPanel : public QFrame {
public:
    explicit TRxCalculatorPanel(QWidget* parent = nullptr);
    Currency Value() const { return FValue; }
    void SetValue(Currency v);
    // The display text; "Error" after a failed operation (such as a division by zero).
    QString DisplayText() const;
    // Presses a button by its caption ("0".."9", ".", "+", "-", "*", "/", "=", "C", "<").
    void Press(const QString& caption);
    // "=" was pressed, or Enter.
    std::function<void()> OnResult;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Calculate();
    void ShowDisplay();
    QLabel* FDisplay;
    Currency FValue;
    Currency FOperand;
    QChar FOperator;
    QString FEntry;
    bool FError = false;
};

class TRxCalcEdit : public TCustomComboEdit {
public:
    explicit TRxCalcEdit(QWidget* parent = nullptr);
    // The amount of the text (zero when empty). Raises EConvertError for a text that is not a number.
    Currency Value() const;
    void SetValue(Currency v);
    bool IsEmpty() const { return text().trimmed().isEmpty(); }
    // Decimals shown (0-4); typed text is cut to them.
    int DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int v);
    // The picture of the shown amount while the edit has no focus (empty: plain text).
    const QString& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& v) { FDisplayFormat = v; ShowValue(); }
    // A zero amount shows as an empty edit.
    bool ZeroEmpty() const { return FZeroEmpty; }
    void SetZeroEmpty(bool v) { FZeroEmpty = v; ShowValue(); }
    TRxCalculatorPanel* CalculatorPanel() { PopupWindow(); return FPanel; }
    // Parses an amount typed with the program's separators; false when it is not one.
    static bool TryTextToCurrency(const QString& text, Currency& value);
    std::function<void()> OnValueChanged;

protected:
    QWidget* CreatePopupPanel() override;
    void PopupOpening() override;
    void AcceptPopupValue() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    virtual void ValueChosen() {}
    virtual void ExitChecked() {}
    // Puts the value in the edit, formatted when not focused.
    void ShowValue();
    void SetValueText(bool empty, Currency v);

private:
    TRxCalculatorPanel* FPanel = nullptr;
    int FDecimalPlaces = 2;
    QString FDisplayFormat = QStringLiteral("#,##0.00");
    bool FZeroEmpty = false;
    bool FEmpty = true;
    Currency FValue;
    QString FShownText;
    // The text was refused on leaving: the focus comes back to it as typed, to be corrected.
    bool FKeepRefusedText = false;
};

class TDBCalcEdit : public TRxCalcEdit {
public:
    explicit TDBCalcEdit(QWidget* parent = nullptr);
    KESTROVA_DB_CONTROL_PROPERTIES
    bool ReadOnly() const { return FDataLink.ReadOnly(); }
    void SetReadOnly(bool v) { FDataLink.SetReadOnly(v); UpdateReadOnly(); }
    void UpdateRecord() { FDataLink.UpdateRecord(); }

protected:
    bool CanChange() override;
    void keyPressEvent(QKeyEvent* event) override;
    void ValueChosen() override;
    void ExitChecked() override;

private:
    void ShowField();
    void WriteField();
    void UpdateReadOnly();
    TFieldDataLink FDataLink;
};
