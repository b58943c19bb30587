#include "ledger/JVsForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "fb/IBSQL.h"
#include "ledger/JVText.h"
#include "ledger/JVsFormDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

namespace JVsFormText {
constinit TResString FIND_CODE_HINT{"JVLIST_FIND_CODE_HINT", "Find by voucher no."};
constinit TResString FIND_DESC_HINT{"JVLIST_FIND_DESC_HINT", "Find by description"};

// The message tables translate these texts.
const TResStringGroup JVsFormTexts{&FIND_CODE_HINT, &FIND_DESC_HINT};
} // namespace JVsFormText

TfrmJVs::TfrmJVs(QWidget* owner, int kind, int userID, TIBDatabase* database)
    : TfrmList(owner), FKind(kind), FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("TfrmJVs_%1").arg(kind));
    const TResString* const captions[] = {&ProjectResourceString::MENU_LIST_GENERALLEDGER_JOURNALVOUCHERS,
                                          &JVText::KIND_PAYMENT, &JVText::KIND_DEPOSIT};
    SetCaption(captions[(kind < 1 || kind > 3 ? 1 : kind) - 1]->Text());
    SetDefaultCloseAction(caFree);
    FModule = new TdmJVs(this, nullptr, kind, userID, database);
    FModule->OnRefresh = [this](QObject*) { RunGuarded([this] { FModule->Reopen(); }); };
    OpenVoucher = [](const QString& page, int jvid) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(jvid));
        registry->ShowPage(page);
    };
    ConfirmDelete = [](const QString& text) {
        return MessageDlg(Format(JVText::DELETE_ASK.Text(), {text}), TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    FSource->SetDataSet(&FModule->qryJV);
    DBGrid->SetDataSource(FSource.get());
    SetFindColumns(QStringLiteral("JVNUMBER"), QStringLiteral("TRANSDESCRIPTION"), JVsFormText::FIND_CODE_HINT.Text(),
                   JVsFormText::FIND_DESC_HINT.Text());
}

TfrmJVs::~TfrmJVs()
{
    DBGrid->SetDataSource(nullptr);
}

void TfrmJVs::FormCreate(QObject* sender)
{
    FModule->AttachDatabase();
    for (const char* name : {"JVNUMBER", "TRANSDATE", "TYPE", "TRANSDESCRIPTION", "JVAMOUNT", "SOURCETYPE"}) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QString::fromLatin1(name));
        // The order the printed summary takes when the list is sorted on the column.
        const QString field = QString::fromLatin1(name);
        if (field != QLatin1String("TYPE") && field != QLatin1String("SOURCETYPE")) {
            column->SetRptOrderSQLAsc(QStringLiteral("JV.%1 ASC").arg(field));
            column->SetRptOrderSQLDesc(QStringLiteral("JV.%1 DESC").arg(field));
        }
    }
    TfrmList::FormCreate(sender);
    KeepBookmark();
}

QString TfrmJVs::EntryPage() const
{
    switch (FKind) {
    case 2: return QStringLiteral("TShowPage_OtherPayment");
    case 3: return QStringLiteral("TShowPage_OtherDeposit");
    default: return QStringLiteral("TShowPage_JournalVoucher");
    }
}

void TfrmJVs::btnNewClick()
{
    OpenVoucher(EntryPage(), -1);
}

void TfrmJVs::btnEditClick()
{
    TfrmList::btnEditClick();
    if (!FModule->qryJV.IsEmpty())
        OpenVoucher(EntryPage(), FModule->qryJV.FieldByName(QStringLiteral("JVID"))->AsInteger());
}

void TfrmJVs::btnDeleteClick()
{
    TDataSet& q = FModule->qryJV;
    if (q.IsEmpty())
        return;
    const int jvid = q.FieldByName(QStringLiteral("JVID"))->AsInteger();
    const QString number = q.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    FModule->CheckDeletePeriod(jvid);
    if (ConfirmDelete && !ConfirmDelete(number))
        return;
    if (!FModule->DeleteVoucher(jvid))
        throw Exception(Format(JVText::DELETE_FAILED.Text(), {number}));
}

void TfrmJVs::btnPrintClick()
{
    // The payments and deposits print their list summaries; the list has no date filter, so
    // they cover the company's start to today, in the list's sort order.
    const QString report = FKind == 2   ? QStringLiteral("TNvxReportOtherPaymentListSummary")
                           : FKind == 3 ? QStringLiteral("TNvxReportOtherDepositListSummary")
                                        : QStringLiteral("TNvxReportJournalVoucherSummary");
    TShowPage_Report page(report);
    page.SetDefaultPeriod();
    const QString order = DBGrid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
    page.Preview();
}

void TfrmJVs::popRefreshClick()
{
    TfrmList::popRefreshClick();
    FModule->Reopen();
}
