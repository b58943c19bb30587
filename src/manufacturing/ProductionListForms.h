#pragma once
// The browse lists of production: work orders, product results, material releases, bills of
// materials, conversion costs, persons in charge and production departments. Each shows the rows
// of its list module (ProductionListDM.h) that its filter panel lets through, sorts by a click on
// a column title (again: reversed) and finds as the clerk types; New and Edit open the record's
// window, Delete asks first and deletes the whole record through the module (its journal taken
// back, what still uses it refused by name), Print previews the list's report with the list's
// filters and order. Another user's change marks the list stale until the clerk refreshes.

#include "ui/NvListForm.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class TDataSource;
class TDateEdit;
class TManufactureListDataModule;
class TResString;
class TShowPage_Report;
class TdmBOMList;
class TdmJobCosts;
class QAction;
class TMemTable;
class TColumn;
class TdmConvertionCosts;
class TdmConvStandardCostList;
class TdmMaterialReleases;
class TdmProdMatResults;
class TdmWOList;
struct TDMPrerequisite;

// One column of a production list: its field, title, the list's order when its title is
// clicked and the printed list's order (both ascending; descending adds "desc" to each part).
struct TProductionListColumn {
    const char* Field;
    const char* Title;
    const char* OrderSQLAsc;
    const char* RptOrderSQLAsc;
    int Width;
};

// What a production list is: the record's window and key, what the delete names, the right the
// window itself asks before a delete (empty: none), the list report and the columns.
struct TProductionListDesign {
    const char* WindowName;
    const char* Caption;
    const char* EntryPage;
    const char* KeyField;
    const char* NumberField;
    const char* DeleteRight;
    const char* ReportClass;
    std::vector<TProductionListColumn> Columns;
    const char* FindCodeField;
    const TResString* FindCodeHint;
    const char* FindDescField;
    const TResString* FindDescHint;
    bool HasFilter = true;
};

class TfrmProductionList : public TfrmList {
    Q_OBJECT
public:
    ~TfrmProductionList() override;

    TManufactureListDataModule* Module() const { return FModule; }
    const TProductionListDesign& Design() const { return FDesign; }
    // The key of the current row; -1 on an empty list.
    int CurrentID() const;
    QString CurrentText(const QString& field) const;
    bool Locate(const QString& field, const QVariant& value);

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void btnRefreshClick() override;
    void popRefreshClick() override;

    // The module reads its rows again with the filter it holds now, on the same row.
    void ApplyFilter();

    // Replaceable: the question before a delete (true goes on), and how a record's window opens
    // (id -1: a new record).
    std::function<bool(const QString& question)> ConfirmDelete;
    std::function<void(const QString& page, int id)> OpenPage;

    // The report request as Print hands it over: the list's filters, then its order.
    void FillReport(TShowPage_Report& page);

protected:
    TfrmProductionList(QWidget* owner, TProductionListDesign design);
    virtual TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) = 0;
    // The filter panel's controls, shown from the module's filter.
    virtual void BuildFilter(QBoxLayout* layout) { (void)layout; }
    virtual void ShowFilter() {}
    virtual void AddReportFilters(TShowPage_Report& page) { (void)page; }
    // What the delete question names.
    virtual QString DeleteName() const;

    QLabel* AddLabel(QBoxLayout* layout, const char* name, const char* caption);
    TDateEdit* AddDateEdit(QBoxLayout* layout, const char* labelName, const char* caption, const char* name, QLabel** label);
    QCheckBox* AddCheck(QBoxLayout* layout, const char* name, const char* caption);
    QComboBox* AddCombo(QBoxLayout* layout, const char* labelName, const char* caption, const char* name);
    // Fills a lookup combo from a statement of key and text (a first empty entry: all) and
    // chooses the key (none or 0: the empty entry).
    void FillCombo(QComboBox* box, const QString& sql, const QVariantList& values, int key, const QString& allText = {});
    static int ComboKey(const QComboBox* box);

    bool FLoading = false;

private:
    void SortByTitle(TColumn* column);

    TProductionListDesign FDesign;
    TManufactureListDataModule* FModule = nullptr;
    std::unique_ptr<TDataSource> FSource;
};

// Work orders: by start date, expected date, person in charge, department and status.
class TfrmWOList : public TfrmProductionList {
    Q_OBJECT
public:
    explicit TfrmWOList(QWidget* owner = nullptr);
    TdmWOList* WOList() const;

    QCheckBox *chkDate = nullptr, *cbExpected = nullptr, *cbproceed = nullptr, *cbClosed = nullptr;
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr, *edtStartExp = nullptr, *edtEndExp = nullptr;
    QLabel *lblStartDate = nullptr, *lblEndDate = nullptr, *lblStartExp = nullptr, *lblEndExp = nullptr;
    QComboBox *cboPIC = nullptr, *cboProdDepartment = nullptr;
    QPushButton* btnReset = nullptr;

    void btnResetClick();
    // "Release" and "Result": the material releases and the product results of the current work
    // order in the history pop-up (nothing on an empty list).
    void btnReserved1Click();
    void btnReserved2Click();

protected:
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
    void BuildFilter(QBoxLayout* layout) override;
    void ShowFilter() override;
    void AddReportFilters(TShowPage_Report& page) override;

private:
    void TakeFilter();
    void ShowWorkOrderHistory(int kind, const QString& sql);
};

// Product results and material releases: by date, work order and job.
class TfrmProductionDocuments : public TfrmProductionList {
    Q_OBJECT
public:
    QCheckBox* chkDate = nullptr;
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr;
    QLabel *lblStartDate = nullptr, *lblEndDate = nullptr;
    QComboBox *cboWO = nullptr, *cboWODet = nullptr;

protected:
    TfrmProductionDocuments(QWidget* owner, TProductionListDesign design, const char* reportTable);
    void BuildFilter(QBoxLayout* layout) override;
    void ShowFilter() override;
    void AddReportFilters(TShowPage_Report& page) override;

private:
    void FillWorkOrders();
    void FillJobs();
    void cboWOChange();
    void cboWODetChange();
    QString FReportTable;
};

class TfrmProdMatResults : public TfrmProductionDocuments {
    Q_OBJECT
public:
    explicit TfrmProdMatResults(QWidget* owner = nullptr);

protected:
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
};

class TfrmMaterialReleases : public TfrmProductionDocuments {
    Q_OBJECT
public:
    explicit TfrmMaterialReleases(QWidget* owner = nullptr);

    // The print button's menu and its "Print List" choice (checked).
    QMenu* pop1 = nullptr;
    QAction* popPrintList = nullptr;
    void popPrintListClick();

protected:
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
    QString DeleteName() const override;
};

// Bills of materials: by product and status; "Import From File" opens the import of bills.
class TfrmBOMList : public TfrmProductionList {
    Q_OBJECT
public:
    explicit TfrmBOMList(QWidget* owner = nullptr);
    TdmBOMList* BOMList() const;

    QComboBox* cboItemNo = nullptr;
    QRadioButton *optSuspendedYes = nullptr, *optSuspendedNo = nullptr, *optSuspendedAll = nullptr;
    QPushButton* btnReset = nullptr;

    void btnResetClick();
    void ImportFromFileClick();

protected:
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
    void BuildFilter(QBoxLayout* layout) override;
    void ShowFilter() override;
    void AddReportFilters(TShowPage_Report& page) override;
};

// Conversion costs: by status; the default standard cost only for a user who may see it.
class TfrmLstConvertionCost : public TfrmProductionList {
    Q_OBJECT
public:
    explicit TfrmLstConvertionCost(QWidget* owner = nullptr);
    TdmConvertionCosts* Costs() const;

    QRadioButton *optSuspendYes = nullptr, *optSuspendNo = nullptr, *optSuspendAll = nullptr;

    void FormShow(QObject* sender) override;
    void popRefreshClick() override;

protected:
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
    void BuildFilter(QBoxLayout* layout) override;
    void ShowFilter() override;
    void AddReportFilters(TShowPage_Report& page) override;

private:
    void SetFilterCaption();
};

class TfrmPersonsInCharge : public TfrmProductionList {
    Q_OBJECT
public:
    explicit TfrmPersonsInCharge(QWidget* owner = nullptr);

protected:
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
};

class TfrmProdDepartments : public TfrmProductionList {
    Q_OBJECT
public:
    explicit TfrmProdDepartments(QWidget* owner = nullptr);

protected:
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
};

// Product categories: found as typed by description, printed in the list's order; no filter.
class TfrmBOMCategorys : public TfrmProductionList {
    Q_OBJECT
public:
    explicit TfrmBOMCategorys(QWidget* owner = nullptr);
    void FormShow(QObject* sender) override;
    // The right and a row to delete are asked before the question.
    void btnDeleteClick() override;

protected:
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
};

// Conversion standard-cost adjustments: by adjustment date and by effective date.
class TfrmConvStandardCosts : public TfrmProductionList {
    Q_OBJECT
public:
    explicit TfrmConvStandardCosts(QWidget* owner = nullptr);
    TdmConvStandardCostList* Adjustments() const;

    QCheckBox *chkDate = nullptr, *cbEffDate = nullptr;
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr, *edtStartEffDate = nullptr, *edtToEffDate = nullptr;
    QLabel *lblStartDate = nullptr, *lblEndDate = nullptr, *lblStartEffDate = nullptr, *lblToEffDate = nullptr;

protected:
    // Another adjustment table of the same shape: its printed list filters the report's table
    // by its adjustment date column and its effective date.
    TfrmConvStandardCosts(QWidget* owner, TProductionListDesign design, const char* reportTable, const char* reportDateColumn);
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
    void BuildFilter(QBoxLayout* layout) override;
    void ShowFilter() override;
    void AddReportFilters(TShowPage_Report& page) override;

private:
    void TakeFilter();
    const char* FReportTable = "CONVERSIONSTANDARDCOST";
    const char* FReportDateColumn = "STDCOSTDATE";
};

// Item standard-cost adjustments: the same two ranges (at first this month's effective dates),
// sorted by a title click or by "Sort by"; Delete, refused without the right that deletes
// standard costs, takes an adjustment's lines and rates along; Print previews the standard
// item cost adjustment list with the list's ranges and order.
class TdmItemStandardCostList;
class TfrmItemStandardCosts : public TfrmConvStandardCosts {
    Q_OBJECT
public:
    explicit TfrmItemStandardCosts(QWidget* owner = nullptr);
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;

protected:
    TManufactureListDataModule* CreateModule(const TDMPrerequisite& prerequisite) override;
};

// Job-costing sheets: by sheet date and status, newest first; Delete takes a sheet's journal and
// item history back in one transaction; Print previews the job-costing list summary with the
// list's period, status and order.
class TfrmJobCosts : public TfrmList {
    Q_OBJECT
public:
    explicit TfrmJobCosts(QWidget* owner = nullptr);
    ~TfrmJobCosts() override;

    TdmJobCosts* Module() const { return FModule; }
    TMemTable* Sheets() const { return FSheets.get(); }
    bool Locate(const QString& batchNo);

    QCheckBox* cbxFilterDate = nullptr;
    TDateEdit *deAwal = nullptr, *deAkhir = nullptr;
    QLabel *lblFrom = nullptr, *lblTo = nullptr, *lblStatus = nullptr;
    QComboBox* cboStatus = nullptr;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void btnRefreshClick() override;
    void popRefreshClick() override;
    void PopupMenuPopup() override;
    // "Insert Detail": the sheet on process opened ready to take lines.
    void InsertDetail1Click();
    // "Finishing to": the journal voucher or the inventory adjustment that finished the sheet.
    void Rollover1Click();
    QAction *InsertDetail1 = nullptr, *Rollover1 = nullptr;
    // The filter panel's choices handed to the module, which reads the sheets again.
    void ApplyFilter();
    void FillReport(TShowPage_Report& page);

    std::function<bool(const QString& question)> ConfirmDelete;
    std::function<void(const QString& page, int id)> OpenPage;

private:
    void FillSheets();
    void SortByTitle(TColumn* column);
    void SetFilterCaption();

    TdmJobCosts* FModule = nullptr;
    std::unique_ptr<TMemTable> FSheets;
    std::unique_ptr<TDataSource> FSource;
    bool FLoading = false;
    // The sorted column's field and direction.
    QString FSortField = QStringLiteral("SHEETDATE");
    bool FSortDescending = true;
};

// The page forms of the production lists, by their class names.
void RegisterProductionListForms();
