// The export page of the VAT return.

#include "tax/PPN1106ExportPage.h"

#include "core/UtilityDialog.h"
#include "rtl/DateTime.h"
#include "tax/PPN1106DM.h"
#include "tax/TaxText.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/FileDialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QActionGroup>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// Holds the wizard shared by the whole program. A function-local static is built on first use, so
// a setter that runs during another unit's static initialization still finds a constructed object.
// Until something is installed the function object is empty.
TOnlinePajakWizard& InstalledOnlinePajakWizard()
{
    static TOnlinePajakWizard wizard;
    return wizard;
}

} // namespace

// Replaces whatever was installed before; an empty function object takes the wizard away.
// BuildControls tests for it once to decide whether the online button shows, so a wizard has to be
// installed before the page is built for its button to appear.
void SetOnlinePajakWizard(TOnlinePajakWizard wizard)
{
    InstalledOnlinePajakWizard() = std::move(wizard);
}

// Gives a reference to the shared object, not a copy. It may be empty, and calling an empty
// std::function throws, so callers test it first.
const TOnlinePajakWizard& OnlinePajakWizard()
{
    return InstalledOnlinePajakWizard();
}

// The module is kept by reference and must outlive the page. The order of the body matters: the
// language form and the period dates both work on controls that BuildControls has to create first.
TPPN1106ExportPage::TPPN1106ExportPage(QWidget* parent, TdmPPN1106& module, TIBDatabase* database)
    : QWidget(parent), FModule(module), FDatabase(database)
{
    setObjectName(QStringLiteral("frmPPN1106Export"));
    setWindowTitle(QStringLiteral("Export e-Spt/e-Faktur"));
    BuildControls();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    SetFromToExport();
}

TPPN1106ExportPage::~TPPN1106ExportPage()
{
    // Done in the destructor body because the child controls still exist here; QWidget deletes its
    // children only after this body has finished.
    if (LanguageForm1)
        LanguageForm1->ReleaseLanguage();
}

// Builds the page in code. Two local lambdas do the repeated work: one makes a date window with
// its check box, the other an export button with its menu. Both take the member pointers by
// reference and fill them in, and the slots they connect stay valid after the lambdas are gone.
void TPPN1106ExportPage::BuildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* counterparts = new QGroupBox(QStringLiteral("Lawan Transaksi"), this);
    counterparts->setObjectName(QStringLiteral("GroupBox1"));
    auto* c = new QVBoxLayout(counterparts);
    chkCustomer = new QCheckBox(QStringLiteral("Customer"), counterparts);
    chkCustomer->setObjectName(QStringLiteral("chkCustomer"));
    chkCustomer->setChecked(true);
    chkVendor = new QCheckBox(QStringLiteral("Vendor"), counterparts);
    chkVendor->setObjectName(QStringLiteral("chkVendor"));
    chkVendor->setChecked(true);
    chkLawanKeluaran = new QCheckBox(QStringLiteral("di Pajak Keluaran"), counterparts);
    chkLawanKeluaran->setObjectName(QStringLiteral("chkLawanKeluaran"));
    for (QCheckBox* b : {chkCustomer, chkVendor, chkLawanKeluaran})
        c->addWidget(b);

    auto* invoices = new QGroupBox(QStringLiteral("Faktur Pajak"), this);
    invoices->setObjectName(QStringLiteral("GroupBox2"));
    auto* f = new QVBoxLayout(invoices);
    const auto window = [&](QCheckBox*& check, const char* checkName, const char* caption, QWidget*& panel,
                            const char* panelName, TDateEdit*& from, const char* fromName, const char* fromLabel,
                            TDateEdit*& to, const char* toName, const char* toLabel) {
        check = new QCheckBox(QString::fromUtf8(caption), invoices);
        check->setObjectName(QString::fromLatin1(checkName));
        panel = new QWidget(invoices);
        panel->setObjectName(QString::fromLatin1(panelName));
        auto* g = new QGridLayout(panel);
        g->setContentsMargins(20, 0, 0, 0);
        auto* lf = new QLabel(QStringLiteral("From"), panel);
        lf->setObjectName(QString::fromLatin1(fromLabel));
        from = new TDateEdit(panel);
        from->setObjectName(QString::fromLatin1(fromName));
        auto* lt = new QLabel(QStringLiteral("To"), panel);
        lt->setObjectName(QString::fromLatin1(toLabel));
        to = new TDateEdit(panel);
        to->setObjectName(QString::fromLatin1(toName));
        lf->setBuddy(from);
        lt->setBuddy(to);
        g->addWidget(lf, 0, 0);
        g->addWidget(from, 0, 1);
        g->addWidget(lt, 0, 2);
        g->addWidget(to, 0, 3);
        g->setColumnStretch(4, 1);
        // Matches the unticked box. The toggled signal comes only on a change, so the starting
        // state has to be set by hand.
        panel->setVisible(false);
        f->addWidget(check);
        f->addWidget(panel);
        // Plain local pointers for the slot to copy. The slot runs long after this call has
        // returned, when the reference parameters no longer exist.
        QCheckBox* box = check;
        QWidget* shown = panel;
        TDateEdit* first = from;
        connect(box, &QCheckBox::toggled, this, [shown, first](bool on) {
            shown->setVisible(on);
            // Focus moves to the first date only when the window opens. Unticking just hides the
            // panel, so the dates in it are still there when the box is ticked again.
            if (on)
                first->setFocus(Qt::OtherFocusReason);
        });
    };
    window(chkTaxDate, "chkTaxDate", "Tanggal Faktur Pajak", pnlTaxDate, "pnlTaxDate", edtFromTax, "edtFromTax",
           "lblFromTax", edtToTax, "edtToTax", "lblToTax");
    window(chkInvoiceDate, "chkInvoiceDate", "Tanggal Invoice", pnlInvoiceDate, "pnlInvoiceDate", edtFromInvoice,
           "edtFromInvoice", "lblFromInvoice", edtToInvoice, "edtToInvoice", "lblToInvoice");

    // The two export buttons: each runs its ticked kind; an item of its drop-down ticks that
    // kind and runs it at once.
    auto* buttons = new QHBoxLayout;
    const auto button = [&](QToolButton*& b, const char* name, const char* caption, const char* icon, QMenu*& menu,
                            const char* menuName, std::vector<TKind>& kinds,
                            std::initializer_list<std::tuple<const char*, const char*, const char*, TPPNExportKind>> items,
                            void (TPPN1106ExportPage::*run)()) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->setIcon(ThemeIcon(QString::fromLatin1(icon), QStyle::SP_DialogSaveButton));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Splits the button in two: its main part emits clicked and runs the ticked kind, while
        // the arrow beside it opens the menu.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        menu = new QMenu(b);
        menu->setObjectName(QString::fromLatin1(menuName));
        auto* group = new QActionGroup(menu);
        // Exclusive, so that ticking one kind unticks the one before and Export finds a single
        // ticked entry.
        group->setExclusive(true);
        for (const auto& [itemName, itemCaption, title, kind] : items) {
            QAction* a = menu->addAction(QString::fromLatin1(itemCaption));
            a->setObjectName(QString::fromLatin1(itemName));
            a->setCheckable(true);
            group->addAction(a);
            // Ties the menu item to the kind it writes and to the title of its save dialog. Export
            // reads the choice back from these entries, so the menu's tick is the one record of
            // it.
            kinds.push_back({a, kind, QString::fromLatin1(title)});
            // The triggered signal comes from the user's choice, not from setChecked, so ticking
            // an item in code, as is done below for the first one, starts no export.
            connect(a, &QAction::triggered, this, [this, a, run] {
                a->setChecked(true);
                (this->*run)();
            });
        }
        // The first item in the list is the default: "Barang" for e-Faktur and "Faktur Pajak" for
        // e-Spt. The item list must therefore not be empty.
        kinds.front().Item->setChecked(true);
        b->setMenu(menu);
        connect(b, &QToolButton::clicked, this, [this, run] { (this->*run)(); });
        buttons->addWidget(b);
    };
    button(eFakturButton, "eFakturButton", "Export e-Faktur", "document-export", popEfaktur, "popEfaktur", FEFakturKinds,
           {{"popBarang", "Barang", "Ekspor Barang", TPPNExportKind::Items},
            {"popLawanTransaksi", "Lawan Transaksi", "Ekspor Lawan Transaksi", TPPNExportKind::Counterparts},
            {"popPajakKeluaran", "Pajak Keluaran", "Ekspor Pajak Keluaran", TPPNExportKind::OutputInvoices},
            {"popReturPajakKeluaran", "Retur Pajak Keluaran", "Ekspor Retur Pajak Keluaran",
             TPPNExportKind::OutputReturns},
            {"popPajakMasukan", "Pajak Masukan", "Ekspor Pajak Masukan", TPPNExportKind::InputInvoices},
            {"popReturPajakMasukan", "Retur Pajak Masukan", "Ekspor Retur Pajak Masukan", TPPNExportKind::InputReturns},
            {"popDokumenLain", "Dokumen Lain", "Ekspor Dokumen Lain", TPPNExportKind::OtherDocuments},
            {"popReturDokumenLain", "Retur Dokumen Lain", "Ekspor Retur Dokumen Lain",
             TPPNExportKind::OtherDocumentReturns}},
           &TPPN1106ExportPage::eFakturButtonClick);
    button(ExportButton, "ExportButton", "Export e-Spt", "document-save-as", PopSave, "PopSave", FESPTKinds,
           {{"FakturPajak1", "Faktur Pajak", "Ekspor Faktur Pajak", TPPNExportKind::ESPTDocuments},
            {"LawanTransaksi1", "Ekspor Lawan Transaksi", "Ekspor Lawan Transaksi", TPPNExportKind::ESPTCounterparts}},
           &TPPN1106ExportPage::ExportButtonClick);
    // The online tax service: one kind, "PPN"; the button is there once the service's wizard is.
    OnlinePajakButton = new QToolButton(this);
    OnlinePajakButton->setObjectName(QStringLiteral("OnlinePajakButton"));
    OnlinePajakButton->setText(QStringLiteral("Export Online Pajak"));
    OnlinePajakButton->setIcon(ThemeIcon(QStringLiteral("network-server"), QStyle::SP_DriveNetIcon));
    OnlinePajakButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    OnlinePajakButton->setPopupMode(QToolButton::MenuButtonPopup);
    popOnlinePajak = new QMenu(OnlinePajakButton);
    popOnlinePajak->setObjectName(QStringLiteral("popOnlinePajak"));
    OnlinePajakPPN = popOnlinePajak->addAction(QStringLiteral("PPN"));
    OnlinePajakPPN->setObjectName(QStringLiteral("OnlinePajakPPN"));
    OnlinePajakPPN->setCheckable(true);
    OnlinePajakPPN->setChecked(true);
    auto* onlineGroup = new QActionGroup(popOnlinePajak);
    onlineGroup->addAction(OnlinePajakPPN);
    OnlinePajakButton->setMenu(popOnlinePajak);
    connect(OnlinePajakPPN, &QAction::triggered, this, [this] {
        OnlinePajakPPN->setChecked(true);
        OnlinePajakButtonClick();
    });
    connect(OnlinePajakButton, &QToolButton::clicked, this, [this] { OnlinePajakButtonClick(); });
    OnlinePajakButton->setVisible(bool(OnlinePajakWizard()));
    buttons->addWidget(OnlinePajakButton);
    buttons->addStretch(1);

    layout->addLayout(buttons);
    layout->addWidget(counterparts);
    layout->addWidget(invoices);
    layout->addStretch(1);
}

// Runs once from the constructor and again whenever the module raises OnSetFromToExport, which the
// hosting window routes here. It overwrites dates the user typed, which is why both export paths
// detach that event while they reload.
void TPPN1106ExportPage::SetFromToExport()
{
    const TPPNRecord& h = FModule.Header();
    const int year = h.Int(QStringLiteral("PPNYEAR")), from = h.Int(QStringLiteral("FROMPERIOD")),
              to = h.Int(QStringLiteral("TOPERIOD"));
    // A return without a usable year or month leaves the date fields as they are, and EncodeDate
    // is not given parts it cannot encode.
    if (year < 1 || from < 1 || from > 12 || to < 1 || to > 12)
        return;
    // The window runs from the first day of the first month to the last day of the last one. Year
    // 2024 with periods 1 to 2 gives 1 January to 29 February 2024, since DaysInAMonth takes leap
    // years into account.
    const TDateTime first = EncodeDate(year, from, 1), last = EncodeDate(year, to, DaysInAMonth(year, to));
    edtFromTax->SetDate(first);
    edtFromInvoice->SetDate(first);
    edtToTax->SetDate(last);
    edtToInvoice->SetDate(last);
}

// Copies the page's windows into the module, where the exporter reads them. The dates go over even
// when a box is unticked; the two flags carry the ticks.
void TPPN1106ExportPage::PushExportFilters()
{
    FModule.TaxDateFilter = chkTaxDate->isChecked();
    FModule.FromTaxDate = edtFromTax->Date();
    FModule.ToTaxDate = edtToTax->Date();
    FModule.InvoiceDateFilter = chkInvoiceDate->isChecked();
    FModule.FromInvoiceDate = edtFromInvoice->Date();
    FModule.ToInvoiceDate = edtToInvoice->Date();
}

void TPPN1106ExportPage::eFakturButtonClick()
{
    Export(FEFakturKinds);
}

void TPPN1106ExportPage::ExportButtonClick()
{
    Export(FESPTKinds);
}

// Serves both file buttons. The steps run in a fixed order: right, file name, event detached,
// pending typing posted, filters pushed, then the export itself.
void TPPN1106ExportPage::Export(const std::vector<TKind>& kinds)
{
    RunGuarded([&] {
        // Starts from the first entry, so there is a kind to export even if no item is ticked. The
        // pointer stays good because the lists are filled only while the page is built.
        const TKind* ticked = &kinds.front();
        for (const TKind& k : kinds)
            if (k.Item->isChecked())
                ticked = &k;
        TPPN1106Export exporter(FModule, FDatabase);
        // The view right comes before the dialog: nothing is asked of a clerk who may not export.
        exporter.CheckRight();
        const QString fileName =
            AskSaveFileName(this, ticked->Title, QString(), TaxText::PPN_CSV_FILE_FILTER.Text());
        // A cancelled dialog or a blank name ends here, before any typing is posted, any filter
        // changed or the return saved.
        if (fileName.trimmed().isEmpty())
            return;
        // Without a handler on the page the exporter keeps its own way of opening the file.
        if (OnOpenFile)
            exporter.OnOpenFile = OnOpenFile;
        // Documents the file could not carry are named: the clerk must not take the file for whole.
        exporter.OnLeftOut = [](const QStringList& notes) { ShowLeftOutDocuments(notes); };
        // The reload before the file reports the period again: the windows stay as the clerk set
        // them, whatever the event would do to them.
        auto saved = FModule.OnSetFromToExport;
        FModule.OnSetFromToExport = nullptr;
        // Puts the handler back on every way out, including an exception from the save or the file
        // writing. Otherwise the page would stop following the return's period after one failed
        // export.
        struct TRestore {
            TdmPPN1106& M;
            TDMNotifyEvent E;
            ~TRestore() { M.OnSetFromToExport = E; }
        } restore{FModule, saved};
        // Must come before Run, which saves the return: the window commits its open editor and
        // posts its pending rows here, so that what was just typed reaches the file.
        if (OnBeforeExport)
            OnBeforeExport();
        // Shows the return again even when Run throws, since it may have been saved and reloaded
        // before the file failed. Declared after the restorer, it is destroyed first, so the
        // window is refreshed while the period event is still detached.
        struct TShowReloaded {
            std::function<void()>& Shown;
            ~TShowReloaded()
            {
                if (Shown)
                    Shown();
            }
        } shown{OnReloaded};
        PushExportFilters();
        TPPNExportOptions o;
        o.IncludeCustomers = chkCustomer->isChecked();
        o.IncludeVendors = chkVendor->isChecked();
        // One box feeds two options: the "LT" row after each "FK" row in the output invoices, and
        // the buyers of the sales list in the e-SPT counterparts. The kind being exported decides
        // which of them matters.
        o.IncludeCounterpart = chkLawanKeluaran->isChecked();
        o.FromSalesList = chkLawanKeluaran->isChecked();
        // The returned notes can be dropped because OnLeftOut has already shown them.
        exporter.Run(ticked->Kind, fileName, o);
    });
}

// Takes the same steps as Export, but saves and reloads the return itself and hands the module to
// the wizard instead of writing a file.
void TPPN1106ExportPage::OnlinePajakButtonClick()
{
    RunGuarded([&] {
        if (!OnlinePajakPPN->isChecked())
            return;
        TPPN1106Export exporter(FModule, FDatabase);
        exporter.CheckRight();
        const TOnlinePajakWizard& wizard = OnlinePajakWizard();
        // Tested before anything is posted or saved, so without a wizard the return stays
        // untouched.
        if (!wizard)
            return;
        if (OnBeforeExport)
            OnBeforeExport();
        {
            // The wizard takes the rows of the page's date windows, as the files do: the reload
            // leaves them as the clerk set them, and they are handed to the module after it.
            auto saved = FModule.OnSetFromToExport;
            FModule.OnSetFromToExport = nullptr;
            struct TRestore {
                TdmPPN1106& M;
                TDMNotifyEvent E;
                ~TRestore() { M.OnSetFromToExport = E; }
            } restore{FModule, saved};
            struct TShowReloaded {
                std::function<void()>& Shown;
                ~TShowReloaded()
                {
                    if (Shown)
                        Shown();
                }
            } shown{OnReloaded};
            // If this throws, the wizard is not started. When it succeeds, the end of the block
            // refreshes the window and reattaches the period event before the wizard opens.
            FModule.SaveAndReload(true);
            PushExportFilters();
        }
        // Declared after the reload block, so a failed save does not report a closed wizard. Once
        // the wizard has been started the callback runs even if it throws; the hosting window uses
        // it to move the focus back to its own field.
        struct TClosed {
            std::function<void()>& Closed;
            ~TClosed()
            {
                if (Closed)
                    Closed();
            }
        } closed{OnOnlinePajakClosed};
        // Passes the top-level window that holds the page rather than the page itself.
        wizard(window(), FModule, FDatabase);
    });
}
