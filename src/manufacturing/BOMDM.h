#pragma once
// A bill of materials (PRODBOM): a numbered recipe of materials (PRODBOMMAT: items with quantity
// and unit) and conversion costs (PRODBOMEXPENSE: hours) that make an optional product item for a
// build quantity, with two running totals at today's standard cost. Kept through the
// manufacturing base: numbering, rights (BOMC, BOME), the row lock, the audit, the branch and the
// transaction history (140), the early header post of the first line and the renumbering of the
// lines after a deletion.

#include "manufacturing/ManufactureActivityDM.h"
#include "manufacturing/NvxIBQueryClass.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class TfrxReport;
class TIBEvents;

class TdmBOM : public TManufactureDM {
public:
    explicit TdmBOM(const TDMPrerequisite& prerequisite);
    ~TdmBOM() override;

    QString GetTableName() const override { return QStringLiteral("PRODBOM"); }
    bool IsModified() const override;
    int GetNewID() override;
    void SetupDataSets() override;
    void OpenDocument(int id) override;
    bool PostPendingEdits() override;

    bool ReferenceToProduct() const;
    void SetReferenceToProduct(bool on);
    QString ReferenceToProductItemName;
    bool IsUpgrade = false;
    // Appends a conversion line for the conversion cost.
    void AppendExpenseByID(int expenseID);
    bool CheckProductIsInventoryPart(const QString& itemNo);
    // The unit ratio of the unit of an item (Unit2's or Unit3's ratio, else 1; never 0).
    void ResolveUnitRatio(TField* item, TField* unit, TField* ratio);

    // ---- memorized bills (transaction type 140), kept in the stored-document layout of the
    // memorized transactions: the bill's header values and its lines
    QByteArray MemorizedDocument();
    // Stores the saved bill as a memorized transaction under the number; its ID.
    int Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator);
    // Copies the memorized bills' lines into this one (a new bill takes their header values too),
    // each value through its field's rules; a copy that fails leaves the bill as it was.
    void CopyDetailFromMemorized(const QStringList& memorizeNos);

    // Whether the signed-in user has the right (a Boolean column of USERS).
    bool UserHasRight(const QString& column);
    // Saves and reloads the bill, then prepares its printed form on the bill's template: the
    // layout reads through the bill's database, "BOMID" names the bill, and a user who may not
    // see standard costs gets 0 and "Not Available" for every cost. A template without a layout
    // is refused.
    void PrepareReport(TfrxReport& report);

    // The listener of other users' changes (none until the first bill opens, none with events off).
    TIBEvents* Events() const { return FEvents; }
    // Another user's change: a template list to read again, the bill or its items to reload before
    // their next edit.
    void EventAlert(const QString& eventName);

    Currency MaterialTotal() const { return FMaterialTotal; }
    Currency ConversionTotal() const { return FConversionTotal; }

    TIBDataSet tblBOM, tblBOMMatDet, tblBOMProdExpenseDet;
    TIBTemplateQuery qryTemplate;
    TIBItemUnitQuery qryProductUnit, qryMaterialUnit;

    TDMNotifyEvent OnBOMNoFocus, OnDescriptionFocus, OnProductItemFocus, OnDoTemplate, OnSetRefToProduct;
    std::function<void(QObject* sender, Currency material, Currency conversion)> OnSetTotalBOM;

private:
    void DefineFields();
    // the header
    void HeaderNewRecord();
    void ValidateHeader();
    void ProductValidate(TField* f);
    void HeaderUnitValidate(TField* f);
    void ProductChange();
    // the materials
    Currency MaterialValue() const;
    void MaterialNewRecord();
    void MaterialValidate(TField* f);
    void MaterialChange();
    void MaterialBeforePost();
    // the conversion costs
    Currency ExpenseValue() const;
    void FillExpense(TIBSQL& q);
    void ClearExpense(bool keepID);
    void ExpenseNewRecord();
    void ExpenseIDChange();
    void ExpenseNoChange();
    void ExpenseNoValidate();
    void ExpenseBeforePost();
    // the running totals and the other users' changes
    void TotalsAfter(Currency& total, Currency oldValue, Currency newValue);
    void FireTotals();
    void FollowEvents();
    [[noreturn]] void Refuse(const TDMNotifyEvent& focus, const QString& message);

    Currency FMaterialTotal, FConversionTotal;
    Currency FOldMaterial, FOldExpense;
    bool FFillingMaterial = false;
    bool FFillingExpense = false;
    std::optional<bool> FReferenceToProduct;
    TIBEvents* FEvents = nullptr;
};
