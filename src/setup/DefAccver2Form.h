#pragma once
// The window that asks an administrator for the item default accounts a company database
// lacks after an upgrade. Only the missing accounts are shown; the window closes only through
// OK once all four are set, and tells its caller with the reply message when it goes.

#include "ui/AnchestorForm.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class TIBDatabase;
class TIBTransaction;
class TdmDefAccver2;

class TfrmDefAccver2 : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmDefAccver2(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, HWND callerHandle, int replyMessage);
    ~TfrmDefAccver2() override;

    TdmDefAccver2* Module() const { return FModule; }
    // By tag: 1 item discount, 2 unbilled, 3 goods in transit, 4 difference unbilled.
    std::array<QComboBox*, 5> Boxes{};
    std::array<QLabel*, 5> Captions{};
    QPushButton* btnOK = nullptr;

    // Reads the four lists anew, keeping the chosen accounts.
    void ReloadLists();

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

    // The type a new account made from a box's "<New GL Account>" gets, by tag.
    static int NewAccountType(int tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void FillBox(int tag);
    void Chosen(int tag);
    void NewAccountPicked(int tag);
    void NewAccountReply();

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    HWND FCallerHandle;
    int FReplyMessage;
    TdmDefAccver2* FModule = nullptr;
    bool FFilling = false;
    // The box a new account was last asked from (0 none) and, per box, the buffer the account
    // card fills: a card saved after the clerk asked again from another box still answers its own.
    int FNewAccountTag = 0;
    std::array<QString, 5> FNewAccountBuffers;
};

// Shows the window (reloading the lists of one already open): 1 when shown, -1 on failure.
int ShowDefaultAccountsForm(TIBDatabase* database, TIBTransaction* transaction, HWND callerHandle, int replyMessage);
