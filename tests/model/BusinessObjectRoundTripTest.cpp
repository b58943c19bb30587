// Every business class through the whole round trip, one row per class: create, save through
// the mapper, load, write XML, read it into a fresh object, save it again over the stored row,
// and compare every property at each step.
#include "BusinessObjectFixture.h"
#include "fb/IBError.h"
#include "model/objects/NvObjBranchCodes.h"
#include "model/objects/NvObjCompany.h"
#include "model/objects/NvObjCurrency.h"
#include "model/objects/NvObjCustType.h"
#include "model/objects/NvObjPersonData.h"
#include "model/objects/NvObjProject.h"
#include "model/objects/NvObjPurchase.h"
#include "model/objects/NvObjSales.h"
#include "model/objects/NvObjSalesman.h"
#include "model/objects/NvObjSettlement.h"
#include "model/objects/NvObjDefAccnt.h"
#include "model/objects/NvObjDepartment.h"
#include "model/objects/NvObjGLAccnt.h"
#include "model/objects/NvObjItem.h"
#include "model/objects/NvObjItemAdj.h"
#include "model/objects/NvObjJV.h"
#include "model/objects/NvObjManufacture.h"
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/objects/NvObjRecurring.h"
#include "model/objects/NvObjUsers.h"
#include "model/objects/NvObjFixAsset.h"
#include "model/objects/NvObjPECurrency.h"
#include "model/objects/NvObjReconciliation.h"
#include "model/objects/NvObjShipment.h"
#include "model/objects/NvObjTax.h"
#include "model/objects/NvObjTemplate.h"
#include "model/objects/NvObjTermopmt.h"

using namespace botest;

namespace {

// Both table-driven tests below walk this list. Within one test the rows share a company and the
// cache of seeded records, so a record seeded for an earlier row also serves later ones. A row's
// place in the list decides its salt, so a row added in the middle changes the sample values of
// those after it. The list is built on the first call and keeps references and pointers to the
// class infos, which must therefore outlive it.
const std::vector<RoundTripCase>& RoundTripCases()
{
    // Values go by position: class, lines, adjustment, XML only, master, undefined tag, own
    // reference. A row such as {X, 0, nullptr, false, &M, true} is a line class X saved alone
    // under the seeded row of M, whose XML writing must raise. A member put into the middle of
    // RoundTripCase would shift the values of the rows that reach beyond it.
    static const std::vector<RoundTripCase> cases = {
        {TNvObjTemplate::ClassInfo()},
        {TNvObjCompany::ClassInfo()},
        {TNvObjPECurrency::ClassInfo()},
        {TNvObjDefAccnt::ClassInfo()},
        {TNvObjCurrency::ClassInfo()},
        {TNvObjGLAccnt::ClassInfo(), 0,
         [](TNvCustomObjectTable& o) { static_cast<TNvObjGLAccnt&>(o).AccountType.SetSmallint(18); }},
        {TNvObjReconciliation::ClassInfo()},
        {TNvObjDepartment::ClassInfo()},
        {TNvObjSimpleDepartment::ClassInfo()},
        {TNvObjTax::ClassInfo()},
        {TNvObjSimpleTax::ClassInfo()},
        {TNvObjTermopmt::ClassInfo()},
        {TNvObjShipment::ClassInfo()},
        {TNvObjBranchCodes::ClassInfo()},
        {TNvObjComissionRange::ClassInfo()},
        {TNvObjSalesmanComission::ClassInfo()},
        {TNvObjSalesman::ClassInfo()},
        {TNvObjCustType::ClassInfo()},
        {TNvObjContact::ClassInfo()},
        {TNvObjPersonData::ClassInfo(), 0, [](TNvCustomObjectTable& o) { static_cast<TNvObjPersonData&>(o).PersonType.SetSmallint(0); }},
        {TNvObjSimplePersonData::ClassInfo(), 0,
         [](TNvCustomObjectTable& o) { static_cast<TNvObjPersonData&>(o).PersonType.SetSmallint(1); }},
        {TNvObjCustomer::ClassInfo()},
        {TNvObjSimpleCustomer::ClassInfo()},
        {TNvObjVendor::ClassInfo()},
        {TNvObjSimpleVendor::ClassInfo()},
        {TNvObjItemCategory::ClassInfo()},
        {TNvObjGrouping::ClassInfo(), 0, nullptr, true},
        {TNvObjGroupingReport::ClassInfo()},
        {TNvObjItemComission::ClassInfo(), 0, nullptr, true},
        {TNvObjItem::ClassInfo(), 0, [](TNvCustomObjectTable& o) { static_cast<TNvObjItem&>(o).ItemType.SetInteger(2); }},
        {TNvObjReorderItem::ClassInfo(), 0, [](TNvCustomObjectTable& o) { static_cast<TNvObjItem&>(o).ItemType.SetInteger(3); }},
        {TNvObjSimpleItem::ClassInfo(), 0, [](TNvCustomObjectTable& o) { static_cast<TNvObjItem&>(o).ItemType.SetInteger(1); }},
        {TNvObjWareHS::ClassInfo()},
        {TNvObjSimpleWareHS::ClassInfo()},
        {TNvObjProject::ClassInfo(), 2},
        {TNvObjSimpleProject::ClassInfo()},
        {TNvObjGeneralProject::ClassInfo()},
        {TNvObjContractorProject::ClassInfo()},
        {TNvObjProjectJob::ClassInfo(), 2},
        {TNvObjSimpleProjectJob::ClassInfo(), 1},
        {TNvObjProjectJobItem::ClassInfo(), 0, nullptr, false, &TNvObjProjectJob::ClassInfo()},
        {TNvObjProjectJobCost::ClassInfo(), 0, nullptr, false, &TNvObjProjectJob::ClassInfo()},
        {TNvObjProjectJobMulti::ClassInfo(), 0, nullptr, false, &TNvObjProjectJob::ClassInfo()},
        {TNvObjProjectCost::ClassInfo()},
        {TNvObjQuotation::ClassInfo(), 2},
        {TNvObjQuotationDet::ClassInfo(), 0, nullptr, false, &TNvObjQuotation::ClassInfo()},
        {TNvObjSalesOrder::ClassInfo(), 2},
        {TNvObjSalesOrderDet::ClassInfo(), 0, nullptr, false, &TNvObjSalesOrder::ClassInfo()},
        {TNvObjSalesInvoice::ClassInfo(), 2},
        {TNvObjARInvoice::ClassInfo(), 1},
        {TNvObjDeliveryOrder::ClassInfo(), 2},
        {TNvObjSalesDPInvoice::ClassInfo(), 1},
        {TNvObjSalesInvoiceDet::ClassInfo(), 0, nullptr, false, &TNvObjSalesInvoice::ClassInfo()},
        {TNvObjUsedDPDet::ClassInfo(), 0, nullptr, true},
        {TNvObjARDPDet::ClassInfo(), 0, nullptr, false, &TNvObjSalesInvoice::ClassInfo()},
        {TNvObjSODPLookup::ClassInfo(), 0, nullptr, true},
        {TNvObjRequisition::ClassInfo(), 2},
        {TNvObjRequisitionDet::ClassInfo(), 0, nullptr, false, &TNvObjRequisition::ClassInfo()},
        {TNvObjPurchaseOrder::ClassInfo(), 2},
        {TNvObjPurchaseOrderDet::ClassInfo(), 0, nullptr, false, &TNvObjPurchaseOrder::ClassInfo()},
        {TNvObjPurchaseInvoice::ClassInfo(), 2},
        {TNvObjReceiveItem::ClassInfo(), 2},
        {TNvObjPurchaseDPInvoice::ClassInfo(), 1},
        {TNvObjPurchaseInvoiceBySeq::ClassInfo(), 1},
        {TNvObjReceiveItemBySeq::ClassInfo(), 1},
        {TNvObjPurchaseItemDet::ClassInfo(), 0, nullptr, false, &TNvObjPurchaseInvoice::ClassInfo()},
        {TNvObjPurchaseInvoiceDet::ClassInfo(), 0, nullptr, false, &TNvObjPurchaseInvoice::ClassInfo()},
        {TNVObjAPDPDet::ClassInfo(), 0, nullptr, false, &TNvObjPurchaseInvoice::ClassInfo()},
        {TNvObjPODPLookup::ClassInfo(), 0, nullptr, true},
        // What later receipts use of its overpayment the database keeps from their rows, and never
        // above the overpayment: none uses it here.
        {TNvObjCustomerReceipt::ClassInfo(), 2,
         [](TNvCustomObjectTable& o) { static_cast<TNvObjCustomerReceipt&>(o).OverPayUsed.SetCurrency(Currency()); }},
        {TNvObjInvoiceReceipt::ClassInfo(), 0, nullptr, false, &TNvObjCustomerReceipt::ClassInfo()},
        {TNvObjInvoiceDiscount::ClassInfo()},
        {TNvObjVendorPayment::ClassInfo(), 2},
        {TNvObjSimpleVendorPayment::ClassInfo(), 1},
        {TNvObjInvoiceCheque::ClassInfo(), 0, nullptr, false, &TNvObjVendorPayment::ClassInfo()},
        {TNvObjChequeDiscount::ClassInfo()},
        {TNvObjSalesReturn::ClassInfo(), 2},
        {TNvObjSalesReturnDet::ClassInfo(), 0, nullptr, false, &TNvObjSalesReturn::ClassInfo()},
        {TNvObjPurchaseReturn::ClassInfo(), 2},
        {TNvObjPurchaseReturnDet::ClassInfo(), 0, nullptr, false, &TNvObjPurchaseReturn::ClassInfo()},
        {TNvObjSerialNumbers::ClassInfo()},
        // Project analysis.
        {TNvObjProjectSurvey::ClassInfo(), 2},
        {TNvObjProjectSurveyDet::ClassInfo(), 0, nullptr, false, &TNvObjProjectSurvey::ClassInfo()},
        {TNvObjProjectStandardCost::ClassInfo(), 2},
        {TNvObjProjectStandardCostDet::ClassInfo(), 0, nullptr, false, &TNvObjProjectStandardCost::ClassInfo()},
        {TNvObjWpaCategory::ClassInfo()},
        {TNvObjProjectPriceAnalysis::ClassInfo(), 2},
        {TNvObjPPAMaterial::ClassInfo(), 0, nullptr, false, &TNvObjProjectPriceAnalysis::ClassInfo()},
        {TNvObjPPACost::ClassInfo(), 0, nullptr, false, &TNvObjProjectPriceAnalysis::ClassInfo()},
        {TNvObjPPAMulti::ClassInfo(), 0, nullptr, false, &TNvObjProjectPriceAnalysis::ClassInfo()},
        {TNvObjMatInUsed::ClassInfo()},
        // Ledger documents.
        {TNvObjJV::ClassInfo(), 2},
        {TNvObjOtherDeposit::ClassInfo(), 2},
        {TNvObjOtherPayment::ClassInfo(), 2},
        {TNvObjJV_ProjExpPay::ClassInfo(), 1, [](TNvCustomObjectTable& o) { static_cast<TNvObjCustomJV&>(o).TransType.SetText("DPR"); }},
        {TNvObjJVDet::ClassInfo(), 0, nullptr, false, &TNvObjJV::ClassInfo()},
        // The department's balance names no project, so the project's balance is found by its own.
        {TNvObjDeptProjectOB::ClassInfo(), 0, [](TNvCustomObjectTable& o) { static_cast<TNvObjDeptProjectOB&>(o).ProjectID.SetNull(); }},
        // A project's balance names no department, and has a voucher of its own.
        {TNvObjProjectOB::ClassInfo(), 0, [](TNvCustomObjectTable& o) { static_cast<TNvObjProjectOB&>(o).DeptID.SetNull(); }, false,
         nullptr, false, &TNvObjJV::ClassInfo()},
        {TNvObjGLHist::ClassInfo()},
        {TNvObjGLActual::ClassInfo(), 0, [](TNvCustomObjectTable& o) { static_cast<TNvObjGLActual&>(o).ActualBudget.SetText("B"); }},
        // Fixed assets.
        {TNvObjFAFiscal::ClassInfo()},
        {TNvObjFAsetTyp::ClassInfo()},
        {TNvObjFixAsset::ClassInfo()},
        {TNvObjSimpleFixAsset::ClassInfo()},
        {TNvFARevaluation::ClassInfo()},
        {TNvObjFAsetDet::ClassInfo(), 0, nullptr, false, &TNvObjFixAsset::ClassInfo(), true},
        // Production.
        {TNvObjMFSht::ClassInfo(), 2},
        {TNvObjMFShtDet::ClassInfo(), 0, nullptr, false, &TNvObjMFSht::ClassInfo()},
        {TNvObjMFShtGL::ClassInfo(), 0, nullptr, false, &TNvObjMFSht::ClassInfo()},
        {TNvObjJobCostingRO::ClassInfo(), 0, nullptr, true},
        {TNvObjJobCostingRODet::ClassInfo(), 0, nullptr, true},
        {TNvObjPersonInCharge::ClassInfo()},
        {TNvObjProdDepartment::ClassInfo()},
        {TNvObjProdExpense::ClassInfo()},
        {TNvObjBOM::ClassInfo(), 2},
        {TNvObjBOMMatDet::ClassInfo(), 0, nullptr, false, &TNvObjBOM::ClassInfo()},
        {TNvObjBOMProdExpenseDet::ClassInfo(), 0, nullptr, false, &TNvObjBOM::ClassInfo()},
        {TNvObjWorkOrder::ClassInfo(), 2},
        {TNvObjWorkOrderDet::ClassInfo(), 2},
        {TNvObjWODetMat::ClassInfo(), 0, nullptr, false, &TNvObjWorkOrderDet::ClassInfo()},
        {TNvObjWODetExpense::ClassInfo(), 0, nullptr, false, &TNvObjWorkOrderDet::ClassInfo()},
        {TNvObjMaterialRelease::ClassInfo(), 2},
        {TNvObjMatReleaseDet::ClassInfo(), 0, nullptr, false, &TNvObjMaterialRelease::ClassInfo()},
        {TNvObjProductResult::ClassInfo(), 2},
        {TNvObjProductResultDet::ClassInfo(), 0, nullptr, false, &TNvObjProductResult::ClassInfo()},
        {TNvObjPeriodEnd::ClassInfo(), 2},
        {TNvObjPEProduction::ClassInfo(), 2, nullptr, false, nullptr, true},
        {TNvObjPEExpenseProd::ClassInfo(), 0, nullptr, false, &TNvObjPEProduction::ClassInfo(), true},
        // Recurring and memorized transactions, audit, claims, adjustments and standard costs.
        {TNvObjRecurring::ClassInfo(), 2, nullptr, false, nullptr, true},
        {TNvObjReportRecurring::ClassInfo(), 1, nullptr, false, nullptr, true},
        {TNvObjRecurringDet::ClassInfo(), 0, nullptr, false, &TNvObjRecurring::ClassInfo(), true},
        {TNvObjMemorizeDetail::ClassInfo()},
        {TNvObjAudit::ClassInfo()},
        {TNvObjAuditDet::ClassInfo(), 0, nullptr, false, &TNvObjAudit::ClassInfo(), true},
        {TNvObjRMA::ClassInfo()},
        {TNvObjActionActivity::ClassInfo()},
        {TNvObjItemAdj::ClassInfo(), 2},
        {TNvObjItemAdjDet::ClassInfo(), 0, nullptr, false, &TNvObjItemAdj::ClassInfo()},
        {TNvObjMaterialStandardCost::ClassInfo(), 2},
        {TNvObjMaterialStdCostDet::ClassInfo(), 0, nullptr, false, &TNvObjMaterialStandardCost::ClassInfo()},
        {TNvObjLastStdCostDet::ClassInfo()},
        // Users.
        {TNvObjUsers::ClassInfo(), 0, [](TNvCustomObjectTable& o) { static_cast<TNvObjUsers&>(o).UserPassword.SetText("secret"); }},
    };
    return cases;
}

} // namespace

// Failures are kept to their row. An ASSERT inside RoundTrip returns from RoundTrip alone, and an
// Exception that leaves it is caught here, so the loop goes on with the next class either way.
TEST_F(BusinessObjectTest, EveryClassRoundTripsThroughTheDatabaseAndXml)
{
    int salt = 1;
    for (const RoundTripCase& c : RoundTripCases()) {
        // The assertions in RoundTrip are the same lines for each class, so the class name in the
        // trace is what tells one row's failure from another's.
        SCOPED_TRACE(c.Class.Name.toStdString());
        try {
            // The first row gets salt 2. Its property 3 is then filled from n = 2 * 100 + 3 = 203:
            // a currency becomes 203.25, a plain smallint 10 + 203 % 50 = 13, and a text "F203",
            // cut to the field's size.
            RoundTrip(c, ++salt);
        } catch (const Exception& e) {
            // This is reached by errors raised outside the ASSERT_NO_THROW steps, for example
            // while a referenced record is being seeded or a row loaded. SaveUnit has by then
            // rolled back its own failure and started a new transaction, so the next row can go on
            // using the mapper.
            ADD_FAILURE() << e.Message().toStdString();
        }
    }
}

// The made object stays the yardstick for the database: what is loaded first, and what is loaded
// again at the end, are both compared with it. Rows with XmlOnly leave before the first save, rows
// with UndefinedTag after the first comparison, and the others run to the end.
void BusinessObjectTest::RoundTrip(const RoundTripCase& c, int salt)
{
    {
        auto made = New(c.Class);
        made->Append();
        ASSERT_EQ(made->GetState(), TNvCustomObjectTable::stInsert);
        // The key has to be set before Fill, which leaves properties that already have a value
        // alone and would otherwise invent a key. SaveUnit does not help here: LinkLines passes a
        // master's key only to lines inside a details list, not to a line saved on its own. Line
        // classes with the same master normally share its one seeded row.
        if (c.Master)
            made->KeyProperty().SetValue(Seed(*c.Master));
        // Only the cache entry goes; the stored record stays. The next Seed of that class, made by
        // a lookup in Fill, then saves a new record, which later rows share in turn. After Fill it
        // would be too late, as the lookups would already hold the old key.
        if (c.OwnReference)
            Seeds.erase(c.OwnReference->Name);
        Fill(*made, salt);
        // The adjustment must follow Fill. Some adjustments set a property to null, and Fill would
        // give such a property a sample value again.
        if (c.Adjust)
            c.Adjust(*made);
        // Nothing is saved on this path, so the object just filled is written itself, still in its
        // insert state. The line count of the row is not used here, because lines are added
        // further down.
        if (c.XmlOnly) {
            MarkForWriting(*made);
            auto doc = WriteDocument(*made);
            auto fresh = New(c.Class);
            ReadDocument(*doc, *fresh);
            // Neither Append nor Edit was called on the fresh object: its state has to come from
            // the document. The same check after an Edit, further down, expects the update state.
            EXPECT_EQ(fresh->GetState(), TNvCustomObjectTable::stInsert);
            EXPECT_EQ(Differences(*made, *fresh, TCompare::Tagged, TCompare::Tagged).join(QLatin1Char('\n')).toStdString(), "");
            return;
        }
        // Lines are added after the adjustment, which therefore sees the object without them. Each
        // line has a salt of its own, salt * 10 + k: under salt 37 the second line gets 372, and
        // its property 4 is filled from 37204.
        AddLines(*made, c.Lines, salt);
        ASSERT_NO_THROW(SaveUnit(*made));

        // Saved and loaded: every column comes back.
        auto loaded = LoadLike(*made);
        // Differences returns one text per mismatch, in the form "Class.Property: left <> right",
        // so an empty string means equality and a failure lists each mismatch on a line of its
        // own. Null columns are compared too, under the text "<null>".
        EXPECT_EQ(Differences(*made, *loaded, TCompare::Columns, TCompare::Columns).join(QLatin1Char('\n')).toStdString(), "");

        if (c.UndefinedTag) {
            loaded->Edit();
            // The error may come from either call, so both stand inside the try. MarkForWriting
            // prepares the lines as well as the object, which is how a master with its own tag
            // still raises because of a line. Fill and LoadLike swallow the same error, and that
            // lets the database part above run for these rows.
            try {
                MarkForWriting(*loaded);
                WriteText(*loaded);
                ADD_FAILURE() << "written without its line tag";
            } catch (const EUndefinedTag& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Undefined Tag"));
            }
            return;
        }

        // Written as an update, read into a fresh object: every tagged value comes back.
        loaded->Edit();
        MarkForWriting(*loaded);
        // The document is written to bytes and parsed again, so the text form is tested along with
        // the values. It is kept for two readings: into an empty object and over the stored row.
        auto doc = WriteDocument(*loaded);
        auto fresh = New(c.Class);
        ReadDocument(*doc, *fresh);
        EXPECT_EQ(fresh->GetState(), TNvCustomObjectTable::stUpdate);
        // In this mode a property that is null in the loaded object is skipped, and so is a lookup
        // whose target has no XML key. The loaded object must stay on the left, since the null
        // test looks at the left side only.
        EXPECT_EQ(Differences(*loaded, *fresh, TCompare::Tagged, TCompare::Tagged).join(QLatin1Char('\n')).toStdString(), "");

        // Read over the stored row (as the exchange locates it) and saved again: nothing changes.
        auto located = LoadLike(*made);
        ReadDocument(*doc, *located);
        ASSERT_NO_THROW(SaveUnit(*located));
        auto again = LoadLike(*made);
        // The two modes differ on purpose. The master was loaded before the document was read over
        // it, so its untagged columns must also be unchanged. For the lines only columns that have
        // a tag are compared, as the document carries no others.
        EXPECT_EQ(Differences(*made, *again, TCompare::Columns, TCompare::TaggedColumns).join(QLatin1Char('\n')).toStdString(), "");
    }
}

namespace {

// Every property's text of an object and its lines, to see that a refused save changed nothing.
QStringList Snapshot(const TNvCustomObjectTable& obj)
{
    // The state comes first, so a refused save that turned an insert into an update would show up
    // even with all values intact. Lines add their own state and values after the master's, in
    // list order.
    QStringList out{QString::number(obj.GetState())};
    for (int i = 1; i <= obj.GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = obj.GetProperty(i))
            out << ValueText(*p);
    for (TNvObjDetailsTable* d : DetailsListsOf(obj))
        for (int i = 1; i <= d->ObjectList.Count(); ++i)
            out << Snapshot(*static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(i)));
    return out;
}

} // namespace

// A document whose second line repeats the first one's line number is refused as a whole: neither
// the master nor any line stays, the objects keep what was typed, and the corrected save stores
// the document once.
TEST_F(BusinessObjectTest, DocumentWithAFailingLineSavesNothingUntilCorrected)
{
    int salt = 300;
    for (const RoundTripCase& c : RoundTripCases()) {
        // Two lines are needed for one to repeat the other's number. Rows with an undefined tag
        // take part, because this test writes no XML.
        if (c.Lines < 2 || c.XmlOnly)
            continue;
        SCOPED_TRACE(c.Class.Name.toStdString());
        auto doc = New(c.Class);
        auto* master = dynamic_cast<TNvCustomObjectMasterDetail*>(doc.get());
        // Unlike the assertions in RoundTrip, a failing ASSERT here ends the whole test and leaves
        // the remaining classes untried.
        ASSERT_NE(master, nullptr);
        doc->Append();
        Fill(*doc, ++salt);
        if (c.Adjust)
            c.Adjust(*doc);
        AddLines(*doc, 2, salt);
        // Each stored list's second line takes the first one's number.
        std::vector<std::pair<TNvObjectProperty*, Variant>> repeated;
        for (TNvObjDetailsTable* d : DetailsListsOf(*doc)) {
            auto* first = static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(1));
            auto* second = static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(2));
            if (first->GetTableName().isEmpty() || !first->SecondKeyProperty())
                continue;
            // The second line's own number is kept before it is overwritten. With lines numbered 1
            // and 2 both become 1, and the 2 waits here for the corrected save. The pointers refer
            // to properties of lines the document holds, so the lists must not change until then.
            repeated.emplace_back(second->SecondKeyProperty(), second->SecondKeyProperty()->GetValue());
            second->SecondKeyProperty()->SetValue(first->SecondKeyProperty()->GetValue());
        }
        // Jobs are keyed by ids of their own.
        if (repeated.empty())
            continue;
        // The attempts below call the mapper directly and so miss the linking SaveUnit does. It
        // must also come before the snapshot, or the linked keys would count as a change. SaveUnit
        // links once more later, with the same values.
        LinkLines(*doc);
        const QString key = nvprop::VariantToText(doc->KeyProperty().GetValue());
        // Count puts its text straight after FROM, so a condition can travel with the table name.
        // The value is the master's key even when a line is passed, so this counts the lines whose
        // key column holds that key, as in WHERE column='7003'.
        auto stored = [&](const TNvCustomObject& obj) {
            return Count(obj.GetTableName() + QStringLiteral(" WHERE ") + obj.GetKeyFieldName() + QStringLiteral("='") + key
                         + QLatin1Char('\''));
        };
        auto storedLines = [&] {
            int n = 0;
            for (TNvObjDetailsTable* d : DetailsListsOf(*doc))
                if (auto* line = static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(1)); !line->GetTableName().isEmpty())
                    n += stored(*line);
            return n;
        };
        const QStringList before = Snapshot(*doc);

        for (int attempt = 1; attempt <= 2; ++attempt) {
            // SaveUnit would roll back the whole transaction on failure and so hide whether the
            // mapper had undone its own rows. The second attempt shows that the first left both
            // the objects and the transaction usable: the same error comes again, with nothing
            // stored.
            EXPECT_THROW(Orm.SaveMasterDetail(*master), EIBError) << "attempt " << attempt;
            // Read in the same transaction: the unit's savepoint took everything back.
            EXPECT_EQ(stored(*doc), 0);
            EXPECT_EQ(storedLines(), 0);
            EXPECT_EQ(Snapshot(*doc), before);
        }

        for (auto& [seq, value] : repeated)
            seq->SetValue(value);
        ASSERT_NO_THROW(SaveUnit(*doc));
        EXPECT_EQ(stored(*doc), 1);
        // The expected number comes from the objects: two stored lists with two lines each make 4.
        // Lists without a table are left out here just as in storedLines.
        int lines = 0;
        for (TNvObjDetailsTable* d : DetailsListsOf(*doc))
            if (!static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(1))->GetTableName().isEmpty())
                lines += d->ObjectList.Count();
        EXPECT_EQ(storedLines(), lines);
    }
}

namespace botest {

// The down payments used on one invoice are rows under the invoice's id told apart by the down
// payment and its line: changing or removing one leaves the invoice's others as they were.
TEST_F(BusinessObjectTest, ADownPaymentLineChangesAndDeletesOnlyItsOwnRow)
{
    int salt = 500;
    for (const TNvClassInfo* cls : {&TNvObjARDPDet::ClassInfo(), &TNVObjAPDPDet::ClassInfo()}) {
        SCOPED_TRACE(cls->Name.toStdString());
        std::vector<std::unique_ptr<TNvCustomObjectTable>> lines;
        for (int seq = 1; seq <= 2; ++seq) {
            auto line = New(*cls);
            line->Append();
            Fill(*line, ++salt);
            // The first class uses salts 501 and 502, so its first line gets key 9601. The second
            // line gets 9602 for a moment and then takes over 9601 and the first line's DPID,
            // which leaves DPSEQ as the part that tells the two rows apart.
            line->KeyProperty().SetValue(Variant(9100 + salt));
            if (!lines.empty()) {
                line->KeyProperty().SetValue(lines.front()->KeyProperty().GetValue());
                line->FindProperty(QStringLiteral("DPID"))->SetValue(lines.front()->FindProperty(QStringLiteral("DPID"))->GetValue());
            }
            line->FindProperty(QStringLiteral("DPSEQ"))->SetValue(Variant(seq));
            line->FindProperty(QStringLiteral("ITEMOVDESC"))->SetValue(Variant(QStringLiteral("down payment %1").arg(seq)));
            ASSERT_NO_THROW(SaveUnit(*line));
            // These objects are used again for the update and the delete, so their state is set to
            // none by hand once they are saved.
            line->SetState(TNvCustomObjectTable::stNone);
            lines.push_back(std::move(line));
        }
        const QString table = lines.front()->GetTableName();
        // The inner select orders the rows before LIST joins them, which gives the text a fixed
        // order. There is no condition on the invoice, so the table must hold no rows but these
        // two.
        const QString rows = QStringLiteral("SELECT LIST(DPSEQ || ':' || ITEMOVDESC, ' ') AS V FROM (SELECT DPSEQ, ITEMOVDESC FROM ")
            + table + QStringLiteral(" ORDER BY DPSEQ)");
        ASSERT_EQ(Rows(rows), QStringList{QStringLiteral("1:down payment 1 2:down payment 2")});

        TNvCustomObjectTable& second = *lines.back();
        second.Edit();
        second.FindProperty(QStringLiteral("ITEMOVDESC"))->SetValue(Variant(QStringLiteral("changed")));
        ASSERT_NO_THROW(SaveUnit(second));
        // An update located by the invoice's key alone would have changed both texts. The deletion
        // below is checked the same way: by that key alone it would have taken the first row too.
        EXPECT_EQ(Rows(rows), QStringList{QStringLiteral("1:down payment 1 2:changed")});

        second.SetState(TNvCustomObjectTable::stNone);
        second.Delete();
        ASSERT_NO_THROW(SaveUnit(second));
        EXPECT_EQ(Rows(rows), QStringList{QStringLiteral("1:down payment 1")});
    }
}

} // namespace botest
