// The voucher window's layout from its printed-form template, the cash/bank combo with its
// "<New Bank>" entry, the grid's pop-up menu and the keys the grid's columns take.

#include "ledger/JVForm.h"

#include "core/PreferenceData.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "ledger/JVText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "ui/NvDBGrid.h"
#include "ui/NvPrinter.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// The line columns by their template sequence (section 2), per kind.
constexpr const char* paymentColumns[] = {"GLACCOUNT", "ACCOUNTNAME", "PRIMEAMOUNT", "DESCRIPTION", "DEPTNO",
                                          "PROJECTNO"};
constexpr const char* journalColumns[] = {"GLACCOUNT", "ACCOUNTNAME", "DEBIT",    "CREDIT", "RATE",
                                          "PRIMEAMOUNT", "DESCRIPTION", "PERSONNO", "DEPTNO", "PROJECTNO"};

} // namespace

// The cash/bank combo: "<New Bank>" (in the window's language) is its first entry only while the
// list is dropped down.
class TJVBankCombo : public TDBLookupComboBox {
public:
    TJVBankCombo(QWidget* parent, std::function<QString()> newBankText, std::function<void()> newBank)
        : TDBLookupComboBox(parent), FNewBankText(std::move(newBankText)), FNewBank(std::move(newBank)) {}
    // Delete empties the voucher's cash/bank account.
    std::function<void()> OnDelete;

protected:
    void showPopup() override
    {
        if (DataSource() && DataSource()->DataSet() && !DataSource()->DataSet()->CanModify())
            return;
        if (!HasEmptyEntry())
            SetEmptyEntry(FNewBankText(), FNewBank);
        TDBLookupComboBox::showPopup();
    }
    void hidePopup() override
    {
        TDBLookupComboBox::hidePopup();
        // The choice made in the list is handled after the list closes; the entry goes then.
        QPointer<TJVBankCombo> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && !self->view()->isVisible() && self->HasEmptyEntry())
                self->SetEmptyEntry(QString(), nullptr);
        });
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
            if (OnDelete)
                RunGuarded([this] { OnDelete(); });
            e->accept();
            return;
        }
        TDBLookupComboBox::keyPressEvent(e);
    }

private:
    std::function<QString()> FNewBankText;
    std::function<void()> FNewBank;
};

void TfrmJV::BuildBankCombo()
{
    const auto newBankText = [this] {
        const QString english = QStringLiteral("<New Bank>");
        return LanguageForm1 ? LanguageForm1->LanguageText(QStringLiteral("NewBank"), english) : english;
    };
    auto* combo = new TJVBankCombo(edtBankAccount->parentWidget(), newBankText, [this] { NewBankAccount(); });
    combo->setObjectName(QStringLiteral("cboBankAccount"));
    combo->setMaxVisibleItems(8);
    combo->setMinimumWidth(180);
    combo->OnDelete = [this] { ClearBankAccount(); };
    cboBankAccount = combo;
    lblCurrency = new QLabel(edtBankAccount->parentWidget());
    lblCurrency->setObjectName(QStringLiteral("lblCurrency"));
    lblCurrency2 = new QLabel(edtBankAccount->parentWidget());
    lblCurrency2->setObjectName(QStringLiteral("lblCurrency2"));
}

void TfrmJV::NewBankAccount()
{
    FBuffer.clear();
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        throw Exception(JVText::NO_CHART_HERE.Text());
    pages->ClearParams();
    pages->SetIDText(QString());
    pages->Params().CallerHandle = Handle();
    pages->Params().CallerMessage = 2055;
    pages->Params().ResultBuffer = &FBuffer;
    pages->ShowPage(QStringLiteral("TShowPage_ChartOfAccount"));
}

void TfrmJV::ClearBankAccount()
{
    if (!FModule || FModule->Kind() == JVKind::JournalVoucher)
        return;
    TDataSet& header = FModule->tblJV;
    if (!header.CanModify())
        return;
    if (header.State() == TDataSetState::dsBrowse)
        header.Edit();
    header.FieldByName(QStringLiteral("GLACCOUNT"))->Clear();
}

void TfrmJV::ShowBankCurrency()
{
    if (!FModule)
        return;
    const bool bank = FModule->Kind() != JVKind::JournalVoucher;
    const QString account = FModule->tblJV.Active() ? FModule->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString()
                                                    : QString();
    QLabel* rateLabel = findChild<QLabel*>(QStringLiteral("lblRate"));
    const auto rateVisible = [&](bool visible) {
        editRate->setVisible(visible);
        rateLabel->setVisible(visible);
        lblCurrency->setVisible(visible);
    };
    if (!bank || account.isEmpty()) {
        editRate->setText(QStringLiteral("1"));
        editRate->setReadOnly(false);
        lblCurrency->clear();
        lblCurrency2->clear();
        rateVisible(false);
        lblCurrency2->setVisible(bank);
        return;
    }
    TIBSQL q;
    q.SetDatabase(FModule->Database());
    q.SetTransaction(FModule->ActiveTransaction());
    ExecSQLValues(q, QStringLiteral("Select c.ExchangeRate, c.CurrencyName, a.CurrencyID from Currency c, GLAccnt a "
                                    "Where a.CurrencyID=c.CurrencyID and a.GLAccount = ?"),
                  {account});
    const bool found = !q.Eof();
    const int currency = found && !q.Fields(2).IsNull() ? q.Fields(2).AsInteger() : FModule->HomeCurrencyID();
    const QString name = found ? q.Fields(1).AsString() : QString();
    q.Close();
    // The voucher's own rate counts (a saved voucher keeps the rate it was saved at).
    const Currency rate = FModule->Rate() == Currency() ? Currency(1) : FModule->Rate();
    editRate->setText(FormatCurrUnits(QStringLiteral("#,##0.####"), rate.Raw(), FormatSettings()));
    lblCurrency->setText(name);
    lblCurrency2->setText(name);
    lblCurrency2->setVisible(true);
    const bool foreign = currency != FModule->HomeCurrencyID();
    rateVisible(foreign);
    editRate->setReadOnly(rate == Currency(1) && !foreign);
    const QSignalBlocker block(cbxMultiCurrency);
    cbxMultiCurrency->setChecked(rate != Currency(1));
}

void TfrmJV::SetBankControlsVisible(bool visible)
{
    lblBank->setVisible(visible);
    edtBankAccount->setVisible(visible);
    cboBankAccount->setVisible(visible);
}

// ---- template layout

void TfrmJV::ApplyTemplateLayout()
{
    if (!FModule || !FModule->tblJV.Active() || FApplyingTemplate)
        return;
    TField* templateField = FModule->tblJV.FieldByName(QStringLiteral("TEMPLATEID"));
    const int kind = FModule->Kind();
    const bool journal = kind == JVKind::JournalVoucher;
    const bool payment = kind == JVKind::Payment;
    FTotalCaption1.clear();
    FTotalCaption2.clear();
    if (templateField->IsNull()) {
        // Without a template the window keeps its design; a payment or deposit still needs
        // its cash/bank account.
        SetBankControlsVisible(!journal);
        ReapplyModuleColumns();
        ShowTotals(journal ? FModule->TotalDebit() : FModule->TotalPrime(), FModule->TotalCredit());
        return;
    }
    FApplyingTemplate = true;
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{FApplyingTemplate};
    const int templateID = templateField->AsInteger();
    {
        TIBSQL q;
        q.SetDatabase(FModule->Database());
        q.SetTransaction(FModule->ActiveTransaction());
        LoadTemplateLayout(q, templateID);
    }
    QString caption;
    bool visible = true;
    int order = 0;
    const auto find = [&](int section, int seq) {
        return FindTemplateColumn(templateID, section, seq, caption, visible, order);
    };
    const auto labelled = [&](const char* labelName, std::initializer_list<QWidget*> controls) {
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(labelName))) {
            label->setText(caption);
            label->setVisible(visible);
        }
        for (QWidget* w : controls)
            w->setVisible(visible);
    };

    // The header.
    if (find(0, 0)) {
        lblTitle->setText(caption + QStringLiteral("  "));
        lblTitle->setVisible(visible);
    }
    if (journal) {
        if (find(0, 1))
            labelled("lblJVNumber", {editJVNumber});
        if (find(0, 2))
            labelled("lblTransDate", {editTransDate});
    } else {
        // The cash/bank account shows through the template; a template without its row
        // leaves it on screen, since a payment or deposit cannot be saved without it.
        if (find(0, 1)) {
            lblBank->setText(caption);
            SetBankControlsVisible(visible);
        } else {
            SetBankControlsVisible(true);
        }
        if (find(0, 2))
            labelled("lblJVNumber", {editJVNumber});
        if (find(0, 3))
            labelled("lblTransDate", {editTransDate});
        if (payment && find(0, 4))
            labelled("lblPayee", {edtPayee});
    }

    // The additional header.
    if (journal) {
        if (find(1, 0))
            cbxMultiCurrency->setText(caption);
    } else {
        if (payment && find(1, 1))
            labelled("lblCheqNo", {edtCheqNo});
        if (find(1, payment ? 2 : 1))
            labelled("lblAmount", {editAmount, btnCalc, lblCurrency2});
        if (find(1, payment ? 4 : 3)) {
            cbVoid->setText(caption);
            cbVoid->setVisible(visible);
        }
    }

    // The grid: visibility, title and order of the columns the template lists.
    if (!journal) {
        SetColumnVisible(QStringLiteral("DEBIT"), false);
        SetColumnVisible(QStringLiteral("CREDIT"), false);
    }
    const char* const* fields = journal ? journalColumns : paymentColumns;
    const int count = journal ? int(std::size(journalColumns)) : int(std::size(paymentColumns));
    struct Placed {
        TColumn* Column;
        int Target;
    };
    std::vector<Placed> placed;
    bool zeroBased = false;
    TDBGridColumns& columns = DBGrid1->Columns();
    for (int position = 1; position <= count; ++position) {
        TColumn* column = nullptr;
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i]->FieldName() == QLatin1String(fields[position - 1]))
                column = columns[i];
        if (!column || !find(2, position))
            continue;
        column->Title().SetCaption(caption);
        column->SetVisible(visible);
        // Order numbers count from 1; a template that numbers from 0 is taken as it is from
        // its first 0 on.
        if (order == 0)
            zeroBased = true;
        placed.push_back({column, ClampGridColumnIndex(DBGrid1, zeroBased ? order : order - 1)});
    }
    if (!placed.empty()) {
        // The listed columns go to their positions, lowest first so that none pushes another;
        // the others keep their relative order around them.
        std::vector<TColumn*> rest;
        for (int i = 0; i < columns.Count(); ++i)
            if (std::none_of(placed.begin(), placed.end(), [&](const Placed& p) { return p.Column == columns[i]; }))
                rest.push_back(columns[i]);
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.Target < b.Target; });
        std::vector<TColumn*> final = rest;
        for (const Placed& p : placed)
            final.insert(final.begin() + std::min<size_t>(size_t(p.Target), final.size()), p.Column);
        DBGrid1->BeginUpdateLayout();
        for (int i = 0; i < int(final.size()); ++i)
            if (final[size_t(i)]->Index() != i)
                final[size_t(i)]->SetIndex(i);
        DBGrid1->EndUpdateLayout();
    }
    ReapplyModuleColumns();
    if (columns.Count() > 0)
        DBGrid1->SetSelectedIndex(GridCaretColumn());
    FitFormGridColumns(this, templateID);

    // The footer.
    if (find(3, 0))
        FTotalCaption1 = caption;
    if (journal) {
        if (find(3, 1))
            FTotalCaption2 = caption;
    } else if (find(3, 1)) {
        labelled("lblSayCaption", {lblSay});
    }
    if (find(3, journal ? 3 : 2))
        labelled("lblMemo", {editTransDescription});
    ShowTotals(journal ? FModule->TotalDebit() : FModule->TotalPrime(), FModule->TotalCredit());
}

void TfrmJV::ReapplyModuleColumns()
{
    // What the voucher itself decides comes after the template: the foreign-currency columns,
    // the subsidiary column, and the department and project columns of the company.
    if (!FModule)
        return;
    if (FModule->Kind() == JVKind::JournalVoucher) {
        ApplyMultiCurrencyColumns(cbxMultiCurrency->isChecked());
        SetColumnVisible(QStringLiteral("PERSONNO"), FSubLedgerShown);
    } else {
        SetColumnVisible(QStringLiteral("DEBIT"), false);
        SetColumnVisible(QStringLiteral("CREDIT"), false);
        SetColumnVisible(QStringLiteral("RATE"), false);
        SetColumnVisible(QStringLiteral("PERSONNO"), false);
    }
    ApplyDeptProjectColumns();
}

void TfrmJV::ApplyDeptProjectColumns()
{
    // Before a company's preferences are loaded there is nothing to follow.
    const TPreferenceData* preferences = GetPreferenceData();
    if (!preferences)
        return;
    SetColumnVisible(QStringLiteral("DEPTNO"), preferences->MultiDepartment);
    SetColumnVisible(QStringLiteral("PROJECTNO"), preferences->MultiProject);
}

// ---- the grid's pop-up menu

void TfrmJV::BuildGridMenu()
{
    popGrid = new QMenu(this);
    popGrid->setObjectName(QStringLiteral("popGrid"));
    const auto item = [this](const char* name, const QString& text, const QKeySequence& key) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        // The keys work wherever the caret is in the grid, its cell editor included.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        popGrid->addAction(action);
        DBGrid1->addAction(action);
        return action;
    };
    mnuNewLine = item("mnuNew", QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuDeleteLine = item("mnuDelete", QStringLiteral("Delete"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    mnuSubsidiary = item("mnuSubsidiary", QStringLiteral("Enter subsidiary ledger"), QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuRecalc = item("mnuRecalc", QStringLiteral("Recalc"), QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuRecalc->setVisible(false);
    mnuRecalc->setEnabled(false);
    QObject::connect(mnuNewLine, &QAction::triggered, this, [this] { RunGuarded([this] { NewLineClick(); }); });
    QObject::connect(mnuDeleteLine, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteLineClick(); }); });
    QObject::connect(mnuSubsidiary, &QAction::triggered, this, [this] { RunGuarded([this] { SubsidiaryClick(); }); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        popGrid->popup(DBGrid1->mapToGlobal(pos));
    });
}

void TfrmJV::NewLineClick()
{
    if (!FModule || DBGrid1->ReadOnly())
        return;
    TDataSet& lines = FModule->tblJVDet;
    if (DBGrid1->EditorMode())
        DBGrid1->HideEditor();
    if (!DBGrid1->hasFocus())
        DBGrid1->setFocus(Qt::OtherFocusReason);
    lines.Append();
    DBGrid1->SetSelectedField(lines.FieldByName(QStringLiteral("GLACCOUNT")));
    OpenAccountSearch();
    FocusGridAgain();
}

void TfrmJV::DeleteLineClick()
{
    if (!FModule || DBGrid1->ReadOnly())
        return;
    TDataSet& lines = FModule->tblJVDet;
    // What was typed into the cell goes with the line, not into the line after it.
    if (DBGrid1->EditorMode())
        DBGrid1->HideEditor();
    if (lines.State() == TDataSetState::dsInsert) {
        // A line being entered is dropped from the column its typing starts in.
        DBGrid1->SetSelectedIndex(GridCaretColumn());
        lines.Cancel();
        return;
    }
    if (lines.IsEmpty())
        return;
    if (lines.State() == TDataSetState::dsEdit)
        lines.Cancel();
    lines.Delete();
}

void TfrmJV::SubsidiaryClick()
{
    if (!FModule || FModule->Kind() != JVKind::JournalVoucher || DBGrid1->ReadOnly())
        return;
    TDataSet& lines = FModule->tblJVDet;
    if (lines.IsEmpty() && lines.State() != TDataSetState::dsInsert)
        return;
    FSubLedgerShown = true;
    SetColumnVisible(QStringLiteral("PERSONNO"), true);
    DBGrid1->SetSelectedField(lines.FieldByName(QStringLiteral("PERSONNO")));
    if (!DBGrid1->hasFocus())
        DBGrid1->setFocus(Qt::OtherFocusReason);
    DBGrid1->SetEditorMode(true);
    OpenSubsidiarySearch();
    FocusGridAgain();
}

void TfrmJV::FocusGridAgain()
{
    // The clerk goes on in the grid where the search left the line.
    if (!isVisible() || !DBGrid1->isEnabled())
        return;
    activateWindow();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// ---- keys in the grid

void TfrmJV::DBGrid1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TField* field = DBGrid1->SelectedField();
    const QString name = field ? field->FieldName() : QString();
    if (FModule) {
        TDataSet& lines = FModule->tblJVDet;
        const bool forward = (key == Qt::Key_Tab && !(shift & Qt::ShiftModifier)) || key == Qt::Key_Return ||
                             key == Qt::Key_Enter;
        const bool editorEmpty = !DBGrid1->EditorMode() || DBGrid1->InplaceEditor()->text().isEmpty();
        if (forward && name == QLatin1String("GLACCOUNT") && lines.State() == TDataSetState::dsInsert &&
            lines.FieldByName(QStringLiteral("SEQ"))->IsNull() &&
            lines.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty() && editorEmpty &&
            lines.RecordCount() > 0) {
            // Nothing typed into a new line after the others: the voucher is done.
            key = 0;
            if (DBGrid1->EditorMode())
                DBGrid1->HideEditor();
            btnSaveNew->setVisible(true);
            if (btnSaveNew->isEnabled())
                btnSaveNew->setFocus(Qt::TabFocusReason);
            return;
        }
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        const bool back = key == Qt::Key_Backtab || (shift & Qt::ShiftModifier);
        if (tab && !(shift & ~Qt::ShiftModifier)) {
            // Tab and Shift+Tab pass over the columns that take no typing (the account name),
            // as the caret does everywhere else in the lines.
            const int next = NextTypingColumn(DBGrid1->SelectedIndex(), back);
            if (next >= 0 && next != DBGrid1->SelectedIndex() + (back ? -1 : 1)) {
                key = 0;
                DBGrid1->SetSelectedIndex(next);
                return;
            }
        }
        if (key == Qt::Key_Tab && !(shift & Qt::ShiftModifier) && name == QLatin1String("DESCRIPTION")) {
            // The memo is no end of the line: Tab goes on to the right.
            key = Qt::Key_Right;
        } else if ((key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier))) &&
                   DBGrid1->SelectedIndex() <= FirstVisibleColumn() && lines.RecNo() <= 1) {
            // Back from the first cell of the first line to the control before the grid.
            key = 0;
            focusNextPrevChild(false);
            return;
        } else if (key == Qt::Key_Delete && shift == Qt::NoModifier && name == QLatin1String("PERSONNO") &&
                   !DBGrid1->EditorMode()) {
            key = 0;
            RunGuarded([&lines] {
                if (lines.IsEmpty() && lines.State() != TDataSetState::dsInsert)
                    return;
                if (lines.State() == TDataSetState::dsBrowse)
                    lines.Edit();
                // The number shown goes with it.
                lines.FieldByName(QStringLiteral("PERSONNO"))->Clear();
                lines.FieldByName(QStringLiteral("SUBSIDIARY"))->Clear();
            });
            DBGrid1->InvalidateGrid();
            return;
        } else if (key == Qt::Key_PageDown && shift == Qt::NoModifier) {
            // Page Down in the grid starts a new line.
            key = 0;
            RunGuarded([this, &lines] {
                if (DBGrid1->EditorMode())
                    DBGrid1->HideEditor();
                lines.Append();
                DBGrid1->SetSelectedIndex(GridCaretColumn());
            });
            return;
        }
    }
    TfrmActivity::DBGrid1KeyDown(sender, key, shift);
}

void TfrmJV::DBGrid1KeyPress(QObject* sender, QChar& key)
{
    RefuseGridKey(key);
    if (key.isNull())
        return;
    if (key >= QLatin1Char(' ') && !DBGrid1->EditorMode() && IsOtherSideCell()) {
        // What is left of a key typed on the empty side of a line is part of an amount: it
        // opens the cell's editor, which nothing else does there.
        FOpeningForAmount = true;
        try {
            DBGrid1->SetEditorMode(true);
        } catch (...) {
            FOpeningForAmount = false;
            throw;
        }
        FOpeningForAmount = false;
    }
    TfrmActivity::DBGrid1KeyPress(sender, key);
}

void TfrmJV::RefuseGridKey(QChar& key)
{
    TField* field = DBGrid1->SelectedField();
    const QString name = field ? field->FieldName() : QString();
    if (key == QLatin1Char('\'') &&
        (name == QLatin1String("GLACCOUNT") || name == QLatin1String("DEPTNO") || name == QLatin1String("PROJECTNO"))) {
        key = QChar();
        return;
    }
    if (name == QLatin1String("ACCOUNTNAME") && key >= QLatin1Char(' ')) {
        key = QChar();
        return;
    }
    if ((name == QLatin1String("DEBIT") || name == QLatin1String("CREDIT")) && FModule && key >= QLatin1Char(' ')) {
        // Only an amount is typed into a line that holds one: digits, the decimal point and
        // the comma. The line's base amount tells (its two cells are not kept in step with it
        // while the line is typed).
        const bool amountKey = key.isDigit() || key == QLatin1Char('.') || key == QLatin1Char(',');
        TField* amount = FModule->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"));
        const bool holdsAmount = !amount->IsNull() && amount->AsCurrency() != Currency();
        if (!amountKey && holdsAmount)
            key = QChar();
        return;
    }
    if (name == QLatin1String("RATE") && FModule && key >= QLatin1Char(' ') && !RateTakesTyping())
        key = QChar();
}

bool TfrmJV::RateTakesTyping() const
{
    // A line in the home currency, or without a currency, keeps its rate of 1.
    if (!FModule || !FModule->tblJVDet.Active())
        return false;
    TDataSet& lines = FModule->tblJVDet;
    TField* currency = lines.FieldByName(QStringLiteral("CURRENCYID"));
    TField* rate = lines.FieldByName(QStringLiteral("RATE"));
    const bool rateOne = rate->IsNull() || rate->AsCurrency() == Currency(1);
    return !(rateOne && (currency->IsNull() || currency->AsInteger() == FModule->HomeCurrencyID()));
}

void TfrmJV::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Page Down outside the grid goes to the grid's first line.
    if (key == Qt::Key_PageDown && shift == Qt::NoModifier && FModule) {
        QWidget* focused = QApplication::focusWidget();
        const bool inGrid = focused && (focused == DBGrid1 || DBGrid1->isAncestorOf(focused));
        const bool popup = focused && qobject_cast<QAbstractItemView*>(focused);
        if (!inGrid && !popup && DBGrid1->isVisible() && DBGrid1->isEnabled()) {
            key = 0;
            DBGrid1->setFocus(Qt::OtherFocusReason);
            RunGuarded([this] {
                if (!FModule->tblJVDet.IsEmpty() && FModule->tblJVDet.State() == TDataSetState::dsBrowse)
                    FModule->tblJVDet.First();
                DBGrid1->SetSelectedIndex(GridCaretColumn());
            });
            return;
        }
    }
    TfrmActivity::FormKeyDown(sender, key, shift);
}

bool TfrmJV::IsOtherSideCell() const
{
    TField* field = DBGrid1->SelectedField();
    if (!FModule || !field)
        return false;
    const QString name = field->FieldName();
    if (name != QLatin1String("DEBIT") && name != QLatin1String("CREDIT"))
        return false;
    TDataSet& lines = FModule->tblJVDet;
    if (!lines.Active())
        return false;
    // The debit cell holds the line's base amount and the credit cell its negative; the line's
    // own cells are not kept in step while it is typed, so the amount itself is read.
    TField* amount = lines.FieldByName(QStringLiteral("GLAMOUNT"));
    if (amount->IsNull())
        return false;
    const Currency base = amount->AsCurrency();
    return name == QLatin1String("DEBIT") ? base < Currency() : Currency() < base;
}

int TfrmJV::NextTypingColumn(int from, bool back) const
{
    TDBGridColumns& columns = DBGrid1->Columns();
    for (int i = from + (back ? -1 : 1); i >= 0 && i < columns.Count(); i += back ? -1 : 1) {
        TColumn* c = columns.Items(i);
        TField* f = c->Field();
        if (c->Visible() && !c->ReadOnly() && f && !f->ReadOnly())
            return i;
    }
    return -1;
}

int TfrmJV::FirstVisibleColumn() const
{
    return FirstShownGridColumn(DBGrid1);
}

int TfrmJV::GridCaretColumn() const
{
    // A template may put the account name (which takes no typing), the rate of a line that
    // keeps its rate of 1, or a hidden column first; the caret goes to the first shown column
    // the clerk can type into on the current line, so no key is lost.
    TDBGridColumns& columns = DBGrid1->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i]->Visible() && !columns[i]->ReadOnly() &&
            (columns[i]->FieldName() != QLatin1String("RATE") || RateTakesTyping()))
            return i;
    return FirstVisibleColumn();
}
