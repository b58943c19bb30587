#include "sales/CreditMemosForm.h"

#include "core/ProjectResourceString.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/CreditMemosDM.h"
#include "sales/ReturnText.h"
#include "ui/ShowPage.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;

TfrmCreditMemos::TfrmCreditMemos(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmCreditMemos", "Sales Return"),
      FModule(std::make_unique<TdmCreditMemos>(nullptr, userID, nullptr, database))
{
    setObjectName(QStringLiteral("frmCreditMemos"));
    SetTabImageIndex(20);
    OpenDocument = [](int id) {
        if (TRegisterShowPage* pages = GetRegisterShowPage()) {
            pages->ClearParams();
            pages->SetIDText(id > 0 ? QString::number(id) : QString());
            pages->ShowPage(QStringLiteral("TShowPage_SalesReturn"));
        }
    };
    AskTaxFileName = [this] {
        return QFileDialog::getSaveFileName(this, btnTaxFile->text().remove(QLatin1Char('&')),
                                            QDir::home().filePath(QStringLiteral("SalesReturn.csv")),
                                            QStringLiteral("CSV (*.csv);;Text (*.txt)"));
    };
    ShowTaxFile = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    chkDate->blockSignals(true);
    chkDate->setChecked(true);
    chkDate->blockSignals(false);
    auto* lblCustomer = new QLabel(QStringLiteral("Customer"), this);
    lblCustomer->setObjectName(QStringLiteral("lblCustomer"));
    cboCustomer = new QComboBox(this);
    cboCustomer->setObjectName(QStringLiteral("cboCustomer"));
    cboCustomer->setMinimumWidth(180);
    auto* lblCurrency = new QLabel(QStringLiteral("Currency"), this);
    lblCurrency->setObjectName(QStringLiteral("lblCurrency"));
    cboCurrency = new QComboBox(this);
    cboCurrency->setObjectName(QStringLiteral("cboCurrency"));
    btnReset = new QPushButton(QStringLiteral("&Reset"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setAutoDefault(false);
    btnTaxFile = new QPushButton(QStringLiteral("Ta&x File"), this);
    btnTaxFile->setObjectName(QStringLiteral("btnTaxFile"));
    btnTaxFile->setAutoDefault(false);
    if (auto* main = qobject_cast<QBoxLayout*>(layout())) {
        if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout()))
            buttons->insertWidget(4, btnTaxFile);
        if (auto* filter = qobject_cast<QBoxLayout*>(main->itemAt(1)->layout())) {
            filter->insertWidget(4, lblCustomer);
            filter->insertWidget(5, cboCustomer);
            filter->insertWidget(6, lblCurrency);
            filter->insertWidget(7, cboCurrency);
            filter->insertWidget(8, btnReset);
        }
    }
    FModule->ConnectDatabase();
    const QString all = ReturnText::ALL_CURRENCIES.Text();
    cboCustomer->addItem(all, -1);
    RunGuarded([&] {
        for (const auto& [id, name] : FModule->CustomerChoices())
            cboCustomer->addItem(name, id);
        cboCurrency->addItem(all);
        cboCurrency->addItems(FModule->CurrencyChoices());
    });
    FModule->OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    connect(cboCustomer, qOverload<int>(&QComboBox::activated), this, [this] { Requery(); });
    connect(cboCurrency, qOverload<int>(&QComboBox::activated), this, [this] { Requery(); });
    connect(btnReset, &QPushButton::clicked, this, [this] {
        FModule->ResetFilter();
        const QSignalBlocker b(chkDate);
        chkDate->setChecked(true);
        edtFromDate->SetDate(FModule->DateFrom);
        edtToDate->SetDate(FModule->DateTo);
        cboCustomer->setCurrentIndex(0);
        cboCurrency->setCurrentIndex(0);
        Requery();
        cboCustomer->setFocus();
    });
    connect(btnTaxFile, &QPushButton::clicked, this, [this] {
        const QString file = AskTaxFileName ? AskTaxFileName() : QString();
        if (file.isEmpty())
            return;
        if (RunGuarded([&] { FModule->ExportReturnTaxFile(file); }) && ShowTaxFile)
            ShowTaxFile(file);
    });
    Finish({{"CMNO", "Return No"},
            {"INVOICEDATE", "Date"},
            {"NAME", "Customer Name"},
            {"INVOICENO", "Invoice No"},
            {"INVOICEAMOUNT", "Amount"},
            {"DESCRIPTION", "Description"}},
           ColDescription);
}

TfrmCreditMemos::~TfrmCreditMemos() = default;

void TfrmCreditMemos::ReadRows()
{
    FModule->FilterByDate = chkDate->isChecked();
    if (edtFromDate->IsValidDate() && !edtFromDate->IsEmpty())
        FModule->DateFrom = edtFromDate->Date();
    if (edtToDate->IsValidDate() && !edtToDate->IsEmpty())
        FModule->DateTo = edtToDate->Date();
    FModule->CustomerFilterID = cboCustomer ? cboCustomer->currentData().toInt() : -1;
    if (FModule->CustomerFilterID == 0)
        FModule->CustomerFilterID = -1;
    FModule->CurrencyFilter = cboCurrency && cboCurrency->currentIndex() > 0 ? cboCurrency->currentText()
                                                                           : ReturnText::ALL_CURRENCIES.Text();
    FModule->RefreshList();
}

int TfrmCreditMemos::RowCount() const { return int(FModule->Rows().size()); }
int TfrmCreditMemos::RowID(int row) const { return FModule->Rows()[size_t(row)].ARRefundID; }
QString TfrmCreditMemos::RowNumber(int row) const { return FModule->Rows()[size_t(row)].CMNo; }

QStringList TfrmCreditMemos::RowTexts(int row) const
{
    const TdmCreditMemos::Row& r = FModule->Rows()[size_t(row)];
    return {r.CMNo,
            r.InvoiceDate.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, r.InvoiceDate) : QString(),
            r.Name,
            r.InvoiceNo,
            FormatFloat(QStringLiteral("#,##0.##;-#,##0.##"), r.InvoiceAmount.ToDouble()),
            r.Description};
}

bool TfrmCreditMemos::DeleteDocument(int id)
{
    return FModule->DeleteReturn(id);
}
