#include "setup/DefAccver2Form.h"

#include "dbadmin/DefAccver2DM.h"
#include "fb/IBDatabase.h"
#include "rtl/SysUtils.h"
#include "setup/NewAccountCombo.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

TfrmDefAccver2::TfrmDefAccver2(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, HWND callerHandle,
                               int replyMessage)
    : TAnchestorForm(owner), FDatabase(database), FTransaction(transaction), FCallerHandle(callerHandle),
      FReplyMessage(replyMessage)
{
    setObjectName(QStringLiteral("frmDefAccver2"));
    SetCaption(QStringLiteral("Kestrova Accounting Software"));
    SetKeyPreview(true);
    SetDefaultCloseAction(caFree);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::CustomizeWindowHint);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    resize(440, 220);
}

TfrmDefAccver2::~TfrmDefAccver2()
{
    if (FCallerHandle > 0 && FReplyMessage > 0)
        PostMessage(FCallerHandle, unsigned(FReplyMessage), 0, 0);
}

void TfrmDefAccver2::FormCreate(QObject* sender)
{
    FModule = new TdmDefAccver2(this, FTransaction, FDatabase);
    auto* top = new QLabel(QStringLiteral("Please insert default account for item first."), this);
    top->setObjectName(QStringLiteral("lblInfo"));
    top->setGeometry(12, 8, 400, 20);
    const char* captions[5] = {"", "Sales Item Discount Account", "Unbilled Goods Account", "Good In Transit Account",
                               "Difference Unbilled Goods"};
    const char* names[5] = {"", "edtItemDisc", "edtUnbilled", "edtGIT", "cbDiffunbilled"};
    const char* labelNames[5] = {"", "lblItemDisc", "lblUnbilled", "lblGIT", "lblDiffunbilled"};
    for (int tag = 1; tag <= 4; ++tag) {
        const int y = 36 + (tag - 1) * 30;
        Captions[size_t(tag)] = new QLabel(QString::fromLatin1(captions[tag]), this);
        Captions[size_t(tag)]->setObjectName(QString::fromLatin1(labelNames[tag]));
        Captions[size_t(tag)]->setGeometry(12, y + 3, 180, 17);
        auto* box = new TNewAccountComboBox(this);
        box->setObjectName(QString::fromLatin1(names[tag]));
        box->setGeometry(200, y, 220, 22);
        box->setProperty("Tag", tag);
        box->installEventFilter(this);
        connect(box, qOverload<int>(&QComboBox::activated), this, [this, tag, box](int index) {
            if (box->IsNewEntry(index))
                RunGuarded([this, tag] { NewAccountPicked(tag); });
            else
                RunGuarded([this, tag] { Chosen(tag); });
        });
        Boxes[size_t(tag)] = box;
        FModule->OnFocus[size_t(tag)] = [this, tag](QObject*) { Boxes[size_t(tag)]->setFocus(Qt::OtherFocusReason); };
        FModule->OnVisible[size_t(tag)] = [this, tag](QObject*, bool visible) {
            Captions[size_t(tag)]->setVisible(visible);
            Boxes[size_t(tag)]->setVisible(visible);
        };
    }
    FModule->OnConfirm = [](QObject*, const QString& text, bool& yes) {
        yes = MessageDlg(text, TMsgDlgType::mtWarning, mbOKCancel) == mrOk;
    };
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(180, 170, 75, 25);
    btnOK->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { Close(); });
    FModule->OpenAccounts();
    for (int tag = 1; tag <= 4; ++tag)
        FillBox(tag);
    TAnchestorForm::FormCreate(sender);
}

void TfrmDefAccver2::FillBox(int tag)
{
    QComboBox* box = Boxes[size_t(tag)];
    FFilling = true;
    box->clear();
    box->addItem(QString(), QString());
    for (const auto& [account, name] : FModule->List(tag))
        box->addItem(name, account);
    box->setCurrentIndex(std::max(0, box->findData(FModule->Accounts[size_t(tag)])));
    FFilling = false;
}

void TfrmDefAccver2::ReloadLists()
{
    FModule->OpenLists();
    for (int tag = 1; tag <= 4; ++tag)
        FillBox(tag);
}

void TfrmDefAccver2::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    for (int tag = 1; tag <= 4; ++tag)
        if (Boxes[size_t(tag)]->isVisible()) {
            Boxes[size_t(tag)]->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void TfrmDefAccver2::Chosen(int tag)
{
    if (FFilling)
        return;
    FModule->Choose(tag, Boxes[size_t(tag)]->currentData().toString());
}

int TfrmDefAccver2::NewAccountType(int tag)
{
    static const int types[5] = {0, 17, 14, 9, 18};
    return tag >= 1 && tag <= 4 ? types[tag] : 0;
}

void TfrmDefAccver2::NewAccountPicked(int tag)
{
    QComboBox* box = Boxes[size_t(tag)];
    FFilling = true;
    box->setCurrentIndex(std::max(0, box->findData(FModule->Accounts[size_t(tag)])));
    FFilling = false;
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    FNewAccountTag = tag;
    FNewAccountBuffers[size_t(tag)].clear();
    registry->ClearParams();
    registry->SetIDText(QStringLiteral(" "));
    registry->Params().Int1 = NewAccountType(tag);
    registry->Params().ResultBuffer = &FNewAccountBuffers[size_t(tag)];
    registry->Params().CallerHandle = Handle();
    registry->Params().CallerMessage = 2049;
    try {
        registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount"));
    } catch (...) {
        FNewAccountTag = 0;
        throw;
    }
}

void TfrmDefAccver2::WndProc(const TMessageEvent& message)
{
    TAnchestorForm::WndProc(message);
    if (message.Msg == 2049)
        RunGuarded([this] { NewAccountReply(); });
}

void TfrmDefAccver2::NewAccountReply()
{
    FNewAccountTag = 0;
    // Every card posts one reply, when it saves or closes; the saved number is in the buffer of
    // the box the card was asked from.
    for (int tag = 1; tag <= 4; ++tag) {
        const QString account = FNewAccountBuffers[size_t(tag)].left(30).trimmed();
        FNewAccountBuffers[size_t(tag)].clear();
        if (account.isEmpty())
            continue;
        ReloadLists();
        // An account of another type than the box offers is left out.
        QComboBox* box = Boxes[size_t(tag)];
        const int at = box->findData(account);
        if (at < 0)
            continue;
        FFilling = true;
        box->setCurrentIndex(at);
        FFilling = false;
        FModule->Choose(tag, account);
    }
}

bool TfrmDefAccver2::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QComboBox*>(watched);
    if (box && box->property("Tag").isValid() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int tag = box->property("Tag").toInt();
        box->setCurrentIndex(0);
        FModule->Accounts[size_t(tag)].clear();
        return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmDefAccver2::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose)
        return;
    canClose = RunGuarded([this] { FModule->SaveAccounts(true); });
}

void TfrmDefAccver2::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (combo && combo->view() && combo->view()->isVisible())
            return;
        key = 0;
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}

int ShowDefaultAccountsForm(TIBDatabase* database, TIBTransaction* transaction, HWND callerHandle, int replyMessage)
{
    TfrmDefAccver2* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmDefAccver2"))
            form = qobject_cast<TfrmDefAccver2*>(w);
    try {
        if (form) {
            TIBTransaction* t = form->Module()->WorkTransaction();
            if (!t->InTransaction())
                t->StartTransaction();
            form->ReloadLists();
        } else {
            form = CreateForm<TfrmDefAccver2>(nullptr, database, transaction, callerHandle, replyMessage);
        }
        form->showNormal();
        form->raise();
        form->activateWindow();
        QApplication::processEvents();
        return 1;
    } catch (...) {
        delete form;
        return -1;
    }
}
