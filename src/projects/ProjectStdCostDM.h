#pragma once
// Labour cost adjustments: one ProjectStandardCost document sets, from its effective date on, the
// budget cost and five price levels of the labour costs it lists, one PROJECTSTANDARDCOSTDET row
// per cost. A cost added to a document starts from its values in the latest earlier adjustment.
// The price of a labour cost in force at a date is the line of the adjustment with the latest
// effective date on or before it (Get_ProjectCostPrice). In list mode the module holds the
// documents the date filter passes.

#include "projects/LabourCostSession.h"
#include "inventory/MaterialStdCostDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBTransaction;

// One line of the document.
struct TProjectStdCostRow {
    int CostId = 0;
    QString CostNo;
    QString Description;
    QString CostType;
    bool Suspended = false;
    bool IsInsert = false;
    Currency StandardCost;
    Currency Price[5];
    Currency LastCost;
};

class TdmProjectStdCost : public TLabourCostSession {
public:
    TdmProjectStdCost(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int userID,
                      bool listMode);
    ~TdmProjectStdCost() override;

    void ConnectDatabase();
    void OpenStdCost(int id);
    // Saves the document (nothing when unchanged); a refused save or commit is told and the
    // document stays as typed, to be saved again. True when it saved.
    bool SaveData(bool commit);
    void SaveAndNew(bool commit);
    void SaveAndNext(bool commit);
    void SaveAndPrevious(bool commit);
    void SaveAndReload(bool commit);
    void DeleteStdCost(bool commit);

    // ---- the window's edits; each begins the change of a stored document (the right to edit
    // and its row lock, refused at once while another user holds it).
    void BeginEdit();
    void SetStandardNo(const QString& number);
    void SetStandardDate(TDateTime d);
    void SetEffectiveDate(TDateTime d);
    void SetDescription(const QString& text);
    // One value of a line: 10 budget cost, 11 to 15 the prices.
    void SetRowValue(int row, int field, Currency value);
    QStringList GetCostNoList() const;
    // The lines become the labour costs of the list (a cost with a line in this document keeps
    // its stored values, a new one starts from the latest earlier adjustment).
    void FillFromSelection(const QStringList& costNos);
    // Recomputes columns of every line (codes as the window's lists name them).
    void Recalculate(int adjust, int method, int fromField, Currency amount, int rounded);
    void SetShowChangedMessage(bool v) { FShowChangedMessage = v; }

    int DocumentID() const { return FId; }
    bool IsNew() const { return FIsNew; }
    bool Modified() const { return FModified; }
    QString StandardNo() const { return FStandardNo; }
    QString EnteredNumber;
    TDateTime StandardDate, EffectiveDate;
    QString Description;
    std::vector<TProjectStdCostRow> Rows;
    std::vector<int> ListIds;
    TFilterStdCost Filter;

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void()> OnStandardNoSetFocus;
    std::function<void(const QString&)> OnSetStandardNo;
    std::function<void()> OnPlaySound;
    // The document was changed by another user: told before it is read again.
    std::function<void()> OnChangedByAnotherUser;

private:
    void LoadRow(TProjectStdCostRow& row);
    void Caption();
    bool NothingEntered() const { return FIsNew && !FModified; }

    bool FListMode;
    int FId;
    bool FIsNew = false;
    bool FModified = false;
    bool FRightDelete = false;
    bool FShowChangedMessage = false;
    QString FStandardNo;
    QString FNumberAtOpen;
    QString FDescriptionAtOpen;
};
