#pragma once
// The dialog that picks the user whose rights and grants the user editor copies.

#include "ui/AnchestorForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class TIBSQL;

class TfrmGetUserPrivilage : public TAnchestorForm {
    Q_OBJECT
public:
    // Lists the users that are not deleted, except the one shown in the editor.
    TfrmGetUserPrivilage(QWidget* owner, TIBSQL& q, int shownUserID);

    QLabel* lblUserName;
    QComboBox* cboUsername;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // The chosen user; -1 while none is chosen.
    int ChosenUserID() const;
    void btnOKClick();
};

// Shows the dialog modally; the chosen user's ID when it ends with OK, else -1.
int ChooseUserToCopyFrom(QWidget* owner, TIBSQL& q, int shownUserID);
