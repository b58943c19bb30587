#include "purchase/APChequeForm.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/ListWindowLayout.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "purchase/APChequeDM.h"
#include "purchase/PaymentText.h"
#include "core/PurchaseText.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/EntryButtons.h"
#include "ui/ExchangeRateForm.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/NamedControls.h"
#include "ui/NvLanguage.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"
#include "ui/TypedAmount.h"
#include "ui/AmountCells.h"
#include "inventory/InventoryWindowParts.h"
#include "ui/ShowPage.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <set>
#include <map>

using namespace ProjectResourceString;

namespace {

// The cell editors of the payment's grids: another window taking the focus (a message box, a
// lookup window, a window another user's work brought up) is no leaving of the cell. The editor
// stays open with what was typed and takes the focus again when the window comes back, so that
// the clerk's next keys go on with the amount instead of starting it again.
class TPaymentCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Tab from a cell whose next column takes no typing goes on to the next one that does: the
    // cell is taken, then the grid moves.
    std::function<bool()> TabSkips;
    std::function<void()> SkipOnTab;
    // The room the cell's ellipsis button keeps at the right of its editor (0: none).
    std::function<int(const QModelIndex&)> ButtonRoom;

    // The current cell with an ellipsis shows its amount left of the button.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* view = qobject_cast<const QAbstractItemView*>(parent());
        const int room = ButtonRoom && view && view->currentIndex() == index ? ButtonRoom(index) : 0;
        if (room <= 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem shown(option);
        shown.rect.adjust(0, 0, -room, 0);
        QStyledItemDelegate::paint(painter, shown, index);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        if (const int room = ButtonRoom ? ButtonRoom(index) : 0; room > 0)
            editor->setGeometry(editor->geometry().adjusted(0, 0, -room, 0));
    }

    // An amount cell is edited as the bare number it holds.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (!SetAmountEditorData(editor, index))
            QStyledItemDelegate::setEditorData(editor, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && TabSkips && TabSkips()) {
            if (auto* editor = qobject_cast<QWidget*>(object)) {
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (SkipOnTab)
                    SkipOnTab();
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            auto* editor = qobject_cast<QWidget*>(object);
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            QWidget* now = QApplication::focusWidget();
            if (editor && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                           (now && now->window() != editor->window())))
                return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

} // namespace

TfrmAPCheque::TfrmAPCheque(QWidget* owner, TIBDatabase* database, int chequeID, int vendorID, int invoiceID, int userID)
    : TfrmActivity(owner, TOwnLayout{}),
      FModule(std::make_unique<TdmAPCheque>(nullptr, database, nullptr, chequeID > 0 ? chequeID : -1, userID)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmAPCheque"));
    setWindowTitle(QStringLiteral("Vendor Payment"));
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(1000, 600);
    FFooterItems[0] = {QStringLiteral("Owing"), true};
    FFooterItems[1] = {QStringLiteral("Discount"), true};
    FFooterItems[2] = {QStringLiteral("Amount"), true};
    FFooterItems[3] = {QStringLiteral("Settlement"), false};
    BuildControls();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    TdmAPCheque& dm = *FModule;
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNewPayment() && FModule->Header().VendorID <= 0
                           ? Text("NewCaption", "New Payment")
                           : Text("Caption", "Purchase Payment") + QLatin1Char(' ') + FModule->Header().SequenceNo);
    };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}), TMsgDlgType::mtConfirmation,
                          mbYes | mbNo) == mrYes;
    };
    dm.OnConfirmVoid = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    LanguageForm1->LoadLanguage();
    // The footer's own captions until a template names them.
    FFooterItems[0].Caption = Text("FooterOwing", "Owing");
    FFooterItems[1].Caption = Text("FooterDiscount", "Discount");
    FFooterItems[2].Caption = Text("FooterAmount", "Amount");
    FFooterItems[3].Caption = Text("FooterSettlement", "Settlement");
    static_cast<TNewEntryCombo*>(cboBank)->NewEntryText = Text("NewBank", "<New Bank>");
    static_cast<TNewEntryCombo*>(lcDept)->NewEntryText = STR_NEWDAPERTMENT.Text();
    static_cast<TNewEntryCombo*>(lcProject)->NewEntryText = PaymentText::NEW_PROJECT_ENTRY.Text();
    // The rate question opens once the clerk's action has finished with the payment.
    dm.OnAskForRate = [this](const QString& currency) {
        if (FAskingRate)
            return;
        QMetaObject::invokeMethod(this, [this, currency] { AskForRate(currency); }, Qt::QueuedConnection);
    };
    // The department warning of a save: yes goes on, no stops the save at the department.
    const TDepartmentWarningHooks departmentWarning = DepartmentWarningHooks(this);
    dm.OnMessageConfirmWithCheckBox = departmentWarning.Confirm;
    dm.OnSetFocusComponent = departmentWarning.Focus;
    dm.OnShowDept = [this](bool shown) {
        lblDept->setVisible(shown);
        lcDept->setVisible(shown);
    };
    dm.OnShowProject = [this](bool shown) {
        lblProject->setVisible(shown);
        lcProject->setVisible(shown);
    };
    // Another clerk's change of the payment shown is told before it is shown anew; a list
    // another clerk changed is read again.
    dm.InformRefreshToUser = true;
    dm.OnLookupChanged = [this](const QString& table) {
        if (table == QLatin1String("DEPARTMENT") || table == QLatin1String("PROJECTDATA"))
            FillDepartmentsAndProjects();
        else
            FillLookups();
        ShowHeader();
    };
    dm.ConnectDatabase();
    FillLookups();
    // The bill opens through its page, which asks for the right to look at purchase invoices.
    OpenInvoice = [](int apInvoiceID) {
        OpenPageWith(QStringLiteral("TShowPage_PurchaseInvoice"), QString::number(apInvoiceID), TParamData{});
    };
    // A payment of one invoice: its owing, or (asked without a payment kind) its fiscal owing;
    // a down payment of one order shows the orders.
    // (The document's own rate stands: nothing is asked.)
    if (chequeID < 0 && vendorID > 0 && invoiceID > 0)
        RunGuarded([&] {
            FAskingRate = true;
            struct TDone {
                bool& Flag;
                ~TDone() { Flag = false; }
            } done{FAskingRate};
            if (chequeID == -3 || chequeID == -4) {
                if (chequeID == -3)
                    FModule->OpenForOrder(vendorID, invoiceID);
                else
                    FModule->OpenToTakeOverOrderDownPayment(vendorID, invoiceID);
                SetShowPO(true);
                return;
            }
            if (chequeID == -2) {
                FModule->OpenForInvoice(vendorID, invoiceID);
                return;
            }
            FModule->SetVendorID(vendorID);
            FModule->SetFiscalPayment(true);
            for (const TAPOpenInvoice& o : FModule->OpenInvoices())
                if (o.APInvoiceID == invoiceID)
                    FModule->TogglePayment(invoiceID);
        });
    ShowHeader();
    // Only a clerk who may make or change payments prints them.
    btnPreview->setEnabled(HasRight("MAKEPAYMENTC") || HasRight("MAKEPAYMENTE"));
    // Only a clerk who may look at or change payments goes back to earlier ones.
    btnPrevious->setEnabled(HasRight("MAKEPAYMENTV") || HasRight("MAKEPAYMENTE"));
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusMoved(old, now); });
    AfterConstruction();
}

TfrmAPCheque::~TfrmAPCheque()
{
    // The widgets go after this window's own members: no focus move reaches it any more.
    disconnect(FFocusWatch);
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

QString TfrmAPCheque::Text(const char* key, const char* english) const
{
    return LanguageForm1 ? LanguageForm1->LanguageText(QString::fromLatin1(key), QString::fromLatin1(english))
                         : QString::fromLatin1(english);
}

void TfrmAPCheque::BuildControls()
{
    const auto label = [this](const char* name, const char* text) { return NamedLabel(this, name, text); };
    const auto edit = [this](const char* name, int maxLength, bool right) { return NamedEdit(this, name, maxLength, right); };
    auto* header = new QGridLayout;
    lblCaption = label("lblCaption", "Vendor Payment");
    QFont big = lblCaption->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblCaption->setFont(big);
    header->addWidget(lblCaption, 0, 0);
    ImagePaid = new QLabel(this);
    ImagePaid->setObjectName(QStringLiteral("ImagePaid"));
    ImagePaid->setPixmap(ThemeIcon(QStringLiteral("dialog-ok-apply"), QStyle::SP_DialogApplyButton).pixmap(32, 32));
    ImagePaid->setToolTip(STR_RECONCILED.Text());
    ImagePaid->hide();
    // The stamp's caption; kept hidden (the stamp carries its words as a tip).
    lblReconciled = label("lblReconciled", "Reconciled");
    {
        QPalette red = lblReconciled->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        lblReconciled->setPalette(red);
    }
    lblReconciled->hide();
    auto* stamp = new QHBoxLayout;
    stamp->addWidget(ImagePaid);
    stamp->addWidget(lblReconciled);
    stamp->addStretch(1);
    header->addLayout(stamp, 0, 1);
    header->addWidget(label("lblVendor", "Vend&or :"), 1, 0);
    auto* vendor = new QHBoxLayout;
    editVendorNo = edit("editVendorNo", 30, false);
    editVendorNo->setMaximumWidth(110);
    RestoreOnEscape(editVendorNo, [this] {
        if (!editVendorNo->isModified())
            return false;
        const bool filling = FFilling;
        FFilling = true;
        ShowHeader();
        FFilling = filling;
        return true;
    });
    cboVendor = new QComboBox(this);
    cboVendor->setObjectName(QStringLiteral("cboVendor"));
    cboVendor->setMinimumWidth(160);
    cboVendor->view()->setMinimumWidth(360);
    vendor->addWidget(editVendorNo);
    vendor->addWidget(cboVendor, 1);
    header->addLayout(vendor, 1, 1);
    header->addWidget(label("lblBank", "&Bank :"), 2, 0);
    auto* bank = new QHBoxLayout;
    // The empty entry of the bank list reads "<New Bank>" while the list is dropped down and
    // makes a new cash or bank account.
    // The account's number typed, beside its name picked from the list; Tab goes from the
    // number to the name, as they stand.
    editBankAccnt = edit("editBankAccnt", 30, false);
    editBankAccnt->setMaximumWidth(110);
    auto* bankCombo = new TNewEntryCombo(this);
    bankCombo->NewEntryText = QStringLiteral("<New Bank>");
    bankCombo->NewEntryData = QString();
    cboBank = bankCombo;
    cboBank->setObjectName(QStringLiteral("cboBank"));
    bank->addWidget(editBankAccnt);
    cboBank->setMinimumWidth(160);
    txtBankCurr = label("txtBankCurr", "");
    bank->addWidget(cboBank, 1);
    bank->addWidget(label("lblCurrency", "Currency:"));
    bank->addWidget(txtBankCurr);
    header->addLayout(bank, 2, 1);
    header->addWidget(label("lblRate", "Ra&te :"), 3, 0);
    editRate = edit("editRate", 0, true);
    editRate->setMaximumWidth(140);
    header->addWidget(editRate, 3, 1, Qt::AlignLeft);
    header->addWidget(label("lblCaptionBalance", "Bank Balance :"), 4, 0);
    lblBankBalance = label("lblBankBalance", "0");
    lblBankBalance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(lblBankBalance, 4, 1);
    auto* checks = new QHBoxLayout;
    chkFiscalPayment = new QCheckBox(QStringLiteral("&Fiscal Payment"), this);
    chkFiscalPayment->setObjectName(QStringLiteral("chkFiscalPayment"));
    chkVoid = new QCheckBox(QStringLiteral("Vo&id Cheque"), this);
    chkVoid->setObjectName(QStringLiteral("chkVoid"));
    checks->addWidget(chkFiscalPayment);
    checks->addWidget(chkVoid);
    checks->addStretch(1);
    header->addLayout(checks, 5, 1);
    header->addWidget(label("lblFormNo", "For&m No :"), 0, 2);
    edtSequenceNo = edit("edtSequenceNo", 30, false);
    header->addWidget(edtSequenceNo, 0, 3);
    header->addWidget(label("lblPaymentDate", "Pa&yment Date :"), 1, 2);
    editPaymentDate = new TDateEdit(this);
    editPaymentDate->setObjectName(QStringLiteral("editPaymentDate"));
    header->addWidget(editPaymentDate, 1, 3);
    header->addWidget(label("lblChequeNo", "Che&que No :"), 2, 2);
    editChequeNo = edit("editChequeNo", 20, false);
    header->addWidget(editChequeNo, 2, 3);
    header->addWidget(label("lblChequeDate", "Cheque &Date :"), 3, 2);
    editChequeDate = new TDateEdit(this);
    editChequeDate->setObjectName(QStringLiteral("editChequeDate"));
    header->addWidget(editChequeDate, 3, 3);
    header->addWidget(label("lblAmountInBank", "Cheque Amount :"), 4, 2);
    txtAmountInBank = label("txtAmountInBank", "");
    txtAmountInBank->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(txtAmountInBank, 4, 3);
    header->addWidget(label("lblTemplate", "Template :"), 5, 2);
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    // as wide as its column allows, not as its longest form name
    cboTemplate->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboTemplate->setMinimumContentsLength(12);
    header->addWidget(cboTemplate, 5, 3);
    // A labelled list whose empty row makes a new record.
    const auto newEntryBox = [&](QLabel*& caption, const char* labelName, const char* labelText, const char* boxName,
                                 const QString& newEntry, int column) {
        caption = label(labelName, labelText);
        header->addWidget(caption, 7, column);
        auto* box = new TNewEntryCombo(this);
        box->NewEntryText = newEntry;
        box->NewEntryData = 0;
        box->setObjectName(QString::fromLatin1(boxName));
        caption->setBuddy(box);
        header->addWidget(box, 7, column + 1);
        return box;
    };
    lcDept = newEntryBox(lblDept, "lblDept", "Dept :", "lcDept", QStringLiteral("<New Department>"), 0);
    lcProject = newEntryBox(lblProject, "lblProject", "Project :", "lcProject", QStringLiteral("<New Project>"), 2);
    header->addWidget(label("lblPayee", "Payee :"), 6, 0);
    editPayee = edit("editPayee", 240, false);
    header->addWidget(editPayee, 6, 1, 1, 3);
    header->setColumnStretch(1, 1);

    DBGrid1 = NewLineGrid(this, "DBGrid1", 0, ColCount);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    auto* cells = new TPaymentCellDelegate(DBGrid1);
    cells->TabSkips = [this] { return DBGrid1->currentColumn() == ColPayment; };
    cells->SkipOnTab = [this] { DBGrid1->setCurrentCell(DBGrid1->currentRow(), ColDiscount); };
    DBGrid1->setItemDelegate(cells);
    SetColumnWidths(DBGrid1, {60, 120, 90, 90, 90, 120, 120, 120, 200, 100, 100, 100});
    // The ellipsis of the current payment amount opens the bill's discount lines, that of the
    // current PPh 23 its withholding.
    btnCellEllipsis = new QToolButton(DBGrid1->viewport());
    btnCellEllipsis->setObjectName(QStringLiteral("btnCellEllipsis"));
    btnCellEllipsis->setText(QStringLiteral("..."));
    btnCellEllipsis->setFocusPolicy(Qt::NoFocus);
    btnCellEllipsis->setCursor(Qt::ArrowCursor);
    btnCellEllipsis->hide();
    cells->ButtonRoom = [this](const QModelIndex& index) {
        return index.column() == ColPayment || index.column() == ColPPh23 ? btnCellEllipsis->width() : 0;
    };
    connect(btnCellEllipsis, &QToolButton::clicked, this, [this] {
        if (DBGrid1->currentColumn() == ColPayment)
            PostMessage(Handle(), 2052);
        else if (DBGrid1->currentColumn() == ColPPh23)
            QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { EditPPh23(); }); }, Qt::QueuedConnection);
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { PlaceCellEllipsis(); });
    connect(DBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceCellEllipsis(); });
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceCellEllipsis(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceCellEllipsis(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { PlaceCellEllipsis(); });
    // A click anywhere in the Pay cell ticks or clears its bill, as the space bar does.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ColPay)
            if (QTableWidgetItem* item = DBGrid1->item(row, ColPay))
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    auto* footer = new QHBoxLayout;
    footer->addWidget(label("lblMemo", "M&emo :"));
    editDescription = edit("editDescription", 2000, false);
    footer->addWidget(editDescription, 1);
    lblDiscSuggestion = label("lblDiscSuggestion", "");
    footer->addWidget(lblDiscSuggestion);
    lblFooter = label("lblFooter", "");
    lblFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer->addWidget(lblFooter, 1);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { ShowDiscSuggestion(row); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });

    btnPreview = new QToolButton(this);
    btnPreview->setText(QStringLiteral("Pre&view"));
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setIcon(ThemeIcon(QStringLiteral("document-print-preview"), QStyle::SP_FileDialogContentsView));
    btnPreview->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnPreview->setPopupMode(QToolButton::MenuButtonPopup);
    btnClear = new QPushButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnClear);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    btnPrevious = new QPushButton(QStringLiteral("&Previous"), this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnPrevious->setIcon(ThemeIcon(QStringLiteral("go-previous"), QStyle::SP_ArrowBack));
    btnNext = new QPushButton(QStringLiteral("Ne&xt"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setIcon(ThemeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowForward));
    btnJournal = new QPushButton(QStringLiteral("&Journal"), this);
    btnJournal->setObjectName(QStringLiteral("btnJournal"));
    btnJournal->setIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogListView));
    buttons->insertWidget(0, btnPrevious);
    buttons->insertWidget(1, btnNext);
    buttons->insertWidget(2, btnJournal);
    BuildOrderControls();
    DBGrid2->setItemDelegate(new TPaymentCellDelegate(DBGrid2));
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addWidget(Splitter1, 1);
    main->addWidget(cboShowPO);
    main->addLayout(footer);
    main->addLayout(buttons);

    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, cboVendor, cboBank, cboTemplate, editVendorNo, editRate,
                                                       edtSequenceNo, editPaymentDate, editChequeNo, editChequeDate,
                                                       editDescription, editPayee, editBankAccnt, chkFiscalPayment,
                                                       chkVoid})
        w->installEventFilter(this);
    connect(cboVendor, &QComboBox::activated, this, [this](int) {
        const int id = cboVendor->currentData().toInt();
        if (id != FModule->Header().VendorID)
            ApplyShowingHeader([&] { FModule->SetVendorID(id); });
    });
    connect(editVendorNo, &QLineEdit::editingFinished, this, [this] { VendorNoEntered(); });
    connect(cboBank, &QComboBox::activated, this, [this](int index) {
        const QString account = cboBank->currentData().toString();
        // The empty entry picked from the dropped list asks for a new account (once the list has
        // closed); reached with the arrow keys it changes nothing.
        if (index == 0) {
            const bool picked = static_cast<TNewEntryCombo*>(cboBank)->PickedFromList;
            ShowHeader();
            if (picked)
                QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { NewBankAccount(); }); }, Qt::QueuedConnection);
            return;
        }
        if (account != FModule->Header().BankAccount)
            ApplyShowingHeader([&] { FModule->SetBankAccount(account); });
    });
    connect(lcDept, &QComboBox::activated, this, [this](int index) { DeptOrProjectChosen(lcDept, index); });
    connect(lcProject, &QComboBox::activated, this, [this](int index) { DeptOrProjectChosen(lcProject, index); });
    connect(cboTemplate, &QComboBox::activated, this, [this](int) {
        ApplyShowingHeader([&] {
            // The template is part of the payment: a change of it is an edit like any other.
            const int id = cboTemplate->currentData().toInt();
            if (id > 0 && id != FModule->Header().TemplateID)
                FModule->SetTemplateID(id);
        });
    });
    for (QLineEdit* e : {edtSequenceNo, editRate, editChequeNo, editDescription, editPayee, editBankAccnt})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ApplyField(e); });
    connect(editPaymentDate, &QLineEdit::editingFinished, this, [this] { ApplyField(editPaymentDate); });
    connect(editChequeDate, &QLineEdit::editingFinished, this, [this] { ApplyField(editChequeDate); });
    connect(chkFiscalPayment, &QCheckBox::clicked, this, [this](bool checked) {
        ApplyShowingHeader([&] {
            FModule->SetFiscalPayment(checked);
            // Nothing owed in the home currency leaves nothing to pay fiscally.
            if (checked && FModule->Header().FiscalPayment) {
                bool owed = false;
                for (const TAPOpenInvoice& o : FModule->OpenInvoices())
                    owed = owed || o.Owing.Raw() != 0;
                if (!owed) {
                    FModule->SetFiscalPayment(false);
                    throw Exception(PaymentText::NOTHING_TO_PAY.Text());
                }
            }
        });
    });
    connect(chkVoid, &QCheckBox::clicked, this, [this](bool checked) {
        editChequeNo->setFocus();
        ApplyShowingHeader([&] { FModule->SetVoid(checked); });
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        CommitOpenEditor();
        ApplyShowingHeader([&] {
            FModule->ClearInvoicePayments();
            const std::vector<TAPChequeOrder> orders = FModule->Orders();
            for (const TAPChequeOrder& o : orders)
                FModule->SetOrderDownPayment(o.POID, Currency());
        });
    });
    connect(btnPreview, &QToolButton::clicked, this, [this] { PrintClick(); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] {
        RunLongCommand([this] { Navigate(false); });
        ResetPrintMode();
    });
    connect(btnNext, &QPushButton::clicked, this, [this] {
        RunLongCommand([this] { Navigate(true); });
        ResetPrintMode();
        if (FModule->IsNewPayment())
            editVendorNo->setFocus();
    });
    connect(btnJournal, &QPushButton::clicked, this, [this] { ShowJournal(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunLongCommand([this] { Save(); }); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        RunLongCommand([this] {
            Save();
            if (!FModule->IsNewPayment() && !FModule->IsModified())
                RunGuarded([&] {
                    FModule->OpenCheque(-1);
                    ShowHeader();
                });
        });
        if (FModule->IsNewPayment())
            editVendorNo->setFocus();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

void TfrmAPCheque::FillLookups()
{
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    cboVendor->clear();
    cboBank->clear();
    cboTemplate->clear();
    cboVendor->addItem(QString(), 0);
    ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 1 and "
                                    "coalesce(SUSPENDED, 0) = 0 order by NAME"),
                  {});
    for (; !q.Eof(); q.Next())
        cboVendor->addItem(q.Fields(2).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    cboBank->addItem(QString(), QString());
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 7 and "
                                    "coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where "
                                    "c.PARENTACCOUNT = g.GLACCOUNT) order by g.ACCOUNTNAME"),
                  {});
    for (; !q.Eof(); q.Next())
        cboBank->addItem(q.Fields(1).AsString(), q.Fields(0).AsString());
    q.Close();
    ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = 10 order by NAME"), {});
    for (; !q.Eof(); q.Next())
        cboTemplate->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    FitComboToItems(cboTemplate);
    t.Commit();
}

void TfrmAPCheque::AskForRate(const QString& currencyName)
{
    if (Closing() || FAskingRate || !isVisible())
        return;
    const QScopedValueRollback<bool> asking(FAskingRate, true);
    AskPaymentRate(this, currencyName, FModule->Header().Rate,
                   [this](Currency typed) { ApplyShowingHeader([&] { FModule->SetRate(typed); }); });
    ShowHeader();
}

void TfrmAPCheque::FillDepartmentsAndProjects()
{
    for (auto [box, rows] : {std::pair{lcDept, FModule->Departments()}, std::pair{lcProject, FModule->Projects()}}) {
        box->clear();
        box->addItem(QString(), 0);
        for (const TPaymentLookupRow& row : rows)
            box->addItem(row.Code + QStringLiteral(" - ") + row.Name, row.ID);
    }
}

void TfrmAPCheque::DeptOrProjectChosen(QComboBox* box, int index)
{
    const bool dept = box == lcDept;
    if (index == 0 && static_cast<TNewEntryCombo*>(box)->PickedFromList) {
        ShowHeader();
        // The page opens once the list has closed; it answers with the one it made.
        QMetaObject::invokeMethod(
            this,
            [this, dept] {
                RunGuarded([&] {
                    OpenPageAnswering(dept ? QStringLiteral("TShowPage_Department") : QStringLiteral("TShowPage_SimpleProject"),
                                      Handle(), dept ? 2054 : 2055, nullptr);
                });
            },
            Qt::QueuedConnection);
        return;
    }
    const int id = box->itemData(index).toInt();
    const TAPChequeHeader& h = FModule->Header();
    if (id != (dept ? h.DeptID : h.ProjectID))
        ApplyShowingHeader([&] { dept ? FModule->SetDeptID(id) : FModule->SetProjectID(id); });
}

Currency TfrmAPCheque::ParseAmount(const QString& text) const
{
    return ParseTypedAmount(text);
}


bool TfrmAPCheque::HasRight(const char* column) const
{
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const int right = SelectInteger(
        q, QStringLiteral("select coalesce(max(%1), 0) from USERS where USERID = ?").arg(QLatin1String(column)), {FUserID});
    t.Commit();
    return right == 1;
}

// The vendor by its number: an unknown number is refused and the box shows the payment's own.
void TfrmAPCheque::VendorNoEntered()
{
    if (FApplying || FFilling)
        return;
    const QString number = editVendorNo->text().trimmed();
    // No vendor typed on a payment without one: nothing to change.
    if (number.isEmpty() && FModule->Header().VendorID <= 0)
        return;
    int id = 0;
    {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        id = SelectInteger(q, QStringLiteral("select coalesce(max(ID), 0) from PERSONDATA where PERSONTYPE = 1 and "
                                             "upper(PERSONNO) = upper(?)"),
                           {number});
        t.Commit();
    }
    if (id == FModule->Header().VendorID && !number.isEmpty())
        return;
    // A vendor refused keeps the focus in its number.
    if (!ApplyShowingHeader([&] {
            if (!number.isEmpty() && id <= 0)
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                       {STR_VENDNO.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
            FModule->SetVendorID(id);
        }))
        editVendorNo->setFocus();
}

// The window as the payment's printed-form template lays it out: the header's and the bank
// block's captions and which of them show, the columns of both grids (title, whether shown,
// place), the footer's totals and the memo. Entries the template does not list keep what they
// have.
void TfrmAPCheque::ApplyTemplateLayout()
{
    const int templateID = FModule->Header().TemplateID;
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    const char* const titles[ColCount][2] = {{"PAY", "Pay"},
                                             {"INVOICENO", "Invoice No."},
                                             {"INVOICEDATE", "Date"},
                                             {"DISCDATE", "Disc. Date"},
                                             {"DUEDATE", "Due"},
                                             {"INVOICEAMOUNT", "Amount"},
                                             {"StrOwing", "Owing"},
                                             {"PAYMENTAMOUNT", "Payment Amount"},
                                             {"DESCRIPTION", "Description"},
                                             {"DISCOUNT", "Discount"},
                                             {"DISCACCOUNT", "Disc. Account"},
                                             {"PPH23AMOUNT", "PPh Ps.23"}};
    QStringList headers = GridTitles("DBGrid1", titles);
    const char* const orderTitles[OColCount][2] = {{"PAY", "Pay"},
                                                   {"PONO", "PO No."},
                                                   {"PODATE", "Date"},
                                                   {"DUEDATE", "Due"},
                                                   {"POAMOUNT", "Amount"},
                                                   {"OWING", "Owing"},
                                                   {"PAYMENTAMOUNT", "Payment Amount"},
                                                   {"PaymentAmountBase", "Payment Equiv Amt"},
                                                   {"DESCRIPTION", "Description"},
                                                   {"DPACCOUNT", "DP Account"}};
    QStringList orderHeaders = GridTitles("DBGrid2", orderTitles);
    struct LayoutRow {
        QString Caption;
        bool Visible = false;
        int Order = -1;
    };
    std::map<std::pair<int, int>, LayoutRow> rows;
    if (templateID > 0) {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        // The header's labels are the printed labels (the default captions; the caption names
        // the entry in the template's editor); the grids' titles are the captions.
        ExecSQLValues(q, QStringLiteral("select SECTION, SEQ, iif(SECTION in (2, 6), CAPTION, coalesce(nullif(trim("
                                        "DEFAULTCAPTION), ''), CAPTION)), SCREEN, ORDERNUMBER from TEMPLDET where TEMPLATEID = ? "
                                        "and SECTION in (0, 1, 2, 3, 6)"),
                      {templateID});
        for (; !q.Eof(); q.Next())
            rows[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {
                q.Fields(2).AsString().trimmed().remove(QLatin1Char('&')), !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1,
                q.Fields(4).IsNull() ? -1 : q.Fields(4).AsInteger()};
        q.Close();
        t.Commit();
    }
    const auto find = [&](int section, int seq) -> const LayoutRow* {
        const auto found = rows.find({section, seq});
        return found == rows.end() ? nullptr : &found->second;
    };

    // A grid's columns: each listed one takes its title, whether it shows and its place (an
    // order past the last column puts it last). What the clerk types or ticks stays in view.
    const auto layColumns = [&](QTableWidget* grid, QStringList& gridHeaders, int section, int firstSeq, int count,
                                std::initializer_list<int> alwaysShown) {
        QHeaderView* h = grid->horizontalHeader();
        for (int c = 0; c < grid->columnCount(); ++c)
            h->moveSection(h->visualIndex(c), c);
        // Placed one after the other in the template's order, each where its row says.
        for (int c = 0; c < count; ++c) {
            const LayoutRow* row = find(section, firstSeq + c);
            if (!row) {
                grid->setColumnHidden(c, false);
                continue;
            }
            if (!row->Caption.isEmpty())
                gridHeaders[c] = row->Caption;
            grid->setColumnHidden(c, !row->Visible && std::find(alwaysShown.begin(), alwaysShown.end(), c) == alwaysShown.end());
            if (row->Order >= 0)
                h->moveSection(h->visualIndex(c), std::clamp(row->Order, 0, grid->columnCount() - 1));
        }
        grid->setHorizontalHeaderLabels(gridHeaders);
        // a title shows whole, also in bold as the column the clerk is in draws it
        FitColumnsToTitles(grid, gridHeaders, -1);
    };
    layColumns(DBGrid1, headers, 2, 0, ColCount, {ColPay, ColPayment, ColDiscount, ColDiscAccount});
    layColumns(DBGrid2, orderHeaders, 6, 1, OColDPAccount, {OColPay, OColPayment});
    // The equivalent amount sits right after the payment amount, wherever the template put it.
    {
        QHeaderView* h = DBGrid2->horizontalHeader();
        const int after = h->visualIndex(OColPayment) + 1;
        h->moveSection(h->visualIndex(OColPaymentBase), std::min(after - (h->visualIndex(OColPaymentBase) < after ? 1 : 0),
                                                                  OColCount - 1));
    }
    // Each grid laid out anew starts again from its first column.
    for (QTableWidget* grid : {DBGrid1, DBGrid2}) {
        QHeaderView* h = grid->horizontalHeader();
        for (int visual = 0; visual < grid->columnCount() && grid->currentRow() >= 0; ++visual)
            if (!grid->isColumnHidden(h->logicalIndex(visual))) {
                grid->setCurrentCell(grid->currentRow(), h->logicalIndex(visual));
                break;
            }
    }

    // The header: a listed entry's label takes the caption, and the label with its boxes shows
    // or hides as the template says.
    struct Entry {
        int Section, Seq;
        const char* Label;
        std::vector<QWidget*> Boxes;
    };
    const Entry entries[] = {{0, 0, "lblCaption", {}},
                             {0, 1, "lblVendor", {editVendorNo, cboVendor}},
                             {0, 2, "lblFormNo", {edtSequenceNo}},
                             {0, 3, "lblPayee", {editPayee}},
                             {0, 4, "lblPaymentDate", {editPaymentDate}},
                             {0, 5, "lblChequeNo", {editChequeNo}},
                             {0, 6, "lblChequeDate", {editChequeDate}},
                             {0, 7, "lblAmountInBank", {txtAmountInBank}},
                             {1, 0, "lblBank", {editBankAccnt, cboBank}},
                             {1, 1, "lblRate", {editRate}},
                             {1, 2, "lblCurrency", {txtBankCurr}},
                             {3, 5, "lblMemo", {editDescription}}};
    // The department's and the project's labels take their captions only: whether they show is
    // the payment module's.
    for (const auto& [seq, l] : {std::pair{8, lblDept}, std::pair{9, lblProject}})
        if (const LayoutRow* row = find(0, seq); row && !row->Caption.isEmpty())
            l->setText(row->Caption);
    for (const Entry& e : entries) {
        const LayoutRow* row = find(e.Section, e.Seq);
        auto* l = findChild<QLabel*>(QString::fromLatin1(e.Label));
        if (!row || !l)
            continue;
        if (!row->Caption.isEmpty())
            l->setText(row->Caption);
        l->setVisible(row->Visible);
        for (QWidget* box : e.Boxes)
            box->setVisible(row->Visible);
    }
    // The bank balance's caption; whether it shows goes with a bank account.
    if (const LayoutRow* row = find(1, 3)) {
        if (!row->Caption.isEmpty())
            if (auto* l = findChild<QLabel*>(QStringLiteral("lblCaptionBalance")))
                l->setText(row->Caption);
        FShowBankBalance = row->Visible;
    }
    for (const auto& [seq, box] : {std::pair<int, QCheckBox*>{4, chkFiscalPayment}, {5, chkVoid}})
        if (const LayoutRow* row = find(1, seq)) {
            if (!row->Caption.isEmpty())
                box->setText(row->Caption);
            box->setVisible(row->Visible);
        }
    // The footer's totals take their captions and whether they show; the line is built again
    // when the next value comes. A caption the printed form ends with its colon ("Total
    // Payment: ") is shown without it: the line puts its own between caption and amount.
    for (int i = 0; i < 4; ++i)
        if (const LayoutRow* row = find(3, i)) {
            QString caption = row->Caption.trimmed();
            while (caption.endsWith(u':'))
                caption = caption.chopped(1).trimmed();
            if (!caption.isEmpty())
                FFooterItems[i].Caption = caption;
            FFooterItems[i].Visible = row->Visible;
        }
    UpdateBankBalanceVisibility();
}

void TfrmAPCheque::UpdateBankBalanceVisibility()
{
    const bool show = FShowBankBalance && !FModule->Header().BankAccount.isEmpty();
    lblBankBalance->setVisible(show);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblCaptionBalance")))
        l->setVisible(show);
}

// What the payment's bank or cash account holds at the cheque's date.
Currency TfrmAPCheque::BankBalance(TIBSQL& q) const
{
    const TAPChequeHeader& h = FModule->Header();
    if (h.BankAccount.isEmpty())
        return Currency();
    // The balance after this payment as it now stands: the posted one, moved by what the change
    // not yet posted adds or takes.
    return SelectCurrency(q, QStringLiteral("select coalesce(sum(PRIMEAMOUNT), 0) from GLHIST where GLACCOUNT = ? and "
                                            "TRANSDATE <= ?"),
                          {h.BankAccount, QVariant::fromValue(h.ChequeDate)}) +
           FModule->BankChangeOfEdit();
}

// The bank balance in brackets and red, with its caption, when it is below zero.
void TfrmAPCheque::SetBankBalance(Currency balance)
{
    lblBankBalance->setText(FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), balance.Raw(), FormatSettings()));
    const QColor colour = balance.Raw() < 0 ? QColor(Qt::red) : palette().color(QPalette::WindowText);
    for (QLabel* l : {lblBankBalance, findChild<QLabel*>(QStringLiteral("lblCaptionBalance"))})
        if (l) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, colour);
            l->setPalette(p);
        }
}

// The lists offer vendors and bank accounts in use; a payment's own vendor or bank account that
// was suspended since it was made is shown all the same.
void TfrmAPCheque::ShowOwnVendorAndBank()
{
    const TAPChequeHeader& h = FModule->Header();
    const bool vendorMissing = h.VendorID > 0 && cboVendor->findData(h.VendorID) < 0;
    const bool bankMissing = !h.BankAccount.isEmpty() && cboBank->findData(h.BankAccount) < 0;
    if (!vendorMissing && !bankMissing)
        return;
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    if (vendorMissing) {
        ExecSQLValues(q, QStringLiteral("select PERSONNO, NAME from PERSONDATA where ID = ? and PERSONTYPE = 1"), {h.VendorID});
        if (!q.Eof())
            cboVendor->addItem(q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(0).AsString(), h.VendorID);
        q.Close();
    }
    if (bankMissing) {
        ExecSQLValues(q, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = ? and ACCOUNTTYPE = 7"),
                      {h.BankAccount});
        if (!q.Eof())
            cboBank->addItem(q.Fields(0).AsString(), h.BankAccount);
        q.Close();
    }
    t.Commit();
}

void TfrmAPCheque::ShowHeader()
{
    FFilling = true;
    const TAPChequeHeader& h = FModule->Header();
    ShowOwnVendorAndBank();
    cboVendor->setCurrentIndex(std::max(0, cboVendor->findData(h.VendorID)));
    bool reconciled = false;
    FModule->GetStatusText(reconciled);
    ImagePaid->setVisible(reconciled);
    if (lcDept->findData(h.DeptID) < 0 || lcProject->findData(h.ProjectID) < 0)
        FillDepartmentsAndProjects();
    lcDept->setCurrentIndex(std::max(0, lcDept->findData(h.DeptID)));
    lcProject->setCurrentIndex(std::max(0, lcProject->findData(h.ProjectID)));
    {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        editVendorNo->setText(h.VendorID > 0 ? SelectText(q, QStringLiteral("select PERSONNO from PERSONDATA where ID = ?"),
                                                          {h.VendorID})
                                             : QString());
        txtBankCurr->setText(h.BankCurrencyID > 0 ? SelectText(q, QStringLiteral("select CURRENCYNAME from CURRENCY where "
                                                                                 "CURRENCYID = ?"),
                                                               {h.BankCurrencyID})
                                                  : QString());
        SetBankBalance(BankBalance(q));
        if (FHomeCurrencyID <= 0)
            FHomeCurrencyID = SelectInteger(q, QStringLiteral("select first 1 coalesce(DEFAULTCURRENCYID, 0) from COMPANY"), {});
        // The bill's amount shows in the vendor's currency, the cheque's in the bank's.
        const auto format = [&](int currencyID) {
            const QString symbol =
                currencyID > 0 ? SelectText(q, QStringLiteral("select CURRENCYSYMBOL from CURRENCY where CURRENCYID = ?"),
                                            {currencyID})
                                     .trimmed()
                               : QString();
            return CurrencyAmountFormat(symbol);
        };
        FVendorFormat = format(h.VendorCurrencyID);
        FBankFormat = format(h.BankCurrencyID);
        // What a fiscal payment pays, discounts and withholds is in the home currency.
        FPaidFormat = h.FiscalPayment ? format(FHomeCurrencyID) : FVendorFormat;
        t.Commit();
    }
    cboBank->setCurrentIndex(std::max(0, cboBank->findData(h.BankAccount)));
    editBankAccnt->setText(h.BankAccount);
    cboTemplate->setCurrentIndex(cboTemplate->findData(h.TemplateID));
    ShowSequenceNo();
    editPaymentDate->SetDate(h.PaymentDate);
    editChequeDate->SetDate(h.ChequeDate);
    editChequeNo->setText(h.ChequeNo);
    editRate->setText(Amount(h.Rate));
    // The rate is fixed when vendor and bank both keep the home currency, and for a fiscal
    // payment (home-currency amounts) from a home-currency account.
    const auto foreign = [this](int currencyID) { return currencyID > 0 && currencyID != FHomeCurrencyID; };
    editRate->setReadOnly(!foreign(h.BankCurrencyID) && (!foreign(h.VendorCurrencyID) || h.FiscalPayment));
    editDescription->setText(h.Description);
    editPayee->setText(h.Payee);
    chkVoid->setChecked(h.Void);
    chkFiscalPayment->setChecked(h.FiscalPayment);
    // Only a vendor in another currency owes apart what its invoices' taxes owe in the home one.
    chkFiscalPayment->setEnabled(h.VendorCurrencyID > 0 && h.VendorCurrencyID != FHomeCurrencyID);
    ApplyTemplateLayout();
    UpdateBankBalanceVisibility();
    FFilling = false;
    ShowInvoices();
    ShowOrders();
    if (FModule->OnSetCaptionForm)
        FModule->OnSetCaptionForm(QString());
}

// The vendor's open invoices and those the payment pays, each with what the payment gives it.
void TfrmAPCheque::ShowInvoices()
{
    const bool filling = FFilling;
    FFilling = true;
    const int row = DBGrid1->currentRow(), column = DBGrid1->currentColumn();
    if (FHalfDiscountsOf != std::pair<int, int>(FModule->Header().ChequeID, FModule->Header().VendorID))
        FHalfDiscounts.clear();
    FShown.clear();
    if (FModule->Header().VendorID > 0)
        RunGuarded([&] { FShown = FModule->OpenInvoices(); });
    SortShown();
    DBGrid1->setRowCount(int(FShown.size()));
    FOwingTotal = Currency();
    for (size_t i = 0; i < FShown.size(); ++i) {
        const TAPOpenInvoice& o = FShown[i];
        // What each bill owed before this payment: saved, the payment still shows what it paid
        // against.
        FOwingTotal += o.OwingBefore;
        const TAPChequeAllocation* a = nullptr;
        for (const TAPChequeAllocation& x : FModule->Allocations())
            if (x.APInvoiceID == o.APInvoiceID)
                a = &x;
        const Currency paid = a ? a->PaymentAmount : Currency();
        const Currency discount = a ? a->Discount() : Currency();
        const auto half = FHalfDiscounts.find(o.APInvoiceID);
        const bool halfTyped = half != FHalfDiscounts.end();
        const QString account = halfTyped ? half->second.Account
                                          : (a && !a->Discounts.empty() ? a->Discounts.front().Account : QString());
        const auto day = [](TDateTime d) { return d.Value() == 0 ? QString() : DateToStr(d); };
        const QString texts[ColCount] = {QString(),   o.InvoiceNo, DateToStr(o.InvoiceDate), day(o.DiscDate),
                                         day(o.DueDate), QString(), QString(),   QString(),
                                         o.Description, QString(), account,     QString()};
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            const bool editable = c == ColPayment || c == ColDiscount || c == ColDiscAccount;
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The tick shows what the row pays; the window itself turns it on a click or Space.
            if (c == ColPay)
                item->setCheckState(a ? Qt::Checked : Qt::Unchecked);
            switch (c) {
            case ColInvoiceAmount: SetAmountCell(item, o.InvoiceAmount, FVendorFormat); break;
            case ColOwing: SetAmountCell(item, o.OwingBefore, QStringLiteral("#,##0.####")); break;
            case ColPayment: SetAmountCell(item, paid, FPaidFormat, true); break;
            case ColPPh23: SetAmountCell(item, a ? a->PPh23Amount : Currency(), FPaidFormat, true); break;
            case ColDiscount:
                // A discount still waiting for its account shows as it was typed.
                if (halfTyped) {
                    try {
                        SetAmountCell(item, ParseTypedAmount(half->second.Amount), FPaidFormat, true);
                    } catch (const std::exception&) {
                        item->setText(half->second.Amount);
                    }
                } else {
                    SetAmountCell(item, discount, FPaidFormat, true);
                }
                break;
            default: break;
            }
            if (c == ColInvoiceAmount || c == ColOwing || c == ColPayment || c == ColDiscount || c == ColPPh23)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(int(i), c, item);
        }
    }
    if (row >= 0 && row < DBGrid1->rowCount() && column >= 0)
        DBGrid1->setCurrentCell(row, column);
    FFilling = filling;
    ShowDiscSuggestion(DBGrid1->currentRow());
    PlaceCellEllipsis();
    ShowFooter();
}

void TfrmAPCheque::PlaceCellEllipsis()
{
    if (!btnCellEllipsis)
        return;
    const int row = DBGrid1->currentRow(), column = DBGrid1->currentColumn();
    const bool has = row >= 0 && (column == ColPayment || column == ColPPh23) && !DBGrid1->isColumnHidden(column);
    const QRect cell = has ? DBGrid1->visualRect(DBGrid1->model()->index(row, column)) : QRect();
    if (!has || !cell.isValid() || !DBGrid1->viewport()->rect().intersects(cell)) {
        btnCellEllipsis->hide();
        return;
    }
    const int side = std::min(cell.height(), 24);
    btnCellEllipsis->setGeometry(cell.right() - side + 1, cell.top() + (cell.height() - side) / 2, side, side);
    btnCellEllipsis->show();
    btnCellEllipsis->raise();
}

// A title click: what is typed in the grid is handed over first, then the bills are shown in
// the column's order; the bill in the current row stays current.
void TfrmAPCheque::SortBy(int column)
{
    if (column < 0 || column >= ColCount || !CommitOpenEditor())
        return;
    const int row = DBGrid1->currentRow();
    const int current = row >= 0 && row < int(FShown.size()) ? FShown[size_t(row)].APInvoiceID : 0;
    FSortDescending = column == FSortColumn && !FSortDescending;
    FSortColumn = column;
    ShowInvoices();
    for (size_t i = 0; i < FShown.size(); ++i)
        if (FShown[i].APInvoiceID == current)
            DBGrid1->setCurrentCell(int(i), std::max(0, DBGrid1->currentColumn()));
}

void TfrmAPCheque::SortShown()
{
    if (FSortColumn < 0)
        return;
    // What the payment gives a bill: paid, discounted, withheld, and the discount's account.
    const auto allocation = [this](const TAPOpenInvoice& o) -> const TAPChequeAllocation* {
        for (const TAPChequeAllocation& a : FModule->Allocations())
            if (a.APInvoiceID == o.APInvoiceID)
                return &a;
        return nullptr;
    };
    const auto paid = [&](const TAPOpenInvoice& o) {
        const TAPChequeAllocation* a = allocation(o);
        return a ? a->PaymentAmount : Currency();
    };
    const auto discount = [&](const TAPOpenInvoice& o) {
        const TAPChequeAllocation* a = allocation(o);
        return a ? a->Discount() : Currency();
    };
    const auto withheld = [&](const TAPOpenInvoice& o) {
        const TAPChequeAllocation* a = allocation(o);
        return a ? a->PPh23Amount : Currency();
    };
    const auto account = [&](const TAPOpenInvoice& o) {
        const TAPChequeAllocation* a = allocation(o);
        return a && !a->Discounts.empty() ? a->Discounts.front().Account : QString();
    };
    const auto before = [&](const TAPOpenInvoice& a, const TAPOpenInvoice& b) {
        switch (FSortColumn) {
        case ColPay: return allocation(a) == nullptr && allocation(b) != nullptr;
        case ColPayment: return paid(a) < paid(b);
        case ColDiscount: return discount(a) < discount(b);
        case ColDiscAccount: return account(a).compare(account(b), Qt::CaseInsensitive) < 0;
        case ColPPh23: return withheld(a) < withheld(b);
        case ColInvoiceNo: return a.InvoiceNo.compare(b.InvoiceNo, Qt::CaseInsensitive) < 0;
        case ColInvoiceDate: return a.InvoiceDate.Value() < b.InvoiceDate.Value();
        case ColDiscDate: return a.DiscDate.Value() < b.DiscDate.Value();
        case ColDueDate: return a.DueDate.Value() < b.DueDate.Value();
        case ColInvoiceAmount: return a.InvoiceAmount < b.InvoiceAmount;
        case ColOwing: return a.OwingBefore < b.OwingBefore;
        case ColDescription: return a.Description.compare(b.Description, Qt::CaseInsensitive) < 0;
        default: return false;
        }
    };
    std::stable_sort(FShown.begin(), FShown.end(), [&](const TAPOpenInvoice& a, const TAPOpenInvoice& b) {
        return FSortDescending ? before(b, a) : before(a, b);
    });
}

void TfrmAPCheque::ShowDiscSuggestion(int row)
{
    const bool any = row >= 0 && row < int(FShown.size()) && FShown[size_t(row)].SuggestedDiscount.Raw() > 0;
    lblDiscSuggestion->setText(any ? Format(Text("DiscSuggestion", "Suggested discount : %s"),
                                            {Amount(FShown[size_t(row)].SuggestedDiscount)})
                                   : QString());
    lblDiscSuggestion->setVisible(any);
}

void TfrmAPCheque::ShowFooter()
{
    const TAPChequeHeader& h = FModule->Header();
    UpdateFooterInfo();
    // What leaves the bank, in the bank's currency.
    const Currency inBank = FModule->AmountInBank();
    if (FShowBankBalance)
        SetBankBalance(ReadCompany(FDatabase, [this](TIBSQL& q) { return BankBalance(q); }));
    txtAmountInBank->setText(FormatCurrUnits(FBankFormat, inBank.Raw(), FormatSettings()));
}

// Each total the template shows, as "caption : amount" followed by four blanks.
void TfrmAPCheque::UpdateFooterInfo()
{
    Currency discount, settled;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        discount += a.Discount();
    for (const TAPChequeOrder& o : FModule->Orders())
        if (o.PaymentAmount.Raw() < 0)
            settled -= o.PaymentAmount;
    const Currency values[4] = {FOwingTotal, discount, FModule->Header().ChequeAmount, settled};
    QString text;
    for (int i = 0; i < 4; ++i)
        if (FFooterItems[i].Visible)
            text += FFooterItems[i].Caption + QStringLiteral(" : ") + Amount(values[i]) + QStringLiteral("    ");
    lblFooter->setText(text);
}

void TfrmAPCheque::CellChanged(int row, int column)
{
    if (FFilling || row < 0 || row >= int(FShown.size()))
        return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    const int invoice = FShown[size_t(row)].APInvoiceID;
    bool halfTyped = false;
    const bool accepted = RunGuarded([&] {
        switch (column) {
        case ColPay: {
            bool paid = false;
            for (const TAPChequeAllocation& a : FModule->Allocations())
                paid = paid || a.APInvoiceID == invoice;
            if (paid != (item && item->checkState() == Qt::Checked))
                FModule->TogglePayment(invoice);
            // The tick is followed by the amount it pays.
            DBGrid1->setCurrentCell(row, ColPayment);
            break;
        }
        case ColPayment: FModule->EnterInvoicePayment(invoice, AmountCellValue(item)); break;
        case ColDiscount:
        case ColDiscAccount: {
            const Currency amount = AmountCellValue(DBGrid1->item(row, ColDiscount));
            const QString account =
                DBGrid1->item(row, ColDiscAccount) ? DBGrid1->item(row, ColDiscAccount)->text().trimmed() : QString();
            // The discount waits for its account (and the account for its amount).
            if (amount.Raw() == 0 && account.isEmpty()) {
                FModule->EnterInvoiceDiscounts(invoice, {});
                break;
            }
            if (amount.Raw() == 0 || account.isEmpty()) {
                halfTyped = true;
                FHalfDiscountsOf = {FModule->Header().ChequeID, FModule->Header().VendorID};
                FHalfDiscounts[invoice] = {amount.Raw() == 0 ? QString() : AmountEditText(amount), account};
                return;
            }
            FModule->EnterInvoiceDiscounts(invoice, {TAPChequeDiscount{account, amount}});
            break;
        }
        default: return;
        }
    });
    if (!accepted) {
        FCellRefused = true;
        ReturnToRefusedCell(DBGrid1, row, column);
    }
    if (!halfTyped && (column == ColDiscount || column == ColDiscAccount))
        FHalfDiscounts.erase(invoice);
    const bool pending = accepted && (column == ColDiscount || column == ColDiscAccount);
    if (!pending || !accepted) {
        QMetaObject::invokeMethod(this, [this] { ShowInvoices(); }, Qt::QueuedConnection);
        return;
    }
    // A discount still without its account keeps what was typed until the other cell comes.
    bool complete = false;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        complete = complete || (a.APInvoiceID == invoice && a.Discount().Raw() != 0);
    if (complete || text.trimmed().isEmpty())
        QMetaObject::invokeMethod(this, [this] { ShowInvoices(); }, Qt::QueuedConnection);
    else
        ShowFooter();
}

bool TfrmAPCheque::ApplyField(QWidget* field)
{
    if (FApplying || FFilling)
        return true;
    const TAPChequeHeader& h = FModule->Header();
    if (field == edtSequenceNo) {
        const QString number = edtSequenceNo->text().trimmed();
        if (number.length() > 30) {
            MessageDlg(MSG_ERROR_INVOICENO.Text(), TMsgDlgType::mtError, mbOK);
            ShowHeader();
            return false;
        }
        FModule->EnteredSequenceNo = number == h.SequenceNo ? QString() : number;
        return true;
    }
    if (field == editChequeNo)
        return editChequeNo->text().trimmed() == h.ChequeNo ||
               ApplyShowingHeader([&] { FModule->SetChequeNo(editChequeNo->text().trimmed()); });
    if (field == editDescription)
        return editDescription->text() == h.Description ||
               ApplyShowingHeader([&] { FModule->SetDescription(editDescription->text()); });
    // A number nobody's bank account has is refused; the box keeps the focus and shows the
    // payment's own account again.
    if (field == editBankAccnt) {
        const QString account = editBankAccnt->text().trimmed();
        if (account.compare(h.BankAccount, Qt::CaseInsensitive) == 0)
            return true;
        if (account.isEmpty()) {
            ShowHeader();
            return true;
        }
        // A suspended cash or bank account is named as such and the payment keeps its own.
        const QString suspended = ReadCompany(FDatabase, [&](TIBSQL& q) {
            return SelectText(q, QStringLiteral("select ACCOUNTNAME from GLACCNT where upper(GLACCOUNT) = upper(?) and "
                                                "ACCOUNTTYPE = 7 and coalesce(SUSPENDED, 0) > 0"),
                              {account});
        });
        if (!suspended.isEmpty()) {
            MessageDlg(Format(MSG_ERROR_SUSPENDED.Text(), {suspended}), TMsgDlgType::mtConfirmation, mbOK);
            ShowHeader();
            editBankAccnt->setFocus();
            return false;
        }
        const bool ok = ApplyShowingHeader([&] { FModule->SetBankAccount(account); });
        if (!ok)
            editBankAccnt->setFocus();
        return ok;
    }
    if (field == editPayee)
        return editPayee->text() == h.Payee || ApplyShowingHeader([&] { FModule->SetPayee(editPayee->text()); });
    if (field == editRate)
        return editRate->isReadOnly() || ApplyShowingHeader([&] {
                   const Currency rate = ParseAmount(editRate->text());
                   if (rate != h.Rate)
                       FModule->SetRate(rate);
               });
    if (field == editPaymentDate) {
        if (!RefuseUnreadableDate(editPaymentDate))
            return false;
        if (editPaymentDate->IsEmpty() || editPaymentDate->Date() == h.PaymentDate)
            return true;
        return ApplyShowingHeader([&] { FModule->SetPaymentDate(editPaymentDate->Date()); });
    }
    if (field == editChequeDate) {
        if (!RefuseUnreadableDate(editChequeDate))
            return false;
        if (editChequeDate->IsEmpty() || editChequeDate->Date() == h.ChequeDate)
            return true;
        return ApplyShowingHeader([&] { FModule->SetChequeDate(editChequeDate->Date()); });
    }
    return true;
}

// A date the box cannot read is refused with its reason; the box keeps the focus and the text.
bool TfrmAPCheque::RefuseUnreadableDate(TDateEdit* box)
{
    if (box->IsValidDate())
        return true;
    MessageDlg(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + box->text().trimmed() + QLatin1Char('\'')}),
               TMsgDlgType::mtError, mbOK);
    box->setFocus();
    box->selectAll();
    return false;
}

bool TfrmAPCheque::CommitOpenEditor()
{
    // A cell editor of either grid hands its text over first.
    QWidget* focused = HandOverCellEditors({DBGrid1, DBGrid2});
    QApplication::processEvents();
    if (FCellRefused || !ApplyHalfTypedDiscounts() || !RefuseUnreadableDate(editPaymentDate) ||
        !RefuseUnreadableDate(editChequeDate))
        return false;
    if (focused == editVendorNo) {
        VendorNoEntered();
        return true;
    }
    for (QWidget* field : std::initializer_list<QWidget*>{edtSequenceNo, editRate, editChequeNo, editDescription,
                                                           editPayee, editBankAccnt, editPaymentDate, editChequeDate})
        if (focused == field)
            return ApplyField(field);
    if (editDescription->text() != FModule->Header().Description && !ApplyField(editDescription))
        return false;
    if (editPayee->text() != FModule->Header().Payee && !ApplyField(editPayee))
        return false;
    if (editChequeNo->text().trimmed() != FModule->Header().ChequeNo && !ApplyField(editChequeNo))
        return false;
    return ApplyField(edtSequenceNo);
}

bool TfrmAPCheque::ApplyHalfTypedDiscounts()
{
    for (int row = 0; row < int(FShown.size()); ++row) {
        const int invoice = FShown[size_t(row)].APInvoiceID;
        const auto half = FHalfDiscounts.find(invoice);
        if (half == FHalfDiscounts.end())
            continue;
        const HalfDiscount typed = half->second;
        // Handed to the payment as typed: it names what is missing.
        const bool ok = RunGuarded([&] {
            FModule->EnterInvoiceDiscounts(invoice, {TAPChequeDiscount{typed.Account, ParseAmount(typed.Amount)}});
        });
        if (!ok) {
            DBGrid1->setFocus();
            DBGrid1->setCurrentCell(row, typed.Account.isEmpty() ? ColDiscAccount : ColDiscount);
            return false;
        }
        FHalfDiscounts.erase(invoice);
        ShowInvoices();
    }
    return true;
}

void TfrmAPCheque::RunLongCommand(const std::function<void()>& command)
{
    const std::vector<QWidget*> buttons{btnSave, btnNew, btnClose, btnPrevious, btnNext, btnPreview, btnClear, btnJournal};
    std::vector<bool> enabled;
    for (QWidget* b : buttons) {
        enabled.push_back(b->isEnabled());
        b->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore {
        const std::vector<QWidget*>& Buttons;
        const std::vector<bool>& Enabled;
        ~TRestore()
        {
            QApplication::restoreOverrideCursor();
            for (size_t i = 0; i < Buttons.size(); ++i)
                Buttons[i]->setEnabled(Enabled[i]);
        }
    } restore{buttons, enabled};
    RunGuarded(command);
}

void TfrmAPCheque::Save()
{
    if (!CommitOpenEditor())
        return;
    const bool toStore = FModule->IsModified();
    if (RunGuarded([&] { FModule->SaveAndCommit(); })) {
        // A save that stored the payment sounds; one with nothing to store is silent.
        if (toStore && !FModule->IsModified())
            PlayDocumentSavedSound();
        ShowHeader();
    } else {
        ShowSequenceNo();
    }
}

// The payment's number as the module holds it: after a refused commit, the number the save chose
// is the one the payment proposes.
void TfrmAPCheque::ShowSequenceNo()
{
    edtSequenceNo->setText(FModule->EnteredSequenceNo.isEmpty() ? FModule->Header().SequenceNo
                                                                : FModule->EnteredSequenceNo);
}

QVariant TfrmAPCheque::ReportFunction(const QString& name)
{
    Currency discount;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        discount += a.Discount();
    if (name == QLatin1String("TOTALDISCOUNT"))
        return discount.ToDouble();
    if (name == QLatin1String("TOTALSETTLEMENT")) {
        Currency settled;
        for (const TAPChequeOrder& o : FModule->Orders())
            for (const TAPChequeSettlement& s : o.Settlements)
                settled += s.Amount;
        return settled.ToDouble();
    }
    if (name == QLatin1String("BANKBALANCE"))
        return ReadCompany(FDatabase, [this](TIBSQL& q) { return BankBalance(q); }).ToDouble();
    return {};
}

// Saves and commits the payment, then prints its voucher through the payment's template.
void TfrmAPCheque::Preview(bool toPreview)
{
    if (!HasRight("MAKEPAYMENTC") && !HasRight("MAKEPAYMENTE")) {
        MessageDlg(strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    Save();
    if (FModule->IsModified() || FModule->IsNewPayment() || FModule->Header().ChequeID <= 0)
        return;
    PrintThrough(FModule->Header().TemplateID, {{QStringLiteral("ChequeID"), FModule->Header().ChequeID}}, toPreview);
}

// A stored template's layout, filled for the payment and shown in the preview (or printed).
void TfrmAPCheque::PrintThrough(int templateID, const std::vector<std::pair<QString, QVariant>>& variables,
                                bool toPreview, const std::vector<std::pair<QString, QVariant>>& blanks)
{
    setEnabled(false);
    struct Enable {
        TfrmAPCheque* Form;
        ~Enable() { Form->setEnabled(true); }
    } enable{this};
    RunGuarded([&] {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        ExecSQLValues(q, QStringLiteral("select Layout from Template where TemplateID = ?"), {templateID});
        const QByteArray layout = q.Eof() || q.Fields(0).IsNull() ? QByteArray() : q.Fields(0).AsBytes();
        q.Close();
        t.Commit();
        if (layout.trimmed().isEmpty())
            throw Exception(Text("NoLayout", "The printed form of this payment has no layout"));
        auto report = std::make_unique<TfrxReport>();
        report->LoadFromString(QString::fromUtf8(layout));
        for (TfrxIBXDatabase* db : report->findChildren<TfrxIBXDatabase*>())
            db->SetDatabase(FDatabase);
        for (const auto& [name, value] : variables)
            report->Variables()->SetValue(name, value);
        for (const auto& [name, value] : blanks) {
            const QString now = report->Variables()->Value(name).toString().trimmed();
            if (now.isEmpty() || now == QLatin1String("''"))
                report->Variables()->SetValue(name, value);
        }
        for (const char* f : {"Function BANKBALANCE: Currency", "Function TOTALDISCOUNT: Currency",
                              "Function TOTALSETTLEMENT: Currency"})
            report->AddFunction(QString::fromLatin1(f), QStringLiteral("Kestrova"));
        report->OnUserFunction = [this](const QString& name, QVariantList&) { return ReportFunction(name); };
        report->PrepareReport();
        report->OnUserFunction = nullptr;
        ShowInventoryReport(std::move(report), windowTitle(), toPreview);
    });
}

void TfrmAPCheque::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    // Along what the clerk types: the amount, the discount, its account, then the next bill.
    if (column < ColPayment)
        DBGrid1->setCurrentCell(row, ColPayment);
    else if (column == ColPayment)
        DBGrid1->setCurrentCell(row, ColDiscount);
    else if (column == ColDiscount)
        DBGrid1->setCurrentCell(row, ColDiscAccount);
    else if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, ColPayment);
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
bool TfrmAPCheque::HasUnsavedWork()
{
    return FModule->IsModified() && FModule->Header().VendorID > 0;
}

bool TfrmAPCheque::SaveEntry()
{
    Save();
    return !FModule->IsModified();
}

void TfrmAPCheque::DropChanges()
{
    FModule->Cancel();
}

bool TfrmAPCheque::eventFilter(QObject* watched, QEvent* event)
{
    // A resize of the grids' room gives the shown orders half of it again.
    if (watched == Splitter1 && event->type() == QEvent::Resize && cboShowPO && cboShowPO->isChecked())
        QMetaObject::invokeMethod(this, [this] { PlaceOrderGrid(); }, Qt::QueuedConnection);
    if (event->type() != QEvent::KeyPress)
        return TfrmActivity::eventFilter(watched, event);
    if (SaveKeyPressed(watched, event))
        return true;
    auto* key = static_cast<QKeyEvent*>(event);
    // Esc gives a typed-over vendor number back (with nothing to give back it closes the window);
    // the rate takes no sign.
    if (EscapeRestored(watched, event))
        return true;
    if (watched == editRate && (key->text() == QLatin1String("+") || key->text() == QLatin1String("-")))
        return true;
    if (watched == cboVendor && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetVendorID(0); });
        return true;
    }
    if (watched == cboBank && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetBankAccount(QString()); });
        return true;
    }
    if (watched == DBGrid2 && OrderGridKey(key))
        return true;
    // Shift+Tab from the first cell of a grid goes back to the void box.
    if ((watched == DBGrid1 || watched == DBGrid2) && key->key() == Qt::Key_Backtab) {
        auto* grid = static_cast<QTableWidget*>(watched);
        const int column = grid->currentColumn();
        if (grid->currentRow() <= 0 && (column < 0 || grid->horizontalHeader()->visualIndex(column) == 0)) {
            chkVoid->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    // Page Down from the header goes to the first invoice.
    if (key->key() == Qt::Key_PageDown && watched != DBGrid1 && watched != DBGrid2 && DBGrid1->rowCount() > 0) {
        DBGrid1->setFocus();
        DBGrid1->setCurrentCell(0, ColPay);
        return true;
    }
    if (watched == DBGrid1) {
        if (key->key() == Qt::Key_Space && DBGrid1->currentColumn() == ColPay && DBGrid1->currentRow() >= 0) {
            const int row = DBGrid1->currentRow();
            if (QTableWidgetItem* item = DBGrid1->item(row, ColPay))
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
        if (IsPlainEnter(key)) {
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
        // Ctrl+Enter opens the dialog of the cell: the discount lines from the amount and the
        // discount, the withholding from the PPh 23.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::ControlModifier &&
            !key->isAutoRepeat()) {
            const int column = DBGrid1->currentColumn();
            if (column == ColPayment || column == ColDiscount || column == ColDiscAccount)
                PostMessage(Handle(), 2052);
            else if (column == ColPPh23)
                QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { EditPPh23(); }); }, Qt::QueuedConnection);
            return true;
        }
        // Tab from the amount goes on to the discount, past the description that takes no typing.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && DBGrid1->currentColumn() == ColPayment &&
            DBGrid1->currentRow() >= 0) {
            DBGrid1->setCurrentCell(DBGrid1->currentRow(), ColDiscount);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// A grid the clerk moves into from another control of the window selects its second column; one
// the clerk leaves for another control goes back to its first row and column (the invoice grid
// remembers the invoice that was current, for the withholding slip). Its own cell editor, a
// message box or another window taking the focus is no leaving.
void TfrmAPCheque::FocusMoved(QWidget* old, QWidget* now)
{
    const auto inside = [](QWidget* grid, QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
    for (QTableWidget* grid : {DBGrid1, DBGrid2}) {
        if (!grid)
            continue;
        const bool wasIn = inside(grid, old), isIn = inside(grid, now);
        if (wasIn == isIn)
            continue;
        QWidget* other = isIn ? old : now;
        if (!other || other->window() != this)
            continue;
        if (isIn) {
            if (grid->rowCount() > 0)
                grid->setCurrentCell(std::max(0, grid->currentRow()), 1);
            continue;
        }
        if (grid == DBGrid1) {
            const int row = grid->currentRow();
            FLastInvoiceID = row >= 0 && row < int(FShown.size()) ? FShown[size_t(row)].APInvoiceID : 0;
        }
        if (grid->rowCount() > 0)
            grid->setCurrentCell(0, 0);
    }
}

int TfrmAPCheque::PPh23InvoiceID() const
{
    const QWidget* focused = QApplication::focusWidget();
    const bool inGrid = focused && (focused == DBGrid1 || DBGrid1->isAncestorOf(focused));
    if (!inGrid && FLastInvoiceID > 0)
        for (const TAPOpenInvoice& o : FShown)
            if (o.APInvoiceID == FLastInvoiceID)
                return FLastInvoiceID;
    const int row = DBGrid1->currentRow();
    return row >= 0 && row < int(FShown.size()) ? FShown[size_t(row)].APInvoiceID : 0;
}

// A new cash or bank account made on the chart-of-accounts page, which answers with 2050.
void TfrmAPCheque::NewBankAccount()
{
    FNewAccountBuffer.clear();
    OpenPageAnswering(QStringLiteral("TShowPage_ChartOfAccount"), Handle(), 2050, &FNewAccountBuffer);
}

void TfrmAPCheque::WndProc(const TMessageEvent& message)
{
    // A vendor page answers with the vendor it made.
    if (message.Msg == 2049) {
        const int vendor = int(message.LParam);
        if (vendor > 0) {
            FillLookups();
            ApplyShowingHeader([&] { FModule->SetVendorID(vendor); });
        }
        return;
    }
    // The department or project page answers with the one it made.
    if (message.Msg == 2054 || message.Msg == 2055) {
        const int id = int(message.LParam);
        if (id > 0 && !Closing()) {
            FillDepartmentsAndProjects();
            ApplyShowingHeader([&] { message.Msg == 2054 ? FModule->SetDeptID(id) : FModule->SetProjectID(id); });
        }
        return;
    }
    // The order grid's menu asks for the down-payment account and the settlement dialogs.
    if (message.Msg == 2051 || message.Msg == 2053) {
        if (!Closing())
            RunGuarded([&] { message.Msg == 2051 ? SelectDPAccount() : EditSettlement(); });
        return;
    }
    if (message.Msg == 2052) {
        if (!Closing())
            RunGuarded([this] { EditDiscounts(); });
        return;
    }
    if (message.Msg == 2050) {
        const QString account = FNewAccountBuffer.trimmed();
        FNewAccountBuffer.clear();
        MessageDlg(account, TMsgDlgType::mtInformation, mbOK);
        if (!account.isEmpty()) {
            FillLookups();
            ApplyShowingHeader([&] { FModule->SetBankAccount(account); });
        }
        return;
    }
    TfrmActivity::WndProc(message);
}

void TfrmAPCheque::RegisterNumberEdits()
{
    AddRestrictedEdit(edtSequenceNo);
}
