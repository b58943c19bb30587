// What orders and quotations share of memorized documents: the lines of a snapshot, storing a
// snapshot under a number and reading snapshots back.

#include "SalesDocumentDM.h"
#include "SalesMemorizedXml.h"

#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "posting/ItemUpdateUnit.h"
#include "ledger/RecurringInvoice.h"
#include "rtl/Format.h"

using namespace ProjectResourceString;
using namespace salesmemorized;

namespace {

const QString LineElement = QStringLiteral("ITEMLINE");

// The argument counts from 0 and the stored names from 1: r = 0 gives ITEMRESERVED1 and r = 9
// gives ITEMRESERVED10. Writer and reader both build the name here, so the two cannot drift apart.
QString Reserved(int r) { return QStringLiteral("ITEMRESERVED%1").arg(r + 1); }

} // namespace

// Writes one ITEMLINE child per line, in the order of FLines. That order is part of the data: a
// line's group is not stored, and TakeMemorizedLines works it out again from which line follows
// which.
void TdmSalesDocument::PutMemorizedLines(TNvXMLNode& e, bool withAnalysis) const
{
    for (const TSalesDocumentLine& l : FLines) {
        TNvXMLNode& n = *e.AddChild(LineElement);
        Put(n, QStringLiteral("ITEMNO"), l.ItemNo);
        Put(n, QStringLiteral("ITEMOVDESC"), l.Description);
        PutAmount(n, QStringLiteral("QUANTITY"), l.Quantity);
        PutAmount(n, QStringLiteral("UNITPRICE"), l.UnitPrice);
        Put(n, QStringLiteral("DISCPC"), l.DiscPC);
        Put(n, QStringLiteral("ITEMUNIT"), l.ItemUnit);
        PutAmount(n, QStringLiteral("UNITRATIO"), l.UnitRatio);
        Put(n, QStringLiteral("TAXCODES"), l.TaxCodes);
        for (int r = 0; r < 10; ++r)
            Put(n, Reserved(r), l.Reserved[r]);
        if (withAnalysis) {
            Put(n, QStringLiteral("DEPTNO"), l.DeptNo);
            Put(n, QStringLiteral("PROJECTNO"), l.ProjectNo);
        }
    }
}

void TdmSalesDocument::TakeMemorizedLines(const TNvXMLNode& e, bool withAnalysis)
{
    TSalesDocumentHeader& h = FHeader;
    // The lines as they were stored: a grouping line's members follow it and are not expanded
    // again.
    int groupSeq = 0;
    for (int k = 0; k < e.ChildCount(); ++k) {
        const TNvXMLNode& n = *e.Child(k);
        if (n.NodeName() != LineElement)
            continue;
        TSalesDocumentLine l;
        l.ItemNo = TextOf(n, QStringLiteral("ITEMNO")).trimmed();
        if (l.ItemNo == QLatin1String("-1"))
            throw Exception(Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
        l.ItemUnit = TextOf(n, QStringLiteral("ITEMUNIT"));
        l.Seq = 0;   // an entered line: its unit is checked and its ratio read
        LoadItem(l);
        TPostItem::CheckItemNotParent(*FSQL, l.ItemNo);
        l.Seq = -1;
        // These fields are filled after LoadItem, so the snapshot's own text, price, discount and
        // tax codes win over anything the item load put there.
        l.Description = TextOf(n, QStringLiteral("ITEMOVDESC")).left(240);
        l.Quantity = AmountOf(n, QStringLiteral("QUANTITY"));
        if (l.Quantity.Raw() <= 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
        l.UnitPrice = AmountOf(n, QStringLiteral("UNITPRICE"));
        l.DiscPC = TextOf(n, QStringLiteral("DISCPC")).trimmed();
        l.TaxCodes = TextOf(n, QStringLiteral("TAXCODES")).trimmed().left(3);
        for (int r = 0; r < 10; ++r)
            l.Reserved[r] = TextOf(n, Reserved(r)).left(80);
        // A member is known by its place and its text. After a grouping line with Seq 5, the lines
        // "-- bolt" and "-- nut" get GroupSeq 5; a following "Lamp" resets groupSeq to 0, so a
        // later "--" line stands alone.
        if (groupSeq > 0 && l.Description.trimmed().startsWith(QLatin1String("--")))
            l.GroupSeq = groupSeq;
        else
            groupSeq = 0;
        // The line is read back from FLines by the returned index, because the Seq its members
        // refer to is the one it has there and not the -1 set above.
        const int i = InsertLine(l);
        if (FLines[size_t(i)].ItemType == 3)
            groupSeq = FLines[size_t(i)].Seq;
        if (withAnalysis) {
            // As the clerk would enter them: each still in use. A group line's members have their own.
            const QString dept = TextOf(n, QStringLiteral("DEPTNO")), project = TextOf(n, QStringLiteral("PROJECTNO"));
            if (!dept.isEmpty())
                SetLineDeptNo(i, dept);
            if (!project.isEmpty())
                SetLineProjectNo(i, project);
        }
    }
    // A formula wins over an amount. With "10" in CASHDISCPC the stored CASHDISCOUNT is not read;
    // with an empty text or "0" the formula is cleared and the amount is taken instead.
    const QString formula = TextOf(e, QStringLiteral("CASHDISCPC")).trimmed();
    if (!formula.isEmpty() && formula != QLatin1String("0")) {
        if (!IsValidDiscountFormula(formula))
            throw Exception(MSG_DISCOUNT_MORE100.Text());
        h.CashDiscPC = formula;
    } else {
        h.CashDiscPC.clear();
        h.CashDiscount = AmountOf(e, QStringLiteral("CASHDISCOUNT"));
    }
    Recompute();
}

// Checks the number and the lines before an id is drawn, then returns the id of the new row. The
// number is compared and stored trimmed, and may have 30 characters.
int TdmSalesDocument::StoreMemorized(const TNvXMLDocument& doc, const QString& memorizeNo, const QString& description,
                                     bool isAdministrator, int transType)
{
    const QString number = memorizeNo.trimmed();
    TIBSQL& q = *FSQL;
    const QString taken = Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Number '") + number + QLatin1Char('\'')});
    if (number.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("Memorize No")}));
    if (number.length() > 30)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {QStringLiteral("Memorize No")}));
    // This catches a number already visible to this transaction. One that another user stores at
    // the same time gets past it and is reported with the same message by the catch below.
    if (SelectExists(q, QStringLiteral("select 1 from MEMORIZEDETAIL where MEMORIZENO = ?"), {number}))
        throw Exception(taken);
    if (FLines.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    const int id = SelectInteger(q, QStringLiteral("select MEMORIZEID from GETMEMORIZEDETAILID"));
    try {
        // Both inserts share one savepoint, so a failure on the user row does not leave the
        // snapshot stored without its user.
        RunInSavepoint(q, [&] {
            ExecSQLValues(q, QStringLiteral("insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, MEMORIZEDATA, TRANSTYPE) "
                                            "values (?, ?, ?, ?, ?)"),
                          {id, number, TextOrNull(description.left(256)), doc.SaveToBytes(), transType});
            q.Close();
            // A snapshot stored by a user who is not an administrator is tied to that user; one
            // stored by an administrator gets no such row.
            if (!isAdministrator) {
                ExecSQLValues(q, QStringLiteral("insert into USERS_MEMTRANS (USERID, MEMORIZEID) values (?, ?)"),
                              {FUserID, id});
                q.Close();
            }
        });
    } catch (const std::exception& e) {
        // Another clerk stored the number meanwhile, or is storing it now.
        const TIBErrorKind kind = ClassifyIBError(e);
        if (kind == TIBErrorKind::UniqueKey || kind == TIBErrorKind::RowHeld)
            throw Exception(taken);
        throw;
    }
    return id;
}

// The result follows the order of memorizeNos. The first number whose content is not exactly one
// node named element ends the whole read with the caller's message from notOne, so no partial list
// is returned.
std::vector<std::unique_ptr<TNvXMLDocument>> TdmSalesDocument::ReadMemorized(
    const QStringList& memorizeNos, const QString& element, const std::function<QString(const QString&)>& notOne)
{
    std::vector<std::unique_ptr<TNvXMLDocument>> documents;
    for (const QString& number : memorizeNos) {
        TObjCopyDetail reader(&Statement("memorized"));
        reader.LoadMemorizeData(number);
        if (reader.ContentCount() != 1 || reader.Content(0)->NodeName() != element)
            throw Exception(notOne(number));
        // The document is moved out because the reader is destroyed at the end of this pass.
        documents.push_back(std::move(reader.Document));
    }
    return documents;
}

QString TdmSalesDocument::MemorizedNumber(int memorizeID)
{
    TIBSQL& q = Statement("memorized");
    ExecSQLValues(q, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"), {memorizeID});
    // The result is copied and the statement closed before the throw, so a missing row does not
    // leave the shared "memorized" statement open.
    const bool found = !q.Eof();
    const QString number = found ? q.Fields(0).AsString() : QString();
    q.Close();
    if (!found)
        throw Exception(MSG_DATAHASDELETE.Text());
    return number;
}
