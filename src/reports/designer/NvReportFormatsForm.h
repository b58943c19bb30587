#pragma once
// The report format designer: the modal dialog "Report Format" in which a user re-formats one
// report: the columns it shows and their order, groups and totals, numbers and dates, the
// report header and footer, the page set-up and the fonts of every kind of text, an analysis
// (cross-tab or chart), column filters and report parameters, aging ranges and the expressions
// of calculated columns. It works on its own copy of the definition (ReportDoc) and never
// writes the caller's: OK writes the controls into the copy and posts WM_REPORT_REBUILD (1237,
// 0, 0) to the window in Tag, which takes the copy; Cancel throws the copy away. "Save Format"
// and "Save Format To All" store the copy's format in the company database at once.
//
// The pages, by index (the page list's rows and the opening mode):
//  0 columns, 1 filters and parameters, 2 groups, 3 numbers, 4 header and footer,
//  5 page set-up and fonts, 6 analysis, 7 aging range (listed only for aging reports).
//
// Main thread only.

#include "reports/framework/NvReportSetting.h"
#include "reports/framework/ReportDefinition.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDateEdit;
class TLanguageForm;
class TNvFormProperty;
class TRxCheckListBox;

// The message the designer and the report tables dialog post to the preview.
inline constexpr unsigned WM_REPORT_REBUILD = 1237;

// Page numbers of the designer.
enum TReportFormatPage : int {
    rfpColumns = 0,
    rfpFilters = 1,
    rfpGroups = 2,
    rfpNumbers = 3,
    rfpHeaderFooter = 4,
    rfpFonts = 5,
    rfpAnalysis = 6,
    rfpAging = 7,
};

// One font sample of the font page.
struct TRptFontSample {
    QFont Font;
    int Colour = 0; // $00BBGGRR
    bool Wrap = false;
    TRptAlignment Alignment = TRptAlignment::Left;
};

// A character typed into a field, not a shortcut with Ctrl or Alt.
bool RptTypedCharacter(const QKeyEvent* e);

class TfrmNvReportFormats : public TAnchestorForm {
    Q_OBJECT
public:
    // source: the caller's definition, which is copied and never written. prepare: the copy is
    // first completed by the report generator (filters, related tables, columns and groups).
    TfrmNvReportFormats(QWidget* owner, bool prepare, const TReportDefinition& source);
    ~TfrmNvReportFormats() override;

    // --- set by the caller before showing
    void SetOpeningMode(int page) { FOpeningMode = page; }
    int OpeningMode() const { return FOpeningMode; }
    void SetRightsMode(int mode) { FRightsMode = mode; }
    void SetMemorizedReportID(int id) { FMemorizedReportID = id; }
    // The window OK posts the rebuild message to (0: none).
    void SetTag(HWND window) { FTag = window; }
    HWND Tag() const { return FTag; }
    void EnableColumnChoice(bool enabled);

    // The working copy; after OK the finished definition.
    TReportDefinition& ReportDoc() { return FReportDoc; }
    const TRptNode& Definition() const { return FRoot; }
    TNvReportSetting& Setting() { return *FSetting; }
    TReportFilterTable& FilterTable() { return FFilterTable; }

    // The page shown (index of the page control).
    int CurrentPage() const;
    // Shows a page as a click on its row of the page list does.
    void ChoosePage(int page);
    // Rows of the page list (7, or 8 with the aging page).
    int PageRowCount() const;

    // OK's steps: true when the dialog may close (the chart split was complete).
    bool ApplyChanges();

    // --- mapping between the selected-columns list and the used columns
    int UsedColumnOfRow(int row) const;
    int RowOfUsedColumn(int usedIndex) const;

    // --- the font samples (1 to 14)
    static int SampleCount() { return 14; }
    const TRptFontSample& Sample(int n) const { return FSamples.at(size_t(n - 1)); }
    QWidget* SamplePanel(int n) const;
    int SampleIndex(const QString& panelName) const;
    void SelectSample(int n);
    int SelectedSample() const { return FSelectedSample; }

    // --- the date patterns of the date-format choice
    static const QStringList& DatePatterns();

    // --- page list and pages
    QListWidget* lbPageList = nullptr;
    QTabWidget* FormatRepPageControl = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnClose = nullptr;
    QWidget* pnlSaveFormat = nullptr;
    QPushButton* btnDefaultFormat = nullptr;
    QPushButton* btnSaveFormatToAll = nullptr;
    QPushButton* btnSaveFormat = nullptr;

    // columns (page 0)
    QTreeWidget* TreeAvailableColumns = nullptr;
    QPushButton* btnAddColumn = nullptr;
    QPushButton* btnAddAllColumn = nullptr;
    QListWidget* ListUsedColumns = nullptr;

    // filters and parameters (page 1)
    QTabWidget* pcFilterParameter = nullptr;
    QWidget* TabSheet2 = nullptr;          // "Parameter"
    QWidget* tsSelectedColumns = nullptr;  // "Selected Columns && Filters"
    QListWidget* lvFilterColumns = nullptr;
    QWidget* pnlCustomize = nullptr;
    QToolButton* BtnUp = nullptr;
    QToolButton* BtnDown = nullptr;
    QToolButton* btnEditColumn = nullptr;
    QToolButton* btnDisable = nullptr;
    QLineEdit* edtColumn = nullptr;
    QMenu* popSuppress = nullptr;
    QAction* mnuColDisabled = nullptr;
    QAction* mnuEditTitle = nullptr;
    QAction* mnuSuppress = nullptr;
    QWidget* pnlFilterMain = nullptr;
    QLabel* lblFilterColumn = nullptr;
    QToolButton* btnFilterAdv = nullptr;
    QTabWidget* pcFilters = nullptr;
    QWidget* tsFilterString = nullptr;
    QWidget* tsFilterNumeric = nullptr;
    QWidget* tsFilterDate = nullptr;
    QWidget* tsFilterBoolean = nullptr;
    QWidget* tsFilterLookup = nullptr;
    QWidget* tsCustomFieldValue = nullptr;
    QWidget* tsFilterNone = nullptr;
    QWidget* tsFilterAdvanced = nullptr;
    QGroupBox* grpFilterString = nullptr;
    QButtonGroup* grpFilterStringButtons = nullptr;
    QLineEdit* edtFilterString = nullptr;
    QButtonGroup* grpNumberButtons = nullptr;
    QRadioButton* rbNumberAll = nullptr;
    std::array<QRadioButton*, 8> rbNumber{}; // by tag 0 ("All") .. 7 ("Between")
    QLineEdit* edtNumberAmount = nullptr;
    QLineEdit* edtNumberFrom = nullptr;
    QLineEdit* edtNumberTo = nullptr;
    QComboBox* cboFilterDate = nullptr;
    QWidget* pnlFilterDate = nullptr;
    QButtonGroup* grpDateButtons = nullptr;
    std::array<QRadioButton*, 8> rbDate{}; // by tag 1 .. 7; 0 unused
    TDateEdit* edtDateFrom = nullptr;
    TDateEdit* edtDateTo = nullptr;
    QLabel* lblDateFrom = nullptr;
    QLabel* lblDateTo = nullptr;
    QRadioButton* chkAll = nullptr;
    QRadioButton* chkYes = nullptr;
    QRadioButton* chkNo = nullptr;
    TRxCheckListBox* lstLookupData = nullptr;
    QLineEdit* edtLUContaining = nullptr;
    QPlainTextEdit* edtReportCustomFieldValue = nullptr;
    QListWidget* ListColReportCustom = nullptr;
    QPushButton* btnAddCol = nullptr;
    QTableWidget* grdMultiFilters = nullptr;
    QPushButton* btnAddFilter = nullptr;
    QPushButton* btnDeleteFilter = nullptr;
    QMenu* popAdvFilter = nullptr;
    QAction* mnuAdvFilterAdd = nullptr;
    QAction* mnuAdvFilterDelete = nullptr;

    // parameters (sub-page of page 1)
    QTabWidget* PageControlParameter = nullptr;
    TDateEdit* DateAsOf = nullptr;
    TDateEdit* DateFrom = nullptr;
    TDateEdit* DateTo = nullptr;
    TDateEdit* DateSelectedFrom = nullptr;
    TDateEdit* DateSelectedTo = nullptr;
    TDateEdit* DateCompareFrom = nullptr;
    TDateEdit* DateCompareTo = nullptr;
    QSpinBox* PeriodMonthAsOf = nullptr;
    QSpinBox* PeriodYearAsof = nullptr;
    QSpinBox* PeriodMonthFrom = nullptr;
    QSpinBox* PeriodYearFrom = nullptr;
    QSpinBox* PeriodMonthTo = nullptr;
    QSpinBox* PeriodYearTo = nullptr;
    QSpinBox* YearAsof = nullptr;
    QSpinBox* YearFrom = nullptr;
    QSpinBox* YearTo = nullptr;
    QWidget* pnlParamCheckbox = nullptr;
    QWidget* PanelOtherparam = nullptr;
    // The statement layout a financial statement prints (FINANCIALSTATMENTID).
    QWidget* pnlFinancialStatement = nullptr;
    QComboBox* cbFinancialStatement = nullptr;
    QWidget* pnlSplitAmount = nullptr;
    QComboBox* cbSpllitAmount = nullptr;
    TRxCheckListBox* clbDepartment = nullptr;
    QWidget* pnlFilterWarehouse = nullptr;
    QComboBox* cbFilterWarehouse = nullptr;
    QWidget* pnlFilterDepartment = nullptr;
    QComboBox* cbFilterDepartment = nullptr;
    QWidget* pnlFilterProject = nullptr;
    QComboBox* cbFilterProject = nullptr;
    QWidget* pnlSplitByJob = nullptr;
    TRxCheckListBox* listJob = nullptr;
    QWidget* PanelIncZeroBalance = nullptr;
    QCheckBox* cbIncludeZero = nullptr;
    QWidget* pnlFilterItem = nullptr;
    QComboBox* cbfilterItemDesc = nullptr;
    QComboBox* cbFilteritemCategory = nullptr;
    QWidget* PanelShowParent = nullptr;
    QCheckBox* cbShowParent = nullptr;
    QWidget* PanelShowTotal = nullptr;
    QCheckBox* cbJustShowTotal = nullptr;
    QWidget* PanelShowChild = nullptr;
    QCheckBox* cbShowChild = nullptr;
    QWidget* PanelShowOnlyHaveTrans = nullptr;
    QCheckBox* cbShowOnlyHaveTrans = nullptr;
    QWidget* PanelShowTotalOnparent = nullptr;
    QCheckBox* cbShowTotalonParent = nullptr;
    QWidget* PanelShowOnlyHastransaction = nullptr;
    QCheckBox* cbShowOnlyHasTx = nullptr;
    QWidget* PanelShiftRightTotalBalance = nullptr;
    QCheckBox* cbShiftRightTotalBalance = nullptr;

    // groups (page 2)
    QWidget* pnlMaxRow = nullptr;
    QCheckBox* cbShowOnly = nullptr;
    QSpinBox* edtMaxRows = nullptr;
    QLabel* lblTopRows = nullptr;
    QCheckBox* cbSplitPage = nullptr;
    QSpinBox* edtSplitPage = nullptr;
    QLabel* lblSplitColumns = nullptr;
    QCheckBox* cbShowGrandTotal = nullptr;
    QLabel* lblGrandTotalDesc = nullptr;
    QLineEdit* edtGrandTotalDesc = nullptr;
    QWidget* pnlGroup = nullptr;
    QComboBox* cbAvailableGroup = nullptr;
    QTableWidget* GridGroups = nullptr;
    QToolButton* btnUpGroup = nullptr;
    QToolButton* btnDownGroup = nullptr;
    QToolButton* btnDelGroup = nullptr;
    QCheckBox* cbAutoIndent = nullptr;
    QCheckBox* cbSuppressRepeated = nullptr;
    QToolButton* btnMoreGroupSetting = nullptr;
    QLabel* lblGroupSetting = nullptr;
    QLabel* lblColumnGroup = nullptr;
    QWidget* pnlMoreGroupSetting = nullptr;
    QCheckBox* cbShowGroupHeader = nullptr;
    QCheckBox* cbHeaderUnderline = nullptr;
    QCheckBox* cbShowColumnTitle = nullptr;
    TRxCheckListBox* GroupHeaderCol = nullptr;
    QCheckBox* cbBlockHeader = nullptr;
    QSpinBox* edtBlockColumns = nullptr;
    QLabel* lblBlockColumns = nullptr;
    QCheckBox* cbPageBreak = nullptr;
    QCheckBox* cbShowGroupFooter = nullptr;
    QCheckBox* cbFooterUnderline = nullptr;
    QCheckBox* cbShowTotalDesc = nullptr;
    TRxCheckListBox* GroupFooterCol = nullptr;

    // numbers (page 3)
    QLineEdit* edtThousandSep = nullptr;
    QLineEdit* edtDecimalSep = nullptr;
    QLineEdit* edtDecimalPlaces = nullptr;
    QLineEdit* edtDividedBy = nullptr;
    QGroupBox* grpShowCents = nullptr;
    QButtonGroup* grpShowCentsButtons = nullptr;
    QGroupBox* grpNegative = nullptr;
    QButtonGroup* grpNegativeButtons = nullptr;
    QCheckBox* optPrintRed = nullptr;
    QComboBox* cbPrintDate = nullptr;

    // header and footer (page 4)
    QCheckBox* chkShowReportHeader = nullptr;
    QCheckBox* chkCompanyName = nullptr;
    QLineEdit* edtCompanyName = nullptr;
    QCheckBox* chkReportTitle = nullptr;
    QLineEdit* edtReportTitle = nullptr;
    QCheckBox* chkSubtitle = nullptr;
    QCheckBox* chkFilteredBy = nullptr;
    QCheckBox* chkColumnTitle = nullptr;
    QCheckBox* chkHeaderEachPage = nullptr;
    QCheckBox* chkColumnHeaderEachPage = nullptr;
    QCheckBox* chkShowReportFooter = nullptr;
    QCheckBox* chkSystemName = nullptr;
    QCheckBox* chkPrintedDate = nullptr;
    QCheckBox* chkPageNumber = nullptr;
    QComboBox* cbPageNumberStyle = nullptr;
    QCheckBox* chkOptionalFooter = nullptr;
    QLineEdit* edtOptionalFooter = nullptr;

    // page set-up and fonts (page 5)
    QComboBox* cboOrientation = nullptr;
    QComboBox* cboPaperSize = nullptr;
    QLineEdit* edtTopMargin = nullptr;
    QLineEdit* edtLeftMargin = nullptr;
    QLineEdit* edtRightMargin = nullptr;
    QLineEdit* edtBottomMargin = nullptr;
    QCheckBox* chkEndlessWidth = nullptr;
    QCheckBox* chkEndlessHeight = nullptr;
    QCheckBox* chkColumnsCentered = nullptr;
    QLabel* lblFontNote = nullptr;
    QLabel* lblFontOf = nullptr;
    QFontComboBox* cboFontName = nullptr;
    QSpinBox* edtFontSize = nullptr;
    QComboBox* cboFontStyle = nullptr;
    QComboBox* cboFontColor = nullptr;
    QCheckBox* chkUnderline = nullptr;
    QCheckBox* chkStrikeout = nullptr;
    QCheckBox* chkWrapText = nullptr;
    QLabel* lblAlignment = nullptr;
    QComboBox* cboAlignment = nullptr;
    QScrollArea* sbSamples = nullptr;

    // analysis (page 6)
    QCheckBox* cbShowasAnalysis = nullptr;
    QWidget* pnlAnalysis = nullptr;
    QComboBox* cbAnlysisType = nullptr;
    QLabel* lblChartType = nullptr;
    QComboBox* cbChartType = nullptr;
    QLabel* lblColorStyle = nullptr;
    QComboBox* cbColorStyle = nullptr;
    QLabel* lblColumnField = nullptr;
    QComboBox* cbColumnField = nullptr;
    QCheckBox* chkColumnShowTotal = nullptr;
    QWidget* pnlRowField = nullptr;
    QLabel* lblRowField = nullptr;
    QComboBox* cbRowField = nullptr;
    QCheckBox* chkRowShowTotal = nullptr;
    QToolButton* btnMultiColumn = nullptr;
    QListWidget* ListAnalyRows = nullptr;
    QAction* mnuDeleteRowField = nullptr;
    QLabel* lblDataFields = nullptr;
    TRxCheckListBox* ChLiBoxAnalysis = nullptr;
    QCheckBox* chkSideBySide = nullptr;
    QCheckBox* chkShowMarks = nullptr;
    QLineEdit* edtCornerTitle = nullptr;
    QLabel* lblSplitBy = nullptr;
    QComboBox* cbRowChartField = nullptr;
    TRxCheckListBox* ChLiBoxRowChartFilter = nullptr;

    // aging (page 7)
    QLineEdit* edtAgingRange = nullptr;
    QWidget* PanelShowAgingType = nullptr;
    QRadioButton* rbAgeInvDate = nullptr;
    QRadioButton* rbAgeDueDate = nullptr;

    // --- actions a user takes, as the controls run them (public for the tests)
    // columns
    void AddSelectedColumn();
    void MoveColumn(int delta);
    void BeginEditTitle();
    void EndEditTitle();
    void ToggleDisabled();
    // groups
    void AddGroup(int choiceIndex);
    void DeleteGroup();
    void MoveGroup(int delta);
    void StoreGroupOrder();
    // filters
    void ChooseFilterColumn(int row);
    void WriteTextFilter();
    void WriteNumberFilter();
    void WriteDateFilter();
    void WriteLookupFilter();
    void SaveCustomValue();
    void AddColumnToExpression();
    void AddFilterRow();
    void DeleteFilterRow();
    void PostFilterRow(int row);
    // parameters
    void LoadParameterPage();
    void SaveDateParameters();
    void SaveOtherParameters();
    void LoadStatementLayouts();
    // analysis
    void LoadAnalysis();
    void SaveAnalysis();
    bool IsChartSplitValid() const;
    // saved formats
    void SaveFormatClicked();
    void SaveFormatToAllClicked();
    void DefaultFormatClicked();
    // options
    void LoadOptions();
    void SaveOptions();
    void LoadFonts();
    void SaveFonts();

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void ApplyControlColors() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sets a flag for its own life and gives the flag its earlier value back, also when a step
    // between raises (a list that cannot be read from the company file).
    class TFlagScope {
    public:
        explicit TFlagScope(bool& flag) : FFlag(flag), FOld(flag) { flag = true; }
        ~TFlagScope() { FFlag = FOld; }
        TFlagScope(const TFlagScope&) = delete;
        TFlagScope& operator=(const TFlagScope&) = delete;

    private:
        bool& FFlag;
        bool FOld;
    };

    // --- controls: what runs when the focus leaves one for another control of the window, and
    // keys a control refuses (the filter answers true to drop the key)
    void OnLeave(QWidget* widget, std::function<void()> handler);
    void OnKey(QWidget* widget, std::function<bool(QKeyEvent*)> filter);
    // What runs when a control gets the focus from another one of the window.
    void OnEnter(QWidget* widget, std::function<void()> handler);
    QHash<QObject*, std::function<void()>> FEnterHandlers;
    // How the control being entered got the focus.
    Qt::FocusReason FEnterReason = Qt::OtherFocusReason;
    // Runs the leave action of a control; false when it refused (its message was shown).
    bool RunLeave(QObject* widget);
    // The leave action of the control the focus left for OK, Cancel or a saved-format button:
    // it runs when that button's own action starts (Cancel drops it), so that a refused value
    // is told once and the action stops there. False when it refused.
    bool RunPendingLeave();
    QHash<QObject*, std::function<void()>> FLeaveHandlers;
    QHash<QObject*, std::function<bool(QKeyEvent*)>> FKeyFilters;
    QPointer<QObject> FPendingLeave;
    // The control whose leave refused in this turn of the event loop (its message shown): the
    // action the same click goes on to, another column or page, does not tell it again.
    QPointer<QObject> FRefusedLeave;
    bool FApplying = false;

    // --- building the window
    void BuildWindow();
    void SetParameterTabOrder();
    QWidget* BuildColumnsPage();
    QWidget* BuildFilterPage();
    QWidget* BuildFilterEditors();
    QWidget* BuildParameterPage();
    QWidget* BuildGroupsPage();
    QWidget* BuildNumbersPage();
    QWidget* BuildHeaderFooterPage();
    QWidget* BuildFontsPage();
    QWidget* BuildAnalysisPage();
    QWidget* BuildAgingPage();
    void ConnectControls();
    void ConnectFilterControls();
    void ConnectParameterControls();
    void ConnectGroupControls();
    void ConnectFontControls();
    void ConnectAnalysisControls();

    TRptList UsedColumns() const;
    TRptNode UsedColumn(int index) const;
    TRptNode SelectedFilterColumn() const;
    int SelectedFilterRow() const;
    // A page was left: its values go into the copy.
    void PageLeft(int page);
    void PageShown(int page);
    void FillPageList();
    void ColorOptionPanels();

    // columns
    void FillAvailableColumns();
    void FillUsedColumns();
    void FillFilterColumns();
    bool UsedColumnExists(const QString& aliasName) const;
    void EnableColumnCommands(bool enabled);
    // The enabled state of a row of the selected-columns list (its column's ENABLED). A disabled
    // row is shown greyed and can still be chosen, so that its filter shows and it can be
    // switched on again; only its check and its title are not changed.
    bool RowEnabled(int row) const;
    void SetRowEnabled(QListWidgetItem* item, bool enabled);
    void FollowColumnOrder(const QString& aliasA, const QString& aliasB);
    // groups
    struct TGroupRow {
        int Sequence = 0;
        QString GroupTitle;
        QString GroupAliasName;
        int GroupIndex = 0;
        int GroupIndexOfColumn = 0;
        QString SortOrder = QStringLiteral("ASC");
    };
    void FillGroupChoices();
    void LoadGroups();
    void ShowGroupRows();
    void ShowGroupOptions();
    void EnableGroupOptions(bool enabled);
    void UpdateRowLimit();
    TRptNode CurrentGroup() const;
    int CurrentGroupRow() const;
    void StoreGroupColumns(bool footer);
    void FillGroupColumnLists();
    // numbers, header and footer
    void FillDateFormats();
    void FillPageNumberStyles();
    void CheckNumberField(QLineEdit* edit);
    void EnableHeaderControls();
    void EnableFooterControls();
    QString PrintedDateTitle() const;
    QString PageNumberFormat(int style) const;
    // page set-up and fonts
    void FillPaperSizes();
    void LoadSampleFrom(int n, const TRptNode& node, bool alignment, bool wrap, const char* prefix = "FONT",
                        const char* wrapName = "WORDWRAP");
    void SaveSampleTo(int n, const TRptNode& node, bool alignment, bool wrap, const char* prefix = "FONT",
                      const char* wrapName = "WORDWRAP") const;
    void ShowSample(int n);
    void ApplySampleFont(int target);
    void FontControlChanged(QObject* control);
    int CurrentFontColour() const;
    void SetFontColourChoice(int colour);
    // analysis
    void UpdateAnalysisLayout();
    void UpdateChartSplit();
    void EnableAnalysisControls();
    bool IsTimeComparison() const;
    bool IsSingleDataChart() const;
    void AnalysisTypeChanged();
    void ColumnFieldChanged();
    void RowFieldChanged();
    void SplitFieldChanged();
    void LoadSplitValues(int usedIndex);
    void SplitValueChecked(int index);
    void StoreSplitValues();
    void SetRowAxisMode(bool multi);
    int SplitColumnIndex() const;
    void SetColumnAxis(const QString& title, const QString& alias);
    // filters
    void ShowColumnFilter(int usedIndex, bool editable);
    // The column whose filter is shown is left: its pending values are written (an incomplete
    // range raises its message).
    void LeaveFilterColumn();
    // "Between" of the number filter with a value missing: the focus goes to the empty edit and
    // "%1 has no value, please complete it" is raised.
    void CheckNumberRange();
    void PostPendingFilterRows();
    QStringList FilterOperators() const;
    void ShowFilterPage(QWidget* page);
    void AdvancedToggled(bool down);
    void ShowDateEdits(bool first, bool second);
    void DatePresetChanged(int row);
    void DateButtonClicked(int tag);
    void NumberButtonClicked(int tag);
    void FillLookupList(const TRptNode& column, const QString& keyField, const QString& displayField,
                        const QString& table, const QString& where, const QString& join);
    void LookupCheckRules(int clicked);
    void SetLookupPhraseLocked(bool locked);
    void LoadFilterGrid();
    void LoadCustomValue();
    void SetSingleFilter(const QString& v1, const QString& v2, const QString& op);
    void ClearSingleFilter();
    // Binds the filter table to a used column; a lookup column keeps its lines as written.
    void OpenFilterTable(int usedIndex);
    // parameters
    void BindLookupSources();
    void LoadFixedFilters();
    void FillSplitChoices();
    void SplitChoiceChanged();
    void LoadProjectJobs(int projectID);
    void DateRangeRule(bool leavingFrom);
    void UpdateOptionPanels();
    void WriteFixedFilters();

    // --- state
    TReportDefinition FReportDoc;
    TRptNode FRoot;
    std::unique_ptr<TNvReportSetting> FSetting;
    TReportFilterTable FFilterTable;
    int FLanguage = 1;
    int FOpeningMode = 1;
    int FRightsMode = 0;
    int FMemorizedReportID = -1;
    HWND FTag = 0;
    bool FColumnChoice = true;
    bool FFillingFonts = false;
    bool FKeepFontName = false;
    bool FLoading = false;
    bool FShown = false;
    int FCurrentPage = -1;
    int FEditingRow = -1;
    std::vector<TGroupRow> FGroupRows;
    std::array<TRptFontSample, 14> FSamples;
    std::array<QFrame*, 14> FSamplePanels{};
    QList<QLabel*> FBlockLabels;
    int FSelectedSample = -1;
    // analysis
    struct TAxisField {
        QString Title;
        QString AliasName;
    };
    std::vector<TAxisField> FRowColFields;   // DataRowColAnalysis
    std::vector<TAxisField> FDataFields;     // DataFieldsAnalysis
    std::vector<TAxisField> FRowAxis;        // ListAnalyRows
    std::vector<TAxisField> FColumnAxis;     // ListAnalyColumns
    std::vector<int> FSplitColumns;          // used column of each split-field row (from 1)
    bool FMultiRowMode = false;
    int FAnalysisType = 0;                   // the analysis type choice (0 pivot, 1 chart)
    // filters
    int FFilterUsedIndex = -1;
    int FNumberTag = 0;   // the comparison of the number filter (1 "=" .. 6 ">=")
    int FDateTag = 0;     // the comparison of the date filter (1 .. 7; 0 "All")
    bool FLookupChanged = false;
    bool FAnalysisLoaded = false;
    bool FFilterRowEnabled = true;
    QList<QStringList> FMultiRows; // the grid's rows as shown: and/or, operator, value 1, value 2
    // parameters
    struct TFixedFilterRow {
        bool Open = false;
        bool Edited = false;
    };
    TFixedFilterRow FItemRow, FWarehouseRow, FProjectRow, FDepartmentRow;
    bool FLookupListsOpen = false;
    bool FParametersLoaded = false;
    // The report prints a statement layout: the layout picker is offered.
    bool FStatementLayouts = false;
    TLanguageForm* FLanguageForm = nullptr;
    TNvFormProperty* FFormProperty = nullptr;
};
