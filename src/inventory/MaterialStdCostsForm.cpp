#include "inventory/MaterialStdCostsForm.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "inventory/MaterialStdCostDM.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtGui/QActionGroup>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace ProjectResourceString;

namespace MaterialStdCostsText {
constinit TResString FIND_NO_HINT{"PRICEADJLIST_FIND_NO_HINT", "Find by adjustment no."};
constinit TResString FIND_NO_HOLDER{"PRICEADJLIST_FIND_NO_HOLDER", "< No. >"};
constinit TResString FIND_DESC_HINT{"PRICEADJLIST_FIND_DESC_HINT", "Find by description"};
constinit TResString FIND_DESC_HOLDER{"PRICEADJLIST_FIND_DESC_HOLDER", "< Description >"};

// The message tables translate these texts.
const TResStringGroup MaterialStdCostsTexts{&FIND_NO_HINT, &FIND_NO_HOLDER, &FIND_DESC_HINT, &FIND_DESC_HOLDER};
} // namespace MaterialStdCostsText

namespace {
// One column of the list: its field, title, the list's and the printed list's orders, its width
// and its sort item.
struct AdjustmentColumn {
    const char* Field;
    const char* Title;
    const char* OrderAsc;
    const char* RptAsc;
    int Width;
    const char* SortItem;
    const char* SortName;
};

const AdjustmentColumn adjustmentColumns[] = {
    {"STANDARDNO", "Adjustment No.", "StandardNo", "MATERIALSTANDARDCOST.STANDARDNO", 110, "Adjustment No.", "popSortNo"},
    {"STANDARDDATE", "Adjustment Date", "StandardDate, StandardNo",
     "MATERIALSTANDARDCOST.STANDARDDATE, MATERIALSTANDARDCOST.STANDARDNO", 110, "Adjustment Date", "popSortDate"},
    {"EFFECTIVEDATE", "Effective Date", "EffectiveDate, StandardNo",
     "MATERIALSTANDARDCOST.EFFECTIVEDATE, MATERIALSTANDARDCOST.STANDARDNO", 110, "Effective Date", "popSortEffDate"},
    {"DESCRIPTION", "Description", "Description", "MATERIALSTANDARDCOST.DESCRIPTION", 320, "Description",
     "popSortDescription"},
};

// "A, B" -> "A Desc, B Desc": the descending order of every key.
QString Descending(const char* keys)
{
    QStringList parts = QString::fromLatin1(keys).split(QLatin1Char(','));
    for (QString& p : parts)
        p = p.trimmed() + QStringLiteral(" Desc");
    return parts.join(QStringLiteral(", "));
}

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

TfrmMaterialStdCosts::TfrmMaterialStdCosts(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), dsStdCost(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmMaterialStdCosts"));
    SetDefaultCloseAction(caFree);
    FModule = new TdmMaterialStdCost(this, true, userID, 0, nullptr, database);
    FModule->OnCaption = [this](const QString& caption) {
        // While the list is stale the marker keeps blinking over the new caption.
        if (Timer1->isActive() && Caption() == STR_LISTNEEDREFRESH.Text())
            return;
        SetCaption(caption);
    };
    OpenPage = [](const QString& page, const QString& idText) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(idText);
        registry->ShowPage(page);
    };
    ConfirmDelete = [](const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    BuildFilterPanel();
    BuildMenus();
}

TfrmMaterialStdCosts::~TfrmMaterialStdCosts()
{
    DBGrid->SetDataSource(nullptr);
}

TDataSet& TfrmMaterialStdCosts::ListData() { return FModule->tblStdCost; }

void TfrmMaterialStdCosts::BuildFilterPanel()
{
    QWidget* content = FilterBox->widget();
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    const auto datePanel = [&](QCheckBox*& box, const char* boxName, const QString& caption, QFrame*& panel,
                               const char* panelName, QLabel*& fromLabel, const char* fromLabelName, TDateEdit*& from,
                               const char* fromName, QLabel*& toLabel, const char* toLabelName, TDateEdit*& to,
                               const char* toName) {
        box = new QCheckBox(caption, content);
        box->setObjectName(QLatin1String(boxName));
        layout->addWidget(box);
        panel = new QFrame(content);
        panel->setObjectName(QLatin1String(panelName));
        auto* p = new QVBoxLayout(panel);
        p->setContentsMargins(12, 0, 0, 0);
        from = new TDateEdit(panel);
        from->setObjectName(QLatin1String(fromName));
        to = new TDateEdit(panel);
        to->setObjectName(QLatin1String(toName));
        fromLabel = new QLabel(QStringLiteral("From"), panel);
        fromLabel->setObjectName(QLatin1String(fromLabelName));
        fromLabel->setBuddy(from);
        p->addWidget(fromLabel);
        p->addWidget(from);
        toLabel = new QLabel(QStringLiteral("To"), panel);
        toLabel->setObjectName(QLatin1String(toLabelName));
        toLabel->setBuddy(to);
        p->addWidget(toLabel);
        p->addWidget(to);
        layout->addWidget(panel);
    };
    datePanel(chkDate, "chkDate", QStringLiteral("b&y Date"), pnlDate, "pnlDate", lblFrom, "lblFrom", edtStartDate,
              "edtStartDate", lblTo, "lblTo", edtEndDate, "edtEndDate");
    datePanel(cbEffDate, "cbEffDate", QStringLiteral("by Effecti&ve Date"), pnlEffDate, "pnlEffDate", lblEffFrom,
              "lblEffFrom", edtStartEffDate, "edtStartEffDate", lblEffTo, "lblEffTo", edtToEffDate, "edtToEffDate");
    layout->addStretch(1);

    connect(chkDate, &QCheckBox::toggled, this, [this] {
        if (!FSuspended)
            RunGuarded([this] { chkDateClick(); });
    });
    connect(cbEffDate, &QCheckBox::toggled, this, [this] {
        if (!FSuspended)
            RunGuarded([this] { cbEffDateClick(); });
    });
    for (TDateEdit* e : {edtStartDate, edtEndDate, edtStartEffDate, edtToEffDate})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!FSuspended)
                RunGuarded([this, e] { DateExit(e); });
        });
}

void TfrmMaterialStdCosts::BuildMenus()
{
    QMenu* sortMenu = popSortby->menu();
    if (!sortMenu) {
        sortMenu = new QMenu(this);
        sortMenu->setObjectName(QStringLiteral("popSortbyMenu"));
        popSortby->setMenu(sortMenu);
    }
    auto* sortGroup = new QActionGroup(sortMenu);
    for (const AdjustmentColumn& c : adjustmentColumns) {
        auto* a = new QAction(QString::fromLatin1(c.SortItem), this);
        sortMenu->addAction(a);
        a->setObjectName(QLatin1String(c.SortName));
        a->setCheckable(true);
        sortGroup->addAction(a);
        SortItems << a;
        const QString field = QString::fromLatin1(c.Field);
        connect(a, &QAction::triggered, this, [this, a, field] {
            RunGuarded([&] {
                WaitCursor wait;
                a->setChecked(true);
                SortByField(field);
            });
        });
    }
}

void TfrmMaterialStdCosts::BuildColumns()
{
    for (const AdjustmentColumn& c : adjustmentColumns) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->Title().SetCaption(QString::fromLatin1(c.Title));
        column->SetOrderSQLAsc(QString::fromLatin1(c.OrderAsc));
        column->SetOrderSQLDesc(Descending(c.OrderAsc));
        column->SetRptOrderSQLAsc(QString::fromLatin1(c.RptAsc));
        column->SetRptOrderSQLDesc(Descending(c.RptAsc));
        column->SetWidth(c.Width);
    }
    DBGrid->SetDataSetOrderIdx(3);
}

void TfrmMaterialStdCosts::FormCreate(QObject* sender)
{
    FModule->SetupDataSets();
    dsStdCost->SetEnabled(false);
    dsStdCost->SetDataSet(&FModule->tblStdCost);
    dsStdCost->SetEnabled(true);
    SetControlsFromFilter();
    BuildColumns();
    DBGrid->SetDataSource(dsStdCost.get());
    TfrmList::FormCreate(sender);
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("ID"));
    SetFindColumns(QStringLiteral("STANDARDNO"), QStringLiteral("DESCRIPTION"), MaterialStdCostsText::FIND_NO_HINT.Text(),
                   MaterialStdCostsText::FIND_DESC_HINT.Text());
    btnFilterClick();
    FSuspended = false;
    FModule->OpenStdCost(0);
}

void TfrmMaterialStdCosts::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    edtFindCode->setPlaceholderText(MaterialStdCostsText::FIND_NO_HOLDER.Text());
    edtFindDesc->setPlaceholderText(MaterialStdCostsText::FIND_DESC_HOLDER.Text());
    // Every title read whole in the language shown, the filter panel as wide as its boxes.
    QFont titleFont = DBGrid->horizontalHeader()->font();
    titleFont.setBold(true);
    const QFontMetrics titles(titleFont);
    for (int i = 0; i < DBGrid->Columns().Count(); ++i) {
        TColumn* column = DBGrid->Columns().Items(i);
        const int needed = titles.horizontalAdvance(column->Title().Caption()) + 24;
        if (column->Width() < needed)
            column->SetWidth(needed);
    }
    if (QWidget* content = FilterBox->widget()) {
        content->adjustSize();
        const int wanted = content->sizeHint().width() + FilterBox->verticalScrollBar()->sizeHint().width() + 12;
        FilterPanel->setFixedWidth(std::clamp(wanted, 177, 320));
    }
    // The caption with its filter marker, in the language shown.
    FModule->OpenStdCost(0);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ filters

void TfrmMaterialStdCosts::SetControlsFromFilter()
{
    const bool was = FSuspended;
    FSuspended = true;
    const TFilterStdCost& f = FModule->Filter;
    chkDate->setChecked(f.UseDate);
    pnlDate->setVisible(f.UseDate);
    edtStartDate->SetDate(f.StartDate);
    edtEndDate->SetDate(f.EndDate);
    cbEffDate->setChecked(f.UseEffectiveDate);
    pnlEffDate->setVisible(f.UseEffectiveDate);
    edtStartEffDate->SetDate(f.StartEffDate);
    edtToEffDate->SetDate(f.EndEffDate);
    FSuspended = was;
}

void TfrmMaterialStdCosts::Reload()
{
    WaitCursor wait;
    FModule->OpenStdCost(0);
}

void TfrmMaterialStdCosts::chkDateClick()
{
    TFilterStdCost& f = FModule->Filter;
    const bool on = chkDate->isChecked();
    pnlDate->setVisible(on);
    if (on == f.UseDate)
        return;
    f.SetUseDate(on);
    SetControlsFromFilter();
    if (on)
        edtStartDate->setFocus(Qt::OtherFocusReason);
    Reload();
}

void TfrmMaterialStdCosts::cbEffDateClick()
{
    TFilterStdCost& f = FModule->Filter;
    const bool on = cbEffDate->isChecked();
    pnlEffDate->setVisible(on);
    if (on == f.UseEffectiveDate)
        return;
    f.SetUseEffectiveDate(on);
    SetControlsFromFilter();
    if (on)
        edtStartEffDate->setFocus(Qt::OtherFocusReason);
    Reload();
}

void TfrmMaterialStdCosts::DateExit(TDateEdit* edit)
{
    if (edit->IsEmpty())
        return;
    edit->CheckValidDate();
    TFilterStdCost& f = FModule->Filter;
    TDateTime& held = edit == edtStartDate    ? f.StartDate
                      : edit == edtEndDate    ? f.EndDate
                      : edit == edtStartEffDate ? f.StartEffDate
                                                : f.EndEffDate;
    const TDateTime typed = edit->Date();
    if (typed == held)
        return;
    held = typed;
    Reload();
}

// ------------------------------------------------------------------ commands

void TfrmMaterialStdCosts::btnNewClick() { OpenPage(QStringLiteral("TShowPage_MaterialStdCost"), QStringLiteral("-1")); }

void TfrmMaterialStdCosts::btnEditClick()
{
    TfrmList::btnEditClick();
    TDataSet& q = FModule->tblStdCost;
    TField* id = q.Active() ? q.FindField(QStringLiteral("ID")) : nullptr;
    if (!id || q.IsEmpty() || id->IsNull()) {
        btnNewClick();
        return;
    }
    OpenPage(QStringLiteral("TShowPage_MaterialStdCost"), QString::number(id->AsInteger()));
}

void TfrmMaterialStdCosts::btnDeleteClick()
{
    TDataSet& q = FModule->tblStdCost;
    if (!q.Active() || q.IsEmpty())
        return;
    if (!FModule->HasRight(QStringLiteral("PRICEADJD")))
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    const int id = q.FieldByName(QStringLiteral("ID"))->AsInteger();
    const QString number = q.FieldByName(QStringLiteral("STANDARDNO"))->AsString();
    if (!ConfirmDelete || !ConfirmDelete(Format(CommonText::MSG_DELETECONFIRM.Text(), {number})))
        return;
    WaitCursor wait;
    FModule->DeleteListed(id);
}

void TfrmMaterialStdCosts::popRefreshClick()
{
    TfrmList::popRefreshClick();
    Reload();
}

void TfrmMaterialStdCosts::btnPrintClick() { PrintList(); }

QStringList TfrmMaterialStdCosts::PrintFilters() const
{
    // The dates are the filter's own values, never typed text.
    const TFilterStdCost& f = FModule->Filter;
    QStringList lines;
    if (f.UseDate)
        lines << QStringLiteral("MATERIALSTANDARDCOST.STANDARDDATE##MATERIALSTANDARDCOST.STANDARDDATE BETWEEN '%1' AND '%2'")
                     .arg(DateToMDYStr(f.StartDate), DateToMDYStr(f.EndDate));
    if (f.UseEffectiveDate)
        lines << QStringLiteral("MATERIALSTANDARDCOST.EFFECTIVEDATE##MATERIALSTANDARDCOST.EFFECTIVEDATE BETWEEN '%1' AND '%2'")
                     .arg(DateToMDYStr(f.StartEffDate), DateToMDYStr(f.EndEffDate));
    return lines;
}

void TfrmMaterialStdCosts::PrintList()
{
    TShowPage_Report page(QStringLiteral("TNvxReportSellingPriceAdjList"));
    for (const QString& line : PrintFilters())
        page.AddFilter(line);
    const QString order = DBGrid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
    page.Preview();
}
