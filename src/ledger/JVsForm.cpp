/*
 * Runs the list window of one voucher kind: 1 journal vouchers, 2 payments, 3 deposits. The
 * constructor builds the data module, the filter panel and the two replaceable callbacks for
 * opening and deleting; FormCreate then attaches the database, adds the grid's columns and starts
 * the first filter run. Every change of a filter ends in ApplyFilter, which turns the controls
 * into a condition, has the module read the rows again and keeps matching report filters for the
 * print command. FSuspended holds back these runs while code changes the controls itself.
 */
#include "ledger/JVsForm.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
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
#include "vcl/DBCtrls.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>

namespace JVsFormText {
constinit TResString FIND_CODE_HINT{"JVLIST_FIND_CODE_HINT", "Find by voucher no."};
constinit TResString FIND_DESC_HINT{"JVLIST_FIND_DESC_HINT", "Find by description"};
constinit TResString FIND_CODE_HOLDER{"JVLIST_FIND_CODE_HOLDER", "< No. >"};
constinit TResString FIND_DESC_HOLDER{"JVLIST_FIND_DESC_HOLDER", "< Description >"};
// The carriage returns break the text into lines; the voucher's number is added after one more
// when the question is asked.
constinit TResString ROLL_OVER_DELETE{"JVLIST_ROLL_OVER_DELETE", "This is JV created from Cost Roll Over process.\rBy deleting "
                                                               "this JV, the Roll Over process will be canceled."};

// The message tables translate these texts.
const TResStringGroup JVsFormTexts{&FIND_CODE_HINT, &FIND_DESC_HINT, &FIND_CODE_HOLDER, &FIND_DESC_HOLDER, &ROLL_OVER_DELETE};
} // namespace JVsFormText

namespace {
// The columns' orders, the list's and the printed summary's (both with the number after the
// column, so that the summary lists the vouchers of one day as the list does), and their items of
// "Sort by"; the grid's titles come from the window's language file.
const TListColumn voucherColumns[] = {
    {"JVNUMBER", "No.", 120, "JVNumber", "JVNumber Desc", "JV.JVNUMBER ASC", "JV.JVNUMBER DESC", "&Number", "Number1"},
    {"TRANSDATE", "Date", 90, "TRANSDATE, JVNumber", "TRANSDATE Desc, JVNumber Desc", "JV.TRANSDATE ASC, JV.JVNUMBER ASC",
     "JV.TRANSDATE DESC, JV.JVNUMBER DESC", "&Date", "Date1"},
    {"TYPE", "Type", 150, "TRANSTYPE, JVNumber", "TRANSTYPE Desc, JVNumber Desc", "JV.TRANSTYPE ASC, JV.JVNUMBER ASC",
     "JV.TRANSTYPE DESC, JV.JVNUMBER DESC", "&Type", "Type1"},
    {"TRANSDESCRIPTION", "Description", 300, "TRANSDESCRIPTION, JVNumber", "TRANSDESCRIPTION Desc, JVNumber Desc",
     "JV.TRANSDESCRIPTION ASC, JV.JVNUMBER ASC", "JV.TRANSDESCRIPTION DESC, JV.JVNUMBER DESC", "D&escription", "Description1"},
    {"JVAMOUNT", "Amount", 130, "JVAMOUNT, JVNumber", "JVAMOUNT Desc, JVNumber Desc", "JV.JVAMOUNT ASC, JV.JVNUMBER ASC",
     "JV.JVAMOUNT DESC, JV.JVNUMBER DESC", "&Amount", "Amount1"},
    {"SOURCETYPE", "Source", 90},
};
} // namespace

TfrmJVs::TfrmJVs(QWidget* owner, int kind, int userID, TIBDatabase* database)
    : TfrmList(owner), FKind(kind), FSource(std::make_unique<TDataSource>())
{
    // The kind is part of the name, so the three lists stay apart: payments, for instance, are
    // "TfrmJVs_2".
    setObjectName(QStringLiteral("TfrmJVs_%1").arg(kind));
    const TResString* const captions[] = {&ProjectResourceString::MENU_LIST_GENERALLEDGER_JOURNALVOUCHERS,
                                          &JVText::KIND_PAYMENT, &JVText::KIND_DEPOSIT};
    // Kinds 1 to 3 map to indexes 0 to 2, and any other kind falls back to 1. A kind of 7
    // therefore gets the journal vouchers' caption instead of reading past the array.
    SetCaption(captions[(kind < 1 || kind > 3 ? 1 : kind) - 1]->Text());
    SetDefaultCloseAction(caFree);
    FModule = new TdmJVs(this, nullptr, kind, userID, database);
    // A refresh from the module only reopens the query. The filter controls are not read again, so
    // the condition set by the last ApplyFilter stays in force.
    FModule->OnRefresh = [this](QObject*) { RunGuarded([this] { FModule->Reopen(); }); };
    // The voucher's ID travels as text in the registry's shared parameters, hence the clearing
    // first. An ID of -1 asks for a new voucher.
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
    BuildFilterPanel();
    SetListColumns(voucherColumns);
    // "Sort by": number, date (the first order), type (journal vouchers only), amount, description.
    if (QAction* amount = SortItem(QStringLiteral("Amount1")); amount && SortItem(QStringLiteral("Description1")))
        popSortby->menu()->insertAction(SortItem(QStringLiteral("Description1")), amount);
    // The result is used without a test, so voucherColumns must keep its entries named "Date1" and
    // "Type1".
    SortItem(QStringLiteral("Date1"))->setChecked(true);
    // Matches the Type column, which FormCreate also shows for journal vouchers only.
    SortItem(QStringLiteral("Type1"))->setVisible(kind == 1);
    FSource->SetDataSet(&FModule->qryJV);
    DBGrid->SetDataSource(FSource.get());
    SetFindColumns(QStringLiteral("JVNUMBER"), QStringLiteral("TRANSDESCRIPTION"), JVsFormText::FIND_CODE_HINT.Text(),
                   JVsFormText::FIND_DESC_HINT.Text());
}

TfrmJVs::~TfrmJVs()
{
    // The source is a member of this class and is destroyed before the base class part that holds
    // the grid. Detaching it here keeps the grid from pointing to a source that is gone.
    DBGrid->SetDataSource(nullptr);
}

void TfrmJVs::BuildFilterPanel()
{
    const TDateFilter dates = AddDateFilter(QStringLiteral("Filter &by Date"), true);
    chkDate = dates.Check;
    pnlDate = dates.Panel;
    edtFromDate = dates.From;
    edtToDate = dates.To;
    const QDate today = QDate::currentDate();
    // The period starts as the current month up to today: opened on 17 May, it runs from 1 May to
    // 17 May.
    edtFromDate->SetDate(EncodeDate(today.year(), today.month(), 1));
    edtToDate->SetDate(EncodeDate(today.year(), today.month(), today.day()));
    if (FKind == 1) {
        AddFilterLabel("lblType", QStringLiteral("Type"));
        cbVoucher = AddFilterCheck("cbVoucher", QStringLiteral("&Voucher"), true);
        cbRollOver = AddFilterCheck("cbRollOver", QStringLiteral("Ro&ll Over Goods"), false);
        cbPeriodEnd = AddFilterCheck("cbPeriodEnd", QStringLiteral("Per&iod End"), false);
        cbProductionPeriodEnd = AddFilterCheck("cbProductionPeriodEnd", QStringLiteral("Production Period End"), false);
        cbProductionPeriodEnd->hide();
        cbDepreciation = AddFilterCheck("cbDepreciation", QStringLiteral("De&preciation Asset"), false);
        cbProjectPayment = AddFilterCheck("cbProjectPayment", QStringLiteral("Proj. Expense Pa&yment"), false);
        // The signal also comes when code changes a box, which is why the handler tests FSuspended
        // and not just who clicked.
        for (QCheckBox* b : {cbVoucher, cbRollOver, cbPeriodEnd, cbProductionPeriodEnd, cbDepreciation, cbProjectPayment})
            connect(b, &QCheckBox::toggled, this, [this](bool) {
                if (!FSuspended)
                    RunGuarded([this] { ApplyFilter(); });
            });
    }
    if (FKind == 2) {
        AddFilterLabel("lblVoid", QStringLiteral("Void"));
        optVoidYes = new QRadioButton(QStringLiteral("Yes"), FilterBox->widget());
        optVoidYes->setObjectName(QStringLiteral("optVoidYes"));
        optVoidNo = new QRadioButton(QStringLiteral("No"), FilterBox->widget());
        optVoidNo->setObjectName(QStringLiteral("optVoidNo"));
        optVoidAll = new QRadioButton(QStringLiteral("All"), FilterBox->widget());
        optVoidAll->setObjectName(QStringLiteral("optVoidAll"));
        // Set before the handlers are connected, so the starting choice does not start a filter
        // run.
        optVoidAll->setChecked(true);
        auto* group = new QButtonGroup(this);
        for (QRadioButton* b : {optVoidYes, optVoidNo, optVoidAll}) {
            group->addButton(b);
            FilterLayout()->addWidget(b);
            // One change of choice emits the signal twice, once for the button going off and once
            // for the one going on. Acting only on the latter reads the list once.
            connect(b, &QRadioButton::toggled, this, [this](bool on) {
                if (on && !FSuspended)
                    RunGuarded([this] { ApplyFilter(); });
            });
        }
    }
    FinishFilterPanel();
    connect(chkDate, &QCheckBox::toggled, this, [this](bool) {
        if (!FSuspended)
            RunGuarded([this] { chkDateClick(); });
    });
    // The signal also comes when an edit merely loses the focus. The dates are therefore compared
    // with those the module took in the last run with the date filter on, and an emptied edit does
    // not count as a change.
    for (TDateEdit* e : {edtFromDate, edtToDate})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (FSuspended)
                return;
            RunGuarded([this] {
                // Only a changed date reads the list again.
                if ((!edtFromDate->IsEmpty() && edtFromDate->Date() != FModule->DateFrom) ||
                    (!edtToDate->IsEmpty() && edtToDate->Date() != FModule->DateTo))
                    ApplyFilter();
            });
        });
}

void TfrmJVs::chkDateClick()
{
    // On: this month again; off: the kind's first to last voucher, kept in the hidden edits.
    const bool on = chkDate->isChecked();
    pnlDate->setVisible(on);
    // The earlier value is put back at the end rather than false, so a caller that had already
    // suspended the filter finds it still suspended.
    const bool was = FSuspended;
    FSuspended = true;
    if (on) {
        const QDate today = QDate::currentDate();
        edtFromDate->SetDate(EncodeDate(today.year(), today.month(), 1));
        edtToDate->SetDate(EncodeDate(today.year(), today.month(), today.day()));
    } else {
        // With the check off, ApplyFilter adds no date condition, yet it still validates both
        // edits; this fills them with the range of the kind's vouchers.
        const auto [first, last] = FModule->KindDateRange();
        edtFromDate->SetDate(first);
        edtToDate->SetDate(last);
    }
    FSuspended = was;
    // The focus can move here only because the panel was made visible above; a hidden edit could
    // not take it.
    if (on)
        edtFromDate->setFocus(Qt::OtherFocusReason);
    ApplyFilter();
}

void TfrmJVs::ApplyFilter()
{
    if (FSuspended)
        return;
    // Both dates are checked before the report filters or the module are touched, so an error
    // raised here leaves the last filter as it was.
    edtFromDate->CheckValidDate();
    edtToDate->CheckValidDate();
    // Rebuilt from nothing on each run; otherwise the conditions of earlier runs would pile up in
    // the printed summary.
    FReportFilters.clear();
    QStringList where;
    // The dates are bound values, never text of the statement.
    if (chkDate->isChecked()) {
        // These hold the values for the two named parameters below and must be set before the
        // query is reopened. With the check off they keep their former dates, which the condition
        // then does not mention.
        FModule->DateFrom = edtFromDate->Date();
        FModule->DateTo = edtToDate->Date();
        where << QStringLiteral("TransDate Between :DateFrom and :DateTo");
    }
    bool filtered = chkDate->isChecked();
    if (FKind == 1) {
        // 'NVR' keeps the list of types from ever being empty.
        QStringList types;
        // One box may stand for several codes, so each entry is a ready piece of the SQL list,
        // made of fixed text only. With Voucher and Roll Over checked, the condition becomes
        // TransType in ('NVR','JV','RO') and the report gets JV.TRANSTYPE#in#('JV','RO').
        const std::pair<QCheckBox*, const char*> kinds[] = {
            {cbVoucher, "'JV'"},      {cbRollOver, "'RO'"},     {cbPeriodEnd, "'UGL'"}, {cbProductionPeriodEnd, "'MFG','MF3'"},
            {cbDepreciation, "'DPR'"}, {cbProjectPayment, "'PRJ'"}};
        for (const auto& [box, codes] : kinds)
            if (box->isChecked())
                types << QLatin1String(codes);
        where << QStringLiteral("TransType in ('NVR'%1)").arg(types.isEmpty() ? QString() : u',' + types.join(u','));
        if (!types.isEmpty())
            FReportFilters << QStringLiteral("JV.TRANSTYPE#in#(%1)").arg(types.join(u','));
        filtered = filtered || !(cbVoucher->isChecked() && cbRollOver->isChecked() && cbPeriodEnd->isChecked() &&
                                 cbProductionPeriodEnd->isChecked() && cbDepreciation->isChecked());
    }
    if (FKind == 2) {
        // A payment never voided may hold no value at all: it counts as not void.
        const QString voids = optVoidYes->isChecked() ? QStringLiteral("'1'")
                              : optVoidNo->isChecked() ? QStringLiteral("'0'")
                                                       : QStringLiteral("'0','1'");
        where << QStringLiteral("coalesce(VoidCheque, 0) in (%1)").arg(voids);
        // The report takes its filters as field, operator and values separated by '#', with the
        // table's alias before the field.
        FReportFilters << QStringLiteral("JV.VOIDCHEQUE#in#(%1)").arg(voids);
        filtered = filtered || !optVoidAll->isChecked();
    }
    // The parts are joined only here, so each block above can add its own or none. Payments with
    // the date filter on and Void at Yes give "TransDate Between :DateFrom and :DateTo and
    // coalesce(VoidCheque, 0) in ('1')"; deposits with the date filter off give an empty
    // condition.
    FModule->SetCondition(where.join(QStringLiteral(" and ")));
    FModule->Reopen();
    const TResString* const captions[] = {&ProjectResourceString::MENU_LIST_GENERALLEDGER_JOURNALVOUCHERS,
                                          &JVText::KIND_PAYMENT, &JVText::KIND_DEPOSIT};
    const QString title = captions[(FKind < 1 || FKind > 3 ? 1 : FKind) - 1]->Text();
    // While the list is stale the marker keeps blinking over the new caption.
    if (!(Timer1->isActive() && Caption() == ProjectResourceString::STR_LISTNEEDREFRESH.Text()))
        SetCaption(filtered ? title + u' ' + ProjectResourceString::STR_SFiltered.Text() : title);
}

void TfrmJVs::FormCreate(QObject* sender)
{
    FModule->AttachDatabase();
    // This list sets the order of the columns in the grid; the inner loop finds the matching entry
    // of voucherColumns by field name.
    for (const char* name : {"JVNUMBER", "TRANSDATE", "TYPE", "TRANSDESCRIPTION", "JVAMOUNT", "SOURCETYPE"}) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QString::fromLatin1(name));
        // The order the printed summary takes when the list is sorted on the column, and the
        // list's own, the number after the column (the kind of journal by its code).
        for (const TListColumn& c : voucherColumns)
            if (qstrcmp(c.Field, name) == 0 && c.OrderAsc) {
                // Reached only for entries that have an order. SOURCETYPE has none in the table,
                // so its pointer is null and the column gets no sort expressions.
                column->SetRptOrderSQLAsc(QString::fromLatin1(c.RptAsc));
                column->SetRptOrderSQLDesc(QString::fromLatin1(c.RptDesc));
                column->SetOrderSQLAsc(QString::fromLatin1(c.OrderAsc));
                column->SetOrderSQLDesc(QString::fromLatin1(c.OrderDesc));
            }
        if (qstrcmp(name, "TYPE") == 0)
            column->SetVisible(FKind == 1);
    }
    DBGrid->SetDataSetOrderIdx(3);
    TfrmList::FormCreate(sender);
    // Enlarges the window to at least 960 by 600 but never shrinks it: a width of 1200 stays, a
    // height of 500 becomes 600.
    resize(std::max(width(), 960), std::max(height(), 600));
    KeepBookmark();
    // Must come before the first ApplyFilter, which returns at once while the flag is set and
    // would leave the list unread.
    FSuspended = false;
    ApplyFilter();
    btnFilterClick();
}

void TfrmJVs::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    SetFindPlaceholders(JVsFormText::FIND_CODE_HOLDER.Text(), JVsFormText::FIND_DESC_HOLDER.Text());
    // Newest vouchers first.
    DBGrid->SetTagSort(1);
    // The descending order of this column is "TRANSDATE Desc, JVNumber Desc", so the vouchers of
    // one day also run from the highest number down.
    SortByField(QStringLiteral("TRANSDATE"));
}

// A kind other than 2 or 3 opens the journal voucher's page, the same fallback as for the caption.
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
    // An empty list has no current row to take a JVID from, so nothing opens.
    if (!FModule->qryJV.IsEmpty())
        OpenVoucher(EntryPage(), FModule->qryJV.FieldByName(QStringLiteral("JVID"))->AsInteger());
}

void TfrmJVs::btnDeleteClick()
{
    TDataSet& q = FModule->qryJV;
    if (q.IsEmpty())
        return;
    // The delete right of the kind, as the signed-in clerk holds it.
    static const char* const rights[] = {"JVD", "OPD", "ODD"};
    // The right is chosen by kind, so kind 3 tests index 2, "ODD". The test comes before the
    // question, so that a clerk who lacks the right is not asked to confirm first.
    if (const TUserPrivilage* clerk = GetUserPrivilage();
        clerk && !clerk->HasRight(QLatin1String(rights[(FKind < 1 || FKind > 3 ? 1 : FKind) - 1])))
        throw Exception(ProjectResourceString::strMsg.Text());
    // The ID and number are copied out of the row beforehand, because the failure text below still
    // needs the number once the deletion has been tried.
    const int jvid = q.FieldByName(QStringLiteral("JVID"))->AsInteger();
    const QString number = q.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    // Runs before the question too, so a voucher that this check refuses is never offered for
    // deletion.
    FModule->CheckDeletePeriod(jvid);
    // A roll-over's voucher says what its deletion undoes.
    const bool rollOver = q.FieldByName(QStringLiteral("SOURCE"))->AsString() == QLatin1String("GL") &&
                          q.FieldByName(QStringLiteral("TRANSTYPE"))->AsString() == QLatin1String("RO");
    // The text becomes the argument of the confirmation's own format. For a roll-over it is the
    // explanation, a line break and the number; otherwise it is the number alone. Without a
    // callback the deletion goes on unasked.
    if (ConfirmDelete && !ConfirmDelete(rollOver ? JVsFormText::ROLL_OVER_DELETE.Text() + u'\r' + number : number))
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
    // With the date filter on, the summary covers the dates in the edits; only without it does the
    // report take its default period.
    if (chkDate->isChecked()) {
        page.SetParamDate1(edtFromDate->Date());
        page.SetParamDate2(edtToDate->Date());
    } else {
        page.SetDefaultPeriod();
    }
    // These lines come from the last ApplyFilter, so the summary is narrowed by the types or the
    // void choice of that run.
    for (const QString& line : FReportFilters)
        page.AddFilter(line);
    // An empty expression means that the grid offers no order for the report, and then none is
    // passed on.
    const QString order = DBGrid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
    page.Preview();
}

void TfrmJVs::popRefreshClick()
{
    TfrmList::popRefreshClick();
    // All vouchers: the range they span now.
    if (!chkDate->isChecked()) {
        // Both dates change under suspension, so the single ApplyFilter below reads the list once,
        // with the complete new range. With the date filter on, the clerk's own dates are left
        // alone.
        const bool was = FSuspended;
        FSuspended = true;
        const auto [first, last] = FModule->KindDateRange();
        edtFromDate->SetDate(first);
        edtToDate->SetDate(last);
        FSuspended = was;
    }
    ApplyFilter();
}
