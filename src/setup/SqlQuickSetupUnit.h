#pragma once
// The statements of the quick setup's drop-down lookups: the real rows of a master list joined
// ("UNION") to pseudo-rows of negative ID that stand for creating a new record there (-1 a new
// currency, tax, customer type or term; -2 a new warehouse and -1 the "SPLIT" entry). The
// pseudo-rows come from the one-row procedure ABS(1), their columns cast to the real types.

#include <QtCore/QString>

class TSqlQuickSetup {
public:
    virtual ~TSqlQuickSetup() = default;
    virtual QString GetSQL() const = 0;
};

class TSqlCurrency : public TSqlQuickSetup {
public:
    // In basic mode no new currency can be made from a grid: the pseudo-row is left out.
    void SetBasicMode(bool v) { FBasicMode = v; }
    QString GetSQL() const override;

private:
    bool FBasicMode = false;
};

class TSqlTax : public TSqlQuickSetup {
public:
    QString GetSQL() const override;
};

class TSqlCustType : public TSqlQuickSetup {
public:
    QString GetSQL() const override;
};

class TSqlTerm : public TSqlQuickSetup {
public:
    void SetWithNewRow(bool v) { FWithNewRow = v; }
    QString GetSQL() const override;

private:
    bool FWithNewRow = false;
};

class TSqlWarehouse : public TSqlQuickSetup {
public:
    QString GetSQL() const override;
};
