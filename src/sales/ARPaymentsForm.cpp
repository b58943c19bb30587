/*
 * Shows the receipts of a TdmARPayments in a grid with a filter panel and opens, deletes, prints
 * or mails from the current row. The constructor builds the controls, and FormCreate connects the
 * module, fills the combos and attaches the grid. After that a changed filter control runs
 * ApplyFilter, which copies the controls into the module's fields, reads the list again and renews
 * the caption; SetControlsFromModule goes the other way. FSuspended keeps ApplyFilter from running
 * while controls are being set by code. The unreconciled choice exists twice, as a check box and
 * as a menu item, and both end in popOutstandingClick.
 */
#include "sales/ARPaymentsForm.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoicesText.h"
#include "sales/ARPaymentsDM.h"
#include "sales/ReceiptText.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "core/UtilityPeriod.h"

#include <QtCore/QDate>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QActionGroup>
#include <QtGui/QDesktopServices>
#include <QtGui/QFocusEvent>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace ProjectResourceString;

namespace {
// The columns: field, title, width, the list's and the printed list's orders, the sort item.
const TListColumn receiptColumns[] = {
    {"PAYMENTDATE", "Payment Date", 80, "A.PaymentDate, A.SequenceNo", "A.PaymentDate Desc, A.SequenceNo Desc",
     "ARPMT.PAYMENTDATE,ARPMT.SEQUENCENO", "ARPMT.PAYMENTDATE DESC,ARPMT.SEQUENCENO DESC", "Date", "popSortDate"},
    {"SEQUENCENO", "Form No", 90, "A.SequenceNo", "A.SequenceNo Desc", "ARPMT.SEQUENCENO", "ARPMT.SEQUENCENO DESC",
     "Form No", "popSortFormNo"},
    {"PERSONNO", "Bill-to No", 80, "P.PersonNo, A.SequenceNo", "P.PersonNo Desc, A.SequenceNo Desc",
     "ARPMT_BILLTOID.PERSONNO,ARPMT.SEQUENCENO", "ARPMT_BILLTOID.PERSONNO DESC,ARPMT.SEQUENCENO DESC", "Bill-to No",
     "popSortBillTo"},
    {"NAME", "Name", 150, "P.Name, A.SequenceNo", "P.Name Desc, A.SequenceNo Desc", "ARPMT_BILLTOID.NAME,ARPMT.SEQUENCENO",
     "ARPMT_BILLTOID.NAME DESC,ARPMT.SEQUENCENO DESC", "Name", "popSortName"},
    {"CHEQUENO", "Cheque No", 85, "A.ChequeNo, A.SequenceNo", "A.ChequeNo Desc, A.SequenceNo Desc",
     "ARPMT.CHEQUENO,ARPMT.SEQUENCENO", "ARPMT.CHEQUENO DESC,ARPMT.SEQUENCENO DESC", "Cheque No", "popSortCheque"},
    {"CHEQUEDATE", "Cheque Date", 80, "A.ChequeDate, A.SequenceNo", "A.ChequeDate Desc, A.SequenceNo Desc",
     "ARPMT.CHEQUEDATE,ARPMT.SEQUENCENO", "ARPMT.CHEQUEDATE DESC,ARPMT.SEQUENCENO DESC"},
    {"CHEQUEAMOUNT", "Amount", 105, "A.ChequeAmount, A.SequenceNo", "A.ChequeAmount Desc, A.SequenceNo Desc",
     "ARPMT.CHEQUEAMOUNT,ARPMT.SEQUENCENO", "ARPMT.CHEQUEAMOUNT DESC,ARPMT.SEQUENCENO DESC", "Amount", "popSortAmount"},
    {"bReconciled", "Reconciled", 80, "A.Posted, A.SequenceNo", "A.Posted Desc, A.SequenceNo Desc",
     "ARPMT.POSTED,ARPMT.SEQUENCENO", "ARPMT.POSTED DESC,ARPMT.SEQUENCENO DESC"},
    {"DESCRIPTION", "Description", 200, "A.Description, A.SequenceNo", "A.Description Desc, A.SequenceNo Desc",
     "ARPMT.DESCRIPTION,ARPMT.SEQUENCENO", "ARPMT.DESCRIPTION DESC,ARPMT.SEQUENCENO DESC"},
    // The discount orders by its place in the select list (it is a sum of the invoice rows).
    {"DISCTAKENAMOUNT", "Discount Amount", 100, "16, A.SequenceNo", "16 Desc, A.SequenceNo Desc",
     "ARPMT.DISCOUNTAMOUNT,ARPMT.SEQUENCENO", "ARPMT.DISCOUNTAMOUNT DESC,ARPMT.SEQUENCENO DESC"},
    {"OVERPAY", "Overpay", 100, "A.Overpay, A.SequenceNo", "A.Overpay Desc, A.SequenceNo", "ARPMT.OVERPAY,ARPMT.SEQUENCENO",
     "ARPMT.OVERPAY DESC,ARPMT.SEQUENCENO"},
    {"OVERPAYUSED", "Overpay Used", 100, "A.OverpayUsed, A.SequenceNo", "A.OverpayUsed Desc, A.SequenceNo",
     "ARPMT.OVERPAYUSED,ARPMT.SEQUENCENO", "ARPMT.OVERPAYUSED DESC,ARPMT.SEQUENCENO"},
};
} // namespace

TfrmARPayments::TfrmARPayments(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), FDatabase(database), FUserID(userID), dsARPmt(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmARPayments"));
    SetDefaultCloseAction(caFree);
    // The module is made before the panel and the menus, whose handlers use it, but it is not
    // connected until FormCreate.
    FModule = new TdmARPayments(this, database, userID);
    BuildFilterPanel();
    BuildMenus();
}

TfrmARPayments::~TfrmARPayments()
{
    // The data source is a member of this class and is destroyed before the base form's parts, so
    // the grid has to let go of it first.
    DBGrid->SetDataSource(nullptr);
}

TDataSet& TfrmARPayments::ListData() { return FModule->tblARPayments; }

void TfrmARPayments::BuildFilterPanel()
{
    QWidget* content = FilterBox->widget();
    // The cast is unchecked: the filter box's content must already have a box layout.
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    const auto label = [&](QWidget* parent, QBoxLayout* to, const char* name, const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(QLatin1String(name));
        // The buddy makes the caption's shortcut work: Alt+S from "Cu&stomer:" moves the focus to
        // the customer combo.
        l->setBuddy(buddy);
        to->addWidget(l);
        return l;
    };
    const auto combo = [&](const char* name) {
        auto* c = new QComboBox(content);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        // Typed text is never added as an item. The ID lists are matched to the items by position,
        // and an extra item would shift them.
        c->setInsertPolicy(QComboBox::NoInsert);
        WatchFilterCombo(c);
        return c;
    };
    cboCustomer = combo("cboCustomer");
    cboCurrency = combo("cboCurrency");
    label(content, layout, "Label1", QStringLiteral("Cu&stomer:"), cboCustomer);
    layout->addWidget(cboCustomer);
    label(content, layout, "Label2", QStringLiteral("C&urrency:"), cboCurrency);
    layout->addWidget(cboCurrency);

    // The member pointers are passed by reference, so one builder creates both date groups and
    // fills in the form's fields. The dates sit in a frame of their own so that the check box can
    // show or hide them together.
    const auto datePanel = [&](QCheckBox*& box, const char* boxName, const QString& caption, QFrame*& panel,
                               const char* panelName, TDateEdit*& from, const char* fromName, TDateEdit*& to,
                               const char* toName, const char* fromLabel, const char* toLabel, const QString& fromText,
                               const QString& toText) {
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
        label(panel, p, fromLabel, fromText, from);
        p->addWidget(from);
        label(panel, p, toLabel, toText, to);
        p->addWidget(to);
        layout->addWidget(panel);
    };
    datePanel(chkDate, "chkDate", QStringLiteral("&Payment Date"), pnlDate, "pnlDate", edtFromDate, "edtFromDate",
              edtToDate, "edtToDate", "lblFrom", "lblTo", QStringLiteral("Fro&m"), QStringLiteral("T&o"));
    datePanel(chkChequeDate, "chkChequeDate", QStringLiteral("Che&que Date"), pnlChequeDate, "pnlChequeDate",
              edtChequeFrom, "edtChequeFrom", edtChequeTo, "edtChequeTo", "lblChequeFrom", "lblChequeTo",
              QStringLiteral("From"), QStringLiteral("To"));

    auto* voidBox = new QGroupBox(QStringLiteral("Void"), content);
    voidBox->setObjectName(QStringLiteral("pnlVoid"));
    pnlVoid = voidBox;
    auto* v = new QVBoxLayout(voidBox);
    optVoidAll = new QRadioButton(QStringLiteral("&All"), voidBox);
    optVoidAll->setObjectName(QStringLiteral("optVoidAll"));
    optVoidNo = new QRadioButton(QStringLiteral("Not &void"), voidBox);
    optVoidNo->setObjectName(QStringLiteral("optVoidNo"));
    optVoidYes = new QRadioButton(QStringLiteral("Void onl&y"), voidBox);
    optVoidYes->setObjectName(QStringLiteral("optVoidYes"));
    auto* group = new QButtonGroup(voidBox);
    for (QRadioButton* b : {optVoidAll, optVoidNo, optVoidYes}) {
        v->addWidget(b);
        group->addButton(b);
    }
    // Set before the signals are connected, so this first choice does not read the list.
    optVoidAll->setChecked(true);
    layout->addWidget(voidBox);

    CheckOutstanding = new QCheckBox(QStringLiteral("Unre&conciled Only"), content);
    CheckOutstanding->setObjectName(QStringLiteral("CheckOutstanding"));
    CheckOutstanding->setChecked(true);
    layout->addWidget(CheckOutstanding);
    btnReset = new QPushButton(QStringLiteral("Rese&t"), content);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setAutoDefault(false);
    layout->addWidget(btnReset);
    layout->addStretch(1);

    // The activated signal comes only from a choice made by the user, not from setCurrentIndex, so
    // filling or resetting the combos does not start a refresh here.
    for (QComboBox* c : {cboCustomer, cboCurrency})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            if (index >= 0)
                RunGuarded([this] { ApplyFilter(); });
        });
    // Unlike activated, toggled is also sent when code changes the box. The panel then still
    // follows, while ApplyFilter returns at once if FSuspended is set.
    for (QCheckBox* b : {chkDate, chkChequeDate})
        connect(b, &QCheckBox::toggled, this, [this, b](bool on) {
            RunGuarded([&] {
                QFrame* panel = b == chkDate ? pnlDate : pnlChequeDate;
                panel->setVisible(on);
                if (on)
                    (b == chkDate ? edtFromDate : edtChequeFrom)->setFocus(Qt::OtherFocusReason);
                ApplyFilter();
            });
        });
    for (TDateEdit* e : {edtFromDate, edtToDate, edtChequeFrom, edtChequeTo})
        connect(e, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    for (QRadioButton* b : {optVoidAll, optVoidNo, optVoidYes})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // Changing the choice sends toggled twice, once for the button going off and once for
            // the one going on; acting on the second alone reads the list once.
            if (on)
                RunGuarded([this] { ApplyFilter(); });
        });
    connect(CheckOutstanding, &QCheckBox::toggled, this, [this](bool on) {
        // The menu item is created later, in BuildMenus, hence the null check. The comparison ends
        // the exchange between the two: when the item already agrees there is nothing left to do.
        // Setting the item by code does not send triggered, so its handler is called by hand.
        if (popOutstanding && popOutstanding->isChecked() != on) {
            popOutstanding->setChecked(on);
            RunGuarded([this] { popOutstandingClick(); });
        }
    });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnResetClick(); }); });
}

void TfrmARPayments::BuildMenus()
{
    popOutstanding = new QAction(QStringLiteral("Unre&conciled Only"), this);
    popOutstanding->setObjectName(QStringLiteral("popOutstanding"));
    popOutstanding->setCheckable(true);
    popOutstanding->setChecked(true);
    // It goes in front of popSortby, which must already be in the menu.
    PopupMenu->insertAction(popSortby, popOutstanding);
    // The item checks itself when clicked: the list follows what it now reads.
    connect(popOutstanding, &QAction::triggered, this, [this] { RunGuarded([this] { popOutstandingClick(); }); });

    // DISCTAKENAMOUNT sorts by the number 16, counted in the module's select list from PaymentID
    // as 1 to SequenceNo as 15, with the discount sum next. A field added ahead of it there
    // changes that number. The first entry of the table must stay the payment date, which FormShow
    // relies on.
    SetListColumns(receiptColumns);
    popEmail = PopupMenu->addAction(QStringLiteral("E-mail"));
    popEmail->setObjectName(QStringLiteral("popEmail"));
    connect(popEmail, &QAction::triggered, this, [this] { RunGuarded([this] { popEmailClick(); }); });
    popBillto = PopupMenu->addAction(QStringLiteral("Bill-to"));
    popBillto->setObjectName(QStringLiteral("popBillto"));
    connect(popBillto, &QAction::triggered, this, [this] { RunGuarded([this] { popBilltoClick(); }); });
}

void TfrmARPayments::BuildColumns()
{
    AddListColumns();
    // This is the index of the "order by" line in the module's statement, which the grid replaces
    // when it sorts. Another filter line in arPaymentsSelect would move it, and this number with
    // it.
    DBGrid->SetDataSetOrderIdx(8);
}

void TfrmARPayments::FormCreate(QObject* sender)
{
    SetCaption(ReceiptText::LIST_CAPTION.Text());
    // Connecting comes first: it gives the data set its statement and opens it, and the combos
    // below are read through the same session.
    FModule->ConnectDatabase();
    dsARPmt->SetDataSet(&FModule->tblARPayments);
    dsARPmt->OnDataChange = [this](TDataSource*, TField*) {
        TDataSet& q = FModule->tblARPayments;
        // EMAIL is selected for this command alone and has no column. An address made only of
        // blanks counts as none.
        popEmail->setEnabled(q.Active() && !q.IsEmpty() && !q.FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed().isEmpty());
    };
    // The combos are filled before the controls are set, because a customer or currency is
    // selected by finding its ID in the lists built here.
    FillFilterCombos();
    SetControlsFromModule();
    BuildColumns();
    DBGrid->SetDataSource(dsARPmt.get());
    TfrmList::FormCreate(sender);
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("PAYMENTID"));
    SetFindColumns(QStringLiteral("SEQUENCENO"), QStringLiteral("CHEQUENO"), ReceiptText::LIST_FIND_FORM_HINT.Text(),
                   ReceiptText::LIST_FIND_CHEQUE_HINT.Text());
    btnFilterClick();
    // Cleared only once everything is in place; from here on a changed control reaches the module
    // through ApplyFilter.
    FSuspended = false;
    SetListCaption();
}

void TfrmARPayments::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    edtFindCode->setPlaceholderText(ReceiptText::LIST_FIND_FORM_HOLDER.Text());
    edtFindDesc->setPlaceholderText(ReceiptText::LIST_FIND_CHEQUE_HOLDER.Text());
    FitToTitles();
    // Newest receipts first.
    if (DBGrid->SortedColumn() != 0) {
        // Reached only when the grid is not already sorted by its first column, the payment date.
        // The menu item is checked by hand to match, and it is the first one because the date is
        // the first column with a sort item.
        DBGrid->SetTagSort(1);
        SortByField(QStringLiteral("PAYMENTDATE"));
        SortItems().first()->setChecked(true);
    }
    // A sort may leave the cursor on another row, so the list is put on its first receipt before
    // it gets the focus.
    FModule->tblARPayments.First();
    SetListCaption();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ filters

void TfrmARPayments::FillFilterCombos()
{
    cboCustomer->clear();
    cboCurrency->clear();
    // Each list runs in step with its combo: position 0 is the "all" item with the ID -1, and
    // every item added below adds its ID at the same position.
    FCustomerIDs = {-1};
    FCurrencyIDs = {-1};
    cboCustomer->addItem(STR_ALL_FOR_CBO.Text());
    cboCurrency->addItem(STR_ALL_FOR_CBO.Text());
    for (const auto& [name, id] : FModule->Customers()) {
        cboCustomer->addItem(name);
        FCustomerIDs << id;
    }
    for (const auto& [name, id] : FModule->Currencies()) {
        cboCurrency->addItem(name);
        FCurrencyIDs << id;
    }
}

int TfrmARPayments::ComboID(const QComboBox* combo, const QList<int>& ids) const
{
    // With the IDs -1, 12 and 7, index 2 gives 7. Index 0 is "all" and index -1 means nothing is
    // selected; both give -1, which the module takes as no filter.
    const int index = combo->currentIndex();
    return index > 0 && index < ids.size() ? ids[index] : -1;
}

void TfrmARPayments::SetControlsFromModule()
{
    // The earlier state is put back at the end instead of false, so a call from FormCreate does
    // not lift the suspension too soon. Without it, the first changed control would run
    // ApplyFilter and overwrite module values that have not been shown yet.
    const bool was = FSuspended;
    FSuspended = true;
    TdmARPayments& m = *FModule;
    const auto select = [](QComboBox* c, const QList<int>& ids, int id) {
        // An ID of -1 is found at position 0, the "all" item. An ID that is no longer in the list
        // also falls back to it.
        const int at = int(ids.indexOf(id));
        c->setCurrentIndex(at < 0 ? 0 : at);
    };
    select(cboCustomer, FCustomerIDs, m.CustomerID);
    select(cboCurrency, FCurrencyIDs, m.CurrencyID);
    chkDate->setChecked(m.PaymentDateFilter);
    pnlDate->setVisible(m.PaymentDateFilter);
    edtFromDate->SetDate(m.PaymentDateFrom);
    edtToDate->SetDate(m.PaymentDateTo);
    chkChequeDate->setChecked(m.ChequeDateFilter);
    pnlChequeDate->setVisible(m.ChequeDateFilter);
    edtChequeFrom->SetDate(m.ChequeDateFrom);
    edtChequeTo->SetDate(m.ChequeDateTo);
    (m.VoidedOnly ? optVoidYes : m.NotVoidedOnly ? optVoidNo : optVoidAll)->setChecked(true);
    // The box shows the opposite of ShowAll: checked means only unreconciled receipts are listed.
    CheckOutstanding->setChecked(!m.ShowAll());
    if (popOutstanding)
        popOutstanding->setChecked(!m.ShowAll());
    FSuspended = was;
}

void TfrmARPayments::ApplyFilter()
{
    if (FSuspended)
        return;
    TdmARPayments& m = *FModule;
    // All four dates are checked before the first assignment, so an exception here leaves the
    // module's filters as they were, including dates in a hidden panel.
    for (TDateEdit* e : {edtFromDate, edtToDate, edtChequeFrom, edtChequeTo})
        e->CheckValidDate();
    m.CustomerID = ComboID(cboCustomer, FCustomerIDs);
    m.CurrencyID = ComboID(cboCurrency, FCurrencyIDs);
    m.PaymentDateFilter = chkDate->isChecked();
    // An emptied date keeps the module's last value, so a range in use has both its ends.
    if (!edtFromDate->IsEmpty())
        m.PaymentDateFrom = edtFromDate->Date();
    if (!edtToDate->IsEmpty())
        m.PaymentDateTo = edtToDate->Date();
    m.ChequeDateFilter = chkChequeDate->isChecked();
    if (!edtChequeFrom->IsEmpty())
        m.ChequeDateFrom = edtChequeFrom->Date();
    if (!edtChequeTo->IsEmpty())
        m.ChequeDateTo = edtChequeTo->Date();
    // The radio buttons exclude one another, so at most one flag is set; with "All" both are false
    // and the module drops the void condition.
    m.VoidedOnly = optVoidYes->isChecked();
    m.NotVoidedOnly = optVoidNo->isChecked();
    m.RefreshList();
    SetListCaption();
}

void TfrmARPayments::SetListCaption()
{
    QString caption = ReceiptText::LIST_CAPTION.Text();
    if (!FModule->ShowAll())
        caption += QStringLiteral(" [") + ReceiptText::LIST_UNRECONCILED.Text() + QLatin1Char(']');
    if (FModule->IsFiltered())
        caption += QLatin1Char(' ') + STR_SFiltered.Text();
    // While the list is stale the marker keeps blinking over the new caption.
    if (Timer1->isActive() && Caption() == STR_LISTNEEDREFRESH.Text())
        return;
    // Reached when the stale marker is not on show at this moment; otherwise the caption is left
    // alone. The pieces come in a fixed order: the list's name, the unreconciled note in brackets,
    // then the filter note.
    SetCaption(caption);
}

void TfrmARPayments::popOutstandingClick()
{
    // The list follows the menu item; the box keeps up with it.
    const bool unreconciledOnly = popOutstanding->isChecked();
    // SetShowAll also reads the list again, so no separate refresh is needed.
    FModule->SetShowAll(!unreconciledOnly);
    if (CheckOutstanding->isChecked() != unreconciledOnly) {
        // The box's toggled handler would come back to this method's menu item, so its signals are
        // held while it is brought into line. When the click began at the box, the two already
        // agree and this part is skipped.
        const QSignalBlocker block(CheckOutstanding);
        CheckOutstanding->setChecked(unreconciledOnly);
    }
    SetListCaption();
}

void TfrmARPayments::btnResetClick()
{
    // The module is reset before the controls, which are then filled from it. ResetFilters does
    // not touch ShowAll, so the unreconciled choice is put back separately.
    FModule->ResetFilters();
    FModule->SetShowAll(false);
    SetControlsFromModule();
    FModule->RefreshList();
    SetListCaption();
    cboCustomer->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ commands

void TfrmARPayments::btnNewClick() { OpenPage(QStringLiteral("TShowPage_CustReceipt"), -1); }

void TfrmARPayments::btnEditClick()
{
    TfrmList::btnEditClick();
    TDataSet& q = FModule->tblARPayments;
    TField* id = q.Active() ? q.FindField(QStringLiteral("PAYMENTID")) : nullptr;
    // On an empty or closed list, Edit opens a new receipt instead, under the ID -1 that
    // btnNewClick uses.
    if (!id || q.IsEmpty() || id->IsNull()) {
        btnNewClick();
        return;
    }
    OpenPage(QStringLiteral("TShowPage_CustReceipt"), id->AsInteger());
}

void TfrmARPayments::btnDeleteClick()
{
    TDataSet& q = FModule->tblARPayments;
    if (!q.Active() || q.IsEmpty())
        return;
    // The right is checked before the question, so a user without it is refused at once and not
    // after confirming.
    if (!FModule->HasDeleteRight())
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    // The ID and form number are taken from the current row now, before the deletion reads the
    // list again and the cursor may move.
    const int id = q.FieldByName(QStringLiteral("PAYMENTID"))->AsInteger();
    const QString number = q.FieldByName(QStringLiteral("SEQUENCENO"))->AsString();
    // With no ConfirmDelete set, the answer counts as no. EAbort then ends the command, so code
    // after this call does not run as if a receipt had been deleted.
    if (!ConfirmDelete || !ConfirmDelete(Format(ReceiptText::LIST_DELETE_ASK.Text(), {number})))
        throw EAbort(QString());
    // Created after the question, so the wait cursor covers only the deletion; it lasts until the
    // method returns. DeletePayment reads the list again itself.
    THourGlass wait;
    FModule->DeletePayment(id);
}

void TfrmARPayments::popRefreshClick()
{
    TfrmList::popRefreshClick();
    THourGlass wait;
    FModule->RefreshList();
    SetListCaption();
}

void TfrmARPayments::btnPrintClick() { PrintList(); }

void TfrmARPayments::PrintList()
{
    // The report does not use the list's statement: each filter is written out again in the
    // report's own field names. A filter added to the module's RefreshList therefore needs its
    // counterpart here. The dates and flags come from the module, so they are those last applied.
    const TdmARPayments& m = *FModule;
    TShowPage_Report page(QStringLiteral("TNvxReportListCustReceipt"));
    if (m.PaymentDateFilter) {
        page.SetParamDate1(m.PaymentDateFrom);
        page.SetParamDate2(m.PaymentDateTo);
    } else {
        // With the payment date filter off there are no dates to hand over, so the report gets its
        // default period.
        page.SetDefaultPeriod();
    }
    if (m.ChequeDateFilter) {
        // A ready condition; the dates are the program's own values, never typed text.
        page.AddFilter(QStringLiteral("ARPMT.CHEQUEDATE##ARPMT.CHEQUEDATE BETWEEN '%1' AND '%2'")
                           .arg(DateToMDYStr(m.ChequeDateFrom), DateToMDYStr(m.ChequeDateTo)));
    }
    // The report filters by the customer's name and not the ID, so the combo's text is used. Index
    // 0 is "all" and adds no condition; the currency works the same way.
    if (cboCustomer->currentIndex() > 0)
        page.AddFilter(QStringLiteral("ARPMT_BILLTOID.NAME#in#(%1)").arg(QuotedFilterText(cboCustomer->currentText())));
    if (cboCurrency->currentIndex() > 0)
        page.AddFilter(QStringLiteral("ARPMT_BILLTOID_CURRENCYID.CURRENCYNAME#in#(%1)").arg(QuotedFilterText(cboCurrency->currentText())));
    if (!m.ShowAll())
        page.AddFilter(QStringLiteral("ARPMT.POSTED#in#('0')"));
    if (m.NotVoidedOnly)
        page.AddFilter(QStringLiteral("ARPMT.VOID#in#('0')"));
    else if (m.VoidedOnly)
        page.AddFilter(QStringLiteral("ARPMT.VOID#in#('1')"));
    // The grid gives its current sort in the report's field names, taken from the second pair of
    // orders in receiptColumns. When it is empty, no order is passed on.
    const QString order = DBGrid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
    page.Preview();
}

// ------------------------------------------------------------------ side windows

void TfrmARPayments::popBilltoClick()
{
    TDataSet& q = FModule->tblARPayments;
    // The customer is left joined and BILLTOID may be null, so a receipt without one opens
    // nothing.
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("BILLTOID"))->IsNull())
        return;
    OpenPage(QStringLiteral("TShowPage_Customer"), q.FieldByName(QStringLiteral("BILLTOID"))->AsInteger());
}

// The menu item is enabled by the data source's OnDataChange only on a row with an address, so it
// is normally not reached with blank text.
void TfrmARPayments::popEmailClick() { MailTo(CurrentText(QStringLiteral("EMAIL"))); }
