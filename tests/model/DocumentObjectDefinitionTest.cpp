// The document objects as the report designer, the mapper and the exchange see them: which
// column, caption and XML element each of the telling properties has, the fixed value that
// tells invoices from deliveries in their shared tables, and the sales-return drill-down of an
// invoice's return amount.

#include "model/NvModelRegistration.h"
#include "model/objects/NvObjPurchase.h"
#include "model/objects/NvObjSales.h"
#include "model/objects/NvObjSettlement.h"
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"
#include "model/xml/NvXMLDocument.h"
#include "model/xml/NvXMLObj.h"
#include <gtest/gtest.h>

namespace docdef {

struct TDefinitionCase {
    const char* ClassName;
    const char* Property;
    const char* Column; // "" for none
    const char* Caption; // nullptr: not checked
    const char* Tag; // "" for none
    int KeyMode = 0;
};

std::unique_ptr<TNvCustomObject> NewPrepared(const char* className)
{
    const TNvClassInfo* cls = TRegisterObject::Instance().FindClass(QLatin1String(className));
    EXPECT_NE(cls, nullptr) << className;
    if (!cls)
        return nullptr;
    std::unique_ptr<TNvObject> obj = cls->Create();
    auto* table = dynamic_cast<TNvCustomObject*>(obj.get());
    EXPECT_NE(table, nullptr) << className;
    if (!table)
        return nullptr;
    obj.release();
    std::unique_ptr<TNvCustomObject> result(table);
    result->PrepareXMLKeys();
    return result;
}

class DocumentObjectDefinition : public ::testing::Test {
protected:
    void SetUp() override { RegisterBusinessObjects(); }
    void TearDown() override
    {
        TRegisterObject::Instance().Clear();
        TNvLookupTargets::Clear();
    }
};

QStringList LineNames(const TNvXMLNode& node)
{
    QStringList names;
    for (int i = 0; i < node.ChildCount(); ++i)
        names << node.Child(i)->NodeName();
    return names;
}

// The object written alone into a new exchange document, read back from its text.
std::unique_ptr<TNvXMLDocument> Written(TNvCustomObjectTable& obj)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLWriterObj writer(&doc);
    obj.WriteXML(writer);
    writer.Finish();
    return TNvXMLDocument::LoadFromBytes(doc.SaveToBytes(), QStringLiteral("TRANSACTIONS"));
}

} // namespace docdef

using namespace docdef;

TEST_F(DocumentObjectDefinition, TellingPropertiesHaveTheirColumnsCaptionsAndElements)
{
    const TDefinitionCase cases[] = {
        // Lines: the line number is the XML key under KeyID; taxable amounts are stored but
        // not exchanged; the group line number is exchanged but not stored.
        {"TNvObjSalesInvoiceDet", "Seq", "SEQ", nullptr, "KeyID", 1},
        {"TNvObjSalesInvoiceDet", "TaxableAmount1", "TAXABLEAMOUNT1", "", ""},
        {"TNvObjSalesInvoiceDet", "GroupSeq", "", nullptr, "GROUPSEQ"},
        // Sales order lines keep their discount on DISCPC, quotation lines on ITEMDISCPC; the
        // shipped quantity of a quotation line is stored on QTYSHIP and not exchanged.
        {"TNvObjSalesOrderDet", "ItemDiscPC", "DISCPC", "Disc %", "DISCPC"},
        {"TNvObjQuotationDet", "ItemDiscPC", "ITEMDISCPC", "Disc %", "ITEMDISCPC"},
        {"TNvObjQuotationDet", "QtyShipped", "QTYSHIP", nullptr, ""},
        {"TNvObjSalesOrderDet", "QtyShipped", "QTYSHIPPED", nullptr, "QTYSHIPPED"},
        // An order keeps the settlement columns of its base without captions.
        {"TNvObjSalesOrder", "DownPayment", "DPAMOUNT", "", ""},
        {"TNvObjSalesOrder", "Owing", "OWING", "", ""},
        // A purchase order exchanges its references under the ...REF elements, the purchase
        // invoice under the ...ID ones.
        {"TNvObjPurchaseOrder", "VendorID", "VENDORID", nullptr, "VENDORREF"},
        {"TNvObjPurchaseOrder", "TemplateID", "TEMPLATEID", nullptr, "TEMPLATEREF"},
        {"TNvObjPurchaseOrder", "Tax1ID", "TAX1ID", nullptr, "TAX1REF"},
        {"TNvObjPurchaseOrder", "Tax2ID", "TAX2ID", nullptr, "TAX2REF"},
        {"TNvObjPurchaseOrder", "FreightAccntID", "FREIGHTACCNT", nullptr, "FREIGHTACCNTREF"},
        {"TNvObjPurchaseOrder", "TermsID", "TERMID", "Term", "TERMREF"},
        {"TNvObjPurchaseOrder", "DPAccountID", "DPACCOUNT", nullptr, "DPACCOUNTREF"},
        {"TNvObjPurchaseInvoice", "VendorID", "VENDORID", nullptr, "VENDORID"},
        {"TNvObjPurchaseInvoice", "Tax1ID", "TAX1ID", nullptr, "TAX1ID"},
        {"TNvObjPurchaseInvoice", "TermsID", "TERMSID", nullptr, "TERMSID"},
        {"TNvObjPurchaseOrderDet", "UnitPrice", "BRUTOUNITPRICE", nullptr, nullptr},
        // A requisition has no template.
        {"TNvObjRequisition", "TemplateID", "", "", ""},
        // A receipt is found by its form number; a receipt line names the invoice it pays, a
        // payment line the purchase invoice twice.
        {"TNvObjCustomerReceipt", "InvoiceNo", "SEQUENCENO", nullptr, "SEQUENCENO", 1},
        {"TNvObjVendorPayment", "InvoiceNo", "SEQUENCENO", nullptr, "SEQUENCENO", 1},
        {"TNvObjInvoiceReceipt", "InvoiceID", "ARINVOICEID", nullptr, "ARINVOICEID"},
        {"TNvObjInvoiceReceipt", "Seq", "SEQ", nullptr, "KeyID", 1},
        {"TNvObjInvoiceCheque", "InvoiceID", "APINVOICEID", nullptr, "APINVOICEID"},
        {"TNvObjInvoiceCheque", "InvoiceIdBySeq", "APINVOICEID", nullptr, "APINVOICESEQUENCE"},
        // The discount of a receipt line is on DISCACCOUNTID, of a payment line on DISCACCOUNT;
        // both travel as DISCACCOUNT.
        {"TNvObjInvoiceDiscount", "DiscAccountID", "DISCACCOUNTID", nullptr, "DISCACCOUNT"},
        {"TNvObjChequeDiscount", "DiscAccountID", "DISCACCOUNT", nullptr, "DISCACCOUNT"},
        // A receipt has no branch column; a vendor payment keeps the table base's.
        {"TNvObjCustomerReceipt", "BranchCodeID", "", "", nullptr},
        {"TNvObjVendorPayment", "BranchCodeID", "BRANCHCODEID", "Branch", nullptr},
        // A sales return line names the returned document three ways on one column.
        {"TNvObjSalesReturnDet", "InvDO", "INVDO", nullptr, "INVDO"},
        {"TNvObjSalesReturnDet", "InvId", "INVDO", nullptr, "INVID"},
        {"TNvObjSalesReturnDet", "DOId", "INVDO", nullptr, "DOID"},
    };
    for (const TDefinitionCase& c : cases) {
        SCOPED_TRACE(std::string(c.ClassName) + "." + c.Property);
        auto obj = NewPrepared(c.ClassName);
        ASSERT_NE(obj, nullptr);
        TNvObjectProperty* p = obj->PropertyByName(QLatin1String(c.Property));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->FieldName(), QLatin1String(c.Column));
        if (c.Caption)
            EXPECT_EQ(p->Caption(), QString::fromUtf8(c.Caption));
        if (c.Tag) {
            EXPECT_EQ(p->GetXMLProperty().TagName(), QLatin1String(c.Tag));
            EXPECT_EQ(int(p->GetXMLProperty().KeyMode()), c.KeyMode);
        }
    }
}

TEST_F(DocumentObjectDefinition, InvoicesAndDeliveriesSharingATableCarryTheirFixedKindFromCreation)
{
    struct TKindCase {
        std::unique_ptr<TNvObjectInvoice> Object;
        const char* Table;
        const char* Column;
        int Kind;
        // The kind is part of the record's identity beside its number, except for the invoice
        // a receipt pays, which is found by its number whatever its kind.
        bool KindIsKey = true;
    };
    TKindCase cases[] = {
        {NvNew<TNvObjSalesInvoice>(), "ARINV", "DELIVERYORDER", 0},
        {NvNew<TNvObjSalesDPInvoice>(), "ARINV", "DELIVERYORDER", 0},
        {NvNew<TNvObjDeliveryOrder>(), "ARINV", "DELIVERYORDER", 1},
        {NvNew<TNvObjARInvoice>(), "ARINV", "DELIVERYORDER", -1, false},
        {NvNew<TNvObjPurchaseInvoice>(), "APINV", "POSTED", 1},
        {NvNew<TNvObjReceiveItem>(), "APINV", "POSTED", 0},
    };
    for (TKindCase& c : cases) {
        SCOPED_TRACE(c.Object->ClassName().toStdString());
        EXPECT_EQ(c.Object->GetTableName(), QLatin1String(c.Table));
        EXPECT_EQ(c.Object->ReceiveDelivery.FieldName(), QLatin1String(c.Column));
        EXPECT_EQ(c.Object->ReceiveDelivery.GetValue(), Variant(c.Kind));
        EXPECT_EQ(c.Object->UniqueKeys().IndexOf(&c.Object->ReceiveDelivery) > 0, c.KindIsKey);
        EXPECT_GT(c.Object->UniqueKeys().IndexOf(&c.Object->InvoiceNo), 0);
    }
}

TEST_F(DocumentObjectDefinition, TheReturnAmountOpensTheReturnsOfTheYearBeforeAndAfter)
{
    struct TDayCase {
        QDate Today;
        const char* From;
        const char* To;
    };
    const TDayCase days[] = {
        {QDate(2027, 1, 4), "PARAMDATE1#=#'4/1/2026'", "PARAMDATE2#=#'4/1/2028'"},
        {QDate(2026, 12, 31), "PARAMDATE1#=#'31/12/2025'", "PARAMDATE2#=#'31/12/2027'"},
        // A leap day has no namesake a year away: the last day of that February is taken, so the
        // report is never handed a date that does not exist.
        {QDate(2028, 2, 29), "PARAMDATE1#=#'28/2/2027'", "PARAMDATE2#=#'28/2/2029'"},
    };
    for (const TDayCase& d : days) {
        SCOPED_TRACE(d.Today.toString(Qt::ISODate).toStdString());
        const QStringList lines = TNvObjCustomSalesInvoice::ReturnDrillDownLines(d.Today);
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], QStringLiteral("PAGENAME##TNvxReportSalesReturnList"));
        EXPECT_EQ(lines[1], QStringLiteral("ARREFUND_ARINVOICEID.INVOICENO#LIKE#ARINV.INVOICENO"));
        EXPECT_EQ(lines[2], QLatin1String(d.From));
        EXPECT_EQ(lines[3], QLatin1String(d.To));
    }
    // Each invoice kind takes the lines of the day it is created, as a report script (no
    // conditional page lines).
    std::vector<std::unique_ptr<TNvObjCustomSalesInvoice>> invoices;
    invoices.push_back(NvNew<TNvObjSalesInvoice>());
    invoices.push_back(NvNew<TNvObjDeliveryOrder>());
    for (const auto& inv : invoices) {
        SCOPED_TRACE(inv->ClassName().toStdString());
        EXPECT_FALSE(inv->ReturnAmount.DrillDown());
        EXPECT_EQ(inv->ReturnAmount.DrillDownScript(), TNvObjCustomSalesInvoice::ReturnDrillDownLines(QDate::currentDate()));
    }
}

// A line whose class names its own element travels under that name, not under the detail
// element name its base gives: the three lines of a price analysis, the expense lines of a
// purchase invoice. Lines read back into their lists, also from a document that carries them
// under the detail element name.
TEST_F(DocumentObjectDefinition, LinesTravelUnderTheirClassesOwnElements)
{
    auto ppa = NvNew<TNvObjProjectPriceAnalysis>();
    ppa->Append();
    ppa->AnalysisNo.SetXMLValue(QStringLiteral("AHS-01"));
    auto addLine = [](TNvObjDetailsTable& list, int seq) {
        auto* line = static_cast<TNvCustomObjectDetail*>(list.ObjectList.AddNew());
        line->SetState(0);
        line->Seq.SetXMLValue(QString::number(seq));
    };
    addLine(ppa->Details, 1);
    addLine(ppa->Details, 2);
    addLine(ppa->DetailsCost, 1);
    addLine(ppa->DetailsMulti, 1);
    auto doc = Written(*ppa);
    TNvXMLNode& list = doc->TransactionList();
    ASSERT_EQ(list.ChildCount(), 1);
    TNvXMLNode* element = list.Child(0);
    EXPECT_EQ(element->NodeName(), QStringLiteral("PROJECTPRICEANALYSIS"));
    // The three lists follow the inherited id and come before the analysis's own fields, in
    // their order.
    const QStringList names = LineNames(*element);
    const int own = int(names.indexOf(QStringLiteral("ANALYSISNO")));
    ASSERT_GE(own, 5);
    EXPECT_EQ(names.mid(own - 4, 4), (QStringList{"PPAMATERIAL", "PPAMATERIAL", "PPACOST", "PPAMULTI"}));
    EXPECT_FALSE(names.contains(QStringLiteral("ITEMLINE")));

    auto back = NvNew<TNvObjProjectPriceAnalysis>();
    TNvXMLReaderObj reader(doc.get(), element);
    back->ReadXML(reader);
    EXPECT_EQ(back->AnalysisNo.GetText(), QStringLiteral("AHS-01"));
    EXPECT_EQ(back->Details.ObjectList.Count(), 2);
    EXPECT_EQ(back->DetailsCost.ObjectList.Count(), 1);
    EXPECT_EQ(back->DetailsMulti.ObjectList.Count(), 1);
    EXPECT_EQ(static_cast<TNvCustomObjectDetail*>(back->Details.ObjectList.GetItem(2))->Seq.GetValue(), Variant(2));

    // A purchase invoice: item lines under ITEMLINE, expense lines under APINVDET.
    auto pi = NvNew<TNvObjPurchaseInvoice>();
    pi->Append();
    pi->InvoiceNo.SetXMLValue(QStringLiteral("PI-1"));
    addLine(pi->Details, 1);
    addLine(pi->DetailsInvoice, 1);
    auto piDoc = Written(*pi);
    const QStringList piNames = LineNames(*piDoc->TransactionList().Child(0));
    EXPECT_TRUE(piNames.contains(QStringLiteral("ITEMLINE")));
    EXPECT_TRUE(piNames.contains(QStringLiteral("APINVDET")));
    EXPECT_FALSE(piNames.contains(QStringLiteral("ACCOUNTLINE")));

    // A document that carries the lines under the detail element names still reads whole.
    QByteArray text = doc->SaveToBytes();
    for (const auto& [mine, detail] : {std::pair{"PPAMATERIAL", "ITEMLINE"}, std::pair{"PPACOST", "COSTLINE"},
                                       std::pair{"PPAMULTI", "MULTILINE"}})
    {
        text.replace(QByteArray("<").append(mine), QByteArray("<").append(detail));
        text.replace(QByteArray("</").append(mine), QByteArray("</").append(detail));
    }
    ASSERT_TRUE(text.contains("<COSTLINE"));
    auto olderDoc = TNvXMLDocument::LoadFromBytes(text, QStringLiteral("TRANSACTIONS"));
    auto older = NvNew<TNvObjProjectPriceAnalysis>();
    TNvXMLReaderObj olderReader(olderDoc.get(), olderDoc->TransactionList().Child(0));
    older->ReadXML(olderReader);
    EXPECT_EQ(older->Details.ObjectList.Count(), 2);
    EXPECT_EQ(older->DetailsCost.ObjectList.Count(), 1);
    EXPECT_EQ(older->DetailsMulti.ObjectList.Count(), 1);
}
