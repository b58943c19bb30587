#include "inventory/ItemForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemText.h"
#include "ledger/GLAccountForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

const char* const PictureFilter = "Pictures (*.bmp *.ico *.wmf *.emf *.jpg *.jpeg)";

} // namespace

TfrmItem::TfrmItem(QWidget* owner, TIBDatabase* database, const QString& itemNo, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmItem>(nullptr, 0, itemNo, userID, nullptr, database))
{
    setObjectName(QStringLiteral("frmItem"));
    SetCaption(QStringLiteral("Item"));
    SetKeyPreview(true);
    resize(720, 420);
    ChoosePictureFile = [this] {
        return QFileDialog::getOpenFileName(this, btnGetPicture->text().remove(QLatin1Char('&')), QString(),
                                            QString::fromLatin1(PictureFilter));
    };
    FModule->OnWarningRangeData = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes;
    };
    FLoading = true;
    BuildControls();
    FLoading = false;
    FModule->ConnectDatabase(true);
    FillLookups();
    if (itemNo.isEmpty() || FModule->dstItem().Eof())
        FModule->NewItem(0);
    else
        FModule->LoadOpeningBalanceState();
    ShowRecord();
}

TfrmItem::~TfrmItem()
{
    FLoading = true;
    FModule.reset();
}

void TfrmItem::BuildControls()
{
    const auto label = [this](const char* name, const char* text, int x, int y, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, 130, 22);
        l->setBuddy(buddy);
        return l;
    };
    const auto edit = [this](const char* name, int x, int y, int w, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 22);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!FLoading && e->isModified() && RunGuarded([this, e] { ApplyControl(e); }))
                e->setModified(false);
        });
        return e;
    };
    const auto combo = [this](const char* name, int x, int y, int w) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(x, y, w, 22);
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] {
            if (!FLoading)
                RunGuarded([this, c] { ApplyControl(c); });
        });
        return c;
    };
    int y = 12;
    edtItemNo = edit("edtItemNo", 150, y, 160, 30);
    label("lblItemNo", "Item &No.", 12, y, edtItemNo);
    y += 28;
    edtDescription = edit("edtDescription", 150, y, 360, 240);
    label("lblDescription", "&Description", 12, y, edtDescription);
    y += 28;
    cbItemType = combo("cbItemType", 150, y, 200);
    for (int t = 0; t <= 3; ++t)
        cbItemType->addItem(ItemText::TypeName(t), t);
    label("lblItemType", "Item &Type", 12, y, cbItemType);
    chkSuspended = new QCheckBox(QStringLiteral("Suspended"), this);
    chkSuspended->setObjectName(QStringLiteral("chkSuspended"));
    chkSuspended->setGeometry(370, y, 140, 22);
    connect(chkSuspended, &QCheckBox::toggled, this, [this] {
        if (!FLoading)
            RunGuarded([this] { ApplyControl(chkSuspended); });
    });
    y += 28;
    edtUnit1 = edit("edtUnit1", 150, y, 60, 3);
    label("lblUnit1", "&Unit", 12, y, edtUnit1);
    edtPrice = edit("edtPrice", 370, y, 140, 0);
    label("lblPrice", "Selling P&rice", 250, y, edtPrice);
    y += 28;
    edtUnit2 = edit("edtUnit2", 150, y, 60, 3);
    label("lblUnit2", "Unit &2", 12, y, edtUnit2);
    edtRatio2 = edit("edtRatio2", 370, y, 140, 0);
    label("lblRatio2", "Ratio of Unit 2", 250, y, edtRatio2);
    y += 28;
    edtUnit3 = edit("edtUnit3", 150, y, 60, 3);
    label("lblUnit3", "Unit &3", 12, y, edtUnit3);
    edtRatio3 = edit("edtRatio3", 370, y, 140, 0);
    label("lblRatio3", "Ratio of Unit 3", 250, y, edtRatio3);
    y += 36;
    auto* grpOpening = new QGroupBox(QStringLiteral("Opening Balance"), this);
    grpOpening->setObjectName(QStringLiteral("grpOpening"));
    grpOpening->setGeometry(8, y, 510, 92);
    y += 22;
    edtQuantity = edit("edtQuantity", 150, y, 100, 0);
    label("lblQuantity", "&Quantity", 18, y, edtQuantity);
    edtCost = edit("edtCost", 370, y, 140, 0);
    label("lblCost", "Unit Co&st", 250, y, edtCost);
    y += 28;
    cbWarehouse = combo("cbWarehouse", 150, y, 100);
    label("lblWarehouse", "&Warehouse", 18, y, cbWarehouse);
    edtAsOf = edit("edtAsOf", 370, y, 140, 0);
    label("lblAsOf", "&As of", 250, y, edtAsOf);
    y += 46;
    cbInventoryAccount = combo("cbInventoryAccount", 150, y, 360);
    label("lblInventoryAccount", "&Inventory Account", 12, y, cbInventoryAccount);
    y += 28;
    cbSalesAccount = combo("cbSalesAccount", 150, y, 360);
    label("lblSalesAccount", "Sa&les Account", 12, y, cbSalesAccount);
    y += 28;
    cbCogsAccount = combo("cbCogsAccount", 150, y, 360);
    label("lblCogsAccount", "CO&GS Account", 12, y, cbCogsAccount);

    imgPicture = new QLabel(QStringLiteral("No Image Available"), this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setGeometry(530, 12, 176, 168);
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setFrameShape(QFrame::Box);
    imgPicture->setWordWrap(true);
    btnGetPicture = new QPushButton(ThemeIcon(QStringLiteral("insert-image"), QStyle::SP_DialogOpenButton),
                                    QStringLiteral("Get &Picture"), this);
    btnGetPicture->setObjectName(QStringLiteral("btnGetPicture"));
    btnGetPicture->setGeometry(530, 186, 176, 26);
    btnClearPicture = new QPushButton(ThemeIcon(QStringLiteral("edit-clear"), QStyle::SP_DialogResetButton),
                                      QStringLiteral("&Clear Picture"), this);
    btnClearPicture->setObjectName(QStringLiteral("btnClearPicture"));
    btnClearPicture->setGeometry(530, 216, 176, 26);
    connect(btnGetPicture, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            const QString file = ChoosePictureFile ? ChoosePictureFile() : QString();
            if (file.isEmpty())
                return;
            FModule->LoadItemPictureFromFile(file);
            ShowPicture();
        });
    });
    connect(btnClearPicture, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            FModule->ClearItemPicture();
            ShowPicture();
        });
    });

    btnOK = new QPushButton(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(530, 380, 84, 28);
    btnCancel = new QPushButton(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton),
                                QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(622, 380, 84, 28);
    for (QPushButton* b : {btnGetPicture, btnClearPicture, btnOK, btnCancel})
        b->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmItem::FillLookups()
{
    // The lookups read through the module's own statement, on its transaction.
    TIBSQL& s = FModule->LookupStatement();
    FLoading = true;
    cbWarehouse->clear();
    ExecSQLValues(s, QStringLiteral("select WarehouseID, Name from WareHs where coalesce(Suspended, 0) = 0 order by Name"));
    for (; !s.Eof(); s.Next())
        cbWarehouse->addItem(s.Fields(1).AsString().trimmed(), s.Fields(0).AsInteger());
    s.Close();
    for (QComboBox* c : {cbInventoryAccount, cbSalesAccount, cbCogsAccount}) {
        c->clear();
        c->addItem(QString(), QString());
    }
    ExecSQLValues(s, QStringLiteral("select g.GLAccount, g.AccountName, g.AccountType from GLAccnt g where coalesce(g.Suspended, 0) = 0 "
                                    "and coalesce(g.IsRoot, 0) = 0 and not exists (select 1 from GLAccnt c where "
                                    "c.ParentAccount = g.GLAccount) order by g.GLAccount"));
    for (; !s.Eof(); s.Next()) {
        const QString no = s.Fields(0).AsString().trimmed();
        const QString text = no + QStringLiteral(" - ") + s.Fields(1).AsString().trimmed();
        for (QComboBox* c : {cbInventoryAccount, cbSalesAccount, cbCogsAccount})
            c->addItem(text, no);
    }
    s.Close();
    FLoading = false;
}

bool TfrmItem::Editing() const
{
    const TDataSetState st = FModule->dstItem().State();
    return st == TDataSetState::dsInsert || st == TDataSetState::dsEdit;
}

void TfrmItem::EnsureEditing()
{
    if (!Editing())
        FModule->EditItem();
}

void TfrmItem::ShowRecord()
{
    FLoading = true;
    TDataSet& d = FModule->dstItem();
    const auto f = [&d](const char* name) { return d.FieldByName(QString::fromLatin1(name)); };
    edtItemNo->setText(f("ITEMNO")->AsString());
    edtDescription->setText(f("ITEMDESCRIPTION")->AsString());
    cbItemType->setCurrentIndex(std::max(0, cbItemType->findData(f("ITEMTYPE")->AsInteger())));
    chkSuspended->setChecked(f("SUSPENDED")->AsInteger() == 1);
    edtUnit1->setText(f("UNIT1")->AsString());
    edtUnit2->setText(f("UNIT2")->AsString());
    edtUnit3->setText(f("UNIT3")->AsString());
    edtRatio2->setText(f("RATIO2")->IsNull() ? QString() : GLCardAmountText(f("RATIO2")->AsCurrency()));
    edtRatio3->setText(f("RATIO3")->IsNull() ? QString() : GLCardAmountText(f("RATIO3")->AsCurrency()));
    edtPrice->setText(GLCardAmountText(f("UNITPRICE")->AsCurrency()));
    edtQuantity->setText(GLCardAmountText(f("QUANTITY")->AsCurrency()));
    edtCost->setText(GLCardAmountText(f("COST")->AsCurrency()));
    edtAsOf->setText(GLCardDateText(FModule->CardAsOfDate()));
    cbWarehouse->setCurrentIndex(std::max(0, cbWarehouse->findData(FModule->CardWarehouseID())));
    const auto account = [&](QComboBox* c, const char* field) {
        c->setCurrentIndex(std::max(0, c->findData(f(field)->AsString().trimmed())));
    };
    account(cbInventoryAccount, "INVENTORYGLACCNT");
    account(cbSalesAccount, "SALESGLACCNT");
    account(cbCogsAccount, "COGSGLACCNT");
    // Several opening-balance entries are kept as they are; the card's figures only show them.
    const bool single = FModule->OpeningBalance().EntryCount <= 1 && f("ITEMTYPE")->AsInteger() == 0;
    for (QWidget* w : {static_cast<QWidget*>(edtQuantity), static_cast<QWidget*>(edtCost),
                       static_cast<QWidget*>(cbWarehouse), static_cast<QWidget*>(edtAsOf)})
        w->setEnabled(single);
    cbCogsAccount->setEnabled(f("ITEMTYPE")->AsInteger() == 0 || f("ITEMTYPE")->AsInteger() == 3);
    cbInventoryAccount->setEnabled(f("ITEMTYPE")->AsInteger() != 2);
    for (QLineEdit* e : {edtItemNo, edtDescription, edtUnit1, edtUnit2, edtUnit3, edtRatio2, edtRatio3, edtPrice,
                         edtQuantity, edtCost, edtAsOf})
        e->setModified(false);
    const QString description = f("ITEMDESCRIPTION")->AsString().trimmed();
    SetCaption(description.isEmpty() ? ItemText::ITEM.Text() : description);
    FLoading = false;
    ShowPicture();
}

void TfrmItem::ShowPicture()
{
    QPixmap pixmap;
    if (!FModule->Picture().isEmpty())
        pixmap.loadFromData(FModule->Picture());
    if (pixmap.isNull()) {
        imgPicture->setPixmap(QPixmap());
        imgPicture->setText(QStringLiteral("No Image Available"));
    } else {
        imgPicture->setText(QString());
        imgPicture->setPixmap(pixmap.scaled(imgPicture->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void TfrmItem::ApplyControl(QWidget* control)
{
    TDataSet& d = FModule->dstItem();
    const auto setText = [&](const char* field, const QString& text) {
        EnsureEditing();
        TField* f = d.FieldByName(QString::fromLatin1(field));
        if (text.trimmed().isEmpty())
            f->Clear();
        else
            f->SetAsString(text.trimmed());
    };
    const auto setAmount = [&](const char* field, const QString& text, bool nullWhenEmpty) {
        Currency c;
        try {
            c = GLCardParseAmount(text);
        } catch (const Exception&) {
            throw Exception(Format(ItemText::INVALID_AMOUNT.Text(), {text.trimmed()}));
        }
        EnsureEditing();
        TField* f = d.FieldByName(QString::fromLatin1(field));
        if (nullWhenEmpty && text.trimmed().isEmpty())
            f->Clear();
        else
            f->SetAsCurrency(c);
    };
    if (control == edtItemNo)
        setText("ITEMNO", edtItemNo->text());
    else if (control == edtDescription) {
        setText("ITEMDESCRIPTION", edtDescription->text());
        SetCaption(edtDescription->text().trimmed().isEmpty() ? ItemText::ITEM.Text() : edtDescription->text().trimmed());
    } else if (control == cbItemType) {
        EnsureEditing();
        d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(cbItemType->currentData().toInt());
        FModule->ApplyDefaultAccounts(true);
        ShowRecord();
    } else if (control == chkSuspended) {
        EnsureEditing();
        d.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(chkSuspended->isChecked() ? 1 : 0);
    } else if (control == edtUnit1)
        setText("UNIT1", edtUnit1->text());
    else if (control == edtUnit2)
        setText("UNIT2", edtUnit2->text());
    else if (control == edtUnit3)
        setText("UNIT3", edtUnit3->text());
    else if (control == edtRatio2)
        setAmount("RATIO2", edtRatio2->text(), true);
    else if (control == edtRatio3)
        setAmount("RATIO3", edtRatio3->text(), true);
    else if (control == edtPrice)
        setAmount("UNITPRICE", edtPrice->text(), false);
    else if (control == edtQuantity)
        setAmount("QUANTITY", edtQuantity->text(), false);
    else if (control == edtCost)
        setAmount("COST", edtCost->text(), false);
    else if (control == edtAsOf) {
        TDateTime date;
        try {
            date = GLCardParseDate(edtAsOf->text());
        } catch (const Exception&) {
            throw Exception(Format(ItemText::INVALID_DATE.Text(), {edtAsOf->text().trimmed()}));
        }
        EnsureEditing();
        FModule->SetCardAsOfDate(date);
    } else if (control == cbWarehouse) {
        EnsureEditing();
        FModule->SetCardWarehouseID(cbWarehouse->currentData().toInt());
    } else if (control == cbInventoryAccount || control == cbSalesAccount || control == cbCogsAccount) {
        auto* c = static_cast<QComboBox*>(control);
        const char* field = c == cbInventoryAccount ? "INVENTORYGLACCNT" : c == cbSalesAccount ? "SALESGLACCNT" : "COGSGLACCNT";
        setText(field, c->currentData().toString());
    }
}

void TfrmItem::ApplyAll()
{
    for (QLineEdit* e : {edtItemNo, edtDescription, edtUnit1, edtUnit2, edtUnit3, edtRatio2, edtRatio3, edtPrice,
                         edtQuantity, edtCost, edtAsOf})
        if (e->isModified()) {
            ApplyControl(e);
            e->setModified(false);
        }
}

void TfrmItem::ReplyNewItem(QString* buffer, HWND callerHandle, int message, const QString& itemNo)
{
    FReplyBuffer = buffer;
    FReplyHandle = callerHandle;
    FReplyMessage = message;
    if (!itemNo.trimmed().isEmpty() && FModule->dstItem().State() == TDataSetState::dsInsert) {
        edtItemNo->setText(itemNo.trimmed().left(30));
        RunGuarded([this] { ApplyControl(edtItemNo); });
        edtItemNo->setModified(false);
    }
}

void TfrmItem::SetNewItemType(int partType)
{
    if (FModule->dstItem().State() != TDataSetState::dsInsert || partType < 0 || partType > 4)
        return;
    FModule->dstItem().FieldByName(QStringLiteral("INVENTORYGROUP"))->SetAsInteger(partType);
}

bool TfrmItem::SaveData()
{
    return RunGuarded([this] {
        ApplyAll();
        if (!Editing())
            return;
        const bool inserting = FModule->dstItem().State() == TDataSetState::dsInsert;
        FModule->SaveItem();
        if (inserting && (FReplyBuffer || FReplyHandle) && !FReplied) {
            // The buffer belongs to the calling window: once that window is closed it is gone too.
            if (FReplyBuffer && (FReplyHandle == 0 || IsWindow(FReplyHandle)))
                *FReplyBuffer = FModule->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed().left(30);
            if (FReplyHandle && FReplyMessage > 0)
                PostMessage(FReplyHandle, unsigned(FReplyMessage), 0, 0);
            FReplied = true;
        }
        FModule->LoadOpeningBalanceState();
        ShowRecord();
    });
}

void TfrmItem::btnOKClick()
{
    if (!SaveData())
        return;
    FSavedByOK = true;
    Close();
}

void TfrmItem::btnCancelClick()
{
    Close();
}

void TfrmItem::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || FSavedByOK || !FModule)
        return;
    bool typed = Editing();
    for (QLineEdit* e : {edtItemNo, edtDescription, edtUnit1, edtUnit2, edtUnit3, edtRatio2, edtRatio3, edtPrice,
                         edtQuantity, edtCost, edtAsOf})
        typed = typed || e->isModified();
    if (!typed || (FModule->dstItem().State() == TDataSetState::dsInsert && edtDescription->text().trimmed().isEmpty() &&
                   !FModule->dstItem().Modified()))
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                       TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        canClose = SaveData();
        FSavedByOK = canClose;
        break;
    case mrNo:
        FLoading = true;
        FModule->dstItem().Cancel();
        FLoading = false;
        break;
    default:
        canClose = false;
        break;
    }
}

void TfrmItem::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // A new-item card of a search closed without its item saved tells its caller so.
    if (!FReplied && FReplyHandle && IsWindow(FReplyHandle)) {
        FReplied = true;
        PostMessage(FReplyHandle, 2288, 0, 0);
    }
}

void TfrmItem::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_S && (shift & Qt::ControlModifier)) {
        key = 0;
        btnOKClick();
        return;
    }
    if (key == Qt::Key_Escape) {
        key = 0;
        btnCancelClick();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        if (qobject_cast<QPushButton*>(focused))
            return;
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
            return;
        key = 0;
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}
