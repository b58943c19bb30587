#include "sales/ARRefundForm.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/CreditMemoDM.h"
#include "sales/NumberValidator.h"
#include "sales/CustomerClaimForm.h"
#include "sales/RMAForm.h"
#include "sales/RMAsForm.h"
#include "sales/SalesReturnForms.h"
#include "sales/SalesmanForm.h"
#include "shell/ShellText.h"
#include "shell/ShowPage.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <algorithm>

using namespace ProjectResourceString;


TfrmARRefund::TfrmARRefund(QWidget* owner, TIBDatabase* database, int userID, int arRefundID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmCreditMemo>(nullptr, userID, nullptr, database))
{
    setObjectName(QStringLiteral("frmARRefund"));
    setWindowTitle(QStringLiteral("Sales Return"));
    setWindowIcon(ThemeIcon(QStringLiteral("edit-undo"), QStyle::SP_ArrowBack));
    resize(900, 520);

    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    QLabel* lblRefNo = label("lblRefNo", "Return No.");
    edtRefNo = edit("edtRefNo");
    edtRefNo->setValidator(new TDocumentNumberValidator(edtRefNo));
    QLabel* lblDate = label("lblDate", "Date");
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    QLabel* lblCustomer = label("lblCustomer", "Customer");
    cbCustomer = combo("cbCustomer");
    QLabel* lblInvoice = label("lblInvoice", "Invoice No.");
    cbInvoice = combo("cbInvoice");
    QLabel* lblWarehouse = label("lblWarehouse", "Warehouse");
    cbWarehouse = combo("cbWarehouse");
    QLabel* lblTaxNo = label("lblTaxNo", "Tax No.");
    edtTaxNo = edit("edtTaxNo");
    QLabel* lblDescription = label("lblDescription", "Description");
    edtDescription = edit("edtDescription");

    DBGrid1 = new QTableWidget(1, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(ColItem, 110);
    DBGrid1->setColumnWidth(ColUnit, 60);
    DBGrid1->setColumnWidth(ColTax, 50);
    for (int c : {ColQty, ColPrice, ColDisc, ColAmount})
        DBGrid1->setColumnWidth(c, 105);
    DBGrid1->installEventFilter(this);

    QLabel* lblSubTotalCaption = label("lblSubTotalCaption", "Sub Total");
    lblSubTotal = label("lblSubTotal", "");
    QLabel* lblDiscountCaption = label("lblDiscountCaption", "Discount");
    edtCashDiscount = edit("edtCashDiscount");
    edtCashDiscount->setAlignment(Qt::AlignRight);
    QLabel* lblTaxCaption = label("lblTaxCaption", "Tax");
    lblTax = label("lblTax", "");
    QLabel* lblTotalCaption = label("lblTotalCaption", "Total");
    lblTotal = label("lblTotal", "");
    for (QLabel* l : {lblSubTotal, lblTax, lblTotal}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(140);
    }
    edtCashDiscount->setMaximumWidth(140);

    btnAllItems = new QPushButton(QStringLiteral("&Return All Items"), this);
    btnAllItems->setObjectName(QStringLiteral("btnAllItems"));
    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;

    auto* header = new QGridLayout;
    header->addWidget(lblRefNo, 0, 0);
    header->addWidget(edtRefNo, 0, 1);
    header->addWidget(lblDate, 0, 2);
    header->addWidget(edtDate, 0, 3);
    header->addWidget(lblCustomer, 1, 0);
    header->addWidget(cbCustomer, 1, 1);
    header->addWidget(lblInvoice, 1, 2);
    header->addWidget(cbInvoice, 1, 3);
    header->addWidget(lblWarehouse, 2, 0);
    header->addWidget(cbWarehouse, 2, 1);
    header->addWidget(lblTaxNo, 2, 2);
    header->addWidget(edtTaxNo, 2, 3);
    header->addWidget(lblDescription, 3, 0);
    header->addWidget(edtDescription, 3, 1, 1, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    cbCustomer->setMinimumWidth(220);
    cbInvoice->setMinimumWidth(180);
    auto* footer = new QGridLayout;
    footer->setColumnStretch(0, 1);
    footer->addWidget(btnAllItems, 0, 0, Qt::AlignLeft);
    footer->addWidget(lblSubTotalCaption, 0, 1);
    footer->addWidget(lblSubTotal, 0, 2);
    footer->addWidget(lblDiscountCaption, 1, 1);
    footer->addWidget(edtCashDiscount, 1, 2);
    footer->addWidget(lblTaxCaption, 2, 1);
    footer->addWidget(lblTax, 2, 2);
    footer->addWidget(lblTotalCaption, 3, 1);
    footer->addWidget(lblTotal, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addWidget(DBGrid1, 1);
    main->addLayout(footer);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    TdmCreditMemo& dm = *FModule;
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNew()
                           ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Sales Return"))
                           : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Return")) +
                                 QLatin1Char(' ') + FModule->Header().InvoiceNo);
    };

    connect(edtRefNo, &QLineEdit::editingFinished, this, [this] { FModule->EnteredNo = edtRefNo->text().trimmed(); });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] {
        Guarded([&] {
            if (edtDate->IsValidDate() && !edtDate->IsEmpty() && edtDate->Date() != FModule->Header().InvoiceDate)
                FModule->SetInvoiceDate(edtDate->Date());
        });
    });
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        if (edtDescription->text() != FModule->Header().Description)
            Guarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    connect(edtTaxNo, &QLineEdit::editingFinished, this, [this] {
        if (edtTaxNo->text() != FModule->Header().TaxNo)
            Guarded([&] { FModule->SetTaxNo(edtTaxNo->text()); });
    });
    connect(cbCustomer, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetCustomerID(cbCustomer->itemData(index).toInt()); });
        FillInvoices();
        ShowHeader();
    });
    connect(cbInvoice, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetInvoiceID(cbInvoice->itemData(index).toInt()); });
        ShowHeader();
    });
    connect(cbWarehouse, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetWarehouseID(cbWarehouse->itemData(index).toInt()); });
        ShowHeader();
    });
    connect(edtCashDiscount, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || !edtCashDiscount->isModified())
            return;
        Guarded([&] {
            const QString t = edtCashDiscount->text().trimmed();
            FModule->SetCashDiscount(t.isEmpty() ? Currency(-1) : ParseAmount(t));
        });
        ShowTotals();
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(btnAllItems, &QPushButton::clicked, this, [this] {
        RunGuarded([&] {
            for (const TCreditMemoSourceLine& s : FModule->SourceLines())
                if (s.Remaining.Raw() > 0)
                    FModule->AddSourceLine(s.Seq, true);
        });
        ShowLines();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        if (FModule->IsModified() && !Save())
            return;
        RunGuarded([&] { FModule->OpenReturn(-1); });
        FillInvoices();
        ShowHeader();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    LanguageForm1->LoadLanguage();
    const char* const titles[ColCount][2] = {{"ITEMNO", "Item No."},       {"ITEMOVDESC", "Description"},
                                             {"QUANTITY", "Qty"},          {"ITEMUNIT", "Unit"},
                                             {"BRUTTOUNITPRICE", "Unit Price"}, {"ITEMDISCPC", "Disc %"},
                                             {"TAXCODES", "Tax"},          {"AMOUNT", "Amount"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid1->setHorizontalHeaderLabels(headers);
    dm.ConnectDatabase();
    dm.OpenReturn(arRefundID);
    FillCustomers();
    FillWarehouses();
    FillInvoices();
    ShowHeader();
    AfterConstruction();
}

TfrmARRefund::~TfrmARRefund()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtRefNo, edtDate, cbCustomer, cbInvoice, cbWarehouse, edtTaxNo,
                                                       edtDescription, edtCashDiscount, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

QString TfrmARRefund::Amount(Currency v) const
{
    return FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), v.ToDouble());
}

Currency TfrmARRefund::ParseAmount(const QString& text) const
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    Currency v;
    if (!Currency::TryFromString(t, v) || v.Raw() < 0)
        throw Exception(Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    return v;
}

void TfrmARRefund::FillCustomers()
{
    const QSignalBlocker block(cbCustomer);
    cbCustomer->clear();
    cbCustomer->addItem(QString(), 0);
    TIBSQL q;
    q.SetDatabase(FModule->Database());
    q.SetTransaction(FModule->WorkTransaction());
    ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 0 and "
                                    "(coalesce(SUSPENDED, 0) = 0 or ID = ?) order by NAME"),
                  {FModule->Header().CustomerID});
    for (; !q.Eof(); q.Next())
        cbCustomer->addItem(q.Fields(2).AsString() + QStringLiteral(" (") + q.Fields(1).AsString() + QLatin1Char(')'),
                            q.Fields(0).AsInteger());
    q.Close();
}

void TfrmARRefund::FillInvoices()
{
    const QSignalBlocker block(cbInvoice);
    cbInvoice->clear();
    cbInvoice->addItem(QString(), 0);
    RunGuarded([&] {
        for (const TdmCreditMemo::TInvoiceChoice& c : FModule->InvoiceChoices())
            cbInvoice->addItem(c.InvoiceNo + (c.DeliveryOrder ? QStringLiteral(" (DO)") : QString()), c.ARInvoiceID);
    });
}

void TfrmARRefund::FillWarehouses()
{
    const TPreferenceData* p = GetPreferenceData();
    const bool multi = p && p->MultiWarehouse;
    cbWarehouse->setVisible(multi);
    findChild<QLabel*>(QStringLiteral("lblWarehouse"))->setVisible(multi);
    if (!multi)
        return;
    const QSignalBlocker block(cbWarehouse);
    cbWarehouse->clear();
    TIBSQL q;
    q.SetDatabase(FModule->Database());
    q.SetTransaction(FModule->WorkTransaction());
    ExecSQLValues(q, QStringLiteral("select WarehouseID, Name from WareHs where coalesce(Suspended, 0) = 0 or WarehouseID = ? "
                                    "order by Name"),
                  {FModule->Header().WarehouseID});
    for (; !q.Eof(); q.Next())
        cbWarehouse->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
}

void TfrmARRefund::ShowHeader()
{
    FFilling = true;
    const TCreditMemoHeader& h = FModule->Header();
    edtRefNo->setText(FModule->EnteredNo);
    edtDate->SetDate(h.InvoiceDate);
    {
        const QSignalBlocker b1(cbCustomer), b2(cbInvoice), b3(cbWarehouse);
        cbCustomer->setCurrentIndex(std::max(0, cbCustomer->findData(h.CustomerID)));
        cbInvoice->setCurrentIndex(std::max(0, cbInvoice->findData(h.ARInvoiceID)));
        cbWarehouse->setCurrentIndex(std::max(0, cbWarehouse->findData(h.WarehouseID)));
    }
    edtTaxNo->setText(h.TaxNo);
    edtDescription->setText(h.Description);
    FFilling = false;
    ShowLines();
}

void TfrmARRefund::ShowLines()
{
    // The clerk keeps typing in the grid when it is rebuilt under the cursor.
    QWidget* focused = QApplication::focusWidget();
    const bool inGrid = focused && (focused == DBGrid1 || DBGrid1->isAncestorOf(focused));
    FFilling = true;
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    // One empty row to key the next item into.
    DBGrid1->insertRow(DBGrid1->rowCount());
    FFilling = false;
    if (inGrid || (isActiveWindow() && !QApplication::focusWidget()))
        DBGrid1->setFocus();
    ShowTotals();
}

void TfrmARRefund::ShowLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TCreditMemoLine& l = FModule->Line(row);
    const QString texts[ColCount] = {l.ItemNo,   l.Description,          Amount(l.Quantity), l.ItemUnit,
                                     Amount(l.BruttoUnitPrice), l.ItemDiscPC, l.TaxCodes, Amount(l.Amount)};
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        if (c == ColItem || c == ColDescription || c == ColTax || c == ColAmount)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColQty || c == ColPrice || c == ColAmount)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmARRefund::ShowTotals()
{
    const bool filling = FFilling;
    FFilling = true;
    const TCreditMemoHeader& h = FModule->Header();
    lblSubTotal->setText(Amount(h.Subtotal));
    edtCashDiscount->setText(Amount(h.CashDiscount));
    edtCashDiscount->setModified(false);
    lblTax->setText(Amount(h.Tax1DocAmount + h.Tax2DocAmount));
    lblTotal->setText(Amount(h.InvoiceAmount));
    FFilling = filling;
}

void TfrmARRefund::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text() : QString();
    Guarded([&] {
        if (row >= FModule->LineCount()) {
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            FModule->AppendLine(text.trimmed());
            return;
        }
        switch (column) {
        case ColQty: FModule->SetLineQuantity(row, ParseAmount(text)); break;
        case ColUnit: FModule->SetLineUnit(row, text.trimmed()); break;
        case ColPrice: FModule->SetLinePrice(row, ParseAmount(text)); break;
        case ColDisc: FModule->SetLineDiscount(row, text); break;
        default: break;
        }
    });
    // What the module holds is shown again, a refused value included.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            ShowLines();
            if (row < DBGrid1->rowCount())
                DBGrid1->setCurrentCell(row, ColQty);
        },
        Qt::QueuedConnection);
}

bool TfrmARRefund::Guarded(const std::function<void()>& action)
{
    const bool ok = RunGuarded(action);
    if (!ok)
        ++FRefusals;
    return ok;
}

bool TfrmARRefund::CommitOpenEditor()
{
    const int refusals = FRefusals;
    if (QWidget* editor = DBGrid1->focusWidget(); editor && editor != DBGrid1 && DBGrid1->isAncestorOf(editor))
        DBGrid1->setFocus();
    // The field the clerk is still in hands over what it shows, as on leaving it.
    QWidget* focused = QApplication::focusWidget();
    for (QLineEdit* e : {static_cast<QLineEdit*>(edtDate), edtDescription, edtTaxNo, edtCashDiscount})
        if (focused == e)
            Q_EMIT e->editingFinished();
    FModule->EnteredNo = edtRefNo->text().trimmed();
    return FRefusals == refusals;
}

bool TfrmARRefund::Save()
{
    // A value the module refused on the way (its message was shown) stops the save.
    if (!CommitOpenEditor())
        return false;
    const bool ok = RunGuarded([&] { FModule->SaveAndCommit(); });
    ShowHeader();
    return ok;
}

void TfrmARRefund::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose)
        return;
    if (!CommitOpenEditor()) {
        canClose = false;
        return;
    }
    if (!FModule->IsModified() || (FModule->IsNew() && FModule->LineCount() == 0))
        return;
    switch (MessageDlg(MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes: canClose = Save(); break;
    case mrNo: RunGuarded([&] { FModule->Cancel(); }); break;
    default: canClose = false; break;
    }
}

void TfrmARRefund::keyPressEvent(QKeyEvent* event)
{
    if (IsSaveKey(event)) {
        RunOncePerPress(event, [this] { Save(); });
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

bool TfrmARRefund::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsSaveKey(key))
            return RunOncePerPress(key, [this] { Save(); });
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void RegisterSalesReturnForms()
{
    RegisterPageForm(QStringLiteral("TfrmARRefund"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        return CreateForm<TfrmARRefund>(nullptr, GetIBDatabase(), GetCurrentUserID(), ok && id > 0 ? id : -1);
    });
    // The returned-goods service: claims, actions and their lists.
    RegisterPageForm(QStringLiteral("TfrmCustomerClaim"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        const int id = int(page.RecordID());
        return CreateForm<TfrmCustomerClaim>(nullptr, GetIBDatabase(), GetCurrentUserID(), id > 0 ? id : -1);
    });
    RegisterPageForm(QStringLiteral("TfrmRMAAction"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        const int id = int(page.RecordID());
        return CreateForm<TfrmRMAAction>(nullptr, GetIBDatabase(), GetCurrentUserID(), id > 0 ? id : -1);
    });
    RegisterPageForm(QStringLiteral("TfrmRMAs"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmRMAs>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmActionActivites"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmActionActivites>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmSalesman"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        return CreateForm<TfrmSalesman>(nullptr, GetIBDatabase(), ok && id > 0 ? id : -1, GetCurrentUserID());
    });
}
