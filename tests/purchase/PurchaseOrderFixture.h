#pragma once
// A company for purchase orders and requisitions: the purchase company with a clerk who may enter,
// change and delete orders and requisitions, taxed items and vendors, and the orders' and
// requisitions' modules made the way a window makes them.

#include "PurchaseFixture.h"

#include "fb/IBDatabase.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/RequisitionDM.h"

namespace purchasetest {

class PurchaseOrderTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        Exec(QStringLiteral("update USERS set POC = 1, POE = 1, POD = 1, REQUISITION_C = 1, REQUISITION_E = 1, "
                            "REQUISITION_D = 1 where USERID = 1"));
        Exec(QStringLiteral("update ITEM set PTAXCODES = 'P' where ITEMNO in ('A', 'B')"));
        Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = 21"));
        Commit();
    }

    void AddContractorProject()
    {
        // Project P-6 budgets 10 A and 5 B; its foundation job needs 4 A; its roofing job is given
        // to a vendor, who builds it with the sub-contract item K (2 units).
        const char* rows[] = {
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('K', 'Borongan atap', 1, 'LS')",
            "update PROJECT set ITEMVENDOR = 'K', TYPEOFPROJECT = 1, PDPACCOUNT = '1302' where PROJECTID = 6",
            "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE, DETAILDESCRIPTION) "
            "values (6, 1, 'A', 10, 'PCS', 1, 0, 'Semen')",
            "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE, DETAILDESCRIPTION) "
            "values (6, 2, 'B', 5, 'M3', 1, 0, 'Pasir')",
            "insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, QUANTITY, LINETYPE, ISTOVENDOR) values "
            "(100, 6, 1, 'Pondasi', 1, 1, 0)",
            "insert into PROJECTJOBITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (100, 1, 'A', 4, 'PCS', 1)",
            "insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, QUANTITY, LINETYPE, ISTOVENDOR) values "
            "(101, 6, 2, 'Atap', 1, 1, 1)",
            "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE, DETAILDESCRIPTION, "
            "JOBID) values (6, 3, 'K', 2, 'LS', 1, 0, 'Atap borongan', 101)",
        };
        for (const char* r : rows)
            Exec(QString::fromLatin1(r));
        Commit();
    }

    std::unique_ptr<TdmPurchaseOrder> Order(int id = -1, int vendor = Vendor, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmPurchaseOrder>(nullptr, Clerk, nullptr, db ? db : Db.get());
        dm->ConnectDatabase();
        dm->OpenOrder(id);
        if (id < 0 && vendor > 0) {
            dm->SetVendorID(vendor);
            dm->SetPODate(March5);
        }
        return dm;
    }

    // A new order of lines "item qty price".
    std::unique_ptr<TdmPurchaseOrder> NewOrder(std::initializer_list<std::tuple<const char*, const char*, const char*>> lines,
                                               int vendor = Vendor)
    {
        auto dm = Order(-1, vendor);
        for (const auto& [item, qty, price] : lines) {
            const int i = dm->AppendLine(QString::fromLatin1(item));
            dm->SetLineQuantity(i, C(qty));
            dm->SetLinePrice(i, C(price));
        }
        return dm;
    }

    int SavedOrder(std::initializer_list<std::tuple<const char*, const char*, const char*>> lines, int vendor = Vendor)
    {
        auto dm = NewOrder(lines, vendor);
        dm->SaveAndCommit();
        return dm->Header().POID;
    }

    std::unique_ptr<TDMRequisition> Requisition(int id = -1)
    {
        auto dm = std::make_unique<TDMRequisition>(nullptr, Clerk, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenRequisition(id);
        if (id < 0)
            dm->SetReqDate(March5);
        return dm;
    }

    Currency ReadIn(TIBTransaction* t, const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(t);
        q.SetSQLText(sql);
        q.ExecQuery();
        const Currency v = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
        q.Close();
        return v;
    }

    QString Text(const QString& sql)
    {
        Commit();
        Q().SetSQLText(sql);
        Q().ExecQuery();
        const QString v = Q().Eof() ? QString() : Q().Fields(0).AsString();
        Q().Close();
        return v;
    }

    // What the receipts and invoices of the order write on its line when goods come in.
    void Receive(int poID, int seq, const char* qty)
    {
        ExecCommit(QStringLiteral("update PODET set QTYRECV = coalesce(QTYRECV, 0) + %1 where POID = %2 and SEQ = %3")
                       .arg(QString::fromLatin1(qty))
                       .arg(poID)
                       .arg(seq));
    }
};

} // namespace purchasetest
