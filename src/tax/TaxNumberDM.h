#pragma once
// The ranges of tax invoice numbers the tax office allots, kept in the clerk's order (LINE) with
// one range active: the sales invoices draw their tax invoice numbers from the active range and
// move on to the next one when it is used up. A range saved active makes every other range
// inactive and starts the numbering at its first number; a range that stops being active (by
// an edit or its deletion) hands the numbering to the next range of the order.
//
// A range is refused, with nothing saved, when its first or last number is empty, when the two
// differ in length or in the fixed text (a fixed text given must stand in both), when its first
// number is above its last, or when it shares a number with another range.

#include "core/MasterRecordDM.h"

class TdmTaxNumber : public TMasterRecordDM {
public:
    // listMode: every range in the order of LINE; otherwise the range of the ID (-1 a new one).
    TdmTaxNumber(QObject* owner, bool listMode, int id, TIBTransaction* transaction, TIBDatabase* database,
                 int userID = 0);

    void SaveRange() { SaveRecord(); }
    // Deletes the range of that ID (nothing when the list has none), the next range taking over
    // when it was the active one.
    void DeleteRange(int id);
    // The current range changes places with the one before (after) it in the order.
    void MoveUp();
    void MoveDown();
    // The list in the order of LINE, or of LINE descending.
    void ToggleLineOrder();
    bool LineDescending() const { return FLineDescending; }
    // The list in another order ("TONUMBER desc"); empty: the order of LINE.
    void SetListOrder(const QString& order);
    const QString& ListOrder() const { return FListOrder; }
    void Refresh() { RefreshKeepPosition(); }

protected:
    void DefineFields() override;
    void CheckBeforePost() override;
    void SetNewRecordDefaults() override;
    void AfterPostWork(bool inserting) override;
    void CheckBeforeDelete() override;
    void AfterDeleteWork() override;
    void BuildListSelect(QStringList& select) override;
    bool RestartAfterSave() const override { return true; }
    QString ConfirmDelText() const override;

private:
    void Swap(int neighbourLine);
    bool FLineDescending = false;
    QString FListOrder;
    bool FWasActive = false;
    int FDeletedLine = 0;
    bool FDeletedActive = false;
};
