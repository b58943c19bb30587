/*
 * Asks which default statements to create and hands the answers back through its public controls
 * and the two format getters; it writes nothing to the database itself. FormCreate connects the
 * statement to the caller's transaction, ticks all boxes, fills both format lists and proposes
 * titles that are still free. The check boxes switch their title and format fields on and off. OK
 * checks the title of each ticked statement and closes with mrOk only when none is refused, so the
 * caller should read the controls only after that result.
 */
#include "InTitleForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/FinancialStmtDM.h"
#include "ledger/FinancialStmtText.h"
#include "reports/financial/CustomFSUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace ProjectResourceString;

namespace {
// Five names serve both lists, since the balance sheet and the profit and loss statement offer the
// same column variants. The part up to the colon and space is cut off, so a text such as "Kind:
// Variant" becomes "Variant".
QStringList FormatNames()
{
    // the variant words of the column formats, as the statement list writes them
    QStringList names;
    for (int i = 1; i <= 5; ++i) {
        const QString text = TdmFinancialStmt::ColumnFormatText(i);
        names << text.mid(text.indexOf(QStringLiteral(": ")) + 2);
    }
    return names;
}
} // namespace

// The controls belong to their Qt parents and are deleted with the form; transaction and database
// stay the caller's and must outlive it. No query runs here: the statement gets its connection in
// FormCreate.
TfrmInTitle::TfrmInTitle(QWidget* owner, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorForm(owner), FTransaction(transaction), FDatabase(database), sqlMisc(std::make_unique<TIBSQL>())
{
    setObjectName(QStringLiteral("frmInTitle"));
    SetCaption(QStringLiteral("Auto Create"));
    setFixedSize(420, 262);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 420, 214);
    auto label = [this](const char* name, const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromLatin1(text), Panel1);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, 60, 22);
        return l;
    };
    cbBalanceSheet = new QCheckBox(QStringLiteral("Balance Sheet"), Panel1);
    cbBalanceSheet->setObjectName(QStringLiteral("cbBalanceSheet"));
    cbBalanceSheet->setGeometry(12, 8, 300, 22);
    Label1 = label("Label1", "Title", 30, 34);
    edtBS = new QLineEdit(Panel1);
    edtBS->setObjectName(QStringLiteral("edtBS"));
    edtBS->setMaxLength(40);
    edtBS->setGeometry(96, 34, 300, 23);
    Label2 = label("Label2", "Format", 30, 62);
    cboBSFormat = new QComboBox(Panel1);
    cboBSFormat->setObjectName(QStringLiteral("cboBSFormat"));
    cboBSFormat->setGeometry(96, 62, 200, 23);
    cbIncomeStat = new QCheckBox(QStringLiteral("Profit/Loss"), Panel1);
    cbIncomeStat->setObjectName(QStringLiteral("cbIncomeStat"));
    cbIncomeStat->setGeometry(12, 96, 300, 22);
    Label3 = label("Label3", "Title", 30, 122);
    edtIS = new QLineEdit(Panel1);
    edtIS->setObjectName(QStringLiteral("edtIS"));
    edtIS->setMaxLength(40);
    edtIS->setGeometry(96, 122, 300, 23);
    Label4 = label("Label4", "Format", 30, 150);
    cboISFormat = new QComboBox(Panel1);
    cboISFormat->setObjectName(QStringLiteral("cboISFormat"));
    cboISFormat->setGeometry(96, 150, 200, 23);
    cbAccount = new QCheckBox(QStringLiteral("Create Detail ( Account From - To)"), Panel1);
    cbAccount->setObjectName(QStringLiteral("cbAccount"));
    cbAccount->setGeometry(12, 184, 396, 22);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(228, 224, 84, 28);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setProperty("Cancel", true);
    // Qt lets an auto-default button of a dialog become the default when it has the focus;
    // switched off, Enter stays with OK.
    BitBtn2->setAutoDefault(false);
    BitBtn2->setGeometry(324, 224, 84, 28);
    setTabOrder(cbBalanceSheet, edtBS);
    setTabOrder(edtBS, cboBSFormat);
    setTabOrder(cboBSFormat, cbIncomeStat);
    setTabOrder(cbIncomeStat, edtIS);
    setTabOrder(edtIS, cboISFormat);
    setTabOrder(cboISFormat, cbAccount);
    setTabOrder(cbAccount, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    // The toggled signal also comes when code changes the box, so the setChecked calls in
    // FormCreate run these handlers as a click would.
    connect(cbBalanceSheet, &QCheckBox::toggled, this, [this] { cbBalanceSheetClick(); });
    connect(cbIncomeStat, &QCheckBox::toggled, this, [this] { cbIncomeStatClick(); });
    // BitBtn1Click throws on a refused title, so it is run through RunGuarded; Cancel checks
    // nothing.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Defined here, where TIBSQL is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
TfrmInTitle::~TfrmInTitle() = default;

void TfrmInTitle::FormCreate(QObject* sender)
{
    SetHelpFileName(QString());
    // Must come before the titles are proposed, because FreeTitle queries the database through
    // this statement.
    sqlMisc->SetDatabase(FDatabase);
    sqlMisc->SetTransaction(FTransaction);
    cbBalanceSheet->setChecked(true);
    cbIncomeStat->setChecked(true);
    cbAccount->setChecked(true);
    cboBSFormat->addItems(FormatNames());
    cboISFormat->addItems(FormatNames());
    // Selects the first variant in both lists. The format getters add an offset to the selected
    // index and count on a selection being there.
    cboBSFormat->setCurrentIndex(0);
    cboISFormat->setCurrentIndex(0);
    edtBS->setText(FreeTitle(FinancialStmtText::BALANCE_SHEET.Text()));
    edtIS->setText(FreeTitle(FinancialStmtText::PROFIT_LOSS.Text()));
    LoadOwnLanguage();
    TAnchestorForm::FormCreate(sender);
}

void TfrmInTitle::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    edtBS->setFocus();
}

void TfrmInTitle::FormActivate(QObject* sender)
{
    TAnchestorForm::FormActivate(sender);
    RefreshColors(this);
}

void TfrmInTitle::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    for (QWidget* w : std::initializer_list<QWidget*>{Panel1, cbBalanceSheet, cbIncomeStat, cbAccount}) {
        SetWidgetColor(w, SchemeForm());
        // a check box fills its background with the button colour
        if (w != Panel1) {
            QPalette palette = w->palette();
            palette.setColor(w->backgroundRole(), ColorToQColor(SchemeForm()));
            w->setPalette(palette);
        }
    }
}

// Compares without regard to case and looks only at statements with ISDEFAULT = 0, so a default
// statement may carry the same title. A transaction is started if none is running and is left open
// for its owner.
bool TfrmInTitle::TitleUsed(const QString& title)
{
    if (FTransaction && !FTransaction->InTransaction()) FTransaction->StartTransaction();
    return SelectExists(*sqlMisc, QStringLiteral("select STMTID from FSTMT where ISDEFAULT = 0 and upper(STMTTITLE) = upper(?)"), {title});
}

// Tries the base title, then base.1, base.2 and so on, with one query for each try. If "Summary"
// and "Summary.1" are taken, the result is "Summary.2".
QString TfrmInTitle::FreeTitle(const QString& base)
{
    if (!TitleUsed(base)) return base;
    for (int n = 1;; ++n) {
        const QString title = base + QLatin1Char('.') + QString::number(n);
        if (!TitleUsed(title)) return title;
    }
}

// Balance sheet formats follow the five profit and loss ones: list index 0 is format 6, index 4 is
// format 10.
int TfrmInTitle::BalanceSheetFormat() const
{
    return cboBSFormat->currentIndex() + 6;
}

// List index 0 is format 1 and index 4 is format 5, the same numbering FormatNames uses to fill
// the list.
int TfrmInTitle::ProfitLossFormat() const
{
    return cboISFormat->currentIndex() + 1;
}

// Only disables the fields; their contents stay and are back in use when the box is ticked again.
void TfrmInTitle::cbBalanceSheetClick()
{
    edtBS->setEnabled(cbBalanceSheet->isChecked());
    cboBSFormat->setEnabled(cbBalanceSheet->isChecked());
}

void TfrmInTitle::cbIncomeStatClick()
{
    edtIS->setEnabled(cbIncomeStat->isChecked());
    cboISFormat->setEnabled(cbIncomeStat->isChecked());
}

// Throws on a refusal, after moving the focus to the field so that the user lands where the
// correction is due. The label's text names the field in the message for an empty title; blanks
// alone count as empty.
void TfrmInTitle::CheckTitle(QLineEdit* edit, QLabel* label)
{
    const QString title = edit->text().trimmed();
    if (title.isEmpty()) {
        edit->setFocus();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {label->text()}));
    }
    // Asked again at OK, since the proposed title may have been typed over or taken by someone
    // else in the meantime.
    if (TitleUsed(title)) {
        edit->setFocus();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {title}));
    }
}

// A statement that is not ticked may have any title. The modal result is set last, so an exception
// from either check leaves the form open.
void TfrmInTitle::BitBtn1Click()
{
    if (cbBalanceSheet->isChecked()) CheckTitle(edtBS, Label1);
    if (cbIncomeStat->isChecked()) CheckTitle(edtIS, Label3);
    SetModalResult(mrOk);
}
