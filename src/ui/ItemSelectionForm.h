#pragma once
// The multi-row selection dialog: the clerk ticks any number of rows and the caller receives
// the keys of the ticked ones. The base lists what its variant's statement reads; two edits
// narrow the list by number or description (300 ms after the last key), "Select All" and
// "Deselect All" tick or untick the rows shown, and OK counts only when a tick changed (OK
// without any change answers Cancel). The caller's list is kept sorted and without duplicates
// and holds the chosen keys when the dialog closes.
//
// TfrmItemSelection lists the items a document line may take, with a "Search By" strip by item
// category or parent item when the company has either.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;

class TfrmDataSelection : public TAnchestorForm {
    Q_OBJECT
public:
    // The caller's list is taken as it stands (its keys show ticked) and receives the choice.
    TfrmDataSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);
    ~TfrmDataSelection() override;

    QFrame* pnlSearchBy = nullptr;
    QLabel* lblSearchBy = nullptr;
    QComboBox* cboFilterCategory = nullptr;
    QComboBox* cboFilterValue = nullptr;
    QLineEdit* editFindItemNo = nullptr;
    QLineEdit* editFindItemDescription = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnDeselectAll = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* TimerChangeNo = nullptr;
    QTimer* TimerChangeDesc = nullptr;

    enum Column { ColSelected, ColNumber, ColDescription, ColCount };

    // The statement's four lines: select, from, where, order.
    QStringList SQL;
    bool SelectionChanged() const { return FSelectionChanged; }
    const QStringList& ResultList() const { return *FResultList; }
    // Flips the tick of a shown row (a heading takes none).
    void ToggleRow(int row);
    void SelectAll(bool select = true);
    // The rows shown and their keys.
    int RowCount() const { return int(FRows.size()); }
    QString RowKey(int row) const { return GetKeyValue(row); }
    // Reads the list again from the statement as it stands.
    virtual void ReopenQuery();

protected:
    // The variant's statement.
    virtual void BuildSQL() { SQL.clear(); }
    virtual void ApplyFilterValue() {}
    virtual void LoadFilterValues() {}
    // The key of a row.
    virtual QString GetKeyValue(int row) const;
    virtual void AddSelected(int row);
    virtual void RemoveSelected(int row);
    // The condition and order line of the description filter (the pattern a parameter).
    virtual QString BuildFilterClause(const QString& text, QVariantList& values) const;

    struct TRow {
        QString Key;
        QString Number;
        QString Description;
        QStringList Extra;   // the texts of the variant's further columns
        bool Heading = false;   // a heading over the rows below it: bold, never ticked
        bool Highlight = false; // painted in the highlight colour
    };
    // Reads the rows to list; the base runs the statement and reads each row with ReadRow.
    virtual void ReadRows(std::vector<TRow>& rows);
    // The list after the clerk typed into the number or the description edit; the base narrows
    // the statement.
    virtual void Filter(bool byNumber) { FilterBy(byNumber); }
    // The caller's list of chosen keys.
    QStringList& Result() { return *FResultList; }
    // Reads the statement's current row; the base takes the number and the description from
    // the first two fields, the key being the number.
    virtual void ReadRow(const TIBSQL& q, TRow& row) const;
    // Further columns after the description (titled; an amount column right-aligned). With
    // any, the grid shows its title row.
    struct TExtraColumn {
        QString Title;
        int Width;
        bool Amount;
    };
    void SetExtraColumns(const std::vector<TExtraColumn>& columns);
    void SetTitles(const QString& number, const QString& description);

    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The statement's values (the filter patterns, the Search By choice).
    QVariantList FValues;
    QString FNumberColumn;
    QString FDescriptionColumn;
    QString FBaseFromLine;
    QString FBaseWhereLine;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FProbeSQL;
    class TLanguageForm* FLanguage = nullptr;

private:
    void FilterBy(bool byNumber);
    void ShowRows();
    void ShowTick(int row);

    std::vector<TRow> FRows;
    std::vector<TExtraColumn> FExtraColumns;
    QStringList* FResultList;
    bool FSelectionChanged = false;
    bool FSilent = false;
};

class TfrmItemSelection : public TfrmDataSelection {
    Q_OBJECT
public:
    TfrmItemSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);

    void ReopenQuery() override;

protected:
    void BuildSQL() override;
    void ApplyFilterValue() override;
    void LoadFilterValues() override;

private:
    // The Search By strip shows when the company has item categories or parent items.
    void LoadFilterCategories();
    bool FHasCategories = false;
    bool FHasParents = false;
    bool FCategoriesLoaded = false;
};

// The selections of a work order's lines: the materials still to release, the materials to
// reverse, the products still to make. The caller sets the work-order line (WODetID) or the
// work order (WOID); with neither the list is empty. The quantities left are exact to four
// decimals: a line with 0.0001 left is offered, one with nothing left is not.
class TfrmWODetSelection : public TfrmDataSelection {
    Q_OBJECT
public:
    TfrmWODetSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);

    int WODetID = 0;
    int WOID = 0;

protected:
    // The statement (the four lines) with its work-order value first.
    virtual void BuildWOSQL() = 0;
    void BuildSQL() override;
};

// The planned materials of a work-order line (or of every line of a work order) that releases
// have not taken in full, with what is left in the material's unit. Key: WODETID'SEQ'ITEMNO.
class TfrmWOJobMaterialSelection : public TfrmWODetSelection {
    Q_OBJECT
public:
    TfrmWOJobMaterialSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);

protected:
    void BuildWOSQL() override;
    void ReadRow(const TIBSQL& q, TRow& row) const override;
};

// The items released to a work-order line, to reverse on a production result, with the
// result quantity the clerk types. Key: the item number.
class TfrmReversalMRSelection : public TfrmWODetSelection {
    Q_OBJECT
public:
    TfrmReversalMRSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);

    QFrame* PanelResultQty = nullptr;
    QLineEdit* editResultQty = nullptr;
    // The typed quantity, rounded to four decimals; an unreadable text raises.
    Currency ResultQuantity() const;
    void SetResultQuantity(Currency quantity);

protected:
    void BuildWOSQL() override;
};

// The lines of a work order not finished in full, with the quantity still to make. Key:
// ID'ITEMNO.
class TfrmProdResultSelection : public TfrmWODetSelection {
    Q_OBJECT
public:
    TfrmProdResultSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);

protected:
    void BuildWOSQL() override;
    void ReadRow(const TIBSQL& q, TRow& row) const override;
};
