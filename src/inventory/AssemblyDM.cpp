#include "AssemblyDM.h"

#include "core/ActivityNumber.h"
#include "core/ProjectResourceString.h"
#include "core/ParentChild.h"
#include "core/UtilityDialog.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

TdmAssembly::TdmAssembly(QObject* owner, int userID, const QString& groupNo, TIBTransaction* transaction,
                         TIBDatabase* database)
    : QObject(owner), FUserID(userID), FGroupNo(groupNo == QLatin1String("-1") ? QString() : groupNo),
      FDatabase(database), FTransaction(transaction), FQ(std::make_unique<TIBSQL>())
{
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FTransaction = FOwnTransaction.get();
    }
}

TdmAssembly::~TdmAssembly()
{
    FQ->Close();
    if (FOwnTransaction && FOwnTransaction->InTransaction())
        FOwnTransaction->Rollback();
}

void TdmAssembly::ConnectDatabase()
{
    if (FOwnTransaction)
        FOwnTransaction->SetDefaultDatabase(FDatabase);
    FQ->SetDatabase(FDatabase);
    FQ->SetTransaction(FTransaction);
    OpenGroup(FGroupNo);
}

void TdmAssembly::Fail(const QString& field, const QString& message)
{
    if (OnFocusField)
        OnFocusField(field);
    throw Exception(message);
}

void TdmAssembly::OpenGroup(const QString& groupNo)
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TIBSQL& q = *FQ;
    FGroupNo = groupNo;
    Members.clear();
    FLocked = false;
    if (groupNo.isEmpty()) {
        FNewGroup = true;
        TActivityNumber_Item numbering;
        QString number = numbering.GetNextNumber(&q);
        while (SelectExists(q, QStringLiteral("select 1 from Item where ItemNo = ?"), {number})) {
            numbering.SaveNextNumber(&q, number, true);
            number = numbering.GetNextNumber(&q);
        }
        ItemNo = number;
        FCurrentGroupNo.clear();
        Description.clear();
        TaxCodes.clear();
        UnitPrice = Currency();
        ExecSQLValues(q, QStringLiteral("select Sales, SalesRet, SalesDiscount from Get_Item_Def_Account"));
        SalesAccount = q.Eof() ? QString() : q.Fields(0).AsString();
        SalesReturnAccount = q.Eof() ? QString() : q.Fields(1).AsString();
        SalesDiscountAccount = q.Eof() ? QString() : q.Fields(2).AsString();
        q.Close();
        if (OnSetCaptionForm)
            OnSetCaptionForm(CAP_GROUPING_NEW.Text());
        return;
    }
    ExecSQLValues(q, QStringLiteral("select ITEMDESCRIPTION, SALESGLACCNT, SALESRETGLACCNT, SALESDISCOUNTACCNT, TAXCODES, "
                                    "UNITPRICE from ITEM where ITEMNO = ? and ITEMTYPE = 3"),
                  {groupNo});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_GROUPNO.Text() + QLatin1Char(' ') + groupNo}));
    }
    FNewGroup = false;
    ItemNo = groupNo;
    FCurrentGroupNo = groupNo;
    Description = q.Fields(0).AsString();
    SalesAccount = q.Fields(1).AsString();
    SalesReturnAccount = q.Fields(2).AsString();
    SalesDiscountAccount = q.Fields(3).AsString();
    TaxCodes = q.Fields(4).AsString();
    UnitPrice = q.Fields(5).IsNull() ? Currency() : q.Fields(5).AsCurrency();
    q.Close();
    ExecSQLValues(q, QStringLiteral("select G.ITEMNO, G.ITEMUNIT, G.QUANTITY, I.ItemDescription from GROUPDET G inner join "
                                    "Item I on I.ItemNo = G.ItemNo where G.GROUPNO = ? order by G.SEQ"),
                  {groupNo});
    for (; !q.Eof(); q.Next())
        Members.push_back({q.Fields(0).AsString(), q.Fields(3).AsString(), q.Fields(1).AsString(),
                           q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency()});
    q.Close();
    if (OnSetCaptionForm)
        OnSetCaptionForm(CAP_GROUPING.Text() + QStringLiteral(" - ") + STR_GROUPNO.Text() + QLatin1Char(' ') + ItemNo);
}

void TdmAssembly::CheckGroupCycle(const QString& itemNo, const QString& groupNo)
{
    if (SelectExists(*FQ, QStringLiteral("select 1 from GROUPDET g inner join Item i on i.ItemNo = g.GroupNo where "
                                         "g.GroupNo = ? and g.ItemNo = ?"),
                     {itemNo, groupNo}))
        throw Exception(Format(MSG_GROUP_CYCLE.Text(), {itemNo, groupNo}));
}

void TdmAssembly::CheckMemberItem(const QString& itemNo)
{
    TIBSQL& q = *FQ;
    ExecSQLValues(q, QStringLiteral("select Suspended from Item where ItemNo = ?"), {itemNo});
    const bool found = !q.Eof();
    const bool suspended = found && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    q.Close();
    if (!found)
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEMNO.Text() + QLatin1Char(' ') + itemNo}));
    if (suspended)
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_SUSPENDED.Text(), {itemNo}));
    TPostItem::CheckItemNotParent(q, itemNo);
    CheckGroupCycle(itemNo, ItemNo);
    if (itemNo == ItemNo)
        Fail(QStringLiteral("ITEMNO"), Format(MSG_GROUP_IS_GROUPNO.Text(), {itemNo}));
}

void TdmAssembly::AddMember(const QString& text, Currency quantity)
{
    const QString itemNo = text.trimmed();
    if (itemNo.isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    CheckMemberItem(itemNo);
    if (quantity.Raw() == 0)
        Fail(QStringLiteral("QUANTITY"), MSG_GROUP_ZERO_QTY.Text());
    ExecSQLValues(*FQ, QStringLiteral("select Unit1, ItemDescription from Item where ItemNo = ?"), {itemNo});
    Members.push_back({itemNo, FQ->Fields(1).AsString(), FQ->Fields(0).AsString(), quantity});
    FQ->Close();
}

void TdmAssembly::DeleteMember(int i)
{
    if (i >= 0 && i < int(Members.size()))
        Members.erase(Members.begin() + i);
}

void TdmAssembly::CheckSalesAccount(const QString& account, const QString& caption, const QString& field)
{
    if (account.isEmpty())
        return;
    const Variant type = SelectValue(*FQ, QStringLiteral("select AccountType from GLAccnt where GLAccount = ?"), {account});
    if (type.isNull() || type.toInt() == 17)
        return;
    if (OnFocusField)
        OnFocusField(field);
    if (OnUserWarning && !OnUserWarning(Format(MSG_ACCOUNT_USUALLY.Text(), {caption, ACCOUNTNAME_REVENUE.Text()})))
        throw EAbort();
}

void TdmAssembly::SaveGroup()
{
    TIBSQL& q = *FQ;
    // A group is an item: the user's rights to create and to edit items hold for it.
    ExecSQLValues(q, QStringLiteral("select ITEMC, ITEME from USERS where USERID = ?"), {FUserID});
    const bool mayCreate = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    const bool mayEdit = !q.Eof() && !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    q.Close();
    if (FNewGroup)
        CheckCreateRight(mayCreate);
    else if (!mayEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    ItemNo = ItemNo.trimmed();
    if (ItemNo.isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_GROUPNO.Text()}));
    if (ItemNo.contains(QLatin1Char('\'')) || Description.contains(QLatin1Char('\'')))
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("'")}));
    if (ItemNo != FCurrentGroupNo && SelectExists(q, QStringLiteral("select 1 from Item where ItemNo = ?"), {ItemNo}))
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_GROUPNO.Text() + QStringLiteral("/") +
                                                                               STR_ITEMNO.Text() + QLatin1Char(' ') + ItemNo}));
    if (Description.isEmpty())
        Fail(QStringLiteral("ITEMDESCRIPTION"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_DESCRIPTION.Text()}));
    if (SalesAccount.isEmpty())
        Fail(QStringLiteral("SALESGLACCNT"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_SALESACC.Text()}));
    if (SalesReturnAccount.isEmpty())
        Fail(QStringLiteral("SALESRETGLACCNT"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_SLSRETACC.Text()}));
    CheckSalesAccount(SalesAccount, STR_SALESACC.Text(), QStringLiteral("SALESGLACCNT"));
    CheckSalesAccount(SalesReturnAccount, STR_SLSRETACC.Text(), QStringLiteral("SALESRETGLACCNT"));
    CheckSalesAccount(SalesDiscountAccount, STR_SALESDISCACCNT.Text(), QStringLiteral("SALESDISCOUNTACCNT"));
    for (const TGroupMember& m : Members) {
        CheckMemberItem(m.ItemNo);
        if (m.Quantity.Raw() == 0)
            Fail(QStringLiteral("QUANTITY"), MSG_GROUP_ZERO_QTY.Text());
    }
    const QVariant discount = SalesDiscountAccount.isEmpty() ? QVariant() : QVariant(SalesDiscountAccount);
    try {
        if (FNewGroup) {
            const int tx = AddTransactionHistory(q, 15, 0, FUserID);
            ExecSQLValues(q, QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUBITEM, QUANTITY, COST, "
                                            "INDENTLEVEL, FIRSTPARENTITEM, INVENTORYGROUP, SUSPENDED, IMPORTDUTY_TYPE, "
                                            "MINIMUMQTY, SALESGLACCNT, SALESRETGLACCNT, SALESDISCOUNTACCNT, TAXCODES, "
                                            "UNITPRICE, TRANSACTIONID, BRANCHCODEID) values (?, ?, 3, 0, 0, 0, 0, ?, 0, 0, "
                                            "0, ?, ?, ?, ?, ?, ?, ?, 0)"),
                          {ItemNo, Description, ItemNo, FPrintMembers ? 1 : 0, SalesAccount, SalesReturnAccount, discount,
                           TaxCodes, QVariant::fromValue(UnitPrice), tx});
        } else {
            if (!FLocked) {
                ExecSQLValues(q, QStringLiteral("update Item set ItemNo = ItemNo where ItemNo = ?"), {FCurrentGroupNo});
                FLocked = true;
            }
            ExecSQLValues(q, QStringLiteral("update ITEM set ITEMNO = ?, ITEMDESCRIPTION = ?, MINIMUMQTY = ?, "
                                            "SALESGLACCNT = ?, SALESRETGLACCNT = ?, SALESDISCOUNTACCNT = ?, TAXCODES = ?, "
                                            "UNITPRICE = ? where ITEMNO = ?"),
                          {ItemNo, Description, FPrintMembers ? 1 : 0, SalesAccount, SalesReturnAccount, discount, TaxCodes,
                           QVariant::fromValue(UnitPrice), FCurrentGroupNo});
        }
        ExecSQLValues(q, QStringLiteral("delete from GROUPDET where GROUPNO = ?"), {ItemNo});
        int seq = 0;
        for (const TGroupMember& m : Members)
            ExecSQLValues(q, QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, ITEMUNIT, QUANTITY) values "
                                            "(?, ?, ?, ?, ?)"),
                          {ItemNo, seq++, m.ItemNo, m.ItemUnit, QVariant::fromValue(m.Quantity)});
        q.Close();
        if (FNewGroup) {
            TActivityNumber_Item numbering;
            numbering.SaveNextNumber(&q, ItemNo, true);
        }
        FTransaction->Commit();
    } catch (const EIBError& e) {
        q.Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        FTransaction->StartTransaction();
        FLocked = false;
        if (IsRowHeldError(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    } catch (...) {
        q.Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        FTransaction->StartTransaction();
        FLocked = false;
        throw;
    }
    FTransaction->StartTransaction();
    FNewGroup = false;
    FLocked = false;
    FCurrentGroupNo = ItemNo;
    if (OnSetCaptionForm)
        OnSetCaptionForm(CAP_GROUPING.Text() + QStringLiteral(" - ") + STR_GROUPNO.Text() + QLatin1Char(' ') + ItemNo);
}

void TdmAssembly::NextGroup()
{
    const Variant next = SelectValue(*FQ, QStringLiteral("select min(ItemNo) from Item where ItemType = 3 and ItemNo > ?"),
                                     {ItemNo});
    if (!next.isNull())
        OpenGroup(next.toString());
}

void TdmAssembly::PreviousGroup()
{
    const Variant prev = SelectValue(*FQ, QStringLiteral("select max(ItemNo) from Item where ItemType = 3 and ItemNo < ?"),
                                     {ItemNo});
    if (!prev.isNull())
        OpenGroup(prev.toString());
}
