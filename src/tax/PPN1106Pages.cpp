// The pages of form 1111 in the VAT return window: the under- or over-payment ("Induk Bagian
// II") with what becomes of an over-payment, self-construction, the luxury-goods tax and the
// attachments ("Induk Bagian III"), the deemed input tax and compensations under the input grid,
// and the legends of the classification columns. Every value lives in the window's TdmPPN1106:
// a box writes its field through the module, a choice sets the module's property, and the
// module's events bring the states back whenever a return is loaded.

#include "tax/PPN1106Form.h"

#include "core/UtilityEvents.h"
#include "inventory/InventoryWindowParts.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106Grid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Bare declarations without a selector, because Figure and Shade each put them inside a rule of
// their own. Widgets shaded through either one therefore share the same grey.
const QString Disabled = QStringLiteral("background-color: rgb(228, 233, 226);");
// Two sections: the first serves zero and positive amounts, the second negative ones, each with up
// to four decimals. So 1234.5 reads as 1,234.5 and -1234.5 as (1,234.5), the same parentheses that
// captions such as "kurang atau (lebih) bayar" use for an over-payment.
const QString FigureFormat = QStringLiteral("#,##0.####;(#,##0.####)");

// Makes a label owned by the given widget, which deletes it along with itself. An ampersand in the
// text becomes a keyboard shortcut only when a buddy is given, since the shortcut moves the focus
// to that buddy. The name is copied by fromLatin1, so the pointer has to live no longer than the
// call, which the names composed at run time for the opening balances rely on.
QLabel* PageLabel(QWidget* owner, const char* name, const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text, owner);
    l->setObjectName(QString::fromLatin1(name));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// Makes a plain entry box that knows nothing of the record behind it. Bind, or a connection of its
// own, has to tie it to a column before what is typed gets anywhere. The amount flag governs the
// alignment only; parsing follows the kind given to Bind.
QLineEdit* Box(QWidget* owner, const char* name, int width = 150, bool amount = true)
{
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    if (amount)
        e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(width);
    return e;
}

// A date box is also a line edit, so it can be passed to Bind like the other boxes. ApplyBound and
// ShowBound cast it back to TDateEdit, which is valid only because the boxes bound as
// TBoundKind::Date all come from here.
TDateEdit* DateBox(QWidget* owner, const char* name)
{
    auto* e = new TDateEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    e->SetYearDigits(TYearDigits::dyFour);
    e->setMinimumWidth(110);
    return e;
}

// A computed figure: right-aligned, shaded as the fields the clerk cannot change.
QLabel* Figure(QWidget* owner, const char* name)
{
    auto* l = new QLabel(owner);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setStyleSheet(QStringLiteral("QLabel { %1 padding-right: 3px; }").arg(Disabled));
    l->setMinimumWidth(150);
    return l;
}

QRadioButton* Radio(QWidget* owner, const char* name, const QString& text)
{
    auto* r = new QRadioButton(text, owner);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QCheckBox* Check(QWidget* owner, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, owner);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLabel* Bold(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The rule is written for the widget's own class, for example "QLineEdit { background-color: ...
// }", so the grey does not spread to child widgets of other kinds. An empty style sheet gives the
// normal look back. It changes the colour only: callers that want the widget disabled call
// setEnabled themselves.
void Shade(QWidget* w, bool enabled)
{
    w->setStyleSheet(enabled ? QString()
                             : QStringLiteral("%1 { %2 }").arg(QString::fromLatin1(w->metaObject()->className()), Disabled));
}

// Formats a computed figure with parentheses around negatives. The bound entry boxes go through
// ShownAmount instead, edtPembetulan07 being the entry box that is shown with this one.
QString Shown(Currency v) { return FormatCurrUnits(FigureFormat, v.Raw(), FormatSettings()); }

} // namespace

// ---- the legends and the panel under the input grid

void Tfrm1106::BuildOutputLegend(QWidget* page, QVBoxLayout* into)
{
    auto* box = new QFrame(page);
    box->setObjectName(QStringLiteral("pnlKeteranganOut"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(24);
    grid->addWidget(Bold(PageLabel(box, "lblKeteranganOut", QStringLiteral("Keterangan"))), 0, 0);
    QLabel** labels[] = {&lbl1_3_1, &lbl1_3_2, &lbl1_3_3, &lbl1_3_4, &lbl1_3_5, &lbl1_3_6,
                         &lbl1_3_7, &lbl1_3_8, &lbl1_3_9, &lbl1_3_10, &lbl_I_2,  &lbl_I_3};
    const char* names[] = {"lbl1_3_1", "lbl1_3_2", "lbl1_3_3", "lbl1_3_4", "lbl1_3_5", "lbl1_3_6",
                           "lbl1_3_7", "lbl1_3_8", "lbl1_3_9", "lbl1_3_10", "lbl_I_2",  "lbl_I_3"};
    // The first four texts are left blank here because SetPPNType writes them, along with the
    // window's caption, when the return's type is set.
    const char* fixed[] = {"", "", "", "",
                           "II.5  Deemed Pajak Masukan", "II.6  Penyerahan Lainnya",
                           "II.7  Penyerahan yang PPN-nya Tidak Dipungut", "II.8  Penyerahan yang PPN-nya Dibebaskan",
                           "II.9  Penyerahan Aktiva (Pasal 16D UU PPN)", "I.1   Ekspor BKP Berwujud",
                           "I.2   Ekspor BKP Tidak Berwujud", "I.3   Ekspor BKP JKP"};
    for (int i = 0; i < 12; ++i) {
        *labels[i] = PageLabel(box, names[i], QString::fromLatin1(fixed[i]));
        // The lines run down each column before moving right. Index 5, for example, lands in row 1
        // + 5 % 4 = 2 and column 5 / 4 = 1, with row 0 kept for the heading.
        grid->addWidget(*labels[i], 1 + i % 4, i / 4);
    }
    grid->setColumnStretch(3, 1);
    into->addWidget(box);
}

// Builds the deemed-tax rows, the compensation rows and the legend under the input grid. The
// labels and boxes are kept in members because SetUseRoleTaxIn1 later enables the rates and
// amounts, and SetPPNType fills the three legend labels, which are created empty here.
void Tfrm1106::BuildInputPanel(QWidget* page, QVBoxLayout* into)
{
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("pnlPajakMasukan"));
    auto* row = new QVBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* left = new QGridLayout;
    left->setVerticalSpacing(2);
    cbPedoman = Check(panel, "cbPedoman",
                      QStringLiteral("Bagi PKP yang menggunakan &Pedoman Penghitungan Pengkreditan Pajak Masukan"));
    left->addWidget(cbPedoman, 0, 0, 1, 6);
    edtItemRate = Box(panel, "edtItemRate", 50);
    edtItemAmount = Box(panel, "edtItemAmount", 120);
    edtItemTotal = Box(panel, "edtItemTotal", 120);
    edtServiceRate = Box(panel, "edtServiceRate", 50);
    edtServiceAmount = Box(panel, "edtServiceAmount", 120);
    edtServiceTotal = Box(panel, "edtServiceTotal", 120);
    lblItem = PageLabel(panel, "lblItem", QStringLiteral("Penyerahan Barang Kena Pajak"), edtItemRate);
    lblService = PageLabel(panel, "lblService", QStringLiteral("Penyerahan Jasa Kena Pajak"), edtServiceRate);
    lblItemX = PageLabel(panel, "lblItemX", QStringLiteral("%  x  Rp"));
    lblServiceX = PageLabel(panel, "lblServiceX", QStringLiteral("%  x  Rp"));
    // Both rows have the same shape: label, rate, amount and total. The number in each tuple is
    // the grid row, and it also picks the object name of the equals sign, so 1 must stay with the
    // goods and 2 with the services.
    for (auto [r, label, rate, x, amount, total] :
         {std::tuple{1, lblItem, edtItemRate, lblItemX, edtItemAmount, edtItemTotal},
          std::tuple{2, lblService, edtServiceRate, lblServiceX, edtServiceAmount, edtServiceTotal}}) {
        left->addWidget(label, r, 0);
        left->addWidget(rate, r, 1);
        left->addWidget(x, r, 2);
        left->addWidget(amount, r, 3);
        left->addWidget(PageLabel(panel, r == 1 ? "lblItemIs" : "lblServiceIs", QStringLiteral("=")), r, 4);
        left->addWidget(total, r, 5);
        // The totals are not bound to a column. ShowBound fills them from the module's TotalItem
        // and TotalService, so the clerk can neither type in them nor reach them with the Tab key.
        total->setReadOnly(true);
        total->setEnabled(false);
        total->setFocusPolicy(Qt::NoFocus);
        Shade(total, false);
    }
    edtKompensasi = Box(panel, "edtKompensasi", 120);
    edtLain = Box(panel, "edtLain", 120);
    edtblnkompensasi = Box(panel, "edtblnkompensasi", 160, false);
    // Set before Bind is called, which leaves a limit other than the default as it finds it.
    edtblnkompensasi->setMaxLength(240);
    edtPM = Box(panel, "edtPM", 120);
    lblKompensasi = PageLabel(panel, "lblKompensasi", QStringLiteral("Kompensasi kelebihan PPN Masa Pajak sebelumnya"), edtKompensasi);
    lblLain = PageLabel(panel, "lblLain", QStringLiteral("Kompensasi kelebihan PPN pembetulan SPT PPN Masa Pajak"), edtLain);
    lblPM = PageLabel(panel, "lblPM", QStringLiteral("Hasil Penghitungan Kembali Pajak Masukan (PM) yang telah Dikreditkan"), edtPM);
    left->addWidget(lblKompensasi, 3, 0, 1, 3);
    left->addWidget(edtKompensasi, 3, 5);
    left->addWidget(lblLain, 4, 0, 1, 2);
    left->addWidget(edtblnkompensasi, 4, 2, 1, 2);
    left->addWidget(edtLain, 4, 5);
    left->addWidget(lblPM, 5, 0, 1, 4);
    left->addWidget(edtPM, 5, 5);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addStretch(1);
    row->addLayout(top);
    auto* legend = new QVBoxLayout;
    legend->setSpacing(1);
    legend->addWidget(Bold(PageLabel(panel, "lblKeteranganIn", QStringLiteral("Keterangan"))));
    auto* lines = new QHBoxLayout;
    lines->setSpacing(24);
    lblTaxB = PageLabel(panel, "lblTaxB", QString());
    lblTaxB1 = PageLabel(panel, "lblTaxB1", QString());
    lblTaxB2 = PageLabel(panel, "lblTaxB2", QString());
    for (QLabel* l : {lblTaxB, lblTaxB1, lblTaxB2}) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lines->addWidget(l);
    }
    lines->addStretch(1);
    legend->addLayout(lines);
    row->addLayout(legend);
    into->addWidget(panel);
    // The pairs turn the literals into plain pointers, so column names of different lengths fit in
    // one list. The false passed to Bind sends these amounts to the header record, while the
    // compensation note after the loop goes to the detail record.
    for (auto [edit, column] : {std::pair{edtItemRate, "ITEMRATEIN1"}, std::pair{edtItemAmount, "ITEMAMOUNTIN1"},
                                std::pair{edtServiceRate, "SERVICERATEIN1"}, std::pair{edtServiceAmount, "SERVICEAMOUNTIN1"},
                                std::pair{edtKompensasi, "AMOUNTBEFOREIN1"}, std::pair{edtLain, "AMOUNTOTHERIN1"},
                                std::pair{edtPM, "AMOUNTTAXIN1"}})
        Bind(edit, false, column, TBoundKind::Amount);
    Bind(edtblnkompensasi, true, "NOTESKOMPENSASI", TBoundKind::Text);
}

// ---- "Induk Bagian II"

QWidget* Tfrm1106::BuildInduk2Page()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsInduk2"));
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(3);
    grid->addWidget(Bold(PageLabel(page, "lblBagian2", QStringLiteral("II. PENGHITUNGAN PPN KURANG BAYAR/LEBIH BAYAR"))), 0, 0, 1, 4);
    lblIIA = Figure(page, "lblIIA");
    DBEdit5 = Box(page, "DBEdit5");
    lblIIC = Figure(page, "lblIIC");
    lblIID = Figure(page, "lblIID");
    edtPembetulan07 = Box(page, "edtPembetulan07");
    lblIIF = Figure(page, "lblIIF");
    rb2D = Radio(page, "rb2D", QStringLiteral("Lebih bayar"));
    rb2F = Radio(page, "rb2F", QStringLiteral("Lebih bayar"));
    // This group holds just the two choices for lines D and F. Checking one unchecks the other,
    // and rb2DClick reads the pair through rb2F alone.
    auto* lines = new QButtonGroup(page);
    lines->addButton(rb2D);
    lines->addButton(rb2F);
    int r = 1;
    grid->addWidget(PageLabel(page, "lblA", QStringLiteral("A. Pajak Keluaran yg hrs dipungut sendiri")), r, 0);
    grid->addWidget(lblIIA, r++, 1);
    lblIIB = PageLabel(page, "lblB", QStringLiteral("&B. PPN Disetor Dimuka"), DBEdit5);
    grid->addWidget(lblIIB, r, 0);
    grid->addWidget(DBEdit5, r++, 1);
    grid->addWidget(PageLabel(page, "lblC", QStringLiteral("C. Pajak Masukan yg dapat diperhitungkan")), r, 0);
    grid->addWidget(lblIIC, r++, 1);
    grid->addWidget(PageLabel(page, "lblD", QStringLiteral("D. PPN kurang atau (lebih) bayar")), r, 0);
    grid->addWidget(lblIID, r, 1);
    grid->addWidget(rb2D, r++, 2);
    lblIIE = PageLabel(page, "lblE", QStringLiteral("&E. PPN kurang atau (lebih) bayar pada SPT yg dibetulkan"), edtPembetulan07);
    grid->addWidget(lblIIE, r, 0);
    grid->addWidget(edtPembetulan07, r++, 1);
    grid->addWidget(PageLabel(page, "lblF", QStringLiteral("F. PPN  kurang atau (lebih) bayar karena pembetulan")), r, 0);
    grid->addWidget(lblIIF, r, 1);
    grid->addWidget(rb2F, r++, 2);

    // The payment of an under-payment, or in the same place that of a correction.
    edtTglKurangBayar = DateBox(page, "edtTglKurangBayar");
    edtNTPP = Box(page, "edtNTPP", 160, false);
    edtTglPembetulan = DateBox(page, "edtTglPembetulan");
    edtNTPPPembetulan = Box(page, "edtNTPPPembetulan", 160, false);
    auto* paid = new QHBoxLayout;
    paid->addWidget(PageLabel(page, "lblLunas", QStringLiteral("Jumlah Kurang Bayar telah dilunasi tanggal")));
    paid->addWidget(edtTglKurangBayar);
    paid->addWidget(edtTglPembetulan);
    paid->addWidget(PageLabel(page, "lblNTPN", QStringLiteral("NTPN")));
    paid->addWidget(edtNTPP);
    paid->addWidget(edtNTPPPembetulan);
    paid->addStretch(1);
    grid->addLayout(paid, r++, 0, 1, 4);

    grpLebihBayar = new QGroupBox(QStringLiteral("Jumlah Lebih Bayar oleh :  "), page);
    grpLebihBayar->setObjectName(QStringLiteral("grpLebihBayar"));
    auto* choices = new QGridLayout(grpLebihBayar);
    choices->setVerticalSpacing(2);
    rbkompensasi = Radio(grpLebihBayar, "rbkompensasi", QStringLiteral("Dikompensasikan dengan PPN yang terutang dalam masa pajak berikutnya"));
    rbRestitusi = Radio(grpLebihBayar, "rbRestitusi", QStringLiteral("Dikembalikan (Restitusi)"));
    rbKompensasiKe = Radio(grpLebihBayar, "rbKompensasiKe", QStringLiteral("Dikompensasikan ke Masa Pajak"));
    // The three ways to use an over-payment form one exclusive group. SetRadio needs the group as
    // well, since it lifts the exclusiveness for a moment to leave no button checked.
    auto* how = new QButtonGroup(grpLebihBayar);
    for (QRadioButton* b : {rbkompensasi, rbRestitusi, rbKompensasiKe})
        how->addButton(b);
    cbKompensasiKe = new QComboBox(grpLebihBayar);
    cbKompensasiKe->setObjectName(QStringLiteral("cbKompensasiKe"));
    // The order matters because the position stands for the month: index 0 is month 1 and index 11
    // is month 12. StoreKompensasiPeriod adds one and SetTipePKP takes one away.
    for (const char* m : {"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus", "September",
                          "Oktober", "November", "Desember"})
        cbKompensasiKe->addItem(QString::fromLatin1(m));
    // No month chosen. rbKompensasiKeClick takes an index of -1 as the sign that it should propose
    // a target of its own.
    cbKompensasiKe->setCurrentIndex(-1);
    edtKompensasiKe = new QSpinBox(grpLebihBayar);
    edtKompensasiKe->setObjectName(QStringLiteral("edtKompensasiKe"));
    // A spin box stops at 99 unless told otherwise, so a four-digit year would be cut down to
    // that. The 0 at the low end stands for no year, and StoreKompensasiPeriod turns it into an
    // empty period.
    edtKompensasiKe->setRange(0, 9999);
    edtKompensasiKe->setMinimumWidth(80);
    choices->addWidget(rbkompensasi, 0, 0, 1, 4);
    choices->addWidget(rbRestitusi, 1, 0, 1, 4);
    choices->addWidget(rbKompensasiKe, 2, 0);
    choices->addWidget(cbKompensasiKe, 2, 1);
    choices->addWidget(edtKompensasiKe, 2, 2);
    auto* criteria = new QFrame(grpLebihBayar);
    criteria->setObjectName(QStringLiteral("pnlKriteria"));
    criteria->setFrameShape(QFrame::StyledPanel);
    auto* cg = new QGridLayout(criteria);
    cg->setVerticalSpacing(1);
    rbKriteria1 = Radio(criteria, "rbKriteria1", QStringLiteral("Prosedur biasa"));
    rbKriteria2 = Radio(criteria, "rbKriteria2", QStringLiteral("Pengembalian Pendahuluan"));
    rbKriteria3 = Radio(criteria, "rbKriteria3", QStringLiteral("Prosedur biasa"));
    rbKriteria4 = Radio(criteria, "rbKriteria4", QStringLiteral("Pengembalian Pendahuluan"));
    rbKriteria5 = Radio(criteria, "rbKriteria5", QStringLiteral("Pasal 9 ayat (4c) PPN dilakukan dengan Pengembalian Pendahuluan"));
    // The order is part of the contract: ClearRestitutionDetails uses a button's position in this
    // list to pick the module setter that clears it. Moving a button here without moving its entry
    // there would clear the wrong criterion.
    FCriteria = {rbKriteria1, rbKriteria2, rbKriteria3, rbKriteria4, rbKriteria5};
    // The criteria have a group apart from the three choices above, so picking a criterion does
    // not uncheck rbRestitusi, on which the criteria depend.
    auto* kinds = new QButtonGroup(criteria);
    for (QRadioButton* b : FCriteria) {
        kinds->addButton(b);
        // The criteria start disabled and open up once a refund is chosen, through
        // rbRestitusiClick or EnableOverpaymentChoices.
        b->setEnabled(false);
    }
    cg->addWidget(PageLabel(criteria, "lbl17C", QStringLiteral("Pasal 17C KUP")), 0, 0);
    cg->addWidget(rbKriteria1, 0, 1);
    cg->addWidget(rbKriteria2, 0, 2);
    cg->addWidget(PageLabel(criteria, "lbl17D", QStringLiteral("Pasal 17D KUP")), 1, 0);
    cg->addWidget(rbKriteria3, 1, 1);
    cg->addWidget(rbKriteria4, 1, 2);
    cg->addWidget(rbKriteria5, 2, 0, 1, 3);
    choices->addWidget(criteria, 3, 0, 1, 4);
    cbPKP4d = Check(grpLebihBayar, "cbPKP4d", QStringLiteral("PKP Pasal 9 ayat (4b) PPN"));
    choices->addWidget(cbPKP4d, 4, 0, 1, 4);
    choices->setColumnStretch(3, 1);
    grid->addWidget(grpLebihBayar, r++, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(r, 1);

    Bind(DBEdit5, false, "AMOUNTTAXOUT1", TBoundKind::Amount);
    Bind(edtTglKurangBayar, false, "TGLKURANGBAYAR", TBoundKind::Date);
    Bind(edtNTPP, false, "NTPPKURANGBAYAR", TBoundKind::Text);
    Bind(edtTglPembetulan, false, "TGLPEMBETULAN", TBoundKind::Date);
    Bind(edtNTPPPembetulan, false, "NTPPPEMBETULAN", TBoundKind::Text);
    return page;
}

// ---- "Induk Bagian III"

QWidget* Tfrm1106::BuildInduk3Page()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsInduk3"));
    auto* main = new QVBoxLayout(page);
    main->setSpacing(3);
    // self-construction
    auto* build = new QGridLayout;
    build->setVerticalSpacing(2);
    edtBuild = Box(page, "edtBuild");
    edtBuildDate = DateBox(page, "edtBuildDate");
    edtBuildNTPP = Box(page, "edtBuildNTPP", 160, false);
    edtPPNBuild = Box(page, "edtPPNBuild");
    build->addWidget(Bold(PageLabel(page, "lblBagian3", QStringLiteral("III. PPN TERUTANG ATAS KEGIATAN MEMBANGUN SENDIRI"))), 0, 0, 1, 6);
    build->addWidget(PageLabel(page, "lblBuild", QStringLiteral("Jumlah Dasar Pengenaan Pajak"), edtBuild), 1, 0);
    build->addWidget(edtBuild, 1, 1);
    build->addWidget(PageLabel(page, "lblBuildDate", QStringLiteral("Dilunasi tanggal"), edtBuildDate), 1, 2);
    build->addWidget(edtBuildDate, 1, 3);
    build->addWidget(PageLabel(page, "lblPPNBuild", QStringLiteral("PPN Terutang"), edtPPNBuild), 2, 0);
    build->addWidget(edtPPNBuild, 2, 1);
    build->addWidget(PageLabel(page, "lblBuildNTPP", QStringLiteral("NTPN"), edtBuildNTPP), 2, 2);
    build->addWidget(edtBuildNTPP, 2, 3);
    build->setColumnStretch(5, 1);
    main->addLayout(build);

    // the luxury-goods tax, for a return liable for it
    PanelBM1106 = new QFrame(page);
    PanelBM1106->setObjectName(QStringLiteral("PanelBM1106"));
    auto* bm = new QGridLayout(PanelBM1106);
    bm->setContentsMargins(0, 0, 0, 0);
    bm->setVerticalSpacing(2);
    DBEdit10 = Box(PanelBM1106, "DBEdit10");
    NvDBDateEdit1 = DateBox(PanelBM1106, "NvDBDateEdit1");
    DBEdit11 = Box(PanelBM1106, "DBEdit11", 160, false);
    DBEdit6 = Box(PanelBM1106, "DBEdit6");
    edtPembetulanBM07 = Box(PanelBM1106, "edtPembetulanBM07");
    edtTglkurangbayarBM = DateBox(PanelBM1106, "edtTglkurangbayarBM");
    edtNTTPBM = Box(PanelBM1106, "edtNTTPBM", 160, false);
    lblBMSendiri = Figure(PanelBM1106, "lblBMSendiri");
    lblBMKurang = Figure(PanelBM1106, "lblBMKurang");
    lblBMPembetulan = Figure(PanelBM1106, "lblBMPembetulan");
    int r = 0;
    bm->addWidget(Bold(PageLabel(PanelBM1106, "lblBagian4", QStringLiteral("IV. PEMBAYARAN KEMBALI PAJAK MASUKAN PKP GAGAL PRODUKSI"))), r++, 0, 1, 6);
    bm->addWidget(PageLabel(PanelBM1106, "lblPPNGagal", QStringLiteral("PPN Terutang"), DBEdit10), r, 0);
    bm->addWidget(DBEdit10, r, 1);
    bm->addWidget(PageLabel(PanelBM1106, "lblTglGagal", QStringLiteral("Dilunasi tanggal"), NvDBDateEdit1), r, 2);
    bm->addWidget(NvDBDateEdit1, r, 3);
    bm->addWidget(PageLabel(PanelBM1106, "lblNTTPGagal", QStringLiteral("NTPN"), DBEdit11), r, 4);
    bm->addWidget(DBEdit11, r++, 5);
    bm->addWidget(Bold(PageLabel(PanelBM1106, "lblBagian5", QStringLiteral("V. PAJAK PENJUALAN ATAS BARANG MEWAH"))), r++, 0, 1, 6);
    bm->addWidget(PageLabel(PanelBM1106, "lblBMSendiriTitle", QStringLiteral("PPn BM yang harus dipungut sendiri ")), r, 0);
    bm->addWidget(lblBMSendiri, r++, 1);
    bm->addWidget(PageLabel(PanelBM1106, "lblSetorMukaBM", QStringLiteral("PPn BM Disetor Dimuka "), DBEdit6), r, 0);
    bm->addWidget(DBEdit6, r++, 1);
    bm->addWidget(PageLabel(PanelBM1106, "lblBMKurangTitle", QStringLiteral("PPn BM yang kurang atau (lebih) bayar")), r, 0);
    bm->addWidget(lblBMKurang, r++, 1);
    bm->addWidget(PageLabel(PanelBM1106, "lblPembetulanBM07", QStringLiteral("PPn BM kurang atau (lebih) bayar SPT dibetulkan"), edtPembetulanBM07), r, 0);
    bm->addWidget(edtPembetulanBM07, r++, 1);
    bm->addWidget(PageLabel(PanelBM1106, "lblBMPembetulanTitle", QStringLiteral("PPn BM kurang atau (lebih) bayar karena pembetulan")), r, 0);
    bm->addWidget(lblBMPembetulan, r++, 1);
    bm->addWidget(PageLabel(PanelBM1106, "lblTglKurangBM", QStringLiteral("Jumlah Kurang Bayar telah dilunasi tanggal"), edtTglkurangbayarBM), r, 0);
    bm->addWidget(edtTglkurangbayarBM, r, 1);
    bm->addWidget(PageLabel(PanelBM1106, "lblNTTPBM", QStringLiteral("NTPN"), edtNTTPBM), r, 2);
    bm->addWidget(edtNTTPBM, r++, 3, 1, 2);
    bm->setColumnStretch(5, 1);
    main->addWidget(PanelBM1106);

    // the attachments and the signatory
    auto* att = new QGridLayout;
    att->setVerticalSpacing(2);
    att->addWidget(Bold(PageLabel(page, "lblLampiran", QStringLiteral("L A M P I R A N"))), 0, 0, 1, 6);
    cbLapiran1 = Check(page, "cbLapiran1", QStringLiteral("SSP PPN"));
    // The check box has no text of its own. The box beside it holds the description, stored in
    // DATALAMPIRANKE2, while the check itself goes to LAMPIRANKE2 through the handler in
    // ConnectPageControls.
    cblampiran2 = Check(page, "cblampiran2", QString());
    edtlampiran = Box(page, "edtlampiran", 160, false);
    DBEdit12 = Box(page, "DBEdit12", 50);
    DBEdit13 = Box(page, "DBEdit13", 50);
    cbSPPBm = Check(page, "cbSPPBm", QStringLiteral("SSP PPn BM"));
    cb1111AB = Check(page, "cb1111AB", QStringLiteral("1111 AB"));
    cb1111A1 = Check(page, "cb1111A1", QStringLiteral("1111 A1"));
    cb1111A2 = Check(page, "cb1111A2", QStringLiteral("1111 A2"));
    cb1111B1 = Check(page, "cb1111B1", QStringLiteral("1111 B1"));
    cb1111B2 = Check(page, "cb1111B2", QStringLiteral("1111 B2"));
    cb1111B3 = Check(page, "cb1111B3", QStringLiteral("1111 B3"));
    att->addWidget(cbLapiran1, 1, 0);
    att->addWidget(DBEdit12, 1, 1);
    att->addWidget(PageLabel(page, "lblLembarPPN", QStringLiteral("lembar")), 1, 2);
    att->addWidget(cbSPPBm, 2, 0);
    att->addWidget(DBEdit13, 2, 1);
    att->addWidget(PageLabel(page, "lblLembarPPNBM", QStringLiteral("lembar")), 2, 2);
    auto* other = new QHBoxLayout;
    other->addWidget(cblampiran2);
    other->addWidget(edtlampiran, 1);
    att->addLayout(other, 3, 0, 1, 3);
    auto* forms = new QHBoxLayout;
    for (QCheckBox* c : {cb1111AB, cb1111A1, cb1111A2, cb1111B1, cb1111B2, cb1111B3})
        forms->addWidget(c);
    forms->addStretch(1);
    att->addLayout(forms, 4, 0, 1, 6);
    edtnama = Box(page, "edtnama", 200, false);
    edtJabatan = Box(page, "edtJabatan", 200, false);
    rbPKP1 = Radio(page, "rbPKP1", QStringLiteral("PKP"));
    rbPKP2 = Radio(page, "rbPKP2", QStringLiteral("Kuasa"));
    // The signatory's choice is grouped explicitly, so SetRadio can also clear it when another
    // return is loaded.
    auto* signer = new QButtonGroup(page);
    signer->addButton(rbPKP1);
    signer->addButton(rbPKP2);
    cbSuratKuasa = Check(page, "cbSuratKuasa", QStringLiteral("Surat Kuasa Khusus"));
    att->addWidget(PageLabel(page, "lblNama", QStringLiteral("N&ama"), edtnama), 5, 0);
    att->addWidget(edtnama, 5, 1, 1, 2);
    att->addWidget(rbPKP1, 5, 3);
    att->addWidget(rbPKP2, 5, 4);
    att->addWidget(PageLabel(page, "lblJabatan", QStringLiteral("&Jabatan"), edtJabatan), 6, 0);
    att->addWidget(edtJabatan, 6, 1, 1, 2);
    att->addWidget(cbSuratKuasa, 6, 3, 1, 2);
    att->setColumnStretch(5, 1);
    main->addLayout(att);
    main->addStretch(1);

    Bind(edtBuild, false, "BUILDAMOUNT", TBoundKind::Amount);
    Bind(edtBuildDate, false, "BUILDDATE", TBoundKind::Date);
    Bind(edtBuildNTPP, false, "BUILDNTPP", TBoundKind::Text);
    Bind(edtPPNBuild, false, "BUILDPPN", TBoundKind::Amount);
    Bind(DBEdit10, true, "PPNGAGAL", TBoundKind::Amount);
    Bind(NvDBDateEdit1, true, "TGLGAGAL", TBoundKind::Date);
    Bind(DBEdit11, true, "NTTPGAGAL", TBoundKind::Text);
    Bind(DBEdit6, true, "SETORMUKABM", TBoundKind::Amount);
    Bind(edtPembetulanBM07, false, "PEMBETULANOUT2", TBoundKind::Amount);
    Bind(edtTglkurangbayarBM, false, "TGLKURANGBAYARBM", TBoundKind::Date);
    Bind(edtNTTPBM, false, "NTTPKURANGBAYARBM", TBoundKind::Text);
    Bind(edtlampiran, false, "DATALAMPIRANKE2", TBoundKind::Text);
    Bind(DBEdit12, true, "LEMBARPPN", TBoundKind::Amount);
    Bind(DBEdit13, true, "LEMBARPPNBM", TBoundKind::Amount);
    Bind(edtnama, false, "NAMA", TBoundKind::Text);
    Bind(edtJabatan, false, "JABATAN", TBoundKind::Text);
    return page;
}

// ---- the boxes bound to fields

void Tfrm1106::Bind(QLineEdit* edit, bool detail, const char* column, TBoundKind kind)
{
    FBound.push_back({edit, detail, QString::fromLatin1(column), kind});
    // A text takes no more than its column holds (the compensation note 240 characters, every
    // other text of the return 80): a longer one would fail the save.
    if (kind == TBoundKind::Text && edit->maxLength() == QLineEdit().maxLength())
        edit->setMaxLength(qstrcmp(column, "NOTESKOMPENSASI") == 0 ? 240 : 80);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ApplyBound(edit); });
    if (kind == TBoundKind::Amount)
        EditsAmount(edit);
}

// Marks a box as one for amounts and passes its events to the window's event filter. It is
// separate from Bind because the opening-balance boxes need it too, although they are kept in maps
// of their own and not in FBound.
void Tfrm1106::EditsAmount(QLineEdit* edit)
{
    FAmountEdits.push_back(edit);
    edit->installEventFilter(this);
}

// Runs when editing of a bound box ends. It finds the box's binding, turns the text into a value
// of the bound kind, and writes it through the module only when it differs from what is stored.
// The boxes and totals are then shown again from the records, because one field can change figures
// elsewhere.
void Tfrm1106::ApplyBound(QLineEdit* edit)
{
    // ShowBound holds this flag while it fills the boxes, so a refill is not taken for the clerk's
    // typing.
    if (FFilling)
        return;
    for (const TBound& b : FBound) {
        if (b.Edit != edit)
            continue;
        TPPNRecord& record = b.Detail ? FModule->Detail() : FModule->Header();
        RunGuarded([&] {
            Variant value;
            bool same = false;
            switch (b.Kind) {
            case TBoundKind::Amount: {
                const Currency v = ParseEnteredAmount(edit->text(), true);
                // An empty field does not count as equal to zero: entering 0 where the column is
                // null stores a 0, while entering 0 over a stored 0 writes nothing.
                same = !record.IsNull(b.Column) && record.Cur(b.Column) == v;
                value = QVariant::fromValue(v);
                break;
            }
            case TBoundKind::Number: {
                const int v = edit->text().trimmed().toInt();
                same = !record.IsNull(b.Column) && record.Int(b.Column) == v;
                value = v;
                break;
            }
            case TBoundKind::Text:
                same = record.Text(b.Column) == edit->text();
                value = edit->text();
                break;
            case TBoundKind::Date: {
                auto* date = static_cast<TDateEdit*>(edit);
                // An empty date box means null, not a zero date. Otherwise the date is checked
                // before it is read, so if the check throws, neither the record nor FChanged has
                // been touched.
                if (date->IsEmpty()) {
                    same = record.IsNull(b.Column);
                    value = VarNull();
                } else {
                    date->CheckValidDate();
                    same = !record.IsNull(b.Column) && record.Date(b.Column) == date->Date();
                    value = QVariant::fromValue(date->Date());
                }
                break;
            }
            }
            // This leaves the lambda only. The loop still ends at its break and the boxes are
            // still refreshed, which puts an entry such as 1000 typed in another notation back
            // into its usual form.
            if (same)
                return;
            FChanged = true;
            if (b.Detail)
                FModule->SetDetailValue(b.Column, value);
            else
                FModule->SetHeaderValue(b.Column, value);
        });
        break;
    }
    // Done after the guarded part whatever its outcome, so the boxes go back to what the records
    // hold. A box that still has the focus and unsaved typing is passed over by ShowBound.
    ShowBound();
    ShowInduk1111Totals();
}

// Fills the bound boxes, the two attachment checks, the corrected amount and the two deemed totals
// from the module. It may be called at any time, also from within another fill.
void Tfrm1106::ShowBound()
{
    // The earlier value is kept and put back at the end, not simply set to false. A fill called
    // inside a longer one, such as a load, would otherwise end the outer fill's protection too
    // early.
    const bool filling = FFilling;
    FFilling = true;
    for (const TBound& b : FBound) {
        // Text being typed in the focused box is not overwritten by a refresh that some other
        // field set off.
        if (b.Edit->hasFocus() && b.Edit->isModified())
            continue;
        const TPPNRecord& record = b.Detail ? FModule->Detail() : FModule->Header();
        QString text;
        switch (b.Kind) {
        case TBoundKind::Amount: text = ShownAmount(record.Cur(b.Column), true); break;
        case TBoundKind::Number: text = record.IsNull(b.Column) ? QString() : QString::number(record.Int(b.Column)); break;
        case TBoundKind::Text: text = record.Text(b.Column); break;
        case TBoundKind::Date:
            // Null and a date value of 0 both show as an empty box. Without the second test a
            // stored 0 would appear as the calendar's base day.
            if (record.IsNull(b.Column) || record.Date(b.Column).Value() == 0)
                static_cast<TDateEdit*>(b.Edit)->ClearDate();
            else
                static_cast<TDateEdit*>(b.Edit)->SetDate(record.Date(b.Column));
            b.Edit->setModified(false);
            continue;
        }
        // Text is set only when it differs, since setting it again would move the cursor and drop
        // the undo history.
        if (b.Edit->text() != text)
            b.Edit->setText(text);
        // Needed when the text was already equal: setText would have reset the mark, but it was
        // not called. A mark left over would make the next refresh skip this box while it has the
        // focus.
        b.Edit->setModified(false);
    }
    const TPPNRecord& h = FModule->Header();
    // Checking these boxes emits toggled. The handlers in ConnectPageControls return at once
    // because FFilling is still set, so showing the state does not write it back.
    cbLapiran1->setChecked(h.Int(QStringLiteral("LAMPIRANKE1")) == 1);
    cblampiran2->setChecked(h.Int(QStringLiteral("LAMPIRANKE2")) == 1);
    // Not part of FBound, so it is refreshed here, in the format with parentheses, and left alone
    // while the clerk is in it.
    if (!edtPembetulan07->hasFocus())
        edtPembetulan07->setText(Shown(h.Cur(QStringLiteral("JUMLAHPEMBETULAN"))));
    edtItemTotal->setText(ShownAmount(FModule->TotalItem(), true));
    edtServiceTotal->setText(ShownAmount(FModule->TotalService(), true));
    FFilling = filling;
}

// ---- the controls' handlers

void Tfrm1106::ConnectPageControls()
{
    // A radio button's handler runs when it becomes checked, whoever checks it; a check box's on
    // every change.
    const auto onChecked = [this](QRadioButton* b, void (Tfrm1106::*handler)()) {
        // The signal also arrives for the button that loses its check. That half is ignored,
        // because the button gaining the check has a handler that stores the new choice.
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                RunGuarded([&] { (this->*handler)(); });
        });
    };
    onChecked(rbkompensasi, &Tfrm1106::rbkompensasiClick);
    onChecked(rbRestitusi, &Tfrm1106::rbRestitusiClick);
    onChecked(rbKompensasiKe, &Tfrm1106::rbKompensasiKeClick);
    onChecked(rb2D, &Tfrm1106::rb2DClick);
    onChecked(rb2F, &Tfrm1106::rb2DClick);
    using TSetter = void (TdmPPN1106::*)(bool);
    // Connects a button straight to a boolean setter of the module. With onlyChecked, used for the
    // radio buttons, an unchecking is not passed on; the stored criteria are cleared explicitly by
    // ClearRestitutionDetails. Check boxes pass on both states.
    const auto copies = [this](QAbstractButton* b, TSetter setter, bool onlyChecked) {
        connect(b, &QAbstractButton::toggled, this, [this, b, setter, onlyChecked](bool on) {
            if (onlyChecked && !on)
                return;
            RunGuarded([&] {
                // While the window is being filled the setter is still called, and just the mark
                // for unsaved changes is held back.
                if (!FFilling)
                    FChanged = true;
                ((*FModule).*setter)(b->isChecked());
            });
        });
    };
    const std::pair<QRadioButton*, TSetter> criteria[] = {
        {rbKriteria1, &TdmPPN1106::SetIsProcedure},   {rbKriteria2, &TdmPPN1106::SetIsPengembalian},
        {rbKriteria3, &TdmPPN1106::SetIsProcedure2},  {rbKriteria4, &TdmPPN1106::SetIsPengembalian2},
        {rbKriteria5, &TdmPPN1106::SetIsPengembalian3}, {rbPKP1, &TdmPPN1106::SetIsPKP},
        {rbPKP2, &TdmPPN1106::SetIsKuasaKhusus}};
    for (auto [b, setter] : criteria)
        copies(b, setter, true);
    const std::pair<QCheckBox*, TSetter> flags[] = {
        {cb1111AB, &TdmPPN1106::SetIs1111AB},    {cb1111A1, &TdmPPN1106::SetIs1111A1},
        {cb1111A2, &TdmPPN1106::SetIs1111A2},    {cb1111B1, &TdmPPN1106::SetIs1111B1},
        {cb1111B2, &TdmPPN1106::SetIs1111B2},    {cb1111B3, &TdmPPN1106::SetIs1111B3},
        {cbSuratKuasa, &TdmPPN1106::SetIsSKG2_BM}, {cbSPPBm, &TdmPPN1106::SetIsSSPBM},
        {cbPKP4d, &TdmPPN1106::SetIsPKP4d}};
    for (auto [b, setter] : flags)
        copies(b, setter, false);
    connect(cbPedoman, &QCheckBox::toggled, this, [this] { RunGuarded([this] { cbPedomanClick(); }); });
    for (auto [box, column] : {std::pair{cbLapiran1, "LAMPIRANKE1"}, std::pair{cblampiran2, "LAMPIRANKE2"}})
        connect(box, &QCheckBox::toggled, this, [this, column = QString::fromLatin1(column)](bool on) {
            // Besides the filling flag the stored value is compared, so a check that already
            // matches the record does not mark the return as changed.
            if (FFilling || (FModule->Header().Int(column) == 1) == on)
                return;
            FChanged = true;
            RunGuarded([&] { FModule->SetHeaderValue(column, on ? 1 : 0); });
        });
    connect(edtPembetulan07, &QLineEdit::editingFinished, this, [this] { ApplyPembetulan07(); });
    // Leaving a picker of the compensation target stores it, checked; a refused period keeps the
    // old one and the focus.
    cbKompensasiKe->installEventFilter(this);
    edtKompensasiKe->installEventFilter(this);
}

// Sets or clears a radio button, including the case Qt refuses: the checked button of an exclusive
// group cannot be unchecked by setChecked(false). The group's exclusiveness is lifted for the
// change and then put back as it was. The button still emits toggled, so callers that want silence
// block its signals themselves.
void Tfrm1106::SetRadio(QRadioButton* button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    QButtonGroup* group = button->group();
    const bool exclusive = group && group->exclusive();
    if (group)
        group->setExclusive(false);
    button->setChecked(checked);
    if (group)
        group->setExclusive(exclusive);
}

// Unchecks the five criteria on the screen and clears them in the module. Both steps are needed:
// the radio buttons are connected to pass on a check but not an unchecking, so the module would
// otherwise keep a criterion that the screen no longer shows.
void Tfrm1106::ClearRestitutionDetails()
{
    for (QRadioButton* b : FCriteria) {
        const QSignalBlocker quiet(b);
        SetRadio(b, false);
        // The button's own handler clears a stored criterion of its kind.
        static const std::function<void(TdmPPN1106&)> clear[] = {
            [](TdmPPN1106& m) { m.SetIsProcedure(false); },  [](TdmPPN1106& m) { m.SetIsPengembalian(false); },
            [](TdmPPN1106& m) { m.SetIsProcedure2(false); }, [](TdmPPN1106& m) { m.SetIsPengembalian2(false); },
            [](TdmPPN1106& m) { m.SetIsPengembalian3(false); }};
        clear[FCriteria.indexOf(b)](*FModule);
    }
}

// Compensation with the next period needs neither a criterion nor a target month, so both sets of
// controls are disabled and the criteria cleared. The comparison with the module keeps a check
// that merely shows the stored state from marking the return as changed.
void Tfrm1106::rbkompensasiClick()
{
    const bool on = rbkompensasi->isChecked();
    if (on) {
        for (QRadioButton* b : FCriteria)
            b->setEnabled(false);
        cbKompensasiKe->setEnabled(false);
        edtKompensasiKe->setEnabled(false);
    }
    if (FModule->Iskompensasi() != on) {
        FChanged = true;
        FModule->SetIskompensasi(on);
    }
    if (on)
        ClearRestitutionDetails();
}

// Opens the criteria and closes the target pickers, then stores the refund if the module does not
// have it yet.
void Tfrm1106::rbRestitusiClick()
{
    const bool on = rbRestitusi->isChecked();
    cbKompensasiKe->setEnabled(false);
    edtKompensasiKe->setEnabled(false);
    for (QRadioButton* b : FCriteria)
        b->setEnabled(on);
    if (FModule->IsRestitusi() != on) {
        FChanged = true;
        FModule->SetIsRestitusi(on);
    }
    // A correction that asks for a refund starts from the ordinary procedure of article 17C.
    if (on && FModule->Header().Int(QStringLiteral("PEMBETULAN")) > 0 &&
        FModule->Header().Int(QStringLiteral("TIPEKRITERIARESTITUSI")) == 0)
        rbKriteria1->setChecked(true);
}

// Stores the choice of a named target period, clears the refund criteria, opens the two pickers
// and proposes a target if none is shown yet.
void Tfrm1106::rbKompensasiKeClick()
{
    const bool on = rbKompensasiKe->isChecked();
    if (on)
        for (QRadioButton* b : FCriteria)
            b->setEnabled(false);
    if (FModule->IskompensasiKe() != on) {
        FChanged = true;
        FModule->SetIskompensasiKe(on);
    }
    if (!on)
        return;
    ClearRestitutionDetails();
    cbKompensasiKe->setEnabled(true);
    edtKompensasiKe->setEnabled(true);
    // A month already in the picker is kept. Only an empty one, with index -1, gets the default
    // worked out below.
    if (cbKompensasiKe->currentIndex() >= 0)
        return;
    // The default target: the month after the return's, or this month for an older correction.
    const TPPNRecord& h = FModule->Header();
    const QDate today = QDate::currentDate();
    int month = 0, year = 0;
    // An ordinary return, or a correction for the current month, counts on from its last period.
    // With TOPERIOD 12 the month becomes 13 and is turned into month 1 of PPNYEAR + 1; with
    // TOPERIOD 4 it is month 5 of the same year. Any other correction takes today's month and
    // year.
    if (h.Int(QStringLiteral("PEMBETULAN")) == 0 ||
        (h.Int(QStringLiteral("PPNYEAR")) == today.year() && h.Int(QStringLiteral("FROMPERIOD")) == today.month())) {
        month = h.Int(QStringLiteral("TOPERIOD")) + 1;
        year = h.Int(QStringLiteral("PPNYEAR"));
        if (month > 12) {
            month = 1;
            ++year;
        }
    } else {
        month = today.month();
        year = today.year();
    }
    {
        const QSignalBlocker a(cbKompensasiKe), b(edtKompensasiKe);
        cbKompensasiKe->setCurrentIndex(month - 1);
        edtKompensasiKe->setValue(year);
    }
    // The proposal is stored at once, so a clerk who accepts it without touching the pickers still
    // has a period in the record. It is passed with validate false and skipped while no detail
    // record is open.
    if (FModule->Detail().DataState != TPPNRecord::State::Closed)
        StoreKompensasiPeriod(false);
}

// Turns the two pickers into a date on the first day of the month and stores it if it differs.
// Index 3 with year 2015 gives the first of month 4 in 2015. Without a month, or with year 0, the
// value is an empty TDateTime, and a null column is read the same way, so empty over empty writes
// nothing.
void Tfrm1106::StoreKompensasiPeriod(bool validate)
{
    const int month = cbKompensasiKe->currentIndex() + 1;
    const int year = edtKompensasiKe->value();
    const TDateTime value = month >= 1 && year > 0 ? EncodeDate(year, month, 1) : TDateTime();
    const TPPNRecord& d = FModule->Detail();
    const TDateTime stored = d.IsNull(QStringLiteral("PERIODEKOMPENSASI")) ? TDateTime() : d.Date(QStringLiteral("PERIODEKOMPENSASI"));
    if (stored.Value() == value.Value())
        return;
    FChanged = true;
    FModule->SetPeriodeKompensasi(value, validate);
}

// Serves both buttons: rb2F checked means the over-payment belongs to the correction, line F, and
// otherwise to line D. The totals are redrawn even when nothing was stored.
void Tfrm1106::rb2DClick()
{
    if (FModule->IsLebihBayarPembetulan() != rb2F->isChecked()) {
        FChanged = true;
        FModule->SetIsLebihBayarPembetulan(rb2F->isChecked());
    }
    ShowInduk1111Totals();
}

void Tfrm1106::cbPedomanClick()
{
    const bool use = cbPedoman->isChecked();
    // Ends the round trip with SetUseRoleTaxIn1: when the module's event checks the box, its
    // toggled signal comes here and finds the header already holding that value. Without the test,
    // showing the setting would write it again.
    if (use == (FModule->Header().Int(QStringLiteral("ISUSEROLEIN1")) == 1))
        return;
    FChanged = true;
    FModule->SetHeaderValue(QStringLiteral("ISUSEROLEIN1"), use ? 1 : 0);
}

// Stores the amount of the corrected return. It follows the pattern of ApplyBound but stands alone
// because this box shows negatives in parentheses. The text is then rewritten from the header,
// which also brings back the stored amount after a failed entry.
void Tfrm1106::ApplyPembetulan07()
{
    if (FFilling)
        return;
    RunGuarded([&] {
        const Currency v = ParseEnteredAmount(edtPembetulan07->text(), true);
        if (v == FModule->Header().Cur(QStringLiteral("JUMLAHPEMBETULAN")) &&
            !FModule->Header().IsNull(QStringLiteral("JUMLAHPEMBETULAN")))
            return;
        FChanged = true;
        FModule->SetHeaderValue(QStringLiteral("JUMLAHPEMBETULAN"), QVariant::fromValue(v));
    });
    edtPembetulan07->setText(Shown(FModule->Header().Cur(QStringLiteral("JUMLAHPEMBETULAN"))));
    ShowInduk1111Totals();
}

// ---- the handlers of the module's events

void Tfrm1106::SetUseRoleTaxIn1(bool use)
{
    if (cbPedoman->isChecked() != use)
        cbPedoman->setChecked(use);
    for (QWidget* w : std::initializer_list<QWidget*>{lblItem, lblService, lblItemX, lblServiceX})
        w->setEnabled(use);
    for (QLineEdit* e : {edtItemRate, edtItemAmount, edtServiceRate, edtServiceAmount}) {
        e->setEnabled(use);
        Shade(e, use);
    }
    for (const char* field : {"B1_1_1", "B1_1_2", "B_1_1_3", "B1_2"}) {
        // ColumnOf gives a negative number for a field the grid's model does not have, and such a
        // field is skipped.
        const int c = InputModel().ColumnOf(QString::fromLatin1(field));
        if (c >= 0)
            dbg1106B->setColumnHidden(c, use);
    }
    // These two do not follow the setting: B2 stays visible and BB2 hidden in both cases.
    if (const int c = InputModel().ColumnOf(QStringLiteral("B2")); c >= 0)
        dbg1106B->setColumnHidden(c, false);
    if (const int c = InputModel().ColumnOf(QStringLiteral("BB2")); c >= 0)
        dbg1106B->setColumnHidden(c, true);
}

// Brings the radio buttons, cbPKP4d and the target pickers in line with the module. It works in
// passes: clear the pickers, uncheck what is not stored, check what is stored, then fill the
// pickers.
void Tfrm1106::SetTipePKP()
{
    {
        const QSignalBlocker a(cbKompensasiKe), b(edtKompensasiKe);
        cbKompensasiKe->setCurrentIndex(-1);
        // Emptied first, so a return without a stored target does not go on showing the month and
        // year of the one before.
        edtKompensasiKe->setValue(0);
    }
    TdmPPN1106& m = *FModule;
    using TGetter = bool (TdmPPN1106::*)() const;
    const std::pair<QAbstractButton*, TGetter> states[] = {
        {rbkompensasi, &TdmPPN1106::Iskompensasi},    {rbKompensasiKe, &TdmPPN1106::IskompensasiKe},
        {rbRestitusi, &TdmPPN1106::IsRestitusi},      {rbKriteria1, &TdmPPN1106::IsProcedure},
        {rbKriteria2, &TdmPPN1106::IsPengembalian},   {rbKriteria3, &TdmPPN1106::IsProcedure2},
        {rbKriteria4, &TdmPPN1106::IsPengembalian2},  {rbKriteria5, &TdmPPN1106::IsPengembalian3},
        {rbPKP1, &TdmPPN1106::IsPKP},                 {cbPKP4d, &TdmPPN1106::IsPKP4d},
        {rbPKP2, &TdmPPN1106::IsKuasaKhusus}};
    // A choice of the return shown before does not stay on the screen of this one; the choices
    // still stored stay checked, so their handlers do not run again.
    for (auto [b, is] : states)
        if (auto* radio = qobject_cast<QRadioButton*>(b); radio && !(m.*is)() && radio->isChecked()) {
            const QSignalBlocker quiet(radio);
            SetRadio(radio, false);
        }
    // A correction of a return that owed more (a positive amount corrected) shows neither
    // compensation nor refund checked, whatever stays stored.
    const TPPNRecord& h = m.Header();
    const bool owedMore = h.Int(QStringLiteral("PEMBETULAN")) > 0 && h.Cur(QStringLiteral("JUMLAHPEMBETULAN")) > Currency();
    // These checks are made with signals live, so a button that was not yet checked runs its
    // handler, which enables the controls belonging to that choice. The handlers compare with the
    // module before they store the choice itself.
    for (auto [b, is] : states)
        if ((m.*is)() && !(owedMore && (b == rbkompensasi || b == rbRestitusi)))
            b->setChecked(true);
    // The pass above can check this box but not uncheck it, so a stored false is shown here,
    // without a signal that would write it back.
    if (cbPKP4d->isChecked() != m.IsPKP4d() && FModule->Detail().DataState != TPPNRecord::State::Closed) {
        const QSignalBlocker quiet(cbPKP4d);
        cbPKP4d->setChecked(m.IsPKP4d());
    }
    const QSignalBlocker a(cbKompensasiKe), b(edtKompensasiKe);
    if (m.PeriodKompensasi() > 0)
        cbKompensasiKe->setCurrentIndex(m.PeriodKompensasi() - 1);
    if (m.YearKompensasi() > 0)
        edtKompensasiKe->setValue(m.YearKompensasi());
}

// Opens or closes the choices for an over-payment as a whole. When it closes them it stops there
// and stores nothing. When it opens them it makes sure one choice is stored and shows the module's
// state.
void Tfrm1106::EnableOverpaymentChoices(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{rbkompensasi, rbRestitusi, rbKompensasiKe, cbKompensasiKe,
                                                      edtKompensasiKe, cbPKP4d})
        w->setEnabled(enable);
    // After everything is switched together, the dependent controls are narrowed to the checked
    // choice: the criteria need rbRestitusi, the target pickers need rbKompensasiKe. With a refund
    // checked, for example, the criteria are open and the pickers closed.
    for (QRadioButton* b : FCriteria)
        b->setEnabled(enable && rbRestitusi->isChecked());
    cbKompensasiKe->setEnabled(enable && rbKompensasiKe->isChecked());
    edtKompensasiKe->setEnabled(enable && rbKompensasiKe->isChecked());
    if (!enable)
        return;
    // Type 0 means that no choice is stored, and compensation with the next period is taken as the
    // default. The button is unchecked first because checking one that is already checked emits no
    // signal, and it is the signal that runs rbkompensasiClick and stores the choice.
    if (FModule->Header().Int(QStringLiteral("TIPELEBIHBAYAR")) == 0) {
        SetRadio(rbkompensasi, false);
        rbkompensasi->setChecked(true);
    }
    SetTipePKP();
}

// Switches the pages between an ordinary return and a correction: which pair of payment boxes is
// seen, whether the corrected amounts can be typed, and whether line F can be chosen. The state
// that depends on the amount is left to ShowCorrectionState.
void Tfrm1106::SetPembetulan(bool isCorrection)
{
    edtTglKurangBayar->setVisible(!isCorrection);
    edtNTPP->setVisible(!isCorrection);
    edtTglPembetulan->setVisible(isCorrection);
    edtNTPPPembetulan->setVisible(isCorrection);
    for (QLineEdit* e : {edtPembetulan07, edtPembetulanBM07}) {
        e->setEnabled(isCorrection);
        Shade(e, isCorrection);
    }
    rb2F->setEnabled(isCorrection);
    SetJumlahPembetulan();
    ShowCorrectionState();
}

// Applies the sign of the corrected amount to the over-payment choices. An ordinary return leaves
// after the shading. For a correction, 500 clears compensation, refund and criteria and closes the
// choices, 0 closes them without clearing, and -500 opens them.
void Tfrm1106::ShowCorrectionState()
{
    // The cast gives both list entries the same type, without which the list could not be deduced.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edtTglPembetulan), edtNTPPPembetulan})
        Shade(e, e->isEnabled());
    const TPPNRecord& h = FModule->Header();
    if (h.Int(QStringLiteral("PEMBETULAN")) <= 0)
        return;
    const Currency amount = h.Cur(QStringLiteral("JUMLAHPEMBETULAN"));
    if (amount > Currency()) {
        for (QRadioButton* b : {rbkompensasi, rbRestitusi}) {
            const QSignalBlocker quiet(b);
            SetRadio(b, false);
        }
        // Clears the criteria in the module too, not just on the screen, so a correction that owed
        // more keeps no refund procedure.
        ClearRestitutionDetails();
    }
    EnableOverpaymentChoices(amount < Currency());
}

void Tfrm1106::SetJumlahPembetulan()
{
    edtPembetulan07->setText(Shown(FModule->Header().Cur(QStringLiteral("JUMLAHPEMBETULAN"))));
}

// Checking the button runs rb2DClick if it was unchecked. That handler finds the module already in
// agreement, so it redraws the totals and stores nothing.
void Tfrm1106::SetLebihBayarPembetulan()
{
    (FModule->IsLebihBayarPembetulan() ? rb2F : rb2D)->setChecked(true);
}

void Tfrm1106::LoadLampiran1111Flags()
{
    TdmPPN1106& m = *FModule;
    // The list is complete before the loop starts, so all eight flags are read before the first
    // box changes. That matters because each change runs a handler that calls a setter of the
    // module.
    for (auto [box, on] : {std::pair{cbSuratKuasa, m.IsSKG2_BM()}, std::pair{cbSPPBm, m.IsSSPBM()},
                           std::pair{cb1111AB, m.Is1111AB()}, std::pair{cb1111A1, m.Is1111A1()},
                           std::pair{cb1111A2, m.Is1111A2()}, std::pair{cb1111B1, m.Is1111B1()},
                           std::pair{cb1111B2, m.Is1111B2()}, std::pair{cb1111B3, m.Is1111B3()}})
        box->setChecked(on);
}

// Sets the texts and visibility that go with the return's type: the window caption with the
// return's number, the first four lines of the output legend, the three input legends and the
// pages. It then loads the attachment flags and gives both grids a current row.
void Tfrm1106::SetPPNType()
{
    SetCaption(Format(QStringLiteral("Spt Masa PPN '%s'"), {FModule->PPNNo()}));
    lbl1_3_1->setText(QStringLiteral("II.1  Kepada Pihak Lain yang Bukan Pemungut PPN"));
    lbl1_3_2->setText(QStringLiteral("II.2  Kepada Pemungut Bendaharawan"));
    lbl1_3_3->setText(QStringLiteral("II.3  Kepada Pemungut Selain Bendaharawan"));
    lbl1_3_4->setText(QStringLiteral("II.4  DPP Nilai Lain"));
    const QChar cr(13);
    lblTaxB->setText(QStringList{QStringLiteral("I.1  Impor BKP"), QStringLiteral("I.2  Impor BKP Tidak Berwujud"),
                                 QStringLiteral("I.3  JKP Luar Pabean"), QStringLiteral("II     Perolehan Dalam Negeri"),
                                 QStringLiteral("III   Pajak Masukan Yg Tidak Dapat Dikreditkan")}
                         .join(cr)
                         .replace(cr, QLatin1Char('\n')));
    lblTaxB1->setText(QStringList{QStringLiteral("II.1/III.1 Kepada Pihak yang Bukan Pemungut PPN"),
                                  QStringLiteral("III.2        Kepada Pemungut Bendaharawan"),
                                  QStringLiteral("II.3/III.3 Kepada Pemungut Selain Bendaharawan"),
                                  QStringLiteral("II.4/III.4 DPP Nilai Lain")}
                          .join(QLatin1Char('\n')));
    lblTaxB2->setText(QStringList{QStringLiteral("II.6/III.6 Penyerahan Lainnya"),
                                  QStringLiteral("III.7        Penyerahan PPN-nya Tidak Dipungut"),
                                  QStringLiteral("III.8        Penyerahan PPN-nya Dibebaskan"),
                                  QStringLiteral("II.9/III.9 Penyerahan Aktiva (Pasal 16D UU PPN)")}
                          .join(QLatin1Char('\n')));
    lblTaxB1->setVisible(true);
    lblTaxB2->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{lbl1_3_5, lbl1_3_6, lbl1_3_7, lbl1_3_8, lbl1_3_9, lbl1_3_10,
                                                      lblKompensasi, edtKompensasi, lblPM, edtPM, edtblnkompensasi})
        w->setVisible(true);
    lblLain->setText(QStringLiteral("Kompensasi kelebihan PPN pembetulan SPT PPN Masa Pajak"));
    for (QWidget* page : {tsMaster, tsInduk2, tsInduk3})
        PageControl1->setTabVisible(PageControl1->indexOf(page), true);
    LoadLampiran1111Flags();
    for (QTableView* grid : {DBGrid1View, dbg1106B})
        if (grid->model()->rowCount() > 0)
            grid->setCurrentIndex(grid->model()->index(std::max(0, grid->currentIndex().row()), 0));
}

// Shows or hides the two luxury-goods columns in both grids together with the frame of sections IV
// and V. A model without such a field is passed over.
void Tfrm1106::ShowLuxuryTaxColumns(bool show)
{
    for (QTableView* grid : {DBGrid1View, dbg1106B})
        for (const char* field : {"TypeTax2", "PPNTax2"}) {
            const int c = ModelOf(grid).ColumnOf(QString::fromLatin1(field));
            if (c >= 0)
                grid->setColumnHidden(c, !show);
        }
    // The popup menu may not exist yet, hence the test. Its item is unchecked whichever way the
    // columns go, with signals blocked so that its own handler does not run in the middle of this
    // change.
    if (auto* item = popGridTaxIn1 ? popGridTaxIn1->findChild<QAction*>(QStringLiteral("mnuPPNBMIn")) : nullptr) {
        const QSignalBlocker quiet(item);
        item->setChecked(false);
    }
    PanelBM1106->setVisible(show);
}

void Tfrm1106::TransactionChanged()
{
    // Told before the module loads the return again; the window shows it once that is done.
    ShowTransactionChangedMsg(this);
    // The timer is started after the message returns and fires when control is back in the event
    // loop, by which time the caller has finished. Passing the window as context cancels the call
    // if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        ShowHeader();
        ShowRows();
    });
}

// ---- "Saldo Awal": the opening balances of the return's year

namespace {

// Pairs a column or figure name, which is used as a key, with the text shown to the clerk. Both
// point to literals, so the tables need no cleaning up.
struct TOpeningCaption {
    const char* Column;
    const char* Caption;
};

// The order is the order of the boxes on the page. The names serve as the keys of FOBEdits, and
// OpeningBalanceEdit looks them up in upper case, so they have to be written in upper case here.
const TOpeningCaption VatOpening[] = {
    {"EXPORTTAX1", "Ekspor"},
    {"EXPORTNONLC", "Ekspor tanpa L/C"},
    {"RETUREXPORT", "Retur ekspor"},
    {"PIHAKLAIN", "DPP PPN harus dipungut sendiri"},
    {"DPPPEMUNGUT", "DPP dipungut oleh Pemungut PPN"},
    {"DPPPAKAI", "DPP pemakaian sendiri"},
    {"TARIFEFEKTIF", "DPP tarif efektif"},
    {"DPPTUNDA", "DPP PPN tidak dipungut"},
    {"DPPBEBAS", "DPP dibebaskan"},
    {"DPPRETURBEBAS", "Retur DPP dibebaskan"},
    {"DPPRETURLAIN", "Retur DPP lain"},
    {"PPNTDKTERUTANG", "Tidak terutang PPN"},
    {"RETURTDKTERUTANG", "Retur tidak terutang PPN"},
    {"PPNRETUR", "Retur PPN keluaran"},
    {"PPNSSP1", "PPN disetor (SSP) 1"},
    {"PPNSSP2", "PPN disetor (SSP) 2"},
    {"AMOUNTTAXOUT1", "PPN disetor dimuka"},
    {"PPNIMPOR", "PPN impor"},
    {"PPNIMPORMTS", "PPN impor (MTS)"},
    {"PPNDLMNEGERI", "PPN dalam negeri"},
    {"PPNDLMNEGERIMTS", "PPN dalam negeri (MTS)"},
    {"PPNRETURIN", "Retur PPN masukan"},
    {"LAIN2", "Lain-lain"},
    {"NORMAHITUNG", "Norma penghitungan"},
    {"BAPEKSTA", "Bapeksta"},
    {"PPNPM", "PPN pedoman"},
    {"PPNTDKKREDIT", "PPN tidak dapat dikreditkan"},
};

const TOpeningCaption VatOpeningFigures[] = {
    {"Jumlah1", "Jumlah DPP terutang"},       {"Jumlah2", "Jumlah DPP penyerahan"},
    {"Jumlah3", "Jumlah tidak terutang"},     {"Jumlah4", "Jumlah seluruh penyerahan"},
    {"PPN10Tot", "PPN 10%"},                  {"PPNEfTot", "PPN tarif efektif"},
    {"Jumlah5", "Jumlah PPN"},                {"Jumlah6", "Jumlah PPN setelah retur"},
    {"Jumlah7", "PPN kurang / lebih setor"},  {"Jumlah8", "Jumlah PPN masukan"},
};

// The luxury-goods tax columns: a caption made of the column's kind and rate.
QString LuxuryCaption(const QString& column)
{
    static const std::pair<const char*, const char*> fixed[] = {
        {"DPPEKSPORLC", "DPP ekspor dengan L/C"}, {"DPPEKSPORNONLC", "DPP ekspor tanpa L/C"},
        {"DPPA2", "DPP A2"},                      {"DPPRETUR", "Retur DPP"},
        {"PPNRETUR", "Retur PPnBM"},              {"PPNSSP", "PPnBM disetor (SSP)"},
        {"PPNNONSSP", "PPnBM tidak disetor"},     {"PPNINXX", "PPnBM masukan tarif lain"},
        {"PPNOUTXX", "PPnBM keluaran tarif lain"}};
    // The fixed names have to come first. PPNINXX also begins with PPNIN, and the rule for that
    // prefix would label it with "XX%".
    for (const auto& [c, caption] : fixed)
        if (column == QLatin1String(c))
            return QString::fromLatin1(caption);
    // The rate is what follows the first underscore: DPPA3_20 gives "DPP A3 20%" and DPPA1_XX
    // gives "DPP A1 tarif lain". The PPNIN columns have no underscore in this scheme, so theirs is
    // cut off after five characters.
    const QString rate = column.section(QLatin1Char('_'), 1);
    const QString shownRate = rate == QLatin1String("XX") ? QStringLiteral("tarif lain") : rate + QLatin1Char('%');
    if (column.startsWith(QLatin1String("DPPA3_")))
        return QStringLiteral("DPP A3 ") + shownRate;
    if (column.startsWith(QLatin1String("DPPA1_")))
        return QStringLiteral("DPP A1 ") + shownRate;
    if (column.startsWith(QLatin1String("PPNIN")))
        return QStringLiteral("PPnBM masukan ") + column.mid(5) + QLatin1Char('%');
    return column;
}

const TOpeningCaption LuxuryOpeningFigures[] = {
    {"DPPA3Total", "Jumlah DPP A3"},   {"DPPA1Total", "Jumlah DPP A1"},   {"DPPDlmNegeri", "DPP dalam negeri"},
    {"DPPTotal", "Jumlah DPP"},        {"PPNOut10Tot", "PPnBM 10%"},      {"PPNOut20Tot", "PPnBM 20%"},
    {"PPNOut30Tot", "PPnBM 30%"},      {"PPNOut40Tot", "PPnBM 40%"},      {"PPNOut50Tot", "PPnBM 50%"},
    {"PPNOut60Tot", "PPnBM 60%"},      {"PPNOut75Tot", "PPnBM 75%"},      {"PPNOutTotal", "Jumlah PPnBM keluaran"},
    {"PPNInTotal", "Jumlah PPnBM masukan"},
};

} // namespace

// Builds the scrolling page with one box for VAT and one for the luxury-goods tax, both made by
// the same lambda from a list of columns and a list of figures. The edits and figures are
// registered in maps by name, through which ShowOpeningBalances fills them.
QWidget* Tfrm1106::BuildOpeningBalancePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsSaldoAwal"));
    auto* outer = new QVBoxLayout(page);
    lblSaldoAwal = Bold(PageLabel(page, "lblSaldoAwal", QString()));
    outer->addWidget(lblSaldoAwal);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("sbSaldoAwal"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    // The VAT box above the luxury-goods tax box: each fits the window's width.
    auto* columns = new QVBoxLayout(body);
    // One box of a table: its amounts typed in two columns of pairs, its subtotals under them.
    const auto box = [&](const char* name, const QString& title, bool luxury, const QStringList& amounts,
                         const std::vector<std::pair<QString, QString>>& figures) {
        auto* group = new QGroupBox(title, body);
        group->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(group);
        // Rounded up, so the left half takes the odd one out. The 27 VAT amounts give 14 rows:
        // item 13 ends the left half, and item 14 starts the right one at row 0, column 2.
        const int half = int(amounts.size() + 1) / 2;
        for (int i = 0; i < int(amounts.size()); ++i) {
            const QString& column = amounts[i];
            // Kept in a variable because the pointer passed on belongs to it; the array must
            // outlive the call.
            const QByteArray editName = ("edtOB" + column).toLatin1();
            QLineEdit* edit = Box(group, editName.constData(), 130);
            const QString caption = luxury ? LuxuryCaption(column) : [&] {
                for (const TOpeningCaption& c : VatOpening)
                    if (column == QLatin1String(c.Column))
                        return QString::fromLatin1(c.Caption);
                return column;
            }();
            const QByteArray labelName = ("lblOB" + column).toLatin1();
            const int r = i % half, c = (i / half) * 2;
            grid->addWidget(PageLabel(group, labelName.constData(), caption, edit), r, c);
            grid->addWidget(edit, r, c + 1);
            (luxury ? FOBBMEdits : FOBEdits)[column] = edit;
            EditsAmount(edit);
            // The column is captured by value. It refers to an entry of the list handed to the
            // lambda, which is gone by the time the clerk leaves the box.
            connect(edit, &QLineEdit::editingFinished, this,
                    [this, edit, luxury, column] { ApplyOpeningBalance(edit, luxury, column); });
        }
        // The figures begin in the row under the longer half and go in pairs: an even index on the
        // left, an odd one on the right, after which the row moves on.
        int r = half;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const QByteArray figureName = ("lblOB" + figures[i].first).toLatin1();
            QLabel* figure = Figure(group, figureName.constData());
            figure->setMinimumWidth(130);
            const int c = int(i % 2) * 2;
            const QByteArray captionName = figureName + QByteArray("Caption");
            grid->addWidget(Bold(PageLabel(group, captionName.constData(), figures[i].second)), r, c);
            grid->addWidget(figure, r, c + 1);
            if (i % 2 == 1)
                ++r;
            (luxury ? FOBBMFigures : FOBFigures)[figures[i].first] = figure;
        }
        grid->setColumnStretch(4, 1);
        columns->addWidget(group);
    };
    QStringList vat;
    for (const TOpeningCaption& c : VatOpening)
        vat << QString::fromLatin1(c.Column);
    std::vector<std::pair<QString, QString>> vatFigures, luxuryFigures;
    for (const TOpeningCaption& c : VatOpeningFigures)
        vatFigures.emplace_back(QString::fromLatin1(c.Column), QString::fromLatin1(c.Caption));
    for (const TOpeningCaption& c : LuxuryOpeningFigures)
        luxuryFigures.emplace_back(QString::fromLatin1(c.Column), QString::fromLatin1(c.Caption));
    box("grpSaldoAwalPPN", QStringLiteral("PPN"), false, vat, vatFigures);
    // The first of the module's luxury-goods columns gets no box, so the list starts from the
    // second. The two taxes keep separate maps because a name such as PPNRETUR occurs in both.
    box("grpSaldoAwalPPnBM", QStringLiteral("PPn BM"), true, TdmPPN1106::OpeningBalanceBMColumns().mid(1), luxuryFigures);
    columns->addStretch(1);
    // Given to the scroll area after its layout is in place, as Qt asks; a layout added later
    // would not make the content visible by itself.
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    return page;
}

// Finds the box of a column whatever case the caller uses, or returns null if the page has none,
// for instance because it has not been built.
QLineEdit* Tfrm1106::OpeningBalanceEdit(bool luxury, const QString& column) const
{
    const auto& edits = luxury ? FOBBMEdits : FOBEdits;
    const auto it = edits.find(column.toUpper());
    return it == edits.end() ? nullptr : it->second;
}

// The figure names are stored in mixed case, such as Jumlah1, so changing the case of the key as
// for the boxes would not find them. The map is walked with a comparison that ignores case, and
// null means there is no such figure.
QLabel* Tfrm1106::OpeningBalanceFigure(bool luxury, const QString& name) const
{
    const auto& figures = luxury ? FOBBMFigures : FOBFigures;
    for (const auto& [n, label] : figures)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return label;
    return nullptr;
}

// Fills both boxes from the module's two opening-balance records and its computed figures. It may
// be called before the page exists, in which case it does nothing.
void Tfrm1106::ShowOpeningBalances()
{
    if (!tsSaldoAwal)
        return;
    const bool filling = FFilling;
    FFilling = true;
    lblSaldoAwal->setText(QStringLiteral("Saldo awal tahun %1").arg(FModule->Header().Int(QStringLiteral("PPNYEAR"))));
    for (bool luxury : {false, true}) {
        const TPPNRecord& record = luxury ? FModule->OpeningBalanceBM() : FModule->OpeningBalance();
        for (const auto& [column, edit] : luxury ? FOBBMEdits : FOBEdits)
            if (!edit->hasFocus())
                edit->setText(ShownAmount(record.Cur(column), true));
        for (const auto& [name, label] : luxury ? FOBBMFigures : FOBFigures)
            label->setText(Shown(luxury ? FModule->OpeningBalanceBMCalc(name) : FModule->OpeningBalanceCalc(name)));
    }
    FFilling = filling;
}

// Stores one typed opening balance in the record of its tax when it differs from the stored one.
// As in ApplyBound, a null column takes a typed 0 as a new value.
void Tfrm1106::ApplyOpeningBalance(QLineEdit* edit, bool luxury, const QString& column)
{
    if (FFilling)
        return;
    RunGuarded([&] {
        const Currency v = ParseEnteredAmount(edit->text(), true);
        const TPPNRecord& record = luxury ? FModule->OpeningBalanceBM() : FModule->OpeningBalance();
        if (!record.IsNull(column) && record.Cur(column) == v)
            return;
        FChanged = true;
        if (luxury)
            FModule->SetOpeningBalanceBMValue(column, QVariant::fromValue(v));
        else
            FModule->SetOpeningBalanceValue(column, QVariant::fromValue(v));
    });
    // Needed when editing ended with the Enter key: the box then still has the focus and
    // ShowOpeningBalances passes it over. This also puts the stored amount back after an entry
    // that failed.
    edit->setText(ShownAmount((luxury ? FModule->OpeningBalanceBM() : FModule->OpeningBalance()).Cur(column), true));
    ShowOpeningBalances();
    // The page totals are refreshed as well, so figures that take an opening balance into account
    // do not stay behind.
    ShowInduk1111Totals();
}
