/*
 * Edits one salesman and his commission rules in a dialog, with the data held by a TdmSalesman
 * module and the widgets as its view. Opening copies the module's record into the edits, and
 * TakeFields copies them back only on saving or closing. The commission grid works differently: a
 * changed code cell goes to the module at once, then the grid is rebuilt from the module's list.
 * Typing, the code search and the reply of the commission card all end in that one cell-change
 * handler. FFilling marks the times when the form itself fills widgets, so that its handlers don't
 * take this for user input.
 */
#include "sales/LanguageHints.h"
#include "sales/SalesmanForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "ui/ComSearchForm.h"
#include "sales/SalesReturnForms.h"
#include "sales/SalesmanDM.h"
#include "ui/ShowPage.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <utility>

using namespace ProjectResourceString;

namespace SalesmanFormImpl {
// The reply of the commission rule card with the rule it saved.
constexpr unsigned WM_NEWCOMMISSION = 1034;

// The code cell's editor carries a button that opens the code search on its row.
class TCodeDelegate : public QStyledItemDelegate {
public:
    TCodeDelegate(QObject* parent, std::function<void(int)> search) : QStyledItemDelegate(parent), FSearch(std::move(search)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // An editor that is not a QLineEdit is returned as it is, without the button.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            QAction* button = line->addAction(ThemeIcon(QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView),
                                              QLineEdit::TrailingPosition);
            button->setObjectName(QStringLiteral("actSearchCode"));
            // Row and callback are copied, because the queued call runs after this function has
            // returned and possibly after the editor is gone.
            const int row = index.row();
            const auto search = FSearch;
            // The call is queued because the search closes the editor, which owns this very
            // button; running it directly would tear the button down inside its own signal. The
            // queued call has qApp as its context, not the editor, since Qt drops a queued call
            // whose context object is destroyed.
            QObject::connect(button, &QAction::triggered, line, [search, row] {
                QMetaObject::invokeMethod(qApp, [search, row] { search(row); }, Qt::QueuedConnection);
            });
        }
        return editor;
    }

private:
    std::function<void(int)> FSearch;
};
} // namespace SalesmanFormImpl

// The module is created in the initializer list, before any widget, because the handlers connected
// below read it. The end of the body depends on order too: the language is loaded once the
// controls exist, the database is connected before the salesman is opened, and ShowSalesman comes
// after that because it reads the opened record.
TfrmSalesman::TfrmSalesman(QWidget* owner, TIBDatabase* database, int salesmanID, int userID, HWND replyWindow,
                           unsigned replyMessage)
    : TAnchestorForm(owner), FDatabase(database), FModule(std::make_unique<TdmSalesman>(nullptr, database, nullptr, userID))
{
    FModule->SetReply(replyWindow, replyMessage);
    SetHelpContext(22000);
    setObjectName(QStringLiteral("frmSalesman"));
    setWindowTitle(QStringLiteral("Salesman"));
    setWindowIcon(ThemeIcon(QStringLiteral("user-identity"), QStyle::SP_DirHomeIcon));
    resize(620, 520);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* notes = new QWidget;
    notes->setObjectName(QStringLiteral("tsNotes"));
    PageControl1->addTab(general, QStringLiteral("General"));
    PageControl1->addTab(notes, QStringLiteral("Notes"));

    const auto edit = [general](const char* name, int width) {
        auto* e = new QLineEdit(general);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(width);
        return e;
    };
    const auto label = [general](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), general);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    edtFirstName = edit("edtFirstName", 30);
    edtLastName = edit("edtLastName", 30);
    edtJobTitle = edit("edtJobTitle", 40);
    edtBusiness1 = edit("edtBusiness1", 20);
    edtBusiness1Ext = edit("edtBusiness1Ext", 10);
    edtBusiness2 = edit("edtBusiness2", 20);
    edtBusiness2Ext = edit("edtBusiness2Ext", 10);
    edtHome = edit("edtHome", 20);
    edtFax = edit("edtFax", 20);
    edtCellular = edit("edtCellular", 20);
    edtPager = edit("edtPager", 20);
    edtEmail = edit("edtEmail", 60);
    btnEmail = new QPushButton(general);
    btnEmail->setObjectName(QStringLiteral("btnEmail"));
    btnEmail->setIcon(ThemeIcon(QStringLiteral("mail-send"), QStyle::SP_CommandLink));
    btnEmail->setToolTip(QStringLiteral("Send E-Mail"));
    btnEmail->setAutoDefault(false);
    btnEmail->setEnabled(false);
    chkSuspended = new QCheckBox(QStringLiteral("&Suspended"), general);
    chkSuspended->setObjectName(QStringLiteral("chkSuspended"));
    chkSuspended->setToolTip(QStringLiteral("Check here to prevent further transactions from being entered"));
    grdCommission = new QTableWidget(1, 2, general);
    grdCommission->setObjectName(QStringLiteral("grdCommission"));
    grdCommission->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdCommission->setColumnWidth(0, 80);

    auto* form = new QGridLayout(general);
    // The second label and widget go together: a call that passes l2 must pass w2 as well, as only
    // l2 is tested.
    const auto row = [&](int r, QLabel* l, QWidget* w, QLabel* l2 = nullptr, QWidget* w2 = nullptr) {
        form->addWidget(l, r, 0);
        form->addWidget(w, r, 1);
        if (l2) {
            form->addWidget(l2, r, 2);
            form->addWidget(w2, r, 3);
        }
    };
    row(0, label("lblFirstName", "First Name:"), edtFirstName, label("lblLastName", "Last:"), edtLastName);
    row(1, label("lblJobTitle", "Job Title:"), edtJobTitle);
    row(2, label("lblBusiness1", "Business 1:"), edtBusiness1, label("lblBusiness1Ext", "Ext:"), edtBusiness1Ext);
    row(3, label("lblBusiness2", "Business 2:"), edtBusiness2, label("lblBusiness2Ext", "Ext:"), edtBusiness2Ext);
    row(4, label("lblHome", "Home:"), edtHome, label("lblFax", "Fax:"), edtFax);
    row(5, label("lblCellular", "Cellular:"), edtCellular, label("lblPager", "Pager:"), edtPager);
    row(6, label("lblEmail", "E-Mail:"), edtEmail);
    form->addWidget(btnEmail, 6, 2, Qt::AlignLeft);
    form->addWidget(chkSuspended, 7, 1);
    form->addWidget(label("lblCommission", "Comissions :"), 8, 0, 1, 4);
    form->addWidget(grdCommission, 9, 0, 1, 4);
    form->setRowStretch(9, 1);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    memNotes = new QPlainTextEdit(notes);
    memNotes->setObjectName(QStringLiteral("memNotes"));
    (new QVBoxLayout(notes))->addWidget(memNotes);
    // The notes' pop-up: word wrap, on at first; off shows both scroll bars.
    actWordWrap = new QAction(QStringLiteral("Word Wrap"), memNotes);
    actWordWrap->setObjectName(QStringLiteral("actWordWrap"));
    actWordWrap->setCheckable(true);
    actWordWrap->setChecked(true);
    // The custom policy replaces the standard edit menu of the notes with the one-entry menu built
    // here.
    memNotes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memNotes, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(memNotes);
        menu.addAction(actWordWrap);
        menu.exec(memNotes->mapToGlobal(at));
    });
    // Connected after setChecked above, so the first state does not run this handler; a new
    // QPlainTextEdit already wraps at the widget's width and shows its scroll bars as needed.
    connect(actWordWrap, &QAction::toggled, this, [this](bool wrap) {
        memNotes->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // With wrap on, the horizontal bar is off and the vertical one appears as needed; with
        // wrap off, policy is ScrollBarAlwaysOn and serves both bars.
        const auto policy = wrap ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
        memNotes->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : policy);
        memNotes->setVerticalScrollBarPolicy(policy);
    });
    // The grid's pop-up.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    popNewCommission = PopupMenu1->addAction(ThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon),
                                             QStringLiteral("New Commission"));
    popNewCommission->setObjectName(QStringLiteral("popNewCommission"));
    popNewCommission->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    popNew = PopupMenu1->addAction(ThemeIcon(QStringLiteral("list-add"), QStyle::SP_FileIcon), QStringLiteral("&New"));
    popNew->setObjectName(QStringLiteral("popNew"));
    popNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    popDelete = PopupMenu1->addAction(ThemeIcon(QStringLiteral("list-remove"), QStyle::SP_TrashIcon), QStringLiteral("&Delete"));
    popDelete->setObjectName(QStringLiteral("popDelete"));
    popDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    popRefresh = PopupMenu1->addAction(ThemeIcon(QStringLiteral("view-refresh"), QStyle::SP_BrowserReload), QStringLiteral("&Refresh"));
    popRefresh->setObjectName(QStringLiteral("popRefresh"));
    popRefresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // The menu shows the keys; the grid takes them itself (see eventFilter).
    for (QAction* a : {popNewCommission, popNew, popDelete, popRefresh})
        a->setShortcutContext(Qt::WidgetShortcut);
    grdCommission->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only rows backed by a rule can be deleted. With two rules, rows 0 and 1 enable Delete, while
    // row 2, the blank entry row, and -1, no current cell, disable it.
    connect(grdCommission, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int r = grdCommission->currentRow();
        popDelete->setEnabled(r >= 0 && r < int(FModule->Commissions().size()));
        PopupMenu1->popup(grdCommission->viewport()->mapToGlobal(at));
    });
    connect(popNewCommission, &QAction::triggered, this, [this] {
        if (TRegisterShowPage* pages = GetRegisterShowPage()) {
            // The parameters are cleared first so that none from an earlier page call remain.
            // Handle and message tell the card where to reply; the answer arrives in WndProc.
            pages->ClearParams();
            pages->Params().CallerHandle = Handle();
            pages->Params().CallerMessage = int32_t(SalesmanFormImpl::WM_NEWCOMMISSION);
            RunGuarded([&] { pages->ShowPage(QStringLiteral("TShowPage_ComissionRange")); });
        }
    });
    connect(popNew, &QAction::triggered, this, [this] {
        // The number of rules is also the index of the blank row, because ShowCommissions keeps
        // exactly one row after the filled ones.
        const int row = int(FModule->Commissions().size());
        grdCommission->setFocus();
        grdCommission->setCurrentCell(row, 0);
        SearchCode(row);
    });
    connect(popDelete, &QAction::triggered, this, [this] {
        const int r = grdCommission->currentRow();
        // The range is tested again because the key reaches this action through eventFilter,
        // without the pop-up handler that sets the enabled state having run for the present row.
        if (r < 0 || r >= int(FModule->Commissions().size()))
            return;
        RunGuarded([&] { FModule->DeleteCommission(r); });
        ShowCommissions();
    });
    connect(popRefresh, &QAction::triggered, this, [this] { ShowCommissions(); });
    OpenMail = [](const QString& address) { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address)); };
    connect(btnEmail, &QPushButton::clicked, this, [this] {
        const QString address = edtEmail->text().trimmed();
        if (!address.isEmpty() && OpenMail)
            OpenMail(address);
    });
    // Connected before ShowSalesman fills the edit, so a stored address enables the button as
    // well. An address of blanks alone leaves it disabled.
    connect(edtEmail, &QLineEdit::textChanged, this, [this](const QString& text) { btnEmail->setEnabled(!text.trimmed().isEmpty()); });

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    // The first page has to be brought up before the focus is set, since an edit on a hidden page
    // can't take it.
    FModule->OnSetFocusSalesmanName = [this] {
        PageControl1->setCurrentIndex(0);
        edtFirstName->setFocus();
    };
    for (QLineEdit* e : {edtFirstName, edtLastName})
        connect(e, &QLineEdit::textEdited, this, [this] { UpdateCaption(); });
    // Brings the module's rules in line with the changed code cell. A row below the rule count
    // stands for an existing rule: an empty code deletes it, a different one replaces it. Text in
    // the blank row adds a rule. Column 1 holds only the description and is ignored.
    connect(grdCommission, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (FFilling || c != 0)
            return;
        const QString code = grdCommission->item(r, c) ? grdCommission->item(r, c)->text().trimmed() : QString();
        RunGuarded([&] {
            if (r < int(FModule->Commissions().size())) {
                // Codes are compared without regard to case: "a1" typed over "A1" leaves the rule
                // alone, and the rebuild below shows "A1" again.
                if (code.isEmpty() || code.compare(FModule->Commissions()[size_t(r)].Code, Qt::CaseInsensitive) != 0) {
                    // This must be a copy, not a reference, because DeleteCommission removes the
                    // element from the list it came from.
                    const TSalesmanCommission keep = FModule->Commissions()[size_t(r)];
                    FModule->DeleteCommission(r);
                    if (!code.isEmpty()) {
                        try {
                            FModule->AddCommission(code);
                        } catch (...) {
                            // The new code was refused after the old rule had already been
                            // removed, so the old one is added back; the rethrow then lets
                            // RunGuarded deal with the refusal.
                            FModule->AddCommission(keep.Code);
                            throw;
                        }
                    }
                }
            } else if (!code.isEmpty()) {
                FModule->AddCommission(code);
            }
        });
        // Queued because the rebuild deletes and replaces the items, and the item that raised this
        // signal is still in use by its caller. It also runs after a refusal, so the grid drops
        // the refused text and shows what the module holds.
        QMetaObject::invokeMethod(this, [this] { ShowCommissions(); }, Qt::QueuedConnection);
    });
    // The code's search: the rule picked goes into the row as if typed.
    connect(grdCommission, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (c == 0)
            SearchCode(r);
    });
    // The code cell's editor button: the cell's editor closes (its text taken) and the search opens.
    grdCommission->setItemDelegateForColumn(
        0, new SalesmanFormImpl::TCodeDelegate(grdCommission, [guard = QPointer<TfrmSalesman>(this)](int r) {
            // The call comes through qApp and may run after the form was closed and deleted, hence
            // the guarded pointer instead of a plain this.
            if (!guard)
                return;
            // Moving the focus to the grid makes the delegate commit and close the cell's editor.
            // Without it the search would start from the old cell text.
            if (QWidget* editor = QApplication::focusWidget(); editor && guard->grdCommission->isAncestorOf(editor))
                guard->grdCommission->setFocus();
            guard->SearchCode(r);
        }));
    grdCommission->installEventFilter(this);
    // A name with a single quote is refused as it is left, and the edit keeps the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The signal is application-wide, so it is narrowed to a name edit losing the focus to
        // another control of this window. A null now means that the application itself lost the
        // focus, which is no reason to check.
        if (FFilling || !now || (old != edtFirstName && old != edtLastName) || now->window() != window())
            return;
        auto* edit = static_cast<QLineEdit*>(old);
        // The focus is set back by a queued call because the focus change that raised this signal
        // is still under way.
        if (!RunGuarded([&] { TdmSalesman::CheckName(edit->text()); }))
            QMetaObject::invokeMethod(edit, [edit] { edit->setFocus(); }, Qt::QueuedConnection);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // The OK button can be triggered by the keyboard without taking the focus. Taking it here
        // makes an open cell editor commit its code to the module before Save runs.
        btnOK->setFocus();
        if (Save()) {
            // Set before close, which leads to FormCloseQuery: there it skips a second reading of
            // the fields and the question about saving.
            FSaved = true;
            close();
        }
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    LanguageForm1->LoadLanguage();
    TranslateHints(this, LanguageForm1);
    chkSuspended->setToolTip(LanguageForm1->LanguageText(QStringLiteral("chkSuspended.Hint"), chkSuspended->toolTip()));
    grdCommission->setHorizontalHeaderLabels(
        {LanguageForm1->LanguageText(QStringLiteral("grdCommission.CODE"), QStringLiteral("Code")),
         LanguageForm1->LanguageText(QStringLiteral("grdCommission.DESCRIPTION"), QStringLiteral("Description"))});
    FModule->ConnectDatabase();
    FModule->OpenSalesman(salesmanID);
    ShowSalesman();
    AfterConstruction();
    edtFirstName->setFocus();
}

TfrmSalesman::~TfrmSalesman()
{
    // The grid is a child widget and is deleted by the base class after FModule has been
    // destroyed. A cell change raised that late would run the handler on a module that no longer
    // exists.
    grdCommission->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// An empty ID from the module is passed on as "-1", so the relation ID set here is not blank.
void TfrmSalesman::InitRelationID()
{
    // The card's salesman, for the tree menu's list of recently opened records.
    SetRelationID(FModule->RelationID().isEmpty() ? QStringLiteral("-1") : FModule->RelationID());
}

// Works from the edits, not from the stored record, so the title follows the typing. A temporary
// record is used only to apply FullName: "Ann" and "Lee" give "Ann Lee", "Lee" alone gives "Lee",
// and two empty edits give the caption for a new salesman.
void TfrmSalesman::UpdateCaption()
{
    TSalesmanRecord s;
    s.FirstName = edtFirstName->text();
    s.LastName = edtLastName->text();
    const QString name = s.FullName();
    setWindowTitle(name.isEmpty() ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("<New Salesman>"))
                                  : name);
}

// Fills the form from the module and overwrites what the edits held. The name edits report only
// typing through textEdited, not setText, so the caption has to be updated here explicitly.
void TfrmSalesman::ShowSalesman()
{
    FFilling = true;
    const TSalesmanRecord& s = FModule->Salesman();
    const std::pair<QLineEdit*, const QString*> fields[] = {
        {edtFirstName, &s.FirstName}, {edtLastName, &s.LastName},         {edtJobTitle, &s.JobTitle},
        {edtBusiness1, &s.BusinessPhone}, {edtBusiness1Ext, &s.BusinessPhoneExt}, {edtBusiness2, &s.BusinessPhone2},
        {edtBusiness2Ext, &s.BusinessPhone2Ext}, {edtHome, &s.HomePhone}, {edtFax, &s.Fax},
        {edtCellular, &s.Cellular},     {edtPager, &s.Pager},             {edtEmail, &s.Email}};
    for (const auto& [e, v] : fields)
        e->setText(*v);
    chkSuspended->setChecked(s.Suspended);
    memNotes->setPlainText(s.Notes);
    // Cleared before ShowCommissions, which sets and clears the flag itself; the flag is a plain
    // bool and does not count nested uses.
    FFilling = false;
    ShowCommissions();
    UpdateCaption();
}

// Rebuilds the grid from the module's rules plus one blank row for entry: three rules give four
// rows, with row 3 blank. Items present before are deleted by setItem, so no caller may keep an
// item pointer across this call.
void TfrmSalesman::ShowCommissions()
{
    FFilling = true;
    const auto& rows = FModule->Commissions();
    grdCommission->setRowCount(int(rows.size()) + 1);
    for (int r = 0; r <= int(rows.size()); ++r) {
        const bool filled = r < int(rows.size());
        grdCommission->setItem(r, 0, new QTableWidgetItem(filled ? rows[size_t(r)].Code : QString()));
        auto* d = new QTableWidgetItem(filled ? rows[size_t(r)].Description : QString());
        d->setFlags(d->flags() & ~Qt::ItemIsEditable);
        grdCommission->setItem(r, 1, d);
    }
    FFilling = false;
    // Finishes an Enter pressed in a cell editor; the row is read and reset together, so it counts
    // once. With two rules and a code entered in row 2, an accepted code gives three rules, 2 < 3
    // holds, and the cell moves to row 3. If the code was refused there are still two rules, the
    // test fails, and the cell stays.
    const int from = std::exchange(FEnterFromRow, -1);
    if (from >= 0 && from < int(rows.size()) && from + 1 < grdCommission->rowCount())
        grdCommission->setCurrentCell(from + 1, 0);
}

void TfrmSalesman::TakeFields()
{
    const TSalesmanRecord& now = FModule->Salesman();
    // Starting from a copy keeps the values that have no edit here, such as SalesmanID,
    // TransactionID and BranchCodeID, when the whole record is assigned below.
    TSalesmanRecord s = now;
    s.FirstName = edtFirstName->text();
    s.LastName = edtLastName->text();
    s.JobTitle = edtJobTitle->text();
    s.BusinessPhone = edtBusiness1->text();
    s.BusinessPhoneExt = edtBusiness1Ext->text();
    s.BusinessPhone2 = edtBusiness2->text();
    s.BusinessPhone2Ext = edtBusiness2Ext->text();
    s.HomePhone = edtHome->text();
    s.Fax = edtFax->text();
    s.Cellular = edtCellular->text();
    s.Pager = edtPager->text();
    s.Email = edtEmail->text();
    // Only the first 240 characters of the notes are taken: 300 typed characters are stored as
    // 240. The text box itself sets no limit.
    s.Notes = memNotes->toPlainText().left(240);
    s.Suspended = chkSuspended->isChecked();
    // Change is called only on a real difference, so opening and closing the card untouched does
    // not raise the question about saving. A field added to the form needs a line above and a
    // comparison here, or an edit to it alone would be ignored.
    const bool same = s.FirstName == now.FirstName && s.LastName == now.LastName && s.JobTitle == now.JobTitle &&
                      s.BusinessPhone == now.BusinessPhone && s.BusinessPhoneExt == now.BusinessPhoneExt &&
                      s.BusinessPhone2 == now.BusinessPhone2 && s.BusinessPhone2Ext == now.BusinessPhone2Ext &&
                      s.HomePhone == now.HomePhone && s.Fax == now.Fax && s.Cellular == now.Cellular &&
                      s.Pager == now.Pager && s.Email == now.Email && s.Notes == now.Notes && s.Suspended == now.Suspended;
    if (!same)
        FModule->Change([&](TSalesmanRecord& r) { r = s; });
}

bool TfrmSalesman::Save()
{
    // Both steps share one guard: if TakeFields is refused, for instance over a quote in a name,
    // the save is not reached and the result is false.
    return RunGuarded([&] {
        TakeFields();
        FModule->SaveAndCommitSalesman();
    });
}

// Decides whether the form may close. The base class is asked first and its refusal stands; after
// a save through OK nothing more is asked.
void TfrmSalesman::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || FSaved)
        return;
    // The fields must be taken before IsModified is read, since typing alone does not reach the
    // module. If they are refused, the form stays open so that the user can correct them.
    if (!RunGuarded([&] { TakeFields(); })) {
        canClose = false;
        return;
    }
    // A salesman needs at least one name to be saved, so without one the form closes without
    // asking. Names made of blanks count as missing.
    const bool named = !edtFirstName->text().trimmed().isEmpty() || !edtLastName->text().trimmed().isEmpty();
    if (!FModule->IsModified() || !named)
        return;
    switch (MessageDlg(MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    // A failed save returns false and so keeps the form open with the entries still in it.
    case mrYes: canClose = Save(); break;
    case mrNo: break;
    default: canClose = false; break;
    }
}

// Opens the code search for a grid row, starting at the code already there, and writes the pick
// into the cell. That raises the cell-change handler, which does the actual adding or replacing.
// The row is checked because a queued call may carry one that has since gone.
void TfrmSalesman::SearchCode(int row)
{
    if (row < 0 || row >= grdCommission->rowCount())
        return;
    QString chosen;
    RunGuarded([&] {
        TfrmComSearch search(this, FDatabase, FModule->WorkTransaction());
        search.LocateCode(grdCommission->item(row, 0) ? grdCommission->item(row, 0)->text() : QString());
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedCode();
    });
    // The item is fetched again instead of being kept from before the dialog, because a queued
    // ShowCommissions may have replaced it meanwhile. A cancelled or failed search leaves chosen
    // empty and the cell untouched.
    if (!chosen.isEmpty() && grdCommission->item(row, 0))
        grdCommission->item(row, 0)->setText(chosen);
}

void TfrmSalesman::WndProc(const TMessageEvent& message)
{
    if (message.Msg == SalesmanFormImpl::WM_NEWCOMMISSION) {
        // The commission card saved a rule: its code goes into the current row.
        if (message.LParam > 0) {
            // LParam is the ID of the saved rule, while the grid works with codes, so the code is
            // looked up first. The query uses the module's transaction, as the search does. If it
            // fails, code stays empty and the grid is left alone.
            TIBSQL q;
            q.SetDatabase(FDatabase);
            q.SetTransaction(FModule->WorkTransaction());
            QString code;
            RunGuarded([&] {
                code = SelectText(q, QStringLiteral("select CODE from COMISSIONRANGE where COMISSIONID = ?"), {int(message.LParam)});
            });
            // With no current cell the code goes to the blank row and adds a rule. On a filled row
            // it replaces that row's rule, through the same cell-change handler as typed text.
            int row = grdCommission->currentRow();
            if (row < 0)
                row = int(FModule->Commissions().size());
            if (!code.isEmpty() && grdCommission->item(row, 0))
                grdCommission->item(row, 0)->setText(code);
        }
        return;
    }
    TAnchestorForm::WndProc(message);
}

bool TfrmSalesman::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdCommission && event->type() == QEvent::KeyPress) {
        // The modifiers must be Control alone: Ctrl+D matches popDelete, Ctrl+Shift+D matches
        // nothing here.
        auto* key = static_cast<QKeyEvent*>(event);
        // The pop-up's keys; what they open opens once the key is handled.
        for (QAction* a : {popNewCommission, popNew, popDelete, popRefresh})
            if (key->modifiers() == Qt::ControlModifier && a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key(key->key())))
                return RunOncePerPress(key, [a] { QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection); });
        // Enter on a row with a code goes to the next row (a new one at the end); on an empty
        // row, to the next control.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            const int r = grdCommission->currentRow();
            // A code still in the cell's editor counts as the row's: it is taken right after.
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // The key is let through so that the editor can commit its text. The move to the next
            // row has to wait until the module has taken the code, so only the row is noted and
            // ShowCommissions makes the move.
            if (editor && grdCommission->isAncestorOf(editor)) {
                if (!editor->text().trimmed().isEmpty())
                    FEnterFromRow = r;
                return false;
            }
            const bool hasCode = grdCommission->item(r, 0) && !grdCommission->item(r, 0)->text().trimmed().isEmpty();
            if (hasCode && r + 1 < grdCommission->rowCount())
                grdCommission->setCurrentCell(r + 1, 0);
            else if (!hasCode)
                SelectNextControl(this, true);
            // The key is consumed even when the cell did not move; otherwise it could go on to the
            // form, where OK is the default button.
            return true;
        }
    }
    if (watched == grdCommission && event->type() == QEvent::FocusOut) {
        // Leaving the grid for another control puts the current cell back at the top. A pop-up or
        // a switch to another window must keep it, because Delete and the commission card's reply
        // both act on the current row.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && grdCommission->rowCount() > 0)
            grdCommission->setCurrentCell(0, 0);
    }
    return TAnchestorForm::eventFilter(watched, event);
}
