#pragma once
// The base of every browse list: a toolbar (New, Edit, Delete, Filter, Refresh, Print and two
// spare buttons), a filter panel with find-as-you-type boxes and room for a descendant's
// filter controls, and a read-only data grid. It keeps the list's layout per user, follows
// other users' changes through the database events of its data module (the caption then
// blinks with "[ Need to be Refreshed ! ]" every 10 seconds until the user refreshes; the
// list does not reload under the clerk's hands), and keeps the current row when the dataset is
// reopened. The clerk's own work is another matter: a window the list opened (a card from New
// or Edit) tells the list when it closes, and the list then reloads to show what it saved; the
// database events of that save, posted before, do not mark it stale.
//
// A descendant binds DBGrid to its dataset and calls KeepBookmark, fills FilterBox, handles
// the find boxes with FindAsYouType, and overrides popRefreshClick (calling this one first,
// then reloading) and the New / Edit / Delete / Print handlers.

#include "ui/AnchestorForm.h"
#include "core/NvDataAccess.h"
#include "data/DB.h"
#include "data/DataSource.h"
#include "fb/IBEvents.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QPushButton;
class TDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class TCustomNVDBGrid;
class TLanguageForm;
class TNvDBGrid;
class TNvFormProperty;
class TNvPrinter;

// Keeps the current row of a dataset across a close and an open (a reload of the list). The
// row is remembered by the values of its key fields (all data fields when none are named), so
// that it is found again after a reload even when rows before it came or went. A row that is
// gone leaves the dataset on the row at the same position (or the last one).
class TBookMarkList {
public:
    TBookMarkList() = default;
    ~TBookMarkList();
    TBookMarkList(const TBookMarkList&) = delete;
    TBookMarkList& operator=(const TBookMarkList&) = delete;

    // The dataset watched (not owned; none once it has been freed). Setting one unhooks the
    // previous one.
    TDataSet* DataSet() const { return FWatch.DataSet(); }
    void SetDataSet(TDataSet* dataSet);
    // Fields that identify a row (";"-separated); empty means every data field.
    const QString& KeyFields() const { return FKeyFields; }
    void SetKeyFields(const QString& v) { FKeyFields = v; }

    // Whether a row is held.
    bool HasBookmark() const { return FHeld; }
    // Keeps the current row when none is held yet and the dataset is open with more than one row.
    void KeepCurrent();
    // Goes to the held row and releases it (released even when going there fails).
    void GotoKept();
    // Releases the held row.
    void Release();

    // The handlers the dataset had before the hooks were installed.
    TDataSetNotifyEvent SavedAfterOpen, SavedBeforeClose, SavedBeforeDelete;

private:
    void Hook();
    void Unhook();
    void BeforeCloseOrDelete(TDataSet* ds, const TDataSetNotifyEvent& saved);
    void AfterOpen(TDataSet* ds);
    std::vector<TField*> IdentityFields() const;

    TDataSet* FDataSet = nullptr;
    // Tells whether FDataSet still lives: a freed dataset lets go of its sources.
    TDataSource FWatch;
    QString FKeyFields;
    bool FHeld = false;
    int FRecNo = 0;
    QStringList FFieldNames;
    QVariantList FValues;
};

// One column of a list: its field, title and width, the list's and the printed list's sort
// texts (none: the column does not sort; in the printed ones "RPTTABLE1" and "RPTTABLE2" stand
// for the report's tables) and the caption and component name of its item in "Sort by" (none:
// not in the menu).
struct TListColumn {
    const char* Field;
    const char* Title;
    int Width = 0;
    const char* OrderAsc = nullptr;
    const char* OrderDesc = nullptr;
    const char* RptAsc = nullptr;
    const char* RptDesc = nullptr;
    const char* SortCaption = nullptr;
    const char* SortName = nullptr;
};

class TfrmList : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmList(QWidget* owner = nullptr);
    ~TfrmList() override;

    // ---- the design
    QToolBar* ToolBar = nullptr;
    QToolButton *btnNew = nullptr, *btnEdit = nullptr, *btnDelete = nullptr, *btnFilter = nullptr,
                *btnRefresh = nullptr, *btnPrint = nullptr, *btnReserved1 = nullptr, *btnReserved2 = nullptr,
                *textFind = nullptr;
    QAction *ToolButton5 = nullptr, *ToolButton3 = nullptr, *ToolButton8 = nullptr;
    QFrame* FilterPanel = nullptr;
    QFrame* FilterPanelTop = nullptr;
    QToolButton* btnFilterClose = nullptr;
    QFrame* NavFilterTop = nullptr;
    QToolButton* NavFilterTopCloseButton = nullptr;
    QFrame* pnlFind = nullptr;
    QLabel* lblFind = nullptr;
    QLineEdit* edtFindCode = nullptr;
    QLineEdit* edtFindDesc = nullptr;
    QScrollArea* FilterBox = nullptr;
    QSplitter* Splitter = nullptr;
    TNvDBGrid* DBGrid = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction *popNew = nullptr, *popEdit = nullptr, *popDelete = nullptr, *popFilter = nullptr,
            *popSortby = nullptr, *popRefresh = nullptr, *popColor = nullptr;
    TNvFormProperty* FormProperty = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Picks a colour (the colour dialog, full-open); false when cancelled. Replaceable.
    std::function<bool(TColor& color)> ColorDialog1;

    // Opens an entry page by class name with the record ID (-1: a new record) through the page
    // registry, the list as its caller. Replaceable.
    std::function<void(const QString& page, int id)> OpenPage;
    // The same with the page's ID text as it stands.
    void OpenCallerPage(const QString& page, const QString& idText);
    // Asks a delete question (OK, Cancel); true goes on. Replaceable.
    std::function<bool(const QString& question)> ConfirmDelete;

    // Raised by popRefreshClick when the caption carried the stale marker.
    std::function<void(QObject* sender)> OnPopRefreshClick;

    // ---- operations for descendants
    // The columns of the list (a static table of the descendant): makes their items of
    // "Sort by" now, radio items that sort the grid by their column as its title would.
    void SetListColumns(const TListColumn* columns, int count);
    template <int N> void SetListColumns(const TListColumn (&columns)[N]) { SetListColumns(columns, N); }
    // Adds the grid's columns of SetListColumns, each with its sort texts and sort item.
    void AddListColumns();
    // The items of "Sort by" in the order of the columns.
    const QList<QAction*>& SortItems() const { return FSortItems; }
    QAction* SortItem(const QString& name) const;
    // Widens every column to read its title whole in the language shown, and the filter panel to
    // its boxes (the combos at least 16 letters wide).
    void FitToTitles();
    // A filter combo whose text must be one of its items: leaving it for another control of the
    // window with other text goes back to it with "Choose an item from the list"; Enter takes
    // the item typed as a choice from the list would.
    void WatchFilterCombo(QComboBox* combo);
    // The integer of a field of the list's current row; -1 when the list is empty, closed, has
    // no such field or the field is null.
    int CurrentInt(const QString& fieldName) const;
    QString CurrentText(const QString& fieldName) const;
    // "'O''Brien'": a text as one quoted SQL literal, for a report's filter line.
    static QString QuotedFilterText(const QString& text);
    // Opens the mail program on the address (nothing when it is empty).
    static void MailTo(const QString& address);

    // ---- the filter panel: controls added one under the other (FinishFilterPanel ends it)
    QBoxLayout* FilterLayout() const;
    // A label (its access key on the combo) over an editable combo of the choices, watched as
    // WatchFilterCombo says.
    QComboBox* AddFilterCombo(const char* name, const char* labelName, const QString& caption);
    QCheckBox* AddFilterCheck(const char* name, const QString& caption, bool checked);
    // A heading over the controls that follow it.
    QLabel* AddFilterLabel(const char* name, const QString& caption);
    QPushButton* AddFilterButton(const char* name, const QString& caption);
    // "Filter by date" with its two date edits "From" and "To" in a panel that shows only while
    // the box is checked (names chkDate, pnlDate, lblFrom, edtFromDate, lblTo, edtToDate).
    struct TDateFilter {
        QCheckBox* Check = nullptr;
        QFrame* Panel = nullptr;
        TDateEdit* From = nullptr;
        TDateEdit* To = nullptr;
        QLabel* FromLabel = nullptr;
        QLabel* ToLabel = nullptr;
    };
    TDateFilter AddDateFilter(const QString& caption, bool checked);
    // The component names of a date filter's controls, for a list with more than one.
    struct TDateFilterNames {
        const char* Check = "chkDate";
        const char* Panel = "pnlDate";
        const char* FromLabel = "lblFrom";
        const char* From = "edtFromDate";
        const char* ToLabel = "lblTo";
        const char* To = "edtToDate";
    };
    TDateFilter AddDateFilter(const QString& caption, bool checked, const TDateFilterNames& names,
                              const QString& fromCaption, const QString& toCaption);
    void FinishFilterPanel();
    // Asks "Do you wish to delete %s ?" about what (a number, or a word and the number in single
    // quotes); anything but OK ends the command silently.
    void AskDelete(const QString& what);
    // The same with the list's own question (a format with one %s).
    void AskDelete(const QString& what, const QString& questionFormat);
    // Previews a list report: the date range (the company's start to today when byDate is off),
    // the filter lines, and the grid's sorted column's report order with "RPTTABLE1" and
    // "RPTTABLE2" standing for the report's tables.
    void PreviewListReport(const QString& reportClass, bool byDate, const TDateTime& from, const TDateTime& to,
                           const QStringList& filters, const QString& table1 = QString(),
                           const QString& table2 = QString());
    // The same for a list without dates: the report keeps its own period.
    void PreviewListReport(const QString& reportClass, const QStringList& filters);
    void KeepBookmark();
    TBookMarkList* Bookmarks() const { return FBookmarks.get(); }
    // The text an edit will hold after the typed character (replacing a selection).
    static QString InsertKeyIntoText(const QLineEdit* edit, QChar key);
    void EditSelected(TCustomNVDBGrid* grid);
    static void CloseFormByName(const QString& name);
    void SetFilterVisible(bool shown);
    // Find-as-you-type for a find box over a column of the grid: Enter moves on, Backspace is
    // left alone; other keys sort on the column and locate the first row starting with the new
    // text (ignoring case); no match consumes the key and beeps. locateField, when given, is the
    // field the text is looked for in (a column showing an indented text sorts on it, while the
    // number or name is found without the indent).
    void FindAsYouType(QLineEdit* edit, const QString& fieldName, QChar& key, const QString& locateField = QString());
    // A sort item of "Sort by": the grid's title click on the column of the field, as a click
    // on its title would sort (nothing when the grid has no such column).
    void SortByField(const QString& fieldName);
    // The columns the find boxes search, the record's number and its name, with the boxes' tips:
    // a box whose column is empty is hidden. A list that names them finds as the clerk types.
    void SetFindColumns(const QString& codeField, const QString& descField, const QString& codeHint,
                        const QString& descHint);
    // The boxes' placeholders ("< Invoice No. >"), in the language shown.
    void SetFindPlaceholders(const QString& code, const QString& desc);
    const QString& FindCodeField() const { return FFindCodeField; }
    const QString& FindDescField() const { return FFindDescField; }
    // The grid's column layout file of this list.
    QString GridLayoutFile() const;
    // The per-user form settings file.
    static QString FormSettingsFile();
    const QString& SavedCaption() const { return FSavedCaption; }
    const QString& NumericFormat() const { return FNumericFormat; }
    QObject* DataModuleOwner() const { return FDataModuleOwner; }
    TNvPrinter* FormPrinter() const { return FFormPrinter.get(); }
    TIBEvents* IBAlertEvents() const { return FIBAlertEvents; }
    TNvEvents* NvAlertEvents() const { return FNvAlertEvents; }

    // ---- virtual operations
    void InitRelationID() override {}
    void ApplyColorScheme() override;
    virtual void AdjustGridColumns();

    // ---- handlers
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    void FormPaint(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    // Esc closes the list, as it closes a document list, unless the grid has a cell or a row
    // being edited (the grid's own Esc puts that back first).
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

    virtual void btnNewClick() {}
    virtual void btnEditClick();
    virtual void btnDeleteClick() {}
    virtual void btnPrintClick() {}
    virtual void btnFilterClick();
    virtual void btnRefreshClick();
    virtual void btnFilterCloseClick();
    virtual void NavFilterTopClose();
    virtual void PopupMenuPopup();
    virtual void popColorClick();
    // Restores the caption (raising OnPopRefreshClick when it was stale) and stops the timer.
    // Descendants call it and then reload.
    virtual void popRefreshClick();
    virtual void DBGridKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void DBGridKeyPress(QObject* sender, QChar& key);
    virtual void DBGridTitleClick();
    // Find as the clerk types over the columns SetFindColumns named (nothing when none is named).
    virtual void edtFindCodeKeyPress(QChar& key);
    virtual void edtFindDescKeyPress(QChar& key);
    void EventAlert(QObject* sender, const QString& eventName, int eventCount, bool& cancelAlerts);
    void Timer1Timer();
    // A window the list opened (a card from New or Edit) has closed: once it is gone the list
    // reloads to show what it saved (after any question that is up has been answered), its
    // event listeners started again from the counts of then.
    void CalledFormClosed(TAnchestorForm* form) override;
    void FollowCalledFormClosed();
    // Starts the listeners of the list's events again: posts made before are no alert.
    void RebaseEventListeners();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildDesign();
    void HookEventListeners();
    void UnhookEventListeners();
    void LayoutFindPanel();
    void OrderFilterPanelBeforeGrid();

    std::unique_ptr<TBookMarkList> FBookmarks;
    QPointer<TIBEvents> FIBAlertEvents;
    QPointer<TNvEvents> FNvAlertEvents;
    QPointer<QObject> FDataModuleOwner;
    std::unique_ptr<TNvPrinter> FFormPrinter;
    QString FSavedCaption;
    QString FNumericFormat;
    QString FFindCodeField, FFindDescField;
    const TListColumn* FColumns = nullptr;
    int FColumnCount = 0;
    QList<QAction*> FSortItems;
    QList<QComboBox*> FFilterCombos;
    bool FDestroyed = false;
    bool FReloadForCalledForm = false;
    QTimer* FCalledFormFollow = nullptr;
};
