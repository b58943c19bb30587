// The report format designer: numbers, header and footer, page set-up and fonts, the aging
// range, the saved formats, and the loading and saving of the options of every page.
#include "reports/designer/NvReportFormatsForm.h"

#include "core/UtilityDialog.h"
#include "reports/designer/ReportDesignerText.h"
#include "reports/framework/ReportFrameworkText.h"
#include "report/PreparedPages.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

namespace Txt = ReportDesignerText;

namespace {

// The standard colours of the colour choice, in its order ($00BBGGRR).
constexpr TColor ChoiceColours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
                                    0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// The papers the report engine knows, in the order of the paper choice.
constexpr int PaperCodes[] = {psLetter, psLegal, psA3, psA4, psA5, psB5, psFolio, psCustom};

// The sample of each header line type (1 .. 4) and of each footer line type (0 .. 3).
constexpr int HeaderSample[] = {0, 1, 3, 4, 5};
// Indexed by line type: a header of type 2 uses sample 3, a footer of type 1 uses sample 2. The 0
// at the front of HeaderSample fills the place of type 0, which no header line has. LoadFonts and
// SaveFonts check the type before indexing either table.
constexpr int FooterSample[] = {10, 2, 11, 12};

// Reads a whole number from an edit; raises a clear message naming the field outside the range.
int WholeNumber(const QLineEdit* edit, const QString& caption, int low, int high)
{
    // An empty or non-numeric text leaves ok false and is refused like a number out of range. With
    // the limits 0 and 4, "3" passes while "5", "-1" and "2.5" raise the message.
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (!ok || v < low || v > high)
        throw Exception(Txt::NOT_WHOLE_NUMBER.Text().arg(caption).arg(low).arg(high));
    return v;
}

// Gives a node without a font name Arial, so that a sample does not end up with an empty family.
QString FontName(const TRptNode& node, const char* name)
{
    const QString f = node.Text(name);
    return f.isEmpty() ? QStringLiteral("Arial") : f;
}

} // namespace

// The position of a pattern here is its row in cbPrintDate, and the pattern text itself is what
// FORMATDATE stores. A reordered list still finds stored patterns, but a changed text no longer
// matches them and FillDateFormats falls back to the first row.
const QStringList& TfrmNvReportFormats::DatePatterns()
{
    static const QStringList patterns{QStringLiteral("dd/mm/yy"),     QStringLiteral("dd mmm yy"),     QStringLiteral("dd mmmm yy"),
                                      QStringLiteral("dd mmm yyyy"),  QStringLiteral("dd mmmm yyyy"),  QStringLiteral("mm/dd/yy"),
                                      QStringLiteral("mmm dd, yy"),   QStringLiteral("mmmm dd, yy"),   QStringLiteral("mmm dd, yyyy"),
                                      QStringLiteral("mmmm dd, yyyy")};
    return patterns;
}

// ------------------------------------------------------------------------------ numbers, header, footer

void TfrmNvReportFormats::FillDateFormats()
{
    // Clearing and refilling would otherwise send index changes for rows the user did not choose.
    const QSignalBlocker block(cbPrintDate);
    cbPrintDate->clear();
    const TDateTime today = Date();
    // The user sees today's date written in the pattern, while the pattern goes along as the
    // item's data.
    for (const QString& p : DatePatterns())
        cbPrintDate->addItem(FormatDateTime(p, today), p);
    // A missing or unknown FORMATDATE gives -1 here and selects the first pattern.
    const int i = int(DatePatterns().indexOf(FRoot.Text("FORMATDATE")));
    cbPrintDate->setCurrentIndex(i < 0 ? 0 : i);
}

// Turns a row of cbPageNumberStyle into the expression kept in FORMATPAGENUM. FillPageNumberStyles
// finds the row again by comparing these texts, so both methods must keep the same order of
// styles.
QString TfrmNvReportFormats::PageNumberFormat(int style) const
{
    switch (style) {
    case 0: return Txt::PAGE_OF.Text().arg(QStringLiteral("[PAGE#]"), QStringLiteral("[TOTALPAGES#]"));
    case 1: return Txt::PAGE.Text().arg(QStringLiteral("[PAGE#]"));
    case 2: return Txt::PAGE_SHORT.Text().arg(QStringLiteral("[PAGE#]"));
    default: return QStringLiteral("([PAGE#])");
    }
}

void TfrmNvReportFormats::FillPageNumberStyles()
{
    const QSignalBlocker block(cbPageNumberStyle);
    cbPageNumberStyle->clear();
    cbPageNumberStyle->addItems({Txt::PAGE_OF.Text().arg(QStringLiteral("x"), QStringLiteral("xx")), Txt::PAGE.Text().arg(QStringLiteral("x")),
                                 Txt::PAGE_SHORT.Text().arg(QStringLiteral("x")), QStringLiteral("(x)")});
    const QString current = FRoot.Text("FORMATPAGENUM");
    // Row 3, the number in brackets, is what remains when none of the first three expressions
    // matches, so an empty or unfamiliar FORMATPAGENUM also ends there.
    int row = 3;
    for (int s = 0; s < 3; ++s)
        if (current == PageNumberFormat(s))
            row = s;
    cbPageNumberStyle->setCurrentIndex(row);
}

// Raises its message after moving the focus back to the field, so the user can correct it at once.
// It serves two edits: one that is not edtDecimalPlaces is named as the divider.
void TfrmNvReportFormats::CheckNumberField(QLineEdit* edit)
{
    const QString caption = edit == edtDecimalPlaces ? Txt::DECIMAL_PLACES.Text() : Txt::DIVIDED_BY.Text();
    if (edit->text().trimmed().isEmpty()) {
        edit->setFocus();
        throw Exception(Txt::CANNOT_BE_EMPTY.Text().arg(caption));
    }
    // Text that is not a number reads as 0 and passes this test; WholeNumber refuses it when
    // SaveOptions runs.
    if (edit == edtDecimalPlaces && edit->text().trimmed().toInt() > 4) {
        edit->setFocus();
        throw Exception(Txt::MAX_DECIMALS.Text());
    }
}

// Greys the controls without clearing their check marks. SaveOptions looks at the marks, so the
// header lines are still written while the header is hidden and come back when it is shown again.
// The printed date follows this switch too, although it is stored as a footer line of type 1.
void TfrmNvReportFormats::EnableHeaderControls()
{
    const bool on = chkShowReportHeader->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{chkCompanyName, edtCompanyName, chkReportTitle, edtReportTitle, chkSubtitle,
                                                      chkFilteredBy, chkColumnTitle, chkHeaderEachPage, chkColumnHeaderEachPage,
                                                      chkPrintedDate, cbPrintDate})
        w->setEnabled(on);
}

// Like the header, the footer keeps its marks and texts while disabled, and hiding it is recorded
// in the VISIBLE flag of REPORTFOOTERS.
void TfrmNvReportFormats::EnableFooterControls()
{
    const bool on = chkShowReportFooter->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{chkSystemName, chkPageNumber, cbPageNumberStyle, chkOptionalFooter, edtOptionalFooter})
        w->setEnabled(on);
}

// Builds the title of the printed date line as text for the report engine to evaluate, so the date
// is that of the printing and not that of the saving.
QString TfrmNvReportFormats::PrintedDateTitle() const
{
    // With dd/mm/yy and Date filled in, this becomes [IIF(<Date> <> 0,
    // FormatDateTime('dd/mm/yy',<Date>),'')], which prints nothing for a zero date. Both places
    // are filled in one arg call because %2 occurs twice and the values belong together.
    const QString expression = QStringLiteral("[IIF(<%2> <> 0, FormatDateTime('%1',<%2>),'')]");
    // Without a selected row the index is -1 and value() returns the first pattern.
    const QString pattern = DatePatterns().value(cbPrintDate->currentIndex(), DatePatterns().first());
    return QStringLiteral("%1 %2 %3 - %4")
        .arg(Txt::PRINTED.Text(), Txt::ON.Text(), expression.arg(pattern, QStringLiteral("Date")),
             expression.arg(QStringLiteral("hh:mm"), QStringLiteral("Time")));
}

// ------------------------------------------------------------------------------ options

void TfrmNvReportFormats::FillPaperSizes()
{
    const QSignalBlocker block(cboPaperSize);
    cboPaperSize->clear();
    const QStringList names = Txt::PaperNames();
    // The names are paired with the codes by position, so Txt::PaperNames() has to follow the
    // order of PaperCodes. The code is kept as item data, which lets the stored value be looked up
    // without knowing its row.
    for (size_t i = 0; i < std::size(PaperCodes); ++i)
        cboPaperSize->addItem(names.value(int(i)), PaperCodes[i]);
    // An empty PAPERSIZE means A4, whereas a code that is not in the list is shown as the custom
    // size.
    int row = cboPaperSize->findData(FRoot.RawText("PAPERSIZE").trimmed().isEmpty() ? int(psA4) : FRoot.Integer("PAPERSIZE"));
    if (row < 0)
        row = cboPaperSize->findData(int(psCustom));
    cboPaperSize->setCurrentIndex(row);
}

// Copies the options from FRoot into the controls. cbPrintDate and cbPageNumberStyle are not
// selected here; FillDateFormats and FillPageNumberStyles do that, so a reload after a changed
// format needs those two as well.
void TfrmNvReportFormats::LoadOptions()
{
    // The earlier state is put back at the end instead of false, so a call made while a load is
    // already running does not end that load's protection.
    const bool loading = FLoading;
    FLoading = true;
    // page set-up
    FillPaperSizes();
    {
        const QSignalBlocker block(cboOrientation);
        cboOrientation->clear();
        cboOrientation->addItems(Txt::Orientations());
        const QString o = FRoot.RawText("PAGEORIENTATION").trimmed();
        // Anything other than "0" or "1" leaves no row selected. SaveOptions then does not touch
        // PAGEORIENTATION, so an unset orientation stays unset.
        cboOrientation->setCurrentIndex(o == QLatin1String("0") ? 0 : o == QLatin1String("1") ? 1 : -1);
    }
    // setChecked does not emit clicked, so the handlers set in ConnectFontControls do not write
    // these three flags back during loading.
    chkColumnsCentered->setChecked(FRoot.Flag("SHOWCOLUMNSCENTERED"));
    chkEndlessWidth->setChecked(FRoot.Flag("ENDLESSPAGEWIDTH"));
    chkEndlessHeight->setChecked(FRoot.Flag("ENDLESSPAGEHEIGHT"));
    // An empty attribute keeps the text already in the edit instead of turning into 0; a stored 0
    // is shown as 0.
    const auto margin = [this](QLineEdit* e, const char* name) {
        e->setText(FRoot.RawText(name).trimmed().isEmpty() ? e->text() : QString::number(FRoot.Integer(name)));
    };
    margin(edtLeftMargin, "LEFTMARGIN");
    margin(edtTopMargin, "TOPMARGIN");
    margin(edtRightMargin, "RIGHTMARGIN");
    margin(edtBottomMargin, "BOTTOMMARGIN");

    // row limit and grand total
    edtMaxRows->setValue(FRoot.Integer("MAXROWSSHOW"));
    cbShowOnly->setChecked(FRoot.Flag("SHOWLIMITEDROW"));
    edtSplitPage->setValue(FRoot.Integer("SPLITPAGECOUNT"));
    cbSplitPage->setChecked(FRoot.Flag("SHOWSPLITPAGE"));
    cbAutoIndent->setChecked(FRoot.Child("REPORTGROUPS").Flag("AUTOINDENT"));
    cbSuppressRepeated->setChecked(FRoot.Child("REPORTGROUPS").Flag("SUPPRESSREPEATEDVALUES"));
    const TRptNode grand = FRoot.Child("REPORTGRANDTOTAL");
    cbShowGrandTotal->setChecked(grand.Flag("VISIBLE"));
    // The description is of use with a visible grand total, so it is shown and hidden with it. Its
    // text is loaded in both cases and survives a save while hidden.
    lblGrandTotalDesc->setVisible(grand.Flag("VISIBLE"));
    edtGrandTotalDesc->setVisible(grand.Flag("VISIBLE"));
    edtGrandTotalDesc->setText(grand.Text("GRANDTOTALDESC"));
    UpdateRowLimit();

    // numbers
    if (QAbstractButton* b = grpShowCentsButtons->button(FRoot.Integer("CENTOPTION")))
        b->setChecked(true);
    // button() returns null for an id the group does not have, and the group then keeps the choice
    // it had. The cents option above is handled the same way.
    if (QAbstractButton* b = grpNegativeButtons->button(FRoot.Integer("NEGATIFNUMOPTION")))
        b->setChecked(true);
    // Separators are single characters; a longer stored text is cut to its first one, here and
    // again on saving.
    edtThousandSep->setText(FRoot.Text("THOUSANDSEPARATOR").left(1));
    edtDecimalSep->setText(FRoot.Text("DECIMALSEPARATOR").left(1));
    edtDecimalPlaces->setText(QString::number(FRoot.Integer("DECIMALPLACES")));
    edtDividedBy->setText(QString::number(FRoot.Integer("DIVIDEDVALUE")));
    optPrintRed->setChecked(FRoot.Flag("NEGATIFPRINTINRED"));

    // header lines
    for (QCheckBox* c : {chkPrintedDate, chkCompanyName, chkReportTitle, chkSubtitle, chkFilteredBy})
        c->setChecked(false);
    const TRptNode headers = FRoot.Child("REPORTHEADERS");
    const TRptList lines = headers.List("HEADER");
    for (int i = 0; i < lines.Count(); ++i) {
        const TRptNode h = lines[i];
        // A line without a type is passed over, as an empty value could otherwise be taken for a
        // number.
        if (h.RawText("HEADERTYPE").trimmed().isEmpty())
            continue;
        // The presence of a line is what ticks its box: lines of types 1 and 4 tick the company
        // name and the filter and leave the title and subtitle off. An edit whose line is absent
        // keeps its earlier text.
        switch (h.Integer("HEADERTYPE")) {
        case 1:
            chkCompanyName->setChecked(true);
            edtCompanyName->setText(h.Text("TITLE"));
            break;
        case 2:
            chkReportTitle->setChecked(true);
            edtReportTitle->setText(h.Text("TITLE"));
            break;
        case 3: chkSubtitle->setChecked(true); break;
        case 4: chkFilteredBy->setChecked(true); break;
        default: break;
        }
    }
    chkShowReportHeader->setChecked(headers.Flag("VISIBLE"));
    EnableHeaderControls();
    chkColumnTitle->setChecked(FRoot.Child("COLUMHEADER").Flag("VISIBLE"));
    chkColumnHeaderEachPage->setChecked(FRoot.Child("COLUMHEADER").Flag("SHOWONEACHPAGE"));
    chkHeaderEachPage->setChecked(headers.Flag("SHOWONEACHPAGE"));
    const TRptNode footers = FRoot.Child("REPORTFOOTERS");
    chkShowReportFooter->setChecked(footers.Flag("VISIBLE"));
    EnableFooterControls();
    // chkPrintedDate is not in this list because it was cleared with the header boxes above. That
    // has to happen before the loop below, which ticks it for a footer line of type 1.
    for (QCheckBox* c : {chkSystemName, chkPageNumber, chkOptionalFooter})
        c->setChecked(false);
    const TRptList flines = footers.List("FOOTER");
    for (int i = 0; i < flines.Count(); ++i) {
        switch (flines[i].Integer("FOOTERTYPE")) {
        case 0: chkSystemName->setChecked(true); break;
        case 1: chkPrintedDate->setChecked(true); break;
        case 2: chkPageNumber->setChecked(true); break;
        case 3:
            chkOptionalFooter->setChecked(true);
            edtOptionalFooter->setText(flines[i].Text("TITLE"));
            break;
        default: break;
        }
    }

    // aging
    edtAgingRange->setText(QString::number(FRoot.Integer("AGINGRANGE")));
    // 0 selects rbAgeDueDate and other values rbAgeInvDate; SaveOptions writes back 0 or 1.
    rbAgeInvDate->setChecked(FRoot.Integer("AGINGTYPE") != 0);
    rbAgeDueDate->setChecked(FRoot.Integer("AGINGTYPE") == 0);
    FLoading = loading;
}

// Writes the controls into FRoot; storing the format is left to the callers. It must run before
// SaveFonts, because it builds the header and footer lines anew and the new lines get their fonts
// there.
void TfrmNvReportFormats::SaveOptions()
{
    // Every number is checked before anything is written: a refused one leaves the copy whole.
    const int decimals = WholeNumber(edtDecimalPlaces, Txt::DECIMAL_PLACES.Text(), 0, 4);
    // The lower limit is 1, so a divider of zero cannot be saved.
    const int divider = WholeNumber(edtDividedBy, Txt::DIVIDED_BY.Text(), 1, 999999999);
    const int left = WholeNumber(edtLeftMargin, Txt::MARGIN.Text(), 0, 999);
    const int top = WholeNumber(edtTopMargin, Txt::MARGIN.Text(), 0, 999);
    const int right = WholeNumber(edtRightMargin, Txt::MARGIN.Text(), 0, 999);
    const int bottom = WholeNumber(edtBottomMargin, Txt::MARGIN.Text(), 0, 999);
    // The aging range is asked for on aging reports; the others write back what they read.
    int aging = FRoot.Integer("AGINGRANGE");
    // With the flag set the range must lie between 1 and 999. Without it a readable number is
    // taken with no range check, and unreadable text leaves the value just read from FRoot.
    if (FRoot.Flag("OPTIONAGINGRANGE"))
        aging = WholeNumber(edtAgingRange, Txt::AGING_RANGE.Text(), 1, 999);
    else if (bool ok = false; edtAgingRange->text().toInt(&ok), ok)
        aging = edtAgingRange->text().toInt();

    SaveDateParameters();
    // No selected row means that the stored orientation was neither 0 nor 1, and it is left as it
    // is.
    if (cboOrientation->currentIndex() >= 0)
        FRoot.SetOrientation("PAGEORIENTATION", cboOrientation->currentIndex() == 1 ? TRptOrientation::Landscape : TRptOrientation::Portrait);
    FRoot.SetInteger("PAPERSIZE", cboPaperSize->currentIndex() >= 0 ? cboPaperSize->currentData().toInt() : PaperCodes[0]);
    SaveOtherParameters();
    FRoot.SetInteger("LEFTMARGIN", left);
    FRoot.SetInteger("TOPMARGIN", top);
    FRoot.SetInteger("RIGHTMARGIN", right);
    FRoot.SetInteger("BOTTOMMARGIN", bottom);

    FRoot.SetInteger("MAXROWSSHOW", edtMaxRows->value());
    FRoot.SetFlag("SHOWLIMITEDROW", cbShowOnly->isChecked());
    FRoot.SetInteger("SPLITPAGECOUNT", edtSplitPage->value());
    FRoot.SetFlag("SHOWSPLITPAGE", cbSplitPage->isChecked());
    FRoot.Child("REPORTGROUPS").SetFlag("AUTOINDENT", cbAutoIndent->isChecked());
    FRoot.Child("REPORTGROUPS").SetFlag("SUPPRESSREPEATEDVALUES", cbSuppressRepeated->isChecked());
    FRoot.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", cbShowGrandTotal->isChecked());
    FRoot.Child("REPORTGRANDTOTAL").SetText("GRANDTOTALDESC", edtGrandTotalDesc->text());

    // checkedId() is -1 when no button is checked; max turns that into option 0.
    FRoot.SetInteger("CENTOPTION", std::max(0, grpShowCentsButtons->checkedId()));
    FRoot.SetInteger("NEGATIFNUMOPTION", std::max(0, grpNegativeButtons->checkedId()));
    FRoot.SetText("THOUSANDSEPARATOR", edtThousandSep->text().left(1));
    FRoot.SetText("DECIMALSEPARATOR", edtDecimalSep->text().left(1));
    FRoot.SetInteger("DECIMALPLACES", decimals);
    FRoot.SetInteger("DIVIDEDVALUE", divider);
    FRoot.SetFlag("NEGATIFPRINTINRED", optPrintRed->isChecked());
    FRoot.SetInteger("AGINGRANGE", aging);
    FRoot.SetInteger("AGINGTYPE", rbAgeDueDate->isChecked() ? 0 : 1);
    // The pattern is stored, not the sample date the box displays.
    FRoot.SetText("FORMATDATE", DatePatterns().value(cbPrintDate->currentIndex(), DatePatterns().first()));

    const TRptNode headers = FRoot.Child("REPORTHEADERS");
    const TRptList lines = headers.List("HEADER");
    // The lines are made afresh from the check boxes, so a cleared box removes its line and
    // repeated saving adds no duplicates. Whatever else the old lines held goes with them, the
    // fonts included; SaveFonts restores those from FSamples.
    lines.Clear();
    const auto header = [&](QCheckBox* box, int type, const QString& title) {
        if (!box->isChecked())
            return;
        const TRptNode h = lines.Add();
        h.SetText("TITLE", title);
        h.SetInteger("HEADERTYPE", type);
    };
    // The type numbers are those LoadOptions reads and HeaderSample is indexed by. Subtitle and
    // filter get an empty title, since loading looks for no more than their presence.
    header(chkCompanyName, 1, edtCompanyName->text());
    header(chkReportTitle, 2, edtReportTitle->text());
    header(chkSubtitle, 3, QString());
    header(chkFilteredBy, 4, QString());
    headers.SetFlag("VISIBLE", chkShowReportHeader->isChecked());
    FRoot.Child("COLUMHEADER").SetFlag("VISIBLE", chkColumnTitle->isChecked());
    FRoot.Child("COLUMHEADER").SetFlag("SHOWONEACHPAGE", chkColumnHeaderEachPage->isChecked());
    headers.SetFlag("SHOWONEACHPAGE", chkHeaderEachPage->isChecked());
    FRoot.Child("REPORTGROUPS").SetInteger("DEVIDEDCOLUMN", edtBlockColumns->value());
    const TRptNode footers = FRoot.Child("REPORTFOOTERS");
    footers.SetFlag("VISIBLE", chkShowReportFooter->isChecked());
    const TRptList flines = footers.List("FOOTER");
    flines.Clear();
    const auto footer = [&](bool on, int type, const QString& title) {
        if (!on)
            return;
        const TRptNode f = flines.Add();
        f.SetText("TITLE", title);
        f.SetInteger("FOOTERTYPE", type);
    };
    footer(chkSystemName->isChecked(), 0, ReportFrameworkText::PRINTED_SYSTEM.Text());
    footer(chkPrintedDate->isChecked(), 1, PrintedDateTitle());
    footer(chkOptionalFooter->isChecked(), 3, edtOptionalFooter->text());
    // FORMATPAGENUM has to be set before the page number line is added, because that line takes
    // its title from it.
    if (cbPageNumberStyle->currentIndex() >= 0)
        FRoot.SetText("FORMATPAGENUM", PageNumberFormat(cbPageNumberStyle->currentIndex()));
    // Reading the value back, instead of using the row, keeps the earlier format as the title when
    // no style is selected.
    footer(chkPageNumber->isChecked(), 2, FRoot.Text("FORMATPAGENUM"));
}

// ------------------------------------------------------------------------------ fonts

QWidget* TfrmNvReportFormats::SamplePanel(int n) const
{
    // Samples are numbered from 1 while the arrays start at 0. A number outside 1 to SampleCount()
    // gives null, which ShowSample relies on to do nothing.
    return n >= 1 && n <= SampleCount() ? FSamplePanels[size_t(n - 1)] : nullptr;
}

// Finds the sample number from the panel's object name, so a renamed panel is no longer found. The
// result for an unknown name is -1, which SelectSample ignores.
int TfrmNvReportFormats::SampleIndex(const QString& panelName) const
{
    for (int n = 1; n <= SampleCount(); ++n)
        if (FSamplePanels[size_t(n - 1)] && FSamplePanels[size_t(n - 1)]->objectName() == panelName)
            return n;
    return -1;
}

// Shows the font, colour, wrapping and alignment held in FSamples on the sample's panel. It reads
// FSamples alone, so a change must be stored there before this call.
void TfrmNvReportFormats::ShowSample(int n)
{
    QWidget* panel = SamplePanel(n);
    if (!panel)
        return;
    const TRptFontSample& s = FSamples[size_t(n - 1)];
    const QColor colour = ColorToQColor(TColor(s.Colour));
    const auto paint = [&](QLabel* l) {
        l->setFont(s.Font);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    };
    // Sample 13 is drawn by several labels, which share font and colour; wrapping, alignment and
    // height are not applied to them.
    if (n == 13) {
        for (QLabel* l : FBlockLabels)
            paint(l);
        return;
    }
    auto* label = panel->findChild<QLabel*>();
    if (!label)
        return;
    paint(label);
    label->setWordWrap(s.Wrap);
    const Qt::Alignment a = s.Alignment == TRptAlignment::Center ? Qt::AlignHCenter
                            : s.Alignment == TRptAlignment::Right ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
    label->setAlignment(a | Qt::AlignVCenter);
    // The larger of the two measures is used so that big fonts are not cut off, plus 2 pixels of
    // room. Measures of 13 and 15 give a minimum height of 17. As it is set anew on each pass, a
    // smaller font lowers it again.
    const int height = std::max(FontSizeToHeight(s.Font.pointSize()), QFontMetrics(s.Font).height()) + 2;
    panel->setMinimumHeight(height);
}

// Fills one sample from a node and shows it. The prefix lets one node hold two fonts: with
// FOOTERFONT the attributes read are FOOTERFONTNAME, FOOTERFONTBOLD and so on. When alignment or
// wrap is false, that part of the sample stays unchanged because the node does not supply it.
void TfrmNvReportFormats::LoadSampleFrom(int n, const TRptNode& node, bool alignment, bool wrap, const char* prefix, const char* wrapName)
{
    TRptFontSample& s = FSamples[size_t(n - 1)];
    const QString p = QLatin1String(prefix);
    // Returns the byte array by value. The pointer from constData() holds until the end of the
    // full statement, so it may be passed straight into a call but must not be kept in a variable.
    const auto name = [&](const char* suffix) { return (p + QLatin1String(suffix)).toLatin1(); };
    QFont f;
    f.setFamily(FontName(node, name("NAME").constData()));
    // The group footer shares the group header's size.
    const int size = node.Integer(p == QLatin1String("FOOTERFONT") ? "FONTSIZE" : name("SIZE").constData());
    // Keeps the size between 6 and 40: a stored 0 becomes 6 and a stored 72 becomes 40. The
    // limited size is the one written back by SaveFonts.
    f.setPointSize(std::clamp(size, 6, 40));
    f.setBold(node.Flag(name("BOLD").constData()));
    f.setItalic(node.Flag(name("ITALIC").constData()));
    f.setUnderline(node.Flag(name("UNDERLINE").constData()));
    f.setStrikeOut(node.Flag(name("STRIKEOUT").constData()));
    s.Font = f;
    s.Colour = int(node.Colour(name("COLOR").constData()));
    if (wrap)
        s.Wrap = node.Flag(wrapName);
    if (alignment)
        s.Alignment = node.Alignment("ALIGNMENT");
    ShowSample(n);
}

// The counterpart of LoadSampleFrom: it has to be called with the same sample number, flags and
// prefix, or values are written under names that loading does not read.
void TfrmNvReportFormats::SaveSampleTo(int n, const TRptNode& node, bool alignment, bool wrap, const char* prefix, const char* wrapName) const
{
    const TRptFontSample& s = FSamples[size_t(n - 1)];
    const QString p = QLatin1String(prefix);
    const auto name = [&](const char* suffix) { return (p + QLatin1String(suffix)).toLatin1(); };
    node.SetText(name("NAME").constData(), s.Font.family());
    node.SetInteger(p == QLatin1String("FOOTERFONT") ? "FONTSIZE" : name("SIZE").constData(), s.Font.pointSize());
    // The group footer's size is written under both names. Loading reads it from FONTSIZE, the
    // attribute it shares with the group header.
    if (p == QLatin1String("FOOTERFONT"))
        node.SetInteger("FOOTERFONTSIZE", s.Font.pointSize());
    node.SetColour(name("COLOR").constData(), std::uint32_t(s.Colour));
    node.SetFlag(name("BOLD").constData(), s.Font.bold());
    node.SetFlag(name("ITALIC").constData(), s.Font.italic());
    node.SetFlag(name("UNDERLINE").constData(), s.Font.underline());
    node.SetFlag(name("STRIKEOUT").constData(), s.Font.strikeOut());
    if (wrap)
        node.SetFlag(wrapName, s.Wrap);
    if (alignment)
        node.SetAlignment("ALIGNMENT", s.Alignment);
}

// Reads the samples from FRoot. A header or footer line that the report lacks leaves its sample as
// it was, so that font is still there if the line is switched on later.
void TfrmNvReportFormats::LoadFonts()
{
    const TRptList headers = FRoot.Child("REPORTHEADERS").List("HEADER");
    for (int i = 0; i < headers.Count(); ++i) {
        if (headers[i].RawText("HEADERTYPE").trimmed().isEmpty())
            continue;
        // The range test guards the index into HeaderSample; lines of other types have no sample.
        const int t = headers[i].Integer("HEADERTYPE");
        if (t >= 1 && t <= 4)
            LoadSampleFrom(HeaderSample[t], headers[i], true, true);
    }
    LoadSampleFrom(13, FRoot.Child("GROUPHEADER"), false, false);
    LoadSampleFrom(9, FRoot.Child("REPORTGRANDTOTAL"), false, false);
    LoadSampleFrom(6, FRoot.Child("COLUMHEADER"), false, true);
    LoadSampleFrom(14, FRoot.Child("REPORTGROUPS"), false, true);
    LoadSampleFrom(7, FRoot.Child("USEDCOLUMNS"), false, true);
    // Samples 14 and 8 both come from REPORTGROUPS, the header under the usual names and the
    // footer under its own prefix.
    LoadSampleFrom(8, FRoot.Child("REPORTGROUPS"), false, true, "FOOTERFONT", "FOOTERWORDWRAP");
    const TRptList footers = FRoot.Child("REPORTFOOTERS").List("FOOTER");
    for (int i = 0; i < footers.Count(); ++i) {
        const int t = footers[i].Integer("FOOTERTYPE");
        if (t >= 0 && t <= 3)
            LoadSampleFrom(FooterSample[t], footers[i], true, true);
    }
    // The font controls still show the values from before the load, so the selected sample is
    // selected again to refresh them. With nothing selected there is nothing to refresh.
    if (FSelectedSample > 0)
        SelectSample(FSelectedSample);
}

// Writes the samples to the nodes first and then copies the body and group fonts down to the
// columns and groups. The second step reads what the first has written, so the order matters.
void TfrmNvReportFormats::SaveFonts()
{
    const TRptList headers = FRoot.Child("REPORTHEADERS").List("HEADER");
    for (int i = 0; i < headers.Count(); ++i) {
        const int t = headers[i].Integer("HEADERTYPE");
        if (t >= 1 && t <= 4)
            SaveSampleTo(HeaderSample[t], headers[i], true, true);
    }
    SaveSampleTo(13, FRoot.Child("GROUPHEADER"), false, false);
    SaveSampleTo(6, FRoot.Child("COLUMHEADER"), false, true);
    SaveSampleTo(9, FRoot.Child("REPORTGRANDTOTAL"), false, false);
    const TRptNode groups = FRoot.Child("REPORTGROUPS");
    SaveSampleTo(14, groups, false, true);
    const TRptNode used = FRoot.Child("USEDCOLUMNS");
    SaveSampleTo(7, used, false, true);
    // This writes FONTSIZE of the same node again after sample 14. ApplySampleFont keeps the two
    // sizes equal, so a size chosen there is not lost to the later write.
    SaveSampleTo(8, groups, false, true, "FOOTERFONT", "FOOTERWORDWRAP");
    const TRptList footers = FRoot.Child("REPORTFOOTERS").List("FOOTER");
    for (int i = 0; i < footers.Count(); ++i) {
        const int t = footers[i].Integer("FOOTERTYPE");
        if (t >= 0 && t <= 3)
            SaveSampleTo(FooterSample[t], footers[i], true, true);
    }
    // The body font reaches every column, the group fonts every group and its lines.
    static const char* const font[] = {"FONTNAME", "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSIZE", "FONTSTRIKEOUT", "FONTCOLOR"};
    const TRptList columns = used.List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        for (const char* f : font)
            columns[i].CopyValue(used, f);
        // Wrapping is kept out of the font list because the group columns below take the font
        // without it.
        columns[i].CopyValue(used, "WORDWRAP");
    }
    const TRptList list = groups.List("GROUP");
    for (int g = 0; g < list.Count(); ++g) {
        const TRptNode group = list[g];
        for (const char* f : font)
            group.CopyValue(groups, f);
        group.CopyValue(groups, "WORDWRAP");
        const TRptList cols = group.List("GROUPCOLUMN");
        for (int k = 0; k < cols.Count(); ++k)
            for (const char* f : font)
                cols[k].CopyValue(groups, f);
        const TRptList totals = group.List("GROUPCOLUMNTOTAL");
        for (int k = 0; k < totals.Count(); ++k) {
            const TRptNode t = totals[k];
            // The totals hold the footer font under the plain names, so the values are carried
            // over one at a time instead of with CopyValue. The size comes from the shared
            // FONTSIZE.
            t.SetText("FONTNAME", groups.Text("FOOTERFONTNAME"));
            t.SetFlag("FONTBOLD", groups.Flag("FOOTERFONTBOLD"));
            t.SetFlag("FONTITALIC", groups.Flag("FOOTERFONTITALIC"));
            t.SetFlag("FONTUNDERLINE", groups.Flag("FOOTERFONTUNDERLINE"));
            t.SetInteger("FONTSIZE", groups.Integer("FONTSIZE"));
            t.SetFlag("FONTSTRIKEOUT", groups.Flag("FOOTERFONTSTRIKEOUT"));
            t.SetColour("FONTCOLOR", groups.Colour("FOOTERFONTCOLOR"));
        }
    }
}

// The last entry, "Other colour", has no data and counts as 0, which is black.
int TfrmNvReportFormats::CurrentFontColour() const
{
    const QVariant v = cboFontColor->currentData();
    return v.isValid() ? v.toInt() : 0;
}

// Selects a colour, adding it to the list first if it is not there. Because it is looked up first,
// a colour of its own is added once and found on later calls.
void TfrmNvReportFormats::SetFontColourChoice(int colour)
{
    int row = cboFontColor->findData(colour);
    if (row < 0) {
        // A colour of its own stands before "Other colour".
        QPixmap swatch(14, 14);
        swatch.fill(ColorToQColor(TColor(colour)));
        // The list ends with "Other colour", so count() - 1 is the place just before it. With 16
        // standard colours that entry is row 16; the first added colour takes row 16 and moves it
        // to row 17.
        cboFontColor->insertItem(cboFontColor->count() - 1, QIcon(swatch), ColorToQColor(TColor(colour)).name(), colour);
        row = cboFontColor->findData(colour);
    }
    cboFontColor->setCurrentIndex(row);
}

// Makes a sample the current one and fills the font controls from it. FFillingFonts is set
// meanwhile because each control reports its change: without it, the first one set would write the
// remaining old values into the new sample.
void TfrmNvReportFormats::SelectSample(int n)
{
    if (n < 1 || n > SampleCount())
        return;
    FFillingFonts = true;
    FSelectedSample = n;
    // Samples 1 to 5 and 10 to 12 belong to the header and footer lines, which store an alignment.
    // ApplySampleFont uses the same ranges, and the two must agree.
    const bool aligned = (n >= 1 && n <= 5) || (n >= 10 && n <= 12);
    lblAlignment->setVisible(aligned);
    cboAlignment->setVisible(aligned);
    lblFontOf->setText(Txt::FONT_PROPERTIES.Text().arg(Txt::SampleHints().value(n - 1)));
    const TRptFontSample& s = FSamples[size_t(n - 1)];
    cboFontName->setCurrentFont(s.Font);
    edtFontSize->setValue(s.Font.pointSize());
    // Rows: 0 plain, 1 bold, 2 italic, 3 both. ApplySampleFont decodes them by the same numbers.
    cboFontStyle->setCurrentIndex(s.Font.bold() && s.Font.italic() ? 3 : s.Font.italic() ? 2 : s.Font.bold() ? 1 : 0);
    SetFontColourChoice(s.Colour);
    chkUnderline->setChecked(s.Font.underline());
    chkStrikeout->setChecked(s.Font.strikeOut());
    chkWrapText->setChecked(s.Wrap);
    cboAlignment->setCurrentIndex(s.Alignment == TRptAlignment::Center ? 1 : s.Alignment == TRptAlignment::Right ? 2 : 0);
    // The panels are gone through together so that the previously selected one turns white again
    // as the new one gets its colour.
    for (int k = 1; k <= SampleCount(); ++k) {
        QWidget* p = SamplePanel(k);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, k == n ? QColor(0xC0, 0xDC, 0xC0) : QColor(Qt::white));
        p->setPalette(pal);
    }
    FFillingFonts = false;
    ColorOptionPanels();
}

// The common handler of the font controls. It does nothing while they are being filled or before a
// sample is selected; otherwise it applies their values to the selected sample.
void TfrmNvReportFormats::FontControlChanged(QObject* control)
{
    if (FFillingFonts || FSelectedSample < 1)
        return;
    // The font's name changes only when the name is chosen: a font this computer lacks (the
    // choice shows a stand-in) stays the report's font.
    if (control != cboFontName)
        FKeepFontName = true;
    ApplySampleFont(FSelectedSample);
    // Cleared again so that a direct call of ApplySampleFont takes the family shown in
    // cboFontName.
    FKeepFontName = false;
}

// Stores the values of the font controls in a sample and shows it. The target need not be the
// selected sample. FRoot is not changed until SaveFonts runs.
void TfrmNvReportFormats::ApplySampleFont(int target)
{
    if (target < 1 || target > SampleCount())
        return;
    TRptFontSample& s = FSamples[size_t(target - 1)];
    QFont f = cboFontName->currentFont();
    // The font box may show another family than the sample has; the sample's own name is put back
    // here before the font is stored.
    if (FKeepFontName)
        f.setFamily(s.Font.family());
    f.setPointSize(edtFontSize->value());
    const int style = cboFontStyle->currentIndex();
    f.setBold(style == 1 || style == 3);
    f.setItalic(style == 2 || style == 3);
    f.setUnderline(chkUnderline->isChecked());
    f.setStrikeOut(chkStrikeout->isChecked());
    s.Font = f;
    s.Colour = CurrentFontColour();
    s.Wrap = chkWrapText->isChecked();
    // Other samples keep the alignment they had, as the alignment box is hidden for them.
    if ((target >= 1 && target <= 5) || (target >= 10 && target <= 12))
        s.Alignment = cboAlignment->currentIndex() == 1 ? TRptAlignment::Center
                      : cboAlignment->currentIndex() == 2 ? TRptAlignment::Right
                                                          : TRptAlignment::Left;
    ShowSample(target);
    // The group header and the group footer print in one size.
    if (target == 8 || target == 14) {
        TRptFontSample& other = FSamples[size_t((target == 8 ? 14 : 8) - 1)];
        // Setting size 12 on sample 8 also gives 14 the size 12, and the other way round; family,
        // style and colour stay separate.
        other.Font.setPointSize(f.pointSize());
        ShowSample(target == 8 ? 14 : 8);
    }
}

// Fills the colour list, connects the controls and gives the samples their starting font. It
// appends entries and connections without removing earlier ones, so it is meant to run once per
// form, and before LoadFonts, whose fonts it would overwrite.
void TfrmNvReportFormats::ConnectFontControls()
{
    const QStringList colours = Txt::ColourNames();
    for (size_t i = 0; i < std::size(ChoiceColours); ++i) {
        QPixmap swatch(14, 14);
        swatch.fill(ColorToQColor(ChoiceColours[i]));
        cboFontColor->addItem(QIcon(swatch), colours.value(int(i)), int(ChoiceColours[i]));
    }
    // This entry is added without data, and that is how the handler below and CurrentFontColour
    // recognise it.
    cboFontColor->addItem(colours.value(int(std::size(ChoiceColours))));
    connect(cboFontName, &QFontComboBox::currentFontChanged, this, [this] { FontControlChanged(cboFontName); });
    connect(edtFontSize, &QSpinBox::valueChanged, this, [this] { FontControlChanged(edtFontSize); });
    connect(cboFontStyle, &QComboBox::currentIndexChanged, this, [this] { FontControlChanged(cboFontStyle); });
    connect(cboAlignment, &QComboBox::currentIndexChanged, this, [this] { FontControlChanged(cboAlignment); });
    for (QCheckBox* c : {chkUnderline, chkStrikeout, chkWrapText})
        connect(c, &QCheckBox::toggled, this, [this, c] { FontControlChanged(c); });
    // activated is sent for a choice by the user, not for setCurrentIndex, so SetFontColourChoice
    // can select a row without opening the colour dialog.
    connect(cboFontColor, &QComboBox::activated, this, [this](int row) {
        if (FFillingFonts)
            return;
        if (!cboFontColor->itemData(row).isValid()) {
            // "Other colour": the colour dialog.
            const TRptFontSample& s = FSamples[size_t(std::max(FSelectedSample, 1) - 1)];
            // Cancelling returns an invalid colour; the sample's present colour is then selected
            // again, so the box does not stay on "Other colour", which would read as black.
            const QColor c = QColorDialog::getColor(ColorToQColor(TColor(s.Colour)), this);
            FFillingFonts = true;
            SetFontColourChoice(c.isValid() ? int(QColorToColor(c)) : s.Colour);
            FFillingFonts = false;
        }
        FontControlChanged(cboFontColor);
    });
    // Leaving the size empty gives the size 8.
    OnLeave(edtFontSize, [this] {
        if (edtFontSize->cleanText().trimmed().isEmpty())
            edtFontSize->setValue(8);
    });
    // These three flags are written to FRoot at the click and do not wait for SaveOptions.
    connect(chkColumnsCentered, &QCheckBox::clicked, this, [this](bool on) { FRoot.SetFlag("SHOWCOLUMNSCENTERED", on); });
    connect(chkEndlessWidth, &QCheckBox::clicked, this, [this](bool on) { FRoot.SetFlag("ENDLESSPAGEWIDTH", on); });
    connect(chkEndlessHeight, &QCheckBox::clicked, this, [this](bool on) { FRoot.SetFlag("ENDLESSPAGEHEIGHT", on); });
    for (int n = 1; n <= SampleCount(); ++n) {
        // The starting font for samples whose header or footer line the report does not contain,
        // which LoadFonts leaves alone.
        FSamples[size_t(n - 1)].Font = QFont(QStringLiteral("Arial"), 8);
        ShowSample(n);
    }
}

// ------------------------------------------------------------------------------ saved formats

void TfrmNvReportFormats::SaveFormatClicked()
{
    // A false result ends the save before the question is asked, and nothing is written.
    if (!RunPendingLeave())
        return;
    if (MessageDlg(Txt::SAVE_FORMAT.Text().arg(edtReportTitle->text()), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
    // A number refused in SaveOptions raises an exception here, so neither the fonts nor the
    // stored format are changed.
    SaveOptions();
    SaveFonts();
    FSetting->SaveFormat();
}

void TfrmNvReportFormats::SaveFormatToAllClicked()
{
    if (!RunPendingLeave())
        return;
    if (MessageDlg(Txt::SAVE_FORMAT_ALL.Text(), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
    // The same order as in SaveFormatClicked: the options build the lines, the fonts fill them,
    // and then the format is stored.
    SaveOptions();
    SaveFonts();
    FSetting->SaveFormatForAll();
}

// Replaces the format in use and reloads the controls from it. The memorized format is taken when
// FRightsMode is 1 and there is a memorized report; in other cases the default format is applied.
void TfrmNvReportFormats::DefaultFormatClicked()
{
    if (FRightsMode == 1 && FMemorizedReportID > 0)
        FSetting->ApplyMemorizedFormat(FMemorizedReportID);
    else
        ApplyDefaultFormat(FRoot);
    // These calls read FRoot, so they come after the new format is in place. The first two select
    // the date pattern and page number style, which LoadOptions leaves alone.
    FillDateFormats();
    FillPageNumberStyles();
    LoadOptions();
    LoadFonts();
}
