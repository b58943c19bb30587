/*
 * Lets the user change a report's date, period or year parameters through the report's own
 * variables. One variable holds the kind, a number from 0 to 6 that is also the index of the page
 * to show. The constructor builds all seven pages, then ShowParameterPage picks one and fills it
 * from the variables; OK runs StoreParameters, which writes the same variables back. The order in
 * which the pages are created, the two switches and the width test all depend on this numbering
 * and must change together. FKind of -1 means no usable kind, and then nothing is read or written.
 */
#include "reports/generator/NvModifyFr3ReportForm.h"

#include "core/UtilityPeriod.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// Kinds: 0 one date, 1 a date range, 2 two date ranges, 3 one month and year, 4 a range of them, 5
// one year, 6 a range of years.
const QString KindVariable = QStringLiteral("OPTIONPARAMDATE");

// A name the report does not have gives an invalid QVariant, so callers need no check of their
// own.
QVariant Variable(const TfrxReport& report, const QString& name)
{
    return report.Variables()->Contains(name) ? report.Variables()->Value(name) : QVariant();
}

// Also counts a text of nothing but blanks as null. The text "0" is not blank, which matters
// because 0 is a valid kind.
bool IsNullValue(const QVariant& v)
{
    return VarIsNullOrEmpty(v) || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

} // namespace

TfrmModifyDesignedReport::TfrmModifyDesignedReport(QWidget* owner, TfrxReport* report)
    : TAnchestorForm(owner), FReport(report)
{
    setObjectName(QStringLiteral("frmModifyDesignedReport"));
    SetCaption(QStringLiteral("Modify Report"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* root = new QVBoxLayout(this);
    PageControlParameter = new QStackedWidget(this);
    PageControlParameter->setObjectName(QStringLiteral("PageControlParameter"));
    root->addWidget(PageControlParameter);

    // Each call appends to the stack, so the order of the calls below fixes the page indexes: the
    // first page made is kind 0, the seventh is kind 6. A new page put in between would shift the
    // kinds after it.
    const auto page = [&](const char* name) {
        auto* w = new QWidget(PageControlParameter);
        w->setObjectName(QLatin1String(name));
        PageControlParameter->addWidget(w);
        return w;
    };
    const auto label = [&](QWidget* parent, const char* name, const char* text) {
        auto* l = new QLabel(QLatin1String(text), parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto dateEdit = [&](QWidget* parent, const char* name) {
        auto* e = new TDateEdit(parent);
        e->setObjectName(QLatin1String(name));
        // Today is the starting value; ShowParameterPage later fills only the boxes of the chosen
        // page.
        e->SetDate(Date());
        return e;
    };
    const auto spin = [&](QWidget* parent, const char* name, int from, int to) {
        auto* s = new QSpinBox(parent);
        s->setObjectName(QLatin1String(name));
        // The range also limits values set from the report: a stored month of 13 becomes 12, and a
        // year of 0 becomes 1900.
        s->setRange(from, to);
        return s;
    };
    // A labelled row of controls on a page.
    const auto row = [&](QGridLayout* grid, int r, QLabel* caption, std::initializer_list<QWidget*> controls) {
        grid->addWidget(caption, r, 0);
        int c = 1;
        for (QWidget* w : controls) {
            grid->addWidget(w, r, c++);
            // The first control of the row stays the buddy, so the caption's shortcut key goes to
            // the month box and not to the year box beside it.
            caption->setBuddy(caption->buddy() ? caption->buddy() : w);
        }
    };

    QWidget* p = page("TabDateAsOf");
    auto* g = new QGridLayout(p);
    DateAsOf = dateEdit(p, "DateAsOf");
    row(g, 0, label(p, "lblDateAsOf", "&As Of"), {DateAsOf});

    p = page("TabDateFromTo");
    g = new QGridLayout(p);
    DateFrom = dateEdit(p, "DateFrom");
    DateTo = dateEdit(p, "DateTo");
    row(g, 0, label(p, "lblDateFrom", "&From"), {DateFrom});
    row(g, 1, label(p, "lblDateTo", "&To"), {DateTo});

    p = page("TabDateFromToFromTo");
    auto* pair = new QHBoxLayout(p);
    // The last two parameters are references to the form's pointer fields, which are set here. The
    // lambda also uses p and pair by reference, so it must be called before p moves on to the next
    // page.
    const auto range = [&](const char* box, const char* title, const char* fromLabel, const char* toLabel, const char* fromName,
                           const char* toName, TDateEdit*& from, TDateEdit*& to) {
        auto* b = new QGroupBox(QLatin1String(title), p);
        b->setObjectName(QLatin1String(box));
        auto* bg = new QGridLayout(b);
        from = dateEdit(b, fromName);
        to = dateEdit(b, toName);
        row(bg, 0, label(b, fromLabel, "From"), {from});
        row(bg, 1, label(b, toLabel, "To"), {to});
        pair->addWidget(b);
    };
    range("grpSelected", "Selected", "lblSelectedFrom", "lblSelectedTo", "DateSelectedFrom", "DateSelectedTo", DateSelectedFrom, DateSelectedTo);
    range("grpCompare", "Compare", "lblCompareFrom", "lblCompareTo", "DateCompareFrom", "DateCompareTo", DateCompareFrom, DateCompareTo);

    p = page("TabPeriodAsOf");
    g = new QGridLayout(p);
    PeriodMonthAsOf = spin(p, "PeriodMonthAsOf", 1, 12);
    PeriodYearAsof = spin(p, "PeriodYearAsof", 1900, 2099);
    row(g, 0, label(p, "lblPeriodAsOf", "&As of Period"), {PeriodMonthAsOf, PeriodYearAsof});

    p = page("TabPeriodFromto");
    g = new QGridLayout(p);
    PeriodMonthFrom = spin(p, "PeriodMonthFrom", 1, 12);
    PeriodYearFrom = spin(p, "PeriodYearFrom", 1900, 2099);
    PeriodMonthTo = spin(p, "PeriodMonthTo", 1, 12);
    PeriodYearTo = spin(p, "PeriodYearTo", 1900, 2099);
    row(g, 0, label(p, "lblPeriodFrom", "&From Period"), {PeriodMonthFrom, PeriodYearFrom});
    row(g, 1, label(p, "lblPeriodTo", "&To Period"), {PeriodMonthTo, PeriodYearTo});

    p = page("TabYearAsOf");
    g = new QGridLayout(p);
    YearAsof = spin(p, "YearAsof", 1900, 2099);
    row(g, 0, label(p, "lblYearAsOf", "&As Of year"), {YearAsof});

    p = page("TabYearFromTo");
    g = new QGridLayout(p);
    YearFrom = spin(p, "YearFrom", 1900, 2099);
    YearTo = spin(p, "YearTo", 1900, 2099);
    row(g, 0, label(p, "lblYearFrom", "&From Year"), {YearFrom});
    row(g, 1, label(p, "lblYearTo", "&To Year"), {YearTo});

    root->addStretch(1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOk = new QPushButton(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnClose = new QPushButton(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setProperty("Cancel", true);
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    // An exception from the date check must keep the form open, so mrOk is set only when
    // RunGuarded returns true.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (RunGuarded([this] { StoreParameters(); }))
            SetModalResult(mrOk);
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // Needs all the pages and controls to exist, since it tests the page count and fills the
    // boxes. AdjustWidth comes after it because it reads FKind.
    ShowParameterPage();
    AdjustWidth();
}

// Static, so a caller can ask before making the form. It tests only that a kind is present;
// ShowParameterPage does the check of its range.
bool TfrmModifyDesignedReport::HasParameters(const TfrxReport& report)
{
    // A kind that holds Null names no parameters: the layout is prepared again at once.
    return !IsNullValue(Variable(report, KindVariable));
}

void TfrmModifyDesignedReport::ShowParameterPage()
{
    // Set first, so that each early return below leaves the form without a kind and
    // StoreParameters does nothing.
    FKind = -1;
    const QVariant kind = FReport ? Variable(*FReport, KindVariable) : QVariant();
    if (IsNullValue(kind))
        return;
    bool ok = false;
    const int k = kind.toInt(&ok);
    // With seven pages only 0 to 6 pass. A kind of "3" selects the fourth page, while "abc" or 7
    // leaves the first page showing and FKind at -1.
    if (!ok || k < 0 || k >= PageControlParameter->count())
        return;
    FKind = k;
    PageControlParameter->setCurrentIndex(k);
    int year = 0, month = 0, day = 0;
    // The current month and year stand in for period and year variables that hold no number.
    DecodeDate(Date(), year, month, day);
    const auto date = [&](TDateEdit* edit, const char* name) {
        const QVariant v = Variable(*FReport, QLatin1String(name));
        if (IsNullValue(v)) {
            edit->SetDate(Date());
            return;
        }
        QString text = v.toString();
        // The variable may hold the date as a quoted literal, such as '03/15/2024'; the quotes
        // must go before it can be parsed.
        text.remove(QLatin1Char('\''));
        // A text that is no month/day/year date leaves today.
        try {
            edit->SetDate(MDYStrToDate(text.trimmed()));
        } catch (const Exception&) {
            edit->SetDate(Date());
        }
    };
    const auto number = [&](QSpinBox* edit, const char* name, int current) {
        const QVariant v = Variable(*FReport, QLatin1String(name));
        bool isNumber = false;
        // Goes through text so that a number and a numeric text read alike: 7 and " 7 " both give
        // 7, while "7.5" or an empty variable gives the current month or year.
        const int n = IsNullValue(v) ? 0 : v.toString().trimmed().toInt(&isNumber);
        edit->setValue(isNumber ? n : current);
    };
    // The same variable serves several kinds: PARAMDATE1 is the as-of date in kind 0 but the start
    // of a range in kinds 1 and 2. Each case must name the same variables as its twin in
    // StoreParameters, or a value would come back in another box.
    switch (k) {
    case 0: date(DateAsOf, "PARAMDATE1"); break;
    case 1:
        date(DateFrom, "PARAMDATE1");
        date(DateTo, "PARAMDATE2");
        break;
    case 2:
        // The selected range takes dates 1 and 2, the compared range dates 3 and 4.
        date(DateSelectedFrom, "PARAMDATE1");
        date(DateSelectedTo, "PARAMDATE2");
        date(DateCompareFrom, "PARAMDATE3");
        date(DateCompareTo, "PARAMDATE4");
        break;
    case 3:
        number(PeriodMonthAsOf, "PARAMMONTH1", month);
        number(PeriodYearAsof, "PARAMYEAR1", year);
        break;
    case 4:
        number(PeriodMonthFrom, "PARAMMONTH1", month);
        number(PeriodYearFrom, "PARAMYEAR1", year);
        number(PeriodMonthTo, "PARAMMONTH2", month);
        number(PeriodYearTo, "PARAMYEAR2", year);
        break;
    case 5: number(YearAsof, "PARAMYEAR1", year); break;
    case 6:
        number(YearFrom, "PARAMYEAR1", year);
        number(YearTo, "PARAMYEAR2", year);
        break;
    default: break;
    }
}

void TfrmModifyDesignedReport::AdjustWidth()
{
    // Kind 2 has two group boxes side by side and gets double width; the others, and a form
    // without a kind, get 220. A stacked widget's size hint covers its largest page, so the height
    // does not depend on which page is showing.
    resize(FKind == 2 ? 440 : 220, sizeHint().height());
}

// Works in two passes, checking and then writing, so a bad date leaves all the variables as they
// were. Only boxes on the page being shown are checked. The test is for any ancestor, not just the
// parent, because the boxes of kind 2 sit inside group boxes.
void TfrmModifyDesignedReport::StoreParameters()
{
    // Returns normally, so OK still closes the form when there is no kind to store.
    if (!FReport || FKind < 0)
        return;
    // A date box holding no date stops the OK with its message, before anything is written.
    for (TDateEdit* e : {DateAsOf, DateFrom, DateTo, DateSelectedFrom, DateSelectedTo, DateCompareFrom, DateCompareTo})
        if (e->parentWidget() && PageControlParameter->currentWidget()->isAncestorOf(e))
            e->CheckValidDate();
    TfrxVariables* v = FReport->Variables();
    // Dates are stored as the text QuotedDateStr makes, whereas months and years are stored as
    // integers. ShowParameterPage accepts both forms when the form is opened again.
    const auto date = [&](const char* name, TDateEdit* edit) { v->SetValue(QLatin1String(name), QuotedDateStr(edit->Date())); };
    const auto number = [&](const char* name, QSpinBox* edit) { v->SetValue(QLatin1String(name), edit->value()); };
    // Writes only the variables of the current kind; parameters belonging to other kinds keep
    // their values.
    switch (FKind) {
    case 0: date("PARAMDATE1", DateAsOf); break;
    case 1:
        date("PARAMDATE1", DateFrom);
        date("PARAMDATE2", DateTo);
        break;
    case 2:
        date("PARAMDATE1", DateSelectedFrom);
        date("PARAMDATE2", DateSelectedTo);
        date("PARAMDATE3", DateCompareFrom);
        date("PARAMDATE4", DateCompareTo);
        break;
    case 3:
        number("PARAMMONTH1", PeriodMonthAsOf);
        number("PARAMYEAR1", PeriodYearAsof);
        break;
    // Month and year go into separate variables, so a period from November 2023 to February 2024
    // is stored as 11, 2023, 2 and 2024.
    case 4:
        number("PARAMMONTH1", PeriodMonthFrom);
        number("PARAMYEAR1", PeriodYearFrom);
        number("PARAMMONTH2", PeriodMonthTo);
        number("PARAMYEAR2", PeriodYearTo);
        break;
    case 5: number("PARAMYEAR1", YearAsof); break;
    case 6:
        number("PARAMYEAR1", YearFrom);
        number("PARAMYEAR2", YearTo);
        break;
    default: break;
    }
}
