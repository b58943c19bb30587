#pragma once
// The lists of the project records: the projects (general and contractor ones, as the tree of
// master and sub-projects), the labour-cost adjustments, the labour costs (grouped under their
// expense account) and the work price analyses. Each reads its rows with the conditions of its
// filter panel as bound values, sorts by a title or its "Sort by" item (the labour costs stay
// grouped by account whatever column is sorted), finds as the clerk types, opens the record's
// window for New and Edit, deletes through the record's own module (its right, its row lock,
// what still uses it) and prints its list report with the list's filters and sort column.
// Another user's change marks the list stale until the clerk refreshes it.

#include "ui/NvListForm.h"

#include "core/AnchestorDataModule.h"

#include "data/IBCustomDataSet.h"
#include "inventory/MaterialStdCostDM.h"
#include "projects/PriceAnalysisDM.h"
#include "projects/ProjectCostDM.h"
#include "projects/ProjectFilter.h"
#include "rtl/DateTime.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class TDateEdit;
class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TMemTable;
class TShowPage_Report;

// The rows of a project list: its own read-committed transaction, the list's dataset and the
// database events that mark the list stale (the list window hooks them).
class TProjectListData : public TAnchestorDataModule {
public:
    TProjectListData(QObject* owner, TIBDatabase* database, const QStringList& events);
    ~TProjectListData() override;

    // Reads the list again: the statement, then its values bound by name.
    void Open(const QString& sql, const std::function<void(TIBDataSet&)>& bind);
    TIBDataSet tblList;
    TIBDatabase* Database() const { return FDatabase; }
    TIBTransaction* Transaction() const { return FTransaction.get(); }

private:
    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTransaction;
    TIBEvents* FEvents = nullptr;
};

// What the project lists share: the rows, the sort by title, the page registry and the questions.
class TfrmProjectListBase : public TfrmList {
    Q_OBJECT
public:
    ~TfrmProjectListBase() override;

    TProjectListData* Data() const { return FData; }
    // The dataset the grid shows.
    virtual TDataSet& Rows() const;
    bool Locate(const QString& field, const QVariant& value);
    // The values of a column as the list shows them, in order.
    QStringList Shown(const QString& field) const;
    // Reads the rows again with the filter and the sorted column, on the same row.
    virtual void Reload() = 0;
    // Reads the filter's choices again (customers, accounts, categories other users added);
    // a choice that is gone brings back every row.
    virtual void FillChoices() {}

    void btnRefreshClick() override;
    void popRefreshClick() override;

    // Opens a page with the ID text (empty: none). Replaceable.
    std::function<void(const QString& page, const QString& idText)> OpenEntry;
    // A warning with Yes and No; true for Yes. Replaceable.
    std::function<bool(const QString& question)> AskYesNo;

protected:
    TfrmProjectListBase(QWidget* owner, const QString& caption, const QStringList& events);
    // Binds the grid, the sort by title and the double click (after the columns are added).
    void BindGrid();
    // The grid's sorted column's order, or the default when none is sorted.
    QString ListOrder(const QString& fallback) const;
    // The filter's changed state: the rows read again.
    void FilterChanged();
    // Bold rows where the predicate says so (the current row of the grid's dataset).
    void BoldRows(std::function<bool()> bold);
    // The right of the signed-in user.
    static bool HasRight(const char* right);
    // Edit of the current row: its entry page with the row's ID; a row without one (an empty
    // list, a heading) runs New when newOnEmpty, else nothing.
    void EditEntry(const QString& page, bool newOnEmpty = true, const QString& idField = QStringLiteral("ID"));
    // Delete of the current row through its record's module: the delete right, the clerk's
    // question naming the row's number, then remove(id, number). The rows are read again
    // whatever the end; a row another user holds is told with the lock message, the module's
    // own refusal as it is.
    void DeleteEntry(const char* right, const QString& numberField, const std::function<void(int id, const QString& number)>& remove,
                     const QString& idField = QStringLiteral("ID"));

    TProjectListData* FData = nullptr;
    std::unique_ptr<TDataSource> FSource;
    bool FLoading = false;
};

// The projects, masters before their sub-projects (numbers and names indented by their depth).
class TfrmProjects : public TfrmProjectListBase {
    Q_OBJECT
public:
    explicit TfrmProjects(QWidget* owner = nullptr);

    QCheckBox *cbActive = nullptr, *cbFinished = nullptr, *cbSuspended = nullptr, *chkCostCenter = nullptr,
              *chkContractor = nullptr;
    QComboBox* cboCustomer = nullptr;
    QMenu* PopupNew = nullptr;
    QAction *mnuCostCenter = nullptr, *mnuContractor = nullptr, *Bills1 = nullptr, *InUseds1 = nullptr;
    QAction* ImportFromFile = nullptr;

    // The filter: states, kinds and the customer (-1: every customer).
    TFilterProject Filter;

    // The condition of the list over "Project p" (values bound by name).
    QString Condition() const;
    // The filter lines of the printed list.
    QStringList ReportFilters() const;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void Reload() override;
    void FillChoices() override { FillCustomers(); }
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void btnReserved1Click();
    void btnReserved2Click();
    void ToolButton1Click();
    void TakeFilter();
    // The number and name boxes search the plain numbers and names, sorting first by the
    // column that shows them indented.
    void edtFindCodeKeyPress(QChar& key) override;
    void edtFindDescKeyPress(QChar& key) override;

private:
    void SortForFind(const char* column, QChar key);
    void FillCustomers();
    void ShowHistory(int kind);
    QString FBaseCaption;
};

// The labour-cost adjustments, by adjustment date and effective date.
class TfrmProjectStdCosts : public TfrmProjectListBase {
    Q_OBJECT
public:
    explicit TfrmProjectStdCosts(QWidget* owner = nullptr);

    QCheckBox *chkDate = nullptr, *cbEffDate = nullptr;
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr, *edtStartEffDate = nullptr, *edtToEffDate = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;

    // By adjustment date (off) and by effective date (on), this month up to today.
    TFilterStdCost Filter;

    QStringList ReportFilters() const;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void Reload() override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void TakeFilter();

private:
    void ShowDateEdits();
};

// The labour costs under a heading row per expense account.
class TfrmProjectCosts : public TfrmProjectListBase {
    Q_OBJECT
public:
    explicit TfrmProjectCosts(QWidget* owner = nullptr);
    ~TfrmProjectCosts() override;

    QCheckBox *cbActive = nullptr, *cbSuspended = nullptr, *cbDirectCost = nullptr, *cbOperational = nullptr;
    QComboBox* cboExpenseAccount = nullptr;

    // Active, direct and indirect ones of every expense account.
    TFilterCost Filter;

    QStringList ReportFilters() const;
    TDataSet& Rows() const override;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void Reload() override;
    void FillChoices() override { FillAccounts(); }
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void btnReserved1Click();
    void TakeFilter();
    void FillReport(TShowPage_Report& page) const;

private:
    void FillAccounts();
    std::unique_ptr<TMemTable> FList;
};

// The work price analyses, by status and category.
class TfrmPriceAnalysises : public TfrmProjectListBase {
    Q_OBJECT
public:
    explicit TfrmPriceAnalysises(QWidget* owner = nullptr);

    QCheckBox *cbActive = nullptr, *cbSuspended = nullptr;
    QComboBox* cboCategory = nullptr;

    // Active ones of every category (-1).
    TFilterStatus Filter;

    QStringList ReportFilters() const;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void Reload() override;
    void FillChoices() override { FillCategories(); }
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void btnReserved1Click();
    void TakeFilter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillCategories();
};

// The page forms of the project lists, by their class names.
void RegisterProjectListForms();
