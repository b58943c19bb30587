/*
 * Turns the inherited date prompt into a one-shot delete of audit rows older than a chosen day.
 * ShowDeleteAuditDialog makes the form, waits on it and deletes it; in between, a Yes click runs
 * BtnYesClick, which hands the date and user to a TDeleteAudit job. The caller's statement is
 * borrowed throughout, so it and its transaction must outlive the dialog.
 */
#include "shell/DelAuditfrm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "core/PostAudit.h"
#include "shell/ShellText.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <limits>

namespace PRS = ProjectResourceString;

TDelAuditfrm::TDelAuditfrm(QWidget* owner, TIBSQL* statement, int userID)
    : TDatefrm(owner), FStatement(statement), FUserID(userID)
{
    setObjectName(QStringLiteral("DelAuditfrm"));
    // Any date may be chosen: the prompt's range checks are not used here.
    edtDate->OnAcceptDate = nullptr;
    // A TDateTime holds a double, and lowest() is its most negative value, where min() would be
    // the smallest positive one.
    SetMinDate(TDateTime(std::numeric_limits<double>::lowest()));
    SetMaxDate(TDateTime(std::numeric_limits<double>::max()));
    // The inherited Yes handlers go first; left connected, they would run beside the new one.
    disconnect(BtnYes, &QPushButton::clicked, nullptr, nullptr);
    connect(BtnYes, &QPushButton::clicked, this, [this] {
        RunGuarded([this] { BtnYesClick(); });
        // Yes closes the dialog whatever was answered.
        SetModalResult(mrYes);
    });
}

void TDelAuditfrm::FormCreate(QObject* sender)
{
    TDatefrm::FormCreate(sender);
    edtDate->SetDate(Date());
    edtDate->resize(115, edtDate->height());
    setWindowTitle(PRS::STR_DELETE.Text() + QLatin1Char(' ') + PRS::StrAudit.Text());
    Label1->setText(PRS::StrBefore.Text());
    Label1->adjustSize();
    Label1->move(50, Label1->y());
}

void TDelAuditfrm::BtnYesClick()
{
    const TDateTime beforeDate = edtDate->Date();
    if (beforeDate.Value() <= 0)
        return;
    const QString what = PRS::StrAudit.Text() + QLatin1Char(' ') + PRS::StrBefore.Text() + QLatin1Char(' ') +
                         DateToMDYStr(beforeDate);
    if (MessageDlg(Format(ShellText::MSG_DELETECONFIRM.Text(), {what}), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
    TDeleteAudit job;
    job.SetUserID(FUserID);
    job.SetBeforeDate(beforeDate);
    TIBTransaction* transaction = FStatement->Transaction();
    // An open transaction is joined, not restarted, so the commit below also covers work already
    // pending in it.
    if (!transaction->InTransaction())
        transaction->StartTransaction();
    job.Execute(*FStatement);
    if (transaction->InTransaction()) {
        transaction->Commit();
        // The statement's transaction is left running again for its next use.
        transaction->StartTransaction();
    }
}

void ShowDeleteAuditDialog(QWidget* owner, TIBSQL& statement, int userID)
{
    auto* form = CreateForm<TDelAuditfrm>(owner, &statement, userID);
    form->ShowModal();
    delete form;
}
