#include "sales/LanguageHints.h"
#include "sales/ActionActivitiesForm.h"

#include "core/ProjectResourceString.h"
#include "rtl/SysUtils.h"
#include "sales/ActionActivitiesDM.h"
#include "sales/RMAListSupport.h"
#include "sales/RMAText.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;

namespace RLI = RMAListsImpl;

TfrmActionActivites::TfrmActionActivites(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmActionActivites", "RMA Actions"),
      FModule(std::make_unique<TdmActionActivities>(nullptr, database, userID)), FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmActionActivites"));
    SetCaption(RMAText::ACTION_LIST_CAPTION.Text());
    SetTabImageIndex(20);
    OpenDocument = [](int id) { RLI::OpenPage("TShowPage_ActionActivity", id); };
    chkDate->blockSignals(true);
    chkDate->setChecked(true);
    chkDate->blockSignals(false);
    QBoxLayout* filter = RLI::FilterRow(this);
    edtFindCode = RLI::FindBox(this, "edtFindCode", QLatin1Char('<') + STR_RMAACTIONNO.Text() + QLatin1Char('>'),
                               QStringLiteral("Find by Action No."));
    edtFindDesc = RLI::FindBox(this, "edtFindDesc", QLatin1Char('<') + STR_RMANO.Text() + QLatin1Char('>'),
                               QStringLiteral("Find by RMA No."));
    if (filter) {
        filter->addWidget(edtFindCode);
        filter->addWidget(edtFindDesc);
    }
    RLI::PrintButton(this, "TNvxReportActionActivitiesList", {});
    connect(edtFindCode, &QLineEdit::textEdited, this, [this](const QString& t) { RLI::FindRow(DBGrid, ColActivityNo, t); });
    connect(edtFindDesc, &QLineEdit::textEdited, this, [this](const QString& t) { RLI::FindRow(DBGrid, ColRMANo, t); });
    FModule->OnRefresh = [this] { FillGrid(); };
    FModule->ConnectDatabase();
    Finish({{"ACTIVITYNO", "Action No."},
            {"ENTRYDATE", "Date"},
            {"RMANO", "RMA No."},
            {"ITEMNO", "Item No."},
            {"TECHNICIAN", "Technician"}},
           ColTechnician);
    TranslateHints(this, LanguageForm1);
}

TfrmActionActivites::~TfrmActionActivites() = default;

void TfrmActionActivites::ReadRows()
{
    if (chkDate->isChecked()) {
        FModule->UseDateFilter();
        if (edtFromDate->IsValidDate() && !edtFromDate->IsEmpty())
            FModule->EntryFromDate = edtFromDate->Date();
        if (edtToDate->IsValidDate() && !edtToDate->IsEmpty())
            FModule->EntryToDate = edtToDate->Date();
    } else {
        FModule->ClearDateFilter();
    }
    FModule->RefreshList();
}

int TfrmActionActivites::RowCount() const { return int(FModule->Rows().size()); }
int TfrmActionActivites::RowID(int row) const { return FModule->Rows()[size_t(row)].ActionActivityID; }
QString TfrmActionActivites::RowNumber(int row) const { return FModule->Rows()[size_t(row)].ActivityNo; }

QStringList TfrmActionActivites::RowTexts(int row) const
{
    const TActionListRow& r = FModule->Rows()[size_t(row)];
    return {r.ActivityNo, RLI::DayText(r.EntryDate), r.RMANo, r.ItemNo, r.Technician};
}

bool TfrmActionActivites::DeleteDocument(int id)
{
    if (!RLI::HasRight(FDatabase, FUserID, "RMAD"))
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    FModule->DeleteActionActivity(id);
    return true;
}
