/*
 * Writes the default printed form of a tax invoice as rows in the template tables: the template's
 * own row, then header, column and footer fields. TCreateCustomVAT drives the order in
 * InsertTemplateFields and leaves the columns to its two derived classes, which differ in how the
 * amount of a line is split. Each field is inserted under a running number and then given its
 * rectangles through the same section and number, 0 for header, 2 for columns and 3 for footer.
 * Bracketed names in the data texts are report variables and expressions, kept here as plain text.
 * IsLocalCurrency and GetForeignMark adapt the shared parts to the currency of the form.
 */
#include "templates/TemplateCreateVAT.h"

#include "templates/TemplateFieldText.h"
#include "templates/TemplateStore.h"

using namespace TemplateFieldText;

namespace VatFormParts {

constexpr TFlags Printed{0, 0, 1, 1, 1};
// Differs from Printed in the fourth value alone; used for the exchange-rate row and the long
// footnote, which exist only on the foreign form.
constexpr TFlags PrintedNotDefault{0, 0, 1, 0, 1};
// Stands for an absent rectangle. Header rows test its zero width to hide the field; footer rows
// ignore the size, so there the matching show argument must be 0 as well.
const TRect NoRect{0, 0, 0, 0};

} // namespace VatFormParts

QString TCreateTemplateVATBase::GetTemplateName() const
{
    return TemplateStore::TypeName(9);
}

QString TCreateTemplateVATPrime::GetTemplateName() const
{
    return TemplateStore::TypeName(17);
}

void TCreateCustomVAT::InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName)
{
    // The tax form carries the seller's tax name and address itself.
    TemplateStore::InsertTemplateRow(q, templateID, GetTemplateType(), name, groupName, 0, 0, 0);
}

// Builds a date as three report expressions separated by blanks, so the report and not this code
// works out the day, month name and year. For TglPKP and mmm the result is "[DAYOF([TglPKP])]
// [GETSTRMONTH([MONTHOF([TglPKP])], 'mmm', 1)] [YEAROF([TglPKP])]".
QString TCreateCustomVAT::DateText(const QString& variable, const QString& monthFormat)
{
    // The two-text arg fills %1 and %2 in one pass and leaves %3 as the lowest marker for the
    // following arg(1). A variable name or month format holding a percent marker of its own would
    // upset this numbering.
    return QStringLiteral("%1 %2 %3")
        .arg(QStringLiteral("[DAYOF([%1])]").arg(variable),
             QStringLiteral("[GETSTRMONTH(%1, %2, %3)]")
                 .arg(QStringLiteral("[MONTHOF([%1])]").arg(variable), QStringLiteral("'%1'").arg(monthFormat))
                 .arg(1),
             QStringLiteral("[YEAROF([%1])]").arg(variable));
}

// Fills one template from top to bottom. The template row goes in first, then fifteen header rows
// numbered 0 to 14, then the columns and the footer, both through calls that depend on the
// concrete form.
void TCreateCustomVAT::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    int seq = 0;
    // A header row: label and field rectangles, no frames; a field rectangle of zeros shows the
    // label only.
    auto row = [&](const QString& caption, const QString& label, TFlags f, const QString& data, TRect l, TRect fr) {
        // Row and layout share seq, so it may advance only after both calls; otherwise the
        // rectangles would be addressed to another row.
        InsertHeaderField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        const bool field = fr.W != 0;
        SetFieldLayout(q, 0, seq, 1, field ? 1 : 0, l.X, l.W, l.Y, l.H, fr.X, fr.W, fr.Y, fr.H, 0, 0,
                       field ? data : QString(), 1, 0);
        ++seq;
    };
    // The mark is put between the star and the parenthesis of a label, so a mark of "*" would give
    // "**)". The footer uses the same mark in its note on striking out, which ties these labels to
    // that note.
    const QString mark = GetForeignMark();
    row(TITLE.Text(), QStringLiteral("F A K T U R   P A J A K"), VatFormParts::Printed, QString(), {283, 60, 238, 23},
        VatFormParts::NoRect);
    row(QStringLiteral("No.Faktur Pjk"), QStringLiteral("Kode dan Nomor Seri Faktur Pajak  : "), VatFormParts::Printed,
        QStringLiteral("[Inv Tax Code]-[Inv Tax No]"), {44, 98, 250, 15}, {295, 98, 200, 15});
    row(QStringLiteral("Data PKP"), QStringLiteral("PENGUSAHA KENA PAJAK"), VatFormParts::Printed, QString(),
        {44, 118, 178, 15}, VatFormParts::NoRect);
    row(QStringLiteral("Nama PKP"), QStringLiteral("Nama                  :"), VatFormParts::Printed,
        QStringLiteral("[Tax Company Name]"), {44, 140, 165, 15}, {211, 140, 505, 15});
    // The \r breaks the address into two lines, hence a field 30 high beside a label of 15.
    row(QStringLiteral("Alamat PKP"), QStringLiteral("Alamat                :"), VatFormParts::Printed,
        QStringLiteral("[Tax Company Addr 1]\r[Tax Company Addr 2] [Tax Company Addr 3]"), {44, 161, 165, 15},
        {211, 161, 505, 30});
    row(QStringLiteral("NPWP PKP"), QStringLiteral("N.P.W.P               :"), VatFormParts::Printed,
        QStringLiteral("[NPWP]"), {44, 199, 165, 15}, {211, 199, 315, 15});
    row(QStringLiteral("No.Pengukuhan"), QStringLiteral("No. Pengukuhan PKP    :"), PrintOnlyEditable,
        QStringLiteral("[NoPKP]"), {43, 209, 165, 15}, {210, 209, 315, 15});
    row(QStringLiteral("Tgl.Pengukuhan"), QStringLiteral("Tanggal Pengukuhan PKP:"), PrintOnlyEditable,
        DateText(QStringLiteral("TglPKP"), QStringLiteral("mmm")), {44, 220, 165, 15}, {211, 220, 315, 15});
    row(QStringLiteral("Tgl.Serah"), QStringLiteral("Tanggal Penyerahan/Pembayaran *%1):").arg(mark), PrintOnlyEditable,
        DateText(QStringLiteral("Tax Date"), QStringLiteral("mmmm")), {43, 220, 242, 15}, {295, 220, 125, 15});
    row(QStringLiteral("Data Pembeli"), QStringLiteral("PEMBELI BKP/ PENERIMA JKP"), VatFormParts::Printed, QString(),
        {48, 248, 380, 15}, VatFormParts::NoRect);
    row(QStringLiteral("Nama Pembeli"), QStringLiteral("Nama                :"), VatFormParts::Printed,
        QStringLiteral("[Customer Name]"), {48, 269, 152, 15}, {212, 269, 504, 15});
    row(QStringLiteral("Alamat cust."), QStringLiteral("Alamat              :"), VatFormParts::Printed,
        QStringLiteral("[Tax Address 1]\r[Tax Address 2]"), {48, 290, 152, 15}, {212, 290, 504, 30});
    row(QStringLiteral("NPWP customer"), QStringLiteral("N.P.W.P             :"), VatFormParts::Printed,
        QStringLiteral("[Cust. Tax SN]"), {48, 331, 152, 15}, {212, 331, 250, 15});
    row(QStringLiteral("NPPKP customer"), QStringLiteral("NPPKP :"), PrintOnlyEditable, QStringLiteral("[Cust. NPPKP]"),
        {475, 331, 60, 15}, {540, 331, 175, 15});
    row(QStringLiteral("No.Faktur"), QStringLiteral("No.Faktur Penjualan:"), PrintOnlyEditable,
        QStringLiteral("[Invoice Number]"), {500, 98, 144, 15}, {645, 98, 70, 15});
    // Passes the number of the last header row, 14 here, because a form may append further header
    // rows. Adding a row above shifts this by itself.
    InsertColumnFields(q, seq - 1);
    InsertFooterFields(q);
}

// Columns of the form with a single amount. The headings are the labels of the columns themselves,
// so no header rows are added and lastSeq isn't needed; column numbers start again at 0 in their
// own section.
void TCreateTemplateVATBase::InsertColumnFields(TIBSQL& q, int lastSeq)
{
    Q_UNUSED(lastSeq);
    const int labelDY = GetColumnLabelHeight(), fieldDY = GetColumnFieldHeight();
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, const QString& data, int type, int w) {
        InsertDetailField(q, caption, label, seq, 0, 0, 1, 1, 1, seq);
        SetFieldLayout(q, 2, seq, 1, 1, 30, w, 360, labelDY, 30, w, 390, fieldDY, 15, 5, data, type, 0);
        ++seq;
    };
    col(QStringLiteral("No. Urut"), QStringLiteral("No.\rUrut"), QStringLiteral("[No]"), 1, 50);
    col(ITEM_DESCRIPTION.Text(), QStringLiteral("Nama Barang Kena Pajak/\rJasa Kena Pajak"),
        QStringLiteral("[Item Description]"), 1, 350);
    col(AMOUNT.Text(), QStringLiteral("Harga Jual / Penggantian / Uang\rmuka / Termin (Rp.)"),
        QStringLiteral("[Amount]"), 7, 286);
}

// Columns of the form that splits the amount in two. One heading must span both amounts, which a
// column label can't do, so the headings become header rows and the columns keep only the small
// labels beneath them.
void TCreateTemplateVATPrime::InsertColumnFields(TIBSQL& q, int lastSeq)
{
    // Headings over the columns, as header rows after the last one.
    int seq = lastSeq + 1;
    // Heading rows carry a label only: the field is switched off and its rectangle is all zeros.
    // They start at lastSeq + 1, so with 14 passed in they take 15, 16 and 17 and don't collide
    // with the rows already there.
    auto heading = [&](const QString& caption, const QString& label, TRect l, int frame) {
        InsertHeaderField(q, caption, label, seq, 0, 0, 1, 1, 1);
        SetFieldLayout(q, 0, seq, 1, 0, l.X, l.W, l.Y, l.H, 0, 0, 0, 0, frame, 0, QString(), 1, 0);
        ++seq;
    };
    heading(QStringLiteral("Caption 1"), QStringLiteral("No.\rUrut"), {36, 360, 49, 30}, 13);
    heading(QStringLiteral("Caption 2"), QStringLiteral("Nama Barang Kena Pajak/\rJasa Kena Pajak"), {85, 360, 350, 30},
            13);
    // Spans the two amount columns: 284 is twice their width of 142.
    heading(QStringLiteral("Caption 3"), QStringLiteral("Harga Jual / Penggantian / Uang\rmuka / Termin"),
            {435, 360, 284, 30}, 15);
    const int labelDY = GetColumnLabelHeight(), fieldDY = GetColumnFieldHeight();
    // Columns are numbered in their own section, so the count restarts instead of following the
    // headings.
    seq = 0;
    auto col = [&](const QString& caption, const QString& label, const QString& data, int type, int w) {
        InsertDetailField(q, caption, label, seq, 0, 0, 1, 1, 1, seq);
        // The labels start at 390, exactly where the headings end (360 + 30), so both read as one
        // block. Moving one means moving the other.
        SetFieldLayout(q, 2, seq, 1, 1, 30, w, 390, labelDY, 30, w, 390, fieldDY, 7, 5, data, type, 0);
        ++seq;
    };
    // A blank label, since the heading above already names the column; the same holds for the
    // description.
    col(QStringLiteral("No. Urut"), QStringLiteral(" "), QStringLiteral("[No]"), 1, 49);
    col(ITEM_DESCRIPTION.Text(), QStringLiteral(" "), QStringLiteral("[Item Description]"), 1, 349);
    col(PRIME_AMOUNT.Text().trimmed(), QStringLiteral("Valas *)"), QStringLiteral("[Amount]"), 7, 142);
    // The rupiah of a line stays empty; the totals carry it.
    col(AMOUNT.Text(), QStringLiteral("Rp."), QString(), 7, 142);
}

// Writes the totals, the luxury-tax table, the signature block and the notes. The foreign form
// gets 22 rows and the local one 14, so the number of a given row differs between them: "Data
// PPnBM" is 5 on the local form and 10 on the foreign one.
void TCreateCustomVAT::InsertFooterFields(TIBSQL& q)
{
    const bool local = IsLocalCurrency();
    const int T = local ? 591 : 605;
    // W is the width of one amount box and L that of the labels. Both forms end at the same right
    // edge: 36 + 398 + 285 = 719 for the local one, 36 + 399 + 142 + 142 = 719 with the second box
    // of the foreign one.
    const int W = local ? 285 : 142;
    const int L = local ? 398 : 399;
    // The last note moves down on the foreign form, whose footnote takes the heights 882 to 925.
    const int strikeY = local ? 882 : 927;
    const QString mark = GetForeignMark();
    int seq = 0;
    // A row with its two rectangles, frames and which parts show.
    auto row = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, TRect l,
                   TRect fr, int labelFrame, int fieldFrame, int showLabel, int showField) {
        // Unlike the header rows, visibility is passed explicitly, because some rows have a
        // rectangle for a part that stays hidden.
        InsertFooterField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 3, seq, showLabel, showField, l.X, l.W, l.Y, l.H, fr.X, fr.W, fr.Y, fr.H, labelFrame,
                       fieldFrame, data, type, 0);
        ++seq;
    };
    // An amount of the tax-base block; the foreign form adds its rupiah box beside it.
    auto amount = [&](const QString& caption, const QString& label, const QString& data, int y, int frame,
                      const QString& rupiah) {
        row(caption, label, VatFormParts::Printed, data, 7, {36, y, L, 20}, {L + 36, y, W, 20}, frame, frame, 1, 1);
        // The second box is a row of its own with the same caption and a hidden label. It is
        // framed even when its text is empty, as for the first three amounts; only the tax base
        // and the tax fill it.
        if (!local)
            row(caption, QStringLiteral(" "), VatFormParts::Printed, rupiah, 7, VatFormParts::NoRect,
                {L + W + 36, y, W, 20}, 15, 15, 0, 1);
    };
    amount(SUB_TOTAL.Text(), QStringLiteral("Harga Jual / Penggantian / Uang Muka / Termin  *%1) ").arg(mark),
           QStringLiteral("[SubTot_]"), T, 7, QString());
    amount(DISCOUNT.Text(), QStringLiteral("Dikurangi potongan harga "), QStringLiteral("[Discount_]"), T + 20, 15,
           QString());
    amount(QStringLiteral("Down Payment"), QStringLiteral("Dikurangi uang muka yang telah diterima "),
           QStringLiteral("[Down Payment_]"), T + 40, 15, QString());
    amount(QStringLiteral("Total"), QStringLiteral("Dasar Pengenaan Pajak "), QStringLiteral("[Grand Total_]"), T + 60,
           15, QStringLiteral("[Grand Total Base_]"));
    // The 10% is fixed label text; only the amounts come from variables.
    amount(QStringLiteral("Rate Pajak"), QStringLiteral("PPN = 10% x Dasar Pengenaan Pajak "),
           QStringLiteral("[Tax 1 Amount_]"), T + 80, 15, QStringLiteral("[Tax 1 Amount Base_]"));
    row(QStringLiteral("Data PPnBM"), QStringLiteral("Pajak Penjualan Atas Barang Mewah"), VatFormParts::Printed,
        QString(), 1, {42, 722, 244, 15}, VatFormParts::NoRect, 0, 0, 1, 0);
    // First of three boxes side by side, each with four lines of 15 in a height of 60. Only the
    // first line depends on data: with Tax2Amt at 0 it shows dots, otherwise the rate. The left
    // edges follow from the widths: 42 + 97 = 139, then 139 + 141 = 280.
    row(QStringLiteral("TARIF"), QStringLiteral("TARIF"), VatFormParts::Printed,
        QStringLiteral("[IF([Tax2Amt]=0, '  ........',[Tax2Rate])] % \r  ........ %  \r  ........ %  \r  ........ %  "),
        1, {42, 743, 97, 15}, {42, 758, 97, 60}, 15, 15, 1, 1);
    row(QStringLiteral("DPP"), QStringLiteral("DPP"), VatFormParts::Printed,
        QStringLiteral(" Rp. [IF([Tax2Amt]=0,'...........',[FormatFloat('#,##0.##',[Grand Total2 Base_])])]\r Rp. "
                       "...........\r Rp. ...........\r Rp. ..........."),
        1, {139, 743, 141, 15}, {139, 758, 141, 60}, 15, 15, 1, 1);
    row(QStringLiteral("PPn BM"), QStringLiteral("PPn BM"), VatFormParts::Printed,
        QStringLiteral(" Rp. [IF([Tax2Amt]=0,'...........',[FormatFloat('#,##0.##',[Tax 2 Amount Base_])])]\r Rp. "
                       "...........\r Rp. ...........\r Rp. ..........."),
        1, {280, 743, 143, 15}, {280, 758, 143, 60}, 15, 15, 1, 1);
    // Closes the table: it starts at 818, where the boxes end (758 + 60), and its label covers the
    // first two columns (97 + 141 = 238).
    row(QStringLiteral("Total PPn BM"), QStringLiteral("Jumlah"), VatFormParts::Printed, QStringLiteral(" Rp."), 1,
        {42, 818, 238, 15}, {280, 818, 143, 15}, 15, 15, 1, 1);
    if (!local) {
        // The label is hidden, as the field text holds the whole sentence with the rate and the
        // currency.
        row(QStringLiteral("Fiscal Rate"), QStringLiteral("Kurs: "), VatFormParts::PrintedNotDefault,
            QStringLiteral("Nilai tukar kurs: Rp. [Fiscal Rate] / 1 [Currency]"), 1, {42, 834, 64, 14},
            {42, 848, 380, 14}, 2, 0, 0, 1);
        // The reverse case: only the label shows, with dots to be filled in by hand, though the
        // field has a rectangle too.
        row(QStringLiteral("KMK No"), QStringLiteral("Berdasarkan KMK No .......... Tanggal ..... "),
            VatFormParts::Printed, QString(), 1, {42, 862, 380, 14}, {42, 862, 380, 14}, 2, 0, 1, 0);
    }
    row(QStringLiteral("Tempat & Tgl"), QStringLiteral("Jakarta,"), VatFormParts::Printed,
        DateText(QStringLiteral("Tax Date"), QStringLiteral("mmmm")), 1, {450, 755, 88, 15}, {547, 755, 125, 15}, 0, 0,
        1, 1);
    // The field lies above its label, 816 against 834, so the line for the signature comes over
    // the word.
    row(QStringLiteral("Nama"), QStringLiteral("Nama"), VatFormParts::Printed,
        QStringLiteral("( ____________________ )"), 1, {508, 834, 96, 15}, {460, 816, 212, 15}, 0, 0, 1, 1);
    row(QStringLiteral("Jabatan"), QStringLiteral("Jabatan"), PrintOnlyEditable, QString(), 1, {508, 862, 96, 15},
        VatFormParts::NoRect, 8, 0, 1, 0);
    // The label holds just the first sentence and stays hidden; the field prints the full note in
    // three lines, the later ones indented by three blanks to stand under the text after "*) ".
    if (!local)
        row(QStringLiteral("*"), QStringLiteral("*) Diisi apabila penyerahan menggunakan mata uang asing"),
            VatFormParts::PrintedNotDefault,
            QStringLiteral("*) Diisi apabila penyerahan menggunakan mata uang asing, dan apabila dilakukan\r   "
                           "penggantian/pembetulan Faktur Pajak maka kurs yang digunakan adalah kurs pada\r   tanggal "
                           "pertama kali Faktur Pajak dibuat"),
            1, {30, 882, 7, 43}, {37, 882, 670, 43}, 0, 0, 0, 1);
    row(QStringLiteral("Coret"), QStringLiteral("*%1) Coret yang tidak perlu").arg(mark), VatFormParts::Printed,
        QString(), 1, {37, strikeY, 191, 14}, VatFormParts::NoRect, 0, 0, 1, 0);
}
