/*
 * Takes in and edits one claim through a window whose editors sit in front of a TdmCustomerClaim,
 * which holds the claim and does the saving. Typing marks an editor in FDirty; TakeField later
 * hands its text to the module, drops the mark and lets ShowClaim repaint from the claim.
 * ShowClaim passes over marked editors, so a repaint caused by one field does not wipe out typing
 * in another. Saving, stepping to a neighbouring claim and printing first call TakeFields, since
 * the module knows nothing of text still waiting in an editor. The module calls back through hooks
 * set in the constructor.
 */
#include "sales/LanguageHints.h"
#include "sales/CustomerClaimForm.h"
#include "ui/DocumentGridTemplate.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "fb/IBDatabase.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/CustomerClaimDM.h"
#include "ui/InvoiceNoSearchForm.h"
#include "sales/NumberValidator.h"
#include "sales/RMAText.h"
#include "sales/TemplateRows.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;

namespace CustomerClaimFormImpl {
// One hook is shared by all windows of the process, because the function object is a local static.
// While it is empty, Print goes on to the real document print.
std::function<void(int, int, bool)>& PrintHook()
{
    static std::function<void(int, int, bool)> hook;
    return hook;
}

// Widgets of other kinds give an empty string. The date branches of TakeField therefore ask the
// date editors directly and do not use this text.
QString PlainText(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->toPlainText();
    return {};
}

// The claim keeps its line breaks as CR LF; the memo shows them as line feeds.
QString FromStored(const QString& s)
{
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// Existing CR LF pairs are first reduced to line feeds so that they are not doubled: "a\r\nb"
// becomes "a\nb" and then "a\r\nb" again, where the second replacement alone would give
// "a\r\r\nb". TakeField compares in this stored form, so a memo that was only displayed does not
// count as changed.
QString ToStored(const QString& s)
{
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}
} // namespace CustomerClaimFormImpl

namespace CCF = CustomerClaimFormImpl;

void TfrmCustomerClaim::SetPrintHook(std::function<void(int, int, bool)> hook)
{
    CCF::PrintHook() = std::move(hook);
}

// The order of the steps matters. The module is created before the callbacks are attached to it,
// and the callbacks are in place before OpenClaim, so whatever it reports while opening reaches
// the window. All widgets and their tooltips exist before the language is applied, and the claim
// is loaded before ShowClaim and ApplyTemplateLayout read it.
TfrmCustomerClaim::TfrmCustomerClaim(QWidget* owner, TIBDatabase* database, int userID, int rmaID)
    : TfrmActivity(owner, TOwnLayout{}), FDatabase(database)
{
    TDMPrerequisite p;
    p.Database = database;
    p.UserID = userID;
    p.ID = rmaID;
    FModule = std::make_unique<TdmCustomerClaim>(p);
    setObjectName(QStringLiteral("frmCustomerClaim"));
    setWindowTitle(RMAText::RMA_CAPTION.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("tools-report-bug"), QStyle::SP_MessageBoxWarning));
    resize(860, 560);
    SetTabImageIndex(20);

    // The object name does real work: ApplyTemplateLayout finds the labels by it and
    // TranslateHints builds its text keys from it. A renamed widget must be renamed in those
    // lookups too.
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto edit = [this](const char* name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // The width is the greatest number of characters the editor accepts, not a size in pixels.
        // An edit made with 30 stops taking input after the 30th character.
        e->setMaxLength(width);
        return e;
    };
    const auto tool = [this](const char* name, const char* icon, QStyle::StandardPixmap fallback) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
        b->setAutoRaise(true);
        // A click on such a button leaves the focus in the editor being typed in, so no FocusOut
        // hands that field over. The actions behind the previous and next buttons call TakeFields
        // themselves for this reason.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    Previousbutton = tool("Previousbutton", "go-previous", QStyle::SP_ArrowBack);
    // The English tooltip is set here and passed through TranslateHints near the end of the
    // constructor. A tooltip added after that call would stay untranslated.
    Previousbutton->setToolTip(QStringLiteral("Previous"));
    NextButton = tool("NextButton", "go-next", QStyle::SP_ArrowForward);
    NextButton->setToolTip(QStringLiteral("Next"));
    lblTitle = label("lblTitle", "RMA");
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    QLabel* lblTemplate = label("lblTemplate", "Template");
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    cboTemplate->setMinimumWidth(160);
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { Print(onScreen); });
    PriviewButton = preview.Button;

    QLabel* lblCustomer = label("lblCustomer", "Customer");
    cboCustomer = new QComboBox(this);
    cboCustomer->setObjectName(QStringLiteral("cboCustomer"));
    cboCustomer->setMaxVisibleItems(15);
    cboCustomer->setMinimumWidth(240);
    QLabel* lblRMANo = label("lblRMANo", "RMA No.");
    edtRMANo = edit("edtRMANo", 30);
    edtRMANo->setValidator(new TDocumentNumberValidator(edtRMANo));
    QLabel* lblRMADate = label("lblRMADate", "Claim Date");
    edtRMADate = new TDateEdit(this);
    edtRMADate->setObjectName(QStringLiteral("edtRMADate"));
    QLabel* lblShipTo = label("lblShipTo", "Ship To");
    RMAShipto = new QPlainTextEdit(this);
    RMAShipto->setObjectName(QStringLiteral("RMAShipto"));
    // Tab leaves the memo instead of inserting a tab character, which fits the Tab handling in
    // eventFilter, where the text is handed over before the focus moves.
    RMAShipto->setTabChangesFocus(true);
    RMAShipto->setMaximumHeight(86);
    QLabel* lblPhone = label("lblPhone", "Telepon");
    edtphone = edit("edtphone", 100);
    QLabel* lblEstFixed = label("lblEstFixed", "Est. Fixed");
    edtEstFixed = new TDateEdit(this);
    edtEstFixed->setObjectName(QStringLiteral("edtEstFixed"));
    QLabel* lblDescription = label("lblDescription", "Description ");
    edtDesctiption = edit("edtDesctiption", 2000);

    QLabel* lblItemNo = label("lblItemNo", "Item No.");
    edtItemNo = edit("edtItemNo", 30);
    btnSeachItem = tool("btnSeachItem", "edit-find", QStyle::SP_FileDialogContentsView);
    btnSeachItem->setToolTip(QStringLiteral("Search Item"));
    QLabel* lblItemDescription = label("lblItemDescription", "Item Description");
    edtItemDescription = edit("edtItemDescription", 240);
    // This text comes from the claim only. It takes no focus, is not watched by the event filter
    // and has no branch in TakeField, so ShowClaim may overwrite it at any time.
    edtItemDescription->setReadOnly(true);
    edtItemDescription->setFocusPolicy(Qt::NoFocus);
    QLabel* lblSN = label("lblSN", "Serial Number");
    edtSN = edit("edtSN", 50);
    QLabel* lblInvoiceNo = label("lblInvoiceNo", "Invoice No");
    edtInvoiceNo = edit("edtInvoiceNo", 30);
    BtnSearchInvoiceNo = tool("BtnSearchInvoiceNo", "edit-find", QStyle::SP_FileDialogContentsView);
    BtnSearchInvoiceNo->setToolTip(QStringLiteral("Search Invoice"));
    QLabel* lblProblemDesc = label("lblProblemDesc", "Problem Description");
    edtProblemDesc = new QPlainTextEdit(this);
    edtProblemDesc->setObjectName(QStringLiteral("edtProblemDesc"));
    edtProblemDesc->setTabChangesFocus(true);

    const TEntryButtons entry = NewEntryButtons(this);
    btnSave = entry.Save;
    btnNew = entry.New;
    btnClose = entry.Close;
    SetEntryButtons({btnSave, btnNew, btnClose, Previousbutton, NextButton, PriviewButton});
    FRefusalKeepsOpen = true;

    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(Previousbutton);
    toolbar->addWidget(NextButton);
    toolbar->addSpacing(12);
    toolbar->addWidget(lblTitle);
    toolbar->addStretch(1);
    toolbar->addWidget(lblTemplate);
    toolbar->addWidget(cboTemplate);
    toolbar->addWidget(PriviewButton);

    auto* top = new QGridLayout;
    top->addWidget(lblCustomer, 0, 0);
    top->addWidget(cboCustomer, 0, 1);
    top->addWidget(lblRMANo, 0, 2);
    top->addWidget(edtRMANo, 0, 3);
    top->addWidget(lblShipTo, 1, 0, Qt::AlignTop);
    // The address block covers grid rows 1 to 3 and so stands beside the claim date, the estimated
    // date and the telephone. A new row among those needs a larger span here.
    top->addWidget(RMAShipto, 1, 1, 3, 1);
    top->addWidget(lblRMADate, 1, 2);
    top->addWidget(edtRMADate, 1, 3);
    top->addWidget(lblEstFixed, 2, 2);
    top->addWidget(edtEstFixed, 2, 3);
    top->addWidget(lblPhone, 3, 2);
    top->addWidget(edtphone, 3, 3);
    top->addWidget(lblDescription, 4, 0);
    top->addWidget(edtDesctiption, 4, 1, 1, 3);
    top->setColumnStretch(1, 2);
    top->setColumnStretch(3, 1);

    auto* unit = new QGridLayout;
    unit->addWidget(lblItemNo, 0, 0);
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(edtItemNo, 1);
    itemRow->addWidget(btnSeachItem);
    unit->addLayout(itemRow, 0, 1);
    unit->addWidget(lblItemDescription, 0, 2);
    unit->addWidget(edtItemDescription, 0, 3);
    unit->addWidget(lblSN, 1, 0);
    unit->addWidget(edtSN, 1, 1);
    unit->addWidget(lblInvoiceNo, 1, 2);
    auto* invoiceRow = new QHBoxLayout;
    invoiceRow->addWidget(edtInvoiceNo, 1);
    invoiceRow->addWidget(BtnSearchInvoiceNo);
    unit->addLayout(invoiceRow, 1, 3);
    unit->addWidget(lblProblemDesc, 2, 0, Qt::AlignTop);
    unit->addWidget(edtProblemDesc, 2, 1, 1, 3);
    unit->setColumnStretch(1, 1);
    unit->setColumnStretch(3, 2);
    unit->setRowStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(top);
    main->addLayout(unit, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // The description shows only where the template shows it.
    lblDescription->setVisible(false);
    edtDesctiption->setVisible(false);

    TdmCustomerClaim& dm = *FModule;
    // Putting the number in by code leaves FDirty alone, so it does not count as typing. The
    // blocker also keeps the editor's own signals from reaching listeners.
    dm.OnSetRMANo = [this](const QString& number) {
        const QSignalBlocker b(edtRMANo);
        edtRMANo->setText(number);
    };
    // The module fetches the number straight from the editor. That is why TakeField has no setter
    // call for it and only makes sure the claim is in edit.
    dm.OnGetRMANo = [this] { return edtRMANo->text(); };
    // An empty number gives the caption for a new claim, while a number such as 15 gives the
    // normal caption, a space and 15. Print reuses this window title as the caption of the
    // document.
    dm.OnSetCaptionForm = [this](QObject*, const QString& number) {
        setWindowTitle(number.isEmpty() ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), RMAText::NEW_RMA.Text())
                                        : LanguageForm1->LanguageText(QStringLiteral("Caption"), RMAText::RMA_CAPTION.Text()) +
                                              QLatin1Char(' ') + number);
    };
    dm.OnFocusClaimNo = [this] { edtRMANo->setFocus(); };
    dm.OnSetFocusItemNo = [this] { edtItemNo->setFocus(); };
    dm.OnSetFocusInvoiceNo = [this] { edtInvoiceNo->setFocus(); };
    // The label is a local of the constructor, so its pointer is captured by value. It stays valid
    // because the window owns the label as its child.
    dm.OnSetEnableSN = [this, lblSN](bool enabled) {
        edtSN->setEnabled(enabled);
        lblSN->setEnabled(enabled);
    };
    dm.OnLookupsChanged = [this] { FillLookups(); };

    // Esc in the number gives back the number the claim has.
    RestoreOnEscape(edtRMANo, [this] {
        edtRMANo->setText(FModule->OpenedNumber());
        // Setting the text by code does not emit textEdited, so the mark left by earlier typing
        // has to be taken away by hand. Otherwise ShowClaim would go on skipping the number.
        FDirty.remove(edtRMANo);
        return true;
    });
    // These are the same ten editors that TakeFields walks through and TakeField has branches for.
    // A new input field has to be added in all three places, or its text will not reach the claim.
    // The two combo boxes are absent because they hand over their choice at once.
    for (QWidget* w : std::initializer_list<QWidget*>{edtRMANo, edtRMADate, RMAShipto, edtphone, edtEstFixed, edtDesctiption,
                                                       edtItemNo, edtSN, edtInvoiceNo, edtProblemDesc}) {
        w->installEventFilter(this);
        // What the clerk typed and has not handed over yet is never overwritten by a redisplay.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textEdited, this, [this, w] { FDirty.insert(w); });
        // A plain text edit has no signal for user typing alone; textChanged also fires when
        // ShowClaim fills the memo. FFilling tells the two apart, and without it each refill would
        // mark the memo as typed.
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            connect(m, &QPlainTextEdit::textChanged, this, [this, w] {
                if (!FFilling)
                    FDirty.insert(w);
            });
    }
    // A date is handed over as soon as the editor reports a change, without waiting for the focus
    // to leave. The mark must be set first, because TakeField ignores an unmarked field.
    for (TDateEdit* d : {edtRMADate, edtEstFixed})
        d->OnDateChanged = [this, d] {
            FDirty.insert(d);
            TakeField(d);
        };
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // refilling the list does not set the customer again. ShowClaim runs whether or not the module
    // accepted the choice, which puts the combo back on the customer the claim really has.
    connect(cboCustomer, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        Guarded([&] { FModule->SetCustomerID(cboCustomer->itemData(index).toInt()); });
        ShowClaim();
    });
    connect(cboTemplate, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        Guarded([&] { FModule->SetTemplateID(cboTemplate->itemData(index).toInt()); });
        ShowClaim();
        // The layout is read from the claim's template, not from the combo box, so it follows the
        // template the claim holds after the call, even when the choice was refused.
        ApplyTemplateLayout();
    });
    connect(btnSeachItem, &QToolButton::clicked, this, [this] { SearchItem(); });
    connect(BtnSearchInvoiceNo, &QToolButton::clicked, this, [this] { SearchInvoice(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunEntryAction([this] { Save(); }); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        RunEntryAction([this] {
            if (!TakeFields())
                return;
            // The marks are dropped only after a successful save. The typed number keeps its mark
            // through TakeFields, so without the clear ShowClaim would leave the old number
            // standing over the new claim; after a failure it is meant to stay for correction.
            if (RunGuarded([&] { FModule->SaveAndNew(true); }))
                FDirty.clear();
            ShowClaim();
            edtRMANo->setFocus();
        });
    });
    connect(NextButton, &QToolButton::clicked, this, [this] {
        RunEntryAction([this] {
            if (!TakeFields())
                return;
            if (RunGuarded([&] { FModule->SaveAndNext(true); }))
                FDirty.clear();
            ShowClaim();
            edtRMANo->setFocus();
        });
    });
    connect(Previousbutton, &QToolButton::clicked, this, [this] {
        RunEntryAction([this] {
            if (!TakeFields())
                return;
            if (RunGuarded([&] { FModule->SaveAndPrevious(true); }))
                FDirty.clear();
            ShowClaim();
            edtRMANo->setFocus();
        });
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });

    LanguageForm1->LoadLanguage();
    TranslateHints(this, LanguageForm1);
    // The data sets are set up before the claim is opened, and the lookups follow the claim,
    // because FillLookups picks the current entries by the claim's customer and template.
    dm.SetupDataSets();
    dm.OpenClaim(rmaID);
    dm.RefreshLookups();
    ShowClaim();
    ApplyTemplateLayout();
    AfterConstruction();
}

TfrmCustomerClaim::~TfrmCustomerClaim()
{
    // The child widgets are destroyed by the QWidget base only after this class's members are
    // gone. Taking the filter off now keeps late events, such as a focus loss during teardown,
    // from being sent to the window.
    for (QObject* w : children())
        if (auto* widget = qobject_cast<QWidget*>(w))
            widget->removeEventFilter(this);
    LanguageForm1->ReleaseLanguage();
}

void TfrmCustomerClaim::FillLookups()
{
    const TRMAClaim& c = FModule->Claim();
    {
        const QSignalBlocker b(cboCustomer);
        cboCustomer->clear();
        // The blank first entry carries the id 0 and stands for no customer.
        cboCustomer->addItem(QString(), 0);
        for (const TRMACustomer& r : FModule->Customers())
            cboCustomer->addItem(r.Name + QStringLiteral(" (") + r.PersonNo + QLatin1Char(')'), r.ID);
        // An id missing from the list gives -1 from findData, which is raised to 0 and so selects
        // the blank entry.
        cboCustomer->setCurrentIndex(std::max(0, cboCustomer->findData(c.CustomerID)));
    }
    {
        const QSignalBlocker b(cboTemplate);
        cboTemplate->clear();
        for (const TRMATemplate& t : FModule->Templates())
            cboTemplate->addItem(t.Name, t.TemplateID);
        // This list has no blank entry, so an unknown template gives -1 and leaves the combo with
        // nothing selected.
        cboTemplate->setCurrentIndex(cboTemplate->findData(c.TemplateID));
        FitComboToItems(cboTemplate);
    }
}

// Repaints everything from the claim, lookups included, and is called after each action whether it
// succeeded or not. FFilling is on for the whole run, which stops memo changes from being marked
// as typing and makes TakeField return at once.
void TfrmCustomerClaim::ShowClaim()
{
    FFilling = true;
    const TRMAClaim& c = FModule->Claim();
    FillLookups();
    const auto show = [this](QWidget* w, const QString& text) {
        if (FDirty.contains(w))
            return;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Equal text is not set again, because setting it would move the cursor and drop the
            // editor's undo history.
            if (e->text() != text)
                e->setText(text);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            if (m->toPlainText() != text)
                m->setPlainText(text);
        }
    };
    // For a claim being inserted the number shown is the one it was opened with. A number the
    // clerk has typed is marked and therefore stays as it is.
    show(edtRMANo, FModule->State() == TdmCustomerClaim::TState::Insert ? FModule->OpenedNumber() : c.RMANo);
    if (!FDirty.contains(edtRMADate))
        edtRMADate->SetDate(c.RMADate);
    if (!FDirty.contains(edtEstFixed)) {
        // A value of zero or less means that no date is set, so the editor is emptied instead of
        // showing a date.
        if (c.EstFixedDate.Value() > 0)
            edtEstFixed->SetDate(c.EstFixedDate);
        else
            edtEstFixed->ClearDate();
    }
    show(RMAShipto, CCF::FromStored(c.ShipTo));
    show(edtphone, c.Phone);
    show(edtDesctiption, c.Description);
    show(edtItemNo, c.ItemNo);
    edtItemDescription->setText(c.ItemDescription);
    show(edtSN, c.SerialNumber);
    show(edtInvoiceNo, c.InvoiceNo);
    show(edtProblemDesc, CCF::FromStored(c.ProblemDesc));
    FFilling = false;
}

bool TfrmCustomerClaim::Guarded(const std::function<void()>& action)
{
    return RunGuarded(action);
}

// Hands one editor to the module and returns false only on a refusal; an unmarked field counts as
// taken. FTaking blocks a nested call, for instance when a message shown inside Guarded moves the
// focus. Each branch compares with the claim first, so typing that ends at the old value does not
// put the claim in edit.
bool TfrmCustomerClaim::TakeField(QWidget* field)
{
    if (FFilling || FTaking || !FDirty.contains(field))
        return true;
    const TRMAClaim& c = FModule->Claim();
    const QString text = CCF::PlainText(field);
    bool ok = true;
    FTaking = true;
    if (field == edtRMANo) {
        // The number typed is taken at saving; a changed one puts the claim in edit.
        QString t = edtRMANo->text();
        // Apostrophes are removed from the number, so AB'12 becomes AB12, and the editor is
        // rewritten only when one was found.
        t.remove(QLatin1Char('\''));
        if (t != edtRMANo->text())
            edtRMANo->setText(t);
        if (t != FModule->OpenedNumber() && !FModule->IsChanging())
            ok = Guarded([&] { FModule->EditClaim(); });
    } else if (field == edtRMADate) {
        ok = Guarded([&] {
            edtRMADate->CheckValidDate();
            // An emptied claim date falls back to the date the claim has. Nothing is set then, and
            // ShowClaim puts the old date back into the editor.
            const TDateTime d = edtRMADate->IsEmpty() ? c.RMADate : edtRMADate->Date();
            if (d != c.RMADate)
                FModule->SetRMADate(d);
        });
    } else if (field == edtEstFixed) {
        ok = Guarded([&] {
            edtEstFixed->CheckValidDate();
            // Unlike the claim date, this one may be left empty: an empty editor is passed on as a
            // default TDateTime.
            const TDateTime d = edtEstFixed->IsEmpty() ? TDateTime() : edtEstFixed->Date();
            if (d != c.EstFixedDate)
                FModule->SetEstFixedDate(d);
        });
    } else if (field == RMAShipto) {
        if (CCF::ToStored(text) != c.ShipTo)
            ok = Guarded([&] { FModule->SetShipTo(CCF::ToStored(text)); });
    } else if (field == edtphone) {
        if (text != c.Phone)
            ok = Guarded([&] { FModule->SetPhone(text); });
    } else if (field == edtDesctiption) {
        if (text != c.Description)
            ok = Guarded([&] { FModule->SetDescription(text); });
    } else if (field == edtItemNo) {
        // Spaces at the ends do not count as a change: " A1 " against a stored A1 makes no call,
        // and the repaint shows A1 again. The serial number and invoice number are compared the
        // same way.
        if (text.trimmed() != c.ItemNo)
            ok = Guarded([&] { FModule->SetItemNo(text); });
    } else if (field == edtSN) {
        if (text.trimmed() != c.SerialNumber)
            ok = Guarded([&] { FModule->SetSerialNumber(text); });
    } else if (field == edtInvoiceNo) {
        if (text.trimmed() != c.InvoiceNo)
            ok = Guarded([&] { FModule->SetInvoiceNo(text); });
    } else if (field == edtProblemDesc) {
        if (CCF::ToStored(text) != c.ProblemDesc)
            ok = Guarded([&] { FModule->SetProblemDesc(CCF::ToStored(text)); });
    }
    FTaking = false;
    // What the claim holds is shown again, a refused value included; the number typed stays
    // until the save takes it.
    if (field != edtRMANo)
        FDirty.remove(field);
    ShowClaim();
    return ok;
}

// Stops at the first refusal. Fields taken before it stay in the claim, and those after it keep
// their marks and their typed text for the next attempt.
bool TfrmCustomerClaim::TakeFields()
{
    // The field being typed in first, as on leaving it; then every other one.
    QWidget* focused = QApplication::focusWidget();
    std::vector<QWidget*> fields{edtRMANo, edtRMADate, edtEstFixed, RMAShipto, edtphone,    edtDesctiption,
                                 edtItemNo, edtSN,     edtInvoiceNo, edtProblemDesc};
    if (focused && std::find(fields.begin(), fields.end(), focused) != fields.end() && !TakeField(focused))
        return false;
    for (QWidget* f : fields)
        if (f != focused && !TakeField(f))
            return false;
    return true;
}

bool TfrmCustomerClaim::Save()
{
    if (!TakeFields())
        return false;
    const bool ok = RunGuarded([&] { FModule->SaveData(true); });
    // After a failed save only the number still has its mark, since TakeField removed the others.
    // ShowClaim then repaints from the claim but leaves the typed number in place.
    if (ok) {
        FSaved = true;
        FDirty.clear();
    }
    ShowClaim();
    return ok;
}

// Only one item search may be open at a time. The wait cursor is lifted while the dialog is in use
// and set again afterwards, so that the restore behind RunGuarded has its counterpart. The dialog
// is already destroyed when the chosen item is handed over.
void TfrmCustomerClaim::SearchItem()
{
    if (IsItemSearchOpen())
        return;
    QString chosen;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunGuarded([&] {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        QStringList lines = TfrmItemSearch::DefaultItemLines();
        // The third of the default lines is extended, so the other conditions stay as they are and
        // the list is narrowed to items whose ItemType is 0.
        search.SetWhereLine(lines.at(2) + QStringLiteral(" and i.ItemType=0"));
        search.Bind(FDatabase, FModule->WorkTransaction());
        // The buffer is a member of the window, so it outlives the dialog that is given its
        // address.
        search.AllowNewItem(&FNewItemBuffer);
        search.CallerHandle = Handle();
        search.ShowSetting = false;
        search.OpenItems();
        if (!FModule->Claim().ItemNo.isEmpty())
            search.StartSearch(FModule->Claim().ItemNo);
        QApplication::restoreOverrideCursor();
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });
    QApplication::restoreOverrideCursor();
    if (chosen.isEmpty())
        return;
    // The choice takes the same path as typing. The mark is needed because setText does not emit
    // textEdited, and TakeField would otherwise skip the field.
    edtItemNo->setText(chosen);
    FDirty.insert(edtItemNo);
    TakeField(edtItemNo);
}

// Runs the search on the module's own work transaction. A cancelled dialog or an empty choice
// leaves both editor and claim untouched.
void TfrmCustomerClaim::SearchInvoice()
{
    QString chosen;
    RunGuarded([&] {
        TfrmInvoiceNoSearch search(nullptr);
        search.Bind(FDatabase, FModule->WorkTransaction());
        search.Reopen();
        search.LocateInvoice(FModule->Claim().InvoiceNo);
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedInvoiceNo();
    });
    if (chosen.isEmpty())
        return;
    edtInvoiceNo->setText(chosen);
    FDirty.insert(edtInvoiceNo);
    TakeField(edtInvoiceNo);
}

void TfrmCustomerClaim::ApplyTemplateLayout()
{
    const int templateID = FModule->Claim().TemplateID;
    // Without a template the present layout is kept, in which the description is hidden.
    if (templateID <= 0)
        return;
    TTemplateRows rows;
    RunGuarded([&] { rows.Load(FDatabase, templateID); });
    // Labels are looked up by object name because most of them are not members. The names must
    // match those given in the constructor, as findChild returns null for an unknown one.
    const auto named = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    ApplyTemplateParts(rows.Rows(), {{0, 0, lblTitle},
                                     {0, 1, named("lblRMANo"), {}, false},
                                     {0, 2, named("lblRMADate"), {}, false},
                                     {0, 3, named("lblEstFixed"), {edtEstFixed}},
                                     {0, 4, named("lblCustomer"), {cboCustomer}},
                                     {0, 5, named("lblShipTo"), {RMAShipto}},
                                     {0, 6, named("lblPhone"), {edtphone}},
                                     {0, 7, named("lblDescription"), {edtDesctiption}},
                                     {1, 0, named("lblSN"), {edtSN}},
                                     {1, 2, named("lblItemDescription"), {edtItemDescription}},
                                     {1, 3, named("lblInvoiceNo"), {edtInvoiceNo, BtnSearchInvoiceNo}},
                                     {1, 5, named("lblProblemDesc"), {edtProblemDesc}}});
    // This row concerns the same label and memo as the last entry above and is applied after it.
    // Its caption becomes the label's tooltip, so it does not replace the label text.
    if (const TTemplateRow* r = rows.Find(2, 0)) {
        if (!r->Caption.isEmpty())
            named("lblProblemDesc")->setToolTip(r->Caption);
        rows.ApplyVisible(2, 0, {named("lblProblemDesc"), edtProblemDesc});
    }
}

void TfrmCustomerClaim::Print(bool preview)
{
    RunEntryAction([&] {
        if (!TakeFields())
            return;
        // The claim is stored before it is printed; one that cannot be saved is not printed.
        FModule->SaveAndReload(true);
        FDirty.clear();
        ShowClaim();
        // The claim is read after the reload, so the template and the id passed to the print are
        // those of the stored claim.
        const TRMAClaim& c = FModule->Claim();
        if (CCF::PrintHook()) {
            CCF::PrintHook()(c.TemplateID, c.RMAID, preview);
            return;
        }
        TDocumentPrint print;
        print.TemplateID = c.TemplateID;
        print.KeyVariable = QStringLiteral("RMAID");
        print.KeyValue = c.RMAID;
        print.Caption = windowTitle();
        print.Preview = preview;
        PrintInventoryDocument(FDatabase, nullptr, print);
    });
}

void TfrmCustomerClaim::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    // The constructor hides the description, so it is visible only when the template has turned it
    // on. Otherwise the focus starts at the customer.
    if (edtDesctiption->isVisible())
        edtDesctiption->setFocus();
    else
        cboCustomer->setFocus();
}

// Both conditions must hold. A claim in edit with nothing but a telephone number or problem text
// does not count, and an invoice counts by its id, not by the text of its number.
bool TfrmCustomerClaim::HasUnsavedWork()
{
    const TRMAClaim& c = FModule->Claim();
    const bool something = c.CustomerID > 0 || !c.SerialNumber.isEmpty() || !c.ItemNo.isEmpty() || c.InvoiceID > 0;
    return FModule->IsChanging() && something;
}

bool TfrmCustomerClaim::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut && w) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the field for another control of this window; a message box or another
        // window taking the focus is no leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !Closing())
            QMetaObject::invokeMethod(this, [this, w] { TakeField(w); }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress && w) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The save key is tried before the handling for single fields, so it works from each
        // watched editor.
        if (SaveKeyPressed(watched, event))
            return true;
        if (watched == edtRMANo) {
            if (EscapeRestored(watched, event))
                return true;
            const QString t = key->text();
            // The first character typed into the number puts the claim in edit, and a refusal
            // swallows the key. The range runs from 0 to z in character order; a hyphen lies below
            // it and starts no edit here, but TakeField does so once the number differs.
            if (!t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('z') && !FModule->IsChanging())
                if (!Guarded([&] { FModule->EditClaim(); }))
                    return true;
        }
        // Tab hands the field over before the focus moves on (a field it enables or disables
        // counts for where the focus goes); a refused value keeps the clerk in the field.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && FDirty.contains(w) && w != nullptr)
            return !TakeField(w);
        // Enter works like a step to the next control, except in the memos, where it has to start
        // a new line.
        if (IsPlainEnter(key) && !qobject_cast<QPlainTextEdit*>(w)) {
            TakeField(w);
            SelectNextControl(this, true);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

void TfrmCustomerClaim::RegisterNumberEdits()
{
    AddRestrictedEdit(edtRMANo);
}
