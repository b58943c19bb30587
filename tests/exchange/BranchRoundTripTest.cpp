// A head office and the branch it makes, as a new (Indonesian) installation runs them: the
// clerk of head office A makes branch B through Berkas > Buat Cabang Baru in the shown window,
// the clerk of B enters documents of each kind (a sales invoice and a receipt typed through their
// windows, the others through their data modules), exports what B has not sent, and head office
// imports it. Plain statements over both files then find each document equal by number with its
// lines, serial numbers, allocations and links; every journal of A balancing and A's ledger equal
// to B's by account; A's stock per warehouse what A's item history adds up to. Deletions in B
// take the documents out of A with their journal and item history; a document of an item A lacks
// under ROLLBACK leaves A as it was and is named in the log; an overpaying receipt is refused.
// A roll-over of B's sheet rolls A's over alike; B's quotation, project and price analysis are
// in the file with their lines, and A, which takes none of them in, names them in the log.
#include "CardRecords.h"
#include "ExchangeTwoCompanies.h"
#include "exchange/ExchangeFile.h"

#include "core/AnchestorDataModule.h"
#include "inventory/AdjustItemDM.h"
#include "manufacturing/BOMDM.h"
#include "manufacturing/ConvertionCostDM.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostDM.h"
#include "manufacturing/MaterialReleaseDM.h"
#include "manufacturing/ProdMatResultDM.h"
#include "manufacturing/WorkOrderDM.h"
#include "inventory/StockTransDM.h"
#include "ledger/JVDM.h"
#include "ledger/JVsFormDM.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/RequisitionDM.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoiceForm.h"
#include "sales/ARPaymentForm.h"
#include "sales/CreditMemoDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"
#include "projects/ContractorProjectDM.h"
#include "projects/PriceAnalysisDM.h"
#include "projects/ProjectRab.h"
#include "exchange/ExchangeText.h"
#include "model/objects/NvObjProject.h"
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/objects/NvObjSales.h"
#include "model/xml/NvXMLObj.h"
#include "rtl/Format.h"
#include "transfer/NewBranchForm.h"

#include "core/CompanyServices.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "support/ClerkKeyboard.h"
#include "support/IndonesianMessages.h"
#include "support/LedgerFixture.h"
#include "support/ScriptedDialogs.h"
#include "vcl/DBCtrls.h"
#include "templates/TemplatesDM.h"
#include "vcl/Controls.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace exchangetest;
using ledgertest::C;

namespace {

// Head office before it has a branch: the ledger's chart and persons, items with their
// accounts, a tax, the printed forms of a new company, its own branch and its clerk.
const char* const HeadOfficeSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P', SUSPENDED = 0 where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P', SUSPENDED = 0 where ITEMNO = 'B'",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, MANAGESN, FORCESN, SERIALNUMBERTYPE, COSTMETHOD) values "
    "('N', 'Genset', 0, 'UNT', 1, 1, 1, 'AVERAGE')",
    // Production: work in process, the job's costs, a chair made of wood.
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1310', 'Barang dalam proses', 9)",
    "insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1310')",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Biaya pekerjaan', 10)",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('P', 'Kursi', 0, 3, 'PCS')",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST) values ('M1', 'Kayu', 0, 0, 'KG', "
    "1000)",
    "update ITEM set INVENTORYGLACCNT = '1301' where INVENTORYGLACCNT is null and ITEMTYPE = 0",
    // The cash account a leaf of the account tree, as the account card keeps it.
    "update GLACCNT set LFT = 1, RGT = 4 where GLACCOUNT = '1100'",
    "update GLACCNT set LFT = 2, RGT = 3 where GLACCOUNT = '1101'",
    "delete from BRANCHCODES",
    "insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE) values (1, 'HO', 'Pusat', 1)",
    "insert into USERS (USERID, USERNAME, USERLEVEL) values (1, 'ADMIN', 1)",
};

TDateTime InMarch(int day) { return EncodeDate(2026, 3, day); }

// By business keys: what each file holds of the documents that travel.
const QStringList DocumentComparisons{
    // Vouchers, payments and deposits with their lines.
    QStringLiteral("select JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, JVAMOUNT, coalesce(CHEQUENO, '-'), "
                   "coalesce(PAYEE, '-') from JV order by 1"),
    QStringLiteral("select j.JVNUMBER, d.SEQ, d.GLACCOUNT, d.GLAMOUNT, d.PRIMEAMOUNT, coalesce(p.PERSONNO, '-'), d.DESCRIPTION "
                   "from JVDET d join JV j on j.JVID = d.JVID left join PERSONDATA p on p.ID = d.SUBSIDIARY order by 1, 2"),
    // Sales orders, invoices and delivery orders with their lines and the order each line takes.
    QStringLiteral("select s.SONO, s.SODATE, p.PERSONNO, s.DESCRIPTION, s.INVAMOUNT, s.CLOSED from SO s join PERSONDATA p on "
                   "p.ID = s.CUSTOMERID order by 1"),
    QStringLiteral("select s.SONO, d.SEQ, d.ITEMNO, d.QUANTITY, d.UNITPRICE, d.ITEMUNIT from SODET d join SO s on s.SOID = d.SOID "
                   "order by 1, 2"),
    QStringLiteral("select i.INVOICENO, i.DELIVERYORDER, i.INVOICEDATE, p.PERSONNO, i.ARACCOUNT, i.INVOICEAMOUNT, i.OWING, "
                   "i.TAX1AMOUNT, i.DESCRIPTION, i.WAREHOUSEID from ARINV i join PERSONDATA p on p.ID = i.CUSTOMERID order by 1, 2"),
    QStringLiteral("select i.INVOICENO, i.DELIVERYORDER, d.SEQ, d.ITEMNO, d.QUANTITY, d.ITEMUNIT, d.UNITPRICE, coalesce(d.TAXCODES, "
                   "'-'), coalesce(s.SONO, '-') from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID left join SO s on "
                   "s.SOID = d.SOID order by 1, 2, 3"),
    // Receipts and what they pay of which invoice.
    QStringLiteral("select p.SEQUENCENO, p.PAYMENTDATE, p.CHEQUENO, p.CHEQUEAMOUNT, p.BANKACCOUNT, c.PERSONNO from ARPMT p join "
                   "PERSONDATA c on c.ID = p.BILLTOID order by 1"),
    QStringLiteral("select p.SEQUENCENO, i.INVOICENO, a.PAYMENTAMOUNT, a.DISCTAKENAMOUNT from ARINVPMT a join ARPMT p on "
                   "p.PAYMENTID = a.PAYMENTID join ARINV i on i.ARINVOICEID = a.ARINVOICEID order by 1, 2"),
    // Sales returns against the invoice line they return.
    QStringLiteral("select r.INVOICENO, r.INVOICEDATE, i.INVOICENO, r.INVOICEAMOUNT from ARREFUND r join ARINV i on i.ARINVOICEID = "
                   "r.ARINVOICEID order by 1"),
    QStringLiteral("select r.INVOICENO, d.SEQ, d.ITEMNO, d.QUANTITY, i.INVOICENO, d.INVOICESEQ from ARREFDET d join ARREFUND r on "
                   "r.ARREFUNDID = d.ARREFUNDID join ARINV i on i.ARINVOICEID = d.INVDO order by 1, 2"),
    // Bills and receipts of goods with their lines, vendor payments and what they pay.
    QStringLiteral("select i.SEQUENCENO, i.POSTED, i.INVOICENO, i.INVOICEDATE, p.PERSONNO, i.INVOICEAMOUNT, i.OWING from APINV i "
                   "join PERSONDATA p on p.ID = i.VENDORID order by 1, 2"),
    QStringLiteral("select i.SEQUENCENO, i.POSTED, d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE from APITMDET d join APINV i on "
                   "i.APINVOICEID = d.APINVOICEID order by 1, 2, 3"),
    QStringLiteral("select c.SEQUENCENO, c.CHEQUENO, c.BANKACCNT, p.PERSONNO from APCHEQ c join PERSONDATA p on p.ID = c.VENDORID "
                   "order by 1"),
    QStringLiteral("select c.SEQUENCENO, i.SEQUENCENO, a.PAYMENTAMOUNT from APINVCHQ a join APCHEQ c on c.CHEQUEID = a.CHEQUEID join "
                   "APINV i on i.APINVOICEID = a.APINVOICEID order by 1, 2"),
    // Requisitions, purchase orders, and returns against the bill line they return.
    QStringLiteral("select r.REQNO, r.REQDATE, r.DESCRIPTION, d.SEQ, d.ITEMNO, d.QUANTITY from REQUISITION r join REQUISITIONDET d on "
                   "d.REQID = r.REQID order by 1, 4"),
    QStringLiteral("select o.PONO, o.PODATE, p.PERSONNO, o.DESCRIPTION from PO o join PERSONDATA p on p.ID = o.VENDORID order by 1"),
    QStringLiteral("select o.PONO, d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE from PODET d join PO o on o.POID = d.POID order by 1, 2"),
    QStringLiteral("select r.INVOICENO, r.INVOICEDATE, i.SEQUENCENO, r.INVOICEAMOUNT from APRETURN r join APINV i on i.APINVOICEID = "
                   "r.APINVOICEID order by 1"),
    QStringLiteral("select r.INVOICENO, d.SEQ, d.ITEMNO, d.QUANTITY, i.SEQUENCENO, d.INVOICESEQ from APRETDET d join APRETURN r on "
                   "r.APRETURNID = d.APRETURNID join APINV i on i.APINVOICEID = d.INVRI order by 1, 2"),
    // Conversion costs, bills of material, work orders, releases and results.
    QStringLiteral("select EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, GLACCOUNT from PRODEXPENSE order by 1"),
    QStringLiteral("select b.BOMNO, b.ITEMNO, b.QTYBUILD, m.SEQ, m.MATERIALNO, m.MATERIALQTY from PRODBOMMAT m join PRODBOM b on "
                   "b.BOMID = m.BOMID order by 1, 4"),
    QStringLiteral("select o.WONO, o.WODATE, d.JOBDESCRIPTION, d.ITEMNO, d.QUANTITY from WODET d join WO o on o.ID = d.WOID order by 1, 3"),
    QStringLiteral("select r.RELEASENO, cast(r.RELEASEDATE as date), o.WONO, d.SEQ, d.ITEMNO, d.QUANTITY, d.WAREHOUSEID from MATRLSDET "
                   "d join MATRLS r on r.ID = d.ID join WO o on o.ID = r.WOID order by 1, 4"),
    QStringLiteral("select r.RESULTNO, r.RESULTDATE, o.WONO, d.SEQ, d.ITEMNO, d.QUANTITY, d.COST, d.WAREHOUSEID from PRODRESULTDET d "
                   "join PRODRESULT r on r.ID = d.ID join WO o on o.ID = r.WOID order by 1, 4"),
    // Job-costing sheets with their items and expenses.
    QStringLiteral("select MFNO, SHEETDATE, WIPACCOUNT, DESCRIPTION, ACCOUNTAMOUNT, FINISHED from MFSHT order by 1"),
    QStringLiteral("select s.MFNO, d.SEQ, d.ITEMNO, d.QUANTITY, d.WAREHOUSEID from MFSHTDET d join MFSHT s on s.MFID = d.MFID order by "
                   "1, 2"),
    QStringLiteral("select s.MFNO, g.SEQ, g.GLACCOUNT, g.GLAMOUNT from MFSHTGL g join MFSHT s on s.MFID = g.MFID order by 1, 2"),
    // Serial numbers and their movements, by number and the document that moved them.
    QStringLiteral("select s.ITEMNO, s.SERIALNUMBER, sum(h.QUANTITY * h.SNSIGN) from SERIALNUMBERS s join SNHISTORY h "
                   "on h.SNID = s.SNID group by 1, 2 order by 1, 2"),
    // Transfers and adjustments with their lines.
    QStringLiteral("select TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID, DESCRIPTION from WTRAN order by 1"),
    QStringLiteral("select t.TRANSFERNO, d.SEQ, d.ITEMNO, d.QUANTITY from WTRANDET d join WTRAN t on t.TRANSFERID = d.TRANSFERID "
                   "order by 1, 2"),
    QStringLiteral("select ADJNO, ADJDATE, ADJACCOUNT, DESCRIPTION from ITEMADJ order by 1"),
    QStringLiteral("select a.ADJNO, d.SEQ, d.ITEMNO, d.CURRENTQTY, d.NEWQTY, d.QTYDIFFERENCE from ITADJDET d join ITEMADJ a on "
                   "a.ITEMADJID = d.ITEMADJID order by 1, 2"),
    // The whole ledger and the whole item history, by account and by item and warehouse.
    QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), sum(PRIMEAMOUNT), count(*) from GLHIST group by 1 order by 1"),
    QStringLiteral("select ITEMNO, WAREHOUSEID, TXTYPE, sum(QUANTITY), sum(COST), count(*) from ITEMHIST group by 1, 2, 3 "
                   "order by 1, 2, 3"),
};

// The documents of one class in an exchange file, read back as an import reads them.
template <class T>
std::vector<std::unique_ptr<T>> DocumentsInFile(const QString& file)
{
    auto document = exchange::LoadExchangeFile(file, QString());
    std::vector<std::unique_ptr<T>> found;
    TNvXMLNode* list = document->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
    for (int i = 0; list && i < list->ChildCount(); ++i) {
        TNvXMLNode* element = list->Child(i);
        if (TRegisterObject::Instance().FindClassByXMLName(element->LocalName()) != &T::ClassInfo())
            continue;
        auto object = NvNew<T>();
        TNvXMLReaderObj reader(document.get(), element);
        object->ReadXML(reader);
        found.push_back(std::move(object));
    }
    return found;
}

template <class Line>
Line& LineOf(TNvObjDetailsTable& list, int i)
{
    return *static_cast<Line*>(list.ObjectList.GetItem(i));
}

class BranchRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBusinessObjects();
        RegisterExchangeModules();
        A = std::make_unique<TCompanyRun>(CompanyA.Path());
        {
            TIBSQL q;
            q.SetDatabase(A->Db.get());
            q.SetTransaction(A->Tr.get());
            ledgertest::LedgerTest::SeedCompany(q);
            A->Tr->CommitRetaining();
        }
        for (const char* sql : HeadOfficeSeed)
            A->Exec(QString::fromLatin1(sql));
        CreateCompanyDefaultTemplates(A->Db.get(), A->Tr.get());
        A->Tr->CommitRetaining();
        testsupport::GrantEveryRight(*A->Db, 1, QStringLiteral("USERLEVEL = 1"));
        InfoBefore = GetDBInfo();
        TDBInfo info;
        info.IsLocal = true;
        info.ServerName = QStringLiteral("LOCALHOST");
        info.ServerUser = QStringLiteral("SYSDBA");
        info.DatabaseName = CompanyA.Path();
        GetDBInfo() = info;
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        SetApplicationExceptionHandler(nullptr);
        GetDBInfo() = InfoBefore;
        if (Dm) {
            FreeUserPrivilage();
            Dm->NvDatabase()->Firebird()->DetachDatabase();
            SetDatabaseDM(nullptr);
            Dm.reset();
        }
        B.reset();
        A.reset();
    }

    // The clerk of A makes the branch in the window: the name typed, customers and vendors ticked
    // with the space bar, "Buat". The branch's file is opened as B's run and its code listed in A.
    void MakeBranch()
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        auto form = std::make_unique<TfrmExportNewBranch>(A->Db.get());
        form->AfterConstruction();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Buat Cabang Baru"));
        form->edtFileName->setFocus();
        form->edtFileName->selectAll();
        ASSERT_TRUE(testsupport::ClerkKeyboard().Text(QStringLiteral("Cabang")).Key(Qt::Key_Tab).Key(Qt::Key_Space).Key(Qt::Key_Tab)
                        .Key(Qt::Key_Space).Type(5000));
        ASSERT_TRUE(form->cbImportCustomer->isChecked());
        ASSERT_TRUE(form->cbImportVendor->isChecked());
        QPushButton* create = nullptr;
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("B&uat"))
                create = b;
        ASSERT_TRUE(create);
        create->click();
        BranchPath = QFileInfo(CompanyA.Path()).path() + QStringLiteral("/Cabang.GDB");
        ASSERT_EQ(dialogs.Messages().size(), 1) << Errors.join(u'\n').toStdString();
        EXPECT_EQ(dialogs.Messages().first(), QStringLiteral("Cabang baru telah dibuat di %1!").arg(BranchPath));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        form.reset();

        B = std::make_unique<TCompanyRun>(BranchPath);
        BranchCode = B->Rows(QStringLiteral("select BRANCHCODE from BRANCHCODES where ISNATIVE = 1")).value(0);
        ASSERT_FALSE(BranchCode.isEmpty());
        // Head office lists its branch, as its clerk does in the branch list.
        A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE) values (2, '%1', 'Cabang', 0)").arg(BranchCode));
        // The clerk of B signs in to the branch's file.
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(B->Db.get());
        SetDatabaseDM(Dm.get());
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
    }

    int Person(TCompanyRun& run, const char* no)
    {
        return IdOf(run, QStringLiteral("select ID from PERSONDATA where PERSONNO = '%1'").arg(QLatin1String(no)));
    }

    // The clerk of B types an invoice of the customer in the sales invoice window: the customer
    // picked by its name, the item and quantity into the grid, Ctrl+S with the editor open.
    void TypeInvoice(const QString& item, const QString& quantity)
    {
        auto f = std::make_unique<TfrmARInvoice>(nullptr, B->Db.get(), 1, -1, false);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        f->cboCustomer->setFocus();
        ASSERT_TRUE(testsupport::ClerkKeyboard().Text(QStringLiteral("PT")).Type(3000));
        // The date of the fifth of March typed over today's.
        f->edtDate->setFocus();
        f->edtDate->selectAll();
        ASSERT_TRUE(testsupport::ClerkKeyboard().Text(DateToStr(InMarch(5))).Key(Qt::Key_Tab).Type(3000));
        ASSERT_EQ(f->edtDate->Date(), InMarch(5)) << f->edtDate->text().toStdString();
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColItem);
        ASSERT_TRUE(testsupport::ClerkKeyboard().Text(item).Key(Qt::Key_Tab).Type(5000));
        f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
        ASSERT_TRUE(testsupport::ClerkKeyboard().Text(quantity).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        EXPECT_FALSE(f->Module().IsNewDocument()) << Errors.join(u'\n').toStdString();
    }

    // The clerk of B types a receipt: the customer by its number, the cheque amount, Space on
    // the invoice's Pay cell pays it in full, Ctrl+S.
    void TypeReceipt(int invoice, const QString& amount)
    {
        auto f = std::make_unique<TfrmARPayment>(nullptr, B->Db.get(), nullptr, -1, 0, 0, 1);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        f->edtCustNo->setFocus();
        ASSERT_TRUE(testsupport::ClerkKeyboard().Text(QStringLiteral("P10")).Key(Qt::Key_Tab).Type(3000));
        f->edtChequeAmount->setFocus();
        f->edtChequeAmount->selectAll();
        ASSERT_TRUE(testsupport::ClerkKeyboard().Text(amount).Key(Qt::Key_Tab).Type(3000));
        int row = -1;
        for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
            if (f->InvoiceOfRow(r) == invoice)
                row = r;
        ASSERT_GE(row, 0);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPay);
        ASSERT_TRUE(testsupport::ClerkKeyboard().Key(Qt::Key_Space).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from ARPMT")), QStringList{QStringLiteral("1")})
            << Errors.join(u'\n').toStdString();
    }

    void SaveVoucher(int kind, const QString& number, const char* bank, const char* amount, const char* account, const char* lineAmount,
                     TCompanyRun* run = nullptr)
    {
        TdmJV m(nullptr, kind, 1, -1, nullptr, (run ? run : B.get())->Db.get());
        m.IsRegisterEvent = false;
        m.AttachDatabase();
        m.OpenVoucher(-1);
        m.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(InMarch(10));
        m.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("Voucher ") + number);
        m.SetVoucherNo(number);
        TDataSet& d = m.tblJVDet;
        if (bank) {
            m.tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(bank));
            if (kind == 2) // a payment names its cheque
                m.tblJV.FieldByName(QStringLiteral("CHEQUENO"))->SetAsString(QStringLiteral("CHQ-") + number);
            m.SetTypedAmount(C(amount));
            d.Append();
            d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(account));
            d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C(lineAmount));
            d.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Baris ") + number);
            d.Post();
        } else {
            for (const auto& [acc, debit] : {std::pair{account, true}, std::pair{ledgertest::Accounts::OpeningEquity, false}}) {
                d.Append();
                d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(acc));
                d.FieldByName(debit ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"))->SetAsCurrency(C(lineAmount));
                d.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Baris ") + number);
                d.Post();
            }
        }
        m.Save();
    }

    void SavePurchase(bool receiveItem, const QString& number, const QString& bill, const char* item, const char* qty,
                      const char* price, const QStringList& serials = {})
    {
        TdmAPInvoice dm(nullptr, receiveItem, 1, nullptr, B->Db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(Person(*B, "P20"));
        dm.SetInvoiceDate(InMarch(2));
        dm.SetInvoiceNo(bill);
        dm.EnteredSequenceNo = number;
        dm.SetDescription(QStringLiteral("Pembelian ") + number);
        const int i = dm.AppendLine(QString::fromLatin1(item));
        dm.SetLineQuantity(i, C(qty));
        dm.SetLinePrice(i, C(price));
        if (!serials.isEmpty())
            dm.SetLineSerialNumbers(i, serials);
        dm.SaveAndCommit();
    }

    TDMPrerequisite InB() const
    {
        TDMPrerequisite p;
        p.Database = B->Db.get();
        p.UserID = 1;
        p.ID = -1;
        return p;
    }
    // Conversion cost CC-1, bill B-1 (2 chairs from 3 kg of wood and an hour of CC-1), work order
    // WO-1 of 4 chairs from it, the release of its wood and the result of the chairs.
    void EnterProduction()
    {
        {
            TdmConvertionCost cost(InB());
            cost.RegisterEvents = false;
            cost.SetupDataSets();
            cost.OpenDocument(-1);
            cost.NumberText = QStringLiteral("CC-1");
            cost.tblConvCost.FieldByName(QStringLiteral("EXPENSENAME"))->SetAsString(QStringLiteral("Jam mesin"));
            cost.tblConvCost.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(ledgertest::Accounts::OfficeExpense));
            cost.tblConvCost.FieldByName(QStringLiteral("DEFSTANDARDCOST"))->SetAsCurrency(C("1500"));
            cost.SaveData(true);
        }
        {
            TdmBOM bill(InB());
            bill.RegisterEvents = false;
            bill.SetupDataSets();
            bill.OpenDocument(-1);
            bill.NumberText = QStringLiteral("B-1");
            bill.tblBOM.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Kursi makan"));
            bill.tblBOM.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("P"));
            bill.tblBOM.FieldByName(QStringLiteral("QTYBUILD"))->SetAsCurrency(C("2"));
            bill.tblBOMMatDet.Append();
            bill.tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(QStringLiteral("M1"));
            bill.tblBOMMatDet.FieldByName(QStringLiteral("MATERIALQTY"))->SetAsCurrency(C("3"));
            bill.tblBOMMatDet.Post();
            bill.tblBOMProdExpenseDet.Append();
            bill.tblBOMProdExpenseDet.FieldByName(QStringLiteral("EXPENSENO"))->SetAsString(QStringLiteral("CC-1"));
            bill.tblBOMProdExpenseDet.FieldByName(QStringLiteral("CONVHOUR"))->SetAsCurrency(C("1"));
            bill.tblBOMProdExpenseDet.Post();
            bill.SaveData(true);
        }
        {
            TdmWorkOrder order(InB());
            order.RegisterEvents = false;
            order.SetupDataSets();
            order.OpenDocument(-1);
            order.NumberText = QStringLiteral("WO-1");
            order.tblWO.FieldByName(QStringLiteral("WODATE"))->SetAsDateTime(InMarch(7));
            order.tblWO.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Pesanan kursi"));
            order.FillFromBOM(IdOf(*B, QStringLiteral("select BOMID from PRODBOM where BOMNO = 'B-1'")), true);
            order.tblWODet.Edit();
            order.tblWODet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("4"));
            order.tblWODet.Post();
            order.SaveData(true);
        }
        const int wo = IdOf(*B, QStringLiteral("select ID from WO where WONO = 'WO-1'"));
        {
            TdmMaterialRelease release(InB());
            release.RegisterEvents = false;
            release.SetupDataSets();
            release.OpenDocument(-1);
            release.NumberText = QStringLiteral("RL-1");
            release.tblMatRls.FieldByName(QStringLiteral("WOID"))->SetAsInteger(wo);
            release.tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"))->SetAsDateTime(InMarch(8));
            release.tblMatRlsDet.Append();
            release.tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M1"));
            release.tblMatRlsDet.Post();
            release.SaveData(true);
        }
        {
            TdmJobCost sheet(nullptr, 1, -1, nullptr, B->Db.get());
            sheet.IsRegisterEvent = false;
            sheet.ConnectDatabase();
            sheet.OpenJobCost(-1);
            sheet.EnteredNumber = QStringLiteral("JC-1");
            sheet.SetSheetDate(InMarch(8));
            sheet.SetWIPAccount(QStringLiteral("1320"));
            sheet.SetDescription(QStringLiteral("Perbaikan gudang"));
            sheet.SetWarehouseID(ledgertest::MainWarehouse);
            int i = sheet.AppendItemLine();
            sheet.SetLineItemNo(i, QStringLiteral("M1"));
            sheet.SetLineWarehouseID(i, ledgertest::MainWarehouse);
            sheet.SetLineQuantity(i, C("4"));
            sheet.PostItemLine(i);
            i = sheet.AppendExpenseLine();
            sheet.SetExpenseAccount(i, QString::fromLatin1(ledgertest::Accounts::FreightExpense));
            sheet.SetExpenseAmount(i, C("25000"));
            sheet.PostExpenseLine(i);
            sheet.SaveAndCommit();
        }
        TdmProdMatResult result(InB());
        result.RegisterEvents = false;
        result.SetupDataSets();
        result.OpenDocument(-1);
        result.NumberText = QStringLiteral("RS-1");
        result.tblProdResult.FieldByName(QStringLiteral("WOID"))->SetAsInteger(wo);
        result.tblProdResult.FieldByName(QStringLiteral("WODETID"))
            ->SetAsInteger(IdOf(*B, QStringLiteral("select ID from WODET where WOID = %1").arg(wo)));
        result.tblProdResult.FieldByName(QStringLiteral("RESULTDATE"))->SetAsDateTime(InMarch(9));
        result.SaveData(true);
    }

    // What the clerk of B enters in March: a requisition, a purchase order, bills (one with
    // serial numbers), a receipt of goods, a vendor payment and a purchase return; production's
    // conversion cost, bill of material, work order, release, job-costing sheet and result; a
    // journal voucher, an other payment and an other deposit; a sales order, a delivery order,
    // the invoice and the receipt typed in their windows, a sales return; an item transfer with
    // a serial number and an inventory adjustment. (A roll-over, a quotation, a project and a
    // price analysis travel in a round trip of their own below.)
    void EnterBranchDocuments()
    {
        {
            TDMRequisition r(nullptr, 1, nullptr, B->Db.get());
            r.ConnectDatabase();
            r.OpenRequisition(-1);
            r.CurrentNumber = QStringLiteral("RQ-01");
            r.SetReqDate(InMarch(1));
            r.SetDescription(QStringLiteral("Permintaan gudang"));
            const int i = r.AppendLine(QStringLiteral("A"));
            r.SetLineQuantity(i, C("12"));
            r.SaveAndCommit();
        }
        {
            TdmPurchaseOrder po(nullptr, 1, nullptr, B->Db.get());
            po.IsRegisterEvent = false;
            po.ConnectDatabase();
            po.OpenOrder(-1);
            po.SetVendorID(Person(*B, "P20"));
            po.SetPODate(InMarch(1));
            po.PONumberText = QStringLiteral("PO-01");
            po.SetDescription(QStringLiteral("Pesanan pasir"));
            const int i = po.AppendLine(QStringLiteral("B"));
            po.SetLineQuantity(i, C("50"));
            po.SetLinePrice(i, C("950"));
            po.SaveAndCommit();
        }
        // Goods come in first: a bill with serial numbers and a receipt of goods.
        SavePurchase(false, QStringLiteral("PI-01"), QStringLiteral("BILL-1"), "A", "20", "3000");
        SavePurchase(false, QStringLiteral("PI-02"), QStringLiteral("BILL-2"), "N", "2", "150000",
                     {QStringLiteral("GS-001"), QStringLiteral("GS-002")});
        SavePurchase(true, QStringLiteral("RI-01"), QStringLiteral("SJ-1"), "B", "10", "1000");
        {
            TdmAPCheque pay(nullptr, B->Db.get(), nullptr, -1, 1);
            pay.UseBankNumbering = false;
            pay.ConnectDatabase();
            pay.OpenCheque(-1);
            pay.SetVendorID(Person(*B, "P20"));
            pay.SetBankAccount(QString::fromLatin1(ledgertest::Accounts::Cash));
            pay.SetChequeDate(InMarch(4));
            pay.SetPaymentDate(InMarch(4));
            pay.SetChequeNo(QStringLiteral("BG-1"));
            pay.EnteredSequenceNo = QStringLiteral("VP-01");
            pay.SetInvoicePayment(IdOf(*B, QStringLiteral("select APINVOICEID from APINV where SEQUENCENO = 'PI-01'")), C("40000"));
            pay.SaveAndCommit();
        }
        {
            TdmDebitMemo r(nullptr, -1, 1, nullptr, B->Db.get());
            r.ConnectDatabase();
            r.OpenReturn(-1);
            r.SetVendorID(Person(*B, "P20"));
            r.SetInvoiceID(IdOf(*B, QStringLiteral("select APINVOICEID from APINV where SEQUENCENO = 'PI-01'")));
            r.SetInvoiceDate(InMarch(6));
            r.EnteredNo = QStringLiteral("PR-01");
            const int i = r.AddSourceLine(1);
            r.SetLineQuantity(i, C("2"));
            r.SaveAndCommit();
        }
        SavePurchase(false, QStringLiteral("PI-03"), QStringLiteral("BILL-3"), "M1", "20", "1200");
        EnterProduction();
        SaveVoucher(1, QStringLiteral("JV-01"), nullptr, nullptr, ledgertest::Accounts::OfficeExpense, "1500");
        SaveVoucher(2, QStringLiteral("PAY-01"), ledgertest::Accounts::Cash, "2500", ledgertest::Accounts::FreightExpense, "2500");
        SaveVoucher(3, QStringLiteral("DEP-01"), ledgertest::Accounts::Cash, "7000", ledgertest::Accounts::OpeningEquity, "7000");
        {
            TdmSalesOrder order(nullptr, 1, nullptr, B->Db.get());
            order.ConnectDatabase();
            order.Open(-1);
            order.SetCustomerID(Person(*B, "P10"));
            order.SetDate(InMarch(3));
            order.EnteredNumber = QStringLiteral("SO-01");
            order.SetDescription(QStringLiteral("Pesanan SO-01"));
            const int i = order.AppendLine(QStringLiteral("B"));
            order.SetLineQuantity(i, C("4"));
            order.SetLinePrice(i, C("1900"));
            order.SaveAndCommit();
        }
        {
            TdmARInvoice dm(nullptr, true, 1, nullptr, B->Db.get());
            dm.IsRegisterEvent = false;
            dm.ConnectDatabase();
            dm.OpenInvoice(-1);
            dm.SetCustomerID(Person(*B, "P10"));
            dm.SetInvoiceDate(InMarch(5));
            dm.EnteredInvoiceNo = QStringLiteral("DO-01");
            dm.SetDescription(QStringLiteral("Pengiriman DO-01"));
            const int i = dm.AppendLine(QStringLiteral("B"));
            dm.SetLineQuantity(i, C("3"));
            dm.SetLinePrice(i, C("2000"));
            dm.SaveAndCommit();
        }
        // The invoice and its receipt typed through their windows.
        TypeInvoice(QStringLiteral("A"), QStringLiteral("5"));
        Invoice = QStringLiteral("select INVOICENO from ARINV where DELIVERYORDER = 0");
        const int invoice = IdOf(*B, QStringLiteral("select ARINVOICEID from ARINV where DELIVERYORDER = 0"));
        ASSERT_GT(invoice, 0);
        {
            TdmCreditMemo r(nullptr, 1, nullptr, B->Db.get());
            r.IsRegisterEvent = false;
            r.ConnectDatabase();
            r.OpenReturn(-1);
            r.SetCustomerID(Person(*B, "P10"));
            r.SetInvoiceID(invoice);
            r.SetInvoiceDate(InMarch(15));
            r.EnteredNo = QStringLiteral("SR-01");
            const int i = r.AddSourceLine(1, false, false);
            r.SetLineQuantity(i, C("1"));
            r.SaveAndCommit();
        }
        const QString owing = B->Rows(QStringLiteral("select cast(OWING as integer) from ARINV where ARINVOICEID = %1").arg(invoice)).value(0);
        TypeReceipt(invoice, owing);
        {
            TdmStockTrans t(nullptr, 1, 0, nullptr, B->Db.get());
            t.IsRegisterEvent = false;
            t.ConnectDatabase();
            t.OpenTransfer(-1);
            t.SetTransferNo(QStringLiteral("TR-01"));
            t.SetTransferDate(InMarch(16));
            t.SetDescription(QStringLiteral("Ke gudang kedua"));
            t.SetFromWHID(ledgertest::MainWarehouse);
            t.SetToWHID(ledgertest::SecondWarehouse);
            int i = t.AppendLine();
            t.SetLineItemNo(i, QStringLiteral("A"));
            t.SetLineQuantity(i, C("6"));
            t.PostLine(i);
            i = t.AppendLine();
            t.SetLineItemNo(i, QStringLiteral("N"));
            t.SetLineQuantity(i, C("1"));
            t.AddLineSerialNumber(i, QStringLiteral("GS-002"));
            t.PostLine(i);
            t.SaveAndCommit();
        }
        {
            TdmAdjustItem adj(nullptr, 1, nullptr, B->Db.get());
            adj.IsRegisterEvent = false;
            adj.ConnectDatabase();
            adj.OpenAdjustment(-1);
            adj.EnteredAdjNo = QStringLiteral("ADJ-01");
            adj.SetAdjDate(InMarch(17));
            adj.SetAdjAccount(QString::fromLatin1(ledgertest::Accounts::OfficeExpense));
            adj.SetDescription(QStringLiteral("Selisih stok"));
            adj.SetWarehouseID(ledgertest::MainWarehouse);
            const int i = adj.AppendLine();
            adj.SetLineItemNo(i, QStringLiteral("B"));
            adj.SetLineWarehouseID(i, ledgertest::MainWarehouse);
            adj.SetLineQtyDifference(i, C("-1"));
            adj.PostLine(i);
            adj.SaveAndCommit();
        }
    }

    // B's unsent documents into the file, with the records the clerk picked beside them.
    QString Export(const QString& name, const std::vector<THistoryItem>& picked = {}, TCompanyRun* from = nullptr)
    {
        TCompanyRun& run = from ? *from : *B;
        TNvExportManager exporter(run.Context, *run.History);
        FillUnsent(run, exporter.HistoryData);
        for (const THistoryItem& item : picked)
            exporter.HistoryData.Add(item);
        exporter.ExportToFile(Dir.filePath(name));
        EXPECT_TRUE(exporter.LeftOut().isEmpty()) << exporter.LeftOut().join(u'\n').toStdString();
        return Dir.filePath(name);
    }
    // Imports the file into A; the acknowledgement's failures ("element message").
    QStringList Import(const QString& file, TCompanyRun* into = nullptr)
    {
        TCompanyRun& run = into ? *into : *A;
        TNvImportManager import(run.Context, *run.History, true);
        import.ImportFile(file);
        Summary = import.HistorySummary();
        QStringList failed;
        TNvXMLNode* list = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
        for (int i = 0; i < list->ChildCount(); ++i) {
            const QString message = list->Child(i)->Attribute(QStringLiteral("StatusMessage"));
            if (!message.isEmpty())
                failed << list->Child(i)->NodeName() + QLatin1Char(' ') + message;
        }
        return failed;
    }
    void ExpectEqual()
    {
        for (const QString& sql : DocumentComparisons)
            EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
    }
    // Every journal of A balances; A's stock of each item in each warehouse, as the program
    // reads it, is what A's item history and transfers there add up to.
    void ExpectBooksOfA()
    {
        EXPECT_EQ(A->Rows(QStringLiteral("select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")), QStringList());
        const QString plain = QStringLiteral(
            "select i.ITEMNO, w.WAREHOUSEID, (select coalesce(sum(h.QUANTITY), 0) from ITEMHIST h where h.ITEMNO = i.ITEMNO and "
            "h.WAREHOUSEID = w.WAREHOUSEID) + (select coalesce(sum(iif(t.TOWHID = w.WAREHOUSEID, d.QUANTITY, 0) - "
            "iif(t.FROMWHID = w.WAREHOUSEID, d.QUANTITY, 0)), 0) from WTRANDET d join WTRAN t on t.TRANSFERID = d.TRANSFERID "
            "where d.ITEMNO = i.ITEMNO) from ITEM i cross join WAREHS w where i.ITEMTYPE = 0 order by 1, 2");
        const QString kept = QStringLiteral("select i.ITEMNO, w.WAREHOUSEID, b.QUANTITY from ITEM i cross join WAREHS w left join "
                                            "GET_ITEMBALANCEWH(current_date, i.ITEMNO, w.WAREHOUSEID) b on 1 = 1 where i.ITEMTYPE = 0 "
                                            "order by 1, 2");
        EXPECT_EQ(A->Rows(kept), A->Rows(plain));
        EXPECT_EQ(A->Rows(kept), B->Rows(kept));
    }

    testsupport::TempCompany CompanyA;
    QString BranchPath, BranchCode, Summary, Invoice;
    std::unique_ptr<TCompanyRun> A, B;
    std::unique_ptr<TdmDatabase> Dm;
    TDBInfo InfoBefore;
    QStringList Errors;
    QTemporaryDir Dir;
};

TEST_F(BranchRoundTripTest, TheBranchMadeInTheWindowSendsEveryKindAndHeadOfficeHoldsThemEqual)
{
    testsupport::ScopedIndonesianMessages indonesian;
    ASSERT_NO_FATAL_FAILURE(MakeBranch());
    ASSERT_NO_FATAL_FAILURE(EnterBranchDocuments());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();

    const QString file = Export(QStringLiteral("cabang.xml"));
    EXPECT_EQ(Import(file), QStringList());
    EXPECT_TRUE(Summary.endsWith(QStringLiteral(" 0 fail"))) << Summary.toStdString();
    ExpectEqual();
    ExpectBooksOfA();
    // The documents are there, not merely equally absent.
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ARINV")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from APINV")), QStringList{QStringLiteral("4")});
    for (const char* table : {"ARPMT", "ARREFUND", "APCHEQ", "APRETURN", "SO", "PO", "REQUISITION", "WTRAN", "ITEMADJ", "PRODEXPENSE",
                              "PRODBOM", "WO", "MATRLS", "PRODRESULT", "MFSHT"})
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), QStringList{QStringLiteral("1")}) << table;
    EXPECT_EQ(A->Rows(QStringLiteral("select s.ITEMNO, s.SERIALNUMBER, sum(h.QUANTITY * h.SNSIGN) from SERIALNUMBERS s join "
                                     "SNHISTORY h on h.SNID = s.SNID group by 1, 2 order by 2")),
              (QStringList{QStringLiteral("N|GS-001|1"), QStringLiteral("N|GS-002|1")}));
    // A second import of the same file doubles nothing.
    Import(file);
    ExpectEqual();

    // Deletions in B: the voucher, the transfer and the receipt of goods leave A with their
    // journal and item history.
    {
        TdmJVs list(nullptr, nullptr, 1, 1, B->Db.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        ASSERT_TRUE(list.DeleteVoucher(IdOf(*B, QStringLiteral("select JVID from JV where JVNUMBER = 'JV-01'"))));
        TdmStockTranses transfers(nullptr, 1, nullptr, B->Db.get());
        transfers.FilterByDate = false;
        transfers.ConnectDatabase();
        transfers.DeleteTransfer(IdOf(*B, QStringLiteral("select TRANSFERID from WTRAN")));
        TdmAPInvoices purchases(nullptr, true, 1, nullptr, B->Db.get());
        purchases.ConnectDatabase();
        purchases.DeleteInvoice(IdOf(*B, QStringLiteral("select APINVOICEID from APINV where SEQUENCENO = 'RI-01'")));
    }
    EXPECT_EQ(Import(Export(QStringLiteral("hapus.xml"))), QStringList());
    ExpectEqual();
    ExpectBooksOfA();
    EXPECT_EQ(A->Rows(QStringLiteral("select JVNUMBER from JV order by 1")), (QStringList{QStringLiteral("DEP-01"), QStringLiteral("PAY-01")}));
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from WTRAN")), QStringList{QStringLiteral("0")});
    // The receipt of goods took its item history and its journal along.
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ITEMHIST where ITEMNO = 'B' and TXTYPE = 'P'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '2202'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select SEQUENCENO from APINV order by 1")), (QStringList{QStringLiteral("PI-01"), QStringLiteral("PI-02"), QStringLiteral("PI-03")}));
}

// The branch knows its head office from the start: a voucher head office enters and sends is
// taken into the branch, on head office's branch, with no branch listed by hand.
TEST_F(BranchRoundTripTest, TheNewBranchKnowsItsHeadOfficeAndTakesInWhatHeadOfficeSends)
{
    testsupport::ScopedIndonesianMessages indonesian;
    const QString headCode = A->Rows(QStringLiteral("select BRANCHCODE from BRANCHCODES where ISNATIVE = 1")).value(0);
    ASSERT_FALSE(headCode.isEmpty());
    ASSERT_NO_FATAL_FAILURE(MakeBranch());
    EXPECT_EQ(B->Rows(QStringLiteral("select BRANCHCODE, ISNATIVE from BRANCHCODES where ISNATIVE <> 1")),
              QStringList{headCode + QStringLiteral("|0")});
    EXPECT_NE(BranchCode, headCode);

    SaveVoucher(1, QStringLiteral("JV-HO"), nullptr, nullptr, ledgertest::Accounts::OfficeExpense, "1250", A.get());
    const QString file = Export(QStringLiteral("pusat.xml"), {}, A.get());
    QStringList failed;
    ASSERT_NO_THROW(failed = Import(file, B.get()));
    EXPECT_EQ(failed, QStringList());
    EXPECT_TRUE(Summary.endsWith(QStringLiteral(" 0 fail"))) << Summary.toStdString();
    const QString voucher = QStringLiteral("select j.JVNUMBER, j.TRANSDESCRIPTION, d.GLACCOUNT, d.GLAMOUNT from JV j join JVDET d on "
                                           "d.JVID = j.JVID order by 1, 3");
    EXPECT_EQ(B->Rows(voucher), A->Rows(voucher));
    EXPECT_EQ(B->Rows(QStringLiteral("select b.BRANCHCODE from JV j join BRANCHCODES b on b.BRANCHCODEID = j.BRANCHCODEID")),
              QStringList{headCode});
}

// A document of an item head office lacks, sent with good ones under ROLLBACK: A is as it was,
// the document named in the log; a receipt raised beyond what its invoice owes is refused with
// the receipt's own message and stored nowhere.
TEST_F(BranchRoundTripTest, AFailingDocumentUnderRollbackLeavesHeadOfficeAsItWasAndAnOverpayingReceiptIsRefused)
{
    testsupport::ScopedIndonesianMessages indonesian;
    ASSERT_NO_FATAL_FAILURE(MakeBranch());
    SavePurchase(false, QStringLiteral("PI-01"), QStringLiteral("BILL-1"), "A", "20", "3000");
    TypeInvoice(QStringLiteral("A"), QStringLiteral("2"));
    EXPECT_EQ(Import(Export(QStringLiteral("awal.xml"))), QStringList());
    const QStringList before = [&] {
        QStringList all;
        for (const QString& sql : DocumentComparisons)
            all << A->Rows(sql);
        return all;
    }();

    // An item only B has, bought and sold there, beside a voucher A could take.
    B->Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE) values ('X', 'Jasa cabang', 2, "
                           "'JAM', 1000)"));
    SaveVoucher(1, QStringLiteral("JV-09"), nullptr, nullptr, ledgertest::Accounts::OfficeExpense, "900");
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, B->Db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Person(*B, "P10"));
        dm.SetInvoiceDate(InMarch(20));
        dm.EnteredInvoiceNo = QStringLiteral("SI-X");
        const int i = dm.AppendLine(QStringLiteral("X"));
        dm.SetLineQuantity(i, C("1"));
        dm.SetLinePrice(i, C("1000"));
        dm.SaveAndCommit();
    }
    const QString file = Export(QStringLiteral("gagal.xml"));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray doc = in.readAll();
    in.close();
    ASSERT_TRUE(doc.contains("OnError=\"CONTINUE\""));
    WriteFile(Dir.filePath(QStringLiteral("batal.xml")), doc.replace("OnError=\"CONTINUE\"", "OnError=\"ROLLBACK\""));
    const QStringList failed = Import(Dir.filePath(QStringLiteral("batal.xml")));
    // The invoice named with its missing item, the voucher undone with it.
    ASSERT_EQ(failed.size(), 2) << failed.join(u'\n').toStdString();
    EXPECT_TRUE(failed.contains(QStringLiteral("SALESINVOICE Tidak dapat menemukan ITEM: No. X"))) << failed.join(u'\n').toStdString();
    QStringList after;
    for (const QString& sql : DocumentComparisons)
        after << A->Rows(sql);
    EXPECT_EQ(after, before);
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
    QFile log(Dir.filePath(QStringLiteral("batal_Log.xml")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("SI-X")) << text.toStdString();

    // The receipt typed in B for the first invoice, its allocation raised past what it owes.
    const int invoice = IdOf(*B, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO <> 'SI-X'"));
    const QString owing = B->Rows(QStringLiteral("select cast(OWING as integer) from ARINV where ARINVOICEID = %1").arg(invoice)).value(0);
    TypeReceipt(invoice, owing);
    const QString receiptFile = Export(QStringLiteral("terima.xml"));
    QFile rin(receiptFile);
    ASSERT_TRUE(rin.open(QIODevice::ReadOnly));
    QByteArray receipt = rin.readAll();
    rin.close();
    const QByteArray paid = "<PAYMENTAMOUNT>" + owing.toLatin1();
    const int at = receipt.indexOf(paid);
    ASSERT_GE(at, 0) << receipt.toStdString();
    receipt.replace(at, paid.size(), QByteArray(QByteArray("<PAYMENTAMOUNT>9") + owing.toLatin1()));
    WriteFile(Dir.filePath(QStringLiteral("lebih.xml")), receipt);
    const QStringList over = Import(Dir.filePath(QStringLiteral("lebih.xml")));
    ASSERT_EQ(over.size(), 1) << over.join(u'\n').toStdString();
    EXPECT_EQ(over.first(), QStringLiteral("CUSTOMERRECEIPT Pembayaran melebihi jumlah terutang"));
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ARPMT")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select OWING from ARINV")), B->Rows(QStringLiteral("select %1 from RDB$DATABASE").arg(owing)));
}

// The branch rolls its job-costing sheet over to finished items, quotes a customer and plans a
// project with a price analysis, and sends them with the rest. Head office rolls its copy of the
// sheet over as the branch did (sheet, adjustment, journal and item history equal by plain
// statements); the quotation, the project and the analysis are in the file with their lines as B
// holds them, and head office, which takes none of them in, names each in the log and takes every
// other document. B's deletion of the roll-over's adjustment takes it out of head office too.
TEST_F(BranchRoundTripTest, ARollOverTravelsAndAQuotationProjectAndPriceAnalysisAreSentButNotTakenIn)
{
    testsupport::ScopedIndonesianMessages indonesian;
    ASSERT_NO_FATAL_FAILURE(MakeBranch());
    SavePurchase(false, QStringLiteral("PI-03"), QStringLiteral("BILL-3"), "M1", "20", "1200");
    EnterProduction();
    {
        TdmJCRollOver ro(nullptr, Currency(), 1, IdOf(*B, QStringLiteral("select MFID from MFSHT where MFNO = 'JC-1'")), nullptr,
                         B->Db.get());
        ro.SetRollOverType(2);
        ro.AddRollOverItem(QStringLiteral("P"), QString(), ledgertest::MainWarehouse, Currency(60), Currency(), C("2"));
        ro.AddRollOverItem(QStringLiteral("A"), QString(), ledgertest::SecondWarehouse, Currency(40), Currency(), C("1"));
        ro.ExecuteRollOver(2, ro.Job().MFNo, ledgertest::MainWarehouse, QString(), QString(), QString(), QString(), InMarch(11));
    }
    ASSERT_EQ(B->Rows(QStringLiteral("select FINISHED from MFSHT")), QStringList{QStringLiteral("1")}) << Errors.join(u'\n').toStdString();
    {
        TdmQuotation quote(nullptr, 1, nullptr, B->Db.get());
        quote.ConnectDatabase();
        quote.Open(-1);
        quote.SetCustomerID(Person(*B, "P10"));
        quote.SetDate(InMarch(12));
        quote.EnteredNumber = QStringLiteral("Q-01");
        quote.SetDescription(QStringLiteral("Penawaran Q-01"));
        int i = quote.AppendLine(QStringLiteral("A"));
        quote.SetLineQuantity(i, C("7"));
        quote.SetLinePrice(i, C("4800"));
        i = quote.AppendLine(QStringLiteral("B"));
        quote.SetLineQuantity(i, C("2"));
        quote.SetLinePrice(i, C("1900"));
        quote.SaveAndCommit();
    }
    // What the project and the analysis name: a service billed to the owner, a labour cost.
    for (const char* sql : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('JASA', 'Jasa bangun', 1, "
                            "'LS', 0)",
                            "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (3, 'TK', "
                            "'Tukang', 0, 'OH', 0)",
                            "insert into PPACATEGORY (ID, NAME) values (1, 'Pasangan')"})
        B->Exec(QString::fromLatin1(sql));
    int project = 0, analysis = 0;
    {
        TdmContractorProject m(nullptr, B->Db.get(), nullptr, -1, 1, 1);
        m.SetupDataSets();
        m.SetProjectNo(QStringLiteral("PRJ-01"));
        m.DataSet()->FieldByName(QStringLiteral("PROJECTNAME"))->SetAsString(QStringLiteral("Gudang baru"));
        m.SetLinkedCustomer(Person(*B, "P10"));
        m.DataSet()->FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("JASA"));
        m.DataSet()->FieldByName(QStringLiteral("START_DATE"))->SetAsDateTime(InMarch(1));
        m.OnGetToContinue = [](QObject*, const QString&) { return true; };
        TProjectRab& rab = m.Rab();
        rab.SetDescription(rab.AppendLine(), QStringLiteral("Pekerjaan gudang"));
        const int j1 = rab.AppendLine();
        rab.SetDescription(j1, QStringLiteral("Pondasi"));
        rab.SetMaterialQuantity(j1, rab.AddMaterial(j1, QStringLiteral("M1")), C("10"));
        rab.SetMaterialQuantity(j1, rab.AddMaterial(j1, QStringLiteral("A")), C("3"));
        rab.SetCostQuantity(j1, rab.AddCost(j1, QStringLiteral("TK")), C("5"));
        const int j2 = rab.AppendLine();
        rab.SetDescription(j2, QStringLiteral("Atap"));
        rab.SetMaterialQuantity(j2, rab.AddMaterial(j2, QStringLiteral("B")), C("2"));
        m.SaveData(true);
        project = m.CurrentKey();
    }
    {
        TdmPriceAnalysis dm(nullptr, B->Db.get(), nullptr, -1, 1, false);
        dm.SetupDataSets();
        dm.SetAnalysisNo(QStringLiteral("AH-01"));
        dm.SetDescription(QStringLiteral("Beton"));
        dm.SetCategoryId(1);
        int row = dm.AppendLine(TdmPriceAnalysis::lsMaterial);
        dm.SetLineNumber(TdmPriceAnalysis::lsMaterial, row, QStringLiteral("M1"));
        dm.SetLineQuantity(TdmPriceAnalysis::lsMaterial, row, C("3"));
        row = dm.AppendLine(TdmPriceAnalysis::lsCost);
        dm.SetLineNumber(TdmPriceAnalysis::lsCost, row, QStringLiteral("TK"));
        dm.SetLineQuantity(TdmPriceAnalysis::lsCost, row, C("2"));
        ASSERT_TRUE(dm.SaveData(true)) << Errors.join(u'\n').toStdString();
        analysis = dm.AnalysisID();
    }
    ASSERT_GT(project, 0);
    ASSERT_GT(analysis, 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();

    // The clerk picks the project and the analysis beside the unsent documents.
    THistoryItem pickedProject, pickedAnalysis;
    pickedProject.TransactionID = project;
    pickedProject.TransType = 25;
    pickedProject.SourceNo = QStringLiteral("PRJ-01");
    pickedAnalysis.TransactionID = analysis;
    pickedAnalysis.TransType = 24;
    pickedAnalysis.SourceNo = QStringLiteral("AH-01");
    const QString file = Export(QStringLiteral("rencana.xml"), {pickedProject, pickedAnalysis});

    // The file holds the quotation, the project and the analysis with their lines, as B does.
    {
        auto quotes = DocumentsInFile<TNvObjQuotation>(file);
        ASSERT_EQ(quotes.size(), 1u);
        TNvObjQuotation& q = *quotes.front();
        QStringList lines;
        for (int i = 1; i <= q.Details.ObjectList.Count(); ++i) {
            auto& line = LineOf<TNvObjQuotationDet>(q.Details, i);
            lines << TNvAssignField::KeyText(line.ItemNo) + u'|' + line.Quantity.GetCurrency().ToString() + u'|' + line.UnitPrice.GetCurrency().ToString();
        }
        EXPECT_EQ(q.InvoiceNo.GetText() + u'|' + q.Description.GetText(),
                  B->Rows(QStringLiteral("select QUOTENO, DESCRIPTION from QUOTATION")).value(0));
        EXPECT_EQ(lines, B->Rows(QStringLiteral("select ITEMNO, QUANTITY, UNITPRICE from QUOTATIONDET order by SEQ")));
    }
    {
        auto projects = DocumentsInFile<TNvObjProject>(file);
        ASSERT_EQ(projects.size(), 1u);
        TNvObjProject& p = *projects.front();
        EXPECT_EQ(p.ProjectNo.GetText() + u'|' + p.ProjectName.GetText(),
                  B->Rows(QStringLiteral("select PROJECTNO, PROJECTNAME from PROJECT")).value(0));
        QStringList jobs, items, costs;
        for (int i = 1; i <= p.Details.ObjectList.Count(); ++i) {
            auto& job = LineOf<TNvObjProjectJob>(p.Details, i);
            jobs << QString::number(job.LineNo.GetValue().toInt()) + u'|' + job.Description.GetText();
            for (int k = 1; k <= job.Details.ObjectList.Count(); ++k) {
                auto& item = LineOf<TNvObjProjectJobItem>(job.Details, k);
                items << job.Description.GetText() + u'|' + TNvAssignField::KeyText(item.ItemNo) + u'|' + item.Quantity.GetCurrency().ToString();
            }
            for (int k = 1; k <= job.DetailsCost.ObjectList.Count(); ++k) {
                auto& cost = LineOf<TNvObjProjectJobCost>(job.DetailsCost, k);
                costs << job.Description.GetText() + u'|' + TNvAssignField::KeyText(cost.CostId) + u'|' + cost.Quantity.GetCurrency().ToString();
            }
        }
        EXPECT_EQ(jobs, B->Rows(QStringLiteral("select LINENO, DESCRIPTION from PROJECTJOB order by LINENO, ID")));
        EXPECT_EQ(items, B->Rows(QStringLiteral("select j.DESCRIPTION, i.ITEMNO, i.QUANTITY from PROJECTJOBITEM i join PROJECTJOB j on "
                                                "j.ID = i.ID order by j.LINENO, j.ID, i.SEQ")));
        EXPECT_EQ(costs, B->Rows(QStringLiteral("select j.DESCRIPTION, c.PROJECTCOSTNO, k.QUANTITY from PROJECTJOBCOST k join PROJECTJOB j "
                                                "on j.ID = k.ID join PROJECTCOST c on c.ID = k.COSTID order by j.LINENO, j.ID, k.SEQ")));
        EXPECT_EQ(items.size(), 3);
        EXPECT_EQ(costs.size(), 1);
    }
    {
        auto analyses = DocumentsInFile<TNvObjProjectPriceAnalysis>(file);
        ASSERT_EQ(analyses.size(), 1u);
        TNvObjProjectPriceAnalysis& a = *analyses.front();
        EXPECT_EQ(a.AnalysisNo.GetText() + u'|' + a.Description.GetText(),
                  B->Rows(QStringLiteral("select ANALYSISNO, DESCRIPTION from PROJECTPRICEANALYSIS")).value(0));
        QStringList lines;
        for (int i = 1; i <= a.Details.ObjectList.Count(); ++i) {
            auto& line = LineOf<TNvObjPPAMaterial>(a.Details, i);
            lines << TNvAssignField::KeyText(line.ItemNo) + u'|' + line.Quantity.GetCurrency().ToString();
        }
        for (int i = 1; i <= a.DetailsCost.ObjectList.Count(); ++i) {
            auto& line = LineOf<TNvObjPPACost>(a.DetailsCost, i);
            lines << TNvAssignField::KeyText(line.CostId) + u'|' + line.Quantity.GetCurrency().ToString();
        }
        EXPECT_EQ(lines, B->Rows(QStringLiteral("select ITEMNO, QUANTITY from PPAMATERIAL order by SEQ")) +
                             B->Rows(QStringLiteral("select c.PROJECTCOSTNO, k.QUANTITY from PPACOST k join PROJECTCOST c on c.ID = "
                                                    "k.COSTID order by k.SEQ")));
        EXPECT_EQ(a.DetailsMulti.ObjectList.Count(), 0);
    }

    // Head office takes everything else and names the three it does not take in.
    const QStringList notTaken{QStringLiteral("QUOTATION"), QStringLiteral("QUOTATIONDET"), QStringLiteral("PROJECT"),
                               QStringLiteral("PROJECTJOB"), QStringLiteral("PROJECTJOBITEM"), QStringLiteral("PROJECTJOBCOST"),
                               QStringLiteral("PROJECTPRICEANALYSIS"), QStringLiteral("PPAMATERIAL"), QStringLiteral("PPACOST")};
    const auto notTakenRows = [&] {
        QStringList rows;
        for (const QString& table : notTaken)
            rows << table + u' ' + A->Rows(QStringLiteral("select count(*) from %1").arg(table)).join(u',');
        return rows;
    };
    const QStringList before = notTakenRows();
    const QStringList failed = Import(file);
    const QString readOnly = ExchangeText::STR_READ_ONLY_KIND.Text();
    EXPECT_EQ(failed.size(), 3) << failed.join(u'\n').toStdString();
    QStringList messages;
    for (const QString& f : failed)
        messages << f.section(u' ', 1);
    messages.sort();
    QStringList expected{QStringLiteral("Assertion failure"), Format(readOnly, {ExchangeText::STR_KIND_PRICE_ANALYSIS.Text()}),
                         Format(readOnly, {ExchangeText::STR_KIND_PROJECT.Text()})};
    expected.sort();
    EXPECT_EQ(messages, expected) << failed.join(u'\n').toStdString();
    EXPECT_TRUE(Summary.endsWith(QStringLiteral(" 3 fail"))) << Summary.toStdString();
    EXPECT_EQ(notTakenRows(), before);
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from PROJECT where PROJECTNO = 'PRJ-01'")), QStringList{QStringLiteral("0")});
    {
        QFile log(Dir.filePath(QStringLiteral("rencana_Log.xml")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        for (const char* named : {"Q-01", "PRJ-01", "AH-01"})
            EXPECT_TRUE(text.contains(named)) << named;
        EXPECT_FALSE(text.contains("JC-1")) << text.toStdString();
    }

    // The roll-over: A's sheet finished as B's, the adjustment, its journal and item history equal.
    const QStringList rollOver{
        QStringLiteral("select m.MFNO, m.FINISHED, m.ACCOUNTAMOUNT, r.ROTYPE from MFSHT m left join MFSHTRO r on r.MFID = m.MFID"),
        QStringLiteral("select a.ADJDATE, a.PRODUCTION, d.SEQ, d.ITEMNO, d.WAREHOUSEID, d.QTYDIFFERENCE, d.ALLOCATED, d.VALUEDIFFERENCE from "
                       "ITADJDET d join ITEMADJ a on a.ITEMADJID = d.ITEMADJID order by d.SEQ"),
        QStringLiteral("select SOURCE, TRANSTYPE, GLACCOUNT, sum(BASEAMOUNT), count(*) from GLHIST group by 1, 2, 3 order by 1, 2, 3"),
        QStringLiteral("select h.ITEMNO, h.WAREHOUSEID, h.TXTYPE, sum(h.QUANTITY), sum(h.QUANTITY * h.COST) from ITEMHIST h join ITADJDET d "
                       "on d.ITEMHISTID = h.ITEMHISTID group by 1, 2, 3 order by 1, 2, 3"),
    };
    for (const QString& sql : rollOver)
        EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
    EXPECT_EQ(A->Rows(rollOver[0]).value(0).section(u'|', 0, 1), QStringLiteral("JC-1|1"));
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from ITADJDET")), QStringList{QStringLiteral("2")});
    // The whole of both files' documents, ledger and stock equal; A's books hold.
    ExpectEqual();
    ExpectBooksOfA();
    // The job's cost left work in process for the finished items, to the last rupiah.
    EXPECT_EQ(A->Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1320'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select sum(VALUEDIFFERENCE) from ITADJDET")),
              A->Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1320' and BASEAMOUNT > 0")));

    // B takes the roll-over back by deleting its adjustment; A follows.
    {
        TdmAdjustItems list(nullptr, 1, nullptr, B->Db.get());
        list.ConnectDatabase();
        list.DeleteAdjustment(IdOf(*B, QStringLiteral("select ITEMADJID from ITEMADJ where PRODUCTION = 1")));
    }
    const QStringList afterDeletion = Import(Export(QStringLiteral("batal-rollover.xml")));
    EXPECT_EQ(afterDeletion, QStringList());
    for (const char* table : {"ITEMADJ", "ITADJDET", "MFSHTRO"})
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), QStringList{QStringLiteral("0")}) << table;
    for (const QString& sql : rollOver)
        EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
    ExpectEqual();
    ExpectBooksOfA();
}

} // namespace
