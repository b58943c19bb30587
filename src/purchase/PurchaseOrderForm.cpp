/*
 * Shows one purchase order for entry and keeps the order itself in FModule, a TdmPurchaseOrder;
 * the widgets hold only text on its way in or out. An edit goes from a field or cell handler
 * through RunGuarded into a setter of FModule, and ShowHeader, ShowLine and ShowTotals then
 * repaint from what the order holds, so a refused value gives way to the stored one. FFilling is
 * up while the code itself writes to widgets, and the change handlers return early on it. Commands
 * that leave or use the order call CommitOpenEditor first, then Save or SaveForCommand, and judge
 * success by IsNewOrder and IsModified. Pages opened for a new vendor, term, shipment or account
 * answer later through WndProc, which gives the result to the field noted as waiting.
 */
#include "purchase/PurchaseOrderForm.h"
#include "ui/SaveKey.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "ui/ExchangeRateForm.h"
#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/EntryLookups.h"
#include "purchase/POHistoryForm.h"
#include "purchase/LastPurchasePrice.h"
#include "core/ItemCons.h"
#include "purchase/PurchaseDocumentText.h"
#include "purchase/PurchaseLineSearch.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/PurchaseOrderSnapshot.h"
#include "purchase/PurchaseOrderText.h"
#include "core/PurchaseText.h"
#include "core/DocumentText.h"
#include "ui/ShowPage.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/FlowLayout.h"
#include "ui/PreviewButton.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "ui/AmountCells.h"
#include "ui/TypedAmount.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>

// Gives the entry of the template's grid that lays out a window column, or -1 for a column the
// template has no entry for. Column 4, the unit price, gives 3 because the unit in column 3 has
// none; column 14 is a custom field and gives 7 + 14 - 12 = 9. ApplyTemplateLayout calls this for
// each column, so the table must follow the order of the column constants.
int TfrmPurchaseOrder::TemplateSeq(int column)
{
    // The template's grid lists item 0, description 1, quantity 2, unit price 3, discount 4,
    // tax 5 and amount 6; the unit, what is received, the closing, the department and the
    // project are the window's own.
    static const int seqs[ColReserved] = {0, 1, 2, -1, 3, 4, 5, 6, -1, -1, -1, -1};
    // The custom fields are its entries 7 to 16.
    if (column >= ColReserved && column < ColCount)
        return 7 + column - ColReserved;
    return column >= 0 && column < ColReserved ? seqs[column] : -1;
}

// Builds the widgets, then the callbacks of FModule, then the connections, and opens the order
// last. The order of these stages matters: ShowHeader at the end reads nearly every widget, the
// lists and the language texts, so all of them must exist by then. A poID of -1 opens a new order,
// as the New button does.
TfrmPurchaseOrder::TfrmPurchaseOrder(QWidget* owner, TIBDatabase* database, int userID, int poID,
                                     const QString& reorderItemNo)
    : TfrmActivity(owner, TOwnLayout{}), FModule(std::make_unique<TdmPurchaseOrder>(nullptr, userID, nullptr, database)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmPurchaseOrder"));
    setWindowTitle(QStringLiteral("Purchase Order"));
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(1000, 580);

    // The object name given here is more than a label for tests or translation:
    // ApplyHeaderTemplate, ShowHeader and ShowTaxes find captions again with findChild under these
    // names. Renaming one without changing those lookups makes findChild return null, and several
    // callers use its result directly.
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* header = new QGridLayout;
    QLabel* lblVendor = label("lblVendor", "Ven&dor :");
    header->addWidget(lblVendor, 0, 0);
    edtVendNo = new QLineEdit(this);
    edtVendNo->setObjectName(QStringLiteral("edtVendNo"));
    edtVendNo->setMaxLength(30);
    edtVendNo->setMaximumWidth(110);
    cbVendor = new QComboBox(this);
    cbVendor->setObjectName(QStringLiteral("cbVendor"));
    cbVendor->setMinimumWidth(220);
    VendorCurr = new QLabel(this);
    VendorCurr->setObjectName(QStringLiteral("VendorCurr"));
    auto* vendorRow = new QHBoxLayout;
    vendorRow->addWidget(edtVendNo);
    vendorRow->addWidget(cbVendor, 1);
    vendorRow->addWidget(VendorCurr);
    header->addLayout(vendorRow, 0, 1);
    QLabel* lblPONo = label("lblPONo", "P&O No.");
    header->addWidget(lblPONo, 0, 2);
    edtPONo = new QLineEdit(this);
    edtPONo->setObjectName(QStringLiteral("edtPONo"));
    edtPONo->setMaxLength(30);
    header->addWidget(edtPONo, 0, 3);
    QLabel* lblDate = label("lblDate", "PO D&ate");
    header->addWidget(lblDate, 1, 2);
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    header->addWidget(edtDate, 1, 3);
    QLabel* lblExpected = label("lblExpected", "&Expected Date");
    header->addWidget(lblExpected, 2, 2);
    edtExpected = new TDateEdit(this);
    edtExpected->setObjectName(QStringLiteral("edtExpected"));
    header->addWidget(edtExpected, 2, 3);
    QLabel* lblDescription = label("lblDescription", "Description :");
    header->addWidget(lblDescription, 1, 0);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    header->addWidget(edtDescription, 1, 1);
    auto* checks = new QHBoxLayout;
    cbInclusiveTax = new QCheckBox(QStringLiteral("Tax Incl&usive"), this);
    cbInclusiveTax->setObjectName(QStringLiteral("cbInclusiveTax"));
    cbClosed = new QCheckBox(QStringLiteral("Closed"), this);
    cbClosed->setObjectName(QStringLiteral("cbClosed"));
    dbVendTaxable = new QCheckBox(QStringLiteral("Vendor is Ta&xable"), this);
    dbVendTaxable->setObjectName(QStringLiteral("dbVendTaxable"));
    lblStamp = new QLabel(this);
    lblStamp->setObjectName(QStringLiteral("lblStamp"));
    lblStamp->setStyleSheet(QStringLiteral("QLabel { color: #c0392b; font-weight: bold; border: 2px solid #c0392b; "
                                           "padding: 1px 6px; }"));
    lblStamp->hide();
    checks->addWidget(dbVendTaxable);
    checks->addWidget(cbInclusiveTax);
    checks->addWidget(cbClosed);
    checks->addStretch(1);
    checks->addWidget(lblStamp);
    QLabel* lblRate = label("lblRate", "Ra&te");
    header->addWidget(lblRate, 3, 2);
    edtRate = new QLineEdit(this);
    edtRate->setObjectName(QStringLiteral("edtRate"));
    edtRate->setAlignment(Qt::AlignRight);
    header->addWidget(edtRate, 3, 3);
    QLabel* lblShipTo = label("lblShipTo", "S&hip To.");
    header->addWidget(lblShipTo, 3, 0, Qt::AlignTop);
    listShipTo = new QPlainTextEdit(this);
    listShipTo->setObjectName(QStringLiteral("listShipTo"));
    // Tab leaves the ship-to memo as it leaves the one-line fields; without this a plain text
    // editor would put a tab character into the address.
    listShipTo->setTabChangesFocus(true);
    // Room for exactly the five lines that ApplyShipTo lets through: five line heights, the
    // document margin and the frame counted at top and bottom, and two pixels to spare.
    listShipTo->setFixedHeight(listShipTo->fontMetrics().lineSpacing() * 5 +
                               int(2 * listShipTo->document()->documentMargin()) + 2 * listShipTo->frameWidth() + 2);
    listShipTo->installEventFilter(this);
    header->addWidget(listShipTo, 3, 1, 3, 1);
    header->addWidget(label("lblAddress", "Address :"), 2, 0);
    listVendor = new QLineEdit(this);
    listVendor->setObjectName(QStringLiteral("listVendor"));
    listVendor->setReadOnly(true);
    listVendor->setFocusPolicy(Qt::NoFocus);
    header->addWidget(listVendor, 2, 1);
    header->addLayout(checks, 7, 1);
    QLabel* lblTerm = label("lblTerm", "Ter&m");
    header->addWidget(lblTerm, 4, 2);
    cboTerm = new QComboBox(this);
    cboTerm->setObjectName(QStringLiteral("cboTerm"));
    header->addWidget(cboTerm, 4, 3);
    QLabel* lblFOB = label("lblFOB", "FO&B");
    header->addWidget(lblFOB, 5, 2);
    cbFOB = new QComboBox(this);
    cbFOB->setObjectName(QStringLiteral("cbFOB"));
    cbFOB->setEditable(true);
    // A text typed here belongs to this order only; it is not added to the drop-down list when
    // Enter is pressed.
    cbFOB->setInsertPolicy(QComboBox::NoInsert);
    cbFOB->lineEdit()->setMaxLength(20);
    header->addWidget(cbFOB, 5, 3);
    QLabel* lblShipVia = label("lblShipVia", "Ship &Via");
    header->addWidget(lblShipVia, 6, 2);
    cbShipVia = new QComboBox(this);
    cbShipVia->setObjectName(QStringLiteral("cbShipVia"));
    header->addWidget(cbShipVia, 6, 3);
    header->addWidget(label("lblDPAccount", "DP Account"), 6, 0);
    cboDPAccount = new QComboBox(this);
    cboDPAccount->setObjectName(QStringLiteral("cboDPAccount"));
    header->addWidget(cboDPAccount, 6, 1);
    header->addWidget(label("lblTemplate", "Template"), 7, 2);
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    header->addWidget(cboTemplate, 7, 3);
    // The filter gives Delete its meaning of emptying the term, shipment or down-payment account.
    // A combo box that is not editable has no such key of its own.
    for (QComboBox* c : {cboTerm, cbShipVia, cboDPAccount, cboTemplate})
        c->installEventFilter(this);
    cbFOB->installEventFilter(this);
    // In an editable combo box the keyboard focus sits in the inner line edit, so the keys arrive
    // there; eventFilter therefore treats the box and its line edit as one field.
    cbFOB->lineEdit()->installEventFilter(this);
    header->setColumnStretch(1, 1);
    // The captions' access keys go to their fields.
    for (const auto& [caption, field] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {lblVendor, cbVendor}, {lblPONo, edtPONo}, {lblDate, edtDate}, {lblExpected, edtExpected},
             {lblRate, edtRate}, {lblShipTo, listShipTo}, {lblTerm, cboTerm}, {lblFOB, cbFOB},
             {lblShipVia, cbShipVia}, {lblDescription, edtDescription}})
        caption->setBuddy(field);
    // The order keeps a description of 2000 characters.
    edtDescription->setMaxLength(2000);
    edtPONo->setMinimumWidth(150);
    edtDate->setMinimumWidth(120);

    DBGrid1 = NewLineGrid(this, "DBGrid1", 1, ColCount);
    // The clerk cannot drag columns; their places come from the order's template and
    // PlaceOwnColumns. They can still differ from the logical order, which is why code that looks
    // for the next or first column on the screen goes through visualIndex and logicalIndex.
    DBGrid1->horizontalHeader()->setSectionsMovable(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The list of widths below has twelve entries, one for each column before the custom fields. A
    // new fixed column changes ColReserved and stops the build here until the list is looked at
    // again.
    static_assert(ColReserved == 12);
    SetColumnWidths(DBGrid1, {90, 170, 60, 50, 100, 60, 40, 110, 60, 40, 80, 80}, 100);
    // The custom fields only where the order's template shows them.
    for (int c = ColReserved; c < ColCount; ++c)
        DBGrid1->setColumnHidden(c, true);
    // Even rows are coloured.
    DBGrid1->setAlternatingRowColors(true);
    // Keys reach the grid and mouse events reach its viewport, so both are watched: the shortcuts
    // are handled on the first, the double click on a unit price on the second.
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    cbVendor->installEventFilter(this);
    // The unit is chosen among the item's units; the tax cell takes the company's tax letters,
    // the discount cell a discount formula.
    auto* cells = new TDocumentGridDelegate(DBGrid1);
    cells->ChoiceColumn = ColUnit;
    // The row is checked when the list is asked for, because the empty row under the lines has no
    // line in FModule. There the unit has nothing to choose from.
    cells->Choices = [this](int row) {
        return row < FModule->LineCount() ? ItemUnits(FDatabase, FModule->Line(row).ItemNo) : QStringList();
    };
    cells->TaxColumn = ColTax;
    // The letters are read once, when the window is built, and stay with the delegate.
    cells->TaxLetters = ReadCompany(database, [](TIBSQL& q) { return GetAllTaxCodes(q); });
    cells->DiscountColumn = ColDiscount;
    cells->KeyFilter = this;
    DBGrid1->setItemDelegate(cells);

    auto* totals = new QGridLayout;
    // Makes a caption and value pair and stores the value label through the reference. The caption
    // keeps the given name and the value gets "Value" after it, so "lblTax" finds the caption and
    // "lblTaxValue" the figure; ShowTaxes relies on getting the caption under the bare name.
    const auto total = [&](int row, const char* name, const char* caption, QLabel*& value) {
        totals->addWidget(label(name, caption), row, 0, Qt::AlignRight);
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name) + QStringLiteral("Value"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(140);
        totals->addWidget(value, row, 1);
    };
    total(0, "lblSubTotal", "Sub Total :", lblSubTotal);
    totals->addWidget(label("lblDiscount", "Discount :"), 1, 0, Qt::AlignRight);
    edtDiscount = new QLineEdit(this);
    edtDiscount->setObjectName(QStringLiteral("edtDiscount"));
    edtDiscount->setAlignment(Qt::AlignRight);
    edtDiscount->setMaxLength(60);
    edtDiscount->setMaximumWidth(140);
    dbeDiscount = new QLineEdit(this);
    dbeDiscount->setObjectName(QStringLiteral("dbeDiscount"));
    dbeDiscount->setAlignment(Qt::AlignRight);
    dbeDiscount->setMaximumWidth(140);
    auto* discount = new QHBoxLayout;
    discount->addStretch(1);
    discount->addWidget(edtDiscount);
    discount->addWidget(label("Label17", "% ="));
    discount->addWidget(dbeDiscount);
    totals->addLayout(discount, 1, 1);
    totals->addWidget(label("lblFreight", "Est. Freight :"), 2, 0, Qt::AlignRight);
    cbFreightAccnt = new QComboBox(this);
    cbFreightAccnt->setObjectName(QStringLiteral("cbFreightAccnt"));
    edtFreight = new QLineEdit(this);
    edtFreight->setObjectName(QStringLiteral("edtFreight"));
    edtFreight->setAlignment(Qt::AlignRight);
    edtFreight->setMaximumWidth(140);
    cbFreightAccnt->setMinimumWidth(220);
    cbFreightAccnt->installEventFilter(this);
    totals->addWidget(edtFreight, 2, 1, Qt::AlignRight);
    totals->addWidget(label("stFgtAccount", "Freight Account :"), 3, 0, Qt::AlignRight);
    totals->addWidget(cbFreightAccnt, 3, 1, Qt::AlignRight);
    // The account follows the freight it books.
    QWidget::setTabOrder(edtFreight, cbFreightAccnt);
    total(4, "lblTax", "Tax", lblTax);
    total(5, "lblTax2", "Tax", lblTax2);
    total(6, "lblTotal", "Total :", lblTotal);
    lblTaxInc = label("lblTaxInc", "");
    totals->addWidget(lblTaxInc, 7, 1, Qt::AlignRight);
    totals->setColumnStretch(0, 1);

    btnRequisition = new QPushButton(QStringLiteral("&Requisition"), this);
    btnRequisition->setObjectName(QStringLiteral("btnRequisition"));
    btnRequisition->setIcon(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_ArrowDown));
    // Must come after the grid, which it attaches the grid commands to, and before the layout
    // below, which uses the Down Payment, Make Invoice, Memorize and From Project buttons it
    // creates.
    BuildCommands();
    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    // The buttons go on a further line, at the right, when the window is narrow.
    auto* buttons = new TFlowLayout;
    auto* moving = new QHBoxLayout;
    auto* entry = new QHBoxLayout;
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { PrintOrder(onScreen); });
    btnPreview = preview.Button;
    // The order's own access keys of its two ways to print.
    preview.Preview->setText(QStringLiteral("Previe&w"));
    preview.Printer->setText(QStringLiteral("&Printer"));
    lblFooter = label("lblFooter", "");
    buttons->AddWidget(lblFooter);
    buttons->AddStretch();
    const TNavigationButtons navigation = NewNavigationButtons(this);
    btnPrevious = navigation.Previous;
    btnNext = navigation.Next;
    moving->addWidget(btnPrevious);
    moving->addWidget(btnNext);
    moving->addWidget(btnPreview);
    entry->addWidget(btnSave);
    entry->addWidget(btnNew);
    entry->addWidget(btnClose);
    buttons->AddLayout(moving);
    buttons->AddStretch();
    buttons->AddLayout(entry);
    // The order's commands stand beside the totals.
    auto* commands = new QGridLayout;
    commands->addWidget(btnRequisition, 0, 0);
    commands->addWidget(FromProjectButton.Button, 0, 1);
    commands->addWidget(MemorizeButton.Button, 1, 0);
    commands->addWidget(btnDownPayment, 1, 1);
    commands->addWidget(MakeInvoiceButton.Button, 2, 0);
    // The five buttons stretch alike, so the two columns of commands line up whatever the length
    // of their captions in the chosen language.
    for (QWidget* w : {static_cast<QWidget*>(btnRequisition), static_cast<QWidget*>(FromProjectButton.Button),
                       static_cast<QWidget*>(MemorizeButton.Button), static_cast<QWidget*>(btnDownPayment),
                       static_cast<QWidget*>(MakeInvoiceButton.Button)})
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* footer = new QHBoxLayout;
    footer->addLayout(commands);
    footer->addLayout(totals, 1);
    commands->setAlignment(Qt::AlignTop);
    auto* main = new QVBoxLayout(this);
    // The document's title, as its printed form names it.
    lbPurchase = label("lbPurchase", "Purchase Order");
    QFont titleFont = lbPurchase->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    lbPurchase->setFont(titleFont);
    main->addWidget(lbPurchase);
    main->addLayout(header);
    // The lines on their tab, whose caption counts them and tells the current one.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab is no stop of the Tab key between the header and the lines.
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* linesPage = new QWidget;
    linesPage->setObjectName(QStringLiteral("TabSheet1"));
    auto* linesLayout = new QVBoxLayout(linesPage);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->addWidget(DBGrid1);
    PageControl1->addTab(linesPage, QStringLiteral("Items"));
    main->addWidget(PageControl1, 1);
    main->addLayout(footer);
    main->addLayout(buttons);

    // Created before the callbacks and lists, since the window caption, the "new" entries of the
    // lists and the totals all ask it for their texts.
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // The callbacks are how the order talks back to the window: questions, messages and news of a
    // reload. They are set before ConnectDatabase and OpenOrder, so that whatever those two calls
    // raise already has somewhere to go.
    TdmPurchaseOrder& dm = *FModule;
    // Ignores the text passed in and builds the title from the state of the order: the caption for
    // a new one, otherwise the caption followed by the number from the header.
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
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrOk;
    };
    dm.OnMessage = [](const QString& text) { MessageDlg(text, TMsgDlgType::mtError, mbOK); };
    dm.OnSelectRequisition = [this](QStringList& list, bool askUser) { ChooseRequisitions(list, askUser); };
    dm.OnSetMsgDialog = [](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
        return MessageDlg(text, type, buttons);
    };
    // A requisition line without an item: the clerk picks the item to order, or none to skip it.
    dm.OnChooseItemForBlankLine = [this](const QString&) {
        QString chosen;
        RunGuarded([&] { SearchPurchaseItem(FDatabase, QString(), chosen); });
        return chosen;
    };
    // Held in a member rather than called directly; the grid commands reach it through a lambda
    // that reads the member at the time of the call, so a later change of OpenPage holds for them
    // too.
    OpenPage = OpenPageWith;

    edtPONo->installEventFilter(this);
    for (QLineEdit* e : {edtDiscount, dbeDiscount, edtRate})
        e->installEventFilter(this);
    // The number never holds a quote: one typed is dropped, one pasted taken out.
    connect(edtPONo, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The number typed puts the order into edit: a closed or fully received one refuses and
        // keeps its number.
        if (!RunGuarded([&] { FModule->EditNumber(); })) {
            // The refusal puts the stored number back into both the field and PONumberText; left
            // alone, the typed number would be taken up by the next save. The flag is saved and
            // restored instead of simply cleared, because this may run while a caller has it
            // raised.
            const bool filling = FFilling;
            FFilling = true;
            FModule->PONumberText = FModule->Header().PONo;
            edtPONo->setText(FModule->PONumberText);
            FFilling = filling;
            return;
        }
        if (!text.contains(QLatin1Char('\'')))
            return;
        // The cursor moves back by the number of quotes to its left, since those characters
        // vanish. With A'B'C and the cursor at 4 there are two quotes before it, so it lands at 2
        // in ABC, still between B and C.
        const int cursor = edtPONo->cursorPosition() - int(text.left(edtPONo->cursorPosition()).count(QLatin1Char('\'')));
        edtPONo->setText(QString(text).remove(QLatin1Char('\'')));
        edtPONo->setCursorPosition(cursor);
    });
    // The number stays in PONumberText, trimmed, and is not written into the header here.
    // ShowHeader shows PONumberText, so a number typed but not yet saved survives a repaint of the
    // window.
    connect(edtPONo, &QLineEdit::editingFinished, this, [this] { FModule->PONumberText = edtPONo->text().trimmed(); });
    // Compared first, so that merely passing through the field does not count as a change of the
    // order.
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        if (edtDescription->text() != FModule->Header().Description)
            RunGuarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] { ApplyDate(); });
    connect(edtExpected, &QLineEdit::editingFinished, this, [this] { ApplyExpected(); });
    // The signal activated comes only from a choice by the clerk, not from setCurrentIndex.
    // ShowHeader can therefore select entries freely without a choice being handed back to the
    // order; the same holds for the other lists connected this way.
    connect(cbVendor, &QComboBox::activated, this, [this](int) {
        if (!ChoseNewEntry(cbVendor, PendingVendor))
            VendorChosen();
    });
    connect(edtVendNo, &QLineEdit::editingFinished, this, [this] { ApplyVendorNumber(); });
    // As with the lists, clicked is not sent when setChecked is called, so repainting the header
    // does not write to the order. ShowHeader follows in either case and puts the tick back if the
    // order refused the change.
    connect(dbVendTaxable, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([&] { FModule->SetVendorIsTaxable(checked); });
        ShowHeader();
    });
    connect(cboTemplate, &QComboBox::activated, this, [this](int) {
        RunGuarded([&] { FModule->SetTemplateID(cboTemplate->currentData().toInt()); });
        ShowHeader();
    });
    connect(dbeDiscount, &QLineEdit::editingFinished, this, [this] { ApplyCashDiscount(); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Navigate(false); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Navigate(true); });
    connect(edtRate, &QLineEdit::editingFinished, this, [this] { ApplyRate(); });
    connect(edtDiscount, &QLineEdit::editingFinished, this, [this] { ApplyDiscount(); });
    connect(edtFreight, &QLineEdit::editingFinished, this, [this] { ApplyFreight(); });
    // A freight being typed shows its account at once, so that Tab goes on to it.
    connect(edtFreight, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Looks for a digit other than 0 instead of parsing, as the text may be half typed: "0.00"
        // and an empty field hide the account, "0.5" shows it. ShowHeader later decides by the
        // amount the order holds.
        const bool freight = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
        cbFreightAccnt->setVisible(freight);
        findChild<QWidget*>(QStringLiteral("stFgtAccount"))->setVisible(freight);
    });
    connect(cbFreightAccnt, &QComboBox::activated, this, [this](int) {
        if (ChoseNewEntry(cbFreightAccnt, PendingFreight))
            return;
        RunGuarded([&] { FModule->SetFreightAccnt(cbFreightAccnt->currentData().toString()); });
        ShowHeader();
    });
    // A text editor sends textChanged for text set by code as well, so ApplyShipTo has to check
    // FFilling itself.
    connect(listShipTo, &QPlainTextEdit::textChanged, this, [this] { ApplyShipTo(); });
    connect(cboTerm, &QComboBox::activated, this, [this](int) {
        if (ChoseNewEntry(cboTerm, PendingTerm))
            return;
        RunGuarded([&] { FModule->SetTermID(cboTerm->currentData().toInt()); });
        ShowHeader();
    });
    connect(cbShipVia, &QComboBox::activated, this, [this](int) {
        if (ChoseNewEntry(cbShipVia, PendingShipVia))
            return;
        RunGuarded([&] { FModule->SetShipVia(cbShipVia->currentData().toInt()); });
        ShowHeader();
    });
    // This signal comes for typing, for a choice from the list and for text set by ShowHeader. The
    // FFilling test and the comparison with the header leave only real changes, and a refusal
    // repaints the stored text.
    connect(cbFOB, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!FFilling && text != FModule->Header().FOB && !RunGuarded([&] { FModule->SetFOB(text); }))
            ShowHeader();
    });
    connect(cboDPAccount, &QComboBox::activated, this, [this](int) {
        if (ChoseNewEntry(cboDPAccount, PendingDPAccount))
            return;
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
    // Sent also when ShowLine or ShowHeader puts items into the grid; CellChanged returns at once
    // while FFilling is up. Any new code that writes cells has to raise the flag or its texts will
    // be taken for typed values.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { UpdateLineCaption(); });
    connect(btnRequisition, &QPushButton::clicked, this, [this] {
        CommitOpenEditor();
        // The count before is also the row of the first line taken, as rows start at 0: with 3
        // lines before and 5 after, the keyboard goes to row 3, the fourth line. If the count did
        // not grow, the focus stays where it is.
        const int before = FModule->LineCount();
        RunGuarded([&] { FModule->GetFromRequisition(false); });
        ShowHeader();
        // The lines taken want the vendor's prices: the keyboard goes to the price of the first.
        if (FModule->LineCount() > before) {
            DBGrid1->setFocus(Qt::OtherFocusReason);
            DBGrid1->setCurrentCell(before, ColPrice);
        }
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Save();
        // Save reports nothing, so the state of the order tells whether it went through. An order
        // still new or still modified stays on the screen, and the clerk does not lose what was
        // entered.
        if (!FModule->IsNewOrder() && !FModule->IsModified()) {
            RunGuarded([&] {
                FModule->OpenOrder(-1);
                ShowHeader();
            });
            // Outside the guarded call, so the vendor number gets the focus even when opening the
            // new order failed.
            edtVendNo->setFocus();
        }
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    LanguageForm1->LoadLanguage();
    // The buttons show their ticked choice in the window's language.
    for (const TChoiceButton* b : {&MakeInvoiceButton, &MemorizeButton, &FromProjectButton})
        b->Check(b->Checked());
    // An order another clerk changed is read again at the first change, and the clerk is told.
    dm.InformRefreshToUser = true;
    dm.ShipToCompanyAddress = true;
    // The department warning of a save: yes goes on, no stops the save at the lines.
    const TDepartmentWarningHooks departmentWarning = DepartmentWarningHooks(this);
    dm.OnMessageConfirmWithCheckBox = departmentWarning.Confirm;
    dm.OnSetFocusComponent = departmentWarning.Focus;
    // The day's rate of a foreign vendor's currency, asked once the vendor is shown.
    dm.OnGetRate = [this](const QString& currencyName) {
        // Queued, so that the setter that asked for the rate returns first and the window has the
        // new vendor in it when the dialog appears. The call is bound to this window, and Qt drops
        // it if the window is destroyed before it runs.
        QMetaObject::invokeMethod(
            this, [this, currencyName] {
                // Time passes between the request and this call, and the clerk may have begun to
                // close the window.
                if (Closing())
                    return;
                // A copy, which the dialog fills in by reference. The order gets it only when the
                // dialog was confirmed and the rate really differs; a cancelled question changes
                // nothing.
                Currency rate = FModule->Header().Rate;
                if (AskDocumentRate(this, currencyName, rate) && rate != FModule->Header().Rate)
                    RunGuarded([&] { FModule->SetRate(rate); });
                ShowHeader();
            },
            Qt::QueuedConnection);
    };
    dm.OnOrderReloaded = [this] { ShowHeader(); };
    // What receipts, bills and payments move on the shown order, and master records another
    // clerk removed from the order being entered, show at once; so do the company's settings.
    dm.OnRowsRefreshed = [this] { ShowHeader(); };
    dm.OnSetFooterInfo = [this](const QString& text) { lblFooter->setText(text); };
    dm.OnPlaySound = [] { PlayDocumentSavedSound(); };
    dm.OnCekPreferences = [this] { ShowFixedColumns(); };
    // A changed template refills only the template list, any other event the vendor, freight, term
    // and shipment lists. Refilling clears the selections, which is why ShowHeader follows and
    // picks the entries of the current order again.
    dm.OnLookupChanged = [this](const QString& eventName) {
        if (eventName == QLatin1String("TEMPLATE"))
            FillTemplates();
        else
            FillLookups();
        ShowHeader();
    };
    // The lists are filled after this and before OpenOrder, since ShowHeader finds the order's
    // vendor, term and template by searching them.
    dm.ConnectDatabase();
    FillLookups();
    FillTemplates();
    // These two are suggestions only; the field is editable and takes another text of up to 20
    // characters.
    cbFOB->addItem(LanguageForm1->LanguageText(QStringLiteral("ShippingPoint"), QStringLiteral("Shipping Point")));
    cbFOB->addItem(LanguageForm1->LanguageText(QStringLiteral("Destination"), QStringLiteral("Destination")));
    // Has to be set before OpenOrder, which comes next but one; the item to reorder is part of
    // what the module knows when the order opens.
    dm.AutoInsertItemNo = reorderItemNo;
    // Queued, so the focus moves to Save after the event being handled has finished and is not
    // taken back by it.
    dm.OnButtonOKFocus = [this] { QMetaObject::invokeMethod(btnSave, [this] { btnSave->setFocus(); }, Qt::QueuedConnection); };
    // Not wrapped in RunGuarded, unlike the later calls of OpenOrder: an exception from it leaves
    // the constructor and no window comes about.
    dm.OpenOrder(poID);
    ShowHeader();
    AfterConstruction();
}

// Silences the fields before anything is torn down. FModule is a member and goes as soon as this
// body ends, while the child widgets live until the base class destroys them; a field losing the
// focus in between would send editingFinished to a handler that uses the order already gone. A new
// field with a handler that reaches FModule belongs in this list.
TfrmPurchaseOrder::~TfrmPurchaseOrder()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtPONo, cbVendor, edtDate, edtExpected, edtDescription,
                                                       cbInclusiveTax, cbClosed, edtRate, edtDiscount, edtFreight,
                                                       cbFreightAccnt, listShipTo, cboTerm, cbFOB, cbShipVia,
                                                       cboDPAccount, DBGrid1, edtVendNo, dbVendTaxable,
                                                       cboTemplate, dbeDiscount})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

Currency TfrmPurchaseOrder::ParseAmount(const QString& text) const
{
    return ParseTypedAmount(text);
}


// The down-payment accounts an order of the vendor's currency can keep its down payments on:
// leaf accounts of the down-payment kind in use; read again when the currency changes.
void TfrmPurchaseOrder::FillDPAccounts()
{
    // The list depends on the currency alone, so it is read again only when that differs from the
    // last one. ShowHeader can thus call this at every repaint without a query each time.
    // FillLookups sets FDPAccountsCurrency to -1 to force a new reading after accounts have
    // changed.
    const int currency = FModule->Header().CurrencyID;
    if (currency == FDPAccountsCurrency)
        return;
    FDPAccountsCurrency = currency;
    cboDPAccount->clear();
    // The blank entry has to be the first: ShowHeader falls back to index 0 when the order has no
    // account, and that must show as nothing chosen.
    cboDPAccount->addItem(QString(), QString());
    // A short transaction of its own, committed as soon as the list is filled, so the reading does
    // not depend on the transaction the order works in.
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    // The subquery leaves out each account that is the parent of another. The currency is a
    // parameter, so an order in another currency gets another list.
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 8 and "
                                    "coalesce(g.SUSPENDED, 0) = 0 and g.CURRENCYID = ? and not exists (select 1 from "
                                    "GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) order by g.ACCOUNTNAME"),
                  {currency});
    for (; !q.Eof(); q.Next())
        cboDPAccount->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                              q.Fields(0).AsString());
    q.Close();
    t.Commit();
    // The value must stay equal to NewEntry further down, because ChoseNewEntry recognises the
    // choice by this text and KeepListed looks for it as well.
    cboDPAccount->addItem(LanguageForm1->LanguageText(QStringLiteral("NewGLAccount"), QStringLiteral("<New GL Account>")),
                          QStringLiteral("<new>"));
}

// The ship-to lines as typed: five at most, each as long as the order keeps it.
void TfrmPurchaseOrder::ApplyShipTo()
{
    if (FFilling)
        return;
    // Works on a copy of the text and runs at every keystroke, so the order has the address
    // without waiting for the clerk to leave the memo.
    QStringList lines = listShipTo->toPlainText().split(QLatin1Char('\n'));
    // The memo shows what the order keeps: five lines of 35 characters at most. What goes
    // beyond is taken off as it is typed or pasted, the cursor staying where it was.
    bool cut = lines.size() > 5;
    // Only the lines at the end go. Seven pasted lines lose the sixth and seventh, and the first
    // five are then cut to length one by one.
    while (lines.size() > 5)
        lines.removeLast();
    for (QString& line : lines)
        if (line.size() > 35) {
            line.truncate(35);
            cut = true;
        }
    if (cut) {
        // The cursor is clamped to the text that is left. After a paste of seven lines it stands
        // in block 6, which becomes block 4, the last of five; a column of 40 in a line cut to 35
        // becomes 35.
        const int block = std::min(listShipTo->textCursor().blockNumber(), int(lines.size()) - 1);
        const int column = std::min(listShipTo->textCursor().positionInBlock(), int(lines[block].size()));
        // Without the flag setPlainText would send textChanged and enter this method again in the
        // middle of the correction. It can be cleared afterwards without saving its old value,
        // because the method returned at the top if it was up.
        FFilling = true;
        listShipTo->setPlainText(lines.join(QLatin1Char('\n')));
        QTextCursor cursor(listShipTo->document()->findBlockByNumber(block));
        // A cursor made from a block stands at the start of that block, so adding the column gives
        // the position in the whole text.
        cursor.setPosition(cursor.position() + column);
        listShipTo->setTextCursor(cursor);
        FFilling = false;
    }
    // All five lines are written, the missing ones as empty texts. Writing only the lines present
    // would leave the old text of a line the clerk has deleted in the order.
    const bool ok = RunGuarded([&] {
        for (int i = 0; i < 5; ++i)
            FModule->SetShipTo(i, i < lines.size() ? lines[i] : QString());
    });
    if (!ok)
        ShowHeader();
}

void TfrmPurchaseOrder::PrintOrder(bool preview)
{
    // The right to print is asked before the save, so a clerk without it does not store the order
    // by pressing Preview.
    if (!FModule->CanPrint()) {
        MessageDlg(ProjectResourceString::strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    // Read before the busy scope begins and before anything is saved; the number goes into the
    // print job further down.
    const int maxDetail = InventoryLinesPerPage();
    // Lives to the end of the method, so the save and the printing count as one busy stretch.
    // ShowCommandStates asks FBusy.Idle() and keeps the buttons disabled in the meantime.
    const TBusyCommands::TScope busy(FBusy);
    // What is on the screen is saved and committed first; an order whose save failed prints
    // nothing.
    Save();
    if (FModule->IsNewOrder() || FModule->IsModified())
        return;
    // Filled only after the save, because a new order has its POID, and possibly its final title,
    // only then. The document is printed from the database by that key and not from the widgets.
    TDocumentPrint print;
    print.TemplateID = FModule->Header().TemplateID;
    print.KeyVariable = QStringLiteral("POID");
    print.KeyValue = FModule->Header().POID;
    print.MaxDetail = maxDetail;
    print.Caption = windowTitle();
    print.Preview = preview;
    FBusy.Run([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

// On a refusal the list goes back to the vendor of the order. ShowHeader then runs in both cases,
// since a new vendor can change the currency, the taxable mark, the rate field and the
// down-payment accounts.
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
    // Laying out the columns reads the template from the database, so it is done once for each
    // change of template and skipped at other repaints. Something that alters columns or captions
    // outside this method is therefore not undone by the next ShowHeader.
    const int templateID = FModule->Header().TemplateID;
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    // One pair for each fixed column, the name its translated title is found under and the English
    // text to fall back on. The position in the table is the column, so the rows must stay in the
    // order of the column constants.
    const char* const titles[ColReserved][2] = {{"ITEMNO", "Item"},        {"ITEMOVDESC", "Description"},
                                             {"QUANTITY", "Qty"},       {"ITEMUNIT", "Unit"},
                                             {"BRUTOUNITPRICE", "Unit Price"}, {"ITEMDISCPC", "Disc%"},
                                             {"TAXCODES", "Tax"},       {"AMOUNT", "Amount"},
                                             {"QTYRECV", "Received"},   {"FIELDCLOSE", "Closed"},
                                             {"DEPTNO", "Dept."},       {"PROJECTNO", "Project"}};
    QStringList headers = GridTitles("DBGrid1", titles);
    // Titles ITEMRESERVED1 to ITEMRESERVED10 are added behind the twelve fixed ones, so the title
    // of custom field k sits at index 11 + k, which is its column.
    for (int k = 1; k <= 10; ++k)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.ITEMRESERVED%1").arg(k), QStringLiteral("Resv%1").arg(k));
    // The template is told for each column which of its entries applies; a -1 from TemplateSeq
    // marks the columns of the window itself.
    std::vector<int> seqs;
    for (int c = 0; c < ColCount; ++c)
        seqs.push_back(TemplateSeq(c));
    ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, seqs, headers, ColReserved);
    // After the template has placed its columns, the unit is put with the quantity and the
    // received, department, project and closed columns get their places. Done earlier, the
    // template's own placing would disturb it.
    PlaceOwnColumns(DBGrid1, ColQuantity, ColUnit, {ColReceived, ColDept, ColProject, ColClosed});
    ApplyHeaderTemplate(templateID);
}

// Applies captions and visibility from the template to the fields around the grid. A field the
// template does not list is shown with its design caption, so changing from a template that hides
// a field to one silent about it brings the field back.
void TfrmPurchaseOrder::ApplyHeaderTemplate(int templateID)
{
    const auto named = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    // Section and Seq are the key of the template entry. Caption is the widget whose text the
    // entry replaces, and Shown are the widgets that appear or vanish together with it.
    struct Field {
        int Section, Seq;
        QWidget* Caption;
        std::vector<QWidget*> Shown;
    };
    // An empty list of widgets means the template decides only the caption. The two tax boxes
    // depend on the vendor and are shown or hidden by ShowVendor, the rate on the currency and by
    // ShowHeader; listing them here would let the template override those rules.
    const Field fields[] = {
        {0, 0, lbPurchase, {lbPurchase}},
        {0, 1, named("lblVendor"), {named("lblVendor"), edtVendNo, cbVendor, VendorCurr}},
        {0, 2, named("lblShipTo"), {named("lblShipTo"), listShipTo}},
        {0, 3, named("lblDate"), {named("lblDate"), edtDate}},
        {0, 4, named("lblPONo"), {named("lblPONo"), edtPONo}},
        {0, 5, nullptr, {named("lblAddress"), listVendor}},
        {0, 6, dbVendTaxable, {}},
        {1, 0, named("lblTerm"), {named("lblTerm"), cboTerm}},
        {1, 1, named("lblFOB"), {named("lblFOB"), cbFOB}},
        {1, 2, named("lblShipVia"), {named("lblShipVia"), cbShipVia}},
        {1, 3, named("lblExpected"), {named("lblExpected"), edtExpected}},
        {1, 4, cbInclusiveTax, {}},
        {1, 5, named("lblRate"), {}},
        {3, 0, named("lblSubTotal"), {named("lblSubTotal"), lblSubTotal}},
        {3, 1, named("lblDiscount"), {named("lblDiscount"), edtDiscount, named("Label17"), dbeDiscount}},
        {3, 4, named("lblFreight"), {named("lblFreight"), edtFreight}},
        {3, 5, named("lblTotal"), {named("lblTotal"), lblTotal}},
        {3, 13, named("lblDescription"), {named("lblDescription"), edtDescription}},
    };
    const TTemplateLayout listed = ReadTemplateLayout(FDatabase, templateID);
    const auto setText = [](QWidget* w, const QString& text) {
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(text);
    };
    const auto textOf = [](QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        return QString();
    };
    for (const Field& f : fields) {
        // Keeps the caption as it was before a template first replaced it. The test for an
        // existing entry is essential: at the second template the widget already shows the first
        // one's text, and storing that would lose the design caption.
        if (f.Caption && !FDesignCaptions.contains(f.Caption))
            FDesignCaptions.insert(f.Caption, textOf(f.Caption));
        // An entry with an empty caption still decides the visibility; the text then falls back to
        // the design caption. An entry with a caption and Visible off renames the field and hides
        // it.
        const auto found = listed.find({f.Section, f.Seq});
        const bool has = found != listed.end();
        if (f.Caption)
            setText(f.Caption, has && !found->second.Caption.isEmpty() ? found->second.Caption : FDesignCaptions.value(f.Caption));
        for (QWidget* w : f.Shown)
            if (w)
                w->setVisible(!has || found->second.Visible);
    }
    // Entries 2 and 3 of section 3 are the two taxes. They are only noted here, because a tax row
    // also depends on the order being taxed by it; ShowTaxes combines both conditions, and runs
    // next so that the new template takes effect.
    for (int k = 0; k < 2; ++k) {
        const auto found = listed.find({3, 2 + k});
        FTaxHidden[k] = found != listed.end() && !found->second.Visible;
    }
    ShowTaxes();
}

// Repaints the whole window from the order and is the common ending of most handlers, after
// success and refusal alike. It changes no data of the order. Because it rebuilds each grid row, a
// caller that may still be inside a cell editor queues it, as ShowAgainIfReread does.
void TfrmPurchaseOrder::ShowHeader()
{
    FFilling = true;
    const TPurchaseOrderHeader& h = FModule->Header();
    // PONumberText and not the PONo of the header: the number the clerk has typed counts until the
    // save decides on it.
    edtPONo->setText(FModule->PONumberText);
    // Has to precede findData in the next step. A vendor suspended since is not in the list
    // FillLookups read, and without adding it the order would appear to have no vendor.
    KeepListed(cbVendor, h.VendorID, QStringLiteral("select PERSONNO || ' - ' || NAME from PERSONDATA where ID = ?"));
    cbVendor->setCurrentIndex(cbVendor->findData(h.VendorID));
    ShowVendor();
    dbVendTaxable->setChecked(h.VendorIsTaxable);
    cboTemplate->setCurrentIndex(cboTemplate->findData(h.TemplateID));
    dbeDiscount->setText(Amount(h.CashDiscount));
    // The stamp of a fully received or a closed order; a fully received one is not reopened.
    lblStamp->setText(h.Proceed ? LanguageForm1->LanguageText(QStringLiteral("FullReceived"), QStringLiteral("FULL RECEIVED"))
                                : LanguageForm1->LanguageText(QStringLiteral("ClosedStamp"), QStringLiteral("CLOSED")));
    // An order without vendor carries no stamp. When it is both fully received and closed, the
    // text chosen above is the one for fully received.
    lblStamp->setVisible(h.VendorID > 0 && (h.Proceed || h.Closed));
    cbClosed->setEnabled(!h.Proceed);
    edtDate->SetDate(h.PODate);
    // A value of 0 means that no date is expected. It is shown as an empty field and not as the
    // calendar day that number would give.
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
    KeepListed(cbFreightAccnt, h.FreightAccnt,
               QStringLiteral("select GLACCOUNT || ' - ' || ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"));
    // findData returns -1 when nothing matches; the bound turns that into 0, the blank entry at
    // the top. The term, shipment and down-payment lists below work the same way, while the vendor
    // list has no blank entry and uses -1 to show nothing.
    cbFreightAccnt->setCurrentIndex(std::max(0, cbFreightAccnt->findData(h.FreightAccnt)));
    // The freight account is asked for once the order has a freight.
    const bool freight = h.Freight.Raw() != 0;
    cbFreightAccnt->setVisible(freight);
    findChild<QWidget*>(QStringLiteral("stFgtAccount"))->setVisible(freight);
    QStringList shipTo;
    for (const QString& line : h.ShipTo)
        shipTo << line;
    // Only blank lines at the end are dropped, so an address of A, blank, B, blank, blank shows as
    // three lines with its gap kept in the middle.
    while (!shipTo.isEmpty() && shipTo.back().isEmpty())
        shipTo.removeLast();
    // Left alone when equal, since ApplyShipTo has already given the order the text. Setting it
    // again would throw the cursor to the start and empty the undo list.
    if (listShipTo->toPlainText() != shipTo.join(QLatin1Char('\n')))
        listShipTo->setPlainText(shipTo.join(QLatin1Char('\n')));
    cboTerm->setCurrentIndex(std::max(0, cboTerm->findData(h.TermID)));
    cbShipVia->setCurrentIndex(std::max(0, cbShipVia->findData(h.ShipVia)));
    if (cbFOB->currentText() != h.FOB)
        cbFOB->setEditText(h.FOB);
    // Must run before the account is selected, because a change of currency empties and refills
    // the list.
    FillDPAccounts();
    cboDPAccount->setCurrentIndex(std::max(0, cboDPAccount->findData(h.DPAccount)));
    // Runs before the rate and ShowFixedColumns on purpose. The template may show a column or
    // field, and the steps after it hide what does not apply to this order or company; the other
    // way round the template would bring them back.
    ApplyTemplateLayout();
    // The rate is asked only of an order in a foreign currency.
    const bool foreign = h.VendorID > 0 && FModule->IsForeignCurrency();
    findChild<QWidget*>(QStringLiteral("lblRate"))->setVisible(foreign);
    edtRate->setVisible(foreign);
    ShowFixedColumns();
    // The lines' prices and amounts show in the order's currency.
    FLineFormat = CurrencyAmountFormatOf(FDatabase, h.CurrencyID);
    // Notes which reading of the lines is now on the screen. ShowAgainIfReread and DeleteRow
    // compare it with the current count to find out whether the rows still match the order.
    FShownLinesRead = FModule->LinesRead();
    // Remembered here because setting the row count to 0 loses the current cell.
    const int currentRow = DBGrid1->currentRow();
    const int currentColumn = DBGrid1->currentColumn();
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    // The flag ends here without restoring an earlier value, so a caller that raised it itself
    // must not count on it after ShowHeader.
    FFilling = false;
    EnsureEmptyRow();
    // The order may have fewer lines than before: from row 5 in a grid that now has 4 rows, the
    // cursor goes to row 3. The empty row was added first, so it can be the current one again.
    if (currentRow >= 0 && currentColumn >= 0)
        DBGrid1->setCurrentCell(std::min(currentRow, DBGrid1->rowCount() - 1), currentColumn);
    ShowTotals();
    ShowCommandStates();
    UpdateLineCaption();
}

void TfrmPurchaseOrder::ShowTotals()
{
    const TPurchaseOrderHeader& h = FModule->Header();
    // The discount amount is marked to be kept while it has the focus, as the clerk may be typing
    // in it at that moment. The taxes and the footer follow, since a change in one line can move
    // all of them.
    ShowTotalFigures({{.Value = lblSubTotal, .Amount = h.SubTotal},
                      {.Value = lblTotal, .Amount = h.POAmount},
                      {.Value = dbeDiscount, .Amount = h.CashDiscount, .Keep = dbeDiscount->hasFocus()}});
    ShowTaxes();
    lblFooter->setText(FModule->FooterText());
}

// Builds the cells of one line anew from the order; the row must be below LineCount. setItem
// destroys the item that was in the cell, so a pointer to an old item must not be used after this
// call.
void TfrmPurchaseOrder::ShowLine(int row)
{
    // Called both from within ShowHeader, where the flag is already up, and on its own after an
    // edit. Restoring the earlier value keeps the outer call protected.
    const bool filling = FFilling;
    FFilling = true;
    const TPurchaseOrderLine& l = FModule->Line(row);
    // One text for each fixed column in their order; the remaining entries stay empty until the
    // loop fills them. The closed column is left empty because it shows a tick, and the department
    // and project are stored as IDs and shown by their codes.
    QString texts[ColCount] = {l.ItemNo,          l.Description, Amount(l.Quantity), l.ItemUnit,
                               Amount(l.UnitPrice), l.DiscPC,      l.TaxCodes,         Amount(l.Amount),
                               Amount(l.QtyRecv),   QString(),     CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", l.DeptID),
                               CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", l.ProjectID)};
    for (int k = 0; k < 10; ++k)
        texts[ColReserved + k] = l.Reserved[size_t(k)];
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        // These two are results, the amount of the line and what receipts brought in, so the clerk
        // cannot type into them. LineCellFields accordingly has no setter for either.
        if (c == ColAmount || c == ColReceived)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColClosed) {
            // Shown as a tick box; the clicks on it are the window's (see ToggleLineClosed).
            item->setFlags(item->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
            item->setCheckState(l.Closed ? Qt::Checked : Qt::Unchecked);
        }
        if (c == ColQuantity || c == ColPrice || c == ColAmount || c == ColReceived)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == ColPrice)
            SetAmountCell(item, l.UnitPrice, FLineFormat);
        else if (c == ColAmount)
            SetAmountCell(item, l.Amount, FLineFormat);
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmPurchaseOrder::EnsureEmptyRow()
{
    EnsureEmptyLine(DBGrid1, FModule->LineCount());
}

TfrmActivity::TCellFields TfrmPurchaseOrder::LineCellFields()
{
    // Ties each column the clerk can type in to the setter that takes it, with the kind of text
    // expected: plain, trimmed, an amount, a department or project code, or a custom field
    // numbered from 0. Units are put into capitals before they reach the order. The closing tick
    // is missing here because it is not a text; CellChanged handles it apart.
    auto* m = FModule.get();
    return TCellFields([this](const QString& text) { return ParseAmount(text); })
        .Text(ColItem, [m](int l, const QString& t) { m->SetLineItem(l, t); })
        .Text(ColDescription, [m](int l, const QString& t) { m->SetLineDescription(l, t); })
        .Amount(ColQuantity, [m](int l, Currency v) { m->SetLineQuantity(l, v); })
        .Trimmed(ColUnit, [m](int l, const QString& t) { m->SetLineUnit(l, t.toUpper()); })
        .Amount(ColPrice, [m](int l, Currency v) { m->SetLinePrice(l, v); })
        .Text(ColDiscount, [m](int l, const QString& t) { m->SetLineDiscount(l, t); })
        .Text(ColTax, [m](int l, const QString& t) { m->SetLineTaxCodes(l, t); })
        .Department(ColDept, FDatabase, [m](int l, int id) { m->SetLineDeptID(l, id); })
        .Project(ColProject, FDatabase, [m](int l, int id) { m->SetLineProjectID(l, id); })
        .Fields(ColReserved, ColCount - 1, 0, [m](int l, int i, const QString& t) { m->SetLineReserved(l, i, t); });
}

void TfrmPurchaseOrder::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    // Only read before the line is shown again. In the branch that still uses it at the end, the
    // row has no line and ShowLine was not called, so the item is still the one in the grid.
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    // A number nothing has: the cell's search opens on it.
    if (FGridCommands.SearchInstead(row, column, text))
        return;
    const bool accepted = RunGuarded([&] {
        // The empty row at the bottom becomes a line only through its item. A text in another
        // column is refused there, an empty text is ignored, and an item adds the line; the
        // quantity and the rest can then be typed into it.
        if (row >= FModule->LineCount()) {
            // A value typed into the new row before its item is refused by the missing item.
            if (column != ColItem && !text.trimmed().isEmpty())
                TdmPurchaseOrder::CheckItemEntered(QString());
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            FModule->AppendLine(text);
            return;
        }
        // Reads the check state and not the text, which is empty in this column. A missing item
        // counts as not ticked.
        if (column == ColClosed)
            FModule->SetLineClosed(row, item && item->checkState() == Qt::Checked);
        else
            LineCellFields().Take(row, column, text);
    });
    if (!accepted) {
        // Tells CommitOpenEditor that the value handed over was refused, so that a save started by
        // the same key or click stops instead of storing the line without it.
        FCellRefused = true;
        ReturnToRefusedCell(DBGrid1, row, column);
    }
    // The line shows what the order holds, also after a refusal.
    if (row < FModule->LineCount())
        ShowLine(row);
    else if (item) {
        // The row has no line to show, so the refused text is blanked by hand. The flag keeps that
        // from coming back here as another change.
        const bool filling = FFilling;
        FFilling = true;
        item->setText(QString());
        FFilling = filling;
    }
    // The closing mark of the whole order is shown again together with the line, since the change
    // was made through the order and not on the line alone.
    cbClosed->setChecked(FModule->Header().Closed);
    EnsureEmptyRow();
    ShowTotals();
    UpdateLineCaption();
    ShowAgainIfReread();
}

// The order was read again when the edit began (another clerk may have changed its lines): the
// whole window shows it anew, once the cell editor is done.
void TfrmPurchaseOrder::ShowAgainIfReread()
{
    // LinesRead tells one reading of the lines from the next, so a difference means the rows on
    // the screen belong to an older one. The number is noted before the call is queued, and
    // several edits in a row do not queue the repaint repeatedly.
    if (FModule->LinesRead() == FShownLinesRead)
        return;
    FShownLinesRead = FModule->LinesRead();
    QMetaObject::invokeMethod(this, [this] { ShowHeader(); }, Qt::QueuedConnection);
}

// The header fields hand their text to the order when the clerk leaves them, or saves while
// still in one. A field refusing its text shows why (once: the message box taking the focus
// does not hand the same text over again); an amount refused shows the order's own again.
bool TfrmPurchaseOrder::ApplyDate()
{
    // True means only that nothing stands in the way. A date that is not valid is not handed over,
    // and an unchanged one is not written, so leaving the field does not mark the order as
    // modified. FApplying stops a second run while the message of the first is open.
    if (FApplying || FFilling || !edtDate->IsValidDate() || edtDate->Date() == FModule->Header().PODate)
        return true;
    TApplyingField applying(FApplying);
    return RunGuarded([&] { FModule->SetPODate(edtDate->Date()); });
}

bool TfrmPurchaseOrder::ApplyExpected()
{
    // The same conditions as for the order's date. A refused date is not repainted here, so the
    // clerk finds the text as typed and can correct it.
    if (FApplying || FFilling || !edtExpected->IsValidDate() || edtExpected->Date() == FModule->Header().Expected)
        return true;
    TApplyingField applying(FApplying);
    return RunGuarded([&] { FModule->SetExpected(edtExpected->Date()); });
}

bool TfrmPurchaseOrder::ApplyRate()
{
    // The field is disabled for an order without vendor, in the home currency or with a down
    // payment already used; its text is then display only and is not handed over.
    if (FApplying || FFilling || !edtRate->isEnabled())
        return true;
    return ApplyShowingHeader([&] {
        // Parsed inside the guarded call, so an exception raised by the text itself is handled
        // like one raised by the order.
        const Currency rate = ParseAmount(edtRate->text());
        if (rate != FModule->Header().Rate)
            FModule->SetRate(rate);
    });
}

bool TfrmPurchaseOrder::ApplyDiscount()
{
    // Compared as text, because the discount is a formula and not one number. Blanks around it do
    // not count as a change.
    if (FApplying || FFilling || edtDiscount->text().trimmed() == FModule->Header().CashDiscPC)
        return true;
    return ApplyShowingHeader([&] { FModule->SetCashDiscPC(edtDiscount->text()); });
}

bool TfrmPurchaseOrder::ApplyFreight()
{
    if (FApplying || FFilling)
        return true;
    // The amount is compared as a Currency value, so "100" and "100.00" are the same freight and
    // the order is left untouched.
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
    // Cell editors come first, and the widget that had the focus is remembered for the tests
    // below. One header field at most can still hold text not handed over: the others did so when
    // the clerk left them.
    QWidget* focused = HandOverCellEditors({DBGrid1});
    // Copied whatever has the focus, as a shortcut can start a save while the clerk is still in
    // the number and editingFinished has not come.
    if (edtPONo->text().trimmed() != FModule->PONumberText)
        FModule->PONumberText = edtPONo->text().trimmed();
    // CellChanged has already told the clerk why; going on would act on an order that lacks the
    // value just typed.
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
    if (focused == dbeDiscount)
        return ApplyCashDiscount();
    return true;
}

void TfrmPurchaseOrder::Save()
{
    // What is still being typed goes to the order first. A refusal ends the save before anything
    // is written, with the clerk at the place it concerns.
    if (!CommitOpenEditor())
        return;
    // The description is not among the fields CommitOpenEditor looks after, so its text is taken
    // here in case the clerk saves without leaving it.
    if (edtDescription->text() != FModule->Header().Description &&
        !RunGuarded([&] { FModule->SetDescription(edtDescription->text()); }))
        return;
    const TBusyCommands::TScope busy(FBusy);
    // On success the window is shown anew, since storing can change the number, the title and the
    // mark for modified. On a refusal it is left as it is, so that the clerk corrects what was
    // typed.
    if (FBusy.Run([&] { FModule->SaveAndCommit(); })) {
        ShowHeader();
        return;
    }
    FocusRefusedField();
}

// The field a refused save was refused for takes the focus, tried in the order the save checks
// them. False when the refusal names none of them.
bool TfrmPurchaseOrder::FocusRefusedField()
{
    // The refusal carries no field name, so the conditions are tested again on the order as it
    // stands. The first that fails wins, and the order of the tests has to follow that of the
    // save, or the focus would go to a field the message did not speak of.
    const TPurchaseOrderHeader& h = FModule->Header();
    const QString number = FModule->PONumberText.trimmed();
    QWidget* refused = nullptr;
    // The number as typed is tested, not the stored one. Further down the two dates are compared
    // as whole days, so a time of day in the order's date does not make it later than an expected
    // date on the same day; an expected date of 0 is none.
    if (number.isEmpty() || number.contains(QLatin1Char('\'')) || number.length() > 30)
        refused = edtPONo;
    else if (h.VendorID <= 0)
        refused = cbVendor;
    else if (h.Expected.Value() > 0 && int(h.PODate.Value()) > int(h.Expected.Value()))
        refused = edtExpected;
    else if (h.CashDiscount.Raw() != 0 && h.CashDiscount > h.SubTotal)
        refused = dbeDiscount;
    else if (FModule->LineCount() == 0) {
        // Makes sure there is a row to type the first item into before the cursor is put on it.
        EnsureEmptyRow();
        DBGrid1->setCurrentCell(0, ColItem);
        refused = DBGrid1;
    } else if (h.Rate.Raw() == 0)
        refused = edtRate;
    else if (h.Freight.Raw() != 0 && h.FreightAccnt.isEmpty())
        refused = cbFreightAccnt;
    if (!refused)
        return false;
    // The template may have hidden this field, and the freight account is hidden while there is no
    // freight. A hidden widget cannot take the focus, so it is shown first.
    refused->show();
    refused->setFocus();
    return true;
}

// Enter moves one column right along the line, and from the tax codes on to the item of the
// next line, which is added at the end.
void TfrmPurchaseOrder::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    // Hidden columns are stepped over: with the unit hidden, Enter goes from the quantity in
    // column 2 straight to the price in column 4. The search goes no further than the tax codes.
    if (column < ColTax) {
        int next = column + 1;
        while (next < ColTax && DBGrid1->isColumnHidden(next))
            ++next;
        DBGrid1->setCurrentCell(row, next);
        return;
    }
    // Called before the row below is looked for, so that Enter on the last line finds the empty
    // row. On the empty row itself there is none below and the cursor stays.
    EnsureEmptyRow();
    if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, ColItem);
}

// Serves a click and the Space key. A line of 10 with 10 received is left alone, one with 4
// received is closed or reopened; after that the cursor moves to the next column visible on the
// screen.
void TfrmPurchaseOrder::ClosedCellClicked(int row)
{
    if (row < 0 || row >= FModule->LineCount())
        return;
    const TPurchaseOrderLine& l = FModule->Line(row);
    if (l.QtyRecv >= l.Quantity)
        return;
    ToggleLineClosed(row);
    // The template can place the columns in another order than their numbers, so the neighbour is
    // looked for by its place on the screen and then turned back into a column number.
    const int column = DBGrid1->horizontalHeader()->visualIndex(ColClosed);
    for (int next = column + 1; next < ColCount; ++next)
        if (const int logical = DBGrid1->horizontalHeader()->logicalIndex(next); !DBGrid1->isColumnHidden(logical)) {
            // The toggle may have read the order again with fewer lines, so the row is kept within
            // the grid.
            DBGrid1->setCurrentCell(std::min(row, DBGrid1->rowCount() - 1), logical);
            break;
        }
}

void TfrmPurchaseOrder::ToggleLineClosed(int row)
{
    if (row < 0 || row >= FModule->LineCount())
        return;
    // The new state is worked out from the order and not from the tick on the screen, which may be
    // older.
    RunGuarded([&] { FModule->SetLineClosed(row, !FModule->Line(row).Closed); });
    // Tested a second time because the guarded call can read the lines again, and the row may no
    // longer exist. A refusal also ends here and shows the tick the order holds.
    if (row < FModule->LineCount())
        ShowLine(row);
    cbClosed->setChecked(FModule->Header().Closed);
    ShowTotals();
    ShowAgainIfReread();
}

// Ctrl+B: the invoices and receipts made from the current line of a stored order.
void TfrmPurchaseOrder::ShowProceededBy()
{
    // Only a stored order has lines that receipts and invoices can point to. The line is found by
    // its Seq, not by its row in the grid.
    const int row = DBGrid1->currentRow();
    if (FModule->IsNewOrder() || row < 0 || row >= FModule->LineCount())
        return;
    RunGuarded([&] {
        TfrmPOHistory::ShowHistory(FDatabase, FModule->Header().PONo, FModule->Header().POID, FModule->Line(row).Seq,
                                   FUserID);
    });
}

void TfrmPurchaseOrder::ShowPriceHistory()
{
    // An item or vendor just typed counts for the search, so open text is handed over before the
    // line is looked at.
    if (!CommitOpenEditor())
        return;
    const int row = DBGrid1->currentRow();
    const int vendorID = FModule->Header().VendorID;
    if (row < 0 || row >= FModule->LineCount() || FModule->Line(row).ItemNo.isEmpty() || vendorID <= 0)
        return;
    const QString itemNo = FModule->Line(row).ItemNo;
    const QString vendorName = ReadCompany(FDatabase, [vendorID](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select NAME from PERSONDATA where ID = ?"), {vendorID});
    });
    const auto found = ChooseLastPurchasePrice(
        this, FDatabase, itemNo, vendorID,
        Format(LanguageForm1->LanguageText(QStringLiteral("PriceHistoryCaption"), QStringLiteral("Item :%s, Purchase from :%s")),
               {itemNo, vendorName}),
        LanguageForm1->LanguageText(QStringLiteral("PurchasePrice"), QStringLiteral("Purchase Price")));
    // The dialog was left without a choice, and the price stays as it is.
    if (!found)
        return;
    const TfrmSalesHistory::Row chosen = *found;
    RunGuarded([&] {
        // A price bought in another unit of the item is carried over into the line's unit.
        const QString lineUnit = FModule->Line(row).ItemUnit;
        // Converted only when the found price names a unit and it differs from the line's. A price
        // without a unit is taken as it stands.
        const Currency price = chosen.ItemUnit.isEmpty() || chosen.ItemUnit == lineUnit
                                   ? chosen.UnitPrice
                                   : ReadCompany(FDatabase, [&](TIBSQL& q) {
                                         TInfo_Item item;
                                         item.LoadItem(q, itemNo);
                                         return item.ConvertQuantity(chosen.ItemUnit, lineUnit, chosen.UnitPrice);
                                     });
        // Price and discount come from the same earlier purchase and are taken together. The
        // discount is written only when it differs, so an equal formula is not entered a second
        // time.
        FModule->SetLinePrice(row, price);
        if (chosen.ItemDiscPC != FModule->Line(row).DiscPC)
            FModule->SetLineDiscount(row, chosen.ItemDiscPC);
    });
    ShowLine(row);
    ShowTotals();
}

// Ctrl+Del removes the current line after the clerk confirms it.
void TfrmPurchaseOrder::DeleteRow()
{
    const int row = DBGrid1->currentRow();
    // A line receipts took from, and any line of a closed order, stays: the clerk is told before
    // being asked.
    if (row >= 0 && row < FModule->LineCount()) {
        // When a line has been received and the order is closed as well, the message about the
        // receipt is the one given.
        const bool received = FModule->Line(row).QtyRecv.Raw() > 0;
        if (received || FModule->Header().Closed) {
            DBGrid1->closePersistentEditor(DBGrid1->currentItem());
            // Thrown inside the guarded call so that this refusal is reported the same way as
            // those that come from the order.
            RunGuarded([received] {
                using namespace ProjectResourceString;
                throw Exception(Format((received ? MSG_PO_DELETE_RECEIVED_ITEM : MSG_PO_DELETE_CLOSED_ITEM).Text(),
                                       {STR_ITEM.Text()}));
            });
            return;
        }
    }
    // The item number is passed as a function, so it is only read when the question is really put;
    // the row is compared with the line count there, as the cursor can stand on the empty row.
    if (!ConfirmDeleteLine(row, FModule->LineCount(), [&] { return FModule->Line(row).ItemNo; }))
        return;
    if (!RunGuarded([&] { FModule->DeleteLine(row); })) {
        ShowAgainIfReread();
        return;
    }
    // The order was read again before the line was removed, so the rows on the screen may no
    // longer correspond to its lines. Taking out this one row could remove the wrong one, and the
    // grid is built anew.
    if (FModule->LinesRead() != FShownLinesRead) {
        ShowHeader();
        return;
    }
    // Removing a row must not be taken for an edit of its cells.
    FFilling = true;
    DBGrid1->removeRow(row);
    FFilling = false;
    EnsureEmptyRow();
    ShowTotals();
    UpdateLineCaption();
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
bool TfrmPurchaseOrder::HasUnsavedWork()
{
    // An order without vendor cannot be saved: closing it asks nothing.
    return FModule->Header().VendorID > 0 && FModule->IsModified();
}

// Save returns nothing, so the answer is whether changes are left over. A refused save keeps the
// order modified and gives false.
bool TfrmPurchaseOrder::SaveEntry()
{
    Save();
    return !FModule->IsModified();
}

void TfrmPurchaseOrder::DropChanges()
{
    FModule->Cancel();
}

// Tests the keys and mouse events of the watched widgets from the most specific to the general,
// and returning true ends the handling. The filter is installed on the first fields while later
// ones do not exist yet, which is why cbFOB, DBGrid1 and the grid of FGridCommands are tested
// before they are used.
bool TfrmPurchaseOrder::eventFilter(QObject* watched, QEvent* event)
{
    if (SaveKeyPressed(watched, event))
        return true;
    // Esc in the FOB clears it, in the number brings back the order's own, rather than closing
    // the window.
    const bool fob = cbFOB && (watched == cbFOB || watched == cbFOB->lineEdit());
    if (event->type() == QEvent::ShortcutOverride && (fob || watched == edtPONo) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting this event tells Qt that the field wants Esc as an ordinary key. It then
        // arrives as a KeyPress, handled below, and no shortcut of the window takes it.
        event->accept();
        return true;
    }
    if (watched == edtPONo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Back to the number the order was loaded with, in the field and in PONumberText, since
        // the save reads the latter.
        edtPONo->setText(FModule->LoadedPONumber());
        FModule->PONumberText = FModule->LoadedPONumber();
        return true;
    }
    if (event->type() == QEvent::KeyPress && (watched == edtDiscount || watched == dbeDiscount || watched == edtRate)) {
        // The discount formula takes digits, the decimal separator, '#', '%', '+' and '-'; the
        // discount amount and the rate take no sign.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only printable characters are sorted out; Backspace, the arrows and Ctrl combinations
        // carry no printable text and pass. So 10+5% can be typed as a formula, while + and - do
        // not get into the discount amount or the rate. Pasted text does not come through here and
        // is judged when it is applied.
        if (text.size() == 1 && text[0].isPrint()) {
            const QChar c = text[0];
            const bool allowed = watched == edtDiscount
                                     ? c.isDigit() || c == FormatSettings().DecimalSeparator ||
                                           QStringLiteral("#%+-").contains(c)
                                     : c != QLatin1Char('+') && c != QLatin1Char('-');
            if (!allowed)
                return true;
        }
    }
    // Entering a discount formula of "0" starts it empty.
    if (watched == edtDiscount && event->type() == QEvent::FocusIn && FModule->Header().CashDiscPC.trimmed() == QLatin1String("0")) {
        // A new formula can be typed at once without deleting the 0 first.
        const bool filling = FFilling;
        FFilling = true;
        edtDiscount->clear();
        FFilling = filling;
    }
    // Enter in the number moves on to the next field.
    if (watched == edtPONo && event->type() == QEvent::KeyPress && IsPlainEnter(static_cast<QKeyEvent*>(event))) {
        // Stored before the focus moves, so that the field gaining the focus already finds the
        // number in the order.
        FModule->PONumberText = edtPONo->text().trimmed();
        focusNextChild();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete empties the vendor, a term, shipment, down-payment or freight account; Delete or
        // Esc the FOB.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
            (watched == cbVendor || watched == cboTerm || watched == cbShipVia || watched == cboDPAccount ||
             watched == cbFreightAccnt)) {
            // An ID of 0 and an empty account stand for none, matching the blank entries of the
            // lists. The last branch is the down-payment account, the only widget left of the five
            // tested above.
            RunGuarded([&] {
                if (watched == cbVendor)
                    FModule->SetVendorID(0);
                else if (watched == cbFreightAccnt)
                    FModule->SetFreightAccnt(QString());
                else if (watched == cboTerm)
                    FModule->SetTermID(0);
                else if (watched == cbShipVia)
                    FModule->SetShipVia(0);
                else
                    FModule->SetDPAccount(QString());
            });
            // Shows the emptied field, or the old entry when the order did not allow it.
            ShowHeader();
            return true;
        }
        if (fob && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete) &&
            key->modifiers() == Qt::NoModifier) {
            // The changed text reaches the order through currentTextChanged, connected in the
            // constructor, so no setter is called here.
            cbFOB->setEditText(QString());
            return true;
        }
        // Enter moves on once the five ship-to lines are there.
        if (watched == listShipTo && IsPlainEnter(key) && listShipTo->document()->blockCount() >= 5) {
            // With fewer than five lines Enter goes on to the editor and starts the next line of
            // the address.
            focusNextChild();
            return true;
        }
    }
    // The unit price's search is the item's price history: a double click or Ctrl+Enter on it.
    if (DBGrid1 && watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The position is relative to the viewport, the widget that received the click, which is
        // what indexAt expects.
        const QModelIndex index = DBGrid1->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid() && index.column() == ColPrice) {
            DBGrid1->setCurrentCell(index.row(), index.column());
            // Queued, so that the dialog opens after the mouse event has been dealt with and not
            // inside it.
            QMetaObject::invokeMethod(this, [this] { ShowPriceHistory(); }, Qt::QueuedConnection);
            return true;
        }
    }
    // Entering the grid from another field starts on the first column of the line; leaving it
    // for another field goes back to the first column of the first line.
    if (watched == DBGrid1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The reason tells moving between fields from other changes of focus. A click into the
        // grid keeps the cell that was clicked, and a dialog or another window coming to the front
        // does not reset the cursor; a click on another field does.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool entering = event->type() == QEvent::FocusIn;
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
            (!entering && reason == Qt::MouseFocusReason)) {
            // Counts by place on the screen, as the first visible column need not be column 0. The
            // bound keeps the search inside the grid even when all columns are hidden.
            int first = 0;
            while (first < ColCount - 1 && DBGrid1->isColumnHidden(DBGrid1->horizontalHeader()->logicalIndex(first)))
                ++first;
            const int row = entering ? std::max(0, DBGrid1->currentRow()) : 0;
            DBGrid1->setCurrentCell(row, DBGrid1->horizontalHeader()->logicalIndex(first));
        }
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlEnter = key->modifiers() == Qt::ControlModifier &&
                               (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
        // Ctrl+H works in each column of the line, Ctrl+Enter only on the unit price. Both stand
        // before the grid commands further down, so these do not see the key in that case.
        if (IsCtrlKey(key, Qt::Key_H) || (ctrlEnter && DBGrid1->currentColumn() == ColPrice))
            return RunOncePerPress(key, [this] {
                QMetaObject::invokeMethod(this, [this] { ShowPriceHistory(); }, Qt::QueuedConnection);
            });
        // Page Up and Page Down move one line, as the arrows do.
        if ((key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) && key->modifiers() == Qt::NoModifier) {
            // On the first row Page Up gives -1 and nothing moves, but the key is still taken, so
            // the grid does not scroll by a page either.
            const int row = DBGrid1->currentRow() + (key->key() == Qt::Key_PageUp ? -1 : 1);
            if (row >= 0 && row < DBGrid1->rowCount())
                DBGrid1->setCurrentCell(row, std::max(0, DBGrid1->currentColumn()));
            return true;
        }
        // Tab from the item of the empty line under the lines leaves the grid.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && DBGrid1->currentColumn() == ColItem &&
            FModule->LineCount() > 0 && DBGrid1->currentRow() >= FModule->LineCount() &&
            (!DBGrid1->currentItem() || DBGrid1->currentItem()->text().trimmed().isEmpty())) {
            // Lets the clerk reach the fields below the lines without the mouse. It applies only
            // once the order has a line: in an empty order Tab goes on along the row.
            focusNextChild();
            return true;
        }
        // Shift+Tab from the first cell goes back to the expected date, or to the number.
        if (key->key() == Qt::Key_Backtab && DBGrid1->currentRow() <= 0 && DBGrid1->currentColumn() <= ColItem) {
            // The template can hide the expected date, and a hidden field cannot take the focus.
            if (edtExpected->isVisible() && edtExpected->isEnabled())
                edtExpected->setFocus(Qt::BacktabFocusReason);
            else
                edtPONo->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    // The shared grid commands get the event after the special cases above and before the keys
    // below. A key they take does not reach the deletion, the history or Enter.
    if (FGridCommands.Grid && FGridCommands.GridEvent(watched, event))
        return true;
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteRow(); });
        if (IsCtrlKey(key, Qt::Key_B))
            return RunOncePerPress(key, [this] { ShowProceededBy(); });
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && DBGrid1->currentColumn() == ColClosed) {
            // Taken at the time of the key press, so the line toggled is the one the clerk was on.
            const int row = DBGrid1->currentRow();
            return RunOncePerPress(key, [this, row] { ClosedCellClicked(row); });
        }
        if (IsPlainEnter(key)) {
            // After the cell editor has handed over its text (queued before this).
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---- commands

void TfrmPurchaseOrder::BuildCommands()
{
    btnDownPayment = new QPushButton(QStringLiteral("Down Payment"), this);
    btnDownPayment->setObjectName(QStringLiteral("btnDownPayment"));
    btnDownPayment->setIcon(ThemeIcon(QStringLiteral("wallet-open"), QStyle::SP_DialogApplyButton));
    connect(btnDownPayment, &QPushButton::clicked, this, [this] { DownPayment(); });
    MakeInvoiceButton = NewChoiceButton(this, QStringLiteral("btnMakeInvoice"), QStringLiteral("document-new"),
                                        {{"mnuReceiveItem", "Receive &Item"}, {"mnuPurchaseInv", "Purchase Inv."}},
                                        [this](int choice) { MakeInvoice(choice); });
    MemorizeButton = NewMemorizeButton(this, QStringLiteral("btnMemorize"), "mnuMemorizeTransaction",
                                       [this] { GetFromMemorize(); }, [this] { MemorizeTransaction(); });
    FromProjectButton = NewFromProjectButton(this, [this](int choice) { FromProject(choice); });

    TPurchaseGridCommands& g = FGridCommands;
    // The address of FFilling is passed, so the commands use the same flag as this window: cells
    // they write are not taken for typed values, as long as they raise it.
    g.Attach(DBGrid1, FDatabase, Handle(), &FFilling, ColItem, ColDescription, ColDept, ColProject, ColReserved);
    // The commands know nothing of the order and ask through these functions each time. They
    // answer from the current state, so lines added or read again later need no further notice.
    g.LineCount = [this] { return FModule->LineCount(); };
    g.LineItem = [this](int row) { return FModule->Line(row).ItemNo; };
    // A received line keeps its item.
    g.ItemFixed = [this](int row) { return FModule->Line(row).QtyRecv.Raw() != 0; };
    g.EnsureEmptyRow = [this] { EnsureEmptyRow(); };
    g.ShowLine = [this](int row) { ShowLine(row); };
    // Goes through the OpenPage member at each call instead of copying it now.
    g.OpenPage = [this](const QString& page, const QString& idText, const TParamData& params) {
        OpenPage(page, idText, params);
    };
    g.MayCreateItems = [this] { return HasRight("ITEMC"); };
    // The number in the field may not have been left yet, so it is taken over before it is
    // checked. A number the order refuses thus shows before the clerk starts a search.
    g.CheckBeforeSearch = [this] {
        FModule->PONumberText = edtPONo->text().trimmed();
        FModule->CheckPONumber();
    };
    PopupMenu2 = g.AddLineMenu("PopupMenu2", "mnuNew", "mnuDelete", [this] { DeleteRow(); });
    // A click (or Space) on the closing tick closes or reopens a line not fully received and
    // moves on; a double click closes or reopens any line (the order refuses what it must).
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ColClosed)
            ClosedCellClicked(row);
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // The empty row under the lines also has cells in this column but no line to close.
        if (column == ColClosed && row < FModule->LineCount())
            ToggleLineClosed(row);
    });
    PurchasePriceHistory1 = PopupMenu2->addAction(QStringLiteral("Purchase Price History"));
    PurchasePriceHistory1->setObjectName(QStringLiteral("PurchasePriceHistory1"));
    PurchasePriceHistory1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // With this context the action does not answer to the key while the focus is in the grid.
    // Ctrl+H and Ctrl+B are handled by eventFilter, and the shortcut set here serves to show the
    // key in the menu.
    PurchasePriceHistory1->setShortcutContext(Qt::WidgetShortcut);
    connect(PurchasePriceHistory1, &QAction::triggered, this, [this] { ShowPriceHistory(); });
    QAction* proceeded = PopupMenu2->addAction(QStringLiteral("Proceeded By"));
    proceeded->setObjectName(QStringLiteral("ProceededBy1"));
    proceeded->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    proceeded->setShortcutContext(Qt::WidgetShortcut);
    connect(proceeded, &QAction::triggered, this, [this] { ShowProceededBy(); });
}

// What is received and closed only on a stored order; the unit, department and project only for
// a company that keeps several units, departments or projects.
void TfrmPurchaseOrder::ShowFixedColumns()
{
    // A new order has nothing received and nothing to close yet. The columns appear with the
    // repaint after the first save, as ShowHeader calls this each time.
    DBGrid1->setColumnHidden(ColReceived, FModule->IsNewOrder());
    DBGrid1->setColumnHidden(ColClosed, FModule->IsNewOrder());
    // Without preferences at hand the three columns keep the visibility they have. The method is
    // also called when the preferences change while the window is open.
    if (const TPreferenceData* preferences = GetPreferenceData()) {
        DBGrid1->setColumnHidden(ColUnit, !preferences->MultiUnit);
        DBGrid1->setColumnHidden(ColDept, !preferences->MultiDepartment);
        DBGrid1->setColumnHidden(ColProject, !preferences->MultiProject);
    }
}

// Printing needs the right to create or edit orders, going back the right to view or edit them;
// Down Payment only while the order is open and the clerk may enter purchase invoices.
void TfrmPurchaseOrder::ShowCommandStates()
{
    const TPurchaseOrderHeader& h = FModule->Header();
    const bool idle = FBusy.Idle();
    struct Rights {
        bool Create = false, Edit = false, View = false, Purchase = false;
    };
    // Read from the database at each call, so a right given or withdrawn while the window is open
    // takes effect at the next repaint. A user without a row in USERS gets the defaults, which are
    // no rights at all.
    const Rights rights = ReadCompany(FDatabase, [this](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select coalesce(POC, 0), coalesce(POE, 0), coalesce(POV, 0), "
                                        "coalesce(PURCHASEC, 0) from USERS where USERID = ?"),
                      {FUserID});
        Rights r;
        if (!q.Eof())
            r = {q.Fields(0).AsInteger() == 1, q.Fields(1).AsInteger() == 1, q.Fields(2).AsInteger() == 1,
                 q.Fields(3).AsInteger() == 1};
        q.Close();
        return r;
    });
    // These buttons depend only on whether a command is running. The right to make an invoice is
    // not shown here but checked in MakeInvoice, since it depends on the choice made.
    for (QWidget* b : std::initializer_list<QWidget*>{btnNext, btnSave, btnNew, btnClose, MakeInvoiceButton.Button})
        b->setEnabled(idle);
    btnPreview->setEnabled(idle && (rights.Create || rights.Edit));
    btnPrevious->setEnabled(idle && (rights.View || rights.Edit));
    btnDownPayment->setEnabled(idle && !h.Closed && !h.Proceed && rights.Purchase);
}

void TfrmPurchaseOrder::UpdateEditColors()
{
    // The base class goes first, so the colours of the four fields set here are not overwritten by
    // it.
    TfrmActivity::UpdateEditColors();
    for (QWidget* w : std::initializer_list<QWidget*>{edtVendNo, cbVendor, edtDate, edtPONo})
        SetEditControlColor(w);
}

void TfrmPurchaseOrder::UpdateLineCaption()
{
    // Rows start at 0 and the counter at 1. With 3 lines the second row shows 2 of 3; on the empty
    // row, which would be 4, it stays at 3, and without a current row or without lines it is 0.
    const int count = FModule->LineCount();
    ShowLineCounter(PageControl1, 0, std::max(std::min(DBGrid1->currentRow() + 1, count), 0), count,
                    LanguageForm1->LanguageText(QStringLiteral("Items"), QStringLiteral("Items")), false);
}

bool TfrmPurchaseOrder::HasRight(const char* column) const
{
    // The column name is put into the text of the statement, as a parameter cannot stand for a
    // column; it has to be a constant of the code and not something typed. The max gives one row
    // even for an unknown user, whose null becomes 0 and so no right.
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        return SelectInteger(q, QStringLiteral("select coalesce(max(%1), 0) from USERS where USERID = ?").arg(QLatin1String(column)),
                             {FUserID}) == 1;
    });
}

bool TfrmPurchaseOrder::SaveForCommand()
{
    Save();
    // A refused save leaves the order new or modified, and the command that called this stops.
    if (FModule->IsNewOrder() || FModule->IsModified())
        return false;
    // Read again: what other clerks received or billed of it meanwhile counts.
    const int poID = FModule->Header().POID;
    // Opened again under its own ID although nothing was changed since the save. False is returned
    // when that fails, so no command works on figures that could not be read.
    const bool reopened = RunGuarded([&] { FModule->OpenOrder(poID); });
    ShowHeader();
    return reopened;
}

void TfrmPurchaseOrder::DownPayment()
{
    CommitOpenEditor();
    // Moving the focus makes the field that had it send its text, so those that CommitOpenEditor
    // does not cover reach the order too.
    edtVendNo->setFocus();
    const TPurchaseOrderHeader& h = FModule->Header();
    if (h.VendorID <= 0)
        return;
    // Asked before the save, so that an order without the account is not stored by a command that
    // cannot go on.
    if (h.DPAccount.isEmpty()) {
        if (cboDPAccount->isEnabled())
            cboDPAccount->setFocus();
        MessageDlg(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::STR_DP_ACCNT.Text()}),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    {
        // The block ends the busy scope before the page is opened below.
        const TBusyCommands::TScope busy(FBusy);
        if (!SaveForCommand())
            return;
    }
    // The purchase invoice page enters the down-payment invoice of the order.
    TParamData params;
    // The vendor and the order travel in these two numbers. The POID is taken after the save, as a
    // new order has none before.
    params.Int1 = h.VendorID;
    params.Int5 = h.POID;
    RunGuarded([&] { OpenPage(QStringLiteral("TShowPage_PurchaseInvoice"), QStringLiteral("-1"), params); });
}

void TfrmPurchaseOrder::MakeInvoice(int choice)
{
    // Takes the focus out of the field being edited, whose text then goes to the order before the
    // save.
    if (btnSave->isEnabled() && btnSave->isVisible())
        btnSave->setFocus();
    const TBusyCommands::TScope busy(FBusy);
    if (!SaveForCommand())
        return;
    FBusy.Run([&] {
        const TPurchaseOrderHeader& h = FModule->Header();
        // Something of the order must still be open to receive.
        bool open = false;
        // Stops at the first line that can still be received. With one line of 10 received in full
        // and another of 10 closed at 4, none is open and the command is refused; reopening the
        // second would allow it.
        for (int i = 0; i < FModule->LineCount() && !open; ++i) {
            const TPurchaseOrderLine& l = FModule->Line(i);
            open = !l.Closed && l.QtyRecv < l.Quantity;
        }
        if (h.Closed || !open)
            throw Exception(Format(DocumentText::ORDER_ALREADY_CLOSED.Text(), {h.PONo}));
        const bool receive = choice == MakeReceiveItem;
        // The two choices need different rights, so the test is made here and not when the button
        // is enabled. The exceptions of this block are caught and shown by FBusy.Run.
        if (!HasRight(receive ? "RECEIVEITEMC" : "PURCHASEC"))
            throw Exception(ProjectResourceString::strMsg.Text());
        TParamData params;
        params.Int1 = h.VendorID;
        params.Int2 = 0;
        params.Text1 = h.PONo;
        OpenPage(receive ? QStringLiteral("TShowPage_ReceiptItem") : QStringLiteral("TShowPage_PurchaseInvoice"),
                 QStringLiteral("-1"), params);
    });
}

void TfrmPurchaseOrder::GetFromMemorize()
{
    CommitOpenEditor();
    QStringList chosen;
    RunGuarded([&] {
        // The vendor must be there before the choice is offered, because the lines are taken over
        // into an order for that vendor.
        if (FModule->Header().VendorID <= 0)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::STR_VENDOR.Text()}));
        chosen = ChooseMemorized(this, FDatabase, TPurchaseOrderSnapshot::TypeCode, FUserID, FModule->WorkTransaction());
        FModule->UseMemorizedTransactions(chosen);
    });
    ShowHeader();
    // Puts the cursor on an item when something was chosen; after a cancelled choice the grid is
    // left as it was. Without a current row the first is used.
    if (!chosen.isEmpty())
        DBGrid1->setCurrentCell(std::max(0, DBGrid1->currentRow()), ColItem);
}

void TfrmPurchaseOrder::MemorizeTransaction()
{
    CommitOpenEditor();
    const TBusyCommands::TScope busy(FBusy);
    // Only changes force a save. An unchanged order goes straight to the dialog, and one whose
    // save was refused is not memorized.
    if (FModule->IsModified() && !SaveForCommand())
        return;
    FBusy.Run([&] {
        const TPurchaseOrderHeader& h = FModule->Header();
        // The ID and the user are copied, and the function given to the dialog holds the copies.
        // It can therefore run without reaching into the window or the order.
        const int poID = h.POID;
        const int userID = FUserID;
        ShowMemorizeDialog(this, FDatabase, FModule->IsNewOrder() ? 0 : h.TransactionID, TPurchaseOrderSnapshot::TypeCode,
                           FUserID, [poID, userID](TIBSQL& q, const QString& number, const QString& description,
                                                   bool administrator) {
                               return TPurchaseOrderSnapshot::Memorize(q, poID, number, description, userID,
                                                                       administrator);
                           });
    });
}

void TfrmPurchaseOrder::FromProject(int choice)
{
    // A value still in a cell editor belongs to the lines already there and goes to the order
    // before new ones are added.
    CommitOpenEditor();
    RunGuarded([&] {
        // Jobs and budget items come back through separate functions, and which of them is called
        // depends on the choice. Both add lines to the order, which ShowHeader then shows.
        TakeProjectLines(
            this, FDatabase, FModule->WorkTransaction(), choice, TProjectJobDocument::PurchaseOrder, FUserID,
            [&](const QStringList& jobs) { FModule->AddProjectJobLines(jobs); },
            [&](const QStringList& items) { FModule->AddBudgetItemLines(items); });
    });
    ShowHeader();
}

// The open requisitions that still have something not ordered, for the clerk to tick.
void TfrmPurchaseOrder::ChooseRequisitions(QStringList& list, bool askUser)
{
    // The question is put only when the module asks for it; otherwise the list opens directly.
    // Answering no leaves the list as it was handed in.
    if (askUser && MessageDlg(PurchaseDocumentText::ASK_REQUISITION.Text(), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Read in the transaction the order works in, so the choice rests on the same state of the
    // data. The numbers ticked are added to those already in the list.
    list << ChooseSourceDocuments(this, FDatabase, FModule->WorkTransaction(), TfrmChooseInvoice::skRequisition,
                                  PurchaseDocumentText::CHOOSE_REQUISITION.Text(), 0, 0, FUserID);
}

void TfrmPurchaseOrder::SearchCell(int row, int column)
{
    if (!Closing())
        FGridCommands.SearchCell(row, column);
}

void TfrmPurchaseOrder::NewLineWithSearch()
{
    // A value being typed is handed over first, so that it stays with its own line when the new
    // one begins.
    CommitOpenEditor();
    FGridCommands.NewLineWithSearch();
}

void TfrmPurchaseOrder::NewItem() { FGridCommands.NewItem(); }


// ---- the header's lists and new master records

namespace {
// The entry of a list that opens the card of a new record.
const QVariant NewEntry(QStringLiteral("<new>"));
// Lists whose values are numeric IDs use -1 for the entry of a new record, lists of accounts use
// the text above. ChoseNewEntry tests for both, so it needs no knowledge of the list.
const QVariant NewIDEntry(-1);
} // namespace

// Reads the vendors, freight accounts, terms and shipments again. Clearing the boxes loses what
// was selected, so a caller has to run ShowHeader afterwards to select the entries of the order.
void TfrmPurchaseOrder::FillLookups()
{
    const bool filling = FFilling;
    FFilling = true;
    for (QComboBox* box : {cbVendor, cbFreightAccnt, cboTerm, cbShipVia})
        box->clear();
    // One reading serves all four lists, with each query closed before the next starts. The
    // vendor, term and shipment entries carry a number as their value and the accounts a text, the
    // same types ShowHeader searches for.
    ReadCompany(FDatabase, [this](TIBSQL& q) {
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
        // The result is not used; the function merely has to return something.
        return 0;
    });
    const auto text = [this](const char* key, const char* english) {
        return LanguageForm1->LanguageText(QString::fromLatin1(key), QString::fromLatin1(english));
    };
    // Added at the end, under the records. KeepListed looks for these entries to insert a missing
    // record just before them.
    cbVendor->addItem(text("NewVendor", "<New Vendor>"), NewIDEntry);
    cbFreightAccnt->addItem(text("NewGLAccount", "<New GL Account>"), NewEntry);
    cboTerm->addItem(text("NewTerm", "<New Term>"), NewIDEntry);
    cbShipVia->addItem(text("NewShipment", "<New Shipment>"), NewIDEntry);
    // A value that differs from the currency of an order makes FillDPAccounts read its list again
    // at the next ShowHeader, so that a newly made account appears there as well.
    FDPAccountsCurrency = -1;
    FFilling = filling;
}

void TfrmPurchaseOrder::FillTemplates() { FillTemplateList(cboTemplate, FDatabase, FModule->TemplateType()); }

// A vendor or freight account suspended since the order took it stays listed for that order,
// before the list's entry that opens a new record.
void TfrmPurchaseOrder::KeepListed(QComboBox* box, const QVariant& value, const QString& captionSQL)
{
    // Nothing is done for an order without a vendor or account, or for a value already listed, so
    // repeated calls add no second entry. The type of the value tells an ID, where 0 or less means
    // none, from an account number, where an empty text does.
    if ((value.typeId() == QMetaType::Int ? value.toInt() <= 0 : value.toString().isEmpty()) || box->findData(value) >= 0)
        return;
    const QString caption = ReadCompany(FDatabase, [&](TIBSQL& q) { return SelectText(q, captionSQL, {value}); });
    // No record has this value any more, and an entry without a caption would only confuse the
    // list.
    if (caption.isEmpty())
        return;
    // Without a "new" entry in the list the record goes to the end.
    const int before = box->findData(value.typeId() == QMetaType::Int ? NewIDEntry : NewEntry);
    box->insertItem(before < 0 ? box->count() : before, caption, value);
}

bool TfrmPurchaseOrder::ChoseNewEntry(QComboBox* box, PendingField field)
{
    const QVariant data = box->currentData();
    // An ordinary choice: the caller goes on and hands it to the order. True tells the caller that
    // the choice has been dealt with here.
    if (data != NewEntry && data != NewIDEntry)
        return false;
    // The list shows what the order holds until the new record comes back.
    ShowHeader();
    // The answer does not come from this call. The page works on its own, and its result arrives
    // as a message in WndProc.
    NewMasterRecord(field);
    return true;
}

void TfrmPurchaseOrder::NewMasterRecord(PendingField field)
{
    RunGuarded([&] {
        // The vendor changes only while no line has an item.
        if (field == PendingVendor)
            for (int i = 0; i < FModule->LineCount(); ++i)
                if (!FModule->Line(i).ItemNo.isEmpty())
                    throw Exception(Format(ProjectResourceString::MSG_PI_CHANGE_UNLESS_ITEMS.Text(),
                                           {ProjectResourceString::STR_VENDOR.Text()}));
        // Handle tells the page where to send its message and CallerMessage which one. The two
        // kinds of record answer differently: 2049 brings the ID in the message itself, 2051 tells
        // that the account number lies in the buffer.
        TParamData params;
        params.CallerHandle = Handle();
        QString page;
        if (field == PendingDPAccount || field == PendingFreight) {
            // The waiting field is noted before the page opens, so an answer finds it. Accounts
            // and IDs have separate notes, so one of each can be awaited together; a second
            // request of the same kind takes the place of the first.
            FPendingCode = field;
            // Emptied so that an account left from an earlier request is not taken for the answer.
            // The page gets the address of this member, which has to stay in place until then.
            FAccountBuffer.clear();
            params.CallerMessage = 2051;
            params.ResultBuffer = &FAccountBuffer;
            params.Int1 = field == PendingDPAccount ? 8 : 19;
            page = QStringLiteral("TShowPage_ChartOfAccount");
        } else {
            FPendingID = field;
            params.CallerMessage = 2049;
            page = field == PendingVendor ? QStringLiteral("TShowPage_Vendor")
                   : field == PendingTerm ? QStringLiteral("TShowPage_Term")
                                          : QStringLiteral("TShowPage_Shipment");
        }
        OpenPage(page, QStringLiteral(" "), params);
    });
}

// Takes the answers of pages opened earlier. Each case first clears what it was waiting for and
// then changes the order, so the same message coming twice has no second effect. Messages not
// listed go to the base class.
void TfrmPurchaseOrder::WndProc(const TMessageEvent& message)
{
    switch (message.Msg) {
    case 1030:
        FGridCommands.TakeNewItem();
        return;
    case 2248:
        // The page handed over a memorized transaction: the order takes its lines.
        if (MemorizedID != 0) {
            const int id = MemorizedID;
            // Reset before the lines are taken, as the guarded call may show a message box and let
            // further messages in.
            MemorizedID = 0;
            RunGuarded([&] {
                const QString number = ReadCompany(FDatabase, [id](TIBSQL& q) {
                    return SelectText(q, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"), {id});
                });
                // An entry deleted in the meantime gives no number, and the order stays as it is.
                if (!number.isEmpty())
                    FModule->UseMemorizedTransactions({number});
            });
            ShowHeader();
        }
        return;
    case 2049:
        // A vendor, term or shipment card saved the new record: its ID goes to the waiting field.
        if (FPendingID != PendingNone && message.LParam > 0) {
            // Copied before the note is cleared, since the choice of the setter below still needs
            // it. An ID of 0 or less does not get this far, and the field goes on waiting.
            const PendingField field = FPendingID;
            const int id = int(message.LParam);
            FPendingID = PendingNone;
            // The new record is not in the lists yet. They are read again before ShowHeader, which
            // looks for the record by its ID.
            FillLookups();
            RunGuarded([&] {
                if (field == PendingVendor)
                    FModule->SetVendorID(id);
                else if (field == PendingTerm)
                    FModule->SetTermID(id);
                else
                    FModule->SetShipVia(id);
            });
            ShowHeader();
        }
        return;
    case 2051:
        // The account card saved the new account: its number goes to the waiting field.
        if (FPendingCode != PendingNone && !FAccountBuffer.trimmed().isEmpty()) {
            const PendingField field = FPendingCode;
            // Also a copy, because the buffer is emptied next. A blank buffer has already been
            // turned away above, as it means that no account was made.
            const QString account = FAccountBuffer.trimmed();
            FPendingCode = PendingNone;
            FAccountBuffer.clear();
            FillLookups();
            RunGuarded([&] {
                if (field == PendingDPAccount)
                    FModule->SetDPAccount(account);
                else
                    FModule->SetFreightAccnt(account);
            });
            ShowHeader();
        }
        return;
    default: break;
    }
    TfrmActivity::WndProc(message);
}

// ---- the vendor, the taxes and the footer

void TfrmPurchaseOrder::ShowVendor()
{
    const int vendorID = FModule->Header().VendorID;
    struct Vendor {
        QString Number, Currency, Address;
        bool Taxed = false;
    };
    // Without a vendor no query is made and the empty struct blanks the number, the currency and
    // the address and hides the tax boxes.
    const Vendor v = vendorID <= 0 ? Vendor{} : ReadCompany(FDatabase, [vendorID](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select p.PERSONNO, c.CURRENCYNAME, p.ADDRESSLINE1, p.ADDRESSLINE2, p.CITY, "
                                        "p.STATEPROV, p.ZIPCODE, p.COUNTRY, iif(p.TAX1ID is not null or p.TAX2ID is not "
                                        "null, 1, 0) from PERSONDATA p left join CURRENCY c on c.CURRENCYID = p.CURRENCYID "
                                        "where p.ID = ?"),
                      {vendorID});
        Vendor found;
        if (!q.Eof()) {
            found.Number = q.Fields(0).AsString();
            found.Currency = q.Fields(1).AsString();
            found.Taxed = q.Fields(8).AsInteger() == 1;
            QStringList address;
            // Fields 2 to 7 are the parts of the address. Empty ones are left out, so a vendor
            // with only a street, a city and a country shows three parts with two commas and no
            // gaps.
            for (int k = 2; k < 8; ++k)
                if (!q.Fields(k).AsString().trimmed().isEmpty())
                    address << q.Fields(k).AsString().trimmed();
            found.Address = address.join(QStringLiteral(", "));
        }
        return found;
    });
    // setText does not send editingFinished, so filling in the number does not start
    // ApplyVendorNumber.
    edtVendNo->setText(v.Number);
    VendorCurr->setText(v.Currency);
    listVendor->setText(v.Address);
    // The tax boxes only for a vendor that has a tax.
    dbVendTaxable->setVisible(v.Taxed);
    // Here the vendor's own taxes decide whether the box is seen. Whether it can be changed
    // follows in ShowHeader from the taxable mark of the order, so it can be visible and still
    // disabled.
    cbInclusiveTax->setVisible(v.Taxed);
}

// Each tax under its own description, shown when the order has it; "(Tax Included)" under a
// total whose prices include the taxes.
void TfrmPurchaseOrder::ShowTaxes()
{
    const TPurchaseOrderHeader& h = FModule->Header();
    // The description from the tax record, or the general word in the window's language when the
    // order has no such tax or the record has no text. A tax described as VAT gives the caption
    // "VAT :".
    const auto caption = [this](int taxID) {
        const QString text = taxID <= 0 ? QString() : ReadCompany(FDatabase, [taxID](TIBSQL& q) {
            return SelectText(q, QStringLiteral("select TAXDESCRIPTION from TAX where TAXID = ?"), {taxID});
        });
        return text.isEmpty() ? LanguageForm1->LanguageText(QStringLiteral("lblTax"), QStringLiteral("Tax"))
                              : text + QStringLiteral(" :");
    };
    // Each tax's row while the order is taxed by it and it is not 0 or a line carries its code.
    ShowTotalFigures({{.Value = lblTax, .Amount = h.Tax1DocAmount, .Shown = !FTaxHidden[0] && FModule->TaxShown(1),
                       .Caption = findChild<QLabel*>(QStringLiteral("lblTax")), .CaptionText = caption(h.Tax1ID)},
                      {.Value = lblTax2, .Amount = h.Tax2DocAmount,
                       .Shown = !FTaxHidden[1] && FModule->TaxShown(2),
                       .Caption = findChild<QLabel*>(QStringLiteral("lblTax2")), .CaptionText = caption(h.Tax2ID)}});
    // The note is left out when both taxes come to 0, even for an order marked tax inclusive.
    const bool included = h.InclusiveTax && (h.Tax1DocAmount + h.Tax2DocAmount).Raw() > 0;
    lblTaxInc->setText(included ? LanguageForm1->LanguageText(QStringLiteral("TaxIncluded"), QStringLiteral("(Tax Included)"))
                                : QString());
}

void TfrmPurchaseOrder::ApplyVendorNumber()
{
    if (FFilling || FApplying)
        return;
    const QString number = edtVendNo->text().trimmed();
    // Emptying the number does not remove the vendor: the field simply shows the order's vendor
    // again. Delete in the vendor list is the way to clear it.
    if (number.isEmpty()) {
        ShowVendor();
        return;
    }
    const int id = IDOfNumber(FDatabase,
                              QStringLiteral("select ID from PERSONDATA where PERSONNO = ? and PERSONTYPE = 1 and "
                                             "coalesce(SUSPENDED, 0) = 0"),
                              number);
    // The same vendor typed again, perhaps with blanks around the number, only has its display
    // tidied; the order is not touched.
    if (id > 0 && id == FModule->Header().VendorID) {
        ShowVendor();
        return;
    }
    // Keeps the message box of a refusal, which takes the focus from the field, from starting this
    // method a second time for the same text.
    TApplyingField applying(FApplying);
    RunGuarded([&] {
        if (id <= 0)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(),
                                   {ProjectResourceString::STR_VENDNO.Text() + QLatin1Char('\'') + number + QLatin1Char('\'')}));
        // Reached only with an ID found. As the query leaves out suspended records, the number of
        // a suspended vendor is refused as unknown, although an order that already has that vendor
        // keeps it.
        FModule->SetVendorID(id);
    });
    ShowHeader();
}

bool TfrmPurchaseOrder::ApplyCashDiscount()
{
    if (FApplying || FFilling)
        return true;
    return ApplyShowingHeader([&] {
        // Compared with the stored amount first. Writing an equal amount could otherwise disturb a
        // discount that came from the formula in the field beside it.
        const Currency amount = ParseAmount(dbeDiscount->text());
        if (amount != FModule->Header().CashDiscount)
            FModule->SetCashDiscount(amount);
    });
}

// Previous and Next save what is on the screen first; Previous from a new order without vendor
// drops it.
void TfrmPurchaseOrder::Navigate(bool next)
{
    // Text that was refused keeps the clerk on this order, at the place concerned.
    if (!CommitOpenEditor())
        return;
    if (edtDescription->text() != FModule->Header().Description &&
        !RunGuarded([&] { FModule->SetDescription(edtDescription->text()); }))
        return;
    const TBusyCommands::TScope busy(FBusy);
    // The result tells whether the whole step succeeded. Either way the window is shown again,
    // since the save within the step may have changed the order even if the move did not follow.
    const bool moved = FBusy.Run([&] {
        if (next)
            FModule->NextOrder();
        else
            FModule->PreviousOrder();
    });
    ShowHeader();
    // A refused save keeps the order on the screen, with the field it was refused for focused.
    if (moved || !FocusRefusedField())
        edtVendNo->setFocus();
}

void TfrmPurchaseOrder::RegisterNumberEdits()
{
    // The number field is the only one this window adds to the restricted ones.
    AddRestrictedEdit(edtPONo);
}
