#pragma once
// The report classes: TNvxReport, the base of every report, builds the report's definition
// (ReportDefinition.h) in one sequence: view right, standard settings, the saved format of the
// class, the class's own tables and columns, default dates and the tables every report joins;
// and the registry that finds a report class by its name.
//
// A report class declares itself with NVX_REPORT_CLASS(ClassName) and may hide the class
// operations (GetIndexGroup, GetReportTitle, GetReportDescription, IsLineSpacer) with static
// functions of its own. TNvxReportClass is the class reference: it answers those operations
// without an instance and creates instances (Create builds the definition, CreateBare only
// checks the view right).
//
// Showing and printing go to the preview and print services that the report generator
// installs (SetReportPreviewService); without them Show and PrintDirect say the program cannot
// preview reports.
//
// Main thread only.

#include "reports/framework/ReportDefinition.h"
#include "rtl/Format.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TNvxReport;
class TRegisterShowPage;

// The class reference of a report class.
struct TNvxReportClass {
    QString ClassName;
    std::unique_ptr<TNvxReport> (*New)() = nullptr; // fields initialised, nothing built
    int (*GetIndexGroup)() = nullptr;
    QString (*GetReportTitle)() = nullptr;
    QString (*GetReportDescription)() = nullptr;
    bool (*IsLineSpacer)() = nullptr;

    // The virtual constructor: builds the definition; without the view right (unless skipped)
    // it raises "You do not have the right to view this report." and nothing remains.
    std::unique_ptr<TNvxReport> Create(bool skipViewRight) const;
    // Fields and the view-right check only; the caller loads or builds the definition.
    std::unique_ptr<TNvxReport> CreateBare() const;
};

template <class T>
const TNvxReportClass& ReportClassOf()
{
    static const TNvxReportClass c{T::StaticClassName(), []() -> std::unique_ptr<TNvxReport> { return std::make_unique<T>(); },
                                   &T::GetIndexGroup, &T::GetReportTitle, &T::GetReportDescription, &T::IsLineSpacer};
    return c;
}

#define NVX_REPORT_CLASS(Name)                                                                                         \
public:                                                                                                                \
    static QString StaticClassName() { return QStringLiteral(#Name); }                                                 \
    QString ClassName() const override { return StaticClassName(); }                                                   \
    const TNvxReportClass& ClassRef() const override { return ReportClassOf<Name>(); }                                 \
                                                                                                                       \
private:

// One group handed to a report from outside: alias name, header, footer and order.
struct TNvxAssignedGroup {
    QString AliasName;
    bool ShowGroupHeader = false;
    bool ShowGroupFooter = false;
    QString GroupOrder = QStringLiteral("ASC");
};

// One column handed to a report from outside: alias name and visibility.
struct TNvxAssignedColumn {
    QString AliasName;
    bool VisibleOnView = false;
};

class TNvxReport {
public:
    TNvxReport();
    virtual ~TNvxReport();
    TNvxReport(const TNvxReport&) = delete;
    TNvxReport& operator=(const TNvxReport&) = delete;

    static QString StaticClassName() { return QStringLiteral("TNvxReport"); }
    virtual QString ClassName() const { return StaticClassName(); }
    virtual const TNvxReportClass& ClassRef() const;

    // Class operations: -1 means not listed in the report index.
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle() { return {}; }
    static QString GetReportDescription() { return {}; }
    static bool IsLineSpacer() { return false; }

    // --- fields
    bool ModifyBeforePreview = false;
    QString FilterText;
    bool CanModify = true;
    bool CanAnalyse = true;
    bool CanPrint = true;
    bool CanExport = true;
    bool CanOpen = true;
    bool CanSave = true;
    bool CanMemorize = true;
    bool CanRefresh = true;
    bool CanFind = true;
    bool CanEditTables = true;
    bool ShowResetLayout = true;
    bool ShowSaveLayout = true;
    // 0 the view right is tested; 1 not tested (the caller decided); 2 a fixed layout file.
    int RightsMode = 0;
    // The MEMREPORTS row the report was opened from; -1 none.
    int MemorizedReportID = -1;
    bool ColumnsChangeable = true;
    // Alias names of body columns that RemoveExcludedColumns deletes.
    QStringList ExcludedColumns;

    TReportDefinition& ReportDoc() noexcept { return FReportDoc; }
    // The bound root; none until BindDefinition.
    const TRptNode& Definition() const noexcept { return FDefinition; }

    // --- construction (the class reference calls these)
    void Construct(bool skipViewRight);
    // The class's own definition as far as the generator's hooks need it (what it defines and
    // what it leaves out), built on the built-in format: no saved format is read or written.
    void DefineForGenerator();
    // Raises the view-right message when RightsMode is 0 and HasViewRight is false.
    void CheckViewRight() const;

    // --- virtual operations
    virtual bool HasViewRight() const { return true; }
    virtual void DefineReport();
    virtual void AddCustomFieldTable(const TRptNode& root);
    virtual void AddDataCountTable(const TRptNode& root);
    virtual void AddTimePropertyColumns(const TRptNode& root);
    virtual void SetFilterText(const QString& text);
    virtual QString GetFilterColumn() const { return {}; }
    virtual void Show();
    virtual void SetPlainLayout(bool plain);
    virtual void BuildDefinition();
    virtual void BindDefinition();
    virtual void PrepareRelatedTables(const TRptNode& root);
    virtual void RemoveExcludedColumns(const TRptNode& root);
    virtual void SetDefaultParamDates();

    // --- showing and printing
    void PrintDirect();
    // Previews a fixed layout, a file or one held in memory, with this report's buttons.
    void PreviewLayoutFile(const QString& fileName);
    void PreviewLayoutStream(const QByteArray& layout);
    // The definition's XML text, as stored in MEMREPORTS and saved formats.
    void LoadDefinition(const QByteArray& xml);
    QByteArray SaveDefinition() const;

    // --- building operations for DefineReport
    TRptNode AddUsedColumn(const QString& fieldName, bool visibleOnView);
    TRptNode AddUsedColumnTitled(const QString& fieldName, const QString& title, bool visibleOnView);
    TRptNode AddUsedColumnEx(bool visibleOnView, bool visibleOnModify, bool columnIsRequired, const QString& fieldName);
    TRptNode AddReportGroup(const QString& aliasName, const QString& groupOrder, bool showGroupHeader, bool showGroupFooter,
                            bool footerUnderline, bool showTotalFooterDesc, const QString& headerScript, const QString& footerScript);
    TRptNode AddGroupColumnTotal(const QString& aliasName);
    // kind 0 left, 1 centre, 2 right memo of the last extra footer line; other kinds do nothing.
    void AddGroupFooterText(const QString& aliasName, int kind, const QString& scriptLine, bool newLine);
    TRptNode AddRelatedTable(const QString& tableName, const QString& fixedOrder, const QString& fixedFilter, const QString& joinFields);
    static int IndexOfUsedColumn(const TRptNode& root, const QString& aliasName);
    static int IndexOfColumn(const TRptList& columns, const QString& aliasName);

    // --- date helpers for reports with one column or group per period
    // kind 0 the report end, 1 a day, 2 a week, 3 a month, 4 a quarter, 5 a year; never after
    // the report end.
    static TDateTime ClampPeriodEnd(int kind, TDateTime periodStart, TDateTime reportEnd);
    QString FormatDateRangeText(TDateTime from, TDateTime to) const;
    QString FormatPeriodText(TDateTime from, TDateTime to) const;
    // The number and date settings of the user's own locale (the program's default locale),
    // not the company's; the built-in settings when the locale is none of its own ("C").
    static void GetFormatSettings(TFormatSettings& settings);

    // --- presets from the caller that opens the report
    void AssignReportFilters(const QStringList& filterLines);
    void AssignReportGroups(const std::vector<TNvxAssignedGroup>& groups);
    void AssignShowColumns(const std::vector<TNvxAssignedColumn>& columns);

    // --- layout files of the reports that print from a fixed layout: each loads the file, changes
    // it and saves it under the same name. A file that does not exist is left alone (nothing is
    // written); a file that is no layout raises and stays as it was.
    static void CopyLayoutFile(const QString& source, const QString& target);
    // Every database of the layout names the company file, without a login prompt and
    // disconnected; the variable ID takes the record. The sign-in is never written into the file:
    // the program's report database signs in with the open company's credentials.
    static void SetLayoutDatabase(const TIBDatabase* database, const QString& fileName, int id);
    static void SetLayoutDecimalAbove(const QString& fileName, int value);
    static void SetLayoutDecimalPlaces(const QString& fileName, int value);
    static void SetLayoutNoNPWP(const QString& fileName, const QString& text);
    static void SetLayoutPerInvoice(const QString& fileName, int value);
    static void SetLayoutTaxationNumber(const QString& fileName, int value);

protected:
    void InitDefinition();
    void DropRangeDateHeader();
    void SetDefaultItemFilter();

private:
    TReportDefinition FReportDoc;
    TRptNode FDefinition;
};

// The report that stored definitions are opened with: builds nothing and hides the layout
// buttons; binding marks the definition as an opened one (REPORTTYPE 1).
class TNvxReportGeneric : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportGeneric)
public:
    void BuildDefinition() override;
    void BindDefinition() override;
};

// Reports that show a fixed layout file: no analysis, memorizing, tables or layout buttons.
class TNvxReportFR3 : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportFR3)
public:
    void BuildDefinition() override;
    // The layout shown by PreviewLayout (a file name or a stored layout).
    QString LayoutFile;
    QByteArray LayoutData;
    void Show() override;
};

// Area bases: the view right and the index group of a family of reports.
class TNvxVendorAPReport : public TNvxReport {
    NVX_REPORT_CLASS(TNvxVendorAPReport)
public:
    static int GetIndexGroup() { return 5; }
    bool HasViewRight() const override;
};

class TNvxCustomerARReport : public TNvxReport {
    NVX_REPORT_CLASS(TNvxCustomerARReport)
public:
    static int GetIndexGroup() { return 3; }
    bool HasViewRight() const override;
};

class TNvxReportGeneralLedger : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportGeneralLedger)
public:
    static int GetIndexGroup() { return 1; }
    bool HasViewRight() const override;
};

// The item filter of inventory reports starts as "<None>" (LFT and RGT -1).
class TNvxReportInventory : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportInventory)
public:
    static int GetIndexGroup() { return 9; }
    bool HasViewRight() const override;
    void DefineReport() override;
};

// The empty separating lines of the report index; never found by name nor created.
class TNvxReportLineSpacer : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportLineSpacer)
public:
    static bool IsLineSpacer() { return true; }
};

#define NVX_LINE_SPACER(Name, Group)                                                                                   \
    class Name : public TNvxReportLineSpacer {                                                                         \
        NVX_REPORT_CLASS(Name)                                                                                         \
    public:                                                                                                            \
        static int GetIndexGroup() { return Group; }                                                                   \
    };
NVX_LINE_SPACER(TNvxReportLineSpacer_FinancialStatment, 0)
NVX_LINE_SPACER(TNvxReportLineSpacer_GeneralLedger, 1)
NVX_LINE_SPACER(TNvxReportLineSpacer_Bank, 2)
NVX_LINE_SPACER(TNvxReportLineSpacer_AccountReceivable, 3)
NVX_LINE_SPACER(TNvxReportLineSpacer_Sales, 4)
NVX_LINE_SPACER(TNvxReportLineSpacer_AccountPayable, 5)
NVX_LINE_SPACER(TNvxReportLineSpacer_Purchase, 6)
NVX_LINE_SPACER(TNvxReportLineSpacer_JobOrder, 7)
NVX_LINE_SPACER(TNvxReportLineSpacer_Inventory, 9)
NVX_LINE_SPACER(TNvxReportLineSpacer_Manufacture, 10)
NVX_LINE_SPACER(TNvxReportLineSpacer_Warehouse, 11)
NVX_LINE_SPACER(TNvxReportLineSpacer_Project, 12)
#undef NVX_LINE_SPACER

// The registry of report classes, in registration order (the order of the report index).
class TRegisterReportClass {
public:
    // Appends the class reference; "Not enough Memory" when it cannot.
    void AddReportClass(const TNvxReportClass& reportClass);
    // Position of the first class of that name (exact, case-sensitive) that is no line spacer;
    // -1 when none.
    int IndexOfReportClass(const QString& name) const;
    // Appends the class unless it is registered already; line spacers every time.
    void RegisterReportClass(const TNvxReportClass& reportClass);
    void RegisterReportClasses(std::initializer_list<const TNvxReportClass*> classes);
    // Puts the registered classes in the order of the report index, with its separating lines
    // (the report families register theirs in any order); classes the index does not know follow.
    void ArrangeInIndexOrder();
    // Nullptr for a name that is not registered, a line spacer's name or another letter case.
    const TNvxReportClass* FindReportClass(const QString& name) const;
    int Count() const noexcept { return int(FClasses.size()); }
    const TNvxReportClass& Items(int index) const { return *FClasses.at(size_t(index)); }

private:
    std::vector<const TNvxReportClass*> FClasses;
};

// The program's registry; report families add their classes to it at start-up.
TRegisterReportClass& ReportClassRegistry();

// Opens the registered report class of that name as the page registry asks (its filters, groups,
// columns, plain-layout switch and record key); false for a name that is no registered report.
bool OpenReportByName(const QString& name, TRegisterShowPage& registry);
// Installs OpenReportByName as the page registry's runner for report names, the opener of
// memorized reports, and the main window's report index.
void InstallReportFramework();

// What the report generator provides: the preview of a report object, and printing a report
// definition without a preview.
struct TReportPreviewService {
    std::function<void(TNvxReport& report)> Preview;
    std::function<void(TNvxReport& report)> ModifyThenPreview;
    std::function<void(TNvxReport& report, const QString& layoutFile, const QByteArray& layout)> PreviewLayout;
    std::function<void(const TReportDefinition& definition)> Print;
};
void SetReportPreviewService(TReportPreviewService service);
const TReportPreviewService& ReportPreviewService();

// The snapshot the report being built reads in (null: none is being built). The lists a report
// makes its columns from are read in it, the same snapshot its statement is read in, so that a
// posting another user commits meanwhile reaches neither or both.
TIBTransaction* ReportBuildSnapshot();
// The build's snapshot starts again, to see what the build itself has just written (a default
// layout made on demand); nothing read before it is kept.
void RenewReportBuildSnapshot();
// Makes the transaction the build's snapshot while it lives; the previous one comes back after.
class TReportBuildSnapshotScope {
public:
    explicit TReportBuildSnapshotScope(TIBTransaction* snapshot);
    ~TReportBuildSnapshotScope();
    TReportBuildSnapshotScope(const TReportBuildSnapshotScope&) = delete;
    TReportBuildSnapshotScope& operator=(const TReportBuildSnapshotScope&) = delete;

private:
    TIBTransaction* FPrevious;
};
