#include "purchase/APInvoicesForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceChequesForm.h"
#include "purchase/APChequeForm.h"
#include "purchase/APChequesDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/DebitMemoText.h"
#include "purchase/PurchaseListPrint.h"
#include "fb/IBEvents.h"
#include "rtl/Format.h"
#include "ui/NvLanguage.h"
#include "ui/NvListForm.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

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
    if (purchaseInvoices) {
        AddListExportButton(this, ExportEFaktur, "btnExportEFaktur", DebitMemoText::EXPORT_EFAKTUR.Text(),
                            [this](const QString& file) {
                                std::vector<int> ids;
                                for (const Row& r : FRows)
                                    ids.push_back(r.ID);
                                FModule->ExportEFaktur(file, ids);
                            });
    }
    FEvents = new TIBEvents(this);
    FEvents->SetDatabase(database);
    FEvents->SetEvents({QStringLiteral("AP_INVOICE"), QStringLiteral("RI_INVOICE"), QStringLiteral("AP_CHEQUE")});
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
    RunGuarded([this] { FEvents->RegisterEvents(); });
    // The vendor, currency and open-only filters; the printed list keeps them.
    // They stand on a row of their own under the dates, so that the list fits a small screen.
    auto* partyRow = new QHBoxLayout;
    partyRow->addStretch(1);
    if (auto* outer = qobject_cast<QBoxLayout*>(FilterRow->parent()))
        outer->insertLayout(outer->indexOf(FilterRow) + 1, partyRow);
    FParties = AddVendorCurrencyFilters(this, partyRow, database);
    cboVendor = FParties.Vendor;
    cboCurrency = FParties.Currency;
    cbOutstand = new QCheckBox(QStringLiteral("O&utstanding Only"), this);
    cbOutstand->setObjectName(QStringLiteral("cbOutstand"));
    partyRow->insertWidget(partyRow->count() - 1, cbOutstand);
    connect(cbOutstand, &QCheckBox::toggled, this, [this](bool) { Requery(); });
    // The printed list in the list's order.
    AddListPrintButton(this, purchaseInvoices ? "TNvxReportPurchaseInvoiceList" : "TNvxReportReceiveItemList",
                       [this, purchaseInvoices](TShowPage_Report& page) {
                           FParties.AddFilterLines(page, QLatin1String(purchaseInvoices ? "APINV" : "RECEIVEITEM"));
                           // Open only: an invoice still owing, a receipt outstanding or billed in part.
                           if (cbOutstand->isChecked())
                               page.AddFilter(QStringLiteral("%1.STATUS#in#(%2)")
                                                  .arg(QLatin1String(purchaseInvoices ? "APINV_APINVOICEID" : "GET_OTHERAPINVDATA_RI"),
                                                       QStringLiteral("'0','2','3'")));
                           page.AddOrderByList(QLatin1String(
                               purchaseInvoices
                                   ? "APINV.INVOICEDATE Desc,APINV_VENDORID.NAME,APINV.INVOICENO Desc,APINV.SEQUENCENO Desc"
                                   : "RECEIVEITEM.INVOICEDATE Desc,RECEIVEITEM_VENDORID.NAME,RECEIVEITEM.INVOICENO Desc,"
                                     "RECEIVEITEM.SEQUENCENO Desc"));
                       });
    Finish({{"SEQUENCENO", "Form No."},
            {"INVOICEDATE", "Date"},
            {"INVOICENO", "Invoice No."},
            {"VENDORNAME", "Vendor"},
            {"INVOICEAMOUNT", "Amount"},
            {"DPaidAmount", "Paid"},
            {"DReturnAmount", "Returned"},
            {"DDISCOUNT", "Discount"},
            {"DOutstanding", "Owing"},
            {"DDPAmount", "Down Payment"},
            {"DESCRIPTION", "Description"}},
           ColDescription);
    if (purchaseInvoices) {
        btnCheques = new QPushButton(QStringLiteral("&Cheque (s)"), this);
        btnCheques->setObjectName(QStringLiteral("btnCheques"));
        btnCheques->setAutoDefault(false);
        if (auto* main = qobject_cast<QBoxLayout*>(layout()))
            if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout())) {
                const int print = buttons->indexOf(findChild<QPushButton*>(QStringLiteral("btnPrint")));
                buttons->insertWidget(print >= 0 ? print + 1 : buttons->indexOf(btnRefresh) + 1, btnCheques);
            }
        LanguageForm1->TranslateComponent(btnCheques);
        connect(btnCheques, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnChequesClick(); }); });
        connect(DBGrid, &QTableWidget::currentCellChanged, this, [this] { RunGuarded([this] { FollowCheques(); }); });
    }
    if (!purchaseInvoices)
        SetCaption(LanguageForm1->LanguageText(QStringLiteral("RICaption"), QStringLiteral("Receive Items")));
    else
        SetCaption(LanguageForm1->LanguageText(QStringLiteral("PICaption"), QStringLiteral("Purchase Invoices")));
}

TfrmAPInvoices::~TfrmAPInvoices()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TfrmAPInvoices::btnChequesClick()
{
    const int row = DBGrid->currentRow();
    if (!FPurchaseInvoices || row < 0 || row >= RowCount())
        return;
    TfrmAPInvoiceCheques::ShowCheques(1, FDatabase, nullptr, RowID(row), FRows[size_t(row)].InvoiceNo);
}

// The open pop-up shows the payments of the invoice the clerk moves to.
void TfrmAPInvoices::FollowCheques()
{
    auto* cheques = THistoryPopup::Find<TfrmAPInvoiceCheques>("frmAPInvoiceCheques");
    const int row = DBGrid->currentRow();
    if (!cheques || !FPurchaseInvoices || cheques->HistorySource() != 1 || row < 0 || row >= RowCount())
        return;
    if (RowID(row) != cheques->InvoiceID())
        cheques->Load(FDatabase, nullptr, RowID(row), FRows[size_t(row)].InvoiceNo);
}

void TfrmAPInvoices::FormClose(QObject* sender, TCloseAction& action)
{
    if (FPurchaseInvoices)
        TfrmList::CloseFormByName(QStringLiteral("frmAPInvoiceCheques"));
    TfrmPurchaseDocumentList::FormClose(sender, action);
}

void TfrmAPInvoices::EventAlert(const QString& eventName)
{
    // An invoice list follows the invoices, a receive-item list the receive items; both show
    // what payments paid.
    if (eventName == QLatin1String(FPurchaseInvoices ? "AP_INVOICE" : "RI_INVOICE") ||
        eventName == QLatin1String("AP_CHEQUE"))
        Requery();
}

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
        "coalesce(R.OWINGDC, 0), iif(P.CURRENCYID is null or coalesce(D.EXIST, -1) = -1 or P.CURRENCYID = D.EXIST, 1, 0), "
        "coalesce(R.RETURNAMOUNT, 0), coalesce(R.TAXRETURNAMOUNT, 0), coalesce(R.DISCPAYMENT, 0), "
        "coalesce(R.TAXDISCPAYMENT, 0), "
        "coalesce((select sum(u.BRUTOUNITPRICE) from APDPDET u where u.APINVOICEID = R.APINVOICEID), 0), "
        "coalesce(R.ROUNDEDTAX1DP, 0) + coalesce(R.ROUNDEDTAX2DP, 0), coalesce(nullif(R.FISCALRATE, 0), 1) "
        "from APINV R inner join PERSONDATA P on P.ID = R.VENDORID cross join IS_DEF_CURRENCY_EXIST D where R.POSTED = ?");
    QVariantList values{FPurchaseInvoices ? 1 : 0};
    if (chkDate->isChecked()) {
        sql += QStringLiteral(" and R.INVOICEDATE between ? and ?");
        values << QVariant::fromValue(edtFromDate->Date()) << QVariant::fromValue(edtToDate->Date());
    }
    if (FParties.Vendor && FParties.VendorID() > 0) {
        sql += QStringLiteral(" and R.VENDORID = ?");
        values << FParties.VendorID();
    }
    if (FParties.Currency && FParties.CurrencyID() > 0) {
        sql += QStringLiteral(" and P.CURRENCYID = ?");
        values << FParties.CurrencyID();
    }
    if (cbOutstand && cbOutstand->isChecked())
        sql += FPurchaseInvoices ? QStringLiteral(" and R.ISOUTSTANDING = 1") : QStringLiteral(" and R.OUTSTANDINGRI = 1");
    sql += QStringLiteral(" order by R.INVOICEDATE desc, P.NAME, R.INVOICENO desc, R.SEQUENCENO desc");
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
        const auto amount = [&](int prime, int tax) {
            QString text = APListAmount(q.Fields(prime).AsCurrency());
            if (!home)
                text += QLatin1Char('+') + APListAmount(q.Fields(tax).AsCurrency());
            return text;
        };
        r.Paid = amount(7, 8);
        r.Owing = amount(9, 10);
        r.Returned = amount(12, 13);
        r.Discount = amount(14, 15);
        // The down payments it used: what they took off it, their tax in it; for a vendor of
        // another currency the amount before the tax, and the tax apart in the home currency.
        const Currency used = q.Fields(16).AsCurrency(), usedTax = q.Fields(17).AsCurrency();
        r.DownPayment = home ? APListAmount(used)
                             : APListAmount(used - usedTax / q.Fields(18).AsCurrency()) + QLatin1Char('+') +
                                   APListAmount(usedTax);
        FRows.push_back(r);
    }
    q.Close();
    t.Commit();
}

QStringList TfrmAPInvoices::RowTexts(int row) const
{
    const Row& r = FRows[size_t(row)];
    return {r.SequenceNo, APListDate(r.InvoiceDate), r.InvoiceNo, r.Vendor, r.Amount, r.Paid, r.Returned,
            r.Discount, r.Owing, r.DownPayment, r.Description};
}

bool TfrmAPInvoices::DeleteDocument(int id)
{
    FModule->DeleteInvoice(id);
    return true;
}

// ---- vendor payments

TfrmAPCheques::TfrmAPCheques(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmAPCheques", "Purchase Payments"), FDatabase(database), FUserID(userID),
      FModule(std::make_unique<TdmAPCheques>(nullptr, database, userID, nullptr))
{
    setObjectName(QStringLiteral("frmAPCheques"));
    OpenDocument = [database, userID](int id) {
        auto* form = new TfrmAPCheque(nullptr, database, id, 0, 0, userID);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    AddListExportButton(this, ExportPPh23, "btnExportPPh23", DebitMemoText::EXPORT_PPH23.Text(),
                        [this](const QString& file) { FModule->ExportPPh23(file); });
    // Another user's payment reads the list again, with the dates shown.
    FModule->OnRefresh = [this] { Requery(); };
    FModule->ConnectDatabase();
    AddListPrintButton(this, "TNvxReportVendorPaymentList", [](TShowPage_Report& page) {
        page.AddOrderByList(QStringLiteral("APCHEQ.CHEQUEDATE Desc,APCHEQ.SEQUENCENO Desc"));
    });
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
    TdmAPCheques& m = *FModule;
    m.UsePaymentDate = chkDate->isChecked();
    if (edtFromDate->IsValidDate() && !edtFromDate->IsEmpty())
        m.PaymentDateFrom = edtFromDate->Date();
    if (edtToDate->IsValidDate() && !edtToDate->IsEmpty())
        m.PaymentDateTo = edtToDate->Date();
    m.RefreshList();
    FRows.clear();
    for (const TdmAPCheques::Row& c : m.Rows()) {
        Row r;
        r.ID = c.ChequeID;
        r.SequenceNo = c.SequenceNo;
        r.ChequeNo = c.ChequeNo;
        r.Vendor = c.VendorName;
        r.Bank = c.BankName;
        r.PaymentDate = c.PaymentDate;
        r.Amount = APListAmount(c.ChequeAmount);
        r.Void = c.Void;
        r.Description = c.Description;
        FRows.push_back(r);
    }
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

bool TfrmAPCheques::DeleteDocument(int id) { return FModule->DeleteCheque(id); }
