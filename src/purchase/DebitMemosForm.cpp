#include "purchase/DebitMemosForm.h"

#include "purchase/DebitMemoForm.h"
#include "purchase/DebitMemoText.h"
#include "purchase/DebitMemosDM.h"
#include "purchase/PurchaseListPrint.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NamedControls.h"
#include "ui/NvLanguage.h"
#include "ui/ShowPageReport.h"
#include "vcl/DBCtrls.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "ui/EntryLookups.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

TfrmDebitMemos::TfrmDebitMemos(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmDebitMemos", "Purchase Returns"),
      FModule(std::make_unique<TdmDebitMemos>(nullptr, database, nullptr, userID))
{
    setObjectName(QStringLiteral("frmDebitMemos"));
    OpenDocument = [database, userID](int id) {
        auto* form = new TfrmDebitMemo(nullptr, database, id, userID);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    // The vendor and currency filters, each "all" at first.
    FParties = AddVendorCurrencyFilters(this, FilterRow, database);
    cboVendor = FParties.Vendor;
    cboCurrency = FParties.Currency;
    // Another user's change reads the list again, with the dates and filters shown.
    FModule->OnGetMinMaxDate = [this] {
        FModule->VendorFilter = cboVendor->currentData().toInt();
        FModule->CurrencyFilter = cboCurrency->currentData().toInt();
        FModule->FilterByDate = chkDate->isChecked();
        if (edtFromDate->IsValidDate() && !edtFromDate->IsEmpty())
            FModule->FromDate = edtFromDate->Date();
        if (edtToDate->IsValidDate() && !edtToDate->IsEmpty())
            FModule->ToDate = edtToDate->Date();
    };
    FModule->OnRefresh = [this] {
        const int current = CurrentID();
        FillGrid();
        Reselect(current);
    };
    AddListExportButton(this, ExportEFaktur, "btnExportEFaktur", DebitMemoText::EXPORT_EFAKTUR.Text(),
                        [this](const QString& file) { FModule->ExportEFaktur(file); });
    FModule->ConnectDatabase();
    // The printed list keeps the list's vendor and currency, each name quoted as an SQL text.
    AddListPrintButton(this, "TNvxReportPurchaseReturnList", [this](TShowPage_Report& page) {
        FParties.AddFilterLines(page, QStringLiteral("APRETURN"));
        page.AddOrderByList(QStringLiteral("APRETURN.INVOICEDATE Desc,APRETURN.INVOICENO Desc"));
    });
    Finish({{"DMNO", "Return No."},
            {"INVOICEDATE", "Date"},
            {"NAME", "Vendor"},
            {"INVOICENO", "Invoice No."},
            {"INVOICEAMOUNT", "Amount"},
            {"DESCRIPTION", "Description"}},
           ColDescription);
}

TfrmDebitMemos::~TfrmDebitMemos() = default;

void TfrmDebitMemos::ReadRows()
{
    FModule->OnGetMinMaxDate();
    FModule->RefreshList();
}

int TfrmDebitMemos::RowCount() const { return int(FModule->Rows().size()); }

int TfrmDebitMemos::RowID(int row) const { return FModule->Rows()[size_t(row)].APReturnID; }

QStringList TfrmDebitMemos::RowTexts(int row) const
{
    const TdmDebitMemos::Row& r = FModule->Rows()[size_t(row)];
    return {r.DMNo,
            r.InvoiceDate.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, r.InvoiceDate) : QString(),
            r.Name,
            r.InvoiceNo,
            FormatFloat(QStringLiteral("#,##0.##;-#,##0.##"), r.InvoiceAmount.ToDouble()),
            r.Description};
}

QString TfrmDebitMemos::RowNumber(int row) const { return FModule->Rows()[size_t(row)].DMNo; }

bool TfrmDebitMemos::DeleteDocument(int id) { return FModule->DeleteReturn(id); }
