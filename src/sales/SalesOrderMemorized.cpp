// Memorized sales orders: an order stored as a snapshot under a number, and the snapshot copied
// into another order.

#include "SalesOrderDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "ledger/ItemUpdateUnit.h"
#include "ledger/RecurringInvoice.h"
#include "model/xml/NvXMLDocument.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>

using namespace ProjectResourceString;

namespace {

const QString OrderElement = QStringLiteral("SALESORDER");
const QString LineElement = QStringLiteral("ITEMLINE");
const QString ListName = QStringLiteral("TRANSACTIONS");
constexpr int MemorizedOrderType = 55;

void Put(TNvXMLNode& parent, const char* name, const QString& value)
{
    if (!value.isEmpty())
        parent.AddChild(QString::fromLatin1(name))->SetText(value);
}

void PutAmount(TNvXMLNode& parent, const char* name, Currency value) { Put(parent, name, value.ToString()); }

void PutId(TNvXMLNode& parent, const char* name, int id) { Put(parent, name, id > 0 ? QString::number(id) : QString()); }

QString TextOf(const TNvXMLNode& parent, const char* name)
{
    const TNvXMLNode* child = parent.FirstChild(QString::fromLatin1(name));
    return child ? child->Text() : QString();
}

Currency AmountOf(const TNvXMLNode& parent, const char* name)
{
    const QString text = TextOf(parent, name);
    Currency value;
    if (!text.isEmpty() && !Currency::TryFromString(text, value))
        throw EDocumentInvalid();
    return value;
}

int IdOf(const TNvXMLNode& parent, const char* name)
{
    const QString text = TextOf(parent, name);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok)
        throw EDocumentInvalid();
    return id;
}

} // namespace

int TdmSalesOrder::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    const QString number = memorizeNo.trimmed();
    TIBSQL& q = Sql();
    if (number.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("Memorize No")}));
    if (number.length() > 30)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {QStringLiteral("Memorize No")}));
    if (SelectExists(q, QStringLiteral("select 1 from MEMORIZEDETAIL where MEMORIZENO = ?"), {number}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Number '") + number + QLatin1Char('\'')}));
    if (FLines.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));

    TNvXMLDocument doc(QStringLiteral("KESTROVA"), ListName);
    TNvXMLNode& e = *doc.TransactionList().AddChild(OrderElement);
    const TSalesDocumentHeader& h = FHeader;
    PutId(e, "CUSTOMERID", h.CustomerID);
    Put(e, "PONO", FPONo);
    Put(e, "ESTSHIPDATE", FEstShipDate.Value() > 0 ? FEstShipDate.ToQDate().toString(Qt::ISODate) : QString());
    Put(e, "DESCRIPTION", h.Description);
    for (int k = 0; k < 5; ++k)
        Put(e, QStringLiteral("SHIPTO%1").arg(k + 1).toLatin1().constData(), h.ShipTo[k]);
    PutId(e, "SHIPVIA", FShipVia);
    PutId(e, "TERMS", FTerms);
    PutAmount(e, "FREIGHT", h.Freight);
    Put(e, "FOB", FFOB);
    Put(e, "FREIGHTACCNT", FFreightAccount);
    PutAmount(e, "CASHDISCOUNT", h.CashDiscount);
    Put(e, "CASHDISCPC", h.CashDiscPC);
    for (const TSalesDocumentLine& l : FLines) {
        TNvXMLNode& n = *e.AddChild(LineElement);
        Put(n, "ITEMNO", l.ItemNo);
        Put(n, "ITEMOVDESC", l.Description);
        PutAmount(n, "QUANTITY", l.Quantity);
        PutAmount(n, "UNITPRICE", l.UnitPrice);
        Put(n, "DISCPC", l.DiscPC);
        Put(n, "ITEMUNIT", l.ItemUnit);
        PutAmount(n, "UNITRATIO", l.UnitRatio);
        Put(n, "TAXCODES", l.TaxCodes);
        for (int r = 0; r < 10; ++r)
            Put(n, QStringLiteral("ITEMRESERVED%1").arg(r + 1).toLatin1().constData(), l.Reserved[r]);
    }
    const int id = SelectInteger(q, QStringLiteral("select MEMORIZEID from GETMEMORIZEDETAILID"));
    const QString taken = Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Number '") + number + QLatin1Char('\'')});
    try {
        RunInSavepoint(q, [&] {
            ExecSQLValues(q, QStringLiteral("insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, MEMORIZEDATA, TRANSTYPE) "
                                            "values (?, ?, ?, ?, ?)"),
                          {id, number, TextOrNull(description.left(256)), doc.SaveToBytes(), MemorizedOrderType});
            q.Close();
            if (!isAdministrator) {
                ExecSQLValues(q, QStringLiteral("insert into USERS_MEMTRANS (USERID, MEMORIZEID) values (?, ?)"),
                              {UserID(), id});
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

void TdmSalesOrder::LoadMemorizedTransactions(const QStringList& memorizeNos)
{
    if (memorizeNos.isEmpty())
        return;
    // Every snapshot is read and checked before the order is touched.
    std::vector<std::unique_ptr<TNvXMLDocument>> documents;
    for (const QString& number : memorizeNos) {
        TObjCopyDetail reader(&Statement("memorized"));
        reader.LoadMemorizeData(number);
        if (reader.ContentCount() != 1 || reader.Content(0)->NodeName() != OrderElement)
            throw Exception(Format(MSG_SO_MEMORIZED_NOT_ORDER.Text(), {number}));
        documents.push_back(std::move(reader.Document));
    }
    const TSalesDocumentHeader header = FHeader;
    const std::vector<TSalesDocumentLine> lines = FLines;
    const bool wasModified = FModified;
    const QString poNo = FPONo;
    const TDateTime estShipDate = FEstShipDate;
    const int shipVia = FShipVia, terms = FTerms;
    const QString fob = FFOB;
    const QString dpAccount = FDPAccount;
    const QString freightAccount = FFreightAccount;
    const QSet<int> underCost = FUnderCostLines;
    const int nextSeq = NextSeq();
    try {
        for (const auto& doc : documents) {
            const TNvXMLNode& e = *doc->TransactionList().Child(0);
            const int customer = IdOf(e, "CUSTOMERID");
            if (FHeader.CustomerID <= 0 && customer > 0)
                SetCustomerID(customer);
            BeginEdit();
            TSalesDocumentHeader& h = FHeader;
            if (FPONo.isEmpty())
                FPONo = TextOf(e, "PONO").left(30);
            if (FEstShipDate.Value() <= 0 && !TextOf(e, "ESTSHIPDATE").isEmpty()) {
                const QDate date = QDate::fromString(TextOf(e, "ESTSHIPDATE"), Qt::ISODate);
                if (!date.isValid())
                    throw EDocumentInvalid();
                FEstShipDate = TDateTime::FromQDate(date);
            }
            if (h.Description.isEmpty())
                h.Description = TextOf(e, "DESCRIPTION").left(2000);
            for (int k = 0; k < 5; ++k)
                if (h.ShipTo[k].isEmpty())
                    h.ShipTo[k] = TextOf(e, QStringLiteral("SHIPTO%1").arg(k + 1).toLatin1().constData()).left(35);
            // What the snapshot names must still be there and usable, as when the clerk enters it.
            if (FShipVia <= 0)
                SetShipVia(IdOf(e, "SHIPVIA"));
            if (FTerms <= 0)
                SetTerms(IdOf(e, "TERMS"));
            if (h.Freight.Raw() == 0)
                h.Freight = AmountOf(e, "FREIGHT");
            if (FFOB.isEmpty())
                FFOB = TextOf(e, "FOB").left(20);
            if (FFreightAccount.isEmpty())
                SetFreightAccount(TextOf(e, "FREIGHTACCNT").left(30));
            // The lines as they were stored: a grouping line's members follow it and are not
            // expanded again.
            int groupSeq = 0;
            for (int k = 0; k < e.ChildCount(); ++k) {
                const TNvXMLNode& n = *e.Child(k);
                if (n.NodeName() != LineElement)
                    continue;
                TSalesDocumentLine l;
                l.ItemNo = TextOf(n, "ITEMNO").trimmed();
                if (l.ItemNo == QLatin1String("-1"))
                    throw Exception(Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
                l.ItemUnit = TextOf(n, "ITEMUNIT");
                l.Seq = 0;   // an entered line: its unit is checked and its ratio read
                LoadItem(l);
                TPostItem::CheckItemNotParent(Sql(), l.ItemNo);
                l.Seq = -1;
                l.Description = TextOf(n, "ITEMOVDESC").left(240);
                l.Quantity = AmountOf(n, "QUANTITY");
                if (l.Quantity.Raw() <= 0)
                    throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
                l.UnitPrice = AmountOf(n, "UNITPRICE");
                l.DiscPC = TextOf(n, "DISCPC").trimmed();
                l.TaxCodes = TextOf(n, "TAXCODES").trimmed().left(3);
                for (int r = 0; r < 10; ++r)
                    l.Reserved[r] = TextOf(n, QStringLiteral("ITEMRESERVED%1").arg(r + 1).toLatin1().constData()).left(80);
                if (groupSeq > 0 && l.Description.trimmed().startsWith(QLatin1String("--")))
                    l.GroupSeq = groupSeq;
                else
                    groupSeq = 0;
                const int i = InsertLine(l);
                if (FLines[size_t(i)].ItemType == 3)
                    groupSeq = FLines[size_t(i)].Seq;
            }
            const QString formula = TextOf(e, "CASHDISCPC").trimmed();
            if (!formula.isEmpty() && formula != QLatin1String("0")) {
                if (!IsValidDiscountFormula(formula))
                    throw Exception(MSG_DISCOUNT_MORE100.Text());
                h.CashDiscPC = formula;
            } else {
                h.CashDiscPC.clear();
                h.CashDiscount = AmountOf(e, "CASHDISCOUNT");
            }
            Recompute();
        }
    } catch (...) {
        FHeader = header;
        FLines = lines;
        FModified = wasModified;
        FPONo = poNo;
        FEstShipDate = estShipDate;
        FShipVia = shipVia;
        FTerms = terms;
        FFOB = fob;
        FDPAccount = dpAccount;
        FFreightAccount = freightAccount;
        FUnderCostLines = underCost;
        SetNextSeq(nextSeq);
        throw;
    }
}

void TdmSalesOrder::LoadMemorizedTransaction(int memorizeID)
{
    TIBSQL& q = Statement("memorized");
    ExecSQLValues(q, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"), {memorizeID});
    const bool found = !q.Eof();
    const QString number = found ? q.Fields(0).AsString() : QString();
    q.Close();
    if (!found)
        throw Exception(MSG_DATAHASDELETE.Text());
    LoadMemorizedTransactions({number});
}
