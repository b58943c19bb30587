#include "sales/LanguageHints.h"
#include "sales/RMAsForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/RMAListSupport.h"
#include "sales/RMAText.h"
#include "sales/RMAsDM.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/EntryLookups.h"
#include "ui/NvLanguage.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;

namespace RLI = RMAListsImpl;


// ---- claims

TfrmRMAs::TfrmRMAs(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmRMAs", "RMAs"), FModule(std::make_unique<TdmRMAs>(nullptr, database, userID)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmRMAs"));
    SetCaption(RMAText::RMA_LIST_CAPTION.Text());
    SetTabImageIndex(20);
    OpenDocument = [](int id) { RLI::OpenPage("TShowPage_CustomerClaim", id); };
    chkDate->blockSignals(true);
    chkDate->setChecked(true);
    chkDate->blockSignals(false);
    const char* names[5][2] = {{"cbReceived", "Received"}, {"cbCanceled", "Canceled"}, {"cbRepaired", "Repaired"},
                               {"cbReplaced", "Replaced"}, {"cbReturned", "Returned"}};
    QBoxLayout* filter = RLI::FilterRow(this);
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(names[i][1]), this);
        box->setObjectName(QString::fromLatin1(names[i][0]));
        box->setChecked(true);
        StatusBoxes[size_t(i)] = box;
        if (filter)
            filter->insertWidget(4 + i, box);
        connect(box, &QCheckBox::toggled, this, [this] { Requery(); });
    }
    edtFindCode = RLI::FindBox(this, "edtFindCode", QLatin1Char('<') + STR_RMANO.Text() + QLatin1Char('>'),
                               QStringLiteral("Find by RMA no."));
    if (filter)
        filter->addWidget(edtFindCode);
    // The claims of the window's dates with the standings it shows.
    RLI::PrintButton(this, "TNvxReportRMAList", [this](TShowPage_Report& page) {
        QStringList shown;
        for (int i = 0; i < int(StatusBoxes.size()); ++i)
            if (StatusBoxes[size_t(i)] && StatusBoxes[size_t(i)]->isChecked())
                shown << QStringLiteral("'%1'").arg(i);
        if (shown.size() < int(StatusBoxes.size()))
            page.AddFilter(QStringLiteral("GET_STATUSRMA.STATUS#in#(%1)").arg(shown.isEmpty() ? QStringLiteral("'-1'") : shown.join(u',')));
    });
    connect(edtFindCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        FModule->OnSearchRMANo = true;
        RLI::FindRow(DBGrid, ColRMANo, text);
        FModule->OnSearchRMANo = false;
    });
    FModule->OnRefresh = [this] { FillGrid(); };
    FModule->ConnectDatabase();
    Finish({{"RMANO", "RMA No."},
            {"RMADATE", "Date"},
            {"ITEMDESCRIPTION", "Item Description"},
            {"SERIALNUMBER", "Serial Number"},
            {"NAME", "Customer Name"},
            {"STATUSNAME", "Status"}},
           ColItemDescription);
    TranslateHints(this, LanguageForm1);
}

TfrmRMAs::~TfrmRMAs() = default;

void TfrmRMAs::ReadRows()
{
    for (int i = 0; i < 5; ++i)
        FModule->StatusFlags[size_t(i)] = StatusBoxes[size_t(i)]->isChecked();
    if (chkDate->isChecked()) {
        FModule->UseDateFilter();
        if (edtFromDate->IsValidDate() && !edtFromDate->IsEmpty())
            FModule->RMAFromDate = edtFromDate->Date();
        if (edtToDate->IsValidDate() && !edtToDate->IsEmpty())
            FModule->RMAToDate = edtToDate->Date();
    } else {
        FModule->ClearDateFilter();
    }
    FModule->RefreshList();
}

int TfrmRMAs::RowCount() const { return int(FModule->Rows().size()); }
int TfrmRMAs::RowID(int row) const { return FModule->Rows()[size_t(row)].RMAID; }
QString TfrmRMAs::RowNumber(int row) const { return FModule->Rows()[size_t(row)].RMANo; }

QStringList TfrmRMAs::RowTexts(int row) const
{
    const TRMAListRow& r = FModule->Rows()[size_t(row)];
    return {r.RMANo, RLI::DayText(r.RMADate), r.ItemDescription, r.SerialNumber, r.Name, r.StatusName};
}

bool TfrmRMAs::DeleteDocument(int id)
{
    if (!RLI::HasRight(FDatabase, FUserID, "RMAD"))
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    FModule->DeleteRMA(id);
    return true;
}

