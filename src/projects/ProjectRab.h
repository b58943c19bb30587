#pragma once
// The RAB (bill of quantities) of a contractor project and its material and cost budget, kept
// in memory by the project module and written with the project's save.
//
// A RAB line is a header, which groups the lines below it (TotalID) and carries their summed
// prices, or a job, priced from its materials (items at the owner's price level and the
// project's rate), its costs (labour costs at the price in force at the project's start) and
// the price-analysis lines whose content it holds (MultiSeq). A job's prices are worked exactly
// over its details with its three factors and rounded once; the RAB amount is the sum of the
// jobs of the RAB, the addendum amount that of the jobs added after the RAB was fixed.
//
// Every change is one command: it either goes through whole or is refused with the message of
// its rule, leaving the RAB and the budget exactly as they were before it.

#include "rtl/Currency.h"
#include <QtCore/QDate>
#include <QtCore/QSet>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class TIBSQL;

struct TRabMaterial {
    int Seq = 0;
    QString ItemNo;
    Currency Quantity;
    QString Unit;
    Currency UnitRatio = Currency(1);
    Currency StandardPrice;
    QString Description;
    int MultiSeq = 0; // 0: entered on the job itself
};

struct TRabCost {
    int Seq = 0;
    int CostID = 0;
    QString CostNo;
    int CostType = 0; // 0 direct, 1 indirect
    Currency Quantity;
    Currency StandardPrice;
    QString Unit;
    QString Description;
    int MultiSeq = 0;
};

// A price analysis taken into a job: its content is among the job's materials and costs with
// this line's Seq as their MultiSeq.
struct TRabAnalysisLine {
    int Seq = 0;
    QString AnalysisNo;
    Currency Quantity;
    QString Unit;
    Currency StandardPrice;
    QString Description;
};

struct TRabLine {
    int ID = 0;
    int LineNo = 0;
    QString JobNo;
    QString Description;
    Currency Quantity = Currency(1);
    QString JobUnit;
    QDate StartDate, FinishDate; // null: none
    int LineType = 1;                // 0 header, 1 job
    int TotalID = 0;                 // the grouping header; 0: top level
    Currency UnitPrice, RealPrice, ItemPrice, CostPrice;
    Currency FactorQty = Currency(1), FactorItem = Currency(1), FactorCost = Currency(1);
    bool IsToVendor = false;
    bool IsAddendum = false;
    int ExchangeID = 0;
    QString Notes;
    std::vector<TRabMaterial> Materials;
    std::vector<TRabCost> Costs;
    std::vector<TRabAnalysisLine> Analyses;
    bool IsHeader() const { return LineType == 0; }
    bool HasDetails() const { return !Materials.empty() || !Costs.empty() || !Analyses.empty(); }
};

// BudgetType: 0 generated from the RAB, 1 entered, 2 taken from material in use outside it.
struct TBudgetMaterial {
    int Seq = 0;
    QString ItemNo;
    Currency Quantity;
    QString Unit;
    Currency UnitRatio = Currency(1);
    Currency StandardCost;
    Currency UnitCost;
    int BudgetType = 1;
    QString Description;
    int JobID = 0;
};

struct TBudgetCost {
    int Seq = 0;
    int CostID = 0;
    QString CostNo;
    Currency Quantity;
    Currency StandardCost;
    int BudgetType = 1;
    QString Unit;
    QString Description;
};

// What the RAB reads of its project as it stands.
struct TRabProject {
    int ProjectID = 0;
    bool IsNew = true;
    bool FixedRab = false;
    bool CutOff = false;
    int PriceLevel = 0;
    Currency Rate = Currency(1);
    QDate StartDate; // null: none
    QString ItemVendor;
};

class TProjectRab {
public:
    // project: the project's fields as they stand; beginEdit: the project into edit (its row
    // lock) before any change; ask: a yes/no question (nullptr: the default answer).
    TProjectRab(std::function<TIBSQL&()> sql, std::function<TRabProject()> project, std::function<void()> beginEdit);

    std::function<bool(const QString&)> OnGetToContinue;
    // The RAB, addendum or budget amount changed.
    std::function<void()> OnAmountsChanged;
    // The budget is being generated (true at the start, false at the end, also on failure), and
    // one more line of it was collected or written.
    std::function<void(bool)> OnShowProgress;
    std::function<void()> OnProgressStepIt;

    // Reads the RAB and the budget of a stored project (0: an empty one).
    void Load(int projectID);
    // The RAB and budget another company file holds for the project (the statement reads that
    // file), taken in whole as this project's: every job under its own ID, its details, and the
    // budget as it stands. Written by the next save.
    void TakeCarried(TIBSQL& source, int projectID);
    // Writes them for the project (inside the save's own savepoint). A stored sub-contracted job
    // that is deleted or no longer sub-contracted is checked again against the purchase lines,
    // and a deleted line against the surveys, as they stand at the save: another clerk may have
    // used it since the change was allowed.
    void Write(int projectID);
    bool Modified() const { return FModified; }
    // Before the save: a line left as it was made (no number, no description, nothing under
    // it) is dropped; a line still without a description is refused, its row in *row; an item
    // or labour cost another user deleted meanwhile is named.
    void PrepareSave(int* row = nullptr);
    // The project's save stored them.
    void SavedAs(int projectID);

    const std::vector<TRabLine>& Lines() const { return FLines; }
    const TRabLine& Line(int row) const { return FLines.at(size_t(row)); }
    int RowOfID(int id) const;
    Currency RabAmount() const { return FRabAmount; }
    Currency AddendumAmount() const { return FAddendumAmount; }
    Currency BudgetAmount() const { return FBudgetAmount; }
    bool HasAddendumLines() const;

    // ---- lines (row: the position in line-number order); beforeRow -1 appends
    int AddHeaderLine(int beforeRow = -1);
    int AddJobLine(int beforeRow = -1);
    // A line appended as a grid appends one: the first line of a RAB is a header, later ones jobs.
    int AppendLine() { return FLines.empty() ? AddHeaderLine() : AddJobLine(); }
    void SetDescription(int row, const QString& text);
    void SetNotes(int row, const QString& text);
    void SetJobUnit(int row, const QString& unit);
    void SetDates(int row, QDate start, QDate finish);
    // A job's quantity scales its details; a header's scales every line under it.
    void SetQuantity(int row, Currency quantity);
    // A header's factors are pushed down its group after the question "Update factor to details?".
    void SetFactors(int row, Currency factorQty, Currency factorItem, Currency factorCost);
    void SetLineType(int row, int lineType);
    // headerID 0: top level. A grouping that would make a line its own ancestor is refused.
    void SetTotalID(int row, int headerID);
    void MoveLineUp(int row);
    void MoveLineDown(int row);
    // Groups the job lines after the header up to the next header; the row it stopped at.
    int AssignFollowingJobsToHeader(int row);
    void ToggleSubcontract(int row);
    // An addendum line reversing the job (under the header "Addendum", made once); its row.
    int ExchangeJob(int row);
    void DeleteLine(int row);

    // ---- materials and costs of a job
    int AddMaterial(int row, const QString& itemNo);
    void SetMaterialQuantity(int row, int index, Currency quantity);
    void SetMaterialUnit(int row, int index, const QString& unit);
    void SetMaterialPrice(int row, int index, Currency price);
    void SetMaterialDescription(int row, int index, const QString& text);
    // Another item for the material: its description, first unit and price as for a new one;
    // the quantity stays.
    void SetMaterialItem(int row, int index, const QString& itemNo);
    // The material's price looked up again (latest: the adjustment entered last).
    void RefreshMaterialPrice(int row, int index, bool latest);
    void DeleteMaterial(int row, int index);
    int AddCost(int row, const QString& costNo);
    void SetCostQuantity(int row, int index, Currency quantity);
    void SetCostPrice(int row, int index, Currency price);
    // Another labour cost for the line: its description, type, unit and price; the quantity stays.
    void SetCostItem(int row, int index, const QString& costNo);
    void SetCostUnit(int row, int index, const QString& unit);
    void SetCostDescription(int row, int index, const QString& text);
    void RefreshCostPrice(int row, int index, bool latest);
    void DeleteCost(int row, int index);
    // Every material and cost priced again by the look-ups in force (latest: the adjustment
    // entered last); the lines of a fixed RAB keep their prices, its addendum lines follow.
    void RepriceDetails(bool latest);
    // The project's rate changed: every material and cost price of the RAB, kept in the
    // project's currency, is converted from the previous rate to the new one (a price times the
    // previous rate over the new one, rounded once); nothing is looked up again. The lines of a
    // fixed RAB keep their prices; its addendum lines follow.
    void ConvertPrices(Currency previousRate, Currency rate);

    // ---- price analyses
    // addToJob true: the analysis' content added to the job ("Get from Formula"); false: the
    // job becomes the analysis (description, notes, its details replaced).
    void TakePriceAnalysis(int row, int analysisID, bool addToJob);
    // A price-analysis line for the analysis (by number) with its quantity; its index.
    int AddAnalysisLine(int row, const QString& analysisNo, Currency quantity);
    // The line takes another analysis: what the one before brought goes, the description and
    // number are the new one's, a quantity 0 becomes 1, and its content comes at the quantity.
    void SetAnalysisLineAnalysis(int row, int index, int analysisID);
    void SetAnalysisLineQuantity(int row, int index, Currency quantity);
    void SetAnalysisLineUnit(int row, int index, const QString& unit);
    void DeleteAnalysisLine(int row, int index);
    // The line's total at standard prices and with the job's factors.
    Currency AnalysisLineStandardTotal(int row, int index) const;
    Currency AnalysisLineFactoredTotal(int row, int index) const;

    // ---- the budget
    const std::vector<TBudgetMaterial>& BudgetMaterials() const { return FBudgetItems; }
    const std::vector<TBudgetCost>& BudgetCosts() const { return FBudgetCosts; }
    bool RabChanged() const { return FRabChanged; }
    // Requisition, order, receipt or return lines take one of the saved project's jobs (jobID -1:
    // any of them).
    bool IsJobUsedInPurchases(int jobID) { return JobUsedInPurchases(jobID); }
    void MarkRabChanged() { FRabChanged = true; }
    // Generates the budget again when the RAB changed since it was read or last generated.
    void GenerateBudget();
    int AddBudgetMaterial(const QString& itemNo);
    // Another item or labour cost for a line entered by hand: its description, first unit and
    // standard cost; the quantity stays. Generated lines follow the RAB and refuse it.
    void SetBudgetMaterialItem(int index, const QString& itemNo);
    void SetBudgetCostItem(int index, const QString& costNo);
    void SetBudgetMaterialQuantity(int index, Currency quantity);
    void SetBudgetMaterialUnit(int index, const QString& unit);
    void SetBudgetMaterialUnitCost(int index, Currency unitCost);
    // The description of a budget line, generated or entered, stays the clerk's to word.
    void SetBudgetMaterialDescription(int index, const QString& text);
    void SetBudgetCostDescription(int index, const QString& text);
    void SetBudgetCostUnit(int index, const QString& unit);
    // The line's standard cost looked up again (latest: the adjustment entered last).
    void RefreshBudgetMaterialCost(int index, bool latest);
    void DeleteBudgetMaterial(int index);
    int AddBudgetCost(const QString& costNo);
    void SetBudgetCostQuantity(int index, Currency quantity);
    void SetBudgetCostStandardCost(int index, Currency cost);
    void RefreshBudgetCostCost(int index, bool latest);
    void DeleteBudgetCost(int index);

    // Appends copies of the lines of another RAB (a memorized project's), each through the rules
    // of a typed line, its prices looked up again; dates move by days. Lines with a negative
    // quantity are passed over and counted in skipped. A refusal is raised after what was
    // copied before it is kept (the refused line's details before the refused one with it).
    void AppendCopies(const std::vector<TRabLine>& lines, int days, int& skipped);

    // Runs a change of many rows as one command: refused whole, the RAB and budget put back.
    void RunCommand(const std::function<void()>& change);

    // The four prices of a job worked from its details and factors (exact, rounded once).
    static void PriceJob(TRabLine& line);
    // Roman numerals of the header numbers (I, IV, XC, ...).
    static QString IntToRoman(int n);

private:
    struct TState;
    TState Snapshot() const;
    void Restore(TState&& s);
    TIBSQL& Q() { return FSql(); }
    TRabLine& Edit(int row, bool checkFixed = true);
    TRabLine& EditJob(int row);
    // A line of a saved, fixed RAB that is no addendum (outside the cut-off entry).
    bool LineFixed(const TRabLine& l) const;
    void CheckLineChangeable(const TRabLine& l) const;
    void CheckQuantity(const TRabLine& job, Currency q) const;
    void CheckNotSurveyed(const TRabLine& l);
    bool JobUsedInPurchases(int jobID);
    void CheckSubcontractOff(const TRabLine& l);
    void CheckStoredLinesStillFree(int projectID);
    int NewLine(int lineType, int beforeRow);
    int NextJobID();
    int HeaderAbove(int row) const;
    void Reprice(int row);
    void Totals();
    void ScaleDetails(TRabLine& l, int multiSeq, Currency now, Currency before);
    void PushDown(int headerID, bool factors, const TRabLine& header, Currency now, Currency before);
    void FillMaterial(TRabMaterial& m, const QString& itemNo);
    void FillCost(TRabCost& c, int costID);
    int CostIDOf(const QString& costNo);
    void ValidateItem(const QString& itemNo);
    Currency MaterialPrice(const QString& itemNo, Currency ratio, bool latest, Currency* standardCost = nullptr);
    Currency CostPrice(int costID, bool latest, Currency* standardCost = nullptr);
    void CheckUnit(const QString& itemNo, const QString& unit, Currency* ratio);
    void AddAnalysisContent(TRabLine& job, int analysisID, int multiSeq, Currency multiplier, int depth);
    void AddAnalysisMaterialsAndCosts(TRabLine& job, int analysisID, int multiSeq, Currency multiplier);
    void AddAnalysisSubAnalyses(TRabLine& job, int analysisID, int multiSeq, Currency multiplier, int depth);
    void DropAnalysisContent(TRabLine& job, int seq);
    void BudgetAmountFromLines();
    void Changed();

    std::function<TIBSQL&()> FSql;
    std::function<TRabProject()> FProject;
    std::function<void()> FBeginEdit;
    std::vector<TRabLine> FLines;
    std::vector<TBudgetMaterial> FBudgetItems;
    std::vector<TBudgetCost> FBudgetCosts;
    Currency FRabAmount, FAddendumAmount, FBudgetAmount;
    bool FModified = false;
    bool FRabChanged = false;
    bool FInCommand = false;
};
