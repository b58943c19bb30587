#pragma once
// The report: pages, datasets, variables, the event script, and the banded layout engine that
// turns them into prepared pages. Script procedures named in the components' event properties
// are called with the component as Sender; [expression] parts of memo texts, group conditions
// and highlight conditions are evaluated by the report's script.

#include "report/PreparedPages.h"
#include "report/ReportComponents.h"
#include "report/ReportCross.h"
#include "report/ReportData.h"

#include <functional>
#include <memory>

class TfsScript;
class TfrxEngine;
struct TFormatSettings;

// An error of a report's layout, script or data: the message names the object and the fault.
class EReportError : public Exception {
public:
    using Exception::Exception;
};

// The bounds of a layout's values. A position or size (units, or millimetres for paper and
// margins) beyond frxMaxLayoutValue either way, and a band's row count beyond frxMaxRowCount,
// are refused when the layout is read and when a band is printed (a script may set them):
// such values only make the preparation and the exports take all memory.
constexpr double frxMaxLayoutValue = 1'000'000;
constexpr int frxMaxRowCount = 100'000;

class TfrxReport : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(QString ReportName READ ReportName WRITE SetReportName)
    Q_PROPERTY(QString ScriptText READ ScriptText WRITE SetScriptText)
    Q_PROPERTY(bool DoublePass READ DoublePass WRITE SetDoublePass)
    Q_PROPERTY(bool ShowProgress READ ShowProgress WRITE SetShowProgress)
    Q_PROPERTY(QObject* Variables READ VariablesObject)
    Q_PROPERTY(QObject* Engine READ EngineObject)
    Q_PROPERTY(QString OnStartReport READ OnStartReport WRITE SetOnStartReport)
    Q_PROPERTY(QString OnStopReport READ OnStopReport WRITE SetOnStopReport)
public:
    explicit TfrxReport(QObject* parent = nullptr);
    ~TfrxReport() override;

    const QString& ReportName() const { return FReportName; }
    void SetReportName(const QString& v) { FReportName = v; }
    // The script program (procedures and the main block), one line per list entry.
    QStringList& Script() { return FScript; }
    QString ScriptText() const { return FScript.join(QLatin1Char('\n')); }
    void SetScriptText(const QString& v);
    // Two passes: the first counts the pages (TotalPages#), the second prints.
    bool DoublePass() const { return FDoublePass; }
    void SetDoublePass(bool v) { FDoublePass = v; }
    bool ShowProgress() const { return FShowProgress; }
    void SetShowProgress(bool v) { FShowProgress = v; }
    const QString& OnStartReport() const { return FOnStartReport; }
    void SetOnStartReport(const QString& v) { FOnStartReport = v; }
    const QString& OnStopReport() const { return FOnStopReport; }
    void SetOnStopReport(const QString& v) { FOnStopReport = v; }

    // Sign-in values of the report's own database connections; the program sets them from its
    // settings. Kept by the report (never saved with the layout), so two reports never share them.
    void SetDatabaseCredentials(const QString& userName, const QString& password)
    {
        FDatabaseUserName = userName;
        FDatabasePassword = password;
    }
    const QString& DatabaseUserName() const { return FDatabaseUserName; }
    const QString& DatabasePassword() const { return FDatabasePassword; }

    // The number and date settings the report's script formats with (FormatFloat, FormatDateTime
    // and the like); none set: the program's own.
    void SetFormatSettings(const TFormatSettings& settings);
    void ClearFormatSettings();
    const TFormatSettings* ReportFormatSettings() const { return FFormatSettings.get(); }

    TfrxVariables* Variables() const { return FVariables; }
    QObject* VariablesObject() const { return FVariables; }
    QObject* EngineObject() const;
    TfrxEngine* Engine() const { return FEngine; }

    // Empties the report: pages, datasets, variables, script and prepared output.
    void Clear();
    int PagesCount() const { return int(Pages().size()); }
    QList<TfrxPage*> Pages() const;
    TfrxReportPage* AddReportPage(const QString& name);
    TfrxDataPage* DataPage(bool create = true);

    // Datasets usable by the report: those registered by code (not owned) and those on the data
    // page. Found by user name or component name, without regard to case.
    void RegisterDataSet(TfrxDataSet* ds);
    void UnregisterDataSet(TfrxDataSet* ds);
    void ClearDataSets() { FDataSets.clear(); }
    QList<TfrxDataSet*> DataSets() const;
    TfrxDataSet* GetDataSet(const QString& name) const;

    // Declares a script function of the program ("Function Name(A: Integer): String" or
    // "Procedure Name(...)"); calls reach OnUserFunction with the name in upper case.
    void AddFunction(const QString& declaration, const QString& category = {}, const QString& description = {});
    QStringList FunctionDeclarations() const { return FFunctions; }
    std::function<QVariant(const QString& upperName, QVariantList& args)> OnUserFunction;

    // Called for every component before its own script event (host code hooks).
    std::function<void(TfrxComponent* sender)> OnBeforePrintHost;
    std::function<void()> OnProgressStart;
    std::function<void()> OnProgressStop;
    // Called while the report is prepared (between bands and every so often inside scripts)
    // with the page being filled; lets a window show progress and answer its Cancel button.
    std::function<void(int page)> OnProgress;

    // Stops a preparation under way: PrepareReport ends with EAbort and empty prepared pages.
    // A script in a loop stops at its next step.
    void Cancel();
    // Longest run of one script call before it is stopped with an error naming the line it was
    // at (an endless loop); 0 for no limit. Default 60 seconds.
    qint64 MaxScriptRunTime() const { return FMaxScriptRunTime; }
    void SetMaxScriptRunTime(qint64 milliseconds) { FMaxScriptRunTime = milliseconds; }

    // Runs the report into PreparedPages. Raises EReportError for a faulty layout, script or
    // data (the message names the object); the prepared pages are then empty.
    void PrepareReport();
    TfrxPreparedPages& PreparedPages() { return FPreparedPages; }
    const TfrxPreparedPages& PreparedPages() const { return FPreparedPages; }
    bool Preparing() const { return FPreparing; }

    // The script of the last preparation (kept for the preview's click events).
    TfsScript* ScriptEngine() const { return FScriptEngine.get(); }

    // A click of the preview on a prepared item: runs the item's OnPreviewClick (or, with
    // doubleClick, OnPreviewDblClick) procedure, the names its view had when it was printed, with the view as Sender, its TagStr set to the
    // item's. Returns true when a procedure ran and asked for the report to be prepared again
    // (its Modified argument).
    bool DoPreviewClick(const TfrxPreparedItem& item, bool doubleClick, int button = 1, int shift = 0);

    // The layout file (our own XML format). Loading raises EReportError for a text that is not
    // a report layout, naming the element or attribute at fault.
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);
    QString SaveToString() const;
    void LoadFromString(const QString& xml);

    // Report.Variables['X'] from scripts.
    Q_INVOKABLE QVariant GetIndexedProp(const QString& prop, const QVariant& index) const;
    Q_INVOKABLE void SetIndexedProp(const QString& prop, const QVariant& index, const QVariant& value);
    Q_INVOKABLE QObject* FindComponent(const QString& name) const { return FindObject(name); }
    // The engine's members that scripts reach by their plain names (the report is the scripts'
    // self object): FreeSpace, ShowBand(Child1), NewPage, StopReport.
    Q_INVOKABLE double FreeSpace() const;
    Q_INVOKABLE void ShowBand(QObject* band);
    Q_INVOKABLE void NewPage();
    Q_INVOKABLE void StopReport();

    bool CanContain(const TfrxComponent* child) const override;

    // Makes the script with everything the report offers it (objects, constants, functions).
    // Used by PrepareReport; also by tools that evaluate expressions of a loaded report.
    void SetupScript();
    // Evaluates an expression of the report (variables, fields, functions).
    QVariant Calc(const QString& expression);

private:
    friend class TfrxEngine;
    QString FReportName;
    QStringList FScript;
    bool FDoublePass = false;
    bool FShowProgress = false;
    QString FOnStartReport, FOnStopReport;
    QString FDatabaseUserName, FDatabasePassword;
    std::unique_ptr<TFormatSettings> FFormatSettings;
    TfrxVariables* FVariables;
    TfrxEngine* FEngine;
    QList<QPointer<TfrxDataSet>> FDataSets;
    // While the report is prepared, the datasets found by name (the bands and scripts ask for
    // the same ones record after record); emptied when a dataset is registered or removed and
    // when a preparation starts or ends.
    mutable QHash<QString, QPointer<TfrxDataSet>> FDataSetsFound;
    QStringList FFunctions;
    TfrxPreparedPages FPreparedPages;
    std::unique_ptr<TfsScript> FScriptEngine;
    bool FPreparing = false;
    qint64 FMaxScriptRunTime = 60000;
};

// The layout engine of a report; reached by scripts as Engine.
class TfrxEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool FinalPass READ FinalPass)
    Q_PROPERTY(double CurY READ CurY WRITE SetCurY)
    Q_PROPERTY(double CurX READ CurX WRITE SetCurX)
    Q_PROPERTY(int PageNo READ PageNo)
    Q_PROPERTY(int TotalPages READ TotalPages)
    Q_PROPERTY(double PageHeight READ PageHeight)
    Q_PROPERTY(double PageWidth READ PageWidth)
public:
    explicit TfrxEngine(TfrxReport* report);
    ~TfrxEngine() override;

    bool FinalPass() const;
    double CurY() const;
    void SetCurY(double v);
    double CurX() const;
    void SetCurX(double v);
    int PageNo() const;
    int TotalPages() const;
    double PageHeight() const;
    double PageWidth() const;
    // Height left on the page for bands (above the page footer).
    Q_INVOKABLE double FreeSpace() const;
    // Prints a band now (its children and child band with it).
    Q_INVOKABLE void ShowBand(QObject* band);
    Q_INVOKABLE void NewPage();
    Q_INVOKABLE void StopReport();
    // The Cancel of a preparation (see TfrxReport::Cancel).
    void Cancel();
    bool Cancelled() const;

    // Runs the whole report into the report's prepared pages.
    void Run();
    // The current value of an aggregate of the report being prepared, given as its function
    // and argument texts (SUM, {<ds."F">, MasterData1}). False when no report is being
    // prepared; raises EReportError for an aggregate no memo text declares.
    bool AggregateValue(const QString& function, const QStringList& args, QVariant& value);

    struct TState;

private:
    TfrxReport* FReport;
    std::unique_ptr<TState> S;
    friend struct TEngineRun;
};
