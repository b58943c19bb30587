/*
 * Builds the sales return window and ties its boxes and line grid to a TdmCreditMemo, which holds
 * the return's values while the window only shows them and hands over what the clerk enters. An
 * entry goes through a guarded call into the module, and then ShowHeader, ShowLines or ShowTotals
 * reads the module again, so a refused entry gives way to the value that stands. FFilling marks
 * the time when the window itself writes into its controls, so that this is not taken for typing.
 * Saving, browsing and printing first call CommitOpenEditor, since the box or cell with the
 * keyboard may still hold text the module has not seen. The functions at the end register this
 * window and the related return windows under the page names that open them.
 */
#include "sales/LanguageHints.h"
#include "sales/ARRefundForm.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "core/UtilityLookup.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "ui/SalesHistoryForm.h"
#include "ui/SearchForms.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "ui/AmountCells.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/EntryLookups.h"
#include "ui/DocumentGridTemplate.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ChoiceCellDelegate.h"
#include "sales/CreditMemoDM.h"
#include "sales/CreditMemosForm.h"
#include "sales/CustomerClaimForm.h"
#include "sales/NumberValidator.h"
#include "sales/RMAForm.h"
#include "sales/ActionActivitiesForm.h"
#include "sales/RMAsForm.h"
#include "sales/ReturnText.h"
#include "sales/SalesReturnForms.h"
#include "sales/SalesmanForm.h"
#include "sales/TemplateRows.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtGui/QValidator>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace ProjectResourceString;

namespace {
// A tax-code cell: what is typed goes to capitals, and only the letters of the company's taxes
// stay (five at most).
class TTaxCodesValidator : public QValidator {
public:
    // The codes must come in capitals, because validate compares capitals with them. With no codes
    // no letter passes, so the cell stays empty.
    TTaxCodesValidator(QObject* parent, QString codes) : QValidator(parent), FCodes(std::move(codes)) {}
    // The text is rewritten and never rejected, so a pasted text is reduced to its usable letters
    // instead of being refused whole. A repeated letter is dropped too, and the cursor moves back
    // by one for each letter dropped before it. With codes "AB", typing "axb" with the cursor at 3
    // keeps "AB"; the x lies before the cursor, so the cursor ends at 2.
    State validate(QString& input, int& pos) const override
    {
        QString kept;
        int at = pos;
        for (int k = 0; k < input.size(); ++k) {
            const QChar c = input.at(k).toUpper();
            if (FCodes.contains(c) && !kept.contains(c) && kept.size() < 5)
                kept += c;
            else if (k < pos)
                --at;
        }
        // QValidator lets validate change both arguments, and the line edit takes the new text and
        // cursor. The clamp keeps the cursor inside the shortened text.
        input = kept;
        pos = std::clamp(at, 0, int(kept.size()));
        return Acceptable;
    }

private:
    QString FCodes;
};
} // namespace

namespace ARRefundFormImpl {
// The hook is one static shared by every return window, made on the first call. It comes back by
// reference so that SetPrintHook can replace it in place. Its arguments are the template ID, the
// return's ID, the number of lines to a page and whether it is a preview.
std::function<void(int, int, int, bool)>& PrintHook()
{
    static std::function<void(int, int, int, bool)> hook;
    return hook;
}
// The reply the salesman card posts with a salesman it saved.
constexpr unsigned WM_NEWSALESMAN = 2051;
// A grid cell's request to open its search, with the kind of search in both parameters.
constexpr unsigned WM_CELLSEARCH = 2058;
} // namespace ARRefundFormImpl

namespace ARF = ARRefundFormImpl;

// While a hook is set, Print calls it in place of PrintInventoryDocument, after the same checks
// and the same save. An empty function brings the normal printing back, as Print tests the hook
// before using it.
void TfrmARRefund::SetPrintHook(std::function<void(int, int, int, bool)> hook)
{
    ARF::PrintHook() = std::move(hook);
}

// The order of the steps matters: the controls come first, then the module's hooks and the
// signals, then the language, then the database connection and the return itself, and the lists
// and ShowHeader last. The lists read IDs from the opened return's header, so they cannot be
// filled before OpenReturn. An arRefundID of -1 starts a new return, as the New button does.
TfrmARRefund::TfrmARRefund(QWidget* owner, TIBDatabase* database, int userID, int arRefundID)
    : TfrmActivity(owner, TOwnLayout{}), FDatabase(database), FModule(std::make_unique<TdmCreditMemo>(nullptr, userID, nullptr, database))
{
    setObjectName(QStringLiteral("frmARRefund"));
    setWindowTitle(QStringLiteral("Sales Return"));
    setWindowIcon(ThemeIcon(QStringLiteral("edit-undo"), QStyle::SP_ArrowBack));
    SetTabImageIndex(20);
    resize(1000, 600);

    // The object names are more than labels for debugging: UpdateHeaderVisibility, ShowTotals and
    // ApplyTemplateLayout find captions such as lblRate or lblTotalCaption by them. A renamed
    // caption makes findChild return null there.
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
    // These buttons take no keyboard focus, so a click on one does not end the editing of the box
    // the clerk is in and its editingFinished does not fire. That is why Browse calls
    // CommitOpenEditor before it moves on.
    const auto tool = [this](const char* name, const char* icon, QStyle::StandardPixmap fallback, const char* tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    Previousbutton = tool("Previousbutton", "go-previous", QStyle::SP_ArrowBack, "Previous");
    NextButton = tool("NextButton", "go-next", QStyle::SP_ArrowForward, "Next");
    btnJurnal = tool("btnJurnal", "view-financial-list", QStyle::SP_FileDialogDetailedView, "Journal");
    QLabel* lblTitle = label("lblTitle", "Credit Memo");
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    QLabel* lblTemplate = label("lblTemplate", "Template");
    cboTemplate = combo("cboTemplate");
    cboTemplate->setMinimumWidth(160);
    PriviewButton = NewPreviewButton(this, [this](bool onScreen) { Print(onScreen); }).Button;

    QLabel* lblRefNo = label("lblRefNo", "Credit Memo No:");
    edtRefNo = edit("edtRefNo");
    edtRefNo->setValidator(new TDocumentNumberValidator(edtRefNo));
    QLabel* lblDate = label("lblDate", "&Date :");
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    // Ctrl+Enter opens the calendar.
    edtDate->SetClickKey(QKeySequence(Qt::CTRL | Qt::Key_Return));
    QLabel* lblCustomer = label("lblCustomer", "Customer");
    edtCustNo = edit("edtCustNo");
    edtCustNo->setMaxLength(30);
    edtCustNo->setMaximumWidth(110);
    // a customer number of ten digits shows whole, however narrow the window
    edtCustNo->setMinimumWidth(edtCustNo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    cbCustomer = combo("cbCustomer");
    // The filter lets eventFilter see the Delete key here, which takes the customer away. The
    // invoice box gets the same filter for its invoice.
    cbCustomer->installEventFilter(this);
    txtAddress = label("txtAddress", "");
    txtAddress->setWordWrap(true);
    cbCustomer->setMaxVisibleItems(15);
    QLabel* lblInvoice = label("lblInvoice", "&Invoice No :");
    cbInvoice = combo("cbInvoice");
    cbInvoice->installEventFilter(this);
    cbInvoice->setMaxVisibleItems(10);
    // The invoices listed with "DO" for a delivery order and their dates beside.
    auto* invoiceView = new QTableView(cbInvoice);
    // The view shows the three columns FillInvoices writes: number, "DO" mark and date. The
    // headers are hidden so that it looks like a plain drop-down list, and the last column takes
    // the remaining width.
    invoiceView->horizontalHeader()->hide();
    invoiceView->verticalHeader()->hide();
    invoiceView->setSelectionBehavior(QAbstractItemView::SelectRows);
    invoiceView->setShowGrid(false);
    invoiceView->horizontalHeader()->setStretchLastSection(true);
    cbInvoice->setView(invoiceView);
    QLabel* lblSalesman = label("lblSalesman", "Salesman");
    cboSalesman = combo("cboSalesman");
    QLabel* lblWarehouse = label("lblWarehouse", "Wareho&use");
    cbWarehouse = combo("cbWarehouse");
    QLabel* lblRate = label("lblRate", "Rate");
    edtRate = edit("edtRate");
    edtRate->setAlignment(Qt::AlignRight);
    QLabel* lblFiscalRate = label("lblFiscalRate", "Fiscal Rate");
    edtFiscalRate = edit("edtFiscalRate");
    edtFiscalRate->setAlignment(Qt::AlignRight);
    QLabel* lblFiscalDate = label("lblFiscalDate", "Fiscal Date");
    edtFiscalDate = new TDateEdit(this);
    edtFiscalDate->setObjectName(QStringLiteral("edtFiscalDate"));
    QLabel* lblTaxNo = label("lblTaxNo", "Fiscal No.");
    edtTaxNo = edit("edtTaxNo");
    edtTaxNo->setMaxLength(50);
    cbCustTaxAble = new QCheckBox(QStringLiteral("Cust. is Taxable"), this);
    cbCustTaxAble->setObjectName(QStringLiteral("cbCustTaxAble"));
    cbTaxInc = new QCheckBox(QStringLiteral("Tax Inclusive"), this);
    cbTaxInc->setObjectName(QStringLiteral("cbTaxInc"));
    QLabel* lblAccount = label("lblAccount", "AR Account");
    cboAccount = combo("cboAccount");
    QLabel* lblDescription = label("lblDescription", "D&escription");
    edtDescription = edit("edtDescription");
    edtDescription->setMaxLength(2000);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    // A double click opens a cell's search where it has one, else its editor.
    DBGrid1 = NewLineGrid(page, "DBGrid1", 1, ColCount, false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(ColItem, 100);
    DBGrid1->setColumnWidth(ColUnit, 60);
    DBGrid1->setColumnWidth(ColTax, 50);
    // A quantity and a discount formula are short; the price and the amount take the room.
    for (int c : {ColQty, ColDisc})
        DBGrid1->setColumnWidth(c, 80);
    for (int c : {ColPrice, ColAmount})
        DBGrid1->setColumnWidth(c, 105);
    for (int c : {ColDept, ColProject, ColWarehouse})
        DBGrid1->setColumnWidth(c, 95);
    DBGrid1->setColumnWidth(ColSN, 60);
    DBGrid1->setColumnWidth(ColQtyControl, 130);
    // The free fields show where the return's template lists them.
    for (int c = ColResv1; c <= ColResv10; ++c) {
        DBGrid1->setColumnWidth(c, 90);
        DBGrid1->setColumnHidden(c, true);
    }
    ShowOptionalColumns();
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->installEventFilter(this);
    // The first function gives a cell its list of choices, or nullopt where the cell has a plain
    // editor; the second sets the limits of a plain editor when it opens. FTaxCodes is read at
    // that moment, so it may be loaded after the delegate is made, as happens further down.
    DBGrid1->setItemDelegate(new TChoiceCellDelegate(
        DBGrid1,
        [this](int row, int column) -> std::optional<QStringList> {
            // Only the unit has a list. The row test matters because the grid has one more row
            // than the module has lines, and Line must not be asked for that empty row.
            if (column != ColUnit || row >= FModule->LineCount())
                return std::nullopt;
            QStringList units;
            RunGuarded([&] {
                TIBSQL q;
                q.SetDatabase(FModule->Database());
                q.SetTransaction(FModule->WorkTransaction());
                ExecSQLValues(q, QStringLiteral("select UNIT from ITEMUNIT(?)"), {FModule->Line(row).ItemNo});
                for (; !q.Eof(); q.Next())
                    if (!q.Fields(0).AsString().isEmpty())
                        units << q.Fields(0).AsString();
                q.Close();
            });
            return units;
        },
        [this](QLineEdit* line, int column) {
            // No sign in a quantity.
            if (column == ColDescription)
                line->setMaxLength(240);
            else if (column >= ColResv1 && column <= ColResv10)
                line->setMaxLength(80);
            else if (column == ColQtyControl)
                line->setValidator(new TLeftOutCharsValidator(line, QStringLiteral("+-"), 40));
            else if (column == ColQty)
                line->setValidator(new TLeftOutCharsValidator(line, QStringLiteral("+-"), 40));
            else if (column == ColTax)
                // Only the letters of the company's taxes, in capitals.
                line->setValidator(new TTaxCodesValidator(line, FTaxCodes));
        }));
    // This puts the fixed columns in place even when the return has no template, since
    // ApplyTemplateLayout leaves early then.
    PlaceFixedColumns();
    (new QVBoxLayout(page))->addWidget(DBGrid1);
    PageControl1->addTab(page, QStringLiteral("Items"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    popNew = PopupMenu1->addAction(ThemeIcon(QStringLiteral("list-add"), QStyle::SP_FileIcon), QStringLiteral("New"));
    popNew->setObjectName(QStringLiteral("popNew"));
    popNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    popDelete = PopupMenu1->addAction(ThemeIcon(QStringLiteral("list-remove"), QStyle::SP_TrashIcon), QStringLiteral("Delete"));
    popDelete->setObjectName(QStringLiteral("popDelete"));
    popDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    popSerialNo = PopupMenu1->addAction(ThemeIcon(QStringLiteral("view-barcode"), QStyle::SP_FileDialogListView),
                                        QStringLiteral("Serial No."));
    popSerialNo->setObjectName(QStringLiteral("popSerialNo"));
    popSerialNo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    popPriceHistory = PopupMenu1->addAction(ThemeIcon(QStringLiteral("view-history"), QStyle::SP_FileDialogDetailedView),
                                            QStringLiteral("Sales Price History"));
    popPriceHistory->setObjectName(QStringLiteral("popPriceHistory"));
    popPriceHistory->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

    QLabel* lblSubTotalCaption = label("lblSubTotalCaption", "Total Amount :");
    lblSubTotal = label("lblSubTotal", "");
    QLabel* lblDiscountCaption = label("lblDiscountCaption", "Disc&ount:");
    editDiscPC = edit("editDiscPC");
    editDiscPC->setMaxLength(60);
    editDiscPC->setMaximumWidth(90);
    editDiscPC->setAlignment(Qt::AlignRight);
    // Percentages joined by "+", a fixed amount marked with "#".
    editDiscPC->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[#%+0-9") + QRegularExpression::escape(QString(FormatSettings().DecimalSeparator)) +
                           QStringLiteral("]*")),
        editDiscPC));
    // Alt with a caption's underlined letter goes to its box.
    lblDate->setBuddy(edtDate);
    lblInvoice->setBuddy(cbInvoice);
    lblWarehouse->setBuddy(cbWarehouse);
    lblDescription->setBuddy(edtDescription);
    lblDiscountCaption->setBuddy(editDiscPC);
    QLabel* lblDiscPercent = label("lblDiscPercent", "% =");
    edtCashDiscount = edit("edtCashDiscount");
    edtCashDiscount->setAlignment(Qt::AlignRight);
    lblTax1Caption = label("lblTax1Caption", "Tax");
    lblTax1 = label("lblTax1", "");
    lblTax2Caption = label("lblTax2Caption", "Tax 2");
    lblTax2 = label("lblTax2", "");
    QLabel* lblTotalCaption = label("lblTotalCaption", "Total Return :");
    lblTotal = label("lblTotal", "");
    lblTaxIncluded = label("lblTaxIncluded", "(Tax Included)");
    for (QLabel* l : {lblSubTotal, lblTax1, lblTax2, lblTotal}) {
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
    // This is the full set of buttons. It is set again below, once the user's rights are read,
    // without the buttons the user may not use.
    SetEntryButtons({btnSave, btnNew, btnClose, Previousbutton, NextButton, PriviewButton});
    // A line whose typed text is refused keeps the window open: the clerk sees why and puts it right.
    FRefusalKeepsOpen = true;

    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(Previousbutton);
    toolbar->addWidget(NextButton);
    toolbar->addWidget(btnJurnal);
    toolbar->addSpacing(12);
    toolbar->addWidget(lblTitle);
    toolbar->addStretch(1);
    toolbar->addWidget(lblTemplate);
    toolbar->addWidget(cboTemplate);
    toolbar->addWidget(PriviewButton);
    // Captions stand in the even columns and their boxes in the odd ones. Only the odd columns
    // stretch, so a wider window gives its room to the boxes. The description and the address run
    // across the five columns behind the first caption.
    auto* header = new QGridLayout;
    header->addWidget(lblRefNo, 0, 0);
    header->addWidget(edtRefNo, 0, 1);
    header->addWidget(lblDate, 0, 2);
    header->addWidget(edtDate, 0, 3);
    header->addWidget(lblTaxNo, 0, 4);
    header->addWidget(edtTaxNo, 0, 5);
    header->addWidget(lblCustomer, 1, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(edtCustNo);
    customer->addWidget(cbCustomer, 1);
    header->addLayout(customer, 1, 1);
    header->addWidget(lblInvoice, 1, 2);
    header->addWidget(cbInvoice, 1, 3);
    header->addWidget(lblAccount, 1, 4);
    header->addWidget(cboAccount, 1, 5);
    header->addWidget(lblSalesman, 2, 0);
    header->addWidget(cboSalesman, 2, 1);
    header->addWidget(lblWarehouse, 2, 2);
    header->addWidget(cbWarehouse, 2, 3);
    header->addWidget(cbCustTaxAble, 2, 4);
    header->addWidget(cbTaxInc, 2, 5);
    header->addWidget(lblRate, 3, 0);
    header->addWidget(edtRate, 3, 1);
    header->addWidget(lblFiscalRate, 3, 2);
    header->addWidget(edtFiscalRate, 3, 3);
    header->addWidget(lblFiscalDate, 3, 4);
    header->addWidget(edtFiscalDate, 3, 5);
    header->addWidget(lblDescription, 4, 0);
    header->addWidget(edtDescription, 4, 1, 1, 5);
    header->addWidget(txtAddress, 5, 1, 1, 5);
    header->setColumnStretch(1, 2);
    header->setColumnStretch(3, 2);
    header->setColumnStretch(5, 1);
    cbCustomer->setMinimumWidth(220);
    cbInvoice->setMinimumWidth(180);
    auto* footer = new QGridLayout;
    footer->setColumnStretch(0, 1);
    footer->addWidget(btnAllItems, 0, 0, Qt::AlignLeft);
    footer->addWidget(lblSubTotalCaption, 0, 1);
    footer->addWidget(lblSubTotal, 0, 2);
    footer->addWidget(lblDiscountCaption, 1, 1);
    auto* discount = new QHBoxLayout;
    discount->addWidget(editDiscPC);
    discount->addWidget(lblDiscPercent);
    discount->addWidget(edtCashDiscount);
    footer->addLayout(discount, 1, 2, Qt::AlignRight);
    footer->addWidget(lblTax1Caption, 2, 1);
    footer->addWidget(lblTax1, 2, 2);
    footer->addWidget(lblTax2Caption, 3, 1);
    footer->addWidget(lblTax2, 3, 2);
    footer->addWidget(lblTotalCaption, 4, 1);
    footer->addWidget(lblTotal, 4, 2);
    footer->addWidget(lblTaxIncluded, 4, 0, Qt::AlignRight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(header);
    main->addWidget(PageControl1, 1);
    main->addLayout(footer);
    main->addLayout(buttons);

    // The language object must exist before the hooks below, because the caption hook asks it for
    // its texts. Its texts are loaded later, when the controls are there to receive them.
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // The hooks are set before ConnectDatabase and OpenReturn, so that what the module reports or
    // asks while opening already reaches this window.
    TdmCreditMemo& dm = *FModule;
    // The text handed in is not used. The caption is built from the module's state: a new return
    // has a fixed title, and a stored one numbered 1005 reads "Sales Return 1005" with the default
    // text.
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNew()
                           ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Sales Return"))
                           : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Sales Return")) +
                                 QLatin1Char(' ') + FModule->Header().InvoiceNo);
    };
    dm.OnGetReturnAllItem = [] {
        return MessageDlg(ReturnText::RETURN_ALL.Text(), TMsgDlgType::mtInformation, mbYesNo) == mrYes;
    };
    // There is only an OK button, so the result is no yes or no about the invoice. It tells
    // whether the message should go on appearing: false once the clerk has ticked the box, true
    // otherwise.
    dm.OnConfirmCreateSI = [](const QString& text) {
        bool dontShow = false;
        MessageDlgWithCheckBox(text, TMsgDlgType::mtConfirmation, mbOK, S_DONOT_SHOW_MESSAGE.Text(), dontShow);
        return !dontShow;
    };
    // No salesman where the company uses them: the clerk is asked; No goes to the salesman box.
    dm.OnConfirmNoSalesman = [this](const QString& text) {
        if (MessageDlg(text, TMsgDlgType::mtInformation, mbYes | mbNo) == mrYes)
            return true;
        if (cboSalesman->isVisible() && cboSalesman->isEnabled())
            cboSalesman->setFocus();
        return false;
    };
    // A refused save puts the clerk on the box it was refused for.
    const auto focusBox = [this](QWidget* box) {
        // Visibility is asked relative to this window, so a box still counts while the window
        // itself is not on screen. A box that the preferences or the template hide is left alone.
        // Each hook below keeps its own copy of this function, because the local one ends with the
        // constructor.
        if (box->isVisibleTo(this) && box->isEnabled())
            box->setFocus();
    };
    dm.OnRefundDateSetFocus = [this, focusBox] { focusBox(edtDate); };
    dm.OnCustNoSetFocus = [this, focusBox] { focusBox(edtCustNo); };
    dm.OnWarehouseSetFocus = [this, focusBox] { focusBox(cbWarehouse); };
    dm.OnARAccountFocus = [this, focusBox] { focusBox(cboAccount); };
    dm.OnSetSelectedField = [this](const QString& field) {
        if (field.compare(QLatin1String("ITEMNO"), Qt::CaseInsensitive) != 0)
            return;
        DBGrid1->setFocus();
        // The cursor stays on its row where it can. With no current row (-1) it goes to row 0, and
        // with three rows a current row of 5 would be brought back to 2. The inner bound of 0
        // covers a grid without rows.
        DBGrid1->setCurrentCell(std::min(std::max(0, DBGrid1->currentRow()), std::max(0, DBGrid1->rowCount() - 1)), ColItem);
    };
    dm.OnPlaySound = [] { PlayDocumentSavedSound(); };
    // The department warning of a save: yes goes on, no stops the save at the lines.
    const TDepartmentWarningHooks departmentWarning = DepartmentWarningHooks(this);
    dm.OnMessageConfirmWithCheckBox = departmentWarning.Confirm;
    dm.OnSetFocusComponent = departmentWarning.Focus;
    dm.OnLookupsChanged = [this] {
        // While ShowHeader or ShowLines is writing, refilling the lists under it would undo the
        // selections it makes, so the news is passed over then. Otherwise the lists are rebuilt,
        // which loses their selections, and ShowHeader at the end sets them again from the header.
        if (Closing() || FFilling)
            return;
        FillCustomers();
        FillWarehouses();
        FillSalesmen();
        FillTemplates();
        ShowHeader();
    };

    // textEdited comes only from the clerk's typing, not from the setText in ShowHeader, so
    // showing a return does not write its number back as an entered one.
    connect(edtRefNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        FModule->EnteredNo = text.trimmed();
    });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] {
        Guarded([&] {
            // editingFinished also comes when the clerk only passes through the box. The
            // comparison keeps an unchanged date from being set again, and an empty or invalid one
            // is not handed over.
            if (edtDate->IsValidDate() && !edtDate->IsEmpty() && edtDate->Date() != FModule->Header().InvoiceDate)
                FModule->SetInvoiceDate(edtDate->Date());
        });
    });
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        if (edtDescription->text() != FModule->Header().Description)
            Guarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    connect(edtCustNo, &QLineEdit::editingFinished, this, [this] {
        // Passing through the box with the same number must not choose the customer anew. After a
        // real change the invoices and accounts are filled again before ShowHeader, which looks
        // for the header's values in those lists.
        if (FFilling || edtCustNo->text().trimmed() == FModule->CustomerNo())
            return;
        Guarded([&] { FModule->SetCustomerNo(edtCustNo->text()); });
        FillInvoices();
        FillAccounts();
        ShowHeader();
    });
    connect(edtFiscalDate, &QLineEdit::editingFinished, this, [this] {
        Guarded([&] {
            if (edtFiscalDate->IsValidDate() && !edtFiscalDate->IsEmpty() && edtFiscalDate->Date() != FModule->Header().TaxDate)
                FModule->SetTaxDate(edtFiscalDate->Date());
        });
    });
    connect(editDiscPC, &QLineEdit::editingFinished, this, [this] {
        // isModified is true only after typing and is reset by setText. Without this test, leaving
        // an untouched box would hand the shown text back as if the clerk had entered it.
        if (FFilling || !editDiscPC->isModified())
            return;
        Guarded([&] { FModule->SetCashDiscPC(editDiscPC->text()); });
        ShowTotals();
    });
    // The button takes no focus, so the number is read straight from its box rather than from the
    // stored header.
    connect(btnJurnal, &QToolButton::clicked, this, [this] {
        RunGuarded([&] {
            ShowDocumentJournal(QStringLiteral("ARRTR"), FModule->Header().InvoiceDate, edtRefNo->text().trimmed());
        });
    });
    connect(edtTaxNo, &QLineEdit::editingFinished, this, [this] {
        if (edtTaxNo->text() != FModule->Header().TaxNo)
            Guarded([&] { FModule->SetTaxNo(edtTaxNo->text()); });
    });
    connect(edtRate, &QLineEdit::editingFinished, this, [this] {
        // Only a typed rate goes to the module. ShowHeader follows even when the rate is refused,
        // so the box returns to the rate that stands and its modified mark is cleared.
        if (FFilling || !edtRate->isModified())
            return;
        Guarded([&] { FModule->SetRate(ParseAmount(edtRate->text())); });
        ShowHeader();
    });
    connect(edtFiscalRate, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || !edtFiscalRate->isModified())
            return;
        Guarded([&] { FModule->SetFiscalRate(ParseAmount(edtFiscalRate->text())); });
        ShowHeader();
    });
    // activated comes from the clerk's choice and not from setCurrentIndex, so ShowHeader can
    // select a row without setting the customer again. The first row carries 0, which clears the
    // customer.
    connect(cbCustomer, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetCustomerID(cbCustomer->itemData(index).toInt()); });
        FillInvoices();
        FillAccounts();
        ShowHeader();
    });
    connect(cbInvoice, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // The data of a row is 0 for the empty first row, -1 for "None" and the invoice's ID for
        // the rest. 0 goes to SetInvoiceID and so takes the invoice away, while -1 marks the
        // return as one without invoice.
        const int id = cbInvoice->itemData(index).toInt();
        // "None": a return without invoice.
        if (id < 0)
            RunGuarded([&] { FModule->SetWithoutSI(true); });
        else
            RunGuarded([&] { FModule->SetInvoiceID(id); });
        FillAccounts();
        ShowHeader();
    });
    connect(cboAccount, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetARAccountForSI(cboAccount->itemData(index).toString()); });
        ShowHeader();
    });
    connect(cboSalesman, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const int id = cboSalesman->itemData(index).toInt();
        // Only the last entry, the one for a new salesman, has a negative ID; the empty row has 0
        // and clears the salesman.
        if (id < 0) {
            // A new salesman: the card answers with the one it saved.
            FWaitingSalesman = true;
            // The card gets this window's handle and the message to answer with. Its reply arrives
            // in WndProc, which takes it only while FWaitingSalesman is set.
            if (TRegisterShowPage* pages = GetRegisterShowPage()) {
                pages->ClearParams();
                pages->Params().CallerHandle = Handle();
                pages->Params().CallerMessage = int32_t(ARF::WM_NEWSALESMAN);
                RunGuarded([&] { pages->ShowPage(QStringLiteral("TShowPage_Salesman")); });
            }
            // The combo now shows the entry for a new salesman, which is no salesman. ShowHeader
            // puts it back on the one the return has until the card answers.
            ShowHeader();
            return;
        }
        RunGuarded([&] { FModule->SetSalesmanID(id); });
        ShowHeader();
    });
    connect(cbWarehouse, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetWarehouseID(cbWarehouse->itemData(index).toInt()); });
        ShowHeader();
    });
    // The template must be set first, as ApplyTemplateLayout reads its ID from the header.
    // ShowHeader follows because the visibility that depends on the return's data has the last
    // word over the template's.
    connect(cboTemplate, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetTemplateID(cboTemplate->itemData(index).toInt()); });
        ApplyTemplateLayout();
        ShowHeader();
    });
    // clicked is used rather than toggled, since toggled would also fire on the setChecked calls
    // in ShowHeader and hand the shown value back to the module.
    connect(cbCustTaxAble, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([&] { FModule->SetCustomerIsTaxable(checked); });
        ShowHeader();
    });
    connect(cbTaxInc, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([&] { FModule->SetInclusiveTax(checked); });
        ShowHeader();
    });
    connect(edtCashDiscount, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || !edtCashDiscount->isModified())
            return;
        Guarded([&] {
            const QString t = edtCashDiscount->text().trimmed();
            // An emptied box is told apart from a typed zero: "" hands over -1 and "0" hands over
            // 0. ParseAmount refuses negative numbers, so a typed amount can never be mistaken for
            // the -1.
            FModule->SetCashDiscount(t.isEmpty() ? Currency(-1) : ParseAmount(t));
        });
        ShowTotals();
    });
    // The signal also comes when the code sets an item or its text. CellChanged ignores it while
    // FFilling is set, and SearchItem relies on it to enter a chosen item.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { UpdateLineCaption(); });
    // A double click is read where it lands (see eventFilter): the view's own double-click signal
    // comes only when the press before it hit a cell that still stands, and the lines are shown
    // anew whenever a value is handed over or a price taken.
    DBGrid1->viewport()->installEventFilter(this);
    // Leaving the lines for another box of the window goes back to the first line's first column
    // (a message box or another window taking the keyboard is no leaving).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // old or now is null when the application loses or regains the keyboard, and another
        // window() means a dialog took it; neither counts as leaving the lines. Moving between the
        // grid and its cell editors does not count either.
        if (!old || !now || Closing() || now->window() != this || !(old == DBGrid1 || DBGrid1->isAncestorOf(old)) ||
            now == DBGrid1 || DBGrid1->isAncestorOf(now))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (Closing() || DBGrid1->rowCount() == 0 || DBGrid1->hasFocus())
                    return;
                // The template and PlaceFixedColumns move columns about, so the first column on
                // screen need not be column 0. The search goes through the visual positions and
                // stops at the first that is not hidden.
                const QHeaderView* h = DBGrid1->horizontalHeader();
                for (int v = 0; v < h->count(); ++v)
                    if (!h->isSectionHidden(h->logicalIndex(v))) {
                        DBGrid1->setCurrentCell(0, h->logicalIndex(v));
                        break;
                    }
            },
            Qt::QueuedConnection);
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The entries go by the current row. The empty row at the end has no line behind it, so
        // the line is tested before the module is asked about it.
        const int row = DBGrid1->currentRow();
        const bool line = row >= 0 && row < FModule->LineCount();
        popDelete->setEnabled(line && !FModule->Line(row).ItemNo.isEmpty());
        popSerialNo->setEnabled(line && FModule->Line(row).ManageSN && FModule->Line(row).ItemType == 0);
        popPriceHistory->setEnabled(MayShowPriceHistory(row));
        // A scroll area reports the menu position in the coordinates of its viewport, so it is
        // mapped from the viewport and not from the grid, whose header would shift it.
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(popNew, &QAction::triggered, this, [this] { NewLine(true); });
    connect(popDelete, &QAction::triggered, this, [this] { DeleteLine(); });
    connect(popSerialNo, &QAction::triggered, this, [this] { ShowSerialNumbers(DBGrid1->currentRow()); });
    connect(popPriceHistory, &QAction::triggered, this, [this] { ShowSalesPriceHistory(DBGrid1->currentRow()); });
    // An action in a popup menu alone answers its shortcut only where the menu's widget counts.
    // Added to the window, the shortcuts work without the menu; eventFilter handles the same keys
    // when the grid has the keyboard.
    addAction(popNew);
    addAction(popDelete);
    addAction(popSerialNo);
    addAction(popPriceHistory);
    connect(btnAllItems, &QPushButton::clicked, this, [this] {
        RunGuarded([&] {
            // Source lines with nothing remaining are passed over. The lines are shown after the
            // guarded block, so the grid matches the module even when a line was refused halfway.
            for (const TCreditMemoSourceLine& s : FModule->SourceLines())
                if (s.Remaining.Raw() > 0)
                    FModule->AddSourceLine(s.Seq, true, false);
        });
        ShowLines();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        // A changed return is saved before it is replaced. When the save fails, the window stays
        // on the present return with its entries.
        if (FModule->IsModified() && !Save())
            return;
        RunGuarded([&] { FModule->OpenReturn(-1); });
        FillInvoices();
        ShowHeader();
        edtCustNo->setFocus();
    });
    connect(NextButton, &QToolButton::clicked, this, [this] { Browse(&TdmCreditMemo::SaveAndNext); });
    connect(Previousbutton, &QToolButton::clicked, this, [this] { Browse(&TdmCreditMemo::SaveAndPrevious); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // The texts are loaded when the controls exist, and before the grid's headings are set from
    // the titles below.
    LanguageForm1->LoadLanguage();
    TranslateHints(this, LanguageForm1);
    // One pair of field name and default title for each column. The order must be that of the Col
    // constants, because the headings are set by position.
    const char* const titles[ColCount][2] = {{"ITEMNO", "Item No."},       {"ITEMOVDESC", "Description"},
                                             {"QUANTITY", "Qty"},          {"ITEMUNIT", "Unit"},
                                             {"BRUTTOUNITPRICE", "Unit Price"}, {"ITEMDISCPC", "Disc %"},
                                             {"TAXCODES", "Tax"},          {"AMOUNT", "Amount"},
                                             {"DEPTNO", "Dept."},          {"PROJECTNO", "Project"},
                                             {"NAME", "Warehouse"},        {"SN", "SN"},
                                             {"QTYCONTROL", "Control Qty"},
                                             {"ITEMRESERVED1", "Resv 1"},  {"ITEMRESERVED2", "Resv 2"},
                                             {"ITEMRESERVED3", "Resv 3"},  {"ITEMRESERVED4", "Resv 4"},
                                             {"ITEMRESERVED5", "Resv 5"},  {"ITEMRESERVED6", "Resv 6"},
                                             {"ITEMRESERVED7", "Resv 7"},  {"ITEMRESERVED8", "Resv 8"},
                                             {"ITEMRESERVED9", "Resv 9"},  {"ITEMRESERVED10", "Resv 10"}};
    const QStringList headers = GridTitles("DBGrid1", titles);
    DBGrid1->setHorizontalHeaderLabels(headers);
    dm.InformRefreshToUser = true;
    dm.RememberCustomer = true;
    // The connection comes before OpenReturn, and both come before the queries below, which run in
    // the module's WorkTransaction.
    dm.ConnectDatabase();
    dm.OpenReturn(arRefundID);
    // Printing belongs to those who may create or change returns, going back to earlier returns
    // to those who may view or change them: a button they may not use stays off.
    RunGuarded([&] {
        TIBSQL q;
        q.SetDatabase(FModule->Database());
        q.SetTransaction(FModule->WorkTransaction());
        ExecSQLValues(q, QStringLiteral("select coalesce(CMC, 0), coalesce(CME, 0), coalesce(CMV, 0) from USERS where USERID = ?"),
                      {userID});
        // A user without a row in USERS gets none of the three rights, because each test first
        // asks whether a row came. A null right counts as 0.
        const bool create = !q.Eof() && q.Fields(0).AsInteger() == 1, edit = !q.Eof() && q.Fields(1).AsInteger() == 1,
                   view = !q.Eof() && q.Fields(2).AsInteger() == 1;
        q.Close();
        const bool print = create || edit, back = view || edit;
        // The flag is kept besides switching the button off, so that Print refuses as well,
        // whichever way it is called.
        FMayPrint = print;
        PriviewButton->setEnabled(print);
        Previousbutton->setEnabled(back);
        // The button list is set again to match the rights. A user who may create but neither
        // change nor view has print true and back false, so Preview stays and Previous is left
        // out. Next stays in each of the four lists.
        if (print && back)
            SetEntryButtons({btnSave, btnNew, btnClose, Previousbutton, NextButton, PriviewButton});
        else if (print)
            SetEntryButtons({btnSave, btnNew, btnClose, NextButton, PriviewButton});
        else if (back)
            SetEntryButtons({btnSave, btnNew, btnClose, Previousbutton, NextButton});
        else
            SetEntryButtons({btnSave, btnNew, btnClose, NextButton});
    });
    RunGuarded([&] {
        TIBSQL q;
        q.SetDatabase(FModule->Database());
        q.SetTransaction(FModule->WorkTransaction());
        // The letters go to capitals because the tax cell's validator turns typed letters into
        // capitals before it looks them up here.
        FTaxCodes = GetAllTaxCodes(q).toUpper();
        q.Close();
    });
    // The lists come before ShowHeader, which selects the header's values in them.
    // ApplyTemplateLayout also comes before it, so that the boxes the data hides stay hidden after
    // the template was applied.
    FillCustomers();
    FillWarehouses();
    FillSalesmen();
    FillTemplates();
    FillInvoices();
    FillAccounts();
    ApplyTemplateLayout();
    ShowHeader();
    AfterConstruction();
}

// FModule is destroyed before the base class deletes the child widgets. A box that loses the focus
// during that would still send editingFinished to a handler that uses the module, so the signals
// of the boxes and the grid are blocked first.
TfrmARRefund::~TfrmARRefund()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtRefNo, edtDate, edtCustNo, cbCustomer, cbInvoice, cbWarehouse,
                                                       edtTaxNo, edtFiscalDate, edtDescription, editDiscPC, edtCashDiscount,
                                                       DBGrid1, edtRate, edtFiscalRate})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

QString TfrmARRefund::Amount(Currency v) const
{
    return ShownAmount(v, true);
}

// Throws on text that is no number and on a negative one, with the trimmed text in quotes in the
// message: " -5 " is reported as '-5'. It must therefore be called inside Guarded or RunGuarded,
// which turn the exception into a refusal.
Currency TfrmARRefund::ParseAmount(const QString& text) const
{
    Currency v;
    if (!TryParseTypedNumber(text, v) || v.Raw() < 0)
        throw Exception(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    return v;
}

// Refilling loses the selection, so a caller follows with ShowHeader. The blocker keeps the
// combo's own signals quiet meanwhile. The first row is empty with ID 0, which stands for no
// customer.
void TfrmARRefund::FillCustomers()
{
    const QSignalBlocker block(cbCustomer);
    cbCustomer->clear();
    cbCustomer->addItem(QString(), 0);
    TIBSQL q;
    q.SetDatabase(FModule->Database());
    q.SetTransaction(FModule->WorkTransaction());
    // Suspended customers are left out except the one this return already has; otherwise
    // ShowHeader would not find him and would show the empty row instead.
    ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 0 and "
                                    "(coalesce(SUSPENDED, 0) = 0 or ID = ?) order by NAME"),
                  {FModule->Header().CustomerID});
    for (; !q.Eof(); q.Next())
        cbCustomer->addItem(q.Fields(2).AsString() + QStringLiteral(" (") + q.Fields(1).AsString() + QLatin1Char(')'),
                            q.Fields(0).AsInteger());
    q.Close();
}

// Relies on the combo's default model being a QStandardItemModel, which is what allows the two
// added columns. Column 0 holds the number with the invoice's ID as data, and that ID is what
// ShowHeader and the activated handler look at. Like the other fill methods it leaves the
// selection to ShowHeader.
void TfrmARRefund::FillInvoices()
{
    const QSignalBlocker block(cbInvoice);
    cbInvoice->clear();
    cbInvoice->addItem(QString(), 0);
    auto* model = static_cast<QStandardItemModel*>(cbInvoice->model());
    // addItem fills only the first column, so the model is widened before the "DO" mark and the
    // date are set beside it.
    model->setColumnCount(3);
    RunGuarded([&] {
        for (const TdmCreditMemo::TInvoiceChoice& c : FModule->InvoiceChoices()) {
            cbInvoice->addItem(c.InvoiceNo, c.ARInvoiceID);
            const int i = cbInvoice->count() - 1;
            model->setItem(i, 1, new QStandardItem(c.DeliveryOrder ? QStringLiteral("DO") : QString()));
            // A date value of 0 means no date, and its cell stays empty rather than showing the
            // calendar's day zero.
            model->setItem(i, 2, new QStandardItem(c.InvoiceDate.Value() > 0 ? DateToStr(c.InvoiceDate) : QString()));
        }
    });
    if (auto* view = qobject_cast<QTableView*>(cbInvoice->view())) {
        view->resizeColumnToContents(0);
        view->resizeColumnToContents(1);
    }
    // With any item allowed, a customer's return may be one without invoice ("None"), unless a
    // stored one without invoice already has the invoice that carries it.
    const TPreferenceData* p = GetPreferenceData();
    const TCreditMemoHeader& h = FModule->Header();
    // A customer must be chosen before "None" is offered. A return marked as without invoice but
    // with an ARInvoiceID no longer gets it, as that ID is then selected through the entry added
    // below.
    if (p && p->AnyItemInSalesReturn && h.CustomerID > 0 && !(h.WithoutSI && h.ARInvoiceID > 0))
        cbInvoice->addItem(ReturnText::NONE_ENTRY.Text(), -1);
    // The invoice that carries a return without invoice may not be among the choices. It is added
    // under SourceNo so that findData finds it; without it the box would fall back to the empty
    // row.
    if (h.WithoutSI && h.ARInvoiceID > 0 && cbInvoice->findData(h.ARInvoiceID) < 0)
        cbInvoice->addItem(h.SourceNo, h.ARInvoiceID);
}

// The account number itself is the row's data, because SetARAccountForSI and the header both work
// with it and not with an ID. UpdateHeaderVisibility counts these rows to decide whether the box
// is worth showing, so they must be filled before it runs.
void TfrmARRefund::FillAccounts()
{
    const QSignalBlocker block(cboAccount);
    cboAccount->clear();
    RunGuarded([&] {
        for (const auto& [account, name] : FModule->ARAccountChoices())
            cboAccount->addItem(account + QStringLiteral(" - ") + name, account);
    });
}

// Unlike the customers and salesmen, this list has no empty row. A suspended warehouse stays in it
// only while the return uses it.
void TfrmARRefund::FillWarehouses()
{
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

// The empty row has 0 and the last entry -1, which opens the card for a new salesman. The trim
// removes the space left over when a name is missing: no first name and the last name "Lee" give
// "Lee" and not " Lee".
void TfrmARRefund::FillSalesmen()
{
    const QSignalBlocker block(cboSalesman);
    cboSalesman->clear();
    cboSalesman->addItem(QString(), 0);
    TIBSQL q;
    q.SetDatabase(FModule->Database());
    q.SetTransaction(FModule->WorkTransaction());
    ExecSQLValues(q, QStringLiteral("select SALESMANID, trim(coalesce(FIRSTNAME, '') || ' ' || coalesce(LASTNAME, '')) from "
                                    "SALESMAN where coalesce(SUSPENDED, 0) = 0 or SALESMANID = ? order by FIRSTNAME"),
                  {FModule->Header().SalesmanID});
    for (; !q.Eof(); q.Next())
        cboSalesman->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    cboSalesman->addItem(ReturnText::NEW_SALESMAN_ENTRY.Text(), -1);
}

// There is no empty row, so when the header's template is not in the list ShowHeader leaves the
// box without a selection. The width is fitted after the names are in.
void TfrmARRefund::FillTemplates()
{
    const QSignalBlocker block(cboTemplate);
    cboTemplate->clear();
    TIBSQL q;
    q.SetDatabase(FModule->Database());
    q.SetTransaction(FModule->WorkTransaction());
    ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = 3 order by NAME"));
    for (; !q.Eof(); q.Next())
        cboTemplate->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    FitComboToItems(cboTemplate);
}

// Decides from the header and the preferences what shows and what can be changed. It runs inside
// ShowHeader, after the combos are filled, because the account box depends on the number of its
// rows.
void TfrmARRefund::UpdateHeaderVisibility()
{
    const TCreditMemoHeader& h = FModule->Header();
    const TPreferenceData* p = GetPreferenceData();
    const bool multiWarehouse = p && p->MultiWarehouse;
    // The warehouse stands in the header only where there are several and they are not chosen per
    // item; with a warehouse per item the grid's column takes its place in ShowOptionalColumns.
    // multiWarehouse is false without preferences, so p is not read then.
    cbWarehouse->setVisible(multiWarehouse && !p->WarehousePerItem);
    // The constructor calls this before the window is on screen, when isVisible would be false for
    // each box. isVisibleTo tells whether the box will show once the window does.
    findChild<QLabel*>(QStringLiteral("lblWarehouse"))->setVisible(cbWarehouse->isVisibleTo(this));
    // The rates show for a customer of another currency than the company's.
    bool otherCurrency = false;
    // Without a customer there is no currency to compare, so the rates stay hidden and no query is
    // made. A company without a default currency counts as currency 0.
    if (h.CustomerID > 0) {
        TIBSQL q;
        q.SetDatabase(FModule->Database());
        q.SetTransaction(FModule->WorkTransaction());
        otherCurrency = SelectExists(q, QStringLiteral("select 1 from COMPANY where coalesce(DEFAULTCURRENCYID, 0) <> ?"),
                                     {h.CurrencyID});
    }
    for (QWidget* w : {static_cast<QWidget*>(edtRate), static_cast<QWidget*>(edtFiscalRate),
                       findChild<QWidget*>(QStringLiteral("lblRate")), findChild<QWidget*>(QStringLiteral("lblFiscalRate"))})
        w->setVisible(otherCurrency);
    // The rates can be typed only for a return without invoice.
    edtRate->setEnabled(h.WithoutSI);
    edtFiscalRate->setEnabled(h.WithoutSI);
    const bool hasTax = h.Tax1ID > 0 || h.Tax2ID > 0;
    cbCustTaxAble->setVisible(hasTax);
    cbTaxInc->setVisible(hasTax);
    // A return from a delivery order leaves the tax and discount boxes closed. Prices with tax
    // included can be chosen only for a taxable customer.
    cbCustTaxAble->setEnabled(!h.SourceIsDO);
    cbTaxInc->setEnabled(!h.SourceIsDO && h.CustomerIsTaxable);
    edtCashDiscount->setEnabled(!h.SourceIsDO);
    editDiscPC->setEnabled(!h.SourceIsDO);
    const bool taxable = h.CustomerIsTaxable;
    for (QWidget* w : {static_cast<QWidget*>(edtTaxNo), static_cast<QWidget*>(edtFiscalDate),
                       findChild<QWidget*>(QStringLiteral("lblTaxNo")), findChild<QWidget*>(QStringLiteral("lblFiscalDate"))})
        w->setVisible(taxable);
    txtAddress->setVisible(h.CustomerID > 0);
    btnJurnal->setVisible(FModule->MayViewJournal() && !FModule->IsNew());
    // The box shows only when there is something to choose. One account that is already the
    // header's hides it; one account different from the header's shows it, and so do two or more.
    const bool account = h.WithoutSI && cboAccount->count() > 0 && (cboAccount->count() > 1 || cboAccount->itemData(0).toString() != h.ARAccount);
    cboAccount->setVisible(account);
    findChild<QWidget*>(QStringLiteral("lblAccount"))->setVisible(account);
    // The salesman shows where the company works with salesmen.
    const bool salesman = p && p->UseCategory;
    cboSalesman->setVisible(salesman);
    findChild<QWidget*>(QStringLiteral("lblSalesman"))->setVisible(salesman);
}

// Puts the module's header into the boxes and then shows the lines and totals, so one call brings
// the whole window up to date. Handlers call it after a refusal too, which is how a refused value
// disappears. FFilling keeps the setters here from being read as entries.
void TfrmARRefund::ShowHeader()
{
    FFilling = true;
    const TCreditMemoHeader& h = FModule->Header();
    edtRefNo->setText(FModule->EnteredNo);
    edtDate->SetDate(h.InvoiceDate);
    // The list is built again when it lacks what is to be selected: the header's invoice, or the
    // "None" entry of a return without invoice.
    if (cbInvoice->findData(h.ARInvoiceID) < 0 || (h.WithoutSI && cbInvoice->findData(-1) < 0))
        FillInvoices();
    {
        const QSignalBlocker b1(cbCustomer), b2(cbInvoice), b3(cbWarehouse), b4(cboSalesman), b5(cboTemplate), b6(cboAccount);
        cbCustomer->setCurrentIndex(std::max(0, cbCustomer->findData(h.CustomerID)));
        // A return without invoice that has no carrying invoice yet stands on "None" (-1);
        // otherwise the row is found by the invoice's ID. If neither is found, the max below
        // selects the empty first row.
        const int invoiceRow = h.WithoutSI && h.ARInvoiceID <= 0 ? cbInvoice->findData(-1) : cbInvoice->findData(h.ARInvoiceID);
        cbInvoice->setCurrentIndex(std::max(0, invoiceRow));
        cbWarehouse->setCurrentIndex(std::max(0, cbWarehouse->findData(h.WarehouseID)));
        // A salesman can be new since the list was filled, or suspended and belong to a return
        // opened later. Filling again brings him in, as the query includes the header's own
        // salesman.
        if (cboSalesman->findData(h.SalesmanID) < 0)
            FillSalesmen();
        cboSalesman->setCurrentIndex(std::max(0, cboSalesman->findData(h.SalesmanID)));
        cboTemplate->setCurrentIndex(cboTemplate->findData(h.TemplateID));
        cboAccount->setCurrentIndex(cboAccount->findData(h.ARAccount));
    }
    edtTaxNo->setText(h.TaxNo);
    edtFiscalDate->SetDate(h.TaxDate);
    const QString customerNo = FModule->CustomerNo();
    edtCustNo->setText(customerNo);
    txtAddress->setText(FModule->CustomerAddress());
    edtDescription->setText(h.Description);
    edtRate->setText(FormatFloat(QStringLiteral("#,##0.####"), h.Rate.ToDouble()));
    edtFiscalRate->setText(FormatFloat(QStringLiteral("#,##0.####"), h.FiscalRate.ToDouble()));
    // The rates now show the module's values, so they count as untouched and leaving the boxes
    // hands nothing over.
    edtRate->setModified(false);
    edtFiscalRate->setModified(false);
    cbCustTaxAble->setChecked(h.CustomerIsTaxable);
    cbTaxInc->setChecked(h.InclusiveTax);
    UpdateHeaderVisibility();
    // Cleared before ShowLines, which sets the flag for itself and leaves it false at its end.
    FFilling = false;
    ShowLines();
}

void TfrmARRefund::ShowLines()
{
    // The clerk keeps typing in the grid when it is rebuilt under the cursor.
    QWidget* focused = QApplication::focusWidget();
    // Remembered before the rows are removed, because removing them also closes an open cell
    // editor and the keyboard then goes elsewhere.
    const bool inGrid = focused && (focused == DBGrid1 || DBGrid1->isAncestorOf(focused));
    const int row = DBGrid1->currentRow(), column = DBGrid1->currentColumn();
    FFilling = true;
    // The lines' prices and amounts show in the return's currency.
    const TCreditMemoHeader& h = FModule->Header();
    // Read before the lines are shown, since ShowLine formats the price and the amount with it.
    // Without a customer currency 0 is asked for.
    FLineFormat = CurrencyAmountFormatOf(FModule->Database(), h.CustomerID > 0 ? h.CurrencyID : 0);
    // The grid is emptied and built again from the module, so a row's index is also its line's
    // index. The other methods depend on this when they compare a row with LineCount.
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    // One empty row to key the next item into.
    DBGrid1->insertRow(DBGrid1->rowCount());
    for (int c = 0; c < ColCount; ++c)
        if (!DBGrid1->item(DBGrid1->rowCount() - 1, c))
            DBGrid1->setItem(DBGrid1->rowCount() - 1, c, new QTableWidgetItem);
    // The cursor returns to its row if that still exists. A column of -1, when nothing was
    // current, becomes the first column. This is done while FFilling is still set.
    if (row >= 0 && row < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row, std::max(0, column));
    FFilling = false;
    ShowOptionalColumns();
    // The grid also gets the keyboard when the active window has no focused widget at all, which
    // is the state a closed cell editor can leave behind.
    if (inGrid || (isActiveWindow() && !QApplication::focusWidget()))
        DBGrid1->setFocus();
    UpdateLineCaption();
    ShowTotals();
}

// The empty last row is no line and is counted as the last one: with three lines, the cursor on
// the fourth row gives 3 of 3. No current row gives 0, and so does a return without lines.
void TfrmARRefund::UpdateLineCaption()
{
    const int count = FModule->LineCount();
    ShowLineCounter(PageControl1, 0, std::max(std::min(DBGrid1->currentRow() + 1, count), 0), count,
                    LanguageForm1->LanguageText(QStringLiteral("Items"), QStringLiteral("Items")));
}

void TfrmARRefund::ShowLine(int row)
{
    // The flag is put back to what it was, not simply cleared. Called from ShowLines it must stay
    // set, or the next row's items would be taken for typed values.
    const bool filling = FFilling;
    FFilling = true;
    const TCreditMemoLine& l = FModule->Line(row);
    QString serials;
    for (const TCreditMemoSerial& n : l.Serials)
        serials += (serials.isEmpty() ? QString() : QStringLiteral(", ")) + n.SerialNumber;
    // The texts stand in the order of the Col constants, and the ten free fields are filled in
    // from ColResv1 on. A new column must be added here, in the titles and in the template's
    // column map at the same position.
    QString texts[ColCount] = {l.ItemNo,        l.Description,       Amount(l.Quantity), l.ItemUnit,
                               Amount(l.BruttoUnitPrice), l.ItemDiscPC, l.TaxCodes,      Amount(l.Amount),
                               l.DeptNo,        l.ProjectNo,         l.WarehouseName,    serials,
                               Amount(l.QtyControl)};
    for (int k = 0; k < 10; ++k)
        texts[ColResv1 + k] = l.Reserved[size_t(k)];
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        // An existing line keeps its item, so the item number can be typed only into the empty
        // row, whose cells ShowLines leaves editable. Serial numbers change through their dialog,
        // and the tax of a delivery order's return is closed.
        if (c == ColItem || c == ColDescription || c == ColAmount || c == ColSN || (c == ColTax && FModule->Header().SourceIsDO))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColQty || c == ColPrice || c == ColAmount || c == ColQtyControl)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The icon marks a line whose item needs serial numbers and has none yet.
        if (c == ColSN && l.ManageSN && l.ItemType == 0 && serials.isEmpty())
            item->setIcon(ThemeIcon(QStringLiteral("view-barcode"), QStyle::SP_FileDialogListView));
        if (c == ColPrice)
            SetAmountCell(item, l.BruttoUnitPrice, FLineFormat);
        else if (c == ColAmount)
            SetAmountCell(item, l.Amount, FLineFormat);
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

// Reads the figures the module holds and calculates nothing itself. It runs after each change that
// can move a total and after the template's flags were set.
void TfrmARRefund::ShowTotals()
{
    const TCreditMemoHeader& h = FModule->Header();
    // A tax line shows for a taxable return with the tax, when it has an amount or a line of it.
    const auto taxShown = [&](int taxID, const QString& code, Currency amount) {
        return TaxLineShown(h.CustomerIsTaxable && taxID > 0, code, amount, FModule->LineCount(),
                            [&](int i) { return FModule->Line(i).TaxCodes; });
    };
    // The template can hide a tax line but cannot force one to show, because its flag is combined
    // with taxShown. The caption is handed over with its figure so that the two show or hide
    // together.
    ShowTotalFigures({{.Value = lblSubTotal, .Amount = h.Subtotal},
                      {.Value = edtCashDiscount, .Amount = h.CashDiscount},
                      {.Value = editDiscPC, .Text = FModule->ShownCashDiscPC()},
                      {.Value = lblTax1, .Amount = h.Tax1DocAmount,
                       .Shown = FTemplateShowsTax1 && taxShown(h.Tax1ID, h.Tax1Code, h.Tax1DocAmount), .Caption = lblTax1Caption},
                      {.Value = lblTax2, .Amount = h.Tax2DocAmount,
                       .Shown = FTemplateShowsTax2 && taxShown(h.Tax2ID, h.Tax2Code, h.Tax2DocAmount), .Caption = lblTax2Caption},
                      {.Value = lblTotal, .Amount = h.InvoiceAmount, .Shown = FTemplateShowsTotal,
                       .Caption = findChild<QLabel*>(QStringLiteral("lblTotalCaption"))}});
    lblTaxIncluded->setVisible(FTemplateShowsTotal && h.InclusiveTax);
}

// Ties each column that can be typed into to the setter of the module that takes it. Amounts go
// through ParseAmount, which throws, so Take has to run inside Guarded. Item, description, amount
// and serial number have no entry here. The table is built for one use and keeps only a plain
// pointer to the module.
TfrmActivity::TCellFields TfrmARRefund::LineCellFields()
{
    TdmCreditMemo* m = FModule.get();
    return TCellFields([this](const QString& text) { return ParseAmount(text); })
        .Amount(ColQty, [m](int l, Currency v) { m->SetLineQuantity(l, v); })
        .Trimmed(ColUnit, [m](int l, const QString& t) { m->SetLineUnit(l, t); })
        .Amount(ColPrice, [m](int l, Currency v) { m->SetLinePrice(l, v); })
        .Text(ColDisc, [m](int l, const QString& t) { m->SetLineDiscount(l, t); })
        .Trimmed(ColTax, [m](int l, const QString& t) { m->SetLineTaxCodes(l, t); })
        .Text(ColDept, [m](int l, const QString& t) { m->SetLineDeptNo(l, t); })
        .Text(ColProject, [m](int l, const QString& t) { m->SetLineProjectNo(l, t); })
        .Text(ColWarehouse, [m](int l, const QString& t) { m->SetLineWarehouseName(l, t); })
        .Amount(ColQtyControl, [m](int l, Currency v) { m->SetLineQtyControl(l, v); })
        .Fields(ColResv1, ColResv10, 0, [m](int l, int i, const QString& t) { m->SetLineReserved(l, i, t); });
}

void TfrmARRefund::CellChanged(int row, int column)
{
    // Building the rows fires this signal for the items set; only changes outside that time are
    // entries.
    if (FFilling)
        return;
    // A value the clerk typed into the cell (its editor has the keyboard until it closes).
    const bool typed = DBGrid1->isAncestorOf(focusWidget());
    const QString text = DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text() : QString();
    Guarded([&] {
        // This is the empty row. Only an item number makes a line of it; text in another column is
        // dropped when the lines are shown again below.
        if (row >= FModule->LineCount()) {
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            // A number no item has opens the item search with it, where the workstation asks so.
            if (MaySearchItem(row) && TPreferenceData::GetAutoShowSearchForm()) {
                TIBSQL q;
                q.SetDatabase(FModule->Database());
                q.SetTransaction(FModule->WorkTransaction());
                const bool known = SelectExists(q, QStringLiteral("select 1 from ITEM where ITEMNO = ?"), {text.trimmed()});
                q.Close();
                if (!known) {
                    const QString number = text.trimmed();
                    // The search is opened after the cell's editor has finished closing, as it is
                    // a modal dialog. The item chosen there is written into this same cell and
                    // comes back here; it is then a known number and is appended as a line.
                    QMetaObject::invokeMethod(this, [this, row, number] { SearchItem(row, number); }, Qt::QueuedConnection);
                    return;
                }
            }
            FModule->AppendLine(text.trimmed());
            return;
        }
        // An exception from the parsing or the setter is caught by Guarded and counted, which is
        // how CommitOpenEditor learns that a cell was refused.
        LineCellFields().Take(row, column, text);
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
    // The clerk goes on with the line's quantity (what comes back of an item just keyed, after
    // the question whether all of it does), also when that question left the window inactive.
    if (typed)
        GoOnTypingInCell(DBGrid1, row, ColQty);
}

// Counts the refusals on top of RunGuarded. Code that takes a typed value uses this one, so that
// CommitOpenEditor can tell that something was refused; with RunGuarded alone a refusal would not
// hold back a save.
bool TfrmARRefund::Guarded(const std::function<void()>& action)
{
    const bool ok = RunGuarded(action);
    if (!ok)
        ++FRefusals;
    return ok;
}

// Hands over what is still being typed and tells whether the module took it. The handlers return
// nothing, so the refusal count is compared: if it was 4 and a handler refuses a value, it is 5 at
// the end and the result is false. Save, Browse, NewLine and the dialogs of a line stop on false.
bool TfrmARRefund::CommitOpenEditor()
{
    const int refusals = FRefusals;
    // The field the clerk is still in hands over what it shows, as on leaving it.
    QWidget* focused = HandOverCellEditors({DBGrid1});
    // Only boxes that hand over on editingFinished are listed; combos and check boxes act at once
    // when clicked. The signal is sent by hand because a shortcut or a button without focus does
    // not make the box lose the keyboard.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edtDate), static_cast<QLineEdit*>(edtFiscalDate), edtCustNo, edtDescription,
                         edtTaxNo, editDiscPC, edtCashDiscount, edtRate, edtFiscalRate})
        if (focused == e)
            Q_EMIT e->editingFinished();
    FModule->EnteredNo = edtRefNo->text().trimmed();
    return FRefusals == refusals;
}

// The result is true only when the entries were taken and the module's save went through; New and
// Print go on only then. ShowHeader follows either way, since the module may have changed values
// or still hold the old ones.
bool TfrmARRefund::Save()
{
    // A value the module refused on the way (its message was shown) stops the save.
    if (!CommitOpenEditor())
        return false;
    const bool ok = RunGuarded([&] { FModule->SaveAndCommit(); });
    ShowHeader();
    return ok;
}

// Takes the module's move as a pointer to a member, so Next and Previous share one path. Another
// return may now be open, with another customer, invoice and template, so the lists that depend on
// them and the layout are made again before ShowHeader.
void TfrmARRefund::Browse(void (TdmCreditMemo::*operation)())
{
    if (!CommitOpenEditor())
        return;
    RunEntryAction([&] { (FModule.get()->*operation)(); });
    FillCustomers();
    FillInvoices();
    FillAccounts();
    ApplyTemplateLayout();
    ShowHeader();
    edtCustNo->setFocus();
}

void TfrmARRefund::NewLine(bool search)
{
    if (!CommitOpenEditor())
        return;
    DBGrid1->setFocus();
    // The row at index LineCount is the empty one ShowLines keeps at the end, and typing an item
    // there makes the line.
    DBGrid1->setCurrentCell(FModule->LineCount(), ColItem);
    // With any item allowed the new line starts from the item search.
    if (search && MaySearchItem(FModule->LineCount()))
        QMetaObject::invokeMethod(this, [this] { SearchItem(FModule->LineCount()); }, Qt::QueuedConnection);
}

// The empty last row has no line to delete, so the row is tested against the module and not
// against the grid's row count.
void TfrmARRefund::DeleteLine()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= FModule->LineCount())
        return;
    Guarded([&] { FModule->DeleteLine(row); });
    ShowLines();
}

// The unit behind the quantity; department, project, warehouse, control quantity and serial
// numbers last, in that order, wherever the template put the other columns.
void TfrmARRefund::PlaceFixedColumns()
{
    QHeaderView* h = DBGrid1->horizontalHeader();
    const int unitAt = h->visualIndex(ColUnit);
    const int quantityAt = h->visualIndex(ColQty);
    // moveSection takes the section out before it puts it back, so the target depends on the side
    // it comes from. With the unit at 1 and the quantity at 4, the quantity slides to 3 and the
    // unit goes to 4; with the unit at 5 and the quantity at 2 the target is 3. Either way the
    // unit lands right behind.
    h->moveSection(unitAt, unitAt < quantityAt ? quantityAt : quantityAt + 1);
    // Each column in turn is moved to the very end, so the last one moved, the serial number,
    // stays last. Running it again gives the same order, which lets it follow each new template.
    for (int c : {ColDept, ColProject, ColWarehouse, ColQtyControl, ColSN})
        h->moveSection(h->visualIndex(c), ColCount - 1);
}

// The item column is not listed, because its search depends on the row; callers add it together
// with MaySearchItem. A column named here must also be handled in CellAction.
bool TfrmARRefund::IsPickerColumn(int column) const
{
    return column == ColDept || column == ColProject || column == ColWarehouse || column == ColPrice || column == ColSN ||
           (column >= ColResv1 && column <= ColResv10);
}

// Only a line with its item, of a return with its customer, against an invoice that is no
// delivery order (a delivery order's return carries no prices).
bool TfrmARRefund::MayShowPriceHistory(int row) const
{
    const TCreditMemoHeader& h = FModule->Header();
    return row >= 0 && row < FModule->LineCount() && !FModule->Line(row).ItemNo.isEmpty() && h.CustomerID > 0 &&
           (h.ARInvoiceID > 0 || h.WithoutSI) && !h.SourceIsDO;
}

void TfrmARRefund::ShowSalesPriceHistory(int row)
{
    // The right to see the history is tested before the open editor is handed over, so a row
    // without it causes no side effect.
    if (!MayShowPriceHistory(row) || !CommitOpenEditor())
        return;
    // Item and customer are copied, because the lines can change while the dialog is open and the
    // number is compared with the line afterwards.
    const QString itemNo = FModule->Line(row).ItemNo;
    const int customerID = FModule->Header().CustomerID;
    QString customer = cbCustomer->currentText();
    // The combo's text ends with the customer's number, as FillCustomers wrote it. The last " ("
    // is cut at, so brackets in the name survive: "North (West) (0012)" becomes "North (West)".
    if (const int at = customer.lastIndexOf(QStringLiteral(" (")); at > 0)
        customer = customer.left(at);
    TfrmSalesHistory history(this);
    history.SetPriceCaption(LanguageForm1->LanguageText(QStringLiteral("SellingPrice"), QStringLiteral("Selling Price")));
    history.setWindowTitle(Format(LanguageForm1->LanguageText(QStringLiteral("PriceHistoryCaption"),
                                                              QStringLiteral("Item :%s, Sell to :%s")),
                                  {itemNo, customer}));
    if (!RunGuarded([&] {
            history.Open(FModule->Database(), FModule->WorkTransaction(), QStringLiteral("View_Last_Item_SalesPrice"),
                         itemNo, customerID);
        }))
        return;
    if (history.ShowModal() != mrOk || !history.Chosen())
        return;
    const TfrmSalesHistory::Row chosen = *history.Chosen();
    // The line may have gone while the dialog was open.
    if (row < FModule->LineCount() && FModule->Line(row).ItemNo == itemNo)
        Guarded([&] { FModule->SetLinePriceInUnit(row, chosen.UnitPrice, chosen.ItemUnit); });
    ShowLines();
    if (row < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row, ColPrice);
}

// Only the empty row can take an item, and only where the preferences allow any item and the
// source is no delivery order. Without preferences the answer is no.
bool TfrmARRefund::MaySearchItem(int row) const
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->AnyItemInSalesReturn && row >= FModule->LineCount() && !FModule->Header().SourceIsDO;
}

// The item search, opened on what was typed into the cell; the chosen item makes the line as
// typing its number would.
void TfrmARRefund::SearchItem(int row, const QString& prefill)
{
    // The search can be asked for by a key, a double click, a message or a typed number, so a
    // second one is not opened over the first.
    if (!MaySearchItem(row) || IsItemSearchOpen())
        return;
    QString typed = prefill;
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The half-typed text becomes the search text and the editor is emptied before it closes.
    // CellChanged ignores an empty item, so the fragment is not taken for an item number.
    // processEvents lets the rebuild that closing may have queued run before the dialog opens.
    if (prefill.isEmpty() && editor && DBGrid1->isAncestorOf(editor)) {
        typed = editor->text();
        editor->clear();
        DBGrid1->setFocus();
        QApplication::processEvents();
    }
    QString chosen;
    RunGuarded([&] {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FModule->Database());
        search.OpenItems();
        search.StartSearch(typed.trimmed());
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    // If the row has become a line in the meantime, writing into it would change an existing
    // line's item cell, so the choice is dropped.
    if (chosen.isEmpty() || row < FModule->LineCount())
        return;
    if (row >= DBGrid1->rowCount())
        DBGrid1->setRowCount(row + 1);
    if (!DBGrid1->item(row, ColItem))
        DBGrid1->setItem(row, ColItem, new QTableWidgetItem);
    // Setting the text fires cellChanged with FFilling off, and CellChanged appends the line. The
    // row and its item are made first if a rebuild has left the grid without them.
    DBGrid1->item(row, ColItem)->setText(chosen);
}

// Opens what belongs to the cell: the item search, the serial numbers, the price history or a pick
// list. The item comes before the row test because its search works on the empty row, where there
// is no line yet; the others need an existing line.
void TfrmARRefund::CellAction(int row, int column)
{
    if (column == ColItem) {
        SearchItem(row);
        return;
    }
    if (row < 0 || row >= FModule->LineCount())
        return;
    if (column == ColSN) {
        ShowSerialNumbers(row);
        return;
    }
    if (column == ColPrice) {
        ShowSalesPriceHistory(row);
        return;
    }
    // The text typed into the cell's open editor seeds the search.
    QString seed;
    // What was typed is only a search text. The cell's old text is put back into the editor before
    // the focus moves and closes it, so the fragment is not entered as a department or project.
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && DBGrid1->isAncestorOf(editor)) {
        seed = editor->text();
        if (QTableWidgetItem* item = DBGrid1->item(row, column))
            editor->setText(item->text());
        DBGrid1->setFocus();
    }
    // A copy and not a reference, because the line could be replaced or removed while a dialog is
    // open.
    const TCreditMemoLine l = FModule->Line(row);
    QString chosen;
    int id = 0;
    bool picked = false;
    RunGuarded([&] {
        switch (column) {
        case ColDept:
            chosen = l.DeptNo;
            picked = SelectDepartmentNo(FModule->Database(), FModule->WorkTransaction(), chosen, seed);
            break;
        case ColProject:
            chosen = l.ProjectNo;
            picked = SelectProjectNo(FModule->Database(), FModule->WorkTransaction(), -1, chosen, seed);
            break;
        case ColWarehouse:
            chosen = l.WarehouseName;
            picked = SelectWarehouse(FModule->Database(), FModule->WorkTransaction(), chosen, id, seed);
            break;
        default:
            if (column >= ColResv1 && column <= ColResv10) {
                // This search has no separate argument for the typed text, so the text goes in
                // through chosen, which otherwise starts with the line's present value.
                chosen = seed.isEmpty() ? l.Reserved[size_t(column - ColResv1)] : seed;
                picked = SelectItemReservedValue(FModule->Database(), FModule->WorkTransaction(), column - ColResv1 + 1,
                                                 chosen);
            }
            break;
        }
    });
    // The row is tested again, since the lines may have become fewer while the dialog was open.
    if (!picked || row >= FModule->LineCount())
        return;
    Guarded([&] {
        switch (column) {
        case ColDept: FModule->SetLineDeptNo(row, chosen); break;
        case ColProject: FModule->SetLineProjectNo(row, chosen); break;
        case ColWarehouse: FModule->SetLineWarehouseName(row, chosen); break;
        // The free fields count from 0 here but from 1 in the search above: the third one is asked
        // for as 3 and set as 2.
        default: FModule->SetLineReserved(row, column - ColResv1, chosen); break;
        }
    });
    ShowLines();
    DBGrid1->setCurrentCell(row, column);
}

void TfrmARRefund::ShowSerialNumbers(int row)
{
    // The open editor is handed over first, because a changed quantity or warehouse should be in
    // the module before it is asked which numbers can come back.
    if (row < 0 || row >= FModule->LineCount() || !CommitOpenEditor())
        return;
    const TCreditMemoLine& l = FModule->Line(row);
    if (!l.ManageSN || l.ItemType != 0 || l.ItemNo.isEmpty())
        return;
    QStringList held;
    for (const TCreditMemoSerial& s : l.Serials)
        held << s.SerialNumber;
    QStringList offered;
    if (!RunGuarded([&] { offered = FModule->ReturnableSerialNumbers(row); }))
        return;
    // The numbers the line already holds are added if they are not offered, so that they can stay
    // ticked. With A held and B and C offered, the list reads B, C, A with A ticked; without this,
    // confirming the dialog would drop A.
    for (const QString& h : held)
        if (!offered.contains(h))
            offered << h;
    QList<QStringList> rows;
    for (const QString& n : offered)
        rows << QStringList{n};
    TfrmChooseInvoice choose(this, LanguageForm1->LanguageText(QStringLiteral("SerialCaption"), QStringLiteral("Serial No.")) +
                                       QStringLiteral(" : ") + l.ItemNo,
                             rows);
    for (int i = 0; i < choose.RowCount(); ++i)
        choose.SetTicked(i, held.contains(choose.Cell(i, 0)));
    if (choose.ShowModal() != mrOk)
        return;
    // The whole choice is handed over as the line's list, so unticking a number takes it off the
    // line. Cancelling has left earlier and changes nothing.
    Guarded([&] { FModule->SetLineSerialNumbers(row, choose.Chosen()); });
    ShowLines();
}

void TfrmARRefund::ApplyTemplateLayout()
{
    // A return without a template keeps the layout that stands.
    const int templateID = FModule->Header().TemplateID;
    if (templateID <= 0)
        return;
    QStringList headers;
    for (int c = 0; c < ColCount; ++c)
        headers << (DBGrid1->horizontalHeaderItem(c) ? DBGrid1->horizontalHeaderItem(c)->text() : QString());
    // The list of numbers below goes by the grid's columns, each entry being the template's row
    // for that column and -1 a column the template does not know. So the unit (fourth) has -1, the
    // price 3, the serial number 26 and the ten free fields 7 to 16.
    RunGuarded([&] {
        // The template's grid lists item, description, quantity, price, discount, tax, amount.
        ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID,
                                  {0, 1, 2, -1, 3, 4, 5, 6, -1, -1, -1, 26, -1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, headers,
                                  ColResv1);
        PlaceFixedColumns();
        TTemplateRows rows;
        rows.Load(FDatabase, templateID);
        const auto named = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
        // The rows give their captions; where the template says so a part is shown or hidden with
        // its box.
        ApplyTemplateParts(rows.Rows(), {{0, 0, named("lblTitle")},
                                         {0, 1, named("lblCustomer"), {}, false},
                                         {0, 2, named("lblRefNo"), {edtRefNo}},
                                         {0, 3, named("lblDate"), {edtDate}},
                                         {1, 0, named("lblInvoice"), {cbInvoice}},
                                         {1, 1, cbCustTaxAble, {}, false},
                                         {1, 2, cbTaxInc, {}, false},
                                         {1, 6, named("lblRate"), {}, false},
                                         {1, 7, named("lblFiscalRate"), {}, false},
                                         {3, 0, named("lblSubTotalCaption"), {lblSubTotal}},
                                         {3, 1, named("lblDiscountCaption"), {editDiscPC, named("lblDiscPercent"), edtCashDiscount}},
                                         {3, 2, named("lblDescription"), {edtDescription}}});
        // The tax lines and the total follow the template too (the tax lines only where taxes apply).
        const auto shows = [&](int seq) {
            // A part the template has no row for counts as shown; only a row that is there and not
            // visible hides it.
            const TTemplateRow* r = rows.Find(3, seq);
            return !r || r->Visible;
        };
        FTemplateShowsTax1 = shows(5);
        FTemplateShowsTax2 = shows(6);
        FTemplateShowsTotal = shows(8);
    });
    // The three flags only take effect in ShowTotals, so the totals are shown again here.
    ShowTotals();
}

// Saves first even for a preview, because printing works from the stored return by its ID and not
// from what is on screen. If the return is still new after that, there is no stored record to
// print and nothing happens.
void TfrmARRefund::Print(bool preview)
{
    if (!FMayPrint || !Save() || FModule->IsNew())
        return;
    const TCreditMemoHeader& h = FModule->Header();
    const int maxDetail = InventoryLinesPerPage();
    if (ARF::PrintHook()) {
        ARF::PrintHook()(h.TemplateID, h.ARRefundID, maxDetail, preview);
        return;
    }
    TDocumentPrint print;
    print.TemplateID = h.TemplateID;
    print.KeyVariable = QStringLiteral("ARRefundID");
    print.KeyValue = h.ARRefundID;
    print.MaxDetail = maxDetail;
    print.Caption = windowTitle();
    print.Preview = preview;
    RunGuarded([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

// The customer number gets the keyboard only after the base class has done its part of the
// showing.
void TfrmARRefund::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    edtCustNo->setFocus();
}

// Handles the two messages of its own and leaves the rest to the base class.
void TfrmARRefund::WndProc(const TMessageEvent& message)
{
    if (message.Msg == ARF::WM_CELLSEARCH) {
        // A cell of the current line asks for its search: 1 department, 2 project, 3 item, 4
        // warehouse.
        RunGuarded([&] {
            // Both parameters have to be 1 or more, although only the first picks the search. The
            // exception stays inside the guarded block.
            if (message.WParam < 1 || message.LParam < 1)
                throw EAssertionFailed(QStringLiteral("Assertion failure (CreditMemoForm)"));
            const int row = std::max(0, DBGrid1->currentRow());
            switch (int(message.WParam)) {
            case 1: CellAction(row, ColDept); break;
            case 2: CellAction(row, ColProject); break;
            case 3: SearchItem(row); break;
            case 4: CellAction(row, ColWarehouse); break;
            default: break;
            }
        });
        return;
    }
    if (message.Msg == ARF::WM_NEWSALESMAN) {
        // The salesman card saved a new salesman: the return takes him.
        if (FWaitingSalesman && message.LParam > 0) {
            // Cleared with the first answer that brings a salesman, so a further one is ignored
            // until the clerk opens the card again. Without the flag an unexpected message could
            // change the salesman of the return.
            FWaitingSalesman = false;
            RunGuarded([&] {
                // The list is filled first so that the new salesman is in it. LParam carries his
                // ID.
                FillSalesmen();
                FModule->SetSalesmanID(int(message.LParam));
            });
            ShowHeader();
        }
        return;
    }
    TfrmActivity::WndProc(message);
}

// A new return without lines holds nothing worth asking about.
bool TfrmARRefund::HasUnsavedWork()
{
    return FModule->IsModified() && !(FModule->IsNew() && FModule->LineCount() == 0);
}

void TfrmARRefund::DropChanges()
{
    FModule->Cancel();
}

// Page Down goes into the grid; in the grid it opens a new line.
bool TfrmARRefund::GoToFirstLine()
{
    // Row 0 exists even in a return without lines, since ShowLines adds the empty row; the cursor
    // then stands ready for the first item.
    DBGrid1->setFocus();
    DBGrid1->setCurrentCell(0, ColItem);
    return true;
}

// Serves four watched objects: the grid's viewport for double clicks, the grid for its keys, and
// the customer and invoice boxes for Delete. What it does not use goes to the base class. The box
// filters are installed before the grid is made, so DBGrid1 can still be null here.
bool TfrmARRefund::eventFilter(QObject* watched, QEvent* event)
{
    // A double click opens the cell's search where it has one, else its editor.
    if (DBGrid1 && watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QModelIndex index = DBGrid1->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!index.isValid())
            return false;
        const int row = index.row(), column = index.column();
        DBGrid1->setCurrentCell(row, column);
        // Moving to the cell can close another cell's editor and queue a rebuild of the lines. The
        // search or editor is queued behind it, so that it opens on the new rows, and the row is
        // tested again because it may be gone.
        QMetaObject::invokeMethod(
            this,
            [this, row, column] {
                if (Closing() || row >= DBGrid1->rowCount())
                    return;
                if (IsPickerColumn(column) || (column == ColItem && MaySearchItem(row)))
                    CellAction(row, column);
                else if (QTableWidgetItem* item = DBGrid1->item(row, column); item && (item->flags() & Qt::ItemIsEditable))
                    DBGrid1->editItem(item);
            },
            Qt::QueuedConnection);
        // The event ends here, so the view does not start an editor of its own besides.
        return true;
    }
    // Delete in the customer or invoice list takes the customer or the invoice away.
    if ((watched == cbCustomer || watched == cbInvoice) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        const bool customer = watched == cbCustomer;
        return RunOncePerPress(static_cast<QKeyEvent*>(event), [this, customer] {
            if (customer) {
                RunGuarded([&] { FModule->SetCustomerID(0); });
                // The invoice choices depend on the customer, so they are filled again only when
                // he was taken away; the accounts are filled again in both cases.
                FillInvoices();
            } else {
                RunGuarded([&] { FModule->SetInvoiceID(0); });
            }
            FillAccounts();
            ShowHeader();
        });
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        // These keys are also the shortcuts of the window's actions. Here they act while the grid
        // itself has the keyboard, and the key event is used up.
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlKey(key, Qt::Key_I))
            return RunOncePerPress(key, [this] { NewLine(true); });
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteLine(); });
        if (IsCtrlKey(key, Qt::Key_O))
            return RunOncePerPress(key, [this] { ShowSerialNumbers(DBGrid1->currentRow()); });
        if (IsCtrlKey(key, Qt::Key_H))
            return RunOncePerPress(key, [this] { ShowSalesPriceHistory(DBGrid1->currentRow()); });
        if ((IsCtrlKey(key, Qt::Key_Return) || IsCtrlKey(key, Qt::Key_Enter)) &&
            (IsPickerColumn(DBGrid1->currentColumn()) ||
             (DBGrid1->currentColumn() == ColItem && MaySearchItem(DBGrid1->currentRow()))))
            return RunOncePerPress(key, [this] { CellAction(DBGrid1->currentRow(), DBGrid1->currentColumn()); });
        if (key->key() == Qt::Key_PageDown && key->modifiers() == Qt::NoModifier)
            return RunOncePerPress(key, [this] { NewLine(); });
        // Delete on a line's department takes the department away.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && DBGrid1->currentColumn() == ColDept &&
            DBGrid1->currentRow() >= 0 && DBGrid1->currentRow() < FModule->LineCount())
            return RunOncePerPress(key, [this] {
                // The row is kept, because ShowLines builds the grid again before the cursor is
                // put back on the department.
                const int row = DBGrid1->currentRow();
                Guarded([&] { FModule->SetLineDeptNo(row, QString()); });
                ShowLines();
                DBGrid1->setCurrentCell(row, ColDept);
            });
        // Shift+Tab from the first cell of the first line goes back to the control before the grid.
        const int firstColumn = DBGrid1->horizontalHeader()->logicalIndexAt(0);
        // Shift+Tab arrives as Key_Backtab or as Tab with Shift held, so both are accepted.
        const bool backTab = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (backTab && DBGrid1->currentRow() <= 0 &&
            DBGrid1->horizontalHeader()->visualIndex(DBGrid1->currentColumn()) <=
                DBGrid1->horizontalHeader()->visualIndex(firstColumn)) {
            SelectNextControl(this, false);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// Ties each page name to a function that makes its window; the functions run when a page is
// opened, not here. Windows for one record are made without an owner and get a record ID, while
// the lists belong to the main window.
void RegisterSalesReturnForms()
{
    RegisterPageForm(QStringLiteral("TfrmARRefund"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        // Text that is empty, no number, zero or negative gives -1, which opens a new return; "17"
        // opens return 17.
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        return CreateForm<TfrmARRefund>(nullptr, GetIBDatabase(), GetCurrentUserID(), ok && id > 0 ? id : -1);
    });
    RegisterPageForm(QStringLiteral("TfrmCreditMemos"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmCreditMemos>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID());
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
        return CreateForm<TfrmRMAs>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmActionActivites"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmActionActivites>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmSalesman"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        // The caller's handle and message go to the card, which lets it report a saved salesman
        // back. This is the other end of the request the salesman box makes in the return window.
        return CreateForm<TfrmSalesman>(nullptr, GetIBDatabase(), ok && id > 0 ? id : -1, GetCurrentUserID(),
                                        page.Params().CallerHandle, unsigned(page.Params().CallerMessage));
    });
}

// The department, project, warehouse, unit and control-quantity columns show only where the
// company's preferences use them.
void TfrmARRefund::ShowOptionalColumns()
{
    // Without preferences the five columns are hidden. ShowLines calls this each time, so a layout
    // that the template applied cannot leave one of them showing against the preferences.
    const TPreferenceData* p = GetPreferenceData();
    DBGrid1->setColumnHidden(ColDept, !(p && p->MultiDepartment));
    DBGrid1->setColumnHidden(ColProject, !(p && p->MultiProject));
    DBGrid1->setColumnHidden(ColWarehouse, !(p && p->MultiWarehouse && p->WarehousePerItem));
    DBGrid1->setColumnHidden(ColUnit, !(p && p->MultiUnit));
    DBGrid1->setColumnHidden(ColQtyControl, !(p && p->ControlQtyMeasurement));
}

void TfrmARRefund::RegisterNumberEdits()
{
    AddRestrictedEdit(edtRefNo);
}
