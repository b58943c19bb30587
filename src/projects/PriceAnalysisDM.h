#pragma once
// Work price analyses: the recipe of one unit of a kind of construction work (table
// ProjectPriceAnalysis) with three line sets: materials (PPAMaterial, priced by the material
// adjustment in force), labour costs (PPACost, priced by the labour cost adjustment in force) and
// other analyses (PPAMulti, priced by their own cost and price, GetPPAStdCost). The totals of each
// set and of the analysis are worked exactly over its lines and rounded once; a total past the
// largest amount is refused. An analysis may contain others but never itself through them.
// The module keeps the analysis in memory and writes header and lines whole at the save.

#include "projects/LabourCostSession.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBTransaction;

// The list's filter: status and category.
class TFilterStatus {
public:
    bool Suspended = false;
    bool Active = true;
    int CategoryId = -1;
    QString CategoryName;
    void SetActive(bool v) { Active = v; }
    void SetSuspended(bool v) { Suspended = v; }
    QString GetWhereClause() const;
};

// A line's total worked exactly: ten-thousandths to the power of its factors (Scale decimals).
struct TPPALineTotal {
    __int128 Units = 0;
    int Scale = 4;
    // Rounded once to four decimals, halves to even; refused past the largest amount.
    Currency Rounded() const;
};

struct TPPAMaterialLine {
    QString ItemNo;
    QString ItemDescription;
    Currency Quantity;
    QString Unit;
    Currency UnitRatio = Currency(1);
    QString Memo;
    Currency StandardCost;
    Currency StandardPrice;
    TPPALineTotal TotalCost() const;
    TPPALineTotal TotalPrice() const;
};

struct TPPACostLine {
    int CostId = 0;
    QString ProjectCostNo;
    QString Description;
    Currency Quantity;
    QString Unit;
    QString Memo;
    Currency StandardCost;
    Currency StandardPrice;
    TPPALineTotal TotalCost() const;
    TPPALineTotal TotalPrice() const;
};

struct TPPAMultiLine {
    int PPAId = 0;
    QString AnalysisNo;
    QString Description;
    Currency Quantity;
    QString Unit;
    QString Memo;
    Currency StandardCost;
    Currency StandardPrice;
    TPPALineTotal TotalCost() const;
    TPPALineTotal TotalPrice() const;
};

struct TPPAHeader {
    int ID = 0;
    QString AnalysisNo;
    QString Description;
    int Suspended = 0;
    QString Estimator;
    int PPACategoryId = 0;   // 0: none
    QString Notes;
};

// The sums of one line set or of the analysis.
struct TPPATotals {
    Currency Cost;
    Currency Price;
};

class TdmPriceAnalysis : public TLabourCostSession {
public:
    enum TLineSet { lsMaterial, lsCost, lsMulti };

    TdmPriceAnalysis(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int userID, bool listMode);
    ~TdmPriceAnalysis() override;

    void SetupDataSets();
    void OpenAnalysis(int id);
    // Saves the analysis being changed (nothing when it is not); a refused save or commit is told
    // and the analysis stays as typed, to be saved again. True when it saved.
    bool SaveData(bool commit);
    void SaveAndNew(bool commit);
    void SaveAndNext(bool commit);
    void SaveAndPrevious(bool commit);
    void SaveAndReload(bool commit);
    void DeleteAnalysis(bool commit);
    // Appends the lines of the memorized analyses (their numbers); every line passes the rules of
    // a typed one, priced today. A copy refused on any line leaves the analysis as it was.
    void CopyFromMemorized(const QStringList& memorizeNos);
    // Stores the saved analysis as a memorized transaction (type 24); its ID.
    int Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator);
    // The stored document of the analysis as memorized.
    QByteArray MemorizedDocument() const;

    // ---- the window's edits; each begins the change of a stored analysis (the right to edit and
    // its row lock, refused at once while another user holds it) and refuses a wrong value with
    // the message of its rule, the analysis unchanged.
    void BeginEdit();
    void SetAnalysisNo(const QString& text);
    void SetDescription(const QString& v);
    void SetEstimator(const QString& v);
    void SetNotes(const QString& v);
    void SetSuspended(bool v);
    void SetCategoryId(int id);

    int AppendLine(TLineSet set);
    void DeleteLine(TLineSet set, int row);
    int LineCount(TLineSet set) const;
    // The number field of a line: an item, a labour cost or an analysis number.
    void SetLineNumber(TLineSet set, int row, const QString& number);
    void SetLineQuantity(TLineSet set, int row, Currency quantity);
    void SetLineUnit(TLineSet set, int row, const QString& unit);
    void SetLineMemo(TLineSet set, int row, const QString& memo);
    // The units an item of a material line may take (for the unit list).
    QStringList ItemUnits(const QString& itemNo);

    const TPPAHeader& Header() const { return FHeader; }
    QString EnteredNumber() const { return FEntered; }
    // The number a new analysis was given when it was opened.
    QString ProposedNumber() const { return FProposedNo; }
    const std::vector<TPPAMaterialLine>& Materials() const { return FMaterials; }
    const std::vector<TPPACostLine>& Costs() const { return FCosts; }
    const std::vector<TPPAMultiLine>& Multis() const { return FMultis; }
    TPPATotals MaterialTotals() const { return FTotalMaterial; }
    TPPATotals CostTotals() const { return FTotalCost; }
    TPPATotals MultiTotals() const { return FTotalMulti; }
    TPPATotals Totals() const { return FTotal; }
    bool IsNew() const { return FIsNew; }
    bool Modified() const { return FModified; }
    bool Editing() const { return FIsNew || FLocked; }
    int AnalysisID() const { return FHeader.ID; }
    bool HasLines() const { return !FMaterials.empty() || !FCosts.empty() || !FMultis.empty(); }

    // List mode.
    std::vector<TPPAHeader> List;
    TFilterStatus Filter;
    // The categories (ID, name) for the category list.
    std::vector<std::pair<int, QString>> Categories;
    void LoadCategories();

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void()> OnAnalysisNoSetFocus;
    std::function<void(const QString&)> OnSetAnalysisNo;
    std::function<void(Currency cost, Currency price)> OnSetTotal;
    std::function<void(Currency cost, Currency price)> OnSetTotalMaterial;
    std::function<void(Currency cost, Currency price)> OnSetTotalCost;
    std::function<void(Currency cost, Currency price)> OnSetTotalMulti;
    // The line of the set to focus, and its field ("ITEMNO", "QUANTITY", ...).
    std::function<void(TLineSet set, int row, const QString& field)> OnFocusGrid;
    // Asked before an analysis contained in others is deleted; true continues.
    std::function<bool(const QString&)> OnDeleteMultiWPA;
    // A question with Yes and No (a number another clerk took); true for Yes.
    std::function<bool(const QString&)> OnConfirm;
    std::function<void()> OnPlaySound;
    // The analysis was changed by another user: told before it is read again.
    std::function<void()> OnChangedByAnotherUser;

    // The sums over the lines as they stand (refused past the largest amount).
    static TPPATotals SumMaterials(const std::vector<TPPAMaterialLine>& lines);
    static TPPATotals SumCosts(const std::vector<TPPACostLine>& lines);
    static TPPATotals SumMultis(const std::vector<TPPAMultiLine>& lines);

private:
    void OpenList();
    void NewHeader();
    void ReadLines();
    void UpdateTotals();
    void Caption();
    void CheckNesting(int chosen, const QString& number);
    void FillMaterial(TPPAMaterialLine& line, const QString& itemNo);
    void FillCost(TPPACostLine& line, const QString& costNo);
    void FillMulti(TPPAMultiLine& line, const QString& analysisNo);
    void CheckBeforeSave();
    void WriteAnalysis(const QString& number);
    // Runs a change of the lines: refused (the lines put back) when the totals would pass the
    // largest amount.
    void ChangeLines(const std::function<void()>& change);

    bool FListMode;
    int FRequestedID;
    TPPAHeader FHeader;
    TPPAHeader FStored;
    QString FEntered;
    QString FProposedNo;
    std::vector<TPPAMaterialLine> FMaterials;
    std::vector<TPPACostLine> FCosts;
    std::vector<TPPAMultiLine> FMultis;
    TPPATotals FTotalMaterial, FTotalCost, FTotalMulti, FTotal;
    bool FIsNew = false;
    bool FModified = false;
    bool FRightDelete = false;
};
