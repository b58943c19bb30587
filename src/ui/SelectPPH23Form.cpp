/*
 * Shows the withholding of one line for editing and hands the result back through Line(). The
 * constructor copies the tax codes and the line, fills the boxes from the copies and only then
 * connects the signals. Choosing a code runs TaxChosen, which shows the code's rate and writes the
 * amount from Computed unless the clerk has typed one. The boxes are read back in Accept alone,
 * and FLine changes there only after every check has passed, so a cancelled dialog leaves the line
 * as it came in.
 */
#include "ui/SelectPPH23Form.h"

#include "core/ProjectResourceString.h"
#include "rtl/Format.h"
#include "ui/TypedAmount.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "core/ARInvoiceAmounts.h"

using namespace ProjectResourceString;

namespace {

// Groups the thousands and shows up to four decimals without trailing zeros: 1234.5 keeps one
// decimal, zero shows as 0. The edit boxes filled with this text are read back by
// ParseTypedAmount, so a change of the format must stay readable for it.
QString PPh23Shown(Currency v)
{
    return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble());
}

} // namespace

// The key, not the position, is what the combo box holds as item data and what goes into
// IncomeKind. "Jasa Hukum" stands at index 12 of the combo box, after the blank entry, but has the
// key 40. Entries may be moved, but a changed key gives another meaning to lines that already
// carry it. The key 0 is taken by the blank entry.
const std::vector<std::pair<int, const char*>>& TfrmSelectPPh23::IncomeKinds()
{
    // Built at the first call and shared by all dialogs afterwards. The names are read as UTF-8 by
    // the constructor.
    static const std::vector<std::pair<int, const char*>> kinds = {
        {1, "Dividen"},
        {2, "Bunga"},
        {3, "Royalti"},
        {4, "Hadiah dan Penghargaan"},
        {5, "Sewa dan Penghasilan lain sehubungan dengan penggunaan harta"},
        {6, "Jasa Teknik"},
        {7, "Jasa Manajemen"},
        {8, "Jasa Konsultan"},
        {10, "Jasa Penilai (appraisal)"},
        {20, "Jasa Aktuaris"},
        {30, "Jasa Akuntansi, pembukuan, dan atestasi laporan keuangan"},
        {40, "Jasa Hukum"},
        {50, "Jasa Arsitektur"},
        {60, "Jasa Perencanaan kota dan arsitektur landscape"},
        {70, "Jasa Perancang (design)"},
        {80, "Jasa Pengeboran di bidang penambangan migas kecuali yang dilakukan oleh BUT"},
        {90, "Jasa Penunjang di bidang usaha panas bumi dan penambangan migas"},
        {100, "Jasa Penambangan dan jasa penunjang - Selain- di bidang usaha panas bumi dan penambangan migas"},
        {110, "Jasa Penunjang di bidang penerbangan dan bandar udara"},
        {120, "Jasa Penebangan hutan"},
        {130, "Jasa Pengolahan limbah"},
        {140, "Jasa Penyedia tenaga kerja dan/atau tenaga ahli"},
        {150, "Jasa Perantara dan/atau keagenan"},
        {160, "Jasa Bidang perdagangan surat-surat berharga, kecuali yang dilakukan Bursa Efek, KSEI dan KPEI"},
        {170, "Jasa Kustodian/penyimpanan/penitipan, kecuali yang dilakukan oleh KSEI"},
        {180, "Jasa Pengisian suara (dubbing) dan/atau sulih suara"},
        {190, "Jasa Mixing film"},
        {200, "Jasa Pembuatan sarana promosi film, iklan, poster, foto, slide, klise, banner, pamphlet, baliho dan folder"},
        {210, "Jasa sehubungan dengan software atau hardware atau sistem komputer, termasuk perawatan, pemeliharaan dan perbaikan."},
        {220, "Jasa Pembuatan dan/atau pengelolaan website"},
        {230, "Jasa Internet termasuk sambungannya"},
        {240, "Jasa Penyimpanan, pengolahan dan/atau penyaluran data, informasi, dan/atau program"},
        {250, "Jasa Instalasi/pemasangan mesin, peralatan, listrik, telepon, air, gas, AC dan/atau TV Kabel, selain yang dilakukan oleh Wajib Pajak yang ruang lingkupnya di bidang konstruksi dan mempunyai izin dan/atau sertifikasi sebagai pengusaha konstruksi"},
        {260, "Jasa Perawatan/perbaikan/pemeliharaan mesin, peralatan, listrik, telepon, air, gas, AC dan/atau TV kabel, selain yang dilakukan oleh WP yg ruang lingkupnya di bidang konstruksi dan mempunyai izin dan/atau sertifikasi sbg pengusaha konstruksi"},
        {270, "Jasa Perawatan kendaraan dan/atau alat transportasi darat."},
        {280, "Jasa Maklon"},
        {290, "Jasa Penyelidikan dan keamanan"},
        {300, "Jasa Penyelenggara kegiatan atau event organizer"},
        {310, "Jasa Penyediaan tempat dan/atau waktu dalam media massa, media luar ruang atau media lain untuk penyampaian informasi, dan/atau jasa periklanan"},
        {320, "Jasa Pembasmian hama"},
        {330, "Jasa Kebersihan atau cleaning service"},
        {340, "Jasa Sedot septic tank"},
        {350, "Jasa Pemeliharaan kolam"},
        {360, "Jasa Katering atau tata boga"},
        {370, "Jasa Freight forwarding"},
        {380, "Jasa Logistik"},
        {390, "Jasa Pengurusan dokumen"},
        {400, "Jasa Pengepakan"},
        {410, "Jasa Loading dan unloading"},
        {420, "Jasa Laboratorium dan/atau pengujian kecuali yang dilakukan oleh lembaga atau institusi pendidikan dalam rangka penelitian akademis"},
        {430, "Jasa Pengelolaan parkir"},
        {440, "Jasa Penyondiran tanah"},
        {450, "Jasa Penyiapan dan/atau pengolahan lahan"},
        {460, "Jasa Pembibitan dan/atau penanaman bibit"},
        {470, "Jasa Pemeliharaan tanaman"},
        {480, "Jasa Permanenan"},
        {490, "Jasa Pengolahan hasil pertanian, perkebunan, perikanan, peternakan dan/atau perhutanan"},
        {500, "Jasa Dekorasi"},
        {510, "Jasa Pencetakan/penerbitan"},
        {520, "Jasa Penerjemahan"},
        {530, "Jasa Pengangkutan/ekspedisi kecuali yang telah diatur dalam Pasal 15 Undang-Undang Pajak Penghasilan"},
        {540, "Jasa Pelayanan pelabuhan"},
        {550, "Jasa Pengangkutan melalui jalur pipa"},
        {560, "Jasa Pengelolaan penitipan anak"},
        {570, "Jasa Pelatihan dan/atau kursus"},
        {580, "Jasa Pengiriman dan pengisian uang ke ATM"},
        {590, "Jasa Sertifikasi"},
        {600, "Jasa Survey"},
        {610, "Jasa Tester"},
        {620, "Jasa selain jasa-jasa tersebut di atas yang pembayarannya dibebankan pada APBN atau APBD"},
    };
    return kinds;
}

// Taxes and line are copied, so the caller's own need not outlive the call. The line's amount is
// shown as handed in, not recomputed: a line with 150 opens with 150 even where its code would
// give 200.
TfrmSelectPPh23::TfrmSelectPPh23(QWidget* owner, const std::vector<TPPh23Tax>& taxes, const TPPh23Line& line,
                                 bool fiscalRateEditable)
    : TAnchestorForm(owner), FTaxes(taxes), FLine(line)
{
    setObjectName(QStringLiteral("frmSelectPPh23"));
    SetCaption(QStringLiteral("PPh Ps. 23 Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    const auto label = [this, grid](const char* name, const char* text, int row, int column) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        grid->addWidget(l, row, column);
        return l;
    };
    label("Label6", "Number :", 0, 0);
    edtPPHNumber = new QLineEdit(FLine.Number, this);
    edtPPHNumber->setObjectName(QStringLiteral("edtPPHNumber"));
    // Qt also cuts a text already in the box to this length, so a longer number handed in is
    // shortened on opening.
    edtPPHNumber->setMaxLength(30);
    grid->addWidget(edtPPHNumber, 0, 1, 1, 3);
    label("Label7", "Fiscal Rate :", 1, 0);
    edtFiscalRate = new QLineEdit(PPh23Shown(FLine.FiscalRate), this);
    edtFiscalRate->setObjectName(QStringLiteral("edtFiscalRate"));
    edtFiscalRate->setAlignment(Qt::AlignRight);
    // A disabled box still shows the rate, but Accept then keeps the line's own value and does not
    // read the text.
    edtFiscalRate->setEnabled(fiscalRateEditable);
    grid->addWidget(edtFiscalRate, 1, 1);
    label("Label1", "PPh Ps. 23 :", 2, 0);
    cboPPH23 = new QComboBox(this);
    cboPPH23->setObjectName(QStringLiteral("cboPPH23"));
    cboPPH23->setMaxVisibleItems(8);
    // The blank entry carries 0, the TaxID of a line without a code, so Accept can take the item
    // data as it is.
    cboPPH23->addItem(QString(), 0);
    for (const TPPh23Tax& t : FTaxes)
        cboPPH23->addItem(t.DisplayName, t.TaxID);
    // findData gives -1 for a TaxID that is not among FTaxes, and an index of -1 would leave the
    // box without a current item; max turns it into 0, the blank entry.
    cboPPH23->setCurrentIndex(std::max(0, cboPPH23->findData(FLine.TaxID)));
    grid->addWidget(cboPPH23, 2, 1, 1, 3);
    label("Label4", "Rate :", 3, 0);
    RateVal = new QLabel(this);
    RateVal->setObjectName(QStringLiteral("RateVal"));
    RateVal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(RateVal, 3, 1);
    label("Label5", "%", 3, 2);
    label("Label8", "Type PPh Ps. 23 :", 4, 0);
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    cboType->setMaxVisibleItems(10);
    cboType->addItem(QString(), 0);
    for (const auto& [key, name] : IncomeKinds())
        cboType->addItem(QString::fromUtf8(name), key);
    // As with the tax code, a kind that is not in the list falls back to the blank entry with key
    // 0.
    cboType->setCurrentIndex(std::max(0, cboType->findData(FLine.IncomeKind)));
    cboType->setMinimumWidth(320);
    grid->addWidget(cboType, 4, 1, 1, 3);
    label("Label2", "Amount before tax:", 5, 0);
    PaymentAmountVal = new QLabel(PPh23Shown(FLine.AmountBeforeTax), this);
    PaymentAmountVal->setObjectName(QStringLiteral("PaymentAmountVal"));
    PaymentAmountVal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(PaymentAmountVal, 5, 1);
    label("Label3", "PPh Ps. 23 :", 6, 0);
    PPh23val = new QLineEdit(PPh23Shown(FLine.Amount), this);
    PPh23val->setObjectName(QStringLiteral("PPh23val"));
    PPh23val->setAlignment(Qt::AlignRight);
    grid->addWidget(PPh23val, 6, 1);
    btncalculateTax = new QToolButton(this);
    btncalculateTax->setObjectName(QStringLiteral("btncalculateTax"));
    btncalculateTax->setIcon(ThemeIcon(QStringLiteral("accessories-calculator"), QStyle::SP_BrowserReload));
    btncalculateTax->setToolTip(QStringLiteral("Calculate tax by tax rate"));
    grid->addWidget(btncalculateTax, 6, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setIcon(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));
    btnCancel->setProperty("Cancel", true);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 7, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    setTabOrder(edtPPHNumber, edtFiscalRate);
    setTabOrder(edtFiscalRate, cboPPH23);
    setTabOrder(cboPPH23, cboType);
    setTabOrder(cboType, PPh23val);
    setTabOrder(PPh23val, btncalculateTax);
    setTabOrder(btncalculateTax, BitBtn1);
    setTabOrder(BitBtn1, btnCancel);

    // On opening the rate comes from the line itself; the rate of the tax list is shown only after
    // TaxChosen has run.
    RateVal->setText(PPh23Shown(FLine.Rate));
    // Connected after the boxes are filled: currentIndexChanged also fires for a change made by
    // code, and setCurrentIndex above would otherwise have replaced the line's amount with the
    // computed one.
    connect(cboPPH23, &QComboBox::currentIndexChanged, this, [this](int) { TaxChosen(); });
    // An amount typed by hand stands; the calculate button puts the computed one back.
    connect(PPh23val, &QLineEdit::textEdited, this, [this] { FAmountTyped = true; });
    // The flag has to fall first, because TaxChosen leaves the amount alone while it is set.
    connect(btncalculateTax, &QToolButton::clicked, this, [this] {
        FAmountTyped = false;
        TaxChosen();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    btncalculateTax->setToolTip(
        LanguageForm1->LanguageText(QStringLiteral("CalculateHint"), QStringLiteral("Calculate tax by tax rate")));
    // The height hint is asked for after the language is loaded, so it fits the texts in place by
    // then.
    resize(520, sizeHint().height());
    SetOwnSizeDialog();
}

TfrmSelectPPh23::~TfrmSelectPPh23() = default;

void TfrmSelectPPh23::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    edtPPHNumber->setFocus();
}

// Works out base * rate / 100 on the raw scaled integers, with halves rounded away from zero and
// no floating point. Both factors carry Currency::Scale, so the product carries it twice and the
// divisor takes one out again: a base of 1,000,000 at rate 2 gives 20,000. The base is FLine's,
// not the label's text.
Currency TfrmSelectPPh23::Computed() const
{
    const int tax = cboPPH23->currentData().toInt();
    for (const TPPh23Tax& t : FTaxes)
        if (t.TaxID == tax)
            return SalesAmounts::RawRatio({FLine.AmountBeforeTax.Raw(), t.Rate.Raw()}, {100 * Currency::Scale},
                                          SalesAmounts::TRounding::HalfAway);
    // The blank entry matches no tax code and withholds nothing.
    return Currency();
}

// The tax code gives the rate and, unless the amount was typed, the withheld amount.
void TfrmSelectPPh23::TaxChosen()
{
    const int tax = cboPPH23->currentData().toInt();
    // Stays zero for the blank entry, so the label then shows 0.
    Currency rate;
    for (const TPPh23Tax& t : FTaxes)
        if (t.TaxID == tax)
            rate = t.Rate;
    RateVal->setText(PPh23Shown(rate));
    // setText does not emit textEdited, so writing the computed amount does not mark it as typed.
    // After a typed 50, another code changes the rate label and leaves the 50.
    if (!FAmountTyped)
        PPh23val->setText(PPh23Shown(Computed()));
}

// The checks run in order: readable numbers, a tax code for the amount, a positive fiscal rate.
// Each failure returns without a modal result, which keeps the dialog open with the clerk's
// entries.
void TfrmSelectPPh23::Accept()
{
    // A working copy: a check that fails halfway must not leave FLine partly changed.
    TPPh23Line line = FLine;
    // Text that is no amount is told and the dialog stays.
    if (!RunGuarded([&] {
            line.Amount = ParseTypedAmount(PPh23val->text());
            // The kept rate is taken from FLine and not parsed from the shown text, so it passes
            // through unchanged.
            line.FiscalRate = edtFiscalRate->isEnabled() ? ParseTypedAmount(edtFiscalRate->text()) : FLine.FiscalRate;
        }))
        return;
    line.TaxID = cboPPH23->currentData().toInt();
    line.IncomeKind = cboType->currentData().toInt();
    line.Number = edtPPHNumber->text().trimmed();
    // A zero amount may go without a code, and a code may go with a zero amount; only an amount
    // other than zero needs one.
    if (line.Amount.Raw() != 0 && line.TaxID <= 0) {
        cboPPH23->setFocus();
        // Thrown inside RunGuarded so that the clerk is told in the same way as for unreadable
        // text and the exception does not leave the button's handler.
        RunGuarded([] { throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("PPh Ps.23")})); });
        return;
    }
    // Tested for the kept rate of a disabled box as well as for a typed one.
    if (line.FiscalRate.Raw() <= 0) {
        edtFiscalRate->setFocus();
        RunGuarded([] { throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_FISCALRATE.Text()})); });
        return;
    }
    for (const TPPh23Tax& t : FTaxes)
        if (t.TaxID == line.TaxID)
            line.Rate = t.Rate;
    // Stored before the modal result is set, so Line() already gives the new values when the
    // caller sees mrOk.
    FLine = line;
    SetModalResult(mrOk);
}
