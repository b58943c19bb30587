#pragma once
// The standard-cost adjustments of manufacturing: TdmItemStandardCost sets new standard costs of
// items (materials and products) from its effective date on, with each item's actual cost and
// the variance; TdmConversionStandardCost sets new standard rates per hour of conversion costs.
// The roll-up of the bills and the printed forms take the cost in force at a date from them (the
// adjustment with the latest effective date on or before it, else the earliest, the highest key
// among one date; no line there: the default standard cost). Both post nothing to the ledger or
// to item history. An item added to an adjustment proposes the standard cost of its line in the
// adjustment in force at the effective date.

#include "inventory/StdCostAdjustmentDM.h"

class TdmItemStandardCost : public TStdCostAdjustmentDM {
public:
    TdmItemStandardCost(QObject* owner, bool listMode, int userID, int id, TIBTransaction* transaction,
                        TIBDatabase* database);

protected:
    void FillLine(TStdCostLine& line) override;
    QString StoredNumbersSql() const override;
    void InsertLine(TIBSQL& q, const TStdCostLine& line) override;
    void CheckLineNumber(const QString& number) const override;
    std::unique_ptr<TActivityNumber> MakeNumbering() const override;
    std::unique_ptr<TPostGL> MakeLocker() const override;
    std::unique_ptr<TPostAudit> MakeAudit() const override;
    QString ListCaption() const override;
    QString NewCaption() const override;
    QString StoredCaption() const override;
    QString NoLinesText() const override;
    QString NothingEnteredText() const override;
    QStringList MoreEvents() const override { return {QStringLiteral("ITEMNOCHANGE")}; }
    QString LinesEvent() const override { return QStringLiteral("ITEMNOCHANGE"); }
    void TellRefusedLine(const std::exception& e, const TStdCostLine& line) const override;
};

class TdmConversionStandardCost : public TStdCostAdjustmentDM {
public:
    TdmConversionStandardCost(QObject* owner, bool listMode, int userID, int id, TIBTransaction* transaction,
                              TIBDatabase* database);

protected:
    void FillLine(TStdCostLine& line) override;
    QString StoredNumbersSql() const override;
    void InsertLine(TIBSQL& q, const TStdCostLine& line) override;
    std::unique_ptr<TActivityNumber> MakeNumbering() const override;
    std::unique_ptr<TPostGL> MakeLocker() const override;
    std::unique_ptr<TPostAudit> MakeAudit() const override;
    QString ListCaption() const override;
    QString NewCaption() const override;
    QString StoredCaption() const override;
    QString NoLinesText() const override;
    QString NothingEnteredText() const override;
    QStringList MoreEvents() const override { return {QStringLiteral("PROD_EXPENSE")}; }
};
