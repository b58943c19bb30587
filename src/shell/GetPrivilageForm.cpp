/*
 * Fills a list with users from a query, has one picked, and hands back that user's ID; the copying
 * itself is left to the caller. The constructor does all the reading, so the statement is not used
 * again once the form stands. btnOKClick gives the OK result only after a choice and a confirmed
 * overwrite, and ChooseUserToCopyFrom turns every other ending into -1.
 */
#include "shell/GetPrivilageForm.h"

#include "shell/ShellText.h"

#include "core/ProjectResourceString.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace PRS = ProjectResourceString;

TfrmGetUserPrivilage::TfrmGetUserPrivilage(QWidget* owner, TIBSQL& q, int shownUserID)
    : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmGetUserPrivilage"));
    setWindowTitle(ShellText::STR_GETPRIVILAGE.Text());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QGridLayout(this);
    lblUserName = new QLabel(QStringLiteral("User Name"), this);
    lblUserName->setObjectName(QStringLiteral("lblUserName"));
    cboUsername = new QComboBox(this);
    cboUsername->setObjectName(QStringLiteral("cboUsername"));
    cboUsername->setMaxVisibleItems(8);
    lblUserName->setBuddy(cboUsername);
    layout->addWidget(lblUserName, 0, 0);
    layout->addWidget(cboUsername, 0, 1);
    layout->addLayout(AddOkCancelRow(btnOK, btnCancel, [this] { btnOKClick(); }), 1, 0, 1, 2);

    // The statement is borrowed: it is closed before its text changes and again after the last
    // row, ready for the caller.
    q.Close();
    q.SetSQLText(QStringLiteral("select UserID, UserName from Users\nwhere (userlevel > -1) and (UserID <> :UserID)"));
    q.ParamByName(QStringLiteral("UserID")).SetAsInteger(shownUserID);
    for (q.ExecQuery(); !q.Eof(); q.Next())
        cboUsername->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    // Adding to an empty combo box selects its first item; clearing that makes the user choose
    // deliberately.
    cboUsername->setCurrentIndex(-1);
}

int TfrmGetUserPrivilage::ChosenUserID() const
{
    return cboUsername->currentIndex() < 0 ? -1 : cboUsername->currentData().toInt();
}

void TfrmGetUserPrivilage::btnOKClick()
{
    if (ChosenUserID() < 0) {
        cboUsername->setFocus(Qt::OtherFocusReason);
        throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_1.Text(), {PRS::STR_USERNAME.Text()}));
    }
    // Cancel here returns to the dialog with the choice kept, as no modal result is set.
    if (MessageDlg(Format(ShellText::MSG_OVERWRITEPRIVILAGE.Text(), {cboUsername->currentText()}),
                   TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
    SetModalResult(mrOk);
}

int ChooseUserToCopyFrom(QWidget* owner, TIBSQL& q, int shownUserID)
{
    auto* form = CreateForm<TfrmGetUserPrivilage>(owner, q, shownUserID);
    const bool ok = form->ShowModal() == mrOk;
    const int chosen = ok ? form->ChosenUserID() : -1;
    delete form;
    return chosen;
}
