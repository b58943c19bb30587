#include "sales/RMAsForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ActionActivitiesDM.h"
#include "sales/RMAText.h"
#include "sales/RMAsDM.h"
#include "shell/ShowPage.h"
#include "ui/EntryLookups.h"
#include "ui/NvLanguage.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;

namespace RMAListsImpl {

// The entry window through its page, which checks the user's rights.
void OpenPage(const char* page, int id)
{
    if (TRegisterShowPage* pages = GetRegisterShowPage()) {
        pages->ClearParams();
        pages->SetIDText(id > 0 ? QString::number(id) : QString());
        pages->ShowPage(QString::fromLatin1(page));
    }
}

bool HasRight(TIBDatabase* database, int userID, const char* right)
{
    return ReadCompany(database, [&](TIBSQL& q) {
        return SelectInteger(q, QStringLiteral("select coalesce(%1, 0) from USERS where USERID = ?").arg(QLatin1String(right)),
                             {userID}) == 1;
    });
}

QLineEdit* FindBox(QWidget* window, const char* name, const QString& placeholder, const QString& hint)
{
    auto* e = new QLineEdit(window);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(placeholder);
    e->setToolTip(hint);
    e->setMaximumWidth(180);
    return e;
}

// Goes to the first row whose number in column begins with the text; none beeps.
void FindRow(QTableWidget* grid, int column, const QString& text)
{
    if (text.isEmpty())
        return;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, column) && grid->item(r, column)->text().startsWith(text, Qt::CaseInsensitive)) {
            grid->setCurrentCell(r, column);
            return;
        }
    QApplication::beep();
}

QBoxLayout* FilterRow(QWidget* window)
{
    if (auto* main = qobject_cast<QBoxLayout*>(window->layout()))
        return qobject_cast<QBoxLayout*>(main->itemAt(1)->layout());
    return nullptr;
}

QString DayText(TDateTime d)
{
    return d.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, d) : QString();
}

} // namespace RMAListsImpl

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

// ---- actions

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
