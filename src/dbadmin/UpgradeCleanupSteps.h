#pragma once
// The data-upgrade steps that clean up what older versions left: the two tree indexes the
// program no longer wants, blanks and no-break spaces in front of account, item and person
// numbers and names, items that are their own parent, and the group of the component lines
// of grouped items on sales orders, invoices and returns.

#include "dbadmin/UpgradeUnit.h"

// Each index is made inactive in one run and dropped in the next; the step stays pending
// until both are gone.
class TUpgrade_RemoveIdx_LeftRightNode : public TUpgrade_NoInitialize {
public:
    TUpgrade_RemoveIdx_LeftRightNode(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_RemoveIdx_LeftRightNode"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;

private:
    void RetireIndex(const QString& name);
};

class TUpgrade_TrimLeft : public TUpgrade_NoInitialize {
public:
    TUpgrade_TrimLeft(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_TrimLeft"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;

private:
    // Every value of the column trimmed (no-break spaces turned into blanks first) once one
    // of them begins with a no-break space or a blank.
    void TrimColumn(const QString& table, const QString& column);
};

// An older file kept its selling-price adjustments in tables of their own (ITEMPRICEADJ and its
// lines ITEMPRICEADJDET). While the program's adjustments (MaterialStandardCost) are empty, the
// newest adjustment and the newest one of an earlier effective date are copied into them, with
// a standard cost of 0 and the five new price levels; then the step never changes data again.
// A file without the old tables has nothing to copy.
class TUpgrade_SellingPrice : public TUpgrade_NoInitialize {
public:
    TUpgrade_SellingPrice(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_SellingPrice"); }
    bool Execute() override { return RunCounted(TGate::None); }

protected:
    void DoUpgrade() override;

private:
    void CopyAdjustment(int id);
};

class TUpgrade_GroupingSeq : public TUpgrade_NoInitialize {
public:
    TUpgrade_GroupingSeq(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_GroupingSeq"); }
    bool Execute() override { return RunCounted(TGate::Pending); }

protected:
    void DoUpgrade() override;

private:
    // The component lines ("--" descriptions) after each group line of the table's documents
    // get that line's Seq, up to the next group line or the document's end.
    void GroupLines(const QString& table, const QString& key);
};
