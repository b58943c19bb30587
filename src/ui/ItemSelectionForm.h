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
    // Flips the tick of a shown row.
    void ToggleRow(int row);
    void SelectAll(bool select);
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

    struct TRow {
        QString Key;
        QString Number;
        QString Description;
    };
    std::vector<TRow> FRows;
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
