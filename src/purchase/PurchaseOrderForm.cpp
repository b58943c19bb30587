#include "purchase/PurchaseOrderForm.h"
#include "ui/SaveKey.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "purchase/DocumentGridTemplate.h"
#include "ui/EntryLookups.h"
#include "purchase/POHistoryForm.h"
#include "purchase/PurchaseOrderDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShellText.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/PreviewButton.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "ui/TypedAmount.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>

int TfrmPurchaseOrder::TemplateSeq(int column)
{
    // Amount is the eighth column of the template; the department and project are its ninth
    // and tenth, received and closed its eleventh and twelfth.
    static const int seqs[ColReserved] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 9, 10};
    // The custom fields are the template's thirteenth to twenty-second.
    if (column >= ColReserved && column < ColCount)
        return 13 + column - ColReserved;
    return column >= 0 && column < ColReserved ? seqs[column] : -1;
}

TfrmPurchaseOrder::TfrmPurchaseOrder(QWidget* owner, TIBDatabase* database, int userID, int poID,
                                     const QString& reorderItemNo)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmPurchaseOrder>(nullptr, userID, nullptr, database)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmPurchaseOrder"));
    setWindowTitle(QStringLiteral("Purchase Order"));
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(1000, 580);

    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* header = new QGridLayout;
    header->addWidget(label("lblVendor", "Vendor"), 0, 0);
    cbVendor = new QComboBox(this);
    cbVendor->setObjectName(QStringLiteral("cbVendor"));
    cbVendor->setMinimumWidth(220);
    header->addWidget(cbVendor, 0, 1);
    header->addWidget(label("lblPONo", "PO No."), 0, 2);
    edtPONo = new QLineEdit(this);
    edtPONo->setObjectName(QStringLiteral("edtPONo"));
    edtPONo->setMaxLength(30);
    header->addWidget(edtPONo, 0, 3);
    header->addWidget(label("lblDate", "PO Date"), 1, 2);
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    header->addWidget(edtDate, 1, 3);
    header->addWidget(label("lblExpected", "Expected Date"), 2, 2);
    edtExpected = new TDateEdit(this);
    edtExpected->setObjectName(QStringLiteral("edtExpected"));
    header->addWidget(edtExpected, 2, 3);
    header->addWidget(label("lblDescription", "Description"), 1, 0);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    header->addWidget(edtDescription, 1, 1);
    auto* checks = new QHBoxLayout;
    cbInclusiveTax = new QCheckBox(QStringLiteral("Inclusive Tax"), this);
    cbInclusiveTax->setObjectName(QStringLiteral("cbInclusiveTax"));
    cbClosed = new QCheckBox(QStringLiteral("Closed"), this);
    cbClosed->setObjectName(QStringLiteral("cbClosed"));
    checks->addWidget(cbInclusiveTax);
    checks->addWidget(cbClosed);
    checks->addStretch(1);
    header->addWidget(label("lblRate", "Rate"), 3, 2);
    edtRate = new QLineEdit(this);
    edtRate->setObjectName(QStringLiteral("edtRate"));
    edtRate->setAlignment(Qt::AlignRight);
    header->addWidget(edtRate, 3, 3);
    header->addWidget(label("lblShipTo", "Ship To"), 3, 0, Qt::AlignTop);
    listShipTo = new QPlainTextEdit(this);
    listShipTo->setObjectName(QStringLiteral("listShipTo"));
    listShipTo->setTabChangesFocus(true);
    listShipTo->setFixedHeight(listShipTo->fontMetrics().lineSpacing() * 5 +
                               int(2 * listShipTo->document()->documentMargin()) + 2 * listShipTo->frameWidth() + 2);
    listShipTo->installEventFilter(this);
    header->addWidget(listShipTo, 3, 1, 3, 1);
    header->addLayout(checks, 2, 1);
    header->addWidget(label("lblTerm", "Term"), 4, 2);
    cboTerm = new QComboBox(this);
    cboTerm->setObjectName(QStringLiteral("cboTerm"));
    header->addWidget(cboTerm, 4, 3);
    header->addWidget(label("lblFOB", "FOB"), 5, 2);
    cbFOB = new QComboBox(this);
    cbFOB->setObjectName(QStringLiteral("cbFOB"));
    cbFOB->setEditable(true);
    cbFOB->setInsertPolicy(QComboBox::NoInsert);
    cbFOB->lineEdit()->setMaxLength(20);
    header->addWidget(cbFOB, 5, 3);
    header->addWidget(label("lblShipVia", "Ship Via"), 6, 2);
    cbShipVia = new QComboBox(this);
    cbShipVia->setObjectName(QStringLiteral("cbShipVia"));
    header->addWidget(cbShipVia, 6, 3);
    header->addWidget(label("lblDPAccount", "DP Account"), 6, 0);
    cboDPAccount = new QComboBox(this);
    cboDPAccount->setObjectName(QStringLiteral("cboDPAccount"));
    header->addWidget(cboDPAccount, 6, 1);
    for (QComboBox* c : {cboTerm, cbShipVia, cboDPAccount})
        c->installEventFilter(this);
    cbFOB->installEventFilter(this);
    cbFOB->lineEdit()->installEventFilter(this);
    header->setColumnStretch(1, 1);
    edtPONo->setMinimumWidth(150);
    edtDate->setMinimumWidth(120);

    DBGrid1 = new QTableWidget(1, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setSectionsMovable(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    const int widths[ColReserved] = {90, 170, 60, 50, 100, 60, 40, 110, 60, 40, 80, 80};
    for (int c = 0; c < ColCount; ++c)
        DBGrid1->setColumnWidth(c, c < ColReserved ? widths[c] : 100);
    // The custom fields only where the order's template shows them.
    for (int c = ColReserved; c < ColCount; ++c)
        DBGrid1->setColumnHidden(c, true);
    DBGrid1->installEventFilter(this);
    cbVendor->installEventFilter(this);

    auto* totals = new QGridLayout;
    const auto total = [&](int row, const char* name, const char* caption, QLabel*& value) {
        totals->addWidget(label(name, caption), row, 0, Qt::AlignRight);
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name) + QStringLiteral("Value"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(140);
        totals->addWidget(value, row, 1);
    };
    total(0, "lblSubTotal", "Sub Total", lblSubTotal);
    totals->addWidget(label("lblDiscount", "Discount %"), 1, 0, Qt::AlignRight);
    edtDiscount = new QLineEdit(this);
    edtDiscount->setObjectName(QStringLiteral("edtDiscount"));
    edtDiscount->setAlignment(Qt::AlignRight);
    edtDiscount->setMaxLength(60);
    edtDiscount->setMaximumWidth(140);
    totals->addWidget(edtDiscount, 1, 1, Qt::AlignRight);
    totals->addWidget(label("lblFreight", "Freight"), 2, 0, Qt::AlignRight);
    auto* freight = new QHBoxLayout;
    cbFreightAccnt = new QComboBox(this);
    cbFreightAccnt->setObjectName(QStringLiteral("cbFreightAccnt"));
    edtFreight = new QLineEdit(this);
    edtFreight->setObjectName(QStringLiteral("edtFreight"));
    edtFreight->setAlignment(Qt::AlignRight);
    edtFreight->setMaximumWidth(140);
    cbFreightAccnt->setMinimumWidth(220);
    cbFreightAccnt->installEventFilter(this);
    freight->addWidget(cbFreightAccnt);
    freight->addWidget(edtFreight);
    totals->addLayout(freight, 2, 1);
    total(3, "lblTax", "Tax", lblTax);
    total(4, "lblTotal", "Total Order", lblTotal);
    totals->setColumnStretch(0, 1);

    btnRequisition = new QPushButton(QStringLiteral("&Requisition"), this);
    btnRequisition->setObjectName(QStringLiteral("btnRequisition"));
    btnRequisition->setIcon(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_ArrowDown));
    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    auto* buttons = new QHBoxLayout;
    btnPreview = NewPreviewButton(this, [this](bool onScreen) { PrintOrder(onScreen); }).Button;
    buttons->addWidget(btnRequisition);
    buttons->addStretch(1);
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addWidget(DBGrid1, 1);
    main->addLayout(totals);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    TdmPurchaseOrder& dm = *FModule;
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNewOrder()
                           ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Purchase Order"))
                           : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Purchase Order")) +
                                 QLatin1Char(' ') + FModule->Header().PONo);
    };
    dm.OnSetPONumber = [this](const QString& number) { edtPONo->setText(number); };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm.OnConfirmEditBilledOrder = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm.OnGetContinueOverDP = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm.OnMessage = [](const QString& text) { MessageDlg(text, TMsgDlgType::mtError, mbOK); };
    dm.OnSelectRequisition = [this](QStringList& list, bool) {
        bool ok = false;
        const QString number = QInputDialog::getText(
            this, LanguageForm1->LanguageText(QStringLiteral("RequisitionCaption"), QStringLiteral("Requisition")),
            LanguageForm1->LanguageText(QStringLiteral("RequisitionNo"), QStringLiteral("Requisition No.")),
            QLineEdit::Normal, QString(), &ok);
        if (ok && !number.trimmed().isEmpty())
            list << number.trimmed();
    };

    connect(edtPONo, &QLineEdit::editingFinished, this, [this] { FModule->PONumberText = edtPONo->text().trimmed(); });
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        if (edtDescription->text() != FModule->Header().Description)
            RunGuarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] { ApplyDate(); });
    connect(edtExpected, &QLineEdit::editingFinished, this, [this] { ApplyExpected(); });
    connect(cbVendor, &QComboBox::activated, this, [this](int) { VendorChosen(); });
    connect(edtRate, &QLineEdit::editingFinished, this, [this] { ApplyRate(); });
    connect(edtDiscount, &QLineEdit::editingFinished, this, [this] { ApplyDiscount(); });
    connect(edtFreight, &QLineEdit::editingFinished, this, [this] { ApplyFreight(); });
    connect(cbFreightAccnt, &QComboBox::activated, this, [this](int) {
        RunGuarded([&] { FModule->SetFreightAccnt(cbFreightAccnt->currentData().toString()); });
        ShowHeader();
    });
    connect(listShipTo, &QPlainTextEdit::textChanged, this, [this] { ApplyShipTo(); });
    connect(cboTerm, &QComboBox::activated, this, [this](int) {
        RunGuarded([&] { FModule->SetTermID(cboTerm->currentData().toInt()); });
        ShowHeader();
    });
    connect(cbShipVia, &QComboBox::activated, this, [this](int) {
        RunGuarded([&] { FModule->SetShipVia(cbShipVia->currentData().toInt()); });
        ShowHeader();
    });
    connect(cbFOB, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!FFilling && text != FModule->Header().FOB && !RunGuarded([&] { FModule->SetFOB(text); }))
            ShowHeader();
    });
    connect(cboDPAccount, &QComboBox::activated, this, [this](int) {
        RunGuarded([&] { FModule->SetDPAccount(cboDPAccount->currentData().toString()); });
        ShowHeader();
    });
    connect(cbInclusiveTax, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([&] { FModule->SetInclusiveTax(checked); });
        ShowHeader();
    });
    connect(cbClosed, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([&] { FModule->SetClosed(checked); });
        ShowHeader();
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(btnRequisition, &QPushButton::clicked, this, [this] {
        CommitOpenEditor();
        RunGuarded([&] { FModule->GetFromRequisition(true); });
        ShowHeader();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Save();
        if (!FModule->IsNewOrder() && !FModule->IsModified())
            RunGuarded([&] {
                FModule->OpenOrder(-1);
                ShowHeader();
            });
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    LanguageForm1->LoadLanguage();
    dm.ConnectDatabase();
    {
        TIBTransaction t;
        t.SetDefaultDatabase(database);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(database);
        q.SetTransaction(&t);
        ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 1 and "
                                        "coalesce(SUSPENDED, 0) = 0 order by NAME"),
                      {});
        for (; !q.Eof(); q.Next())
            cbVendor->addItem(q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString(), q.Fields(0).AsInteger());
        q.Close();
        // Freight accounts: leaf accounts that are neither bank, receivable nor payable, of the
        // home currency or none.
        cbFreightAccnt->addItem(QString(), QString());
        ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE not in (7, 8, "
                                        "13) and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c "
                                        "where c.PARENTACCOUNT = g.GLACCOUNT) and (g.CURRENCYID is null or g.CURRENCYID = "
                                        "(select first 1 DEFAULTCURRENCYID from COMPANY)) order by g.ACCOUNTNAME"),
                      {});
        for (; !q.Eof(); q.Next())
            cbFreightAccnt->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                                    q.Fields(0).AsString());
        q.Close();
        cboTerm->addItem(QString(), 0);
        ExecSQLValues(q, QStringLiteral("select TERMID, TERMNAME from TERMOPMT order by TERMNAME"), {});
        for (; !q.Eof(); q.Next())
            cboTerm->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        q.Close();
        cbShipVia->addItem(QString(), 0);
        ExecSQLValues(q, QStringLiteral("select SHIPID, NAME from SHIPMENT order by NAME"), {});
        for (; !q.Eof(); q.Next())
            cbShipVia->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        q.Close();
        t.Commit();
    }
    cbFOB->addItem(LanguageForm1->LanguageText(QStringLiteral("ShippingPoint"), QStringLiteral("Shipping Point")));
    cbFOB->addItem(LanguageForm1->LanguageText(QStringLiteral("Destination"), QStringLiteral("Destination")));
    dm.AutoInsertItemNo = reorderItemNo;
    dm.OnButtonOKFocus = [this] { QMetaObject::invokeMethod(btnSave, [this] { btnSave->setFocus(); }, Qt::QueuedConnection); };
    dm.OpenOrder(poID);
    ShowHeader();
    AfterConstruction();
}

TfrmPurchaseOrder::~TfrmPurchaseOrder()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtPONo, cbVendor, edtDate, edtExpected, edtDescription,
                                                       cbInclusiveTax, cbClosed, edtRate, edtDiscount, edtFreight,
                                                       cbFreightAccnt, listShipTo, cboTerm, cbFOB, cbShipVia,
                                                       cboDPAccount, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

Currency TfrmPurchaseOrder::ParseAmount(const QString& text) const
{
    return ParseTypedAmount(text);
}

QString TfrmPurchaseOrder::Amount(Currency v) const { return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble()); }

// The down-payment accounts an order of the vendor's currency can keep its down payments on:
// leaf accounts of the down-payment kind in use; read again when the currency changes.
void TfrmPurchaseOrder::FillDPAccounts()
{
    const int currency = FModule->Header().CurrencyID;
    if (currency == FDPAccountsCurrency)
        return;
    FDPAccountsCurrency = currency;
    cboDPAccount->clear();
    cboDPAccount->addItem(QString(), QString());
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 8 and "
                                    "coalesce(g.SUSPENDED, 0) = 0 and g.CURRENCYID = ? and not exists (select 1 from "
                                    "GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) order by g.ACCOUNTNAME"),
                  {currency});
    for (; !q.Eof(); q.Next())
        cboDPAccount->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                              q.Fields(0).AsString());
    q.Close();
    t.Commit();
}

// The ship-to lines as typed: five at most, each as long as the order keeps it.
void TfrmPurchaseOrder::ApplyShipTo()
{
    if (FFilling)
        return;
    QStringList lines = listShipTo->toPlainText().split(QLatin1Char('\n'));
    // The memo shows what the order keeps: five lines of 35 characters at most. What goes
    // beyond is taken off as it is typed or pasted, the cursor staying where it was.
    bool cut = lines.size() > 5;
    while (lines.size() > 5)
        lines.removeLast();
    for (QString& line : lines)
        if (line.size() > 35) {
            line.truncate(35);
            cut = true;
        }
    if (cut) {
        const int block = std::min(listShipTo->textCursor().blockNumber(), int(lines.size()) - 1);
        const int column = std::min(listShipTo->textCursor().positionInBlock(), int(lines[block].size()));
        FFilling = true;
        listShipTo->setPlainText(lines.join(QLatin1Char('\n')));
        QTextCursor cursor(listShipTo->document()->findBlockByNumber(block));
        cursor.setPosition(cursor.position() + column);
        listShipTo->setTextCursor(cursor);
        FFilling = false;
    }
    const bool ok = RunGuarded([&] {
        for (int i = 0; i < 5; ++i)
            FModule->SetShipTo(i, i < lines.size() ? lines[i] : QString());
    });
    if (!ok)
        ShowHeader();
}

void TfrmPurchaseOrder::PrintOrder(bool preview)
{
    if (!FModule->CanPrint()) {
        MessageDlg(ProjectResourceString::strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    const int maxDetail = InventoryLinesPerPage();
    // What is on the screen is saved and committed first; an order whose save failed prints
    // nothing.
    Save();
    if (FModule->IsNewOrder() || FModule->IsModified())
        return;
    TDocumentPrint print;
    print.TemplateID = FModule->Header().TemplateID;
    print.KeyVariable = QStringLiteral("POID");
    print.KeyValue = FModule->Header().POID;
    print.MaxDetail = maxDetail;
    print.Caption = windowTitle();
    print.Preview = preview;
    RunGuarded([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

void TfrmPurchaseOrder::VendorChosen()
{
    const int id = cbVendor->currentData().toInt();
    if (!RunGuarded([&] { FModule->SetVendorID(id); }))
        cbVendor->setCurrentIndex(cbVendor->findData(FModule->Header().VendorID));
    ShowHeader();
}

// The grid columns as the order's template lays them out: its caption, whether it is shown and
// its place; columns the template does not list keep the window's own layout.
void TfrmPurchaseOrder::ApplyTemplateLayout()
{
    const int templateID = FModule->Header().TemplateID;
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    const char* const titles[ColReserved][2] = {{"ITEMNO", "Item"},        {"ITEMOVDESC", "Description"},
                                             {"QUANTITY", "Qty"},       {"ITEMUNIT", "Unit"},
                                             {"BRUTOUNITPRICE", "Unit Price"}, {"ITEMDISCPC", "Disc%"},
                                             {"TAXCODES", "Tax"},       {"AMOUNT", "Amount"},
                                             {"QTYRECV", "Recvd"},      {"FIELDCLOSE", "Clsd"},
                                             {"DEPTNO", "Department"},  {"PROJECTNO", "Project"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    for (int k = 1; k <= 10; ++k)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.ITEMRESERVED%1").arg(k), QStringLiteral("Resv%1").arg(k));
    std::vector<int> seqs;
    for (int c = 0; c < ColCount; ++c)
        seqs.push_back(TemplateSeq(c));
    ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, seqs, headers, ColReserved);
}

void TfrmPurchaseOrder::ShowHeader()
{
    FFilling = true;
    const TPurchaseOrderHeader& h = FModule->Header();
    edtPONo->setText(FModule->PONumberText);
    cbVendor->setCurrentIndex(cbVendor->findData(h.VendorID));
    edtDate->SetDate(h.PODate);
    if (h.Expected.Value() > 0)
        edtExpected->SetDate(h.Expected);
    else
        edtExpected->ClearDate();
    edtDescription->setText(h.Description);
    cbInclusiveTax->setChecked(h.InclusiveTax);
    cbInclusiveTax->setEnabled(h.VendorIsTaxable);
    cbClosed->setChecked(h.Closed);
    edtRate->setText(Amount(h.Rate));
    // A home-currency order keeps rate 1; so does one whose down payment was used.
    edtRate->setEnabled(h.VendorID > 0 && FModule->IsForeignCurrency() && h.DPUsed.Raw() == 0);
    edtDiscount->setText(h.CashDiscPC);
    edtFreight->setText(Amount(h.Freight));
    cbFreightAccnt->setCurrentIndex(std::max(0, cbFreightAccnt->findData(h.FreightAccnt)));
    QStringList shipTo;
    for (const QString& line : h.ShipTo)
        shipTo << line;
    while (!shipTo.isEmpty() && shipTo.back().isEmpty())
        shipTo.removeLast();
    if (listShipTo->toPlainText() != shipTo.join(QLatin1Char('\n')))
        listShipTo->setPlainText(shipTo.join(QLatin1Char('\n')));
    cboTerm->setCurrentIndex(std::max(0, cboTerm->findData(h.TermID)));
    cbShipVia->setCurrentIndex(std::max(0, cbShipVia->findData(h.ShipVia)));
    if (cbFOB->currentText() != h.FOB)
        cbFOB->setEditText(h.FOB);
    FillDPAccounts();
    cboDPAccount->setCurrentIndex(std::max(0, cboDPAccount->findData(h.DPAccount)));
    ApplyTemplateLayout();
    FShownLinesRead = FModule->LinesRead();
    const int currentRow = DBGrid1->currentRow();
    const int currentColumn = DBGrid1->currentColumn();
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    FFilling = false;
    EnsureEmptyRow();
    if (currentRow >= 0 && currentColumn >= 0)
        DBGrid1->setCurrentCell(std::min(currentRow, DBGrid1->rowCount() - 1), currentColumn);
    ShowTotals();
}

void TfrmPurchaseOrder::ShowTotals()
{
    const TPurchaseOrderHeader& h = FModule->Header();
    lblSubTotal->setText(Amount(h.SubTotal));
    lblTax->setText(Amount(h.Tax1DocAmount + h.Tax2DocAmount));
    lblTotal->setText(Amount(h.POAmount));
}

void TfrmPurchaseOrder::ShowLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TPurchaseOrderLine& l = FModule->Line(row);
    QString texts[ColCount] = {l.ItemNo,          l.Description, Amount(l.Quantity), l.ItemUnit,
                               Amount(l.UnitPrice), l.DiscPC,      l.TaxCodes,         Amount(l.Amount),
                               Amount(l.QtyRecv),   QString(),     CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", l.DeptID),
                               CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", l.ProjectID)};
    for (int k = 0; k < 10; ++k)
        texts[ColReserved + k] = l.Reserved[size_t(k)];
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        if (c == ColAmount || c == ColReceived)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColClosed) {
            item->setFlags((item->flags() & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable);
            item->setCheckState(l.Closed ? Qt::Checked : Qt::Unchecked);
        }
        if (c == ColQuantity || c == ColPrice || c == ColAmount || c == ColReceived)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmPurchaseOrder::EnsureEmptyRow()
{
    if (DBGrid1->rowCount() == FModule->LineCount()) {
        const bool filling = FFilling;
        FFilling = true;
        DBGrid1->insertRow(DBGrid1->rowCount());
        FFilling = filling;
    }
}

void TfrmPurchaseOrder::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    const bool accepted = RunGuarded([&] {
        if (row >= FModule->LineCount()) {
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            FModule->AppendLine(text);
            return;
        }
        switch (column) {
        case ColItem: FModule->SetLineItem(row, text); break;
        case ColDescription: FModule->SetLineDescription(row, text); break;
        case ColQuantity: FModule->SetLineQuantity(row, ParseAmount(text)); break;
        case ColUnit: FModule->SetLineUnit(row, text.trimmed().toUpper()); break;
        case ColPrice: FModule->SetLinePrice(row, ParseAmount(text)); break;
        case ColDiscount: FModule->SetLineDiscount(row, text); break;
        case ColTax: FModule->SetLineTaxCodes(row, text); break;
        case ColClosed: FModule->SetLineClosed(row, item && item->checkState() == Qt::Checked); break;
        case ColDept: FModule->SetLineDeptID(row, IDOfCode(FDatabase, "DEPARTMENT", "DEPTID", "DEPTNO", text)); break;
        case ColProject: FModule->SetLineProjectID(row, IDOfCode(FDatabase, "PROJECT", "PROJECTID", "PROJECTNO", text)); break;
        default:
            if (column >= ColReserved && column < ColCount)
                FModule->SetLineReserved(row, column - ColReserved, text);
            return;
        }
    });
    if (!accepted)
        FCellRefused = true;
    // The line shows what the order holds, also after a refusal.
    if (row < FModule->LineCount())
        ShowLine(row);
    else if (item) {
        const bool filling = FFilling;
        FFilling = true;
        item->setText(QString());
        FFilling = filling;
    }
    cbClosed->setChecked(FModule->Header().Closed);
    EnsureEmptyRow();
    ShowTotals();
    ShowAgainIfReread();
}

// The order was read again when the edit began (another clerk may have changed its lines): the
// whole window shows it anew, once the cell editor is done.
void TfrmPurchaseOrder::ShowAgainIfReread()
{
    if (FModule->LinesRead() == FShownLinesRead)
        return;
    FShownLinesRead = FModule->LinesRead();
    QMetaObject::invokeMethod(this, [this] { ShowHeader(); }, Qt::QueuedConnection);
}

// The header fields hand their text to the order when the clerk leaves them, or saves while
// still in one. A field refusing its text shows why (once: the message box taking the focus
// does not hand the same text over again).
namespace {
struct ApplyingField {
    bool& Flag;
    explicit ApplyingField(bool& flag) : Flag(flag) { Flag = true; }
    ~ApplyingField() { Flag = false; }
};
} // namespace

// An amount field hands its text over; the header then shows what the order holds (an amount
// refused shows the order's own again).
bool TfrmPurchaseOrder::ApplyShowingHeader(const std::function<void()>& apply)
{
    bool ok = true;
    {
        ApplyingField applying(FApplying);
        ok = RunGuarded(apply);
    }
    ShowHeader();
    return ok;
}

bool TfrmPurchaseOrder::ApplyDate()
{
    if (FApplying || FFilling || !edtDate->IsValidDate() || edtDate->Date() == FModule->Header().PODate)
        return true;
    ApplyingField applying(FApplying);
    return RunGuarded([&] { FModule->SetPODate(edtDate->Date()); });
}

bool TfrmPurchaseOrder::ApplyExpected()
{
    if (FApplying || FFilling || !edtExpected->IsValidDate() || edtExpected->Date() == FModule->Header().Expected)
        return true;
    ApplyingField applying(FApplying);
    return RunGuarded([&] { FModule->SetExpected(edtExpected->Date()); });
}

bool TfrmPurchaseOrder::ApplyRate()
{
    if (FApplying || FFilling || !edtRate->isEnabled())
        return true;
    return ApplyShowingHeader([&] {
        const Currency rate = ParseAmount(edtRate->text());
        if (rate != FModule->Header().Rate)
            FModule->SetRate(rate);
    });
}

bool TfrmPurchaseOrder::ApplyDiscount()
{
    if (FApplying || FFilling || edtDiscount->text().trimmed() == FModule->Header().CashDiscPC)
        return true;
    return ApplyShowingHeader([&] { FModule->SetCashDiscPC(edtDiscount->text()); });
}

bool TfrmPurchaseOrder::ApplyFreight()
{
    if (FApplying || FFilling)
        return true;
    return ApplyShowingHeader([&] {
        const Currency freight = ParseAmount(edtFreight->text());
        if (freight != FModule->Header().Freight)
            FModule->SetFreight(freight);
    });
}

// A cell editor or a header field still open hands its text over before the order is saved or
// left; false when it was refused.
bool TfrmPurchaseOrder::CommitOpenEditor()
{
    FCellRefused = false;
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != DBGrid1 && DBGrid1->isAncestorOf(focused))
        DBGrid1->setFocus();
    if (edtPONo->text().trimmed() != FModule->PONumberText)
        FModule->PONumberText = edtPONo->text().trimmed();
    if (FCellRefused)
        return false;
    if (focused == edtDate)
        return ApplyDate();
    if (focused == edtExpected)
        return ApplyExpected();
    if (focused == edtRate)
        return ApplyRate();
    if (focused == edtDiscount)
        return ApplyDiscount();
    if (focused == edtFreight)
        return ApplyFreight();
    return true;
}

void TfrmPurchaseOrder::Save()
{
    if (!CommitOpenEditor())
        return;
    if (edtDescription->text() != FModule->Header().Description &&
        !RunGuarded([&] { FModule->SetDescription(edtDescription->text()); }))
        return;
    if (RunGuarded([&] { FModule->SaveAndCommit(); }))
        ShowHeader();
}

// Enter moves one column right along the line, and from the tax codes on to the item of the
// next line, which is added at the end.
void TfrmPurchaseOrder::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    if (column < ColTax) {
        int next = column + 1;
        while (next < ColTax && DBGrid1->isColumnHidden(next))
            ++next;
        DBGrid1->setCurrentCell(row, next);
        return;
    }
    EnsureEmptyRow();
    if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, ColItem);
}

// Ctrl+B: the invoices and receipts made from the current line of a stored order.
void TfrmPurchaseOrder::ShowProceededBy()
{
    const int row = DBGrid1->currentRow();
    if (FModule->IsNewOrder() || row < 0 || row >= FModule->LineCount())
        return;
    RunGuarded([&] {
        TfrmPOHistory::ShowHistory(FDatabase, FModule->Header().PONo, FModule->Header().POID, FModule->Line(row).Seq,
                                   FUserID);
    });
}

// Ctrl+Del removes the current line after the clerk confirms it.
void TfrmPurchaseOrder::DeleteRow()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= FModule->LineCount()) {
        MessageDlg(ProjectResourceString::MSG_NO_RECORD_DELETE.Text(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (MessageDlg(Format(ShellText::MSG_DELETECONFIRM.Text(), {FModule->Line(row).ItemNo}), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    if (!RunGuarded([&] { FModule->DeleteLine(row); })) {
        ShowAgainIfReread();
        return;
    }
    if (FModule->LinesRead() != FShownLinesRead) {
        ShowHeader();
        return;
    }
    FFilling = true;
    DBGrid1->removeRow(row);
    FFilling = false;
    EnsureEmptyRow();
    ShowTotals();
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
void TfrmPurchaseOrder::FormCloseQuery(QObject* sender, bool& canClose)
{
    CommitOpenEditor();
    const bool mayClose = ConfirmCloseWithChanges(
        FModule->IsModified(),
        [&] {
            Save();
            return !FModule->IsModified();
        },
        [&] { RunGuarded([&] { FModule->Cancel(); }); });
    if (!mayClose) {
        canClose = false;
        return;
    }
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

void TfrmPurchaseOrder::keyPressEvent(QKeyEvent* event)
{
    if (IsSaveKey(event)) {
        RunOncePerPress(event, [this] { Save(); });
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

bool TfrmPurchaseOrder::eventFilter(QObject* watched, QEvent* event)
{
    // A combo box takes Ctrl+S for its keyboard search: the window saves instead.
    if ((watched == cbVendor || watched == cbFreightAccnt) && event->type() == QEvent::KeyPress &&
        IsSaveKey(static_cast<QKeyEvent*>(event)))
        return RunOncePerPress(static_cast<QKeyEvent*>(event), [this] { Save(); });
    // Esc in the FOB clears it rather than closing the window.
    const bool fob = cbFOB && (watched == cbFOB || watched == cbFOB->lineEdit());
    if (event->type() == QEvent::ShortcutOverride && fob &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete empties a term, shipment or down-payment account; Delete or Esc the FOB.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
            (watched == cboTerm || watched == cbShipVia || watched == cboDPAccount)) {
            RunGuarded([&] {
                if (watched == cboTerm)
                    FModule->SetTermID(0);
                else if (watched == cbShipVia)
                    FModule->SetShipVia(0);
                else
                    FModule->SetDPAccount(QString());
            });
            ShowHeader();
            return true;
        }
        if (fob && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete) &&
            key->modifiers() == Qt::NoModifier) {
            cbFOB->setEditText(QString());
            return true;
        }
        if ((watched == cboTerm || watched == cbShipVia || watched == cboDPAccount || fob ||
             watched == listShipTo) &&
            IsSaveKey(key))
            return RunOncePerPress(key, [this] { Save(); });
        // Enter moves on once the five ship-to lines are there.
        if (watched == listShipTo && IsPlainEnter(key) && listShipTo->document()->blockCount() >= 5) {
            focusNextChild();
            return true;
        }
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsSaveKey(key))
            return RunOncePerPress(key, [this] { Save(); });
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteRow(); });
        if (IsCtrlKey(key, Qt::Key_B))
            return RunOncePerPress(key, [this] { ShowProceededBy(); });
        if (IsPlainEnter(key)) {
            // After the cell editor has handed over its text (queued before this).
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}
