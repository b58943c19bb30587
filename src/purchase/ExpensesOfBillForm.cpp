/*
 * Ties the open bill to another vendor's invoice and sets the difference account and the journal
 * date kind. The constructor fills the boxes from the module's header before it connects the
 * signals. Typing a number just rewords the warning; a picked invoice and Del in the account box
 * go to the module at once, and the rest waits for Accept. ApplyNumber and Accept compare the
 * boxes with the header, so unchanged values are not sent again. Changes run through RunGuarded,
 * and a false result keeps the dialog open. The module is held by reference and must outlive the
 * dialog.
 */
#include "purchase/ExpensesOfBillForm.h"

#include "ui/InvoiceNoSearchForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoiceDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TfrmExpensesOfBill::TfrmExpensesOfBill(QWidget* owner, TIBDatabase* database, TdmAPInvoice& module)
    : TAnchestorForm(owner), FDatabase(database), FModule(module)
{
    setObjectName(QStringLiteral("frmExpensesOfBill"));
    setWindowTitle(QStringLiteral("As expenses of Bill"));
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label("lblInvoiceNo", "Invoice No"), 0, 0);
    edtInvoiceNo = new QLineEdit(this);
    edtInvoiceNo->setObjectName(QStringLiteral("edtInvoiceNo"));
    edtInvoiceNo->setMaxLength(30);
    BtnSearchInvoiceNo = new QPushButton(QStringLiteral("..."), this);
    BtnSearchInvoiceNo->setObjectName(QStringLiteral("BtnSearchInvoiceNo"));
    BtnSearchInvoiceNo->setMaximumWidth(32);
    auto* number = new QHBoxLayout;
    number->addWidget(edtInvoiceNo);
    number->addWidget(BtnSearchInvoiceNo);
    grid->addLayout(number, 0, 1);
    grid->addWidget(label("lblJournalAt", "Journal at"), 1, 0);
    lookupJournalDateType = new QComboBox(this);
    lookupJournalDateType->setObjectName(QStringLiteral("lookupJournalDateType"));
    grid->addWidget(lookupJournalDateType, 1, 1);
    grid->addWidget(label("lblDifferenceAccount", "Difference Account"), 2, 0);
    cboAPAccount = new QComboBox(this);
    cboAPAccount->setObjectName(QStringLiteral("cboAPAccount"));
    cboAPAccount->setMinimumWidth(250);
    grid->addWidget(cboAPAccount, 2, 1);
    lblWarnCurr = label("lblWarnCurr", "KESTROVA will journal differences value of expenses in Invoice XXX compared to "
                                       "expenses in Invoice YYYY");
    lblWarnCurr->setWordWrap(true);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(lblWarnCurr);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    main->addLayout(buttons);
    // A dialog of its own size, with its title and no title-bar buttons: OK closes it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();

    // The data, 0 or 1, is what Accept sends as the date kind; the text is translated and cannot
    // serve as a key. LanguageText is called after LoadLanguage for this reason.
    lookupJournalDateType->addItem(LanguageForm1->LanguageText(QStringLiteral("InvoicedDate"), QStringLiteral("Invoiced Date")), 0);
    lookupJournalDateType->addItem(LanguageForm1->LanguageText(QStringLiteral("BilledDate"), QStringLiteral("Billed Date")), 1);
    // Difference accounts: leaves that are no bank, receivable or payable, not suspended, of the
    // company's currency or none, by name.
    cboAPAccount->addItem(QString(), QString());
    {
        // The accounts are read once, in a short transaction of their own, apart from the module's
        // work transaction that the invoice search uses.
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        // An account that is the parent of another is left out: with 5100 above 5101, 5101 is
        // offered and 5100 is not. A null SUSPENDED counts as not suspended.
        ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE not in (7, 8, "
                                        "13) and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c "
                                        "where c.PARENTACCOUNT = g.GLACCOUNT) and (g.CURRENCYID is null or g.CURRENCYID = "
                                        "(select first 1 DEFAULTCURRENCYID from COMPANY)) order by g.ACCOUNTNAME"),
                      {});
        // The name leads the text because the list is sorted by it, but the number is the key:
        // "Freight - 5101" carries "5101", which findData and Accept work with.
        for (; !q.Eof(); q.Next())
            cboAPAccount->addItem(q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(0).AsString(),
                                  q.Fields(0).AsString());
        q.Close();
        t.Commit();
    }
    const TAPInvoiceHeader& h = FModule.Header();
    edtInvoiceNo->setText(h.ExpensesOfBillNo);
    lookupJournalDateType->setCurrentIndex(h.ExpensesJournalDateType == 0 ? 0 : 1);
    // findData gives -1 for an account that is not in the list; max turns that into 0, the blank
    // entry.
    cboAPAccount->setCurrentIndex(std::max(0, cboAPAccount->findData(h.ExpensesOfBillAccount)));
    // The signals are not connected yet, so the setText above has not worded the warning. Without
    // a linked invoice the label keeps the text it has.
    if (!h.ExpensesOfBillNo.isEmpty())
        ShowWarning();
    connect(edtInvoiceNo, &QLineEdit::textChanged, this, [this] { ShowWarning(); });
    connect(BtnSearchInvoiceNo, &QPushButton::clicked, this, [this] { SearchInvoice(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Accept(); });
    cboAPAccount->installEventFilter(this);
}

// Runs before QObject deletes the children, so LanguageForm1 is still alive here.
TfrmExpensesOfBill::~TfrmExpensesOfBill() { LanguageForm1->ReleaseLanguage(); }

void TfrmExpensesOfBill::ShowWarning()
{
    lblWarnCurr->setText(Format(LanguageForm1->LanguageText(
                                    QStringLiteral("WarnText"),
                                    QStringLiteral("KESTROVA will journal differences value of each expense in Invoice "
                                                   "\"%s\"which is charge to other vendor compared to each expense value "
                                                   "in this Invoice")),
                                {edtInvoiceNo->text().trimmed()}));
}

// The invoice search: the posted purchase invoices that charged expenses on to this bill's
// vendor and no other bill of the vendor claims yet, and the one linked already.
void TfrmExpensesOfBill::SearchInvoice()
{
    // The header supplies the vendor, this bill's ID and the invoice linked so far, the values the
    // statement below is bound to.
    const TAPInvoiceHeader& h = FModule.Header();
    TfrmInvoiceNoSearch search(nullptr);
    search.setObjectName(QStringLiteral("frmInvoiceNoSearch"));
    bool opened = false;
    {
        // The wait cursor covers the query and is taken off before the search window is shown.
        // RunGuarded reports failure by its result, so the restore below is reached in that case
        // too.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        opened = RunGuarded([&] {
            search.Bind(FDatabase, FModule.WorkTransaction());
            // The values follow the question marks in order. For vendor 12, bill 340 and linked
            // invoice 315, a posted invoice 310 charged to vendor 12 is listed unless a bill of
            // that vendor other than 340 claims it. Invoice 315 comes in through the last
            // condition, whether or not it passes the others.
            search.SetStatement(QStringLiteral("select A.APINVOICEID, A.INVOICENO, A.INVOICEDATE from APINV A where "
                                               "(A.POSTED = 1 and A.SHIPVENDID = ? and not exists (select APINVOICEID from "
                                               "APINV where VENDORID = ? and EXPENSESOFBILLID = A.APINVOICEID and "
                                               "APINVOICEID <> ?)) or (A.APINVOICEID = ?) order by A.INVOICENO, "
                                               "A.INVOICEDATE"),
                                {h.VendorID, h.VendorID, h.APInvoiceID, h.ExpensesOfBillID});
            search.Reopen();
            if (!edtInvoiceNo->text().trimmed().isEmpty())
                search.LocateInvoice(edtInvoiceNo->text().trimmed());
        });
        QApplication::restoreOverrideCursor();
    }
    if (!opened || search.ShowModal() != mrOk)
        return;
    const QString chosen = search.GetSelectedInvoiceNo();
    if (chosen.isEmpty())
        return;
    // setText rewords the warning through textChanged, and ApplyNumber then sends the number to
    // the module without waiting for OK. If it is refused, the box keeps the picked number and the
    // header is compared with it again at the next OK.
    edtInvoiceNo->setText(chosen);
    ApplyNumber();
}

bool TfrmExpensesOfBill::eventFilter(QObject* watched, QEvent* event)
{
    // Plain Del alone is taken; with Shift, Ctrl or another modifier the key goes on to the base
    // class.
    if (watched == cboAPAccount && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // The number is passed back unchanged so that just the account is emptied. The box is set
        // again from the header after a success; a refusal leaves the selection as it was.
        if (RunGuarded([&] { FModule.SetExpensesOfBill(FModule.Header().ExpensesOfBillNo, QString()); }))
            cboAPAccount->setCurrentIndex(std::max(0, cboAPAccount->findData(FModule.Header().ExpensesOfBillAccount)));
        // The key is used up in either case, so the combo box does not handle it as well.
        return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}

bool TfrmExpensesOfBill::ApplyNumber()
{
    // Spaces around the number do not count: with "INV-7" in the header, " INV-7 " is no change
    // and the module is not called.
    const QString number = edtInvoiceNo->text().trimmed();
    if (number == FModule.Header().ExpensesOfBillNo)
        return true;
    // The account selected at this moment goes along with the new number, so a change of both
    // takes one call.
    const bool ok = RunGuarded([&] { FModule.SetExpensesOfBill(number, cboAPAccount->currentData().toString()); });
    if (!ok)
        edtInvoiceNo->setFocus();
    return ok;
}

bool TfrmExpensesOfBill::Accept()
{
    // From the number box the number is taken first and the clerk goes on to the date kind.
    if (edtInvoiceNo->hasFocus()) {
        // OK is the default button, so Enter in the number box gets here with the focus still in
        // that box. The dialog stays open whether the number is taken or refused; a refusal puts
        // the focus back on the number.
        if (ApplyNumber())
            lookupJournalDateType->setFocus();
        return false;
    }
    if (!ApplyNumber())
        return false;
    // Read after ApplyNumber, which may already have sent the account with a new number; the
    // comparison below then finds nothing left to send.
    const TAPInvoiceHeader& h = FModule.Header();
    const QString account = cboAPAccount->currentData().toString();
    // The account goes first, and if it is refused the date kind is not sent. What the module took
    // before a refusal is not taken back here.
    const bool ok = RunGuarded([&] {
        if (account != h.ExpensesOfBillAccount)
            FModule.SetExpensesOfBill(h.ExpensesOfBillNo, account);
        const int type = lookupJournalDateType->currentData().toInt();
        if (type != h.ExpensesJournalDateType)
            FModule.SetExpensesJournalDateType(type);
    });
    if (ok)
        SetModalResult(mrOk);
    return ok;
}

void TfrmExpensesOfBill::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    if (QWidget* main = GetMainWindow(); main && main->isVisible()) {
        // The size has to be settled before the frame is measured, or the centre would be worked
        // out from an old size. A 400 by 200 frame over a main window of 1200 by 800 at (100, 50)
        // lands at (500, 350). Without a visible main window the position is left alone.
        adjustSize();
        QRect frame = frameGeometry();
        frame.moveCenter(main->frameGeometry().center());
        move(frame.topLeft());
    }
}
