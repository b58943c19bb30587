// The recurring and memorized-transaction commands of the voucher window.

#include "ledger/JVForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "ledger/RecurringForm.h"
#include "ledger/RecurringInvoice.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include "vcl/IconTheme.h"

#include <QtGui/QActionGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// These texts are constant-initialised, so the group built from them below and any other static
// object meet them finished, whatever the order of start-up.
constinit TResString JVF_RECURRING{"JV_RECURRING", "Recurring"};
constinit TResString JVF_MEMORIZE_GET{"JV_MEMORIZE_GET", "Get from Memorize"};
constinit TResString JVF_MEMORIZE_SAVE{"JV_MEMORIZE_SAVE", "Memorize Transaction"};
constinit TResString JVF_ALREADY_EXIST{"JV_RECURRING_ALREADY_EXIST", "%s already exist"};
constinit TResString JVF_CANNOT_RECURRING{"JV_CANNOT_RECURRING", "Cannot recurring %s"};
constinit TResString JVF_DEPRECIATION{"JV_RECURRING_DEPRECIATION", "Depreciation Asset"};
constinit TResString JVF_PERIOD_END{"JV_RECURRING_PERIOD_END", "Period End"};
constinit TResString JVF_ROLL_OVER{"JV_RECURRING_ROLL_OVER", "Roll Over Goods"};
constinit TResString JVF_VOID_CHEQUE{"JV_RECURRING_VOID_CHEQUE", "Void Cheque"};
constinit TResString JVF_NOT_ENTERED{"JV_RECURRING_NOT_ENTERED", "%s has not been entered"};
constinit TResString JVF_ACCOUNT{"JV_RECURRING_ACCOUNT", "Account"};

// The message tables translate these texts.
const TResStringGroup JVFormRecurringTexts{&JVF_RECURRING, &JVF_MEMORIZE_GET, &JVF_MEMORIZE_SAVE,
    &JVF_ALREADY_EXIST, &JVF_CANNOT_RECURRING, &JVF_DEPRECIATION, &JVF_PERIOD_END, &JVF_ROLL_OVER,
    &JVF_VOID_CHEQUE, &JVF_NOT_ENTERED, &JVF_ACCOUNT};

// Re-enables the window's commands however the command ends.
class TCommandGuard {
public:
    // The buttons are switched without a count: with two guards alive at once, the end of the
    // inner one would already enable them. Keep one guard to a command.
    explicit TCommandGuard(TfrmJV* form) : FForm(form) { FForm->SetActionButtonsEnabled(false); }
    ~TCommandGuard() { FForm->SetActionButtonsEnabled(true); }
    TCommandGuard(const TCommandGuard&) = delete;
    TCommandGuard& operator=(const TCommandGuard&) = delete;

private:
    TfrmJV* FForm;
};

// A voucher that may not be made recurring raises the reason.
void jvfCheckRecurring(TdmJV& m)
{
    // A null link and a link of 0 both mean that no schedule is attached; any other value ends the
    // check here, before the type is looked at.
    TField* recurring = m.tblJV.FieldByName(QStringLiteral("RECURRINGID"));
    if (!recurring->IsNull() && recurring->AsInteger() != 0)
        throw Exception(Format(JVF_ALREADY_EXIST.Text(), {JVF_RECURRING.Text()}));
    // The first matching rule gives the reason, and an empty reason lets the voucher pass. Type
    // "MFG", for example, ends as "Cannot recurring Period End". VOIDCHEQUE is read for payments
    // only.
    const QString type = m.tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    QString reason;
    if (type == QLatin1String("DPR"))
        reason = JVF_DEPRECIATION.Text();
    else if (type == QLatin1String("UGL") || type == QLatin1String("MFG") || type == QLatin1String("MF3"))
        reason = JVF_PERIOD_END.Text();
    else if (type == QLatin1String("RO"))
        reason = JVF_ROLL_OVER.Text();
    else if (m.Kind() == JVKind::Payment && m.tblJV.FieldByName(QStringLiteral("VOIDCHEQUE"))->AsInteger() == 1)
        reason = JVF_VOID_CHEQUE.Text();
    if (!reason.isEmpty())
        throw Exception(Format(JVF_CANNOT_RECURRING.Text(), {reason}));
}

} // namespace

void TfrmJV::BuildRecurringButtons()
{
    // The cast is unchecked: the tool bar must already have a horizontal box layout when this
    // runs.
    auto* bar = static_cast<QHBoxLayout*>(FormToolbar->layout());
    btnRecurring = new QToolButton(FormToolbar);
    btnRecurring->setObjectName(QStringLiteral("btnRecurring"));
    btnRecurring->setText(JVF_RECURRING.Text());
    btnRecurring->setIcon(ThemeIcon(QStringLiteral("media-playlist-repeat"), QStyle::SP_BrowserReload));
    btnRecurring->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnRecurring->setFocusPolicy(Qt::NoFocus);
    btnMemorize = new QToolButton(FormToolbar);
    btnMemorize->setObjectName(QStringLiteral("btnMemorize"));
    btnMemorize->setIcon(ThemeIcon(QStringLiteral("bookmark-new"), QStyle::SP_DialogSaveButton));
    btnMemorize->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // This mode separates the arrow from the button's face: the arrow opens the menu, while a
    // click on the face emits clicked and runs the marked item.
    btnMemorize->setPopupMode(QToolButton::MenuButtonPopup);
    btnMemorize->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(btnMemorize);
    menu->setObjectName(QStringLiteral("popMemorize"));
    auto* group = new QActionGroup(menu);
    // With just one item marked at a time, the button's handler needs to test only one of the two.
    group->setExclusive(true);
    mnuGetMemorize = menu->addAction(JVF_MEMORIZE_GET.Text());
    mnuGetMemorize->setObjectName(QStringLiteral("mnuGetMemorize"));
    mnuMemorizeTransaction = menu->addAction(JVF_MEMORIZE_SAVE.Text());
    mnuMemorizeTransaction->setObjectName(QStringLiteral("mnuMemorizeTransaction"));
    for (QAction* a : {mnuGetMemorize, mnuMemorizeTransaction}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    btnMemorize->setMenu(menu);
    // Both buttons stand before the stretch at the end of the tool bar.
    bar->insertWidget(bar->count() - 1, btnRecurring);
    // The count is read again after the first insertion. With 5 items and the stretch at index 4,
    // Recurring takes index 4, the count becomes 6 and Memorize takes index 5, which leaves the
    // stretch last at 6.
    bar->insertWidget(bar->count() - 1, btnMemorize);

    // Checking an item from code emits toggled but not triggered, so this helper can set the
    // starting choice without running a command.
    const auto choose = [this](QAction* item) {
        item->setChecked(true);
        btnMemorize->setText(item->text());
    };
    choose(mnuGetMemorize);
    QObject::connect(btnRecurring, &QToolButton::clicked, this, [this] { RunGuarded([this] { RecurringClick(); }); });
    // Choosing an item marks it, makes it the button's caption and runs it; the button runs the
    // marked one.
    QObject::connect(mnuGetMemorize, &QAction::triggered, this, [this, choose] {
        choose(mnuGetMemorize);
        RunGuarded([this] { GetFromMemorize(); });
    });
    QObject::connect(mnuMemorizeTransaction, &QAction::triggered, this, [this, choose] {
        choose(mnuMemorizeTransaction);
        RunGuarded([this] { MemorizeTransaction(); });
    });
    // The mark is read at the moment of the click, so the button follows the item chosen last.
    QObject::connect(btnMemorize, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            if (mnuMemorizeTransaction->isChecked())
                MemorizeTransaction();
            else
                GetFromMemorize();
        });
    });
}

// The caller passes its parameters as dynamic properties of the window. A property that was never
// set comes back invalid and keeps the fallback, whereas one that was set but is no number becomes
// 0.
int TfrmJV::PageParam(const char* name, int fallback) const
{
    const QVariant v = property(name);
    return v.isValid() ? v.toInt() : fallback;
}

void TfrmJV::ApplyPageParams()
{
    if (!FModule)
        return;
    RecurringId = PageParam("RecurringId", RecurringId);
    RecurringSeq = PageParam("RecurringSeq", RecurringSeq);
    // RecurringId has two meanings, told apart by the sequence. Id 12 with sequence 3 fills
    // occurrence 3 of schedule 12; id 12 with sequence 0 is the ID of a MEMORIZEDETAIL row, whose
    // number must be looked up first because the fill works by number.
    if (RecurringSeq > 0) {
        FModule->FillFromRecurring(RecurringId, RecurringSeq);
    } else if (RecurringId > 0) {
        const QString number = SelectText(FModule->sqlMisc, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"),
                                          {RecurringId});
        if (!number.isEmpty())
            FModule->FillFromMemorized({number});
    }
    DBGrid1->InvalidateGrid();
}

void TfrmJV::RecurringClick()
{
    if (!FModule)
        return;
    TdmJV& m = *FModule;
    // Checked before anything is saved, so that a voucher which is refused here is not stored as a
    // side effect of the click.
    jvfCheckRecurring(m);
    TCommandGuard guard(this);
    CommitHeaderEdits();
    m.SaveAndReopen();
    // Checked again because the first test saw the voucher as it stood before the save.
    jvfCheckRecurring(m);
    m.LockVoucher();
    // The voucher's lock is given back: the schedule locks the voucher in a transaction of its own.
    m.ActiveTransaction()->RollbackRetaining();
    const int transactionID = m.tblJV.FieldByName(QStringLiteral("TRANSACTIONID"))->AsInteger();
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    // The recurring window prepares the schedule from the saved voucher; once a schedule that
    // gives out numbers is saved, it answers with message 2056, the first number in the
    // second buffer and the schedule's ID.
    FRecurringBuffer.clear();
    // The parameters belong to a registry that other pages use too, so they are cleared before
    // this call's own are set.
    pages->ClearParams();
    pages->Params().Int1 = transactionID;
    pages->Params().Int2 = VoucherTypeCode::OfKind(FKind);
    pages->Params().CallerHandle = Handle();
    pages->Params().CallerMessage = 2056;
    // The buffer is a member and not a local variable because the answer can arrive after this
    // method has returned.
    pages->Params().ResultBuffer = &FRecurringBuffer;
    // Kept by value for the handler below: by the time a schedule is saved, this window may show
    // another voucher, and then nothing is reopened.
    const int jvid = m.JVID();
    const std::unique_ptr<TShowPage> page = pages->CreatePage(QStringLiteral("TShowPage_Recurring"));
    // The voucher as stored (with its schedule link) once the schedule is saved, unless the
    // clerk is editing it meanwhile.
    if (auto* window = page ? qobject_cast<TfrmRecurring*>(page->Form()) : nullptr) {
        const QPointer<TfrmJV> self(this);
        QObject::connect(window, &TfrmRecurring::ScheduleSaved, this, [self, jvid] {
            if (!self || !self->Module())
                return;
            TdmJV& module = *self->Module();
            if (module.JVID() == jvid && module.tblJV.State() == TDataSetState::dsBrowse)
                RunGuarded([&module, jvid] { module.OpenVoucher(jvid); });
        });
    }
}

void TfrmJV::GetFromMemorize()
{
    if (!FModule)
        return;
    TdmJV& m = *FModule;
    // A payment or deposit needs its account first, because the memorized fill does not overwrite
    // a header text that is already there. A journal voucher has no such header account.
    if (m.Kind() != JVKind::JournalVoucher && m.tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty())
        throw Exception(Format(JVF_NOT_ENTERED.Text(), {JVF_ACCOUNT.Text()}));
    const QStringList chosen = ChooseSourceDocuments(this, FDatabase, m.ActiveTransaction(), TfrmChooseInvoice::skMemorized,
                                                     JVF_MEMORIZE_SAVE.Text(), 0, VoucherTypeCode::OfKind(FKind), FUserID);
    if (chosen.isEmpty())
        return;
    // All chosen numbers are filled as one step: if the second of three fails, the lines of the
    // first are taken back as well.
    m.FillFromMemorized(chosen);
    DBGrid1->InvalidateGrid();
}

void TfrmJV::MemorizeTransaction()
{
    if (!FModule)
        return;
    TdmJV& m = *FModule;
    int transactionID = 0;
    {
        // The inner block ends the guard before the dialog opens. A save that fails leaves by its
        // exception, so the dialog appears only for a stored voucher with its TRANSACTIONID.
        TCommandGuard guard(this);
        CommitHeaderEdits();
        m.SaveAndReopen();
        transactionID = m.tblJV.FieldByName(QStringLiteral("TRANSACTIONID"))->AsInteger();
    }
    TfrmMemorizeDetail dialog(this, FDatabase, transactionID, VoucherTypeCode::OfKind(FKind), FUserID);
    dialog.ShowModal();
}
