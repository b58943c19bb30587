/*
 * Shows one VAT return in a tabbed window and carries what the clerk enters into the module that
 * holds the return and its two row lists. An entry raises FChanged and goes to the module through
 * RunGuarded; the Show methods then fill the controls from the module again, so a refused value
 * gives way to the stored one. The module answers through the events bound in BindModule. FFilling
 * is up while controls are being filled, so that their signals are not taken for typing. Each list
 * marks its row under edit in Current (-1 for none), and that row is posted before a sort, a
 * reset, a save or a move to another return.
 */
#include "tax/PPN1106Form.h"

#include "core/AmountInWords.h"
#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "inventory/InventoryWindowParts.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106Grid.h"
#include "ui/NvLanguage.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QTimer>
#include <algorithm>
#include <QtGui/QKeyEvent>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <initializer_list>
#include <iterator>
#include <tuple>

namespace {

using TKind = TPPNGridColumn::TKind;

// Holds a bare declaration without a selector, so each use wraps it in one of its own, as in
// "QLineEdit { %1 }".
const QString DisabledShade = QStringLiteral("background-color: rgb(228, 233, 226);");

// With a buddy given, the letter after "&" in the text becomes a key that moves the focus to that
// field. Without one, the label is plain text.
QLabel* NewLabel(QWidget* owner, const char* name, const char* text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(QString::fromLatin1(text), owner);
    l->setObjectName(QString::fromLatin1(name));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A maxLength of 0 leaves the edit at Qt's own limit. Edits bound to a text column pass the
// column's size here.
QLineEdit* NewEdit(QWidget* owner, const char* name, int maxLength = 0)
{
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Kinds whose cells are turned by a click or by Space instead of being edited as text. BuildGrid
// lets their columns be narrower than the title, and eventFilter sends Space on them to
// GridCellClick.
bool IsBox(TKind kind) { return kind == TKind::Check || kind == TKind::TaxFlag || kind == TKind::SSP; }

// The document types a grid's pick list offers, in the module's order.
QStringList DocumentTypes(bool purchase)
{
    // The ids have gaps, so a place in the list is not an id: the third name of the purchase list
    // belongs to id 4, the third of the sales list to id 7.
    QStringList names;
    for (int id : purchase ? std::initializer_list<int>{1, 2, 4, 5, 6, 8} : std::initializer_list<int>{1, 3, 7, 8})
        names << TdmPPN1106::DocumentTypeName(purchase, id);
    return names;
}

// The column items of a grid's pop-up menu: item name, caption, field, width when shown (0 none).
struct TColumnItem {
    // Becomes the action's object name, which is the key for its translated text. GridTitleClick
    // also searches a menu by object name, so a name may occur once in a menu, counting its column
    // items and its sort items together.
    const char* Name;
    const char* Caption;
    // Has to match the field of a column in the grid's model. ColumnOf gives -1 for a field it
    // does not know, and the item then stays unticked and does nothing when chosen.
    const char* Field;
    // With 0, the column comes back in the width it had before. With 110, it is set to 110 pixels
    // each time it is shown.
    int Width;
};
const TColumnItem OutputColumnItems[] = {
    {"CustomerName1", "Pelanggan", "PersonName", 0},  {"NPWP1", "NPWP", "NPWP", 100},
    {"NoFaktur1", "No Faktur", "InvoiceNo", 0},       {"TglFaktur1", "Tgl Faktur", "InvoiceDate", 0},
    {"NoFakturPajak1", "No Faktur Pajak", "NoFakturPajak", 0}, {"TglFakturPajak1", "Tgl Faktur Pajak", "TglPajak", 0},
    {"NofakturDiganti1", "No faktur Diganti", "FakturInvoice", 110}, {"NoPajak11", "No Pajak1", "AddNoPajak", 80},
    {"NoPajak21", "No Pajak2", "TaxNo", 80},          {"DPP1", "DPP", "DPP", 0},
    {"PPN1", "PPN", "PPN", 0},                        {"mnuDPPBMOut", "DPP BM", "DPPTax2", 0},
    {"mnuPPNBMOut", "PPN BM", "PPNTax2", 0},
};
const TColumnItem InputColumnItems[] = {
    {"mnuPemasok", "Pemasok", "PersonName", 0},       {"mnuNPWP", "NPWP", "NPWP", 100},
    {"mnuNoFaktur", "No Faktur", "InvoiceNo", 0},     {"mnuTglFaktur", "Tgl Faktur", "InvoiceDate", 0},
    {"mnuNoPajak", "No faktur Pajak", "NoFakturPajak", 150}, {"mnuTglPajak", "Tgl Faktur Pajak", "TglPajak", 0},
    {"mnuTglSSP", "Tgl SSP", "TglSSP", 0},            {"NofakturDiganti2", "No faktur Diganti", "FakturInvoice", 110},
    {"mnuNoPajak2", "No Pajak1", "AddNoPajak", 80},   {"NoPajak12", "No Pajak2", "TaxNo", 80},
    {"mnuDPP", "DPP", "DPP", 0},                      {"mnuPPN", "PPN", "PPN", 0},
    {"mnuDPPBMIn", "DPP BM", "DPPTax2", 0},           {"mnuPPNBMIn", "PPN BM", "PPNTax2", 0},
};
// The sort items: item name, caption, the field whose column is title-clicked (empty: the
// return's own order).
struct TSortItem {
    const char* Name;
    const char* Caption;
    // The empty field leads to SortByTaxDate instead of a title click, and its item is the one
    // ticked when the menu is built.
    const char* Field;
};
const TSortItem OutputSortItems[] = {
    {"Pelanggan1", "Pelanggan", "PersonName"}, {"NPWP2", "NPWP", "NPWP"},
    {"NoFaktur2", "No Faktur", "InvoiceNo"},   {"TglFaktur2", "Tgl Faktur", "InvoiceDate"},
    {"NoFakturPajak3", "No Faktur Pajak", "NoFakturPajak"}, {"TglFakturPajak3", "Tgl Faktur Pajak", "TglPajak"},
    {"DPP2", "DPP", "DPP"},                    {"PPN2", "PPN", "PPN"},
    {"DPPBM1", "DPP BM", "DPPTax2"},           {"PPNBM1", "PPN BM", "PPNTax2"},
    {"TglPajak1", "Tgl Pajak - Pajak", ""},
};
const TSortItem InputSortItems[] = {
    {"Pemasok1", "Pemasok", "PersonName"},     {"NPWP3", "NPWP", "NPWP"},
    {"NoFaktur3", "No Faktur", "InvoiceNo"},   {"odrTglFaktur1", "Tgl Faktur", "InvoiceDate"},
    {"NoPajak1", "No Pajak", "NoFakturPajak"}, {"NoFakturPajak2", "No Faktur Pajak", "AddNoPajak"},
    {"TglFakturPajak2", "Tgl Faktur Pajak", "TglPajak"}, {"TglSSP1", "Tgl SSP", "TglSSP"},
    {"DPP3", "DPP", "DPP"},                    {"PPN3", "PPN", "PPN"},
    {"DPPBM2", "DPP BM", "DPPTax2"},           {"PPNBM2", "PPN BM", "PPNTax2"},
    {"TglPajakTipePajak1", "Tgl Pajak - Pajak", ""},
};

} // namespace

// The steps depend on each other. The controls come first, because the models, menus and event
// handlers refer to them; the handlers are bound before Connect, so that whatever the module
// reports from there on finds a finished window; the header and rows are shown after Connect, and
// the user's grid layouts are applied to the filled grids. A returnID or correctionSourceID of -1
// stands for none, as the registration at the end passes it.
Tfrm1106::Tfrm1106(QWidget* owner, TIBDatabase* database, int userID, int returnID, int correctionSourceID)
    : TfrmActivity(owner, TOwnLayout{}),
      FModule(std::make_unique<TdmPPN1106>(nullptr, database, nullptr, userID, returnID, correctionSourceID)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frm1106"));
    SetCaption(QStringLiteral("PPN 1108"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogDetailedView));
    resize(980, 600);
    BuildControls();
    BindModule();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // The grids' titles and the pop-up menus in the language in use.
    for (auto [model, name] : {std::pair{FOutModel, "DBGrid1"}, std::pair{FInModel, "dbg1106B"}})
        for (TPPNGridColumn& c : model->Columns())
            c.Title = LanguageForm1->LanguageText(QString::fromLatin1(name) + QLatin1Char('.') + c.Field, c.Title);
    // The search goes down into the sort submenu as well. An action without an object name, such
    // as a separator, has no key to look up and keeps its text.
    for (QMenu* menu : {popGridTaxOut1, popGridTaxIn1})
        for (QAction* a : menu->findChildren<QAction*>())
            if (!a->objectName().isEmpty())
                a->setText(LanguageForm1->LanguageText(a->objectName(), a->text()));
    FModule->Connect();
    ShowHeader();
    ShowRows();
    LoadGridLayouts();
    AfterConstruction();
}

// Takes the window down in the reverse sense: signals are silenced, the language is released, the
// layouts are saved while the grids still have their columns, and then the views let go of their
// models.
Tfrm1106::~Tfrm1106()
{
    // Hiding, losing focus or being cleared could still make a child widget emit a signal, and its
    // handler would then write to the return of a window that is closing.
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    if (LanguageForm1)
        LanguageForm1->ReleaseLanguage();
    // The grids as this user leaves them; a layout file that cannot be written costs nothing
    // else, and no message opens over a window that is going.
    try {
        SaveGridLayouts();
    } catch (...) {
    }
    // The module is a member and is destroyed before the base class deletes the child widgets. A
    // view that still held its model in between could ask for rows of lists that no longer exist.
    DBGrid1View->setModel(nullptr);
    dbg1106B->setModel(nullptr);
}

// ---- the controls

void Tfrm1106::BuildControls()
{
    // The order of building matters: a menu reads the columns of its grid's model, a page needs
    // its parent widgets, and most connections are made at the end, when the widgets they reach
    // exist.
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    QHBoxLayout* toolbar = NewToolBarRow({Previousbutton, NextButton});
    BuildPreviewMenu(toolbar);

    edtTglPajak = new TDateEdit(this);
    edtTglPajak->setObjectName(QStringLiteral("edtTglPajak"));
    edtTglPajak->SetYearDigits(TYearDigits::dyFour);
    edtNOSPT = NewEdit(this, "edtNOSPT", 20);
    edtTahun = NewEdit(this, "edtTahun", 4);
    edtTahun->setMaximumWidth(60);
    cboFromPeriod = new QComboBox(this);
    cboFromPeriod->setObjectName(QStringLiteral("cboFromPeriod"));
    cboToPeriod = new QComboBox(this);
    cboToPeriod->setObjectName(QStringLiteral("cboToPeriod"));
    // Each item carries its month number as data, so January sits at index 0 with data 1. The code
    // finds and reads months by that data, which makes it independent of the language of the
    // names.
    for (QComboBox* c : {cboFromPeriod, cboToPeriod}) {
        for (int m = 1; m <= 12; ++m)
            c->addItem(GetMonthNameByLanguage(m, 1), m);
        c->setMaxVisibleItems(8);
    }
    edtPembetulan = NewEdit(this, "edtPembetulan");
    // The number of the correction comes from the header and is not typed here, so the edit
    // refuses both text and focus.
    edtPembetulan->setReadOnly(true);
    edtPembetulan->setFocusPolicy(Qt::NoFocus);
    edtPembetulan->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(DisabledShade));
    edtPembetulan->setMaximumWidth(50);
    lblTanggal = NewLabel(this, "lblTanggal", "&Tanggal", edtTglPajak);
    lblNoSPT = NewLabel(this, "lblNoSPT", "&No SPT", edtNOSPT);
    lblTahun = NewLabel(this, "lblTahun", "Ta&hun", edtTahun);
    lblMasaPajak = NewLabel(this, "lblMasaPajak", "Masa Pajak");
    lblDari = NewLabel(this, "lblDari", "&dari", cboFromPeriod);
    lblSd = NewLabel(this, "lblSd", "&s/d", cboToPeriod);
    lblPembetulan = NewLabel(this, "lblPembetulan", "Pembetulan ke");
    lblIsValid = NewLabel(this, "lblIsValid", "");
    QFont bold = lblIsValid->font();
    bold.setBold(true);
    lblIsValid->setFont(bold);
    auto* header = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lblTanggal, edtTglPajak, lblNoSPT, edtNOSPT, lblTahun, edtTahun,
                                                      lblMasaPajak, lblDari, cboFromPeriod, lblSd, cboToPeriod,
                                                      lblPembetulan, edtPembetulan, lblIsValid})
        header->addWidget(w);
    header->addStretch(1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsCompany = BuildCompanyPage();
    PageControl1->addTab(tsCompany, QStringLiteral("Perusahaan"));

    // The models are made over the module's own lists and not over copies kept by the window.
    // After the module reorders or refills a list, Reload has to be called for the grid to follow.
    FOutModel = new TPPNRowsModel(FModule->SalesList(), OutputTaxColumns(), this);
    FInModel = new TPPNRowsModel(FModule->PurchaseList(), InputTaxColumns(), this);
    // A text entered in a cell comes here from the model. The handler adds which list the row
    // belongs to, since SetRowText serves both grids.
    FOutModel->OnSetText = [this](int row, const QString& field, const QString& text) {
        SetRowText(FModule->SalesList(), row, field, text);
    };
    FInModel->OnSetText = [this](int row, const QString& field, const QString& text) {
        SetRowText(FModule->PurchaseList(), row, field, text);
    };
    TabSheet1 = new QWidget(this);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid1View = BuildGrid("DBGrid1", FOutModel, new TPPNCheckDelegate(*FOutModel, DocumentTypes(false), this));
    edtDPPDigunggung = NewEdit(TabSheet1, "edtDPPDigunggung");
    edtPPNDigunggung = NewEdit(TabSheet1, "edtPPNDigunggung");
    edtPPnBMDigunggung = NewEdit(TabSheet1, "edtPPnBMDigunggung");
    for (QLineEdit* e : {edtDPPDigunggung, edtPPNDigunggung, edtPPnBMDigunggung})
        EditsAmount(e);
    auto* outPage = new QVBoxLayout(TabSheet1);
    outPage->addWidget(DBGrid1View, 1);
    auto* digunggung = new QHBoxLayout;
    digunggung->addWidget(NewLabel(TabSheet1, "lblDigunggung", "Faktur Pajak yang Digunggung :"));
    for (auto [label, edit, text] : {std::tuple{"lblDPPDigunggung", edtDPPDigunggung, "DPP"},
                                     std::tuple{"lblPPNDigunggung", edtPPNDigunggung, "PPN"},
                                     std::tuple{"lblPPnBMDigunggung", edtPPnBMDigunggung, "PPnBM"}}) {
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(130);
        digunggung->addWidget(NewLabel(TabSheet1, label, text, edit));
        digunggung->addWidget(edit);
    }
    digunggung->addStretch(1);
    outPage->addLayout(digunggung);
    BuildOutputLegend(TabSheet1, outPage);
    PageControl1->addTab(TabSheet1, QStringLiteral("Pajak Keluaran"));

    tsB = new QWidget(this);
    tsB->setObjectName(QStringLiteral("tsB"));
    dbg1106B = BuildGrid("dbg1106B", FInModel, new TPPNCheckDelegate(*FInModel, DocumentTypes(true), this));
    auto* inPage = new QVBoxLayout(tsB);
    inPage->addWidget(dbg1106B, 1);
    BuildInputPanel(tsB, inPage);
    PageControl1->addTab(tsB, QStringLiteral("Pajak Masukan"));
    tsMaster = BuildInduk1Page();
    PageControl1->addTab(tsMaster, QStringLiteral("Induk Bagian I"));
    tsInduk2 = BuildInduk2Page();
    PageControl1->addTab(tsInduk2, QStringLiteral("Induk Bagian II"));
    tsInduk3 = BuildInduk3Page();
    PageControl1->addTab(tsInduk3, QStringLiteral("Induk Bagian III"));
    tsSaldoAwal = BuildOpeningBalancePage();
    PageControl1->addTab(tsSaldoAwal, QStringLiteral("Saldo Awal"));
    BuildExportPage();
    // Built after both grids, because each item takes its first tick from whether its column is
    // shown in the model.
    popGridTaxOut1 = BuildGridMenu(DBGrid1View, "popGridTaxOut1", true);
    popGridTaxIn1 = BuildGridMenu(dbg1106B, "popGridTaxIn1", false);

    const TEntryCloseButtons closing = NewEntryCloseButtons(this, btnSaveClose, btnSaveNew, buttonCancel);
    // The header and the pages mark nearly every letter of the alphabet (and the main menu's
    // keys with them); the foot's keys are the letters their captions have left.
    btnSaveClose->setText(QStringLiteral("Sa&ve && Close"));
    // Esc anywhere in the window closes it as Cancel does (asking first about unsaved work).
    buttonCancel->setProperty("Cancel", true);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(header);
    main->addWidget(PageControl1, 1);
    main->addLayout(closing.Row);

    // ---- what typing does
    connect(edtNOSPT, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (FFilling)
            return;
        FChanged = true;
        if (!RunGuarded([&] { FModule->SetPPNNo(text); }))
            ShowHeader();
    });
    // editingFinished also fires when the clerk merely passes through the field. Comparing with
    // the stored date keeps such a visit from marking the return as changed, and an empty or
    // impossible date is left unsent.
    connect(edtTglPajak, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || !edtTglPajak->IsValidDate() || edtTglPajak->IsEmpty() ||
            edtTglPajak->Date() == FModule->Header().Date(QStringLiteral("PPNDATE")))
            return;
        FChanged = true;
        RunGuarded([&] { FModule->SetHeaderValue(QStringLiteral("PPNDATE"), QVariant::fromValue(edtTglPajak->Date())); });
        ShowHeader();
    });
    connect(edtTahun, &QLineEdit::editingFinished, this, [this] { ApplyYear(); });
    // No change signal is connected for the two months here. Paging through the list with the
    // arrow keys therefore stores nothing; eventFilter applies the month on Enter or when the box
    // is left.
    for (QComboBox* combo : {cboFromPeriod, cboToPeriod}) {
        combo->installEventFilter(this);
        // Esc gives back the period the return had before the clerk chose another month.
        RestoreOnEscape(combo, [this, combo] {
            const int old = combo == cboFromPeriod ? FModule->OldFromPeriod() : FModule->OldToPeriod();
            const QString column = combo == cboFromPeriod ? QStringLiteral("FROMPERIOD") : QStringLiteral("TOPERIOD");
            // False says that there was nothing to take back, so the key goes on to its usual
            // work. If the header held 3 and the clerk stored 5, the first Esc restores 3 and
            // returns true; a second one finds both at 3 and returns false.
            if (combo->currentData().toInt() == old && FModule->Header().Int(column) == old)
                return false;
            // A month that was picked but not yet applied has not reached the header. In that case
            // ShowHeader alone is enough to turn the box back.
            if (FModule->Header().Int(column) != old)
                RunGuarded([&] { FModule->SetHeaderValue(column, old); });
            ShowHeader();
            return true;
        });
    }
    edtTahun->installEventFilter(this);
    // toggled also fires when ShowHeader sets the box, which is why FFilling is tested first. The
    // rows are shown again because the luxury-tax columns follow this box.
    connect(chkWajibPajak, &QCheckBox::toggled, this, [this](bool on) {
        if (FFilling || FModule->Header().DataState == TPPNRecord::State::Closed)
            return;
        FChanged = true;
        RunGuarded([&] { FModule->SetHeaderValue(QStringLiteral("WAJIBPAJAK"), on ? 1 : 0); });
        ShowHeader();
        ShowRows();
    });
    // A row still being edited counts in the figures of the page the clerk turns to.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        RunGuarded([this] { PostPendingRows(); });
        ShowInduk1111Totals();
    });
    // Before C++20 a lambda cannot capture a structured binding by its plain name, hence the
    // captures with an initializer. The column name is turned into a QString there too, so the
    // handler owns it.
    for (auto [edit, column] : {std::pair{edtDPPDigunggung, "DPPDIGUNGGUNG"}, std::pair{edtPPNDigunggung, "PPNDIGUNGGUNG"},
                                std::pair{edtPPnBMDigunggung, "PPNBMDIGUNGGUNG"}})
        connect(edit, &QLineEdit::editingFinished, this,
                [this, edit = edit, column = QString::fromLatin1(column)] { ApplyDetailAmount(edit, column); });
    ConnectEntryMoves(this, Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel,
                      {[this] { SaveAndPrevious(); }, [this] { SaveAndNext(); }, [this] { SaveAndNew(); },
                       [this] { return Save(); }});
    SetEntryButtons({Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel});
    ConnectPageControls();
}

QWidget* Tfrm1106::BuildCompanyPage()
{
    // Lays out the company's data as rows of label and field and ties each edit to its header
    // column. The edits send every key stroke to ApplyHeaderText; the check box is connected in
    // BuildControls.
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsCompany"));
    // Each edit takes no more than its column of the return holds: a longer text would fail the save.
    edtNamaPKP = NewEdit(page, "edtNamaPKP", 80);
    edtNPWP = NewEdit(page, "edtNPWP", 40);
    mmAlamat = new QPlainTextEdit(page);
    mmAlamat->setObjectName(QStringLiteral("mmAlamat"));
    // Tab moves on to the next field, as in the single-line edits, instead of putting a tab
    // character into the address.
    mmAlamat->setTabChangesFocus(true);
    mmAlamat->setMaximumHeight(70);
    edtKota = NewEdit(page, "edtKota", 80);
    edtKodeArea = NewEdit(page, "edtKodeArea", 10);
    edtKodeArea->setMaximumWidth(60);
    edtPhone = NewEdit(page, "edtPhone", 30);
    edtFax = NewEdit(page, "edtFax", 30);
    edtUsaha = NewEdit(page, "edtUsaha", 80);
    edtKLU = NewEdit(page, "edtKLU", 30);
    edtKodeCabang = NewEdit(page, "edtKodeCabang", 10);
    chkWajibPajak = new QCheckBox(QStringLiteral("Wajib PPn &BM"), page);
    chkWajibPajak->setObjectName(QStringLiteral("chkWajibPajak"));
    editSeparator = NewEdit(page, "editSeparator", 1);
    editSeparator->setMaximumWidth(40);
    auto* grid = new QGridLayout(page);
    int row = 0;
    // Adds one row and moves the shared row counter on. With a second widget, both share the
    // field's cell and the second takes the spare width; the label's key leads to the first one.
    const auto add = [&](const char* name, const char* text, QWidget* field, QWidget* second = nullptr) {
        grid->addWidget(NewLabel(page, name, text, field), row, 0);
        if (second) {
            auto* pair = new QHBoxLayout;
            pair->addWidget(field);
            pair->addWidget(second, 1);
            grid->addLayout(pair, row, 1);
        } else {
            grid->addWidget(field, row, 1);
        }
        ++row;
    };
    add("lblNamaPKP", "Nama P&KP", edtNamaPKP);
    add("lblNPWP", "NP&WP", edtNPWP);
    add("lblAlamat", "A&lamat", mmAlamat);
    add("lblKota", "K&ota", edtKota);
    add("lblTelp", "No T&elp", edtKodeArea, edtPhone);
    add("lblHp", "No H&p", edtFax);
    add("lblUsaha", "Us&aha", edtUsaha);
    add("lblKLU", "KL&U", edtKLU);
    add("lblKodeCabang", "Kode &Cabang", edtKodeCabang);
    // The box carries its own caption, so it goes straight into the field column and has to
    // advance the counter itself.
    grid->addWidget(chkWajibPajak, row++, 1);
    add("lblSeparator", "Sepa&rator Tax No (1 and 2)", editSeparator);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    // The empty row after the last one takes the spare height, which keeps the fields together at
    // the top.
    grid->setRowStretch(row, 1);
    // The same pairs of edit and column stand in ShowHeader. A field added to one list has to be
    // added to the other, or it would be stored without being shown, or shown without being
    // stored.
    for (auto [edit, column] : {std::pair{edtNamaPKP, "PKPNAME"}, std::pair{edtNPWP, "NPWP"}, std::pair{edtKota, "CITY"},
                                std::pair{edtKodeArea, "AREACODE"}, std::pair{edtPhone, "PHONENO"}, std::pair{edtFax, "HPNO"},
                                std::pair{edtUsaha, "JENISUSAHA"}, std::pair{edtKLU, "KLU"},
                                std::pair{edtKodeCabang, "BRANCHCODE"}, std::pair{editSeparator, "SEPARATORTAX"}})
        connect(edit, &QLineEdit::textEdited, this,
                [this, column = QString::fromLatin1(column)](const QString& text) { ApplyHeaderText(column, text); });
    // A plain text edit has no signal for typing alone: textChanged fires for setPlainText too.
    // Without the FFilling test, showing the address would store it again and mark the return as
    // changed.
    connect(mmAlamat, &QPlainTextEdit::textChanged, this, [this] {
        if (!FFilling)
            ApplyHeaderText(QStringLiteral("ADDRESS"), mmAlamat->toPlainText());
    });
    return page;
}

QWidget* Tfrm1106::BuildInduk1Page()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsMaster"));
    // Makes one figure box of this page. Its text stays empty until ShowInduk1111Totals writes it.
    const auto figure = [page](const char* name) {
        auto* l = new QLabel(page);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        // Computed, not typed: shaded as the fields the clerk cannot change.
        l->setStyleSheet(QStringLiteral("QLabel { %1 padding-right: 3px; }").arg(DisabledShade));
        l->setMinimumWidth(150);
        return l;
    };
    lblExportDPP = figure("lblExportDPP");
    lblOtherDPP = figure("lblOtherDPP");
    lblOtherPPN = figure("lblOtherPPN");
    lblCollectorDPP = figure("lblCollectorDPP");
    lblCollectorPPN = figure("lblCollectorPPN");
    lblNotCollectedDPP = figure("lblNotCollectedDPP");
    lblNotCollectedPPN = figure("lblNotCollectedPPN");
    lblExemptDPP = figure("lblExemptDPP");
    lblExemptPPN = figure("lblExemptPPN");
    lblTotalDPP = figure("lblTotalDPP");
    lblTotalPPN = figure("lblTotalPPN");
    lblAllDeliveries = figure("lblAllDeliveries");
    // The one amount on this page that is typed. It feeds the grand total in line C and is stored
    // when the field is left.
    edtBag1TdkTerutang = NewEdit(page, "edtBag1TdkTerutang");
    EditsAmount(edtBag1TdkTerutang);
    edtBag1TdkTerutang->setAlignment(Qt::AlignRight);
    edtBag1TdkTerutang->setMinimumWidth(150);
    auto* grid = new QGridLayout(page);
    QLabel* title = NewLabel(page, "lblBagian1", "I.  PENYERAHAN  BARANG DAN JASA");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(NewLabel(page, "lblTerutang", "A.  Terutang PPN : "), 1, 0);
    QLabel* dpp = NewLabel(page, "lblDPPTitle", "DPP");
    QLabel* ppn = NewLabel(page, "lblPPNTitle", "PPN");
    dpp->setAlignment(Qt::AlignCenter);
    ppn->setAlignment(Qt::AlignCenter);
    grid->addWidget(dpp, 1, 1);
    grid->addWidget(ppn, 1, 2);
    int row = 2;
    // The exports line has no tax figure. Its null is cast to QLabel* so that all the tuples have
    // the same type, which the initializer list needs, and the loop leaves that cell empty. The
    // six lines take grid rows 2 to 7.
    for (auto [name, text, base, tax] :
         {std::tuple{"lblEkspor", "1.  Ekspor", lblExportDPP, (QLabel*)nullptr},
          std::tuple{"lblSendiri", "2.  PPN harus dipungut sendiri", lblOtherDPP, lblOtherPPN},
          std::tuple{"lblPemungut", "3.  PPN dipungut oleh Pemungut PPN", lblCollectorDPP, lblCollectorPPN},
          std::tuple{"lblTidakDipungut", "4.  PPN tidak dipungut", lblNotCollectedDPP, lblNotCollectedPPN},
          std::tuple{"lblDibebaskan", "5.  Dibebaskan dari pengenaan PPN", lblExemptDPP, lblExemptPPN},
          std::tuple{"lblJumlah", "J U M L A H", lblTotalDPP, lblTotalPPN}}) {
        grid->addWidget(NewLabel(page, name, text), row, 0);
        grid->addWidget(base, row, 1);
        if (tax)
            grid->addWidget(tax, row, 2);
        ++row;
    }
    grid->addWidget(NewLabel(page, "lblTidakTerutang", "B.  T&idak Terutang PPN", edtBag1TdkTerutang), row, 0);
    grid->addWidget(edtBag1TdkTerutang, row++, 1);
    grid->addWidget(NewLabel(page, "lblSeluruh", "C.  Jumlah Seluruh Penyerahan"), row, 0);
    grid->addWidget(lblAllDeliveries, row++, 1);

    // The column up to this period, shown while its box is ticked.
    lblYearTitle = NewLabel(page, "lblYearTitle", "DPP s.d. Masa ini");
    lblYearTitle->setAlignment(Qt::AlignCenter);
    grid->addWidget(lblYearTitle, 1, 3);
    lblExportDPPYear = figure("lblExportDPPYear");
    lblOtherDPPYear = figure("lblOtherDPPYear");
    lblCollectorDPPYear = figure("lblCollectorDPPYear");
    lblNotCollectedDPPYear = figure("lblNotCollectedDPPYear");
    lblExemptDPPYear = figure("lblExemptDPPYear");
    lblTotalDPPYear = figure("lblTotalDPPYear");
    lblTdkTerutangYear = figure("lblTdkTerutangYear");
    lblAllDeliveriesYear = figure("lblAllDeliveriesYear");
    // Starts at row 2 like the lines on the left, and the eight labels follow the same order down
    // to row 9. A line inserted on the left needs its label at the same place here, or the year
    // figures would stand beside the wrong lines.
    int yearRow = 2;
    for (QLabel* l : {lblExportDPPYear, lblOtherDPPYear, lblCollectorDPPYear, lblNotCollectedDPPYear, lblExemptDPPYear,
                      lblTotalDPPYear, lblTdkTerutangYear, lblAllDeliveriesYear})
        grid->addWidget(l, yearRow++, 3);
    chkYearToDate = new QCheckBox(QStringLiteral("Tampilkan jumlah s.d. Masa ini"), page);
    chkYearToDate->setObjectName(QStringLiteral("chkYearToDate"));
    btnCopyTotals = new QPushButton(QStringLiteral("Salin ke SPT"), page);
    btnCopyTotals->setObjectName(QStringLiteral("btnCopyTotals"));
    btnCopyTotals->setToolTip(QStringLiteral("Menyalin DPP dari daftar Pajak Keluaran ke baris SPT"));
    auto* options = new QHBoxLayout;
    options->addWidget(chkYearToDate);
    options->addWidget(btnCopyTotals);
    options->addStretch(1);
    grid->addLayout(options, row++, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(row, 1);
    // Hides the column from the start. It has to come after the check box, which ShowYearToDate
    // reads, and passing false skips the computation, whose labels on the later pages do not exist
    // yet.
    ShowYearToDate(false);
    // The column follows what the module says afterwards and not the tick itself. If
    // SetIsShowTotal fails, the box goes back to the module's state.
    connect(chkYearToDate, &QCheckBox::toggled, this, [this](bool on) {
        RunGuarded([&] { FModule->SetIsShowTotal(on); });
        ShowYearToDate(FModule->IsShowTotal());
    });
    connect(btnCopyTotals, &QPushButton::clicked, this, [this] { RunGuarded([this] { CopyTotalsToReturn(); }); });
    // An amount equal to the stored one is left alone unless the column is still null. So a 0
    // typed into an empty column is stored as 0, while leaving a field that already holds 0
    // changes nothing.
    connect(edtBag1TdkTerutang, &QLineEdit::editingFinished, this, [this] {
        if (FFilling)
            return;
        RunGuarded([&] {
            const Currency amount = ParseEnteredAmount(edtBag1TdkTerutang->text(), true);
            if (amount == FModule->Header().Cur(QStringLiteral("PPNTDKTERUTANG")) &&
                !FModule->Header().IsNull(QStringLiteral("PPNTDKTERUTANG")))
                return;
            FChanged = true;
            FModule->SetHeaderValue(QStringLiteral("PPNTDKTERUTANG"), QVariant::fromValue(amount));
        });
        ShowHeader();
        ShowInduk1111Totals();
    });
    return page;
}

// Computes the figures of the three summary pages from the module's totals, the detail amounts and
// the header, and writes them into the labels. It is more than display: it also stores two
// balances in the module's totals and sets whether the overpayment choices are open. It has to run
// after each change that touches an amount.
void Tfrm1106::ShowInduk1111Totals()
{
    // The part after the semicolon is for negative amounts. With a comma as thousand separator and
    // a point for decimals, -1234.5 appears as (1,234.5) and 1234.5 as 1,234.5.
    const QString format = QStringLiteral("#,##0.####;(#,##0.####)");
    const auto show = [&format](QLabel* label, Currency v) { label->setText(FormatCurrUnits(format, v.Raw(), FormatSettings())); };
    TTaxTotal& t = FModule->TaxTotal();
    const TPPNRecord& d = FModule->Detail();
    // Adds the invoices reported as one lump sum, typed below the sales grid, to those listed one
    // by one. With 5,000 from the rows and 700 typed, the line shows 5,700.
    const Currency otherDPP = t.DPPPihakLain + d.Cur(QStringLiteral("DPPDIGUNGGUNG"));
    const Currency otherPPN = t.PPNPihakLain() + d.Cur(QStringLiteral("PPNDIGUNGGUNG"));
    show(lblExportDPP, t.DPPType10To12);
    show(lblOtherDPP, otherDPP);
    show(lblOtherPPN, otherPPN);
    show(lblCollectorDPP, t.DPPPemungut);
    show(lblCollectorPPN, t.PPNPemungut);
    show(lblNotCollectedDPP, t.DPPTunda);
    show(lblNotCollectedPPN, t.PPNTunda);
    show(lblExemptDPP, t.DPPBebas);
    show(lblExemptPPN, t.PPNBebas);
    const Currency totalDPP = t.DPPType10To12 + otherDPP + t.DPPPemungut + t.DPPTunda + t.DPPBebas;
    show(lblTotalDPP, totalDPP);
    // Has one term fewer than the base total, since exports carry no tax figure.
    show(lblTotalPPN, otherPPN + t.PPNPemungut + t.PPNTunda + t.PPNBebas);
    const TPPNRecord& h = FModule->Header();
    show(lblAllDeliveries, totalDPP + h.Cur(QStringLiteral("PPNTDKTERUTANG")));
    // The year column is computed only while the module has it switched on. ShowYearToDate
    // therefore calls this method again when the column appears.
    if (FModule->IsShowTotal()) {
        // Up to this period: the year's opening balance of the line and the line of the year's
        // stored returns so far.
        const TPPNRecord& ob = FModule->OpeningBalance();
        const auto year = [&](const char* total, const char* column) {
            return t.YearToDate(QString::fromLatin1(total)) + ob.Cur(QString::fromLatin1(column));
        };
        const Currency exportYear = year("TotExportTax1", "EXPORTTAX1"), otherYear = year("TotPihakLain", "PIHAKLAIN"),
                       collectorYear = year("TotDPPPemungut", "DPPPEMUNGUT"),
                       notCollectedYear = year("TotDppTunda", "DPPTUNDA"), exemptYear = year("TotDppBebas", "DPPBEBAS");
        const Currency totalYear = exportYear + otherYear + collectorYear + notCollectedYear + exemptYear;
        const Currency notOwedYear = year("TotPpnTdkTerutang", "PPNTDKTERUTANG");
        show(lblExportDPPYear, exportYear);
        show(lblOtherDPPYear, otherYear);
        show(lblCollectorDPPYear, collectorYear);
        show(lblNotCollectedDPPYear, notCollectedYear);
        show(lblExemptDPPYear, exemptYear);
        show(lblTotalDPPYear, totalYear);
        show(lblTdkTerutangYear, notOwedYear);
        show(lblAllDeliveriesYear, totalYear + notOwedYear);
    }

    // "Induk Bagian II": what is owed, or paid too much, this month and against the corrected return.
    const Currency a = otherPPN;
    const Currency b = h.Cur(QStringLiteral("AMOUNTTAXOUT1"));
    // With the flag at 1, the input tax comes from the item and service totals; otherwise it is
    // the sum gathered from the purchase rows.
    const Currency input = h.Int(QStringLiteral("ISUSEROLEIN1")) == 1 ? FModule->TotalItem() + FModule->TotalService()
                                                                       : t.PPNMasukan;
    const Currency c = h.Cur(QStringLiteral("AMOUNTBEFOREIN1")) + input + h.Cur(QStringLiteral("AMOUNTTAXIN1")) +
                       h.Cur(QStringLiteral("AMOUNTOTHERIN1"));
    // A negative result means too much was paid. With a at 1,000, b at 100 and c at 1,100, D is
    // -200.
    const Currency dueD = a - b - c;
    const bool correction = h.Int(QStringLiteral("PEMBETULAN")) >= 1;
    // For a correction, the amount of the corrected return is taken off once more: D at -200 and a
    // stored 50 give F at -250. On a return that is not a correction, F is zero.
    const Currency dueF = correction ? dueD - h.Cur(QStringLiteral("JUMLAHPEMBETULAN")) : Currency();
    show(lblIIA, a);
    show(lblIIC, c);
    show(lblIID, dueD);
    show(lblIIF, dueF);
    if (edtItemTotal) {
        edtItemTotal->setText(ShownAmount(FModule->TotalItem(), true));
        edtServiceTotal->setText(ShownAmount(FModule->TotalService(), true));
    }

    // "Induk Bagian III": the luxury-goods tax.
    const Currency bmOwn = t.PPnBMPihakLain + d.Cur(QStringLiteral("PPNBMDIGUNGGUNG"));
    const Currency bmDue = bmOwn - d.Cur(QStringLiteral("SETORMUKABM"));
    // The balances as the window computes them stand in the module's totals.
    t.PPNPayable = dueD;
    t.PPnBMPayable = bmDue;
    show(lblBMSendiri, bmOwn);
    show(lblBMKurang, bmDue);
    show(lblBMPembetulan, correction ? bmDue - h.Cur(QStringLiteral("PEMBETULANOUT2")) : Currency());

    // An over-payment may be compensated or refunded; which line decides is the clerk's choice.
    const Currency decisive = FModule->IsLebihBayarPembetulan() ? (correction ? dueF : dueD) : dueD;
    RunGuarded([&] { EnableOverpaymentChoices(decisive < Currency()); });
}

// Shows or hides the year column and brings the check box into line with it, so it can be called
// from the box's own handler as well as from elsewhere.
void Tfrm1106::ShowYearToDate(bool show)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblYearTitle, lblExportDPPYear, lblOtherDPPYear, lblCollectorDPPYear,
                                                      lblNotCollectedDPPYear, lblExemptDPPYear, lblTotalDPPYear,
                                                      lblTdkTerutangYear, lblAllDeliveriesYear})
        w->setVisible(show);
    if (chkYearToDate->isChecked() != show) {
        // Setting the tick would emit toggled, whose handler tells the module and calls this
        // method again. With the signals blocked, the tick just follows.
        const QSignalBlocker quiet(chkYearToDate);
        chkYearToDate->setChecked(show);
    }
    if (show)
        ShowInduk1111Totals();
}

// Rows still open are posted first, so that their amounts are in the totals being copied. Both
// calls may throw, and the caller's RunGuarded takes that; FChanged is raised only once the copy
// is done.
void Tfrm1106::CopyTotalsToReturn()
{
    PostPendingRows();
    FModule->CopyTotalsToHeader();
    FChanged = true;
    ShowHeader();
}

// Sets up one of the two grids over its model. Clicks, title clicks and row changes all pass the
// grid on, and the shared handlers find the list and the model that belong to it through ListOf
// and ModelOf.
QTableView* Tfrm1106::BuildGrid(const char* name, TPPNRowsModel* model, TPPNCheckDelegate* delegate)
{
    auto* grid = new QTableView(this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setItemDelegate(delegate);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = 0; c < model->columnCount(); ++c) {
        const TPPNGridColumn& col = model->Column(c);
        const int titleWidth = grid->fontMetrics().horizontalAdvance(col.Title) + 16;
        // A column without a width of its own starts from 90 pixels and grows to fit its title: a
        // title of 120 pixels plus 16 gives 136. A box column keeps its given width even when the
        // title is longer, so a width of 30 stays 30.
        grid->setColumnWidth(c, std::max(col.Width > 0 ? col.Width : 90, IsBox(col.Kind) ? 0 : titleWidth));
        grid->setColumnHidden(c, !col.Shown);
    }
    // Lets eventFilter see the keys before the grid does, which is how it handles Space, the
    // document type list and the columns that take no text.
    grid->installEventFilter(this);
    connect(grid, &QTableView::clicked, this, [this, grid](const QModelIndex& index) {
        GridCellClick(grid, index.row(), index.column());
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid](int column) { RunGuarded([&] { GridTitleClick(grid, column); }); });
    // The selection model comes into being with setModel, so this connection has to follow it.
    // Giving the grid another model later would replace the selection model and lose the
    // connection.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, grid] { CurrentRowChanged(grid); });
    return grid;
}

// Builds the pop-up menu of one grid: commands for the current row, tick items that show or hide
// columns, and a submenu of sort orders. The sort items go through the same path as a click on a
// title.
QMenu* Tfrm1106::BuildGridMenu(QTableView* grid, const char* name, bool output)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    TPPNRowsModel& model = ModelOf(grid);
    // Every action is a child of the pop-up menu, also when it is placed in the submenu, so one
    // search from the menu finds them all by name.
    const auto item = [menu](QMenu* into, const char* itemName, const QString& caption) {
        auto* a = new QAction(caption, menu);
        a->setObjectName(QString::fromLatin1(itemName));
        into->addAction(a);
        return a;
    };
    QAction* show = item(menu, output ? "MenampilkanFaktur1" : "MenampilkanFaktur2", QStringLiteral("Menampilkan Faktur"));
    connect(show, &QAction::triggered, this, [this, grid] { RunGuarded([&] { ShowDocument(grid); }); });
    QAction* reset = item(menu, output ? "SetkeDefaultPajak1" : "SetkeDefaultPajak2", QStringLiteral("Set ke Default Pajak"));
    connect(reset, &QAction::triggered, this, [this, grid] { RunGuarded([&] { ResetTaxType(grid); }); });
    QAction* resetAll = item(menu, output ? "SetSemuakeDefaultPajak1" : "SetSemuakeDefaultPajak2",
                             QStringLiteral("Set Semua ke Default Pajak"));
    connect(resetAll, &QAction::triggered, this, [this] { RunGuarded([this] { ResetAllTaxTypes(); }); });
    AddPrintItems(menu, grid, output, reset);
    menu->addSeparator();
    const auto addColumns = [&](const TColumnItem* items, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const TColumnItem& ci = items[i];
            QAction* a = item(menu, ci.Name, QString::fromLatin1(ci.Caption));
            a->setCheckable(true);
            a->setProperty("GridField", QString::fromLatin1(ci.Field));
            const int column = model.ColumnOf(QString::fromLatin1(ci.Field));
            // The first tick is set before the handler is connected, so it does not resize a
            // column or move the current cell.
            a->setChecked(column >= 0 && model.Column(column).Shown);
            connect(a, &QAction::toggled, this, [grid, column, width = ci.Width, field = QString::fromLatin1(ci.Field)](bool on) {
                if (column < 0)
                    return;
                grid->setColumnHidden(column, !on);
                // The given width is applied when the column is shown. The NPWP column gets it
                // when hidden too, so it is already at 100 pixels the next time it appears.
                if (width > 0 && (on || field == QLatin1String("NPWP")))
                    grid->setColumnWidth(column, width);
                // Going to the new column scrolls it into view. Without a current cell the row is
                // -1, which max turns into 0, the first row.
                if (on && grid->model()->rowCount() > 0)
                    grid->setCurrentIndex(grid->model()->index(std::max(0, grid->currentIndex().row()), column));
            });
        }
    };
    if (output)
        addColumns(OutputColumnItems, std::size(OutputColumnItems));
    else
        addColumns(InputColumnItems, std::size(InputColumnItems));
    QMenu* sort = menu->addMenu(QStringLiteral("Diurutkan menurut"));
    sort->setObjectName(QString::fromLatin1(output ? "Diurutkanmenurut1" : "Diurutkanmenurut2"));
    auto* group = new QActionGroup(sort);
    group->setExclusive(true);
    const auto addSorts = [&](const TSortItem* items, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const TSortItem& si = items[i];
            QAction* a = item(sort, si.Name, QString::fromLatin1(si.Caption));
            a->setCheckable(true);
            group->addAction(a);
            const QString field = QString::fromLatin1(si.Field);
            a->setChecked(field.isEmpty());
            // Listens to triggered and not to toggled. GridTitleClick ticks these items itself,
            // and setChecked emits toggled but not triggered, so the sort does not start a second
            // time.
            connect(a, &QAction::triggered, this, [this, grid, field] {
                RunGuarded([&] {
                    if (field.isEmpty()) {
                        SortByTaxDate(grid);
                        return;
                    }
                    const int column = ModelOf(grid).ColumnOf(field);
                    if (column < 0)
                        return;
                    // A column the clerk has hidden is shown before sorting by it, so that the
                    // order can be seen in the grid.
                    grid->setColumnHidden(column, false);
                    if (grid->model()->rowCount() > 0)
                        grid->setCurrentIndex(grid->model()->index(std::max(0, grid->currentIndex().row()), column));
                    GridTitleClick(grid, column);
                });
            });
        }
    };
    if (output)
        addSorts(OutputSortItems, std::size(OutputSortItems));
    else
        addSorts(InputSortItems, std::size(InputSortItems));
    // The two commands for a single row need a row to work on, so they are greyed out over an
    // empty grid. The state is set at each opening, as the number of rows may have changed since
    // the last.
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, menu, show, reset](const QPoint& at) {
        const bool any = grid->model()->rowCount() > 0;
        show->setEnabled(any);
        reset->setEnabled(any);
        menu->popup(grid->viewport()->mapToGlobal(at));
    });
    return menu;
}

// Connects the module's events to the window. The handlers capture this without a check, which
// holds because the window owns the module and the module does not outlive it.
void Tfrm1106::BindModule()
{
    TdmPPN1106& dm = *FModule;
    dm.OnFocusPPNNo = [this](QObject*) {
        edtNOSPT->show();
        edtNOSPT->setFocus();
    };
    dm.OnSetDataIsValid = [this](QObject*, bool valid) {
        lblIsValid->setText(valid ? QStringLiteral("Valid") : QStringLiteral("InValid"));
    };
    dm.OnSetPPNNo = [this](QObject*, const QString& text) {
        // The old value is put back instead of false. The event may arrive while ShowHeader is
        // filling the controls, and clearing the flag here would make the rest of that filling
        // look like typing.
        const bool filling = FFilling;
        FFilling = true;
        edtNOSPT->setText(text);
        FFilling = filling;
    };
    const auto confirm = [this](QObject*, const QString& message, bool& answer) {
        // Any result other than OK counts as a refusal, including closing the message without
        // choosing a button.
        answer = MessageDlg(message, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    dm.OnGetContinueSave = confirm;
    dm.OnOverPembetulan = confirm;
    dm.OnFocusToPeriod = [this](QObject*) {
        cboToPeriod->show();
        cboToPeriod->setFocus();
    };
    dm.OnSetWajibPajak = [this](QObject*, bool liable) { SetWajibPajak(liable); };
    dm.OnConfirmLocking = [](QObject*, const QString& message, TdmPPN1106::TLockAnswer& answer) {
        const TModalResult r = MessageDlg(message, TMsgDlgType::mtConfirmation, mbYes | mbNo | mbYesToAll);
        // Yes to all and Yes are kept apart so that the module can stop asking. Whatever else
        // closes the message falls through to No.
        answer = r == mrYesToAll ? TdmPPN1106::TLockAnswer::YesToAll
                 : r == mrYes    ? TdmPPN1106::TLockAnswer::Yes
                                 : TdmPPN1106::TLockAnswer::No;
    };
    dm.OnSetEnabledPeriod = [this](QObject*, bool isCorrection) { SetEnabledPeriod(isCorrection); };
    dm.OnSetMasterAmount = [this](QObject*) { ShowInduk1111Totals(); };
    // Whether the figures up to this period are on screen: the opening balances then count in them.
    dm.OnShowPPNTotal = [this](QObject*, const QString&, bool& answer) { answer = chkYearToDate->isChecked(); };
    dm.OnShowPPNBMTotal = [this](QObject*, const QString&, bool& answer) { answer = chkYearToDate->isChecked(); };
    dm.OnSetTotalAmount = [this](QObject*) { ShowInduk1111Totals(); };
    dm.OnSet1195BMTotal = [this](QObject*) { ShowOpeningBalances(); };
    dm.OnChangePPNYear = [this](QObject*) { ShowOpeningBalances(); };
    dm.OnSetUseRoleTaxIn1 = [this](QObject*, bool use) { SetUseRoleTaxIn1(use); };
    dm.OnSetPembetulan = [this](QObject*, bool isCorrection) { SetPembetulan(isCorrection); };
    dm.OnSetTipePKP = [this](QObject*) { SetTipePKP(); };
    dm.OnSetJumlahPembetulan = [this](QObject*) { SetJumlahPembetulan(); };
    dm.OnSetLebihBayarPembetulan = [this](QObject*) { SetLebihBayarPembetulan(); };
    dm.OnSetPPNType = [this](QObject*) { SetPPNType(); };
    dm.OnTransactionChanged = [this](QObject*) { TransactionChanged(); };
}

// ---- showing the return

void Tfrm1106::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    PageControl1->setCurrentWidget(tsCompany);
    edtNOSPT->setFocus();
}

// Fills the header, the company page and the typed amounts from the module, then has the dependent
// figures shown. It is also the way back after a refused entry, since it writes what the module
// holds over what was typed.
void Tfrm1106::ShowHeader()
{
    const bool filling = FFilling;
    FFilling = true;
    TPPNRecord& h = FModule->Header();
    if (h.IsNull(QStringLiteral("PPNDATE")))
        edtTglPajak->ClearDate();
    else
        edtTglPajak->SetDate(h.Date(QStringLiteral("PPNDATE")));
    // The text is set only when it differs. setText moves the cursor to the end, which would
    // disturb a clerk who is typing in the middle of the number.
    if (edtNOSPT->text() != FModule->PPNNo())
        edtNOSPT->setText(FModule->PPNNo());
    edtTahun->setText(h.IsNull(QStringLiteral("PPNYEAR")) ? QString() : QString::number(h.Int(QStringLiteral("PPNYEAR"))));
    // A month outside 1 to 12 is not found and gives index -1, which leaves the box empty.
    // ApplyPeriod ignores that index, so an empty box is not stored.
    cboFromPeriod->setCurrentIndex(cboFromPeriod->findData(h.Int(QStringLiteral("FROMPERIOD"))));
    cboToPeriod->setCurrentIndex(cboToPeriod->findData(h.Int(QStringLiteral("TOPERIOD"))));
    edtPembetulan->setText(QString::number(h.Int(QStringLiteral("PEMBETULAN"))));
    for (auto [edit, column] : {std::pair{edtNamaPKP, "PKPNAME"}, std::pair{edtNPWP, "NPWP"}, std::pair{edtKota, "CITY"},
                                std::pair{edtKodeArea, "AREACODE"}, std::pair{edtPhone, "PHONENO"}, std::pair{edtFax, "HPNO"},
                                std::pair{edtUsaha, "JENISUSAHA"}, std::pair{edtKLU, "KLU"},
                                std::pair{edtKodeCabang, "BRANCHCODE"}, std::pair{editSeparator, "SEPARATORTAX"}}) {
        const QString text = h.Text(QString::fromLatin1(column));
        if (edit->text() != text)
            edit->setText(text);
    }
    if (mmAlamat->toPlainText() != h.Text(QStringLiteral("ADDRESS")))
        mmAlamat->setPlainText(h.Text(QStringLiteral("ADDRESS")));
    chkWajibPajak->setChecked(h.Int(QStringLiteral("WAJIBPAJAK")) == 1);
    TPPNRecord& d = FModule->Detail();
    // The field that has the focus keeps its text, as the clerk may be in the middle of an amount
    // that has not been parsed yet.
    for (auto [edit, column] : {std::pair{edtDPPDigunggung, "DPPDIGUNGGUNG"}, std::pair{edtPPNDigunggung, "PPNDIGUNGGUNG"},
                                std::pair{edtPPnBMDigunggung, "PPNBMDIGUNGGUNG"}})
        if (!edit->hasFocus())
            edit->setText(ShownAmount(d.Cur(QString::fromLatin1(column)), true));
    if (!edtBag1TdkTerutang->hasFocus())
        edtBag1TdkTerutang->setText(ShownAmount(h.Cur(QStringLiteral("PPNTDKTERUTANG")), true));
    // Gives back the earlier value, so a call made from within another filling leaves that one
    // still marked.
    FFilling = filling;
    ShowBound();
    ShowOpeningBalances();
    ShowInduk1111Totals();
}

// Reloads both grids and returns the current cell to where it was. If the rows have become fewer,
// the last one is taken: row 9 in a list now holding 7 rows becomes row 6, counted from 0.
void Tfrm1106::ShowRows()
{
    SetWajibPajak(FModule->Header().Int(QStringLiteral("WAJIBPAJAK")) == 1);
    for (QTableView* grid : {DBGrid1View, dbg1106B}) {
        const QModelIndex at = grid->currentIndex();
        ModelOf(grid).Reload();
        const int rows = grid->model()->rowCount();
        if (rows > 0 && at.isValid())
            grid->setCurrentIndex(grid->model()->index(std::min(at.row(), rows - 1), at.column()));
    }
}

void Tfrm1106::SetWajibPajak(bool liable)
{
    ShowLuxuryTaxColumns(liable);
}

void Tfrm1106::SetEnabledPeriod(bool isCorrection)
{
    // A correction belongs to the period of the return it corrects, so the year and both months
    // are locked and shaded for it.
    for (QWidget* w : std::initializer_list<QWidget*>{edtTahun, cboFromPeriod, cboToPeriod}) {
        // A second month that is hidden in a visible window is skipped. Before the window is
        // shown, isVisible is false for every child, so the window's own state has to be asked as
        // well.
        if (w == cboToPeriod && !w->isVisible() && isVisible())
            continue;
        w->setEnabled(!isCorrection);
        // The selector is built from the widget's class name, as in "QComboBox { ... }". An empty
        // style sheet gives the widget its normal look back.
        w->setStyleSheet(isCorrection ? QStringLiteral("%1 { %2 }").arg(QString::fromLatin1(w->metaObject()->className()),
                                                                          DisabledShade)
                                      : QString());
    }
}

// ---- typed values

void Tfrm1106::ApplyHeaderText(const QString& column, const QString& text)
{
    // Runs for each key stroke in the company fields. While the module accepts the text, the
    // controls are left alone; on a refusal, ShowHeader restores the stored text.
    if (FFilling)
        return;
    FChanged = true;
    if (!RunGuarded([&] { FModule->SetHeaderValue(column, text); }))
        ShowHeader();
}

void Tfrm1106::ApplyPeriod(QComboBox* combo, const QString& column)
{
    if (FFilling || combo->currentIndex() < 0)
        return;
    const int month = combo->currentData().toInt();
    // Enter, the loss of focus and CommitOpenEditor can all bring the same month here. The first
    // stores it, and the later ones find it in the header and stop.
    if (month == FModule->Header().Int(column))
        return;
    FChanged = true;
    RunGuarded([&] { FModule->SetHeaderValue(column, month); });
    ShowHeader();
    ShowRows();
}

// Stores the year when the field is left, or from CommitOpenEditor before a save. Afterwards the
// header and rows are shown again, whether or not the module took the value.
void Tfrm1106::ApplyYear()
{
    if (FFilling)
        return;
    bool ok = false;
    const int year = edtTahun->text().trimmed().toInt(&ok);
    if (ok && year == FModule->Header().Int(QStringLiteral("PPNYEAR")))
        return;
    FChanged = true;
    RunGuarded([&] {
        // Thrown inside RunGuarded, so a text that is not a number gets the same kind of message
        // as a value the module refuses. "20x5" fails the conversion, and so does an empty text.
        if (!ok)
            throw Exception(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + edtTahun->text() + QLatin1Char('\'')}));
        FModule->SetHeaderValue(QStringLiteral("PPNYEAR"), year);
    });
    ShowHeader();
    ShowRows();
}

// Shared by the three lump-sum amounts below the sales grid. An amount that cannot be parsed
// leaves the stored one in place.
void Tfrm1106::ApplyDetailAmount(QLineEdit* edit, const QString& column)
{
    if (FFilling)
        return;
    RunGuarded([&] {
        const Currency amount = ParseEnteredAmount(edit->text(), true);
        if (amount == FModule->Detail().Cur(column) && !FModule->Detail().IsNull(column))
            return;
        FChanged = true;
        FModule->SetDetailValue(column, QVariant::fromValue(amount));
    });
    // Written back in every case: an accepted amount gets its grouping again, and a refused text
    // is replaced by the stored amount.
    edit->setText(ShownAmount(FModule->Detail().Cur(column), true));
    ShowInduk1111Totals();
}

void Tfrm1106::SetRowText(TPPNList& list, int row, const QString& field, const QString& text)
{
    RunGuarded([&] {
        // Opens the row first, because the setters below are given the list without a row number
        // and so work on the row under edit.
        FModule->EditRow(list, row);
        FChanged = true;
        const TPPNListRow& r = list.Rows.at(std::size_t(row));
        // A lambda, so that the text is read as a date for the two date fields alone; the name of
        // a document type would otherwise fail here. An empty text clears the date, and an
        // impossible one makes StrToDate throw.
        const auto date = [&text]() -> TDateTime { return text.trimmed().isEmpty() ? TDateTime() : StrToDate(text.trimmed()); };
        if (field == QLatin1String("TglPajak"))
            FModule->SetRowTaxDate(list, date());
        else if (field == QLatin1String("TglSSP"))
            FModule->SetRowTglSSP(list, date());
        else if (field == QLatin1String("AddNoPajak"))
            FModule->SetRowTaxNumber(list, text.trimmed(), r.TaxNo);
        else if (field == QLatin1String("TaxNo"))
            FModule->SetRowTaxNumber(list, r.AddNoPajak, text.trimmed());
        else if (field == QLatin1String("strDocType"))
            FModule->SetRowStrDocType(list, text);
    });
    // The model shows the row as the module holds it (a refused text goes back).
    QTimer::singleShot(0, this, [this] {
        for (QTableView* grid : {DBGrid1View, dbg1106B})
            grid->viewport()->update();
    });
}

// Brings in whatever is still being typed, since a key or button can start a save before the focus
// has left the field. Save and Run call it before anything else. It returns false when the
// compensation period is refused; the other entries do not affect the result.
bool Tfrm1106::CommitOpenEditor()
{
    // A cell editor hands its text over as the focus goes back to its grid.
    for (QTableView* grid : {DBGrid1View, dbg1106B}) {
        // Asked again for each grid, as giving the focus to the first one changes the answer.
        // Letting the events run lets the editor finish handing over its text before the rows are
        // read.
        QWidget* focused = QApplication::focusWidget();
        if (focused && grid->isAncestorOf(focused) && focused != grid) {
            grid->setFocus();
            QApplication::processEvents();
        }
    }
    ApplyPeriod(cboFromPeriod, QStringLiteral("FROMPERIOD"));
    ApplyPeriod(cboToPeriod, QStringLiteral("TOPERIOD"));
    ApplyYear();
    for (auto [edit, column] : {std::pair{edtDPPDigunggung, "DPPDIGUNGGUNG"}, std::pair{edtPPNDigunggung, "PPNDIGUNGGUNG"},
                                std::pair{edtPPnBMDigunggung, "PPNBMDIGUNGGUNG"}})
        if (edit->hasFocus())
            ApplyDetailAmount(edit, QString::fromLatin1(column));
    // Emitting the signal runs the same handler as leaving the field would, with its checks for an
    // empty or unchanged date.
    if (edtTglPajak->hasFocus())
        Q_EMIT edtTglPajak->editingFinished();
    if (edtBag1TdkTerutang->hasFocus())
        Q_EMIT edtBag1TdkTerutang->editingFinished();
    for (const TBound& b : FBound)
        if (b.Edit->hasFocus())
            ApplyBound(b.Edit);
    if (edtPembetulan07->hasFocus())
        ApplyPembetulan07();
    if (cbKompensasiKe->hasFocus() || edtKompensasiKe->hasFocus())
        return RunGuarded([this] { StoreKompensasiPeriod(true); });
    return true;
}

// ---- the grids

TPPNList& Tfrm1106::ListOf(QTableView* grid)
{
    // Any grid other than the purchase grid counts as the sales grid, here and in the other
    // helpers that take a grid.
    return grid == dbg1106B ? FModule->PurchaseList() : FModule->SalesList();
}

TPPNRowsModel& Tfrm1106::ModelOf(QTableView* grid) { return grid == dbg1106B ? *FInModel : *FOutModel; }

// Each tax class has its own box column, and the row holds a single class number, so ticking one
// box clears the former. A click on class 3 in a row of class 1 makes it 3; a second click makes
// it -1, which is no class.
void Tfrm1106::ToggleOutputTaxType(int row, int column)
{
    TPPNList& list = FModule->SalesList();
    const int classNo = FOutModel->Column(column).ClassNo;
    FModule->EditRow(list, row);
    FChanged = true;
    FModule->SetRowTaxType(list, list.Rows.at(std::size_t(row)).TaxType == classNo ? -1 : classNo);
}

void Tfrm1106::ToggleInputTaxType(int row, int column)
{
    TPPNList& list = FModule->PurchaseList();
    const int classNo = FInModel->Column(column).ClassNo;
    FModule->EditRow(list, row);
    FChanged = true;
    FModule->SetRowTaxType(list, list.Rows.at(std::size_t(row)).TaxType == classNo ? -1 : classNo);
}

// Serves both a mouse click and the Space key. Kinds without a box return before the row is
// opened, so clicking through text cells leaves no row under edit.
void Tfrm1106::GridCellClick(QTableView* grid, int row, int column)
{
    TPPNRowsModel& model = ModelOf(grid);
    if (row < 0 || row >= model.rowCount() || column < 0 || column >= model.columnCount())
        return;
    const TPPNGridColumn& c = model.Column(column);
    TPPNList& list = ListOf(grid);
    RunGuarded([&] {
        switch (c.Kind) {
        case TKind::Check:
            if (grid == dbg1106B)
                ToggleInputTaxType(row, column);
            else
                ToggleOutputTaxType(row, column);
            break;
        case TKind::TaxFlag: {
            const TPPNListRow& r = list.Rows.at(std::size_t(row));
            const bool first = c.Field == QLatin1String("TypeTax1");
            const int type = first ? r.Tax1DataType : r.Tax2DataType;
            // The flag turns between 0 and 1. Values from 2 up are not for the clerk to switch,
            // and returning here keeps the row from being opened for nothing.
            if (type >= 2)
                return;
            FModule->EditRow(list, row);
            FChanged = true;
            if (first)
                FModule->SetRowTax1DataType(list, type == 1 ? 0 : 1);
            else
                FModule->SetRowTax2DataType(list, type == 1 ? 0 : 1);
            break;
        }
        case TKind::SSP:
            FModule->EditRow(list, row);
            FChanged = true;
            FModule->SetRowIsSSP(list, !list.Rows.at(std::size_t(row)).IsSSP);
            break;
        default: return;
        }
    });
    grid->viewport()->update();
}

void Tfrm1106::PostOutputRow()
{
    // Posting is asked for only when a row is open, so callers may use this freely. The repaint
    // follows in either case.
    if (FModule->SalesList().Current != -1)
        FModule->PostRow(FModule->SalesList());
    DBGrid1View->viewport()->update();
}

void Tfrm1106::PostInputRow()
{
    if (FModule->PurchaseList().Current != -1)
        FModule->PostRow(FModule->PurchaseList());
    dbg1106B->viewport()->update();
}

void Tfrm1106::PostPendingRows()
{
    // Posts the sales row first. An exception from it passes to the caller, and the purchase row
    // then stays open.
    PostOutputRow();
    PostInputRow();
}

void Tfrm1106::CurrentRowChanged(QTableView* grid)
{
    // Leaving a row posts it, as a data grid does.
    TPPNList& list = ListOf(grid);
    const int row = grid->currentIndex().row();
    // The open row is posted once the current cell is on another one. With row 4 open, a move to
    // row 5 posts it, and a change that ends on row 4 leaves it open.
    if (list.Current != -1 && list.Current != row)
        RunGuarded([&] { grid == dbg1106B ? PostInputRow() : PostOutputRow(); });
}

bool Tfrm1106::SortDescending(QTableView* grid) const { return (grid == dbg1106B ? FTagSortIn : FTagSortOut) == 1; }

int Tfrm1106::SortedColumn(QTableView* grid) const { return grid == dbg1106B ? FSortedIn : FSortedOut; }

// Sorts a grid by a column, for clicks on a title and for the sort menu. A column without a sort
// field leaves the remembered column and direction as they are.
void Tfrm1106::GridTitleClick(QTableView* grid, int column)
{
    TPPNRowsModel& model = ModelOf(grid);
    if (column < 0 || column >= model.columnCount())
        return;
    const TPPNGridColumn& c = model.Column(column);
    int& tag = grid == dbg1106B ? FTagSortIn : FTagSortOut;
    int& sorted = grid == dbg1106B ? FSortedIn : FSortedOut;
    // The same title again turns the direction; another title keeps it.
    if (!c.SortField.isEmpty()) {
        // If column 3 is sorted ascending, clicking it again makes the tag 1, descending. Clicking
        // column 5 next keeps the tag at 1, so that column starts descending too.
        if (sorted == column)
            tag = tag == 1 ? 0 : 1;
        sorted = column;
    }
    // The sort item of the column's field is ticked.
    QMenu* menu = grid == dbg1106B ? popGridTaxIn1 : popGridTaxOut1;
    const TSortItem* items = grid == dbg1106B ? InputSortItems : OutputSortItems;
    const std::size_t count = grid == dbg1106B ? std::size(InputSortItems) : std::size(OutputSortItems);
    for (std::size_t i = 0; i < count; ++i)
        if (QString::fromLatin1(items[i].Field).compare(c.Field, Qt::CaseInsensitive) == 0)
            if (auto* a = menu->findChild<QAction*>(QString::fromLatin1(items[i].Name)))
                a->setChecked(true);
    // Current is a row position and would point to another row once the list is reordered, so the
    // open row is posted first. If that fails, the exception stops the sort.
    grid == dbg1106B ? PostInputRow() : PostOutputRow();
    bool descending = tag == 1;
    // The SSP column of the sales grid runs against the tag: a tag of 0 sorts it descending.
    if (grid != dbg1106B && c.Field == QLatin1String("SSP"))
        descending = !descending;
    TPPNList& list = ListOf(grid);
    if (grid == dbg1106B) {
        FModule->OrderIn1 = c.SortField;
        FModule->DescIn1 = descending;
    } else {
        FModule->OrderOut1 = c.SortField;
        FModule->DescOut1 = descending;
    }
    FModule->SortList(list, c.SortField, descending);
    model.Reload();
    if (model.rowCount() > 0)
        grid->setCurrentIndex(model.index(0, column));
}

void Tfrm1106::SortByTaxDate(QTableView* grid)
{
    int& sorted = grid == dbg1106B ? FSortedIn : FSortedOut;
    // No column counts as sorted any more, so the next title click does not turn the direction.
    // This order itself keeps the direction last in use, however often it is chosen.
    sorted = -1;
    grid == dbg1106B ? PostInputRow() : PostOutputRow();
    const bool descending = SortDescending(grid);
    if (grid == dbg1106B) {
        FModule->OrderIn1 = QStringLiteral("strOrder");
        FModule->DescIn1 = descending;
    } else {
        FModule->OrderOut1 = QStringLiteral("strOrder");
        FModule->DescOut1 = descending;
    }
    FModule->SortList(ListOf(grid), QStringLiteral("strOrder"), descending);
    ModelOf(grid).Reload();
    if (grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 0));
}

void Tfrm1106::ResetTaxType(QTableView* grid)
{
    TPPNList& list = ListOf(grid);
    const int row = grid->currentIndex().row();
    if (list.Rows.empty() || row < 0)
        return;
    // The open row is posted before the reset, so its edits are stored and no row is left half
    // edited while the module sets the default class.
    grid == dbg1106B ? PostInputRow() : PostOutputRow();
    FChanged = true;
    if (grid == dbg1106B)
        FModule->ResetPurchaseRowTaxType(row, true);
    else
        FModule->ResetSalesRowTaxType(row, true);
    grid->viewport()->update();
}

void Tfrm1106::ResetAllTaxTypes()
{
    // Both lists are cleared of open rows, because the reset goes over all rows. The grids and
    // totals are then shown anew, as any of them may have changed.
    PostOutputRow();
    PostInputRow();
    FChanged = true;
    FModule->ResetAllTaxTypes();
    ShowRows();
    ShowInduk1111Totals();
}

// Opens the invoice or return behind the current row in its own page. Which of the four pages is
// taken depends on the grid and on IsInvoice: a return row in the sales grid with ReturId 57 opens
// the sales return page with the ID "57".
void Tfrm1106::ShowDocument(QTableView* grid)
{
    TPPNList& list = ListOf(grid);
    const int row = grid->currentIndex().row();
    if (row < 0 || row >= int(list.Rows.size()))
        return;
    const TPPNListRow& r = list.Rows[std::size_t(row)];
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    // The parameters belong to an object shared with other callers, so what an earlier call left
    // there is cleared before the new ones are set.
    pages->ClearParams();
    pages->Params().CallerHandle = Handle();
    pages->SetIDText(QString::number(r.IsInvoice ? r.InvoiceId : r.ReturId));
    const bool purchase = grid == dbg1106B;
    pages->ShowPage(r.IsInvoice ? (purchase ? QStringLiteral("TShowPage_PurchaseInvoice") : QStringLiteral("TShowPage_SalesInvoice"))
                                : (purchase ? QStringLiteral("TShowPage_PurchaseReturn") : QStringLiteral("TShowPage_SalesReturn")));
}

// Handles focus and keys that the widgets' own signals do not cover. Returning true swallows the
// event; everything else goes on to the base class.
bool Tfrm1106::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && !FFilling) {
        const auto amount = std::find(FAmountEdits.begin(), FAmountEdits.end(), watched);
        // On entry, "1,234.5" becomes "1234.5". A modified text is left alone: the clerk may be
        // coming back to an amount not yet stored, and rewriting it could lose what was typed.
        if (amount != FAmountEdits.end() && !(*amount)->isReadOnly() && !(*amount)->isModified()) {
            // The clerk edits the figure without its grouping; leaving the field shows it grouped again.
            const QString plain = FormatCurrUnits(QStringLiteral("###0.####"),
                                                  ParseEnteredAmount((*amount)->text(), true).Raw(), FormatSettings());
            if ((*amount)->text() != plain) {
                const bool filling = FFilling;
                FFilling = true;
                (*amount)->setText(plain);
                (*amount)->setModified(false);
                FFilling = filling;
            }
        }
    }
    if (watched == edtTahun && event->type() == QEvent::KeyPress) {
        // A year has no sign.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == QStringLiteral("+") || text == QStringLiteral("-"))
            return true;
    }
    if ((watched == cboFromPeriod || watched == cboToPeriod)) {
        auto* combo = static_cast<QComboBox*>(watched);
        const QString column = combo == cboFromPeriod ? QStringLiteral("FROMPERIOD") : QStringLiteral("TOPERIOD");
        if (event->type() == QEvent::KeyPress) {
            // Asked before the other keys, so that an Esc which restores a month is used up here
            // and does not also close the window.
            if (EscapeRestored(watched, event))
                return true;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ApplyPeriod(combo, column);
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening the box's own list and switching to another program also take the focus
            // away, but the clerk has not left the field. The delay lets the focus change finish
            // before the month is stored, as a message may open then.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QTimer::singleShot(0, this, [this, combo, column] { ApplyPeriod(combo, column); });
        }
    }
    if ((watched == cbKompensasiKe || watched == edtKompensasiKe) && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus taken back after a refusal leaves the other picker: that is not the clerk's.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !FRefocusing)
            QTimer::singleShot(0, this, [this, left = static_cast<QWidget*>(watched)] {
                // A refused target keeps the stored one; the clerk is taken back to the picker
                // before the message is shown, so that closing it returns there.
                RunGuarded([this, left] {
                    try {
                        StoreKompensasiPeriod(true);
                    } catch (...) {
                        // setFocus delivers the loss of focus of the other picker at once. The
                        // flag needs to be up only during this call, so that this loss does not
                        // start another check.
                        FRefocusing = true;
                        left->setFocus();
                        FRefocusing = false;
                        throw;
                    }
                });
            });
    }
    if ((watched == DBGrid1View || watched == dbg1106B) && event->type() == QEvent::KeyPress) {
        auto* grid = static_cast<QTableView*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex at = grid->currentIndex();
        // Combinations with Ctrl are left to the grid and the window.
        if (at.isValid() && !(key->modifiers() & Qt::ControlModifier)) {
            const TPPNGridColumn& c = ModelOf(grid).Column(at.column());
            if (key->key() == Qt::Key_Space && IsBox(c.Kind)) {
                GridCellClick(grid, at.row(), at.column());
                return true;
            }
            const QString text = key->text();
            const bool typed = !text.isEmpty() && text.at(0).isPrint() && key->key() != Qt::Key_Tab;
            if (c.Field == QLatin1String("strDocType") && typed) {
                // Any key opens the list of document types.
                grid->edit(at);
                // The delegate's editor has to be in place before its list can drop down, so the
                // opening waits for the next turn of the event loop. The key itself is swallowed
                // and does not reach the new editor.
                if (auto* combo = grid->findChild<QComboBox*>(QStringLiteral("cboDocType")))
                    QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
                return true;
            }
            // Without this, the grid would take the key as a start to editing or as a search that
            // jumps to another cell. The check boxes and computed columns are meant to ignore
            // letters and digits.
            if (typed && c.Kind != TKind::Editable)
                return true;
            // Needs a test of its own, because the Delete key brings no printable text and so does
            // not count as typed above.
            if (key->key() == Qt::Key_Delete && c.Kind != TKind::Editable)
                return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---- saving and moving

bool Tfrm1106::Save()
{
    CommitOpenEditor();
    // Posting and saving share one guard: if a row cannot be posted, the return is not saved.
    // FChanged then stays up, so the window still counts as unsaved.
    const bool saved = RunGuarded([&] {
        PostPendingRows();
        FModule->SaveRecord(true);
    });
    if (saved) {
        FChanged = false;
        // The figures up to this period count the return as now stored.
        if (FModule->IsShowTotal())
            RunGuarded([this] { FModule->LoadYearToDateTotals(); });
    }
    ShowHeader();
    ShowRows();
    return saved;
}

// The common frame for the moves that leave the current return. The step runs only after open rows
// are posted, and FChanged is lowered only if all of it succeeded. The window shows the module's
// state afterwards in both cases, which may be another return.
void Tfrm1106::Run(const std::function<void()>& step)
{
    CommitOpenEditor();
    // A step can open a message, and while that is handled a second click could start another
    // move. The buttons come back on after a failure too, since RunGuarded does not let the
    // exception through.
    const QList<QWidget*> buttons{Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel};
    for (QWidget* b : buttons)
        b->setEnabled(false);
    const bool done = RunGuarded([&] {
        PostPendingRows();
        step();
    });
    for (QWidget* b : buttons)
        b->setEnabled(true);
    if (done)
        FChanged = false;
    ShowHeader();
    ShowRows();
}

void Tfrm1106::SaveAndNew()
{
    Run([this] { FModule->SaveAndNew(true); });
}

void Tfrm1106::SaveAndNext()
{
    Run([this] { FModule->NextRecord(true); });
}

void Tfrm1106::SaveAndPrevious()
{
    Run([this] { FModule->PreviousRecord(true); });
}

bool Tfrm1106::HasUnsavedWork()
{
    // FChanged alone is not enough: a header put into edit by the module, or a row opened and not
    // yet posted, also holds something that closing would lose.
    return FChanged || FModule->Header().DataState == TPPNRecord::State::Edit || FModule->SalesList().Current != -1 ||
           FModule->PurchaseList().Current != -1;
}

void RegisterPPN1106Form()
{
    RegisterPageForm(QStringLiteral("Tfrm1106"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        // A missing, non-numeric or non-positive ID becomes -1, the value for no existing return:
        // "12" opens return 12, while an empty text and "0" both give -1. The source of a
        // correction is treated the same way.
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        const int source = page.Params().Int1;
        return CreateForm<Tfrm1106>(nullptr, GetIBDatabase(), GetCurrentUserID(), ok && id > 0 ? id : -1,
                                    source > 0 ? source : -1);
    });
}
