#pragma once
// The small modal search dialogs with which an entry form picks a master record: an account,
// a department, a project or a person (subsidiary ledger). Each is created by its caller for
// one use and freed right after it, reads through its own read transaction (or the caller's)
// on the caller's database, starts with the text the user already typed, narrows its list while
// the user types into its number or name edit, and hands the chosen row back. They never write
// to the database.
//
// Keys: Page Up / Page Down / Up / Down move the list's cursor by 10 or 1 rows (the account and
// person searches move the focus to the list first); Enter is OK, Esc Cancel; a double click on
// the list is OK. OK on an empty list is refused silently: the dialog stays open.
//
// Most dialogs carry a settings strip at the bottom: the blue "Settings" label and the small
// button beside it open or close it; open, it shows this workstation's two search switches
// ("Auto pop-up Search", "Search on Description"), read when it opens and written back at
// every click on either box, so the next search of any window follows them.

#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTimer;
class QToolButton;
class TDataSet;
class TDBGrid;
class TField;
class TIBEvents;
class TNvDBGrid;
class TSearchListMemory;

class TNvSearchForm : public TAnchestorForm {
    Q_OBJECT
public:
    ~TNvSearchForm() override;

    TIBQuery Query;
    TIBTransaction IBTransaction;
    TDataSource dsQuery;
    TNvDBGrid* DBGrid1 = nullptr;
    QLineEdit* editNo = nullptr;    // number search text (none in some dialogs)
    QLineEdit* editName = nullptr;  // name search text
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    // The settings strip (none in some dialogs).
    QFrame* pnlSetting = nullptr;
    QLabel* lblsetting = nullptr;
    QToolButton* MinMaxLink = nullptr;
    QCheckBox* cbAutoSearchForm = nullptr;
    QCheckBox* cbAutoSearchOnDesc = nullptr;

    // Opens the settings strip (loading both switches into its boxes) or closes it.
    void lblsettingClick();
    bool SettingsExpanded() const;
    // The picture of the strip's button: 0 while closed, 1 while open.
    int MinMaxImage() const { return FMinMaxImage; }

    // Binds the dialog to the caller's database; with a transaction given the list reads in it,
    // otherwise in the dialog's own read-committed transaction.
    void Bind(TIBDatabase* database, TIBTransaction* transaction = nullptr);
    void OpenQuery();
    // The typed-text rule: seeds the dialog with text the user typed in the caller.
    void Find(const QString& text);
    // The current row's value of a column ("" when the list is empty).
    QString Value(const QString& fieldName) const;
    int IntValue(const QString& fieldName) const;
    bool IsEmptyList() const;
    // Whether the number edit (true) or the name edit gets the focus on show.
    bool FocusNumberEdit() const { return FFocusNumberEdit; }
    // The key that closed the dialog with OK from a find box and that the caller hands on to the
    // control it came from: Tab (move on) or Ctrl+S (save); 0 for OK, Enter or a double click.
    int PassOnKey() const { return FPassOnKey; }
    Qt::KeyboardModifiers PassOnModifiers() const { return FPassOnModifiers; }
    // Puts a caller's whole list statement in place of the dialog's own, its lines laid out as
    // the dialog's are: the lines up to its condition, an empty line the find boxes' filter takes,
    // then its closing "order by" on the dialog's order line.
    void SetStatement(const QStringList& lines);
    // What the clerk typed into the find box the dialog opened in (the text brought from the
    // caller and whatever was typed after it); empty when the dialog was not opened on typing.
    QString TypedText() const;

    // How a dialog searches: its columns, the lines its filter rewrites, its text rules.
    struct TSearchSetup {
        QString NoField, NameField;        // the dataset's columns located
        QString NoColumn, NameColumn;      // the columns compared in the filter
        int FilterLine = 2;                // the line the filter rewrites
        int OrderLine = -1;                // the line that takes the filter's order (-1: none)
        QString NoOrder, NameOrder;        // its text for the number and the name filter
        bool BlanksAsWildcard = true;      // blanks of the text match anything
        bool LastLineOnly = true;          // a pasted text of several lines counts by its last line
        bool SingleCharToName = true;      // one typed character searches the names (both switches on)
        bool FocusGridOnMove = false;      // the moving keys send the focus to the list first
        bool Splitter = false;             // a splitter between the edits sizes the number column
        int SettingCollapsed = 0;          // the settings strip's heights (0: no strip)
        int SettingExpanded = 0;
        bool OkOnEmptyList = false;        // OK closes the dialog even on an empty list
        bool NameFindsNumber = true;       // the name filter matches the numbers too
        bool LocateAfterFilter = true;     // a filter step goes to the first row beginning with the text
        bool LineKeys = true;              // Up / Down move the list by one row
        bool PassOnKeys = true;            // Tab / Ctrl+S in a find box take the row for the caller
        bool BareCondition = false;        // the filter line takes ConditionPrefix and the bare condition
        QString ConditionPrefix;           //   (its where and the caller's conditions on the lines above)
        QString SwallowedKeys = QStringLiteral("'"); // characters a find box never takes
        bool ClearOtherOnEnter = true;     // entering one find box empties the other
        int FilterDelay = 0;               // ms after the last keystroke before the list narrows (0: at once)
        bool EmptyTextKeepsList = false;   // an empty (or blank) find box leaves the list as it is
        // The database events that tell the list's rows changed (those of its tables). A dialog
        // that names them holds its list in memory while it is open: a typed text narrows the
        // held rows (the same rows in the same order as its statement gives), and the list is
        // read again at the next step after another user changed the tables. Without them every
        // step asks the server.
        QStringList Events;
    };
    // Whether the list is held in memory now, and how often it was read whole (for tests).
    bool ListInMemory() const;
    int ListReads() const { return FListReads; }

protected:
    TNvSearchForm(QWidget* owner, const QString& name, const QString& caption, const TSearchSetup& setup,
                  const QStringList& lines, const QString& noCaption, const QString& nameCaption);
    void FormShow(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    bool IsFindEdit(const QObject* sender) const;
    // Runs right before the list opens (also after a filter step rewrote the statement, which
    // starts with every parameter empty): a dialog sets its own parameters here.
    virtual void BeforeOpen() {}
    // Narrows the list by what a find box holds: the upper-cased column is like %text% (a bound
    // parameter; a typed % or _ finds itself), ordered by order when the dialog has an order
    // line; then goes to the first row whose locateField begins with the text (none when empty).
    void FilterColumn(QLineEdit* edit, const QString& column, const QString& locateField, const QString& order,
                      bool alsoNumber);
    // Makes a find box of a descendant behave as the two of the pattern: its quote swallowed,
    // its filter delayed by FilterDelay when the dialog has one (the timer gets timerName).
    void WatchFindEdit(QLineEdit* edit, const QString& timerName, std::function<void()> filter);
    // Runs every filter still waiting for its delay (OK takes the row of the list as typed).
    void FlushPendingFilters();
    // Whether a filter is waiting for its delay.
    bool FilterPending() const;
    // The dialog's base lines (callers replace some before opening).
    QStringList FBaseLines;
    // Replaces one base line in the lines and in the closed query.
    void ReplaceBaseLine(int line, const QString& text);
    // The list is no longer held: every step asks the server (a statement whose rows depend on
    // tables no event of the dialog tells of).
    void HoldNoList();
    TSearchSetup FSetup;
    void AddColumn(const QString& field, const QString& title, int width);

private:
    void BuildSettingStrip();
    void SettingBoxClick();
    void SplitterMoved();
    void Filter(bool byNumber);
    void TryOK();
    void SetEditSilently(QLineEdit* edit, const QString& text);
    bool FFocusNumberEdit = true;
    int FPassOnKey = 0;
    bool FKeepSeed = false;
    bool FSeeded = false;
    Qt::KeyboardModifiers FPassOnModifiers = Qt::NoModifier;
    bool FSilent = false;
    bool FLoadingSettings = false;
    int FMinMaxImage = 0;
    QSplitter* FSplitter = nullptr;
    // The hints of the two find boxes as designed, and each column's title as designed: a box
    // whose hint names a column shows that column's title in the window's language.
    QString FNoHint, FNameHint;
    QStringList FDesignTitles;
    void TranslateFindHints();
    struct TWatchedEdit {
        QLineEdit* Edit;
        QTimer* Timer;
        std::function<void()> Filter;
    };
    std::vector<TWatchedEdit> FWatched;
    // The list held in memory (see TSearchSetup::Events).
    bool OpenFromMemory(QStringList lines, const QStringList& columns, const QString& like);
    bool ReadListIntoMemory(const QStringList& base, const QString& key, const QStringList& columns,
                            const QString& stepOrder, const QString& ownOrder);
    void ForgetList();
    std::unique_ptr<TSearchListMemory> FMemory;
    TIBEvents* FMemoryEvents = nullptr;
    bool FMemoryOff = false;
    int FListReads = 0;
};

// The account search "GL Account": leaf accounts that are not suspended and not the root, by
// number. A caller may replace line 2 with its own condition on alias G; a condition that lets
// parent accounts in shows them in bold (the dialog hands any row back: the caller's own
// validation refuses a parent where only detail accounts may be used). "&New Account" opens
// the account card for a new account that answers the caller's buffer and window (1025).
class TfrmGLAccountSearch : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmGLAccountSearch(QWidget* owner = nullptr);
    ~TfrmGLAccountSearch() override;

    QPushButton* edtNew = nullptr;
    HWND CallerWindow = 0;
    QString TableAlias;

    TIBQuery& tblGLAccnt() { return Query; }
    // Replaces the caller's condition (line 2).
    void SetCondition(const QString& condition);
    void FindAccount(const QString& text) { Find(text); }
    QString GetGLAccount() const;
    // Enables "&New Account"; the new account is written into target (a QString of the caller).
    void AllowNewAccount(QString* target);
    QString GetAliasOrder() const { return TableAlias.isEmpty() ? QString() : TableAlias + QLatin1Char('.'); }
    void edtNewClick();

    // Shows the account card for a new account: the number typed so far filled in, the new
    // account answering target and the caller's window (1025). The chart of accounts installs it
    // as the library loads.
    using TNewAccountCard = void (*)(TIBDatabase* database, HWND caller, QString* target, int currencyID,
                                     const QString& typedNumber);
    static void SetNewAccountCard(TNewAccountCard open);

protected:
    void FormShow(QObject* sender) override;

private:
    QString* FNewAccountTarget = nullptr;
    bool FNewAllowed = false;
};

// The department search: departments that are not suspended, not the root and have no
// sub-departments, by number. A caller may replace line 1 (the source's condition, alias D) with
// its own, as the department card does to offer parents.
class TfrmDepartment : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmDepartment(QWidget* owner = nullptr);
    // Bound to the caller's database (and transaction, when given), the list open and seeded
    // with the value of the caller's department-number field (when given).
    TfrmDepartment(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, TField* deptNoField);
    void SetCondition(const QString& whereLine);
    void FindDepartment(const QString& text) { Find(text); }
    QString GetDeptNo() const { return Value(QStringLiteral("DEPTNO")); }
    // The chosen department's ID; 0 when the list is empty.
    int DeptID() const { return IntValue(QStringLiteral("DEPTID")); }
};

// The project search: projects that are neither suspended nor finished; leaf projects of type 0
// and projects of type 1. Project type 0 or 1 keeps only that type; -1 (any) or 2 lists both.
class TfrmProjectSearch : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmProjectSearch(QWidget* owner = nullptr);
    void SetProjectType(int projectType);
    // Replaces one of the lines a caller may change (1, 2 and 5); a picker of parent projects
    // empties line 5, and sub-projects of both types are then listed indented by their level.
    void SetLine(int line, const QString& text);
    // The text the list shows for a project's number or name: two blanks for each level for
    // projects of type 1, and for those of type 0 while line 5 is empty.
    QString IndentedText(const QString& text, int indentLevel, int typeOfProject) const;
    void FindProject(const QString& text) { Find(text); }
    QString GetProjectNo() const { return Value(QStringLiteral("PROJECTNO")); }
};

// The person search "Search Subsidiary Ledger": customers or vendors (the ticked radio button),
// not suspended, limited to one currency when FilterByCurrency is set.
class TfrmSearchPerson : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmSearchPerson(QWidget* owner = nullptr);
    QRadioButton* radioVendor = nullptr;
    QRadioButton* radioCustomer = nullptr;
    bool FilterByCurrency = false;
    int FilterCurrencyID = -1;
    bool ShowSettings = true; // the settings strip is shown
    // Ticks the kind and loads its list.
    void SelectKind(bool vendors);
    void LocatePerson(int id);
    void FindPerson(const QString& text) { Find(text); }
    int GetPersonID() const { return IntValue(QStringLiteral("ID")); }
    QString GetPersonNo() const { return Value(QStringLiteral("PERSONNO")); }

protected:
    void FormShow(QObject* sender) override;
};

// The search of the values in use of one of the ten item custom fields ("Item Reserveds"):
// one edit narrows the list of distinct values; OK is taken even on an empty list (the field
// then keeps what it holds).
class TfrmItemReservedSearch : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmItemReservedSearch(QWidget* owner = nullptr);
    // Which custom field (1 to 10) the list shows; set before the list opens.
    void SetReservedIndex(int index);
    // Goes to the value when the list holds it exactly, else to the first row.
    void FindValue(const QString& value);
    QString GetValue() const { return Value(QStringLiteral("RESERVEDDISTINCT")); }

protected:
    void BeforeOpen() override;
    void FormShow(QObject* sender) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int FReservedIndex = 1;
};

// Picks a value of item custom field index (1 to 10) for a text a caller holds: the dialog
// opens on that text; on OK value receives the chosen value (unchanged when the list was
// empty). True when the dialog was closed with OK.
bool SelectItemReservedValue(TIBDatabase* database, TIBTransaction* transaction, int index, QString& value);
// The same for a field of a dataset: on OK the dataset goes into edit and the field receives
// the chosen value.
bool SelectItemReservedValue(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& field,
                             int index);

// Picker routines for a grid cell: seeded with the field's value and then the cell editor's
// text (a single typed character is taken out of the editor); on OK the caller's dataset goes
// into edit and receives the number and the ID. Nothing happens while the dialog is open.
// True when a row was chosen. With passOn given, it receives the key that took the row (the
// dialog's PassOnKey and PassOnModifiers), for the caller to hand on to its grid.
struct TSearchPassOn {
    int Key = 0;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};
bool SelectDepartmentForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& numberField,
                             TField& idField, TDBGrid* grid, TSearchPassOn* passOn = nullptr);
bool SelectProjectForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& numberField,
                          TField& idField, TDBGrid* grid, int projectType, TSearchPassOn* passOn = nullptr);
// The same for a number a caller holds as text (a grid of its own): the dialog opens on the
// number, then on typed; on OK number receives the chosen one. True when a row was chosen.
bool SelectDepartmentNo(TIBDatabase* database, TIBTransaction* transaction, QString& number, const QString& typed = QString());
bool SelectProjectNo(TIBDatabase* database, TIBTransaction* transaction, int projectType, QString& number,
                     const QString& typed = QString());
// The text typed into a grid's open cell editor; a single character is taken out of the editor.
QString TakeGridEditorText(TDBGrid* grid);

// Shows a search dialog modally (callers that build the dialog themselves).
TModalResult ShowSearchForm(TNvSearchForm& form);

// Hooks for tests: called with every search dialog right before it is shown modally.
void SetSearchFormShowHook(std::function<void(TNvSearchForm*)> hook);

// The warehouse search: warehouses that are not suspended, by name.
class TfrmWarehouseSearch : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmWarehouseSearch(QWidget* owner = nullptr);
    void FindWarehouse(const QString& text) { Find(text); }
    QString GetWarehouseName() const { return Value(QStringLiteral("NAME")); }
    int WarehouseID() const { return IntValue(QStringLiteral("WAREHOUSEID")); }
};

// Picks a warehouse for a name a caller holds (a grid of its own): the dialog opens on the name,
// then on typed; on OK name and id receive the chosen one. Nothing happens while the dialog is
// open. True when a row was chosen.
bool SelectWarehouse(TIBDatabase* database, TIBTransaction* transaction, QString& name, int& id,
                     const QString& typed = QString());
// Picks a warehouse for a grid cell, as SelectDepartmentForGrid does: on OK the name field
// receives the warehouse's name and the ID field its key.
bool SelectWarehouseForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& nameField,
                            TField& idField, TDBGrid* grid, TSearchPassOn* passOn = nullptr);
