/*
 * Builds the reminder window, fills its tree through one SQL object in a read transaction of its
 * own, and turns toolbar, menu and tree actions into pages opened through the page registry. The
 * widgets are made first, because the controller list is handed the tree and the SQL object when
 * it is constructed. A database alert reaches MarkStale, which starts the timer; the ticks swap
 * the caption until btnRefreshClick stops them and has the controllers read again. The node data
 * of the current item (type, kind, ID and key) decides which page opens and which parameters it
 * gets. FSavedCaption and the running timer together form the stale state.
 */
#include "reminders/ReminderForm.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "reminders/ReminderReports.h"
#include "reminders/ReminderTreeController.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/Messages.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace ReminderFormText {

constinit TResString RF_CAPTION{"REMINDER_CAPTION", "Reminder"};
constinit TResString RF_CREATE{"REMINDER_CREATE", " Create Transaction "};
// The ampersand marks the mnemonic letter, here h. The same text serves the toolbar button and the
// menu entry.
constinit TResString RF_REFRESH{"REMINDER_REFRESH", "Refres&h"};
constinit TResString RF_PRINT{"REMINDER_PRINT", "&Print"};
constinit TResString RF_SHOW_TRANSACTION{"REMINDER_SHOW_TRANSACTION", "Show Transaction"};
constinit TResString RF_CREATE_TRANSACTION{"REMINDER_CREATE_TRANSACTION", "Create Transaction"};
constinit TResString RF_SAVE_AS_TEXT{"REMINDER_SAVE_AS_TEXT", "Save As Text"};
constinit TResString RF_DESCRIPTION{"REMINDER_DESCRIPTION", "Description"};
constinit TResString RF_AMOUNT{"REMINDER_AMOUNT", "Amount"};
// Besides being shown, this text is compared with the current caption in btnRefreshClick to tell
// which half of the blink the window is in.
constinit TResString RF_STALE{"REMINDER_STALE", "[ Need to be Refreshed ! ]"};
constinit TResString RF_TEXT_FILE{"REMINDER_TEXT_FILE", "Text file (*.txt)"};

// The message tables translate these texts.
const TResStringGroup ReminderFormTexts{&RF_CAPTION, &RF_CREATE, &RF_REFRESH, &RF_PRINT, &RF_SHOW_TRANSACTION,
    &RF_CREATE_TRANSACTION, &RF_SAVE_AS_TEXT, &RF_DESCRIPTION, &RF_AMOUNT, &RF_STALE, &RF_TEXT_FILE};

// The hourglass while a database step runs, the normal cursor again also after an error.
struct TReminderWaitCursor {
    // Qt keeps override cursors on a stack, so each object pushes one and its destructor pops it.
    // Nested scopes therefore unwind in the right order.
    TReminderWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TReminderWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// A number the key of a row must hold (customer, vendor, sequence).
int ReminderKeyNumber(const QString& key)
{
    // Surrounding blanks are accepted: " 42 " gives 42, while an empty key or "4A" throws. The
    // message quotes the key untrimmed. CreateTransaction converts before it calls ShowPage, so a
    // bad key stops it before a page opens.
    bool ok = false;
    const int value = key.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(key));
    return value;
}

} // namespace ReminderFormText

using namespace ReminderFormText;

TfrmReminder::TfrmReminder(QWidget* owner, TIBDatabase* database) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmReminder"));
    // This has to come first: the controller list below is given vtReminder, and the events and
    // captions rely on Timer1 and the tree being there.
    BuildWindow();
    // Held in a member so that the dialog can be replaced. The text of SaveAsText1 is read when
    // the function is called, not here.
    AskFileName = [this] {
        return QFileDialog::getSaveFileName(this, SaveAsText1->text(), QDir::home().filePath(QStringLiteral("Reminder.txt")),
                                            RF_TEXT_FILE.Text());
    };
    // Reloaded ahead of the fill, so whatever reads these preferences while the tree is built
    // meets the reloaded values.
    if (TPreferenceData* prefs = GetPreferenceData())
        prefs->Reload();
    // The window reads in a transaction of its own and never writes.
    FTransaction = std::make_unique<TIBTransaction>();
    FTransaction->SetDefaultDatabase(database);
    // Under read_committed each new statement sees what others have committed by then, which lets
    // a refresh work without restarting the transaction. With rec_version the last committed
    // version of a row is read even while another user has a newer uncommitted one, and nowait
    // reports a lock conflict at once instead of waiting.
    FTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FTransaction->StartTransaction();
    FSQL = std::make_unique<TIBSQL>();
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(FTransaction.get());
    // The list gets plain pointers to the tree and the SQL object and owns neither as far as this
    // window is concerned, so it must be released before FSQL. Fill is a separate call after the
    // assignment; an expansion signal raised during it finds FControllers already set.
    FControllers = std::make_unique<TRmdTreeControllerList>(vtReminder, FSQL.get());
    {
        TReminderWaitCursor wait;
        FControllers->Fill();
    }
    FitDescriptionColumn();
    RIBEvents = new TIBEvents(this);
    RIBEvents->SetDatabase(database);
    RIBEvents->SetEvents(EventNames());
    // Only the event's name is used. The sender, the count and the flag passed by reference are
    // ignored, so several posts of one event have the same effect as one.
    RIBEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { MarkStale(name); };
    RIBEvents->RegisterEvents();
    SetColumnCaptions();
    // The caption to return to after blinking. MarkStale takes it again when the blinking starts,
    // in case the caption was changed in the meantime.
    FSavedCaption = Caption();
}

// The order matters. Events are unregistered first so that no alert calls into a window being
// taken down. Then the controllers go, since they work on FSQL, then the statement is closed, and
// last the transaction ends. Rolling back loses nothing because the window only reads.
TfrmReminder::~TfrmReminder()
{
    if (RIBEvents && RIBEvents->Registered())
        RIBEvents->UnRegisterEvents();
    FControllers.reset();
    if (FSQL)
        FSQL->Close();
    if (FTransaction && FTransaction->InTransaction())
        FTransaction->Rollback();
}

// Used twice: as the list registered with the database and as the filter in MarkStale. A name
// added here takes effect in both.
QStringList TfrmReminder::EventNames()
{
    // PERSON_DATA is what the person table posts under its own name.
    return {QStringLiteral("AP_INVOICE"), QStringLiteral("AR_INVOICE"), QStringLiteral("CURRENCY"),
            QStringLiteral("GL_ACCOUNT"), QStringLiteral("ITEM"), QStringLiteral("PERSONDATA"),
            QStringLiteral("RECURRING_TX"), QStringLiteral("TERMS_OF_PMT"), QStringLiteral("PERSON_DATA"),
            QStringLiteral("AR_PAYMENT"), QStringLiteral("AP_CHEQUE")};
}

QString TfrmReminder::StaleCaption()
{
    return RF_STALE.Text();
}

// Runs once, from the constructor, before the transaction and the controllers exist. The tree is
// still empty while the signals are connected, so the handlers that use FControllers are not
// called yet.
void TfrmReminder::BuildWindow()
{
    SetCaption(RF_CAPTION.Text());
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bar = new QToolBar(this);
    // ApplyColorScheme finds the bar by this name and its style sheet selects by it too, so a
    // change here has to be made there as well.
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto button = [&](const char* name, const QString& caption, const char* icon) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumWidth(105);
        bar->addWidget(b);
        return b;
    };
    btnNew = button("btnNew", RF_CREATE.Text(), "document-new");
    btnRefresh = button("btnRefresh", RF_REFRESH.Text(), "view-refresh");
    btnPrint = button("btnPrint", RF_PRINT.Text(), "document-print");
    // Nothing is focused yet, so there is no kind to print. FocusChanged enables the button once
    // the focus gives a kind above 0.
    btnPrint->setEnabled(false);
    root->addWidget(bar);

    vtReminder = new QTreeWidget(this);
    vtReminder->setObjectName(QStringLiteral("vtReminder"));
    vtReminder->setColumnCount(2);
    vtReminder->header()->setVisible(true);
    vtReminder->header()->setSectionResizeMode(QHeaderView::Interactive);
    vtReminder->setColumnWidth(0, 250);
    vtReminder->setColumnWidth(1, 250);
    vtReminder->header()->setStretchLastSection(true);
    vtReminder->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    vtReminder->setRootIsDecorated(true);
    vtReminder->setIndentation(12);
    vtReminder->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With this policy the tree emits customContextMenuRequested instead of handling the menu
    // itself; the handler connected below depends on it.
    vtReminder->setContextMenuPolicy(Qt::CustomContextMenu);
    vtReminder->setStyleSheet(QStringLiteral("QTreeWidget#vtReminder { background-color: #F4F5F7; }"));
    root->addWidget(vtReminder, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto action = [&](const char* name, const QString& caption) {
        auto* a = PopupMenu1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    ShowTransaction1 = action("ShowTransaction1", RF_SHOW_TRANSACTION.Text());
    CreateTransaction1 = action("CreateTransaction1", RF_CREATE_TRANSACTION.Text());
    PopupMenu1->addSeparator();
    Refresh1 = action("Refresh1", RF_REFRESH.Text());
    Refresh1->setShortcut(QKeySequence(Qt::Key_F5));
    Refresh1->setShortcutContext(Qt::WindowShortcut);
    // The action also belongs to the window itself, which lets F5 work while the popup menu is
    // closed. In the menu alone the shortcut would have no visible widget to be active for.
    addAction(Refresh1);
    SaveAsText1 = action("SaveAsText1", RF_SAVE_AS_TEXT.Text());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick a second, so a full blink (stale text and back) takes two seconds. The timer is not
    // started here; MarkStale does that.
    Timer1->setInterval(1000);

    // Handlers that reach the database, a page or a file go through RunGuarded, as they can throw
    // (ReminderKeyNumber does) and Qt does not support exceptions leaving a slot. The focus, popup
    // and timer handlers are called directly.
    connect(btnRefresh, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnRefreshClick(); }); });
    connect(Refresh1, &QAction::triggered, this, [this] { RunGuarded([this] { btnRefreshClick(); }); });
    connect(btnNew, &QToolButton::clicked, this, [this] { RunGuarded([this] { OpenFocusedNode(true); }); });
    connect(CreateTransaction1, &QAction::triggered, this, [this] { RunGuarded([this] { OpenFocusedNode(true); }); });
    connect(ShowTransaction1, &QAction::triggered, this, [this] { RunGuarded([this] { OpenFocusedNode(false); }); });
    // The clicked item is not passed on: OpenFocusedNode works from the current item, and a double
    // click on a node whose type is not 2 opens nothing.
    connect(vtReminder, &QTreeWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { OpenFocusedNode(false); }); });
    connect(btnPrint, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnPrintClick(); }); });
    connect(SaveAsText1, &QAction::triggered, this, [this] { RunGuarded([this] { SaveAsText1Click(); }); });
    connect(vtReminder, &QTreeWidget::currentItemChanged, this, [this] { FocusChanged(); });
    connect(vtReminder, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        RunGuarded([this, item] {
            TReminderWaitCursor wait;
            FControllers->ExpandNode(item);
            // Rows that have just come into view may be wider than those measured before.
            FitDescriptionColumn();
        });
    });
    connect(vtReminder, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click selects the row under it first.
        if (QTreeWidgetItem* item = vtReminder->itemAt(at))
            vtReminder->setCurrentItem(item);
        // Over empty space itemAt gives null, so the focus stays where it was and the menu acts on
        // that row. The entries are enabled or disabled before the menu shows. The position
        // arrives in viewport coordinates, hence the mapping through the viewport below.
        PopupMenu1Popup();
        PopupMenu1->popup(vtReminder->viewport()->mapToGlobal(at));
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    resize(560, 420);
}

void TfrmReminder::SetColumnCaptions()
{
    vtReminder->setHeaderLabels({RF_DESCRIPTION.Text(), RF_AMOUNT.Text()});
    vtReminder->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

void TfrmReminder::FitDescriptionColumn()
{
    // Long captions (an unreconciled receipt's kind, a customer's name) are read whole.
    vtReminder->resizeColumnToContents(0);
    // 250 pixels is the lower limit: contents measuring 180 give 250, contents measuring 320 keep
    // 320.
    if (vtReminder->columnWidth(0) < 250)
        vtReminder->setColumnWidth(0, 250);
}

void TfrmReminder::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    // The toolbar runs from the scheme's form colour down to its gradient end.
    if (QToolBar* bar = findChild<QToolBar*>(QStringLiteral("ToolBar")))
        bar->setStyleSheet(QStringLiteral("QToolBar#ToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, "
                                          "stop:1 %2); }")
                               .arg(ColorToQColor(ColorToRGB(SchemeForm())).name(),
                                    ColorToQColor(ColorToRGB(SchemeGradientEnd())).name()));
}

// caFree has the window destroyed when it closes, which runs the destructor's clean-up. The base
// method receives the action already set.
void TfrmReminder::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    TAnchestorForm::FormClose(sender, action);
}

void TfrmReminder::FocusChanged()
{
    btnPrint->setEnabled(GetFocusedReminderKind() > 0);
}

// Walks from the current item down through first children until a node gives a kind above 0. A
// group whose own kind is 0 and whose first child is a ReceivableDue row thus yields
// ReceivableDue. A node without data counts as 0 and the walk goes on below it.
int TfrmReminder::GetFocusedReminderKind() const
{
    const QTreeWidgetItem* node = vtReminder->currentItem();
    if (!node)
        return 0;
    int kind = 0;
    while (node) {
        const TReminderNodeData* data = ReminderNodeData(node);
        kind = data ? data->ReminderKind : 0;
        // The recurring parent stops the walk with 0 instead of descending: the recurring kinds
        // each have a report of their own, and taking the first child's would print just one of
        // them.
        if (kind > 0)
            return kind == ReminderKind::Recurring ? 0 : kind;
        node = node->childCount() > 0 ? node->child(0) : nullptr;
    }
    return kind > 0 ? kind : 0;
}

// The names equal the report classes registered in ReminderReports.cpp and are matched as text, so
// the compiler does not notice when a class is renamed. A kind without a report gives an empty
// string, on which btnPrintClick stops.
QString TfrmReminder::GetReportClassName(int kind)
{
    switch (kind) {
    case ReminderKind::ItemReorder: return QStringLiteral("TNvxReportReminderItemReorder");
    case ReminderKind::ReceivableDue: return QStringLiteral("TNvxReportReminderARDue");
    case ReminderKind::ReceivableDiscountDue: return QStringLiteral("TNvxReportReminderARDiscountDue");
    case ReminderKind::UnreconciledReceipt: return QStringLiteral("TNvxReportReminderUnreconciledARPayment");
    case ReminderKind::PayableDue: return QStringLiteral("TNvxReportReminderAPDue");
    case ReminderKind::PayableDiscountDue: return QStringLiteral("TNvxReportReminderAPDiscountDue");
    case ReminderKind::UnreconciledPayment: return QStringLiteral("TNvxReportReminderUnreconciledAPPayment");
    case ReminderKind::RecurringJournalVoucher: return QStringLiteral("TNvxReportReminderRecurringJournalVoucher");
    case ReminderKind::RecurringOtherPayment: return QStringLiteral("TNvxReportReminderRecurringOtherPayment");
    case ReminderKind::RecurringOtherDeposit: return QStringLiteral("TNvxReportReminderRecurringOtherDeposit");
    case ReminderKind::RecurringSalesInvoice: return QStringLiteral("TNvxReportReminderRecurringSalesInvoice");
    case ReminderKind::RecurringPurchaseInvoice: return QStringLiteral("TNvxReportReminderRecurringPurchaseInvoice");
    case ReminderKind::ExpiredSN: return QStringLiteral("TNvxReportReminderExpiredSN");
    default: return QString();
    }
}

void TfrmReminder::OpenFocusedNode(bool create)
{
    const TReminderNodeData* data = ReminderNodeData(vtReminder->currentItem());
    // Only nodes of type 2 lead to a page; group nodes end here, whichever action was used.
    if (!data || data->NodeType != 2)
        return;
    if (create)
        CreateTransaction(data->ReminderKind, data->ID, data->Key);
    else
        ShowTransaction(data->ReminderKind, data->ID, data->Key);
}

void TfrmReminder::ShowTransaction(int kind, int id, const QString& key)
{
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    // The parameters live in the registry and are reused from call to call, so whatever an earlier
    // page was given has to be cleared before new values go in.
    pages->ClearParams();
    pages->Params().CallerHandle = WindowHandleOf(this);
    QString page;
    switch (kind) {
    case ReminderKind::ItemReorder:
        // Items are looked up by the text in key; the other kinds pass the numeric id as text.
        pages->SetIDText(key);
        page = QStringLiteral("TShowPage_Item");
        break;
    case ReminderKind::ReceivableDue:
    case ReminderKind::ReceivableDiscountDue:
        pages->SetIDText(QString::number(id));
        page = QStringLiteral("TShowPage_SalesInvoice");
        break;
    case ReminderKind::UnreconciledReceipt:
        pages->SetIDText(QString::number(id));
        page = QStringLiteral("TShowPage_CustReceipt");
        break;
    case ReminderKind::PayableDue:
    case ReminderKind::PayableDiscountDue:
        pages->SetIDText(QString::number(id));
        page = QStringLiteral("TShowPage_PurchaseInvoice");
        break;
    case ReminderKind::UnreconciledPayment:
        pages->SetIDText(QString::number(id));
        page = QStringLiteral("TShowPage_VendorPayment");
        break;
    case ReminderKind::RecurringJournalVoucher:
    case ReminderKind::RecurringOtherPayment:
    case ReminderKind::RecurringOtherDeposit:
    case ReminderKind::RecurringSalesInvoice:
    case ReminderKind::RecurringPurchaseInvoice:
        pages->SetIDText(QString::number(id));
        // All five recurring kinds share one page, so the kind travels along to tell them apart.
        pages->Params().Int2 = kind;
        page = QStringLiteral("TShowPage_Recurring");
        break;
    // Recurring itself and ExpiredSN end here, with the parameters cleared but no page opened.
    default: return;
    }
    pages->ShowPage(page);
}

// Which slot holds what differs from page to page, so the cases can't be merged by looks. With id
// 1203 and key "57", a receipt gets Int1=57 and Int2=1203, a journal voucher Int1=1203 and
// Int2=57, a sales invoice Int2=1203 and Int3=57, and a purchase invoice Int3=1203 and Int4=57.
void TfrmReminder::CreateTransaction(int kind, int id, const QString& key)
{
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    pages->ClearParams();
    TParamData& p = pages->Params();
    QString page;
    switch (kind) {
    case ReminderKind::ItemReorder:
        pages->SetIDText(QStringLiteral("-2"));
        p.Text1 = key;
        page = QStringLiteral("TShowPage_PurchaseOrder");
        break;
    case ReminderKind::ReceivableDue:
    case ReminderKind::ReceivableDiscountDue:
        pages->SetIDText(QStringLiteral("-2"));
        p.Int1 = ReminderKeyNumber(key);
        p.Int2 = id;
        page = QStringLiteral("TShowPage_CustReceipt");
        break;
    case ReminderKind::PayableDue:
    case ReminderKind::PayableDiscountDue:
        pages->SetIDText(QStringLiteral("-2"));
        p.Int1 = ReminderKeyNumber(key);
        p.Int2 = id;
        page = QStringLiteral("TShowPage_VendorPayment");
        break;
    case ReminderKind::UnreconciledReceipt:
    case ReminderKind::UnreconciledPayment:
        // The key goes over as text without conversion, so it need not be a number here, and id is
        // not used.
        p.Text1 = key;
        page = QStringLiteral("TShowPage_BankReconciliation");
        break;
    case ReminderKind::RecurringJournalVoucher:
    case ReminderKind::RecurringOtherPayment:
    case ReminderKind::RecurringOtherDeposit:
        p.Int1 = id;
        p.Int2 = ReminderKeyNumber(key);
        page = kind == ReminderKind::RecurringJournalVoucher ? QStringLiteral("TShowPage_JournalVoucher")
            : kind == ReminderKind::RecurringOtherPayment    ? QStringLiteral("TShowPage_OtherPayment")
                                                             : QStringLiteral("TShowPage_OtherDeposit");
        break;
    case ReminderKind::RecurringSalesInvoice:
        p.Int2 = id;
        p.Int3 = ReminderKeyNumber(key);
        page = QStringLiteral("TShowPage_SalesInvoice");
        break;
    case ReminderKind::RecurringPurchaseInvoice:
        p.Int3 = id;
        p.Int4 = ReminderKeyNumber(key);
        page = QStringLiteral("TShowPage_PurchaseInvoice");
        break;
    default: return;
    }
    pages->ShowPage(page);
}

void TfrmReminder::MarkStale(const QString& eventName)
{
    // Alerts that come while the timer runs are dropped. The caption may be showing the stale text
    // at that moment, and saving it would lose the real one.
    if (!EventNames().contains(eventName) || Timer1->isActive())
        return;
    FSavedCaption = Caption();
    Timer1->start();
}

void TfrmReminder::Timer1Timer()
{
    // Flips between two states: the first tick after an alert finds the saved caption and shows
    // the stale text, the second puts the saved one back.
    SetCaption(Caption() == FSavedCaption ? RF_STALE.Text() : FSavedCaption);
}

void TfrmReminder::btnRefreshClick()
{
    TReminderWaitCursor wait;
    // Stopped before reading, so no tick changes the caption during the refresh, and MarkStale
    // accepts a new alert again.
    Timer1->stop();
    // What other users committed since is read by a fresh statement of the same transaction.
    FControllers->Refresh();
    FitDescriptionColumn();
    // The timer may have stopped in either half of the blink. Only when the stale text is showing
    // does the caption need restoring.
    if (Caption() == RF_STALE.Text())
        SetCaption(FSavedCaption);
    // The current item may have changed with the reread, so the print button is worked out afresh.
    FocusChanged();
}

void TfrmReminder::btnPrintClick()
{
    const int kind = GetFocusedReminderKind();
    // The button is disabled in this case, but the method is public and can be called without it.
    if (kind == 0)
        return;
    const QString report = GetReportClassName(kind);
    if (report.isEmpty())
        return;
    if (TRegisterShowPage* pages = GetRegisterShowPage()) {
        pages->ClearParams();
        pages->ShowPage(report);
    }
}

void TfrmReminder::SaveAsText1Click()
{
    // An unset function counts the same as a cancelled dialog: both give an empty name and nothing
    // is written.
    const QString file = AskFileName ? AskFileName() : QString();
    if (file.isEmpty())
        return;
    FControllers->SaveAsText(file);
}

void TfrmReminder::PopupMenu1Popup()
{
    const TReminderNodeData* data = ReminderNodeData(vtReminder->currentItem());
    if (!data)
        return;
    // ShowTransaction and CreateTransaction have no case for ExpiredSN and would return without
    // opening anything, so both entries are greyed for it.
    const bool open = data->ReminderKind != ReminderKind::ExpiredSN;
    ShowTransaction1->setEnabled(open);
    CreateTransaction1->setEnabled(open);
}

void RegisterReminderForms()
{
    // The reports are registered along with the window, since btnPrintClick opens them through the
    // same registry. The factory asks for the database each time a page is created, and the form
    // gets no owner; closing it with caFree is what ends its life.
    RegisterReminderReports();
    RegisterPageForm(QStringLiteral("TfrmReminder"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmReminder>(nullptr, GetIBDatabase());
    });
}
