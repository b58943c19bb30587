#include "purchase/APInvoicesForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/APChequeDM.h"
#include "purchase/APChequeForm.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/APInvoiceForm.h"
#include "rtl/Format.h"
#include "ui/NvLanguage.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QCheckBox>

namespace {

QString APListAmount(Currency v) { return FormatFloat(QStringLiteral("#,##0.####;-#,##0.####"), v.ToDouble()); }

QString APListDate(TDateTime d) { return d.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, d) : QString(); }

} // namespace

// ---- purchase invoices and receive items

TfrmAPInvoices::TfrmAPInvoices(QWidget* owner, TIBDatabase* database, int userID, bool purchaseInvoices)
    : TfrmPurchaseDocumentList(owner, "frmAPInvoices", purchaseInvoices ? "Purchase Invoices" : "Receive Items"),
      FDatabase(database), FPurchaseInvoices(purchaseInvoices),
      FModule(std::make_unique<TdmAPInvoices>(nullptr, !purchaseInvoices, userID, nullptr, database))
{
    setObjectName(QStringLiteral("frmAPInvoices"));
    OpenDocument = [database, userID, purchaseInvoices](int id) {
        auto* form = new TfrmAPInvoice(nullptr, database, userID, id, !purchaseInvoices);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    FModule->ConnectDatabase();
    Finish({{"SEQUENCENO", "Form No."},
            {"INVOICEDATE", "Date"},
            {"INVOICENO", "Invoice No."},
            {"VENDORNAME", "Vendor"},
            {"INVOICEAMOUNT", "Amount"},
            {"DPaidAmount", "Paid"},
            {"DOutstanding", "Owing"},
            {"DESCRIPTION", "Description"}},
           ColDescription);
    if (!purchaseInvoices)
        SetCaption(LanguageForm1->LanguageText(QStringLiteral("RICaption"), QStringLiteral("Receive Items")));
    else
        SetCaption(LanguageForm1->LanguageText(QStringLiteral("PICaption"), QStringLiteral("Purchase Invoices")));
}

TfrmAPInvoices::~TfrmAPInvoices() = default;

void TfrmAPInvoices::ReadRows()
{
    FRows.clear();
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    QString sql = QStringLiteral(
        "select R.APINVOICEID, R.SEQUENCENO, R.INVOICENO, P.NAME, R.INVOICEDATE, R.DESCRIPTION, "
        "coalesce(R.INVOICEAMOUNT, 0), coalesce(R.PAIDAMOUNT, 0), coalesce(R.TAXPAIDAMOUNT, 0), coalesce(R.OWING, 0), "
        "coalesce(R.OWINGDC, 0), case when P.CURRENCYID = (select first 1 DEFAULTCURRENCYID from COMPANY) then 1 else 0 end "
        "from APINV R inner join PERSONDATA P on P.ID = R.VENDORID where R.POSTED = ?");
    QVariantList values{FPurchaseInvoices ? 1 : 0};
    if (chkDate->isChecked()) {
        sql += QStringLiteral(" and R.INVOICEDATE between ? and ?");
        values << QVariant::fromValue(edtFromDate->Date()) << QVariant::fromValue(edtToDate->Date());
    }
    sql += QStringLiteral(" order by R.INVOICEDATE, R.SEQUENCENO");
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.ID = q.Fields(0).AsInteger();
        r.SequenceNo = q.Fields(1).AsString();
        r.InvoiceNo = q.Fields(2).AsString();
        r.Vendor = q.Fields(3).AsString();
        r.InvoiceDate = q.Fields(4).IsNull() ? TDateTime() : q.Fields(4).AsDateTime();
        r.Description = q.Fields(5).AsString();
        r.Amount = APListAmount(q.Fields(6).AsCurrency());
        // A vendor of another currency owes its tax in the home currency apart.
        const bool home = q.Fields(11).AsInteger() == 1;
        r.Paid = APListAmount(q.Fields(7).AsCurrency());
        r.Owing = APListAmount(q.Fields(9).AsCurrency());
        if (!home) {
            r.Paid += QLatin1Char('+') + APListAmount(q.Fields(8).AsCurrency());
            r.Owing += QLatin1Char('+') + APListAmount(q.Fields(10).AsCurrency());
        }
        FRows.push_back(r);
    }
    q.Close();
    t.Commit();
}

QStringList TfrmAPInvoices::RowTexts(int row) const
{
    const Row& r = FRows[size_t(row)];
    return {r.SequenceNo, APListDate(r.InvoiceDate), r.InvoiceNo, r.Vendor, r.Amount, r.Paid, r.Owing, r.Description};
}

bool TfrmAPInvoices::DeleteDocument(int id)
{
    FModule->DeleteInvoice(id);
    return true;
}

// ---- vendor payments

TfrmAPCheques::TfrmAPCheques(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmAPCheques", "Purchase Payments"), FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmAPCheques"));
    OpenDocument = [database, userID](int id) {
        auto* form = new TfrmAPCheque(nullptr, database, id, 0, 0, userID);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    Finish({{"SEQUENCENO", "Form No."},
            {"PAYMENTDATE", "Date"},
            {"CHEQUENO", "Cheque No."},
            {"VENDORNAME", "Vendor"},
            {"ACCOUNTNAME", "Bank"},
            {"CHEQUEAMOUNT", "Amount"},
            {"VOID", "Void"},
            {"DESCRIPTION", "Description"}},
           ColDescription);
}

TfrmAPCheques::~TfrmAPCheques() = default;

void TfrmAPCheques::ReadRows()
{
    FRows.clear();
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    QString sql = QStringLiteral(
        "select C.CHEQUEID, C.SEQUENCENO, C.CHEQUENO, P.NAME, G.ACCOUNTNAME, C.PAYMENTDATE, coalesce(C.CHEQUEAMOUNT, 0), "
        "coalesce(C.VOID, 0), C.DESCRIPTION from APCHEQ C left join PERSONDATA P on P.ID = C.VENDORID left join GLACCNT G "
        "on G.GLACCOUNT = C.BANKACCNT where 1 = 1");
    QVariantList values;
    if (chkDate->isChecked()) {
        sql += QStringLiteral(" and C.PAYMENTDATE between ? and ?");
        values << QVariant::fromValue(edtFromDate->Date()) << QVariant::fromValue(edtToDate->Date());
    }
    sql += QStringLiteral(" order by C.PAYMENTDATE, C.SEQUENCENO");
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.ID = q.Fields(0).AsInteger();
        r.SequenceNo = q.Fields(1).AsString();
        r.ChequeNo = q.Fields(2).AsString();
        r.Vendor = q.Fields(3).AsString();
        r.Bank = q.Fields(4).AsString();
        r.PaymentDate = q.Fields(5).IsNull() ? TDateTime() : q.Fields(5).AsDateTime();
        r.Amount = APListAmount(q.Fields(6).AsCurrency());
        r.Void = q.Fields(7).AsInteger() == 1;
        r.Description = q.Fields(8).AsString();
        FRows.push_back(r);
    }
    q.Close();
    t.Commit();
}

QStringList TfrmAPCheques::RowTexts(int row) const
{
    const Row& r = FRows[size_t(row)];
    return {r.SequenceNo,
            APListDate(r.PaymentDate),
            r.ChequeNo,
            r.Vendor,
            r.Bank,
            r.Amount,
            r.Void ? LanguageForm1->LanguageText(QStringLiteral("VoidYes"), QStringLiteral("Void")) : QString(),
            r.Description};
}

bool TfrmAPCheques::DeleteDocument(int id)
{
    TdmAPCheque dm(nullptr, FDatabase, nullptr, id, FUserID);
    dm.ConnectDatabase();
    dm.DeleteCheque();
    return true;
}
