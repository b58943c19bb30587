/*
 * Lets the user put serial or batch numbers on one line of a document and shows what the line
 * holds. The form gathers input and paints results, while the rules and the line's data stay in
 * TdmInsertSN, reached through FModule. A typed number, a run or an imported row ends in
 * AddSerialNumber; the module reports back through OnSelectionChanged, which redraws the grid, the
 * drop-down and the labels. FQuiet holds those redraws back during long loops, and FFilling keeps
 * the grid's own refill from being taken for an edit. Numbers reach the line as they are added, so
 * Cancel, Escape and the window's close button have to take them off again.
 */
#include "inventory/InsertSNForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "inventory/ImportSN.h"
#include "inventory/SNText.h"
#include "inventory/SerialNumberImport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/NvFormProp.h"
#include "ui/NvEditAutoComplete.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QStringListModel>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

using namespace ProjectResourceString;

namespace {

// The hook lives in a function-local static, so it exists from the first call on, whichever of the
// setter or the opener comes first. An empty function tests false, which is how
// ShowSerialNumberEntry knows to run the modal loop.
std::function<TModalResult(TfrmInsertSN&)>& EntryHook()
{
    static std::function<TModalResult(TfrmInsertSN&)> hook;
    return hook;
}

QString SnQtyText(Currency v) { return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble()); }

} // namespace

// The order of the steps matters: widgets first, then the module's callbacks and the signal
// connections, then the language texts, then AttachDetail, and last the layout and rights, which
// depend on the attached line. The widgets belong to the form through Qt parenting, the module
// through FModule.
TfrmInsertSN::TfrmInsertSN(QWidget* owner, TIBDatabase* database, int userID, const TInsertSNForm_Data& data)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmInsertSN>(nullptr, database, userID))
{
    setObjectName(QStringLiteral("frmInsertSN"));
    SetCaption(QStringLiteral("Serial Number Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(620, 460);

    lblEnter = new QLabel(this);
    lblEnter->setObjectName(QStringLiteral("lblEnter"));
    edtSN = new TNvEditAutoComplete(this);
    edtSN->setObjectName(QStringLiteral("edtSN"));
    // The same limit of 50 is handed to IncStrNumber in btnAddSNClick, so a run cannot grow a
    // number past what can be typed here. Change both together. A list separated by ";" shares the
    // 50 characters.
    edtSN->setMaxLength(50);
    lblEnter->setBuddy(edtSN);
    auto* lblQuantity = new QLabel(QStringLiteral("Quantity"), this);
    lblQuantity->setObjectName(QStringLiteral("lblQuantity"));
    edtQuantity = new QLineEdit(QStringLiteral("1"), this);
    edtQuantity->setObjectName(QStringLiteral("edtQuantity"));
    edtQuantity->setFixedWidth(58);
    auto* lblExpired = new QLabel(QStringLiteral("Expired Date"), this);
    lblExpired->setObjectName(QStringLiteral("lblExpired"));
    edtExpired = new TDateEdit(this);
    edtExpired->setObjectName(QStringLiteral("edtExpired"));
    edtExpired->setFixedWidth(110);
    btnAddSN = new QPushButton(QStringLiteral("&Add"), this);
    btnAddSN->setObjectName(QStringLiteral("btnAddSN"));
    // Qt lets Enter press an auto-default button in a dialog. With that turned off, Enter in the
    // number edit is handled by its returnPressed connection alone.
    btnAddSN->setAutoDefault(false);
    cbConsecutive = new QCheckBox(QStringLiteral("Add"), this);
    cbConsecutive->setObjectName(QStringLiteral("cbConsecutive"));
    spnCount = new QSpinBox(this);
    spnCount->setObjectName(QStringLiteral("spnCount"));
    // The count includes the number typed: 10 means that number and the nine after it.
    spnCount->setRange(1, 10000);
    spnCount->setValue(10);
    lblConsecutive = new QLabel(QStringLiteral("consecutive numbers"), this);
    lblConsecutive->setObjectName(QStringLiteral("lblConsecutive"));
    cbCreate = new QCheckBox(QStringLiteral("Create new number if number not found"), this);
    cbCreate->setObjectName(QStringLiteral("cbCreate"));
    cbBatchFromStock = new QCheckBox(QStringLiteral("Add batch quantity as remaining stock"), this);
    cbBatchFromStock->setObjectName(QStringLiteral("cbBatchFromStock"));

    auto* input = new QGridLayout;
    input->addWidget(lblEnter, 0, 0);
    input->addWidget(lblQuantity, 0, 1);
    input->addWidget(lblExpired, 0, 2);
    input->addWidget(edtSN, 1, 0);
    input->addWidget(edtQuantity, 1, 1);
    input->addWidget(edtExpired, 1, 2);
    input->addWidget(btnAddSN, 1, 3);
    input->setColumnStretch(0, 1);
    auto* run = new QHBoxLayout;
    run->addWidget(cbConsecutive);
    run->addWidget(spnCount);
    run->addWidget(lblConsecutive);
    run->addStretch(1);

    DBGrid1 = new QTableWidget(0, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColNumber, QHeaderView::Stretch);
    // These triggers hold for the whole grid; ShowRows takes the editable flag off the number and
    // expiry cells, which leaves the quantity as the one column to type in.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);

    btnRemoveSN = new QPushButton(QStringLiteral("&Remove"), this);
    btnRemoveSN->setObjectName(QStringLiteral("btnRemoveSN"));
    btnImportSN = new QPushButton(QStringLiteral("&Import"), this);
    btnImportSN->setObjectName(QStringLiteral("btnImportSN"));
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnRemoveSN, btnImportSN, btnOK, btnCancel})
        b->setAutoDefault(false);

    lblSelected = new QLabel(this);
    lblSelected->setObjectName(QStringLiteral("lblSelected"));
    lblTotalBatch = new QLabel(this);
    lblTotalBatch->setObjectName(QStringLiteral("lblTotalBatch"));
    lblComplete = new QLabel(this);
    lblComplete->setObjectName(QStringLiteral("lblComplete"));
    lblComplete->setStyleSheet(QStringLiteral("color: red"));

    auto* side = new QVBoxLayout;
    side->addWidget(btnRemoveSN);
    side->addWidget(btnImportSN);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBGrid1, 1);
    middle->addLayout(side);
    auto* bottom = new QHBoxLayout;
    auto* labels = new QVBoxLayout;
    labels->addWidget(lblSelected);
    labels->addWidget(lblTotalBatch);
    labels->addWidget(lblComplete);
    bottom->addLayout(labels, 1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(input);
    main->addLayout(run);
    main->addWidget(cbCreate);
    main->addWidget(cbBatchFromStock);
    main->addLayout(middle, 1);
    main->addLayout(bottom);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    FormProperty = TNvFormProperty::NewForDialog(this);

    TdmInsertSN& dm = *FModule;
    // The callbacks are set before AttachDetail, so anything the module reports while it loads the
    // line already reaches the form.
    dm.OnSetDialogTitle = [this](const QString& title) { SetCaption(title); };
    dm.OnSelectionChanged = [this] {
        // During a run or an import the module's notices are dropped here; the loops call
        // SelectionChanged themselves.
        if (!FQuiet)
            SelectionChanged();
    };
    // Any answer other than Yes, closing the box included, counts as a refusal.
    dm.OnConfirm = [](const QString& text) { return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes; };
    dm.OnInformation = [](const QString& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); };

    connect(btnAddSN, &QPushButton::clicked, this, [this] { btnAddSNClick(); });
    connect(btnRemoveSN, &QPushButton::clicked, this, [this] { btnRemoveSNClick(); });
    connect(btnImportSN, &QPushButton::clicked, this, [this] { btnImportSNClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(edtSN, &QLineEdit::textChanged, this, [this] {
        // Changed text is no longer the text that was refused, so the next click on Add has to
        // check it afresh.
        FHasRefused = false;
        UpdateAddButton();
    });
    connect(edtQuantity, &QLineEdit::textChanged, this, [this] { UpdateAddButton(); });
    connect(edtSN, &QLineEdit::returnPressed, this, [this] {
        if (!edtSN->text().trimmed().isEmpty())
            btnAddSNClick();
    });
    // leaving the number edit checks what was typed; the focus stays there on a refusal
    edtSN->installEventFilter(this);
    connect(edtQuantity, &QLineEdit::editingFinished, this, [this] {
        // TypedQuantity gives zero for empty or unreadable text as well as for a typed 0, so all
        // three turn back into 1. A negative quantity stays as typed and keeps the Add button
        // disabled.
        if (TypedQuantity().Raw() == 0)
            edtQuantity->setText(QStringLiteral("1"));
    });
    connect(cbConsecutive, &QCheckBox::toggled, this, [this](bool on) {
        spnCount->setEnabled(on);
        lblConsecutive->setEnabled(on);
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { QuantityEdited(r, c); });

    LanguageForm1->LoadLanguage();
    // Set after LoadLanguage so that the loaded texts cannot replace this caption; the header and
    // prompt texts further down follow the same order.
    SetCaption(SNText::DIALOG_CAPTION.Text());
    // SNType, ManageExpired, the direction and the rights are read from the module below, so the
    // line has to be attached first.
    dm.AttachDetail(data);

    // the layout follows the item: quantities for batches, expiry where it is kept
    const bool batch = dm.SNType() == 2;
    // The expiry date can be entered on incoming lines only, while the grid column further down
    // shows wherever the item keeps expiry dates. An outgoing line therefore displays dates
    // without offering an edit for them.
    const bool expiry = dm.ManageExpired() && dm.IsIncoming();
    lblQuantity->setVisible(batch);
    edtQuantity->setVisible(batch);
    lblExpired->setVisible(expiry);
    edtExpired->setVisible(expiry);
    DBGrid1->setHorizontalHeaderLabels({batch ? SNText::BATCH_NUMBER.Text() : SNText::SERIAL_NUMBER.Text(),
                                        LanguageForm1->LanguageText(QStringLiteral("DBGrid1.QUANTITY"), QStringLiteral("Quantity")),
                                        LanguageForm1->LanguageText(QStringLiteral("DBGrid1.EXPIREDDATE"), QStringLiteral("Expired Date"))});
    DBGrid1->setColumnHidden(ColQuantity, !batch);
    DBGrid1->setColumnHidden(ColExpired, !dm.ManageExpired());
    lblEnter->setText(Format(SNText::ENTER_NUMBER.Text(), {SNText::SERIAL.Text()}));

    // what the clerk may do on this line
    const bool incoming = dm.IsIncoming();
    // The numbers there are, where the line takes them: "..." (or Ctrl+Enter) opens the check
    // list of them, filtered by expiry date where the item keeps one; its Ok adds the checked ones.
    FDropDown = !incoming || dm.Data().SalesReturnID != 0;
    if (FDropDown) {
        // The edit is given the address of FCheckRows, so FillCompleter must go on refilling that
        // same list.
        edtSN->SetAutoSearchList(&FCheckRows);
        edtSN->SetEnabledDD(true);
    }
    edtSN->SetShowFilterDate(dm.ManageExpired());
    edtSN->OnBeforeSetListData = [this](QObject*) {
        // The numbers are read again just before the check list opens, so it offers the present
        // stock and not what was there at the last refresh.
        RunGuarded([this] { FillCompleter(); });
        edtSN->SetEnabledBox(FDropDown);
    };
    edtSN->OnOkButton = [this](QObject*, bool&, const QString& value) {
        // The value passed in only decides whether there is something to add; btnAddSNClick takes
        // the numbers from the edit's own text.
        if (!value.trimmed().isEmpty())
            btnAddSNClick();
    };
    cbCreate->setChecked(dm.RightCreate() && incoming);
    // An incoming line needs the create right alone. An outgoing one also needs the enter right
    // and DeliverNoStock, since creating a number there means delivering one that is not in stock.
    cbCreate->setEnabled((incoming && dm.RightCreate()) ||
                         (dm.IsOutgoing() && dm.RightCreate() && dm.RightEnter() && dm.DeliverNoStock()));
    // Unlike the create box, importing on an outgoing line does not depend on DeliverNoStock.
    btnImportSN->setEnabled((incoming && dm.RightCreate()) || (dm.IsOutgoing() && dm.RightCreate() && dm.RightEnter()));
    // The box shows on outgoing batch lines only. btnAddSNClick and ImportRows test its visibility
    // together with its tick, so a hidden box counts as off.
    cbBatchFromStock->setVisible(batch && dm.IsOutgoing());
    cbBatchFromStock->setChecked(batch && dm.IsOutgoing());
    spnCount->setEnabled(false);
    lblConsecutive->setEnabled(false);
    // Paints the first state directly, whether or not AttachDetail sent a notice.
    SelectionChanged();
    ResetInput();
    AfterConstruction();
}

// The module is destroyed with the members, before the base class deletes the child widgets.
// Blocking the grid's signals keeps a late cellChanged from reaching QuantityEdited when FModule
// is gone.
TfrmInsertSN::~TfrmInsertSN()
{
    DBGrid1->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// Reads the quantity in the user's number format. Empty or unreadable text gives a zero Currency
// instead of an error, and callers take zero as "no quantity".
Currency TfrmInsertSN::TypedQuantity() const
{
    const TFormatSettings& fs = FormatSettings();
    QString t = edtQuantity->text().trimmed();
    // The thousand separator has to go first. Where "." groups and "," marks decimals, "1.234,5"
    // becomes "1234,5" and then "1234.5"; in the reverse order the new decimal point would be
    // removed too.
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    Currency v;
    if (t.isEmpty() || !Currency::TryFromString(t, v))
        return Currency();
    return v;
}

// Runs on each change of the number or the quantity. Add needs some text that is not blank and a
// quantity above zero.
void TfrmInsertSN::UpdateAddButton()
{
    bool on = !edtSN->text().trimmed().isEmpty() && TypedQuantity().Raw() > 0;
    // On a line with direction 1, a user without the create right cannot add at all, whatever is
    // typed.
    if (FModule->Data().SNDirection == 1 && !FModule->RightCreate())
        on = false;
    btnAddSN->setEnabled(on);
}

// Puts the input back to its starting state: no number, quantity 1, today as expiry and no run.
// The count of the run and the two boxes for creating and for batch stock keep their settings for
// the next number.
void TfrmInsertSN::ResetInput()
{
    edtSN->clear();
    edtQuantity->setText(QStringLiteral("1"));
    edtExpired->SetDate(Date());
    cbConsecutive->setChecked(false);
    // The constructor calls this before the form is shown, when there is no focus to set.
    if (edtSN->isEnabled() && isVisible())
        edtSN->setFocus();
    UpdateAddButton();
}

// The drop-down of the numbers the line may take, read again on show and after every change of
// the line (what this line took or gave back changes the stock of its numbers).
void TfrmInsertSN::FillCompleter()
{
    TdmInsertSN& dm = *FModule;
    const bool dropDown = !dm.IsIncoming() || dm.Data().SalesReturnID != 0;
    // A line without a drop-down keeps the clerk's "Create new number" choice: it is set on show
    // only; a line with one sets it again (when unticked) as the drop-down is filled.
    if (!dropDown)
        return;
    if (!cbCreate->isChecked())
        cbCreate->setChecked(dm.RightCreate() && dm.IsIncoming());
    QStringList entries;
    if (dm.Data().SalesReturnID != 0)
        dm.ListReturnableNumbers(entries);
    else
        dm.ListNumbersInStock(entries);
    // The model and the completer are made once; later calls just replace the strings, so the
    // completer and its connection stay in place. The form owns the model and the edit owns the
    // completer.
    if (!FCompleterModel) {
        FCompleterModel = new QStringListModel(this);
        auto* completer = new QCompleter(FCompleterModel, edtSN);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchStartsWith);
        // the entry shows quantity and expiry after ";": the edit keeps the number alone
        connect(completer, qOverload<const QString&>(&QCompleter::activated), edtSN,
                [this](const QString& text) { edtSN->setText(text.section(QLatin1Char(';'), 0, 0)); });
        edtSN->setCompleter(completer);
    }
    FCompleterModel->setStringList(entries);
    // The check list reads the expiry, the last field, as dd/mm/yyyy.
    FCheckRows.clear();
    // Counts the fields that come before an expiry date: number and quantity for a batch, the
    // number alone otherwise. A batch entry "A1;5" has two fields, which is not more than two, so
    // its quantity is never tried as a date.
    const int plainFields = dm.SNType() == 2 ? 2 : 1;
    TFormatSettings listDates = FormatSettings();
    // In a date format "/" stands for the separator of the settings in use. This copy forces a
    // real slash in the output, while the parsing below keeps the user's own settings, in which
    // the entries are written.
    listDates.DateSeparator = u'/';
    for (const QString& entry : std::as_const(entries)) {
        QStringList fields = entry.split(QLatin1Char(';'));
        TDateTime expiry;
        // A last field that does not parse as a date is left as it is, so the entry still appears
        // in the check list.
        if (dm.ManageExpired() && fields.size() > plainFields && TryStrToDate(fields.last(), expiry, FormatSettings()))
            fields.last() = FormatDateTime(TNvFilterDateEdit::DateFormat(), expiry, listDates);
        FCheckRows << fields.join(QLatin1Char(';'));
    }
}

// Empty until FillCompleter has first made the model, and it stays empty on a line that has no
// drop-down.
QStringList TfrmInsertSN::DropDownEntries() const
{
    return FCompleterModel ? FCompleterModel->stringList() : QStringList();
}

bool TfrmInsertSN::eventFilter(QObject* watched, QEvent* event)
{
    // FCheckingNumber stops a second check from starting when the focus moves again while the
    // first is still running.
    if (watched == edtSN && event->type() == QEvent::FocusOut && !FCheckingNumber) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // a drop-down or another window taking the focus is no leaving of the edit
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && isVisible()) {
            const QString typed = edtSN->text();
            FCheckingNumber = true;
            const bool ok = RunGuarded([&] { CheckRejectedChars(typed, SNText::SERIAL_NUMBER.Text()); });
            FCheckingNumber = false;
            // The result and the text are kept for btnAddSNClick. When the click on Add is what
            // took the focus away, the same refusal would otherwise be reported twice.
            FHasRefused = !ok;
            FRefusedText = typed;
            // The focus change is still under way inside this event, so a direct setFocus could be
            // undone by it. The queued call runs once the change is complete.
            if (!ok)
                QMetaObject::invokeMethod(edtSN, [this] { edtSN->setFocus(); }, Qt::QueuedConnection);
        }
    }
    // The event is passed on in any case, so the edit still does its own work on losing the focus.
    return TAnchestorForm::eventFilter(watched, event);
}

// Rebuilds the grid from the module's rows, in their order. btnRemoveSNClick relies on that order
// when it uses the grid's current row as an index into Rows(). setItem deletes the item it
// replaces, so pointers to old cells do not outlive this call.
void TfrmInsertSN::ShowRows()
{
    // setItem fires cellChanged for the cells filled here; without the flag QuantityEdited would
    // write each shown quantity back to the module.
    FFilling = true;
    const std::vector<TInsertSNRow> rows = FModule->Rows();
    DBGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const TInsertSNRow& r = rows[size_t(i)];
        auto* number = new QTableWidgetItem(r.SerialNumber);
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        // The row's ID travels with the number cell, and QuantityEdited finds its record by it,
        // not by the row position.
        number->setData(Qt::UserRole, r.SNID);
        DBGrid1->setItem(i, ColNumber, number);
        auto* qty = new QTableWidgetItem(SnQtyText(r.Quantity));
        qty->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(i, ColQuantity, qty);
        auto* expiry = new QTableWidgetItem(r.HasExpiry ? DateToStr(r.ExpiredDate) : QString());
        expiry->setFlags(expiry->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(i, ColExpired, expiry);
    }
    FFilling = false;
}

// The one place where the form catches up with the module. It is called from the module's notice,
// and directly by the constructor and the long loops. A label whose text is empty is hidden so
// that it takes no room.
void TfrmInsertSN::SelectionChanged()
{
    ShowRows();
    FillCompleter();
    lblSelected->setText(FModule->SelectedText());
    const QString total = FModule->BatchTotalText();
    lblTotalBatch->setText(total);
    lblTotalBatch->setVisible(!total.isEmpty());
    const QString complete = FModule->CompleteText();
    lblComplete->setText(complete);
    lblComplete->setVisible(!complete.isEmpty());
}

// Takes a batch quantity typed into the grid to the module. Cells being filled by ShowRows, other
// columns and lines that are not for batches are ignored.
void TfrmInsertSN::QuantityEdited(int row, int column)
{
    if (FFilling || column != ColQuantity || FModule->SNType() != 2)
        return;
    QTableWidgetItem* number = DBGrid1->item(row, ColNumber);
    if (!number)
        return;
    // The ID and the text are copied out first, because a refresh during SetRowQuantity replaces
    // the grid's items.
    const int snID = number->data(Qt::UserRole).toInt();
    const QString typed = DBGrid1->item(row, column)->text();
    const bool ok = RunGuarded([&] {
        const TFormatSettings& fs = FormatSettings();
        QString t = typed.trimmed();
        t.remove(fs.ThousandSeparator);
        t.replace(fs.DecimalSeparator, QLatin1Char('.'));
        Currency v;
        // Thrown inside the guard, so unreadable text takes the same path as a quantity the module
        // refuses.
        if (!Currency::TryFromString(t, v))
            throw Exception(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + typed.trimmed() + QLatin1Char('\'')}));
        FModule->SetRowQuantity(snID, v);
    });
    if (!ok) {
        // Puts the stored quantity back in place of the refused text.
        ShowRows();
        // a refused quantity keeps the clerk in the grid, on the cell to correct
        QMetaObject::invokeMethod(DBGrid1, [this, row] {
            // The call is queued, so the grid may have fewer rows by the time it runs.
            if (row < DBGrid1->rowCount())
                DBGrid1->setCurrentCell(row, ColQuantity);
            DBGrid1->setFocus();
        }, Qt::QueuedConnection);
    }
}

// How many numbers of a run or an import go on the line between two refreshes of the grid.
constexpr int QuietRefresh = 250;

// Adds what is typed in one of two ways: as the start of a run of consecutive numbers, or as one
// or more numbers separated by ";". Quantity, expiry and the two options are read once at the
// start and apply to each number added by the click.
void TfrmInsertSN::btnAddSNClick()
{
    const QString typed = edtSN->text();
    // a single quote is refused where the number is typed; a click whose leaving of the edit
    // was already refused adds nothing and says nothing more
    if (FHasRefused && typed == FRefusedText) {
        // The flag is used up by this click, so another click on the same text goes through the
        // check again and reports the refusal.
        FHasRefused = false;
        edtSN->setFocus();
        return;
    }
    if (!RunGuarded([&] { CheckRejectedChars(typed, SNText::SERIAL_NUMBER.Text()); })) {
        edtSN->setFocus();
        return;
    }
    const Currency quantity = TypedQuantity();
    // An expiry that is not a valid date falls back to today.
    const TDateTime expiry = edtExpired->IsValidDate() ? edtExpired->Date() : Date();
    const bool create = cbCreate->isChecked();
    const bool fromStock = cbBatchFromStock->isVisible() && cbBatchFromStock->isChecked();
    if (cbConsecutive->isChecked()) {
        QString number = typed.trimmed();
        // The first number is added before FQuiet is set. If it is refused the run does not start,
        // and the input stays as typed for correction because ResetInput is skipped.
        if (!RunGuarded([&] { FModule->AddSerialNumber(QString(), number, quantity, expiry, create, fromStock, false); }))
            return;
        FQuiet = true;
        // Starts at 1 since the typed number is already on the line: with a count of 3 the loop
        // adds two more.
        for (int i = 1; i < spnCount->value(); ++i) {
            // a number that would outgrow the longest one ends the run: every further one would too
            if (!RunGuarded([&] { number = IncStrNumber(number, 50); }))
                break;
            try {
                // A refused number is reported and left out, and the run goes on from it. With a
                // count of 5 and one refusal among the later numbers, four are added; the run is
                // not made longer to make up for it.
                FModule->AddSerialNumber(QString(), number, quantity, expiry, create, fromStock, false);
            } catch (const std::exception& e) {
                MessageDlg(QString::fromUtf8(e.what()) + QStringLiteral(". ") +
                               Format(SNText::SKIPPED.Text(), {number}),
                           TMsgDlgType::mtInformation, mbOK);
            }
            // Refreshes after i = 250, 500 and so on, because rebuilding the grid and reading the
            // stock list for each number would slow down a run of up to 10000.
            if (i % QuietRefresh == 0)
                SelectionChanged();
            // Handles waiting events between numbers so that the window keeps painting during a
            // long run.
            QCoreApplication::processEvents();
        }
        FQuiet = false;
        // Shows the numbers added since the last refresh, whose notices FQuiet held back.
        SelectionChanged();
    } else {
        // several numbers at once, separated by ";"
        const QStringList pieces = typed.split(QLatin1Char(';'));
        // One guard covers the whole list, so the first refusal ends it: with "A1;A2;A3" and A2
        // refused, A1 stays on the line and A3 is not tried. The input is cleared in either case.
        RunGuarded([&] {
            for (const QString& piece : pieces)
                FModule->AddSerialNumber(QString(), piece, quantity, expiry, create, fromStock, false);
        });
    }
    ResetInput();
}

// Removes the number on the current row after a confirmation. The grid is redrawn by the module's
// notice, not from here.
void TfrmInsertSN::btnRemoveSNClick()
{
    RunGuarded([&] {
        const std::vector<TInsertSNRow> rows = FModule->Rows();
        if (rows.empty())
            throw Exception(MSG_NO_RECORD_DELETE.Text());
        int row = DBGrid1->currentRow();
        // With no current row, or one beyond the rows, the first number is taken; the confirmation
        // names it before anything is removed.
        if (row < 0 || row >= int(rows.size()))
            row = 0;
        // The reference points into the local copy of the rows, so it stays valid while the module
        // changes its own.
        const TInsertSNRow& r = rows[size_t(row)];
        if (MessageDlg(Format(SNText::DELETE_NUMBER.Text(), {r.SerialNumber}), TMsgDlgType::mtConfirmation,
                       mbYes | mbCancel) != mrYes)
            return;
        FModule->RemoveNumber(r.SNID);
    });
}

void TfrmInsertSN::ImportContent(const QByteArray& content)
{
    std::vector<TSerialNumberImportRow> rows;
    // The content is parsed as a whole first; a file that fails to parse adds no numbers.
    if (RunGuarded([&] { rows = ParseSerialNumberFile(content, FModule->SNType(), FModule->ManageExpired()); }))
        ImportRows(rows);
    ResetInput();
}

// Every row goes through the rules of a typed number; a refused one is reported and skipped.
void TfrmInsertSN::ImportRows(const std::vector<TSerialNumberImportRow>& rows)
{
    TdmInsertSN& dm = *FModule;
    FQuiet = true;
    int done = 0;
    // The outer guard catches an error from the refreshes, so FQuiet is put back and the final
    // refresh still runs. Refusals of single rows are handled inside the loop.
    RunGuarded([&] {
        for (const TSerialNumberImportRow& r : rows) {
            if (++done % QuietRefresh == 0)
                SelectionChanged();
            if (r.Number.isEmpty())
                continue;
            // Type 1 takes quantity 1 for each number, whatever the file says.
            const Currency qty = dm.SNType() == 1 ? Currency(1) : r.Quantity;
            const TDateTime expiry = dm.ManageExpired() && r.HasExpiry ? r.Expiry : Date();
            try {
                // Unlike a typed number, an imported one brings its item number along and passes
                // true as the last argument.
                dm.AddSerialNumber(r.ItemNo, r.Number, qty, expiry, cbCreate->isChecked(),
                                   cbBatchFromStock->isVisible() && cbBatchFromStock->isChecked(), true);
            } catch (const std::exception& e) {
                MessageDlg(QString::fromUtf8(e.what()) + QStringLiteral(". ") +
                               Format(SNText::SKIPPED.Text(), {SNText::NUMBER.Text()}),
                           TMsgDlgType::mtInformation, mbOK);
            }
        }
    });
    FQuiet = false;
    SelectionChanged();
}

void TfrmInsertSN::btnImportSNClick()
{
    TfrmImportSN dialog(this, FModule->SNType(), FModule->ManageExpired());
    if (dialog.ShowModal() == mrOk)
        ImportRows(dialog.Rows());
    ResetInput();
}

// The numbers are already on the line, so OK just has the total checked. When CheckOverQuantity
// refuses, no result is set and the dialog stays open.
void TfrmInsertSN::btnOKClick()
{
    if (RunGuarded([&] { FModule->CheckOverQuantity(); }))
        SetModalResult(mrOk);
}

void TfrmInsertSN::btnCancelClick()
{
    // FCancelled is shared with closeEvent, so the added rows are taken off once even if both run.
    // It is set before the call, so a failed removal is not tried again on closing, and the dialog
    // still ends as cancelled.
    if (!FCancelled) {
        FCancelled = true;
        RunGuarded([&] { FModule->RemoveAddedRows(); });
    }
    SetModalResult(mrCancel);
}

void TfrmInsertSN::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    FormProperty->ApplyPreferredFont(logicalDpiY());
}

void TfrmInsertSN::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    // Leaves the grid alone as long as it or FormProperty has not been made; both pointers start
    // as null.
    if (!FormProperty || !DBGrid1)
        return;
    FormProperty->SetGridFixedColor(SchemeGridFixed());
    SetWidgetColor(DBGrid1->horizontalHeader(), SchemeGridFixed());
}

void TfrmInsertSN::keyPressEvent(QKeyEvent* event)
{
    // Escape is handled here and not by the base class, so that the added rows are taken off
    // first.
    if (event->key() == Qt::Key_Escape) {
        btnCancelClick();
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

void TfrmInsertSN::closeEvent(QCloseEvent* event)
{
    // closed by the window's own button: as Cancel
    if (ModalResult() == mrNone && !FCancelled) {
        FCancelled = true;
        RunGuarded([&] { FModule->RemoveAddedRows(); });
    }
    TAnchestorForm::closeEvent(event);
}

void SetSerialNumberEntryHook(std::function<TModalResult(TfrmInsertSN&)> hook) { EntryHook() = std::move(hook); }

// The constructor loads the line, so the wait cursor covers it and is taken off before the dialog
// appears. The dialog's result is not passed on, and the form is destroyed on return.
void ShowSerialNumberEntry(const TInsertSNForm_Data& data)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<TfrmInsertSN> form;
    try {
        form = std::make_unique<TfrmInsertSN>(nullptr, GetIBDatabase(), GetCurrentUserID(), data);
    } catch (...) {
        // Qt stacks override cursors, so the one set above needs its own restore on this path too
        // before the error goes on to the caller.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (EntryHook())
        EntryHook()(*form);
    else
        form->ShowModal();
}
