/*
 * Stores a document as a memorized transaction and lists those a user may pick. The OK button runs
 * SaveMemorize, which works through RunInOwnTransaction, the helper that gives each caller a fresh
 * transaction and statement on the database. MemorizedTransactionsForUser takes the same route,
 * and both read the user's level first because it decides what an administrator may do. The stored
 * ID is left in FMemorizedID for the caller to read once the dialog has answered mrOk.
 */
#include "ledger/MemorizeDetailForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/RecurringInvoice.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QHBoxLayout* memoButtonRow(QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

TfrmMemorizeDetail::TfrmMemorizeDetail(QWidget* owner, TIBDatabase* database, int transactionID, int typeCode, int userID)
    : TAnchestorForm(owner), FDatabase(database), FTransactionID(transactionID), FTypeCode(typeCode), FUserID(userID)
{
    setObjectName(QStringLiteral("frmMemorizeDetail"));
    setWindowTitle(QStringLiteral("Memorize Detail"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto* root = new QVBoxLayout(this);
    auto* lblNo = new QLabel(QStringLiteral("Memorize No"), this);
    lblNo->setObjectName(QStringLiteral("lblMemorizeNo"));
    edtMemorizeNo = new QLineEdit(this);
    edtMemorizeNo->setObjectName(QStringLiteral("edtMemorizeNo"));
    edtMemorizeNo->setMaxLength(30);
    lblNo->setBuddy(edtMemorizeNo);
    auto* lblDescription = new QLabel(QStringLiteral("Description"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    edtDescription = new QPlainTextEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setTabChangesFocus(true);
    // At most 256 characters, as the column holds.
    connect(edtDescription, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = edtDescription->toPlainText();
        // setPlainText fires textChanged again, but the nested call finds 256 characters and
        // stops. It also puts the cursor at the start, so the cursor is moved back to the end. A
        // paste that brings the text to 300 characters loses the last 44.
        if (text.size() > 256) {
            edtDescription->setPlainText(text.left(256));
            edtDescription->moveCursor(QTextCursor::End);
        }
    });
    lblDescription->setBuddy(edtDescription);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Esc answers Cancel.
    btnCancel->setProperty("Cancel", true);
    root->addWidget(lblNo);
    root->addWidget(edtMemorizeNo);
    root->addWidget(lblDescription);
    root->addWidget(edtDescription, 1);
    root->addLayout(memoButtonRow(btnOK, btnCancel));
    resize(360, 220);
    // The dialog closes with mrOk only when the save came through; otherwise it stays open with
    // the focus on the number, so the user can correct it and press OK again.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (RunGuarded([this] { SaveMemorize(); }))
            SetModalResult(mrOk);
        else
            edtMemorizeNo->setFocus();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TfrmMemorizeDetail::SaveMemorize()
{
    RunInOwnTransaction(FDatabase, [this](TIBSQL& q) {
        // Level 0 is the administrator. A null level is read as 3, so a user without a level never
        // gets administrator rights by default.
        const bool administrator =
            SelectInteger(q, QStringLiteral("select coalesce(UserLevel, 3) from Users where UserId = ?"), {FUserID}) == 0;
        // The ID is set before the commit, so it counts only when SaveMemorize returns without
        // raising.
        FMemorizedID = MemorizeDocument
                           ? MemorizeDocument(q, edtMemorizeNo->text(), edtDescription->toPlainText(), administrator)
                           : TMemorizeDetail::Memorize(q, FTransactionID, FTypeCode, edtMemorizeNo->text(),
                                                       edtDescription->toPlainText(), FUserID, administrator);
    });
}

QStringList ChooseFromList(QWidget* owner, const QString& title, const QList<QStringList>& rows)
{
    TfrmChooseInvoice choose(owner, title, rows);
    choose.AfterConstruction();
    // Any answer other than mrOk gives an empty list, so callers need no separate test for a
    // cancelled choice.
    return choose.ShowModal() == mrOk ? choose.Chosen() : QStringList();
}

QList<QStringList> MemorizedTransactionsForUser(TIBDatabase* database, int typeCode, int userID)
{
    QList<QStringList> rows;
    RunInOwnTransaction(database, [&](TIBSQL& q) {
        const bool administrator =
            SelectInteger(q, QStringLiteral("select coalesce(UserLevel, 3) from Users where UserId = ?"), {userID}) == 0;
        // The last argument asks for the restriction to assigned records, hence the negation. The
        // work runs before RunInOwnTransaction returns, so filling the local rows by reference is
        // sound.
        rows = TMemorizeDetail::ListForUser(q, typeCode, userID, !administrator);
    });
    return rows;
}

void RunInOwnTransaction(TIBDatabase* database, const std::function<void(TIBSQL&)>& work)
{
    // Declared before the statement, which keeps a pointer to it, so that the statement is
    // destroyed first.
    TIBTransaction t;
    t.SetDefaultDatabase(database);
    // With nowait, a row held by another transaction raises at once instead of blocking the
    // window.
    t.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&t);
    t.StartTransaction();
    try {
        work(q);
        q.Close();
        t.Commit();
    } catch (...) {
        q.Close();
        // A failure may come from the work or from the commit itself, so the rollback runs only
        // while the transaction is still open. The original exception then goes on to the caller.
        if (t.InTransaction())
            t.Rollback();
        throw;
    }
}
