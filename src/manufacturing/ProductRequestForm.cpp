/*
 * Shows the schedule held by the data module in a list window. FormCreate adds the filter
 * controls, triggers the first load and attaches the grid; afterwards a changed date or period
 * type goes to a setter of the module, which reloads and calls back into BuildColumns and
 * StepProgress. The grid's columns are derived from the module's period table and are bound by
 * field names that must equal those the module creates. The same names tell the drawing handler
 * which period a cell belongs to.
 */
#include "manufacturing/ProductRequestForm.h"

#include "manufacturing/ProductRequestDM.h"
#include "manufacturing/ProductStatusText.h"
#include "manufacturing/ProgressStatusBar.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>

namespace PST = ProductStatusText;


// The mode is reduced to 1 or 2 by the same rule as in the module, so that the columns built here
// match its fields.
TfrmProductRequest::TfrmProductRequest(QWidget* owner, TIBDatabase* database, int mode)
    : TfrmList(owner), FMode(mode == 2 ? 2 : 1), FSource(std::make_unique<TDataSource>())
{
    // The mode is part of the object name, so the two kinds of window have different names.
    setObjectName(QStringLiteral("TfrmProductRequest_%1").arg(FMode));
    SetCaption(FMode == 2 ? PST::PRODUCTION_REQUEST_SCHEDULE.Text() : PST::MATERIAL_RESOURCE_SCHEDULE.Text());
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(22);
    FModule = new TdmProductRequest(this, database, FMode);
    // The callbacks are set before FormCreate calls Connect, so they already run during the first
    // load. Both must therefore cope with a progress bar that has not been created yet.
    FModule->OnAfterLoad = [this](TdmProductRequest&) { BuildColumns(); };
    FModule->OnProgress = [this](TdmProductRequest&) { StepProgress(); };
    FSource->SetDataSet(&FModule->tblRequest);
    SetFindColumns(QStringLiteral("ITEMNO"), QString(), PST::FIND_ITEMNO.Text(), QString());
}

TfrmProductRequest::~TfrmProductRequest()
{
    // FSource is a member of this class and is destroyed before the base class part, so the grid
    // is detached first and keeps no pointer to a dead data source.
    DBGrid->SetDataSource(nullptr);
}

void TfrmProductRequest::FormCreate(QObject* sender)
{
    QWidget* content = FilterBox->widget();
    // The cast is unchecked: the content of the filter box must already have a box layout.
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    // Adds a label and its date field to the panel. Being the label's buddy, the field takes the
    // focus on the label's shortcut, such as Alt+M for "Fro&m".
    const auto dateEdit = [&](const char* label, const char* name, const QString& caption) {
        auto* l = new QLabel(caption, content);
        l->setObjectName(QLatin1String(label));
        layout->addWidget(l);
        auto* e = new TDateEdit(content);
        e->setObjectName(QLatin1String(name));
        l->setBuddy(e);
        layout->addWidget(e);
        return e;
    };
    edtStartDate = dateEdit("lblStartDate", "edtStartDate", QStringLiteral("Fro&m"));
    edtEndDate = dateEdit("lblEndDate", "edtEndDate", QStringLiteral("&To"));
    rgType = new QGroupBox(QStringLiteral("    Show     "), content);
    rgType->setObjectName(QStringLiteral("rgType"));
    auto* box = new QVBoxLayout(rgType);
    rbWeekly = new QRadioButton(QStringLiteral("Weekly"), rgType);
    rbWeekly->setObjectName(QStringLiteral("rbWeekly"));
    rbMonthly = new QRadioButton(QStringLiteral("Monthly"), rgType);
    rbMonthly->setObjectName(QStringLiteral("rbMonthly"));
    box->addWidget(rbWeekly);
    box->addWidget(rbMonthly);
    layout->addWidget(rgType);
    layout->addStretch();
    // Runs on Enter or when the field loses the focus, not on each keystroke. An incomplete or
    // invalid date is passed over and the module keeps its range; an unchanged date causes no
    // reload, because the setter compares first.
    connect(edtStartDate, &QLineEdit::editingFinished, this, [this] {
        RunGuarded([this] {
            if (edtStartDate->IsValidDate())
                FModule->SetDateFrom(edtStartDate->Date());
        });
    });
    connect(edtEndDate, &QLineEdit::editingFinished, this, [this] {
        RunGuarded([this] {
            if (edtEndDate->IsValidDate())
                FModule->SetDateTo(edtEndDate->Date());
        });
    });
    // Switching from one button to the other emits toggled for both. Only the one going on is
    // acted upon, so one switch makes one call.
    for (QRadioButton* b : {rbWeekly, rbMonthly})
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (on)
                RunGuarded([this, b] { FModule->SetPeriodType(b == rbMonthly ? 1 : 0); });
        });
    RunGuarded([this] { FModule->Connect(true); });
    // Attached only after the first load, so the grid is not yet following the table while its
    // fields and rows are being created.
    DBGrid->SetDataSource(FSource.get());
    // The first load has run before the bar exists; later ones step it.
    auto* status = new TProgressStatusBar(this);
    ProgressBar = status->Bar;
    ProgressBar->setRange(0, 100);
    StatusBar1 = status;
    if (auto* root = qobject_cast<QBoxLayout*>(QWidget::layout()))
        root->addWidget(StatusBar1);
    // The periods alternate as bands: odd periods in the grid's even-row colours.
    DBGrid->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState state) {
        // Selected and focused cells are left without any drawing by this handler.
        if (state & (gdSelected | gdFocused))
            return;
        QString field = column->FieldName();
        // Columns without a family prefix, the item number and description, keep 2 and so get the
        // odd-row colours.
        int period = 2;
        for (const char* prefix : {"PRODUCTION", "PRODORDER", "REQUEST", "ORDER"})
            if (field.startsWith(QLatin1String(prefix))) {
                // PRODORDER3 matches PRODORDER, and the text after its nine characters gives
                // period 3, which is odd and takes the even-row colours. ORDER cannot match it,
                // since the prefix is compared at the start of the name.
                period = field.mid(int(qstrlen(prefix))).toInt();
                break;
            }
        const TRowColors& colors = static_cast<TNvDBGrid*>(grid)->RowColors();
        TGridCanvas& canvas = grid->Canvas();
        canvas.Brush.Color = period % 2 == 1 ? colors.EvenRow : colors.OddRow;
        canvas.FontColor = period % 2 == 1 ? colors.EvenText : colors.OddText;
        // A column whose field is not found is still filled with its colour, but with empty text.
        TField* f = column->Field();
        canvas.FillRect(rect);
        canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, f ? f->DisplayText() : QString());
    };
    TfrmList::FormCreate(sender);
    // Built again once the base class has done its part; as the columns are cleared first, none
    // appears twice.
    BuildColumns();
}

void TfrmProductRequest::StepProgress()
{
    // The steps of the first load arrive before the bar exists and are dropped.
    if (!ProgressBar)
        return;
    // A step past the end starts over from the beginning.
    const int next = ProgressBar->value() + 1;
    // With the range 0 to 100, the step after 100 shows 0. The bar thus signals activity, not the
    // share of work done.
    ProgressBar->setValue(next > ProgressBar->maximum() ? ProgressBar->minimum() : next);
}

void TfrmProductRequest::BuildColumns()
{
    // Runs after each full load, since another range or period type changes the number of periods
    // and with it the fields.
    DBGrid->Columns().Clear();
    const auto add = [this](const QString& field, const QString& title, int width) {
        // The unchecked cast relies on the grid's column collection creating TnvExColumn objects.
        auto* c = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        c->SetFieldName(field);
        c->Title().SetCaption(title);
        c->Title().SetAlignment(TAlignment::taCenter);
        c->SetWidth(width);
    };
    add(QStringLiteral("ITEMNO"), PST::COL_ITEMNO.Text(), 130);
    add(QStringLiteral("ITEMDESCRIPTION"), PST::COL_DESCRIPTION.Text(), 200);
    TMemTable& periods = FModule->tblPeriode;
    const auto dayMonth = [](const QString& prefix, TDateTime d) {
        const QDate q = d.ToQDate();
        // Day and month without leading zeros or year: 5 March becomes "5.3" after the prefix.
        return QStringLiteral("%1 %2.%3").arg(prefix).arg(q.day()).arg(q.month());
    };
    for (periods.First(); !periods.Eof(); periods.Next()) {
        const QString n = QString::number(periods.FieldByName(QStringLiteral("Seq"))->AsInteger());
        const TDateTime start = periods.FieldByName(QStringLiteral("StartDate"))->AsDateTime();
        const TDateTime end = periods.FieldByName(QStringLiteral("ToDate"))->AsDateTime();
        // The titles frame each period: the first column carries its start date and the last its
        // end date, while the middle column of mode 2 has no date.
        if (FMode == 2) {
            add(QStringLiteral("ORDER") + n, dayMonth(PST::COL_SO.Text(), start), 80);
            add(QStringLiteral("PRODORDER") + n, PST::COL_WO_FROM_SO.Text(), 80);
            add(QStringLiteral("PRODUCTION") + n, dayMonth(PST::COL_WO.Text(), end), 80);
        } else {
            add(QStringLiteral("REQUEST") + n, dayMonth(PST::COL_REQ.Text(), start), 80);
            add(QStringLiteral("ORDER") + n, dayMonth(PST::COL_PO.Text(), end), 80);
        }
    }
    // The load is finished, so the bar returns to its start.
    if (ProgressBar)
        ProgressBar->setValue(0);
}

void TfrmProductRequest::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    // Each button is tested because it may be null.
    for (QToolButton* b : {btnNew, btnEdit, btnDelete, btnReserved1, btnReserved2, btnPrint})
        if (b)
            b->setVisible(false);
    if (ToolButton5)
        ToolButton5->setVisible(false);
    if (popSortby)
        popSortby->setVisible(false);
    // The module's own range is shown, which at first is the default from its constructor.
    edtStartDate->SetDate(FModule->DateFrom());
    edtEndDate->SetDate(FModule->DateTo());
    {
        // Checking one button unchecks the other, so the signals of both are held back; otherwise
        // showing the current period type would run the toggled handler. The block ends with the
        // scope.
        const QSignalBlocker a(rbWeekly), b(rbMonthly);
        (FModule->PeriodType() == 1 ? rbMonthly : rbWeekly)->setChecked(true);
    }
    edtFindCode->setPlaceholderText(PST::FIND_ITEMNO.Text());
}

void TfrmProductRequest::popRefreshClick()
{
    TfrmList::popRefreshClick();
    // Unlike the setters, this reloads even though neither the range nor the period type has
    // changed.
    FModule->Refresh();
}

void TfrmProductRequest::edtFindCodeKeyPress(QChar& key)
{
    // Enter, line feed and backspace (8) add no character to the text, so they skip the check
    // below.
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n') || key == QChar(8)) {
        FindAsYouType(edtFindCode, QStringLiteral("ITEMNO"), key);
        return;
    }
    // The search uses the text as it would read with the new key: "AB" followed by 1 looks for an
    // item number starting with AB1, in either case. A hit moves the current row; without one the
    // key is cleared, so that only text leading to an item can be typed.
    const QString text = InsertKeyIntoText(edtFindCode, key);
    if (!FModule->tblRequest.Locate(QStringLiteral("ITEMNO"), Variant(text), loCaseInsensitive | loPartialKey)) {
        key = QChar();
        QApplication::beep();
    }
}
