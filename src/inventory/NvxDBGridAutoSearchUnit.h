#pragma once
// The search that pops up from a cell of an entry grid. A column is marked by the tag of its
// field: 3 an account, 4 an item, 5 a warehouse. Pressing the cell's button, or typing a
// character (or pasting with Ctrl+V) into such a cell while it holds nothing or all of its text
// is selected, opens the matching search dialog seeded with what was typed; OK writes the
// chosen account number, item number or warehouse name into the cell and moves on to the next
// column, Cancel leaves the cell as it was. The pop-up waits while the clerk's searches do not
// pop up by themselves (the workstation switch), and never opens on a custom-field column
// (those have their own value picker).
//
// A form calls the three routines from its grid's events: GridEditButtonAutoSearch from the
// button (and a double click), GridKeyPressAutoSearch from the key press and EditGridCellOnKey
// from the key down. A caller may hand a whole list statement (and its table alias) that
// replaces the dialog's own.
//
// A plain table grid (no dataset behind it) is served through a TAutoSearchCell: the text typed
// comes from it and the choice goes back into the cell through it.

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QKeyEvent;
class QTableWidget;
class QWidget;
class TAnchestorForm;
class TCustomNVDBGrid;
class TDBGrid;
class TIBDatabase;
class TIBQuery;
class TIBTransaction;
class TfrmGLAccountSearch;
class TfrmItemSearch;
class TfrmWarehouseSearch;

// The cell of a grid that is no data-aware grid, as a pop-up search sees it.
class TAutoSearchCell {
public:
    virtual ~TAutoSearchCell() = default;
    // The entry window the dialog belongs to.
    virtual QWidget* OwnerWindow() const = 0;
    virtual TIBDatabase* Database() const = 0;
    virtual TIBTransaction* Transaction() const { return nullptr; }
    // What the clerk typed into the cell to open the search.
    virtual QString TypedText() const = 0;
    // Writes the chosen value into the cell and moves on to the next column.
    virtual void Write(const QString& value) = 0;
    // The clerk closed the search with Ctrl+S: the entry window saves.
    virtual void Save() {}
};

// A cell of a plain table grid: the chosen value becomes the text of the cell's item (its window
// takes it from the grid's own change of the item) and the cursor goes to the next editable cell
// of the row.
class TTableAutoSearchCell : public TAutoSearchCell {
public:
    TTableAutoSearchCell(QTableWidget* grid, int row, int column, const QString& typed, TIBDatabase* database,
                         TIBTransaction* transaction = nullptr);
    QWidget* OwnerWindow() const override;
    TIBDatabase* Database() const override { return FDatabase; }
    TIBTransaction* Transaction() const override { return FTransaction; }
    QString TypedText() const override { return FTyped; }
    void Write(const QString& value) override;
    void Save() override;
    // What Ctrl+S does in the grid's window (nothing when not given).
    std::function<void()> OnSave;

private:
    QTableWidget* FGrid;
    int FRow;
    int FColumn;
    QString FTyped;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
};

// One pop-up search: created for one cell, run, freed (its dialog with it).
class TShowAutoSearch {
public:
    TShowAutoSearch(TCustomNVDBGrid* grid, const QString& alias, const QString& sqlText);
    // Serving a cell of a plain table grid (the cell outlives the search).
    TShowAutoSearch(TAutoSearchCell* cell, const QString& alias, const QString& sqlText);
    virtual ~TShowAutoSearch();
    TShowAutoSearch(const TShowAutoSearch&) = delete;
    TShowAutoSearch& operator=(const TShowAutoSearch&) = delete;

    // Creates the dialog (the grid's form its owner); called once, right after construction.
    void Init();

    virtual void BindDatabase();
    virtual bool IsFormOpen() const = 0;
    virtual TAnchestorForm* CreateForm(QWidget* owner) = 0;
    virtual TIBQuery& GetQuery() = 0;
    virtual QString GetAlias() const = 0;
    virtual void SetAlias(const QString& alias) = 0;
    virtual QString GetResult() const = 0;
    virtual void Seed(const QString& text) = 0;
    virtual void ApplyResult();
    // Shows the dialog over the cell; true when a row was chosen and written into the cell.
    virtual bool Execute();
    // The dialog closed with Ctrl+S typed in its find box: the key goes on, once, to the grid's
    // window, which saves.
    virtual void HandOnSaveKey();

    TAnchestorForm* Form() const { return FForm; }
    TCustomNVDBGrid* Grid() const { return FGrid; }
    TAutoSearchCell* Cell() const { return FCell; }
    const QString& SQLText() const { return FSQLText; }
    const QString& Alias() const { return FAlias; }

protected:
    // The grid dataset's database (the company's when it is not a database dataset) and its
    // transaction (none then).
    TIBDatabase* GridDatabase() const;
    TIBTransaction* GridTransaction() const;
    // Opens the list of the dialog after its statement was bound.
    virtual void OpenQuery() = 0;
    // Puts the caller's whole statement in place of the dialog's list statement.
    virtual void SetStatement(const QStringList& lines);

private:
    TAnchestorForm* FForm = nullptr;
    TCustomNVDBGrid* FGrid = nullptr;
    TAutoSearchCell* FCell = nullptr;
    QString FSQLText;
    QString FAlias;
};

class TShowGLAccountAutoSearch : public TShowAutoSearch {
public:
    using TShowAutoSearch::TShowAutoSearch;
    void BindDatabase() override;
    bool IsFormOpen() const override;
    TAnchestorForm* CreateForm(QWidget* owner) override;
    TIBQuery& GetQuery() override;
    QString GetAlias() const override;
    void SetAlias(const QString& alias) override;
    QString GetResult() const override;
    void Seed(const QString& text) override;

protected:
    void OpenQuery() override;
    void SetStatement(const QStringList& lines) override;

private:
    TfrmGLAccountSearch* Search() const;
};

class TShowItemAutoSearch : public TShowAutoSearch {
public:
    using TShowAutoSearch::TShowAutoSearch;
    void BindDatabase() override;
    bool IsFormOpen() const override;
    TAnchestorForm* CreateForm(QWidget* owner) override;
    TIBQuery& GetQuery() override;
    QString GetAlias() const override;
    void SetAlias(const QString& alias) override;
    QString GetResult() const override;
    void Seed(const QString& text) override;

protected:
    void OpenQuery() override;

private:
    TfrmItemSearch* Search() const;
    QString FItemAlias;
};

class TShowWarehouseAutoSearch : public TShowAutoSearch {
public:
    using TShowAutoSearch::TShowAutoSearch;
    void BindDatabase() override;
    bool IsFormOpen() const override;
    TAnchestorForm* CreateForm(QWidget* owner) override;
    TIBQuery& GetQuery() override;
    QString GetAlias() const override;
    // Warehouse columns take no alias: asking for one is a programming error.
    void SetAlias(const QString& alias) override;
    QString GetResult() const override;
    void Seed(const QString& text) override;

protected:
    void OpenQuery() override;

private:
    TfrmWarehouseSearch* Search() const;
};

// The tags that mark the columns.
constexpr int AutoSearchAccountTag = 3;
constexpr int AutoSearchItemTag = 4;
constexpr int AutoSearchWarehouseTag = 5;

// From the grid's edit-button click (and double click).
void GridEditButtonAutoSearch(TDBGrid* grid, const QString& sqlText = QString(), const QString& alias = QString());
// From the grid's key press: a printable character or Ctrl+V typed into a marked cell that holds
// nothing or whose text is wholly selected pops the search up (the key is swallowed); Ctrl+Enter's
// line feed is dropped.
void GridKeyPressAutoSearch(TDBGrid* grid, QChar& key, const QString& sqlText = QString(), const QString& alias = QString());
// From the grid's key down: any key but Esc and Enter opens the marked cell for editing; Ctrl+V
// on the grid pops the search up on the clipboard's last line (the key is then consumed).
void EditGridCellOnKey(TDBGrid* grid, int& key, Qt::KeyboardModifiers shift = Qt::NoModifier,
                       const QString& sqlText = QString(), const QString& alias = QString());
// Whether a character typed now would pop the search up.
bool IsAutoSearchWanted(TDBGrid* grid);
// Runs the pop-up of the selected column's tag (others do nothing); true when a row was chosen.
bool RunGridAutoSearch(TCustomNVDBGrid* grid, const QString& sqlText, const QString& alias);
// Runs the pop-up of a tag over a cell of a plain table grid; true when a row was chosen.
bool RunCellAutoSearch(TAutoSearchCell& cell, int tag, const QString& sqlText, const QString& alias);
// Whether a key pressed on a plain table grid whose cell is not being edited would pop the
// search up there: the workstation switch is on and the key is a printable character or Ctrl+V.
// typed gets the text the search starts from.
bool IsTableCellAutoSearchKey(const QKeyEvent* key, QString& typed);
