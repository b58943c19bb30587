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

#include <QtCore/QChar>
#include <QtCore/QString>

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

// One pop-up search: created for one cell, run, freed (its dialog with it).
class TShowAutoSearch {
public:
    TShowAutoSearch(TCustomNVDBGrid* grid, const QString& alias, const QString& sqlText);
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

    TAnchestorForm* Form() const { return FForm; }
    TCustomNVDBGrid* Grid() const { return FGrid; }
    const QString& SQLText() const { return FSQLText; }
    const QString& Alias() const { return FAlias; }

protected:
    // The grid dataset's database (the company's when it is not a database dataset) and its
    // transaction (none then).
    TIBDatabase* GridDatabase() const;
    TIBTransaction* GridTransaction() const;
    // Opens the list of the dialog after its statement was bound.
    virtual void OpenQuery() = 0;
    // After a choice: hands a save key that closed the dialog on to the entry form.
    void HandOnSaveKey();

private:
    TAnchestorForm* FForm = nullptr;
    TCustomNVDBGrid* FGrid;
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
