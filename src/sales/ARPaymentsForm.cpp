#include "sales/ARPaymentsForm.h"

#include "core/DatabaseDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARPaymentsDM.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

TfrmARPayments::TfrmARPayments(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmARPayments", "Sales Receipts"),
      FModule(std::make_unique<TdmARPayments>(nullptr, database, userID))
{
    setObjectName(QStringLiteral("frmARPayments"));
    // The receipt window through its page, which checks the user's rights.
    OpenDocument = [](int id) {
        if (TRegisterShowPage* pages = GetRegisterShowPage()) {
            pages->ClearParams();
            pages->SetIDText(QString::number(id));
            pages->ShowPage(QStringLiteral("TShowPage_CustReceipt"));
        }
    };
    // A new list shows the receipts of this month so far.
    chkDate->blockSignals(true);
    chkDate->setChecked(true);
    chkDate->blockSignals(false);
    chkShowAll = new QCheckBox(QStringLiteral("Show &all (reconciled too)"), this);
    chkShowAll->setObjectName(QStringLiteral("chkShowAll"));
    btnReconciled = new QPushButton(QStringLiteral("&Reconciled"), this);
    btnReconciled->setObjectName(QStringLiteral("btnReconciled"));
    btnReconciled->setAutoDefault(false);
    if (auto* main = qobject_cast<QBoxLayout*>(layout())) {
        if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout()))
            buttons->insertWidget(4, btnReconciled);
        if (auto* filter = qobject_cast<QBoxLayout*>(main->itemAt(1)->layout()))
            filter->insertWidget(4, chkShowAll);
    }
    connect(chkShowAll, &QCheckBox::toggled, this, [this](bool all) {
        RunGuarded([&] { FModule->SetShowAll(all); });
        Requery();
    });
    connect(btnReconciled, &QPushButton::clicked, this, [this] {
        const int id = CurrentID();
        if (id <= 0)
            return;
        RunGuarded([&] { FModule->ToggleReconciled(id); });
        Requery();
        Reselect(id);
    });
    // "Print": the list's receipts in the receipts report, with the list's dates (the company's
    // start to today when the list is not filtered by date) and, unless all are shown, the
    // receipts not reconciled only.
    btnPrint = new QPushButton(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon), QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    if (auto* main = qobject_cast<QBoxLayout*>(layout()))
        if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout()))
            buttons->insertWidget(buttons->indexOf(btnRefresh) + 1, btnPrint);
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            TShowPage_Report page(QStringLiteral("TNvxReportListCustReceipt"));
            if (chkDate->isChecked()) {
                page.SetParamDate1(edtFromDate->Date());
                page.SetParamDate2(edtToDate->Date());
            } else {
                page.SetDefaultPeriod();
            }
            if (!chkShowAll->isChecked())
                page.AddFilter(QStringLiteral("ARPMT.POSTED#=#0"));
            page.AddOrderByList(QStringLiteral("ARPMT.PAYMENTDATE Desc,ARPMT.SEQUENCENO Desc"));
            page.Preview();
        });
    });
    // Another user's receipt saved or deleted: the list reads itself again on the same receipt.
    FModule->OnRefreshed = [this] { Requery(); };
    FModule->OnCannotDelete = [](QObject*, const QString& message) { MessageDlg(message, TMsgDlgType::mtError, mbOK); };
    FModule->ConnectDatabase();
    Finish({{"SEQUENCENO", "Form No."},
            {"PAYMENTDATE", "Payment Date"},
            {"CHEQUENO", "Cheque No."},
            {"PERSONNO", "Customer No."},
            {"NAME", "Customer"},
            {"DESCRIPTION", "Description"},
            {"CHEQUEAMOUNT", "Cheque Amount"},
            {"RECONCILED", "Reconciled"}},
           ColDescription);
}

TfrmARPayments::~TfrmARPayments() = default;

void TfrmARPayments::ReadRows()
{
    FModule->PaymentDateFilter = chkDate->isChecked();
    if (edtFromDate->IsValidDate())
        FModule->PaymentDateFrom = edtFromDate->Date();
    if (edtToDate->IsValidDate())
        FModule->PaymentDateTo = edtToDate->Date();
    FModule->RefreshList();
}

int TfrmARPayments::RowCount() const { return int(FModule->Rows().size()); }
int TfrmARPayments::RowID(int row) const { return FModule->Rows()[size_t(row)].PaymentID; }
QString TfrmARPayments::RowNumber(int row) const { return FModule->Rows()[size_t(row)].SequenceNo; }

QStringList TfrmARPayments::RowTexts(int row) const
{
    const TARPaymentListRow& r = FModule->Rows()[size_t(row)];
    return {r.SequenceNo,
            r.PaymentDate.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, r.PaymentDate) : QString(),
            r.ChequeNo,
            r.PersonNo,
            r.Name,
            r.Description,
            FormatFloat(QStringLiteral("#,##0.##;-#,##0.##"), r.ChequeAmount.ToDouble()),
            r.Reconciled ? QStringLiteral("\u2714") : QString()};
}

bool TfrmARPayments::DeleteDocument(int id)
{
    FModule->DeletePayment(id);
    return true;
}
