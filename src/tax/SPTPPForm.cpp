/*
 * Lets a user edit, save, print and export one annual tax return on a tabbed window. The
 * constructor builds widgets and sources with no data behind them; FormCreate then makes the data
 * module, opens the return and binds the sources to its datasets. Edits go from control to
 * dataset. The toolbar and save buttons take over an open editor and post the grids, then save
 * through the module, and all but the closing one open a return again. While data is being opened,
 * FLoading holds back the handlers that follow a line or page change.
 */
#include "tax/SPTPPForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/DB.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "fb/IBDatabase.h"
#include "core/UtilitySettings.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/other/NvxReportTaxFromFile.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/SPTPPDM.h"
#include "tax/SPTPPFormReports.h"
#include "core/UtilityDialog.h"
#include "ui/NvDBGrid.h"
#include "ui/NvPrinter.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/FileDialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QPainter>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

constinit TResString SPTF_CAPTION{"SPTPPFORM_CAPTION", "Formulir SPT Tahunan"};
constinit TResString SPTF_ASK_NEW{"SPTPPFORM_ASK_NEW", "Secara otomatis KESTROVA akan membuatkan data SPT baru, Anda ingin melanjutkan ?"};
constinit TResString SPTF_EXPORT_DN{"SPTPPFORM_EXPORT_DN", "Ekspor Pajak Dalam Negeri"};
// The doubled "&" keeps the character from being read as an access key. ExportChosen uses this
// text as a dialog title, where no access key exists, and so turns "&&" back into a single "&"
// first.
constinit TResString SPTF_EXPORT_FA{"SPTPPFORM_EXPORT_FA", "Ekspor Peny. && Amortisasi Fiskal"};
constinit TResString SPTF_CSV_FILTER{"SPTPPFORM_CSV_FILTER", "MS Excel csv File (*.csv)"};
// The message tables translate these texts.
const TResStringGroup SPTPPFormTexts{&SPTF_CAPTION, &SPTF_ASK_NEW, &SPTF_EXPORT_DN, &SPTF_EXPORT_FA, &SPTF_CSV_FILTER};

// A null dataset counts as not editing, so callers may pass a source's dataset without a test of
// their own. A row being inserted counts as well as one being changed, since either has to be
// posted or cancelled before the cursor moves.
bool SPTFEditing(const TDataSet* ds)
{
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

// With no rights object the answer is no, so the previews, the export and the creation of a return
// refuse when the user's rights are not known.
bool SPTFRight(const char* right)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(right));
}

QString SPTFAmount(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), c.Raw(), FormatSettings());
}

// Amounts show with thousands separators and negatives in parentheses, as the return's figures do.
void SPTFFormatAmounts(TDataSet* ds)
{
    // A closed dataset is passed over, which is why BindSources also calls this on state changes:
    // a list opened later, such as the fiscal worksheet, gets its formats then.
    if (!ds || !ds->Active())
        return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        const TFieldType t = f->DataType();
        // A field that already has a format keeps it. That also makes repeated calls harmless, as
        // the second pass finds the formats in place and changes nothing.
        if ((t == TFieldType::ftBCD || t == TFieldType::ftCurrency || t == TFieldType::ftFloat) && f->DisplayFormat().isEmpty())
            f->SetDisplayFormat(QStringLiteral("#,##0.####;(#,##0.####)"));
    }
}

// A row begun (Ctrl+N, Enter past the last row) and left with nothing typed is no row: it is
// dropped, not stored as an empty line of the form.
void SPTFPostOrDrop(TDataSet* ds)
{
    // Callers test SPTFEditing first, because the other branch posts without looking at the state.
    // An existing row in edit goes to Post even when nothing in it was changed; the drop applies
    // to inserted rows alone.
    if (ds->State() == TDataSetState::dsInsert && !ds->Modified())
        ds->Cancel();
    else
        ds->Post();
}

QLabel* SPTFLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// Returns a reference to the stored function itself, so whoever calls this may put another opener
// in its place for the whole program. An empty function is allowed: ExportChosen tests it before
// the call, and the exported file is then written but not opened.
std::function<void(const QString&)>& TfrmSPTPP::FileOpener()
{
    static std::function<void(const QString&)> opener = [](const QString& fileName) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    };
    return opener;
}

// Prepares the window without touching the data: the database, the user and the return's id are
// kept for FormCreate, which hands them to the module. The id is passed on as it is, while
// createDefaults has an effect when it equals 1.
TfrmSPTPP::TfrmSPTPP(QWidget* owner, int createDefaults, int returnID, TIBDatabase* database, int userID)
    : TfrmActivity(owner, TOwnLayout{}), FDatabase(database), FUserID(userID), FCreateDefaults(createDefaults), FReturnID(returnID)
{
    setObjectName(QStringLiteral("frmSPTPP"));
    SetCaption(SPTF_CAPTION.Text());
    resize(900, 640);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    // BuildTop has to come before BuildPages, since the fields of the company, auditor and tariff
    // pages are tied to dsSPTPP while they are made, and BuildTop creates that source. All three
    // run before the widgets are put into the root layout.
    BuildButtons();
    BuildTop();
    BuildPages();
    root->addWidget(FormToolbar);
    root->addWidget(pnlTop);
    root->addWidget(PageControl, 1);
    root->addWidget(panelBottom);
    FRefusalKeepsOpen = true;
    // The form sees every key first: Enter moves on, typed keys keep out of chosen columns.
    SetKeyPreview(true);
    // Comes last because it hangs key handlers on grids of several pages, so those grids must
    // exist by now.
    BindGridKeys();
}

TfrmSPTPP::~TfrmSPTPP()
{
    // The controls go before the sources they show, the sources before the module's datasets.
    for (auto& g : FGrids)
        g.first->SetDataSource(nullptr);
    // These controls are children of the window, and Qt would delete them in the base destructor,
    // when the form's members, the sources and the module among them, are already gone. Deleting
    // them here takes them out of their parents, so they are not deleted twice. A bound control
    // added to the form belongs in FBound for this reason.
    for (QWidget* w : FBound)
        delete w;
    FBound.clear();
    // Runs in the destructor's body, and the members are destroyed after it, so the sources let go
    // of the datasets while the module still lives.
    FSources.clear();
}

// The form owns the source through FSources and callers get a plain pointer, valid until the
// destructor empties the list. As the list holds owning pointers, it can grow without moving the
// sources, and the addresses handed out earlier stay good.
TDataSource* TfrmSPTPP::NewSource(const char*)
{
    FSources.push_back(std::make_unique<TDataSource>());
    return FSources.back().get();
}

// Makes a grid and notes it together with its source, but does not join the two: BindSources does
// that once the datasets exist. The pair in FGrids is what PostAllGrids, HasUnsavedWork,
// CommitOpenEditor and the destructor walk through, so a grid made some other way would miss
// posting before a save.
TNvDBGrid* TfrmSPTPP::NewGrid(QWidget* parent, const char* name, TDataSource* source, std::initializer_list<TGridColumn> columns)
{
    auto* grid = new TNvDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    for (const TGridColumn& c : columns) {
        TColumn* column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(c.Field));
        column->Title().SetCaption(c.Title);
        // A width of zero or less leaves the column at the grid's own default.
        if (c.Width > 0)
            column->SetWidth(c.Width);
        column->SetReadOnly(c.ReadOnly);
    }
    FGrids.emplace_back(grid, source);
    // Leaving a grid posts what it holds.
    connect(qApp, &QApplication::focusChanged, grid, [grid, source](QWidget* old, QWidget* now) {
        // Goes on only when focus was in the grid or in a child of it, such as a cell editor, and
        // is now outside both. Moving between the grid and its own editor is therefore no leaving.
        // A null "now", as when the whole application loses focus, does count, and the row is
        // posted then too.
        if (!old || (old != grid && !grid->isAncestorOf(old)) || (now && (now == grid || grid->isAncestorOf(now))))
            return;
        // The signal comes from Qt, where an exception from a refused post must not pass through,
        // so the post runs guarded.
        RunGuarded([source] {
            if (source->DataSet() && SPTFEditing(source->DataSet()))
                SPTFPostOrDrop(source->DataSet());
        });
    });
    return grid;
}

void TfrmSPTPP::BuildButtons()
{
    FormToolbar = new QFrame(this);
    FormToolbar->setObjectName(QStringLiteral("FormToolbar"));
    auto* bar = new QHBoxLayout(FormToolbar);
    bar->setContentsMargins(0, 0, 0, 0);
    // Makes one toolbar button and adds it to the bar at once, so the order of the calls below is
    // the order on the screen.
    const auto tool = [this, bar](const char* name, const QString& text, const char* icon) {
        auto* b = new QToolButton(FormToolbar);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setIcon(QIcon::fromTheme(QLatin1String(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    Previousbutton = tool("Previousbutton", QStringLiteral("P&revious"), "go-previous");
    NextButton = tool("NextButton", QStringLiteral("&Next"), "go-next");
    btnExportSpt = tool("btnExportSpt", QStringLiteral("e&xport e-Spt"), "document-export");
    btnExportSpt->setPopupMode(QToolButton::MenuButtonPopup);
    auto* exportMenu = new QMenu(btnExportSpt);
    exportMenu->setObjectName(QStringLiteral("popExport"));
    // An action group is exclusive by default, so checking one export unchecks the other. The
    // checked item is the memory of the last choice, and a click on the button's main part repeats
    // it, while the arrow beside it opens the menu.
    auto* exportGroup = new QActionGroup(exportMenu);
    mnuPajakDN = exportMenu->addAction(QStringLiteral("Kredit Pajak Dalam Negeri"));
    mnuPajakDN->setObjectName(QStringLiteral("mnuPajakDN"));
    mnuAsetFiskal = exportMenu->addAction(QStringLiteral("Peny. && Amortisasi Fiskal"));
    mnuAsetFiskal->setObjectName(QStringLiteral("mnuAsetFiskal"));
    for (QAction* a : {mnuPajakDN, mnuAsetFiskal}) {
        a->setCheckable(true);
        exportGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { RunGuarded([this, a] { ExportChosen(a); }); });
    }
    mnuPajakDN->setChecked(true);
    btnExportSpt->setMenu(exportMenu);
    connect(btnExportSpt, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { ExportChosen(mnuPajakDN->isChecked() ? mnuPajakDN : mnuAsetFiskal); }); });

    PriviewButton = tool("PriviewButton", QStringLiteral("Pre&view"), "document-preview");
    PriviewButton->setPopupMode(QToolButton::MenuButtonPopup);
    mnuPreview = new QMenu(PriviewButton);
    mnuPreview->setObjectName(QStringLiteral("popPreview"));
    auto* previewGroup = new QActionGroup(mnuPreview);
    // The official forms first, then the fiscal depreciation form, then the fiscal reports.
    struct TFormItem {
        const char* Name;
        const char* Caption;
    } const forms[] = {{"mnu1771", "1771"},           {"mnu1771I", "1771 - I"}, {"mnu1771II", "1771 - II"},
                       {"mnu1771III", "1771 - III"}, {"mnu1771IV", "1771 - IV"}, {"mnu1771V", "1771 - V"},
                       {"mnu1771VI", "1771 - VI"},   {nullptr, nullptr},        {"mnuPAFiskal", "Peny. && Amortisasi Fiskal"},
                       {nullptr, nullptr}};
    // A null name stands for a separator and adds nothing to FFormItems, so the positions run
    // without gaps: "1771" is 0, "1771 - VI" is 6 and the fiscal depreciation form is 7.
    // PreviewTaxForm uses that position as the index into its own table of layouts, so a form
    // added or moved here has to be added or moved there as well.
    for (const TFormItem& item : forms) {
        if (!item.Name) {
            mnuPreview->addSeparator();
            continue;
        }
        QAction* a = mnuPreview->addAction(QString::fromLatin1(item.Caption));
        a->setObjectName(QLatin1String(item.Name));
        FFormItems.push_back(a);
    }
    mnuFiskal = mnuPreview->addAction(QStringLiteral("Laba/Rugi Fiskal"));
    mnuFiskal->setObjectName(QStringLiteral("mnuFiskal"));
    mnuKoreksi = mnuPreview->addAction(QStringLiteral("Laba/Rugi Koreksi Fiskal"));
    mnuKoreksi->setObjectName(QStringLiteral("mnuKoreksi"));
    mnuLembKoreksi = mnuPreview->addAction(QStringLiteral("Lembaran Laba/Rugi Koreksi Fiskal"));
    mnuLembKoreksi->setObjectName(QStringLiteral("mnuLembKoreksi"));
    // A copy is extended, not FFormItems itself. PreviewChosen tells a tax form from a fiscal
    // report by whether the item is found in FFormItems, so the three reports must stay out of
    // that list.
    std::vector<QAction*> previewItems = FFormItems;
    previewItems.insert(previewItems.end(), {mnuFiskal, mnuKoreksi, mnuLembKoreksi});
    for (QAction* a : previewItems) {
        a->setCheckable(true);
        previewGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            // Puts the choice on the button before the preview runs, so the caption follows the
            // menu even when the preview is refused. Triggering a checkable action would already
            // check it; setting it again changes nothing then.
            a->setChecked(true);
            PriviewButton->setText(PreviewButtonCaption(a->text()));
            RunGuarded([this, a] { PriviewButtonClick(a); });
        });
    }
    // Gives the main part of the button something to show before a choice was made. DoPreview
    // falls back on the same first item.
    FFormItems.front()->setChecked(true);
    PriviewButton->setMenu(mnuPreview);
    bar->addStretch(1);
    // A refused save or move shows its message; the window stays on its return.
    connect(Previousbutton, &QToolButton::clicked, this, [this] { RunGuarded([this] { PreviousbuttonClick(Previousbutton); }); });
    connect(NextButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { NextButtonClick(NextButton); }); });
    connect(PriviewButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { PriviewButtonClick(PriviewButton); }); });

    panelBottom = new QFrame(this);
    panelBottom->setObjectName(QStringLiteral("panelBottom"));
    auto* bottom = new QHBoxLayout(panelBottom);
    bottom->setContentsMargins(0, 4, 0, 0);
    bottom->addStretch(1);
    const auto button = [this, bottom](const char* name, const QString& text) {
        auto* b = new QPushButton(text, panelBottom);
        b->setObjectName(QLatin1String(name));
        // In a dialog, an auto-default push button answers Enter, and this form uses Enter to step
        // to the next control or cell.
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    btnSaveNew = button("btnSaveNew", QStringLiteral("Save && Ne&w"));
    btnSaveClose = button("btnSaveClose", QStringLiteral("Save && &Close"));
    buttonCancel = button("buttonCancel", QStringLiteral("Cancel"));
    // Esc closes the window as its Cancel button does.
    buttonCancel->setProperty("Cancel", true);
    SetEntryButtons({btnSaveNew, btnSaveClose, buttonCancel});
    connect(btnSaveNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveNewClick(btnSaveNew); }); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveCloseClick(btnSaveClose); }); });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { close(); });
}

// Makes the button's short text from a menu caption: up to ten characters stay, longer ones become
// eight and three dots. "1771 - III" has exactly ten and is kept whole, "Laba/Rugi Fiskal" becomes
// "Laba/Rug...", and "Peny. && Amortisasi Fiskal" becomes "Peny. &&...".
QString TfrmSPTPP::PreviewButtonCaption(const QString& caption)
{
    // A single "&" marks the access key and is dropped; "&&" is a written "&" and stays so, as
    // two characters of the caption.
    QString plain;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                plain += QStringLiteral("&&");
                // Steps over the second half of the pair, which would otherwise be taken for the
                // start of another access key.
                ++i;
            }
            continue;
        }
        plain += caption.at(i);
    }
    if (plain.size() <= 10)
        return plain;
    // The cut counts characters and may fall inside a pair. From "ABCDEFG&&HI" the first eight are
    // "ABCDEFG&", with an odd number of "&", so the last one goes and the result is "ABCDEFG...".
    // As pairs are the one form of "&" left in the text, an odd count can come only from the cut,
    // and the half is its last character.
    QString cut = plain.left(8);
    // Half of a written "&" would make the next letter an access key.
    if (cut.count(QLatin1Char('&')) % 2 == 1)
        cut.chop(1);
    return cut + QStringLiteral("...");
}

void TfrmSPTPP::BuildTop()
{
    // Made before anything else, since the header fields on this panel, on the company pages and
    // under the worksheet share this one source and so edit one header row.
    dsSPTPP = NewSource("dsSPTPP");
    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* grid = new QGridLayout(pnlTop);
    grid->setContentsMargins(0, 0, 0, 0);
    edtSPTNo = new TDBEdit(pnlTop);
    edtSPTNo->setObjectName(QStringLiteral("edtSPTNo"));
    edtSPTDate = new TDBDateEdit(pnlTop);
    edtSPTDate->setObjectName(QStringLiteral("edtSPTDate"));
    auto* lblNo = SPTFLabel(pnlTop, "lblSPTNo", QStringLiteral("N&o. Formulir"));
    lblNo->setBuddy(edtSPTNo);
    auto* lblDate = SPTFLabel(pnlTop, "lblSPTDate", QStringLiteral("Tan&ggal "));
    lblDate->setBuddy(edtSPTDate);
    rgTahunSPT = new TDBRadioGroup(pnlTop);
    rgTahunSPT->setObjectName(QStringLiteral("rgTahunSPT"));
    rgTahunSPT->setTitle(QStringLiteral("Tahun SPT"));
    rgTahunSPT->SetItems({QStringLiteral("Tahun Pajak"), QStringLiteral("Tahun Buku")});
    // The values pair with the items by position: "Tahun Pajak" stores 1 and "Tahun Buku" stores 0
    // in the field TAHUNPAJAK. ShowPeriodPanel depends on the same order when it reads item 1 as
    // the book year.
    rgTahunSPT->SetValues({QStringLiteral("1"), QStringLiteral("0")});
    edtFiscalYear = new TDBEdit(pnlTop);
    edtFiscalYear->setObjectName(QStringLiteral("edtFiscalYear"));
    pnlPeriod = new QWidget(pnlTop);
    pnlPeriod->setObjectName(QStringLiteral("pnlPeriod"));
    auto* period = new QHBoxLayout(pnlPeriod);
    period->setContentsMargins(0, 0, 0, 0);
    edtFromDate = new TDBDateEdit(pnlPeriod);
    edtFromDate->setObjectName(QStringLiteral("edtFromDate"));
    edtToDate = new TDBDateEdit(pnlPeriod);
    edtToDate->setObjectName(QStringLiteral("edtToDate"));
    auto* lblFrom = SPTFLabel(pnlPeriod, "lblFromDate", QStringLiteral("&Dari"));
    lblFrom->setBuddy(edtFromDate);
    auto* lblTo = SPTFLabel(pnlPeriod, "lblToDate", QStringLiteral("s/d"));
    lblTo->setBuddy(edtToDate);
    period->addWidget(lblFrom);
    period->addWidget(edtFromDate);
    period->addWidget(lblTo);
    period->addWidget(edtToDate);
    grid->addWidget(lblNo, 0, 0);
    grid->addWidget(edtSPTNo, 0, 1);
    grid->addWidget(lblDate, 1, 0);
    grid->addWidget(edtSPTDate, 1, 1);
    grid->addWidget(rgTahunSPT, 0, 2, 2, 1);
    grid->addWidget(edtFiscalYear, 0, 3);
    grid->addWidget(pnlPeriod, 1, 3);
    grid->setColumnStretch(4, 1);
    // Registers the header controls for the destructor. Their fields are not set here but in the
    // header table of BindSources.
    FBound.insert(FBound.end(), {edtSPTNo, edtSPTDate, rgTahunSPT, edtFiscalYear, edtFromDate, edtToDate});
    // The first button of the group toggles both when it is chosen and when the other one is, so a
    // single connection covers the two directions. It also fires when the group takes its value
    // from the data, and the panel then follows the return that was opened.
    connect(rgTahunSPT->findChild<QAbstractButton*>(QStringLiteral("Item0")), &QAbstractButton::toggled, this, [this] { ShowPeriodPanel(); });
    // Puts the four edits under eventFilter, which sends a lost focus on to TopEditLeft.
    for (QWidget* w : std::initializer_list<QWidget*>{edtSPTDate, edtFiscalYear, edtFromDate, edtToDate})
        w->installEventFilter(this);
}

// Gives an emptied header field its default after the user leaves it. It is reached through a zero
// timer from eventFilter, so the form may have begun to close or to load another return in
// between, and the first test drops the call in those cases. A closed or empty header is left
// alone, unless its row is just being inserted.
void TfrmSPTPP::TopEditLeft(QWidget* edit)
{
    if (FLoading || !FModule || Closing())
        return;
    TIBDataSet& h = *FModule->tblSPTPPWPB();
    if (!h.Active() || (h.IsEmpty() && h.State() != TDataSetState::dsInsert))
        return;
    // The last name is the fallback for whatever edit is not one of the first three, so this must
    // be called with one of the four edits that eventFilter watches.
    const char* name = edit == edtSPTDate      ? "SPTDATE"
                       : edit == edtFiscalYear ? "FISCALYEAR"
                       : edit == edtFromDate   ? "FROMDATE"
                                               : "TODATE";
    TField* field = h.FieldByName(QLatin1String(name));
    // A value that is there is left as it is. For the fiscal year a stored 0 counts as empty too,
    // while the three dates are empty only when null.
    if (!field->IsNull() && !(edit == edtFiscalYear && field->AsInteger() == 0))
        return;
    // All defaults come from today's date: the form date is today, the year is the current one,
    // and the period runs from the first of January to the thirty-first of December of that year.
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    if (!SPTFEditing(&h))
        h.Edit();
    if (edit == edtSPTDate)
        field->SetAsDateTime(Date());
    else if (edit == edtFiscalYear)
        field->SetAsInteger(year);
    else if (edit == edtFromDate)
        field->SetAsDateTime(EncodeDate(year, 1, 1));
    else
        field->SetAsDateTime(EncodeDate(year, 12, 31));
}

// Shows either the year or the from and to dates, never both. With nothing chosen in the group the
// index is not 1, and the year edit is the one shown.
void TfrmSPTPP::ShowPeriodPanel()
{
    const bool bookYear = rgTahunSPT->ItemIndex() == 1;
    pnlPeriod->setVisible(bookYear);
    edtFiscalYear->setVisible(!bookYear);
}

void TfrmSPTPP::BuildPages()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    PageControl1 = PageControl;
    // The calls set the order of the tabs. BuildKoreksiPage has to stay behind the pages of the
    // line grids, because it installs the event filter on grd1771I, grd1771II and grdUraian.
    BuildCompanyPages();
    Build1771IPage();
    Build1771IIPage();
    BuildListPages();
    BuildMainFormPage();
    BuildKoreksiPage();
    // Connected once the tabs are in, so that the first tab becoming current while it is added
    // does not reach PageChanged.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) { RunGuarded([this, index] { PageChanged(index); }); });
}

void TfrmSPTPP::BuildCompanyPages()
{
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(PageControl);
        w->setObjectName(QLatin1String(name));
        PageControl->addTab(w, caption);
        return w;
    };
    // Makes a labelled edit tied to the header source and adds it as a row. The calls thus give
    // the order of the rows as well as, by Qt's rule of creation order, the way focus travels
    // through the page.
    const auto edit = [this](QWidget* parent, QFormLayout* form, const char* name, const QString& caption, const char* field) {
        auto* e = new TDBEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->SetDataField(QLatin1String(field));
        e->SetDataSource(dsSPTPP);
        // The joined name lives in a temporary byte array until the end of this statement. That is
        // long enough, since SPTFLabel turns the characters into a string of its own for the
        // object name.
        auto* l = SPTFLabel(parent, QByteArray(QByteArray("lbl") + name).constData(), caption);
        l->setBuddy(e);
        e->setMaximumWidth(460);
        form->addRow(l, e);
        FBound.push_back(e);
        return e;
    };
    tsCompany = page("tsCompany", QStringLiteral("&Perusahaan"));
    auto* company = new QFormLayout(tsCompany);
    struct F {
        const char* Name;
        const char* Caption;
        const char* Field;
    } const companyFields[] = {{"edtCompanyName", "Nama Wajib Pajak", "COMPANYNAME"}, {"edtAddress1", "Alamat", "ADRESSLINE1"},
                               {"edtAddress2", "Kelurahan/Kecamatan", "ADRESSLINE2"}, {"edtAddress3", "Kota", "ADRESSLINE3"},
                               {"edtKodePos", "Kode Pos :", "KODEPOS"},            {"edtPhone", "No. Telepon", "PHONENO"},
                               {"edtFax", "No. Faksimili", "FAXNO"},                {"edtCountry", "Negara", "COUNTRY"},
                               {"edtJenisUsaha", "Jenis Usaha", "JENISUSAHA"},      {"edtKLU", "KLU", "KLU"}};
    for (const F& f : companyFields)
        edit(tsCompany, company, f.Name, QString::fromLatin1(f.Caption), f.Field);

    tsAuditor = page("tsAuditor", QStringLiteral("Pe&meriksa"));
    auto* auditor = new QFormLayout(tsAuditor);
    const F auditorFields[] = {{"edtNamaKantorAkuntan", "Nama Kantor Akuntan Publik", "NAMAKANTORAKUNTAN"},
                               {"edtNPWPKantorAkuntan", "NPWP", "NPWPKANTORAKUNTAN"},
                               {"edtNamaAkuntan", "Nama Akuntan Publik", "NAMAAKUNTAN"},
                               {"edtNPWPAkuntan", "NPWP", "NPWPAKUNTAN"},
                               {"edtNamaKantorKonsultan", "Nama Kantor Konsultan Pajak", "NAMAKANTORKONSULTAN"},
                               {"edtNPWPKantorKonsultan", "NPWP", "NPWPKANTORKONSULTAN"},
                               {"edtNamaKonsultan", "Nama Konsultan Publik", "NAMAKONSULTAN"},
                               {"edtNPWPKonsultan", "NPWP", "NPWPKONSULTAN"}};
    for (const F& f : auditorFields)
        edit(tsAuditor, auditor, f.Name, QString::fromLatin1(f.Caption), f.Field);
    auto* opini = new TDBRadioGroup(tsAuditor);
    opini->setObjectName(QStringLiteral("rgOpiniAkuntan"));
    opini->setTitle(QStringLiteral(" Opini Akuntan "));
    opini->SetItems({QStringLiteral("Wajar Tanpa Pengecualian"), QStringLiteral("Wajar Dengan Pengecualian"), QStringLiteral("Tidak Wajar"),
                     QStringLiteral("Tidak Ada Opini")});
    // Item and value are one apart: the item at index 3, "Tidak Ada Opini", stores 4. The handler
    // further down relies on this when it compares the field with 4 and sets index 3.
    opini->SetValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    opini->SetDataField(QStringLiteral("OPINIAKUNTAN"));
    opini->SetDataSource(dsSPTPP);
    auto* audit = new TDBRadioGroup(tsAuditor);
    audit->setObjectName(QStringLiteral("rgDiaudit"));
    audit->setTitle(QStringLiteral(" Pembukuan/Laporan Keuangan  "));
    audit->SetItems({QStringLiteral("DIAUDIT"), QStringLiteral("TIDAK DIAUDIT")});
    audit->SetValues({QStringLiteral("1"), QStringLiteral("0")});
    audit->SetDataField(QStringLiteral("DIAUDIT"));
    audit->SetDataSource(dsSPTPP);
    auditor->addRow(opini);
    auditor->addRow(audit);
    FBound.insert(FBound.end(), {opini, audit});
    // A report that is not audited carries no opinion.
    connect(audit->findChild<QAbstractButton*>(QStringLiteral("Item1")), &QAbstractButton::clicked, this, [this, opini] {
        if (FLoading || !FModule)
            return;
        RunGuarded([this, opini] {
            // Bound to a click, not to a toggle, so opening a return that is marked as not audited
            // does not change its opinion; only the user's own choice does. An opinion that is
            // already 4 is not set again, and the header is not put into edit for nothing.
            TIBDataSet& h = *FModule->tblSPTPPWPB();
            if (h.Active() && h.FieldByName(QStringLiteral("OPINIAKUNTAN"))->AsInteger() != 4)
                opini->SetItemIndex(3);
        });
    });

    tsTarif = page("tsTarif", QStringLiteral("PPh Ps. &17"));
    auto* tarif = new QVBoxLayout(tsTarif);
    auto* law = new QFormLayout;
    // The law's fields are added one by one because a memo sits between them, and the rows of the
    // form layout follow the order of these calls.
    edit(tsTarif, law, "edtUndangUndang", QStringLiteral("- Undang - undang No."), "UNDANGUNDANG");
    auto* about = new TDBMemo(tsTarif);
    about->setObjectName(QStringLiteral("memUUTentang"));
    about->SetDataField(QStringLiteral("UUTENTANG"));
    about->SetDataSource(dsSPTPP);
    about->setMaximumHeight(60);
    law->addRow(SPTFLabel(tsTarif, "lblUUTentang", QStringLiteral("- Tentang")), about);
    FBound.push_back(about);
    edit(tsTarif, law, "edtUUPasal", QStringLiteral("- Pasal"), "UUPASAL");
    edit(tsTarif, law, "edtUUAyat", QStringLiteral("- Ayat"), "UUAYAT");
    tarif->addLayout(law);
    tarif->addWidget(SPTFLabel(tsTarif, "lblBatasan", QStringLiteral("- Batasan Pengasilan Kena Pajak")));
    dsTarif = NewSource("dsTarif");
    grdTarif = NewGrid(tsTarif, "grdTarif", dsTarif,
                       {{"FROMBALANCE", QStringLiteral("Lebih Dari"), 150, false},
                        {"TOBALANCE", QStringLiteral("Sampai Dengan"), 150, false},
                        {"TARIF", QStringLiteral("Tarif"), 80, false}});
    tarif->addWidget(grdTarif, 1);
    auto* menu = new QMenu(grdTarif);
    menu->setObjectName(QStringLiteral("popTarif"));
    AddCommand(menu, grdTarif, QStringLiteral("Hapus"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
        TIBDataSet& t = *FModule->tblSPTPPWPB_TARIF();
        if (t.Active() && !t.IsEmpty())
            t.Delete();
    });
}

// Adds one command in two ways, as an entry of the context menu and as a shortcut on the grid.
// With the widget-and-children context the keys work in an open cell editor too, and the same keys
// can mean different things in different grids: Ctrl+A moves a line up in the line grids and takes
// over a balance in the worksheet.
QAction* TfrmSPTPP::AddCommand(QMenu* menu, TNvDBGrid* grid, const QString& caption, const QKeySequence& keys, const std::function<void()>& run)
{
    QAction* a = menu->addAction(caption);
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid->addAction(a);
    connect(a, &QAction::triggered, this, [this, run] {
        // The command is dropped while there is no module, so the functions passed in may use
        // FModule without a test. A refusal raised inside ends here.
        RunGuarded([this, run] {
            if (FModule)
                run();
        });
    });
    // The policy serves as the mark that the grid already has its menu, so the right click is
    // connected once however many commands are added. Later commands for a grid must go into the
    // menu of the first call, for that is the one that pops up.
    if (grid->contextMenuPolicy() != Qt::CustomContextMenu) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, menu, [grid, menu](const QPoint& at) { menu->popup(grid->mapToGlobal(at)); });
    }
    return a;
}

// Builds the shared menu of the line grids. An empty remove function leaves out the delete
// command, and moves decides about the two commands that shift a line. The function passed as
// remove receives a dataset that is open and not empty, and has to delete the detail rows itself
// before the line.
QMenu* TfrmSPTPP::AddLineMenu(TNvDBGrid* grid, TIBDataSet* (TdmSPTPP::*dataSet)() const, bool moves,
                              const std::function<void(TIBDataSet&)>& remove)
{
    auto* menu = new QMenu(grid);
    menu->setObjectName(grid->objectName() + QStringLiteral("Menu"));
    // The dataset is named by a getter of the module and looked up when the command runs, because
    // the menus are built before the module exists. AddCommand has tested the module by then.
    const auto ds = [this, dataSet]() -> TIBDataSet& { return *(FModule.get()->*dataSet)(); };
    AddCommand(menu, grid, QStringLiteral("Baru"), QKeySequence(Qt::CTRL | Qt::Key_N), [ds] {
        TIBDataSet& d = ds();
        if (!d.Active())
            return;
        // A row still in edit is posted before the new one starts. If the post is refused, its
        // exception ends the command, and the user stays on the row with its values.
        if (SPTFEditing(&d))
            d.Post();
        // "Baru" goes to the end and appends there, whereas "Selipkan" below inserts at the
        // current row.
        d.Last();
        d.Append();
    });
    AddCommand(menu, grid, QStringLiteral("Selipkan"), QKeySequence(Qt::CTRL | Qt::Key_Insert), [ds] {
        TIBDataSet& d = ds();
        if (!d.Active())
            return;
        if (SPTFEditing(&d))
            d.Post();
        d.Insert();
    });
    if (remove)
        AddCommand(menu, grid, QStringLiteral("Hapus"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [ds, remove] {
            TIBDataSet& d = ds();
            if (d.Active() && !d.IsEmpty())
                remove(d);
        });
    if (moves) {
        // The second argument of MoveLine is the direction: false for up, true for down.
        AddCommand(menu, grid, QStringLiteral("Geser Atas"), QKeySequence(Qt::CTRL | Qt::Key_A), [this, ds] { FModule->MoveLine(ds(), false); });
        AddCommand(menu, grid, QStringLiteral("Geser Bawah"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this, ds] { FModule->MoveLine(ds(), true); });
    }
    return menu;
}

namespace {

// Deletes every row of an open detail list.
void SPTFDeleteAll(TIBDataSet* ds)
{
    if (!ds || !ds->Active())
        return;
    // A row still in edit is cancelled, not posted, as it would be deleted next anyway and an
    // incomplete one could be refused.
    if (SPTFEditing(ds))
        ds->Cancel();
    // Goes back to the first row before each delete until the list is empty, so it does not matter
    // where the cursor stands after a delete. A delete that raises leaves the loop through the
    // exception, with the rows before it already gone from the dataset.
    while (!ds->IsEmpty()) {
        ds->First();
        ds->Delete();
    }
}

} // namespace

// Builds the page with the lines on top and three sub-pages for the current line below: its linked
// accounts, its condition and depreciation difference, and its formula or typed value. The
// sub-pages show datasets of their own, which follow the line through the change handler set in
// BindSources.
void TfrmSPTPP::Build1771IPage()
{
    ts1771I = new QWidget(PageControl);
    ts1771I->setObjectName(QStringLiteral("ts1771I"));
    PageControl->addTab(ts1771I, QStringLiteral("1771-I"));
    auto* box = new QVBoxLayout(ts1771I);
    box->addWidget(SPTFLabel(ts1771I, "lblTitle1771I", QStringLiteral("PERHITUNGAN PENGHASILAN NETO FISKAL")));
    ds1771I = NewSource("ds1771I");
    grd1771I = NewGrid(ts1771I, "grd1771I", ds1771I,
                       {{"SEQ", QString(), 30, true}, {"NUMBER", QStringLiteral("No."), 40, false}, {"SEQ_NUMBER", QString(), 30, false},
                        {"URAIAN", QStringLiteral("Uraian"), 420, false}, {"BALANCE", QStringLiteral("( Rupiah )"), 130, true}});
    box->addWidget(grd1771I, 2);
    AddLineMenu(grd1771I, &TdmSPTPP::tbl1771I, true, [this](TIBDataSet& d) {
        // Brings the detail lists to the line at the cursor before they are emptied, so that the
        // accounts and formula terms deleted belong to this line. Both go before the line itself,
        // which would otherwise leave them behind without an owner.
        FModule->Sync1771IDetails();
        SPTFDeleteAll(FModule->tbl1771IGLACCNT());
        SPTFDeleteAll(FModule->tbl1771I_RUMUS());
        d.Delete();
    });
    auto* sub = new QTabWidget(ts1771I);
    sub->setObjectName(QStringLiteral("pc1771I"));
    box->addWidget(sub, 3);
    // the accounts of the line
    auto* accounts = new QWidget(sub);
    accounts->setObjectName(QStringLiteral("ts1771IAccounts"));
    sub->addTab(accounts, QStringLiteral("Akun-akun"));
    auto* outer = new QVBoxLayout(accounts);
    auto* typeRow = new QHBoxLayout;
    cboTipeAkun1771I = new QComboBox(accounts);
    cboTipeAkun1771I->setObjectName(QStringLiteral("cboTipeAkun1771I"));
    cboTipeAkun1771I->addItems({QStringLiteral("<Semua>"), QStringLiteral("Kas/Bank"), QStringLiteral("Akun Piutang"), QStringLiteral("Persediaan"),
                                QStringLiteral("Aktiva Lancar Lain"), QStringLiteral("Aktiva Tetap"), QStringLiteral("Akumulasi Depresiasi"),
                                QStringLiteral("Akun Hutang"), QStringLiteral("Kewajiban Jangka Pendek"),
                                QStringLiteral("Kewajiban Jangka Panjang"), QStringLiteral("Ekuitas"), QStringLiteral("Pendapatan"),
                                QStringLiteral("HPP"), QStringLiteral("Beban"), QStringLiteral("Beban lain-lain"),
                                QStringLiteral("Pendapatan Lain")});
    auto* lblType = SPTFLabel(accounts, "lblTipeAkun1771I", QStringLiteral("Tipe Akun"));
    lblType->setBuddy(cboTipeAkun1771I);
    typeRow->addWidget(lblType);
    typeRow->addWidget(cboTipeAkun1771I);
    typeRow->addStretch(1);
    outer->addLayout(typeRow);
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);
    connect(cboTipeAkun1771I, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The box is also reset from code, for instance by FormShow, so a change during loading is
        // ignored.
        if (FLoading || !FModule)
            return;
        RunGuarded([this, index] {
            // The filter line of the pick list: one account type (the item's index + 6) or all.
            TIBQuery& pick = *FModule->qryGLAccnt();
            // The text is joined and split again, so that a list entry holding several lines is
            // taken apart too. Lines that start with lower-case "and " are all replaced, so other
            // conditions of this query must not start a line that way. "Semua" writes "and 1=1",
            // which keeps a line for the next choice to replace.
            QStringList lines = pick.SQL().join(QLatin1Char('\n')).split(QLatin1Char('\n'));
            for (QString& line : lines)
                if (line.startsWith(QLatin1String("and ")))
                    line = index <= 0 ? QStringLiteral("and 1=1") : QStringLiteral("and A.AccountType=%1").arg(index + 6);
            // The account type is the position in the box plus 6: "Kas/Bank" at 1 gives 7, "HPP"
            // at 12 gives 18 and "Pendapatan Lain" at 15 gives 21. The items must therefore keep
            // their order.
            pick.SetSQLText(lines.join(QLatin1Char('\n')));
            FModule->RefreshAccountPickList1771I();
        });
    });
    dsGLaccnt = NewSource("dsGLaccnt");
    grdGLAccnt = NewGrid(accounts, "grdGLAccnt", dsGLaccnt,
                         {{"GLACCOUNT", QStringLiteral("No. Akun"), 90, true}, {"ACCOUNTNAME", QStringLiteral("Nama Akun"), 200, true}});
    auto* buttons = new QVBoxLayout;
    // Makes one of the four buttons between the two account lists. The kind tells the module what
    // to do: 0 adds and 1 removes, 2 adds all and 3 removes all, as the button texts show.
    const auto assign = [this, accounts, buttons](const char* name, const QString& text, int kind, bool second) {
        auto* b = new QPushButton(text, accounts);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setMaximumWidth(40);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, kind, second] {
            RunGuarded([this, kind, second] {
                if (!FModule)
                    return;
                // While the flag is set, the change handlers of the line sources leave the pick
                // list alone. Assigning many accounts then costs one refresh at the end instead of
                // one for each change of the row.
                FModule->AssigningAccounts = true;
                try {
                    if (second)
                        FModule->Assign1771IIAccounts(kind, -1);
                    else
                        FModule->Assign1771IAccounts(kind, -1);
                } catch (...) {
                    // Without this reset a refused assignment would leave the flag set, and the
                    // pick list would no longer follow the current line.
                    FModule->AssigningAccounts = false;
                    throw;
                }
                FModule->AssigningAccounts = false;
                if (second)
                    FModule->RefreshAccountPickList1771II();
                else
                    FModule->RefreshAccountPickList1771I();
            });
        });
    };
    assign("btnAdd1771I", QStringLiteral(">"), 0, false);
    assign("btnRemove1771I", QStringLiteral("<"), 1, false);
    assign("btnRemoveAll1771I", QStringLiteral("<<"), 3, false);
    assign("btnAddAll1771I", QStringLiteral(">>"), 2, false);
    buttons->addStretch(1);
    ds1771Accnt = NewSource("ds1771Accnt");
    grd1771IAccnt = NewGrid(accounts, "grd1771IAccnt", ds1771Accnt,
                            {{"GLACCOUNT", QStringLiteral("No. Akun"), 90, false}, {"ACCOUNTNAME", QStringLiteral("Nama Akun"), 200, true}});
    auto* linkMenu = new QMenu(grd1771IAccnt);
    AddCommand(linkMenu, grd1771IAccnt, QStringLiteral("Hapus"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
        TIBDataSet& d = *FModule->tbl1771IGLACCNT();
        if (d.Active() && !d.IsEmpty())
            d.Delete();
    });
    row->addWidget(grdGLAccnt, 1);
    row->addLayout(buttons);
    row->addWidget(grd1771IAccnt, 1);
    // the condition of the value and the fiscal depreciation difference
    auto* kondisi = new QWidget(sub);
    kondisi->setObjectName(QStringLiteral("ts1771IKondisi"));
    sub->addTab(kondisi, QStringLiteral("Kondisi dan Selisih Fiskal"));
    auto* kform = new QFormLayout(kondisi);
    const auto choice = [this, kondisi, kform](const char* name, const QString& caption, const char* field, const QStringList& items) {
        auto* c = new QComboBox(kondisi);
        c->setObjectName(QLatin1String(name));
        // The first entry is blank and stands for a cleared field. The change handler of ds1771I
        // also falls back on it when the stored text is not in the list.
        c->addItem(QString());
        c->addItems(items);
        auto* l = SPTFLabel(kondisi, QByteArray(QByteArray("lbl") + name).constData(), caption);
        l->setBuddy(c);
        kform->addRow(l, c);
        // The chosen text is the line's; the empty entry clears it.
        connect(c, &QComboBox::activated, this, [this, c, field](int) {
            // These boxes are not bound to data: the form writes their text into the field here
            // and shows it again from FLineChoices when the line changes. The signal used comes
            // from the user's choice and not from setting the index in code, so showing a line
            // does not write to it. The line is posted at once.
            RunGuarded([this, c, field] {
                TIBDataSet& d = *FModule->tbl1771I();
                if (!d.Active() || d.IsEmpty())
                    return;
                if (!SPTFEditing(&d))
                    d.Edit();
                if (c->currentText().isEmpty())
                    d.FieldByName(QLatin1String(field))->Clear();
                else
                    d.FieldByName(QLatin1String(field))->SetAsString(c->currentText());
                d.Post();
            });
        });
        // Lets eventFilter catch the Delete key on the box, and the pair added next tells it which
        // field to clear.
        c->installEventFilter(this);
        FLineChoices.push_back({c, field});
        return c;
    };
    choice("cboKondisi", QStringLiteral("Kondisi Nilai"), "NAMAKONDISI", {QStringLiteral("0 JIKA < 0"), QStringLiteral("0 JIKA > 0")});
    choice("cboSelisihFA", QStringLiteral("Selisih Penyusutan/Amortisasi Fiskal"), "NAMASLSHFA",
           {QStringLiteral("PENYUSUTAN"), QStringLiteral("AMORTISASI")});
    // computed or typed
    auto* formula = new QWidget(sub);
    formula->setObjectName(QStringLiteral("ts1771IFormula"));
    sub->addTab(formula, QStringLiteral("Dengan Perhitungan atau Isian"));
    auto* fbox = new QVBoxLayout(formula);
    dsRumus1771I = NewSource("dsRumus1771I");
    grd1771IRumus = NewGrid(formula, "grd1771IRumus", dsRumus1771I,
                            {{"CHAR_SIGN", QStringLiteral("DiTambah/Dikurang"), 150, false}, {"ADDED_SEQ", QStringLiteral("Baris"), 60, false}});
    // The sign is picked from these two texts. BindGridKeys refuses typed characters in this
    // column, so free text does not get in by the keyboard.
    grd1771IRumus->Columns()[0]->SetPickList({QStringLiteral("DITAMBAH"), QStringLiteral("DIKURANG")});
    auto* rumusMenu = new QMenu(grd1771IRumus);
    AddCommand(rumusMenu, grd1771IRumus, QStringLiteral("Hapus"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
        TIBDataSet& d = *FModule->tbl1771I_RUMUS();
        if (d.Active() && !d.IsEmpty())
            d.Delete();
    });
    fbox->addWidget(grd1771IRumus, 1);
    auto* times = new QHBoxLayout;
    edtDikali1771I = new TDBEdit(formula);
    edtDikali1771I->setObjectName(QStringLiteral("edtDikali1771I"));
    edtDikali1771I->setMaximumWidth(120);
    auto* lblTimes = SPTFLabel(formula, "lblDikali1771I", QStringLiteral("Total nilai baris ini dikali dengan"));
    lblTimes->setBuddy(edtDikali1771I);
    times->addWidget(lblTimes);
    times->addWidget(edtDikali1771I);
    times->addStretch(1);
    fbox->addLayout(times);
    FBound.push_back(edtDikali1771I);
    auto* value = new QHBoxLayout;
    chkFromValue1771I = new TDBCheckBox(formula);
    chkFromValue1771I->setObjectName(QStringLiteral("chkFromValue1771I"));
    chkFromValue1771I->setText(QStringLiteral("Atau Baris ini diisi dengan nilai"));
    // The box stores "1" and "0", matching the handlers that compare FROMVALUE with 1 to show or
    // hide the value edit.
    chkFromValue1771I->SetValueChecked(QStringLiteral("1"));
    chkFromValue1771I->SetValueUnchecked(QStringLiteral("0"));
    edtNilai1771I = new TDBEdit(formula);
    edtNilai1771I->setObjectName(QStringLiteral("edtNilai1771I"));
    value->addWidget(chkFromValue1771I);
    value->addWidget(edtNilai1771I);
    value->addStretch(1);
    fbox->addLayout(value);
    FBound.insert(FBound.end(), {chkFromValue1771I, edtNilai1771I});
    // Two signals with two tasks: the toggle follows the box however it changes, also when another
    // line is shown, and sets what is visible. The click further down comes from the user and is
    // the one that writes to the line.
    connect(chkFromValue1771I, &QCheckBox::toggled, edtNilai1771I, &QWidget::setVisible);
    // The box posts the line at once, so that its amount follows (typed or computed), and leaves it
    // in edit for the value to be typed.
    connect(chkFromValue1771I, &QAbstractButton::clicked, this, [this] { FromValueClicked(FModule ? FModule->tbl1771I() : nullptr, true); });
}

// Works like the 1771-I page but with three amounts for each line, so the typed value is a panel
// of three edits, and the accounts lie directly on the page. There is no formula here: the amounts
// come from the linked accounts or are typed.
void TfrmSPTPP::Build1771IIPage()
{
    ts1771II = new QWidget(PageControl);
    ts1771II->setObjectName(QStringLiteral("ts1771II"));
    PageControl->addTab(ts1771II, QStringLiteral("1771-II"));
    auto* box = new QVBoxLayout(ts1771II);
    box->addWidget(SPTFLabel(ts1771II, "lblTitle1771II",
                             QStringLiteral("PERINCIAN HARGA POKOK PENJUALAN, BIAYA USAHA LAINNYA DAN BIAYA DARI LUAR USAHA")));
    ds1771II = NewSource("ds1771II");
    grd1771II = NewGrid(ts1771II, "grd1771II", ds1771II,
                        {{"SEQ", QString(), 30, true}, {"NUMBER", QStringLiteral("No."), 40, false}, {"URAIAN", QStringLiteral("Uraian"), 380, false},
                         {"COGS", QStringLiteral("Harga Pokok Penjualan"), 150, true}, {"EXPENSE", QStringLiteral("Beban"), 120, true},
                         {"OTHEXPENSE", QStringLiteral("Beban Lain-lain"), 120, true}});
    box->addWidget(grd1771II, 2);
    AddLineMenu(grd1771II, &TdmSPTPP::tbl1771II, true, [this](TIBDataSet& d) {
        // The linked accounts go first and the line after them, as on the 1771-I page, so that no
        // link outlives its line.
        SPTFDeleteAll(FModule->tbl1771IIGLACCNT());
        d.Delete();
    });
    auto* accounts = new QWidget(ts1771II);
    accounts->setObjectName(QStringLiteral("ts1771IIAccounts"));
    auto* outer = new QVBoxLayout(accounts);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* typeRow = new QHBoxLayout;
    cboTipeAkun1771II = new QComboBox(accounts);
    cboTipeAkun1771II->setObjectName(QStringLiteral("cboTipeAkun1771II"));
    cboTipeAkun1771II->addItems({QStringLiteral("HPP, Beban dan Beban lain-lain"), QStringLiteral("HPP"), QStringLiteral("Beban"),
                                 QStringLiteral("Beban lain-lain")});
    auto* lblType = SPTFLabel(accounts, "lblTipeAkun1771II", QStringLiteral("Tipe Akun"));
    lblType->setBuddy(cboTipeAkun1771II);
    typeRow->addWidget(lblType);
    typeRow->addWidget(cboTipeAkun1771II);
    typeRow->addStretch(1);
    outer->addLayout(typeRow);
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);
    connect(cboTipeAkun1771II, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (FLoading || !FModule)
            return;
        RunGuarded([this, index] {
            // The type condition of the pick list: one of the three cost types (index + 17) or all three.
            TIBQuery& pick = *FModule->qryGLAccntII();
            QString text = pick.SQL().join(QLatin1Char('\n'));
            // The pattern matches both texts that the replacement can write, the list of three
            // types and a single "=number", so the next choice finds the condition again. "Beban"
            // at position 2 turns it into "A.AccountType=19", and the first item brings back "in
            // (18,19,20)". These are the same numbers the box on the 1771-I page reaches by adding
            // 6.
            static const QRegularExpression type(QStringLiteral("A\\.AccountType (in \\(18,19,20\\)|=\\d+)"),
                                                 QRegularExpression::CaseInsensitiveOption);
            text.replace(type, index <= 0 ? QStringLiteral("A.AccountType in (18,19,20)") : QStringLiteral("A.AccountType=%1").arg(index + 17));
            pick.SetSQLText(text);
            FModule->RefreshAccountPickList1771II();
        });
    });
    dsGLAccntII = NewSource("dsGLAccntII");
    grdGLAccntII = NewGrid(accounts, "grdGLAccntII", dsGLAccntII,
                           {{"GLACCOUNT", QStringLiteral("No. Akun"), 90, true}, {"ACCOUNTNAME", QStringLiteral("Nama Akun"), 200, true}});
    auto* buttons = new QVBoxLayout;
    const auto assign = [this, accounts, buttons](const char* name, const QString& text, int kind) {
        auto* b = new QPushButton(text, accounts);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setMaximumWidth(40);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, kind] {
            RunGuarded([this, kind] {
                if (!FModule)
                    return;
                // Same guard as on the 1771-I page: the flag keeps the change handler from
                // refreshing the pick list during the work, is taken back on an exception too, and
                // one refresh follows.
                FModule->AssigningAccounts = true;
                try {
                    FModule->Assign1771IIAccounts(kind, -1);
                } catch (...) {
                    FModule->AssigningAccounts = false;
                    throw;
                }
                FModule->AssigningAccounts = false;
                FModule->RefreshAccountPickList1771II();
            });
        });
    };
    assign("btnAdd1771II", QStringLiteral(">"), 0);
    assign("btnRemove1771II", QStringLiteral("<"), 1);
    assign("btnRemoveAll1771II", QStringLiteral("<<"), 3);
    assign("btnAddAll1771II", QStringLiteral(">>"), 2);
    buttons->addStretch(1);
    ds1771IIAccnt = NewSource("ds1771IIAccnt");
    grd1771IIAccnt = NewGrid(accounts, "grd1771IIAccnt", ds1771IIAccnt,
                             {{"GLACCOUNT", QStringLiteral("No. Akun"), 90, false}, {"ACCOUNTNAME", QStringLiteral("Nama Akun"), 200, true}});
    auto* linkMenu = new QMenu(grd1771IIAccnt);
    AddCommand(linkMenu, grd1771IIAccnt, QStringLiteral("Hapus"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
        TIBDataSet& d = *FModule->tbl1771IIGLACCNT();
        if (d.Active() && !d.IsEmpty())
            d.Delete();
    });
    row->addWidget(grdGLAccntII, 1);
    row->addLayout(buttons);
    row->addWidget(grd1771IIAccnt, 1);
    box->addWidget(accounts, 2);
    auto* value = new QHBoxLayout;
    chkFromValue1771II = new TDBCheckBox(ts1771II);
    chkFromValue1771II->setObjectName(QStringLiteral("chkFromValue1771II"));
    chkFromValue1771II->setText(QStringLiteral("Atau Baris ini diisi dengan nilai"));
    chkFromValue1771II->SetValueChecked(QStringLiteral("1"));
    chkFromValue1771II->SetValueUnchecked(QStringLiteral("0"));
    value->addWidget(chkFromValue1771II);
    pnlNilai1771II = new QWidget(ts1771II);
    pnlNilai1771II->setObjectName(QStringLiteral("pnlNilai1771II"));
    auto* amounts = new QHBoxLayout(pnlNilai1771II);
    amounts->setContentsMargins(0, 0, 0, 0);
    // Keeps each edit with the name of its field in FValueEdits1771II. The edits are bound later,
    // in BindSources, which walks that list, so a further amount needs one more entry here and no
    // change there.
    for (const auto& [name, caption, field] : {std::tuple{"edtCOGS", "Harga Pokok Penjualan", "COGS"},
                                               std::tuple{"edtExpense", "Beban", "EXPENSE"},
                                               std::tuple{"edtOthExpense", "Beban Lain-lain", "OTHEXPENSE"}}) {
        auto* e = new TDBEdit(pnlNilai1771II);
        e->setObjectName(QLatin1String(name));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(140);
        auto* l = SPTFLabel(pnlNilai1771II, QByteArray(QByteArray("lbl") + name).constData(), QString::fromLatin1(caption));
        l->setBuddy(e);
        amounts->addWidget(l);
        amounts->addWidget(e);
        FValueEdits1771II.push_back({e, field});
        FBound.push_back(e);
    }
    value->addWidget(pnlNilai1771II);
    value->addStretch(1);
    box->addLayout(value);
    FBound.push_back(chkFromValue1771II);
    connect(chkFromValue1771II, &QCheckBox::toggled, pnlNilai1771II, &QWidget::setVisible);
    // The false selects the controls of this page in FromValueClicked. Before FormCreate the
    // dataset passed is null, and the call then does nothing.
    connect(chkFromValue1771II, &QAbstractButton::clicked, this, [this] { FromValueClicked(FModule ? FModule->tbl1771II() : nullptr, false); });
}

void TfrmSPTPP::BuildListPages()
{
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(PageControl);
        w->setObjectName(QLatin1String(name));
        PageControl->addTab(w, caption);
        return new QVBoxLayout(w);
    };
    // The lists on these pages have no detail rows of their own, so deleting the row itself is
    // enough, and one function serves them all.
    const auto remove = [](TIBDataSet& d) { d.Delete(); };
    ts1771III = nullptr;
    auto* iii = page("ts1771III", QStringLiteral("1771-III"));
    // The helper returns the layout, so the page itself is read back as the last tab. This has to
    // follow the call directly, before another tab is added.
    ts1771III = PageControl->widget(PageControl->count() - 1);
    iii->addWidget(SPTFLabel(ts1771III, "lblTitle1771III", QStringLiteral("KREDIT PAJAK DALAM NEGERI")));
    ds1771III = NewSource("ds1771III");
    grd1771III = NewGrid(ts1771III, "grd1771III", ds1771III,
                         {{"NUMBER", QStringLiteral("No. (1)"), 50, false}, {"NAMANPWP", QStringLiteral("Nama dan NPWP (2)"), 220, false},
                          {"JENISPENG", QStringLiteral("Jenis Pengh. (3)"), 120, false},
                          {"NILAIJENISPENG", QStringLiteral("( Rupiah ) (4)"), 120, false},
                          {"NILAIPAJAKPENG", QStringLiteral("Pajak Pengh. (5)"), 120, false},
                          {"NOMORBUKTI", QStringLiteral("Nomor Bukti (6)"), 110, false}, {"TGLBUKTI", QStringLiteral("Tgl Bukti (7)"), 90, false}});
    iii->addWidget(grd1771III);
    QMenu* m3 = AddLineMenu(grd1771III, &TdmSPTPP::tbl1771III, true, remove);
    // An extra entry in the same menu, with no key of its own, that has the module fill the list
    // from receipts.
    AddCommand(m3, grd1771III, QStringLiteral("Ambil PPh23 Penjualan"), QKeySequence(), [this] { FModule->Fill1771IIIFromReceipts(); });

    auto* iv = page("ts1771IV", QStringLiteral("1771-IV"));
    ts1771IV = PageControl->widget(PageControl->count() - 1);
    iv->addWidget(SPTFLabel(ts1771IV, "lblTitle1771IVA", QStringLiteral("BAGIAN A : PPh FINAL")));
    ds1771IVA = NewSource("ds1771IVA");
    // The tax column is read-only, while the base and the rate beside it can be typed.
    grd1771IVA = NewGrid(ts1771IV, "grd1771IVA", ds1771IVA,
                         {{"NUMBER", QStringLiteral("No. (1)"), 50, false}, {"JENISPENG", QStringLiteral("Jenis Penghasilan (2)"), 300, false},
                          {"DASARPAJAK", QStringLiteral("Dasar Pajak (3)"), 130, false}, {"TARIF", QStringLiteral("Tarif (%) (4)"), 80, false},
                          {"PPHTERUTANG", QStringLiteral("PPh (5)"), 130, true}});
    iv->addWidget(grd1771IVA);
    AddLineMenu(grd1771IVA, &TdmSPTPP::tbl1771IVA, true, remove);
    iv->addWidget(SPTFLabel(ts1771IV, "lblTitle1771IVB", QStringLiteral("BAGIAN B : PENGHASILAN YANG TIDAK TERMASUK OBJEK PAJAK")));
    ds1771IVB = NewSource("ds1771IVB");
    grd1771IVB = NewGrid(ts1771IV, "grd1771IVB", ds1771IVB,
                         {{"NUMBER", QStringLiteral("No. (1)"), 50, false}, {"JENISPENG", QStringLiteral("Jenis Penghasilan (2)"), 300, false},
                          {"PENGBRUTO", QStringLiteral("Pengh.Bruto (3)"), 130, false}});
    iv->addWidget(grd1771IVB);
    AddLineMenu(grd1771IVB, &TdmSPTPP::tbl1771IVB, true, remove);

    auto* v = page("ts1771V", QStringLiteral("1771-V"));
    ts1771V = PageControl->widget(PageControl->count() - 1);
    v->addWidget(SPTFLabel(ts1771V, "lblTitle1771VA",
                           QStringLiteral("BAGIAN A : DAFTAR PEMEGANG SAHAM/PEMILIK MODAL DAN JUMLAH DIVIDEN")));
    ds1771VA = NewSource("ds1771VA");
    grd1771VA = NewGrid(ts1771V, "grd1771VA", ds1771VA,
                        {{"NUMBER", QStringLiteral("No. (1)"), 50, false}, {"NAMALAMAT", QStringLiteral("Nama dan Alamat (2)"), 250, false},
                         {"NPWP", QStringLiteral("N.P.W.P (3)"), 130, false}, {"MODALSETOR", QStringLiteral("Modal DiSetor (4)"), 120, false},
                         {"MODALSETORPERCENTAGE", QStringLiteral("(%) (5)"), 60, false}, {"DEVIDEN", QStringLiteral("Dividen (6)"), 120, false}});
    v->addWidget(grd1771VA);
    AddLineMenu(grd1771VA, &TdmSPTPP::tbl1771VA, true, remove);
    v->addWidget(SPTFLabel(ts1771V, "lblTitle1771VB", QStringLiteral("BAGIAN B : DAFTAR SUSUNAN PENGURUS DAN KOMISARIS")));
    ds1771VB = NewSource("ds1771VB");
    grd1771VB = NewGrid(ts1771V, "grd1771VB", ds1771VB,
                        {{"NUMBER", QStringLiteral("No. (1)"), 50, false}, {"NAMALAMAT", QStringLiteral("Nama dan Alamat (2)"), 250, false},
                         {"NPWP", QStringLiteral("N.P.W.P (3)"), 130, false}, {"JABATAN", QStringLiteral("Jabatan (4)"), 150, false}});
    v->addWidget(grd1771VB);
    AddLineMenu(grd1771VB, &TdmSPTPP::tbl1771VB, true, remove);

    auto* vi = page("ts1771VI", QStringLiteral("1771-VI"));
    ts1771VI = PageControl->widget(PageControl->count() - 1);
    vi->addWidget(SPTFLabel(ts1771VI, "lblTitle1771VIA", QStringLiteral("BAGIAN A : DAFTAR PENYERTAAN MODAL PADA PERUSAHAAN AFILIASI")));
    ds1771VIA = NewSource("ds1771VIA");
    grd1771VIA = NewGrid(ts1771VI, "grd1771VIA", ds1771VIA,
                         {{"NUMBER", QStringLiteral("No. (1)"), 50, false}, {"NAMALAMAT", QStringLiteral("Nama dan Alamat (2)"), 250, false},
                          {"NPWP", QStringLiteral("N.P.W.P (3)"), 130, false}, {"PENYMODAL", QStringLiteral("Modal (4)"), 120, false},
                          {"PENYMODALPERCENTAGE", QStringLiteral("(%) (5)"), 60, false}});
    vi->addWidget(grd1771VIA);
    AddLineMenu(grd1771VIA, &TdmSPTPP::tbl1771VIA, true, remove);
    // Parts B and C have the same columns and differ in their dataset. The source and the grid are
    // passed by reference to pointers, so the helper fills the form's own members, which
    // BindSources reads later.
    const auto loans = [this, vi, remove](const char* title, const char* titleName, const char* name, TDataSource*& source,
                                          TNvDBGrid*& grid, TIBDataSet* (TdmSPTPP::*dataSet)() const, const QString& caption) {
        vi->addWidget(SPTFLabel(ts1771VI, titleName, caption));
        source = NewSource(name);
        grid = NewGrid(ts1771VI, name, source,
                       {{"NUMBER", QStringLiteral("No. (1)"), 50, false}, {"NAMALAMAT", QStringLiteral("Nama dan Alamat (2)"), 250, false},
                        {"NPWP", QStringLiteral("N.P.W.P (3)"), 130, false}, {"PINJAMAN", QStringLiteral("Pinjaman (4)"), 120, false},
                        {"TAHUN", QStringLiteral("Tahun (5)"), 60, false}, {"BUNGA", QStringLiteral("Bunga/Th (6)"), 100, false}});
        vi->addWidget(grid);
        AddLineMenu(grid, dataSet, true, remove);
        (void)title;
    };
    loans("B", "lblTitle1771VIB", "grd1771VIB", ds1771VIB, grd1771VIB, &TdmSPTPP::tbl1771VIB,
          QStringLiteral("BAGIAN B : DAFTAR UTANG DARI PEMEGANG SAHAM DAN ATAU PERUSAHAAN AFILIASI"));
    loans("C", "lblTitle1771VIC", "grd1771VIC", ds1771VIC, grd1771VIC, &TdmSPTPP::tbl1771VIC,
          QStringLiteral("BAGIAN C : DAFTAR PIUTANG KEPADA PEMEGANG SAHAM DAN ATAU PERUSAHAAN AFILIASI"));
}

// Shows the lines of the main form above and, under them, the formula that defines the current
// line's amount. Both grids have cells that act on a click instead of taking text, and draw those
// cells themselves.
void TfrmSPTPP::BuildMainFormPage()
{
    ts1771 = new QWidget(PageControl);
    ts1771->setObjectName(QStringLiteral("ts1771"));
    PageControl->addTab(ts1771, QStringLiteral("1771"));
    auto* box = new QVBoxLayout(ts1771);
    dsUraian = NewSource("dsUraian");
    grdUraian = NewGrid(ts1771, "grdUraian", dsUraian,
                        {{"SEQ", QString(), 30, true}, {"SEQ_URAIAN", QString(), 28, false}, {"JUDULURAIAN", QString(), 120, false},
                         {"NO_URAIAN", QStringLiteral("No."), 34, false},
                         {"SEQSUB_URAIAN", QString(), 28, false}, {"ISCHECKED", QString(), 22, true},
                         {"URAIAN", QStringLiteral("Uraian"), 460, false}, {"BALANCE", QStringLiteral("( Rupiah )"), 150, false}});
    // The tick box of a line: a click turns 0 into 1 (ticked), 1 into -1 (blocked), -1 into 0.
    grdUraian->OnCellClick = [this](TColumn* column) {
        // The amount cell has a meaning of its own on a click and is passed on before the tick box
        // is looked at.
        if (column && column->FieldName() == QLatin1String("BALANCE") && FModule) {
            RunGuarded([this] { UraianBalanceClick(); });
            return;
        }
        if (!column || column->FieldName() != QLatin1String("ISCHECKED") || !FModule)
            return;
        RunGuarded([this] {
            TIBDataSet& d = *FModule->tblSPTPPWPB_URAIAN();
            if (!d.Active() || d.IsEmpty())
                return;
            TField* f = d.FieldByName(QStringLiteral("ISCHECKED"));
            // A line whose tick was never set counts as 0, so its first click ticks it.
            const int now = f->IsNull() ? 0 : f->AsInteger();
            if (!SPTFEditing(&d))
                d.Edit();
            f->SetAsInteger(now == 0 ? 1 : now == 1 ? -1 : 0);
            d.Post();
            if (grdUraian->SelectedIndex() + 1 < grdUraian->Columns().Count())
                grdUraian->SetSelectedIndex(grdUraian->SelectedIndex() + 1);
        });
    };
    grdUraian->OnDrawColumnCell = [](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        TField* field = column->Field();
        // A line that carries no amount shows a block over its amount.
        if (field && column->FieldName() == QLatin1String("BALANCE") && field->IsNull()) {
            if (QPainter* painter = grid->Canvas().Painter())
                painter->fillRect(rect.adjusted(2, 2, -2, -2), Qt::darkGray);
            return;
        }
        if (!field || column->FieldName() != QLatin1String("ISCHECKED"))
            return;
        TGridCanvas& canvas = grid->Canvas();
        canvas.Brush.Color = gridcolors::clWhite;
        canvas.FillRect(rect);
        // The cell was filled with white just before, so no digit is seen in it: 0 shows an empty
        // cell, 1 the tick and -1 a dark block. The 16-pixel tick is centred, which in a cell 22
        // pixels wide puts it (22 - 16) / 2 = 3 pixels from the left edge.
        const int state = field->IsNull() ? 0 : field->AsInteger();
        if (state == 1)
            canvas.Draw(rect.left() + (rect.width() - 16) / 2, rect.top() + (rect.height() - 16) / 2,
                        QIcon::fromTheme(QStringLiteral("checkbox")).pixmap(16, 16));
        else if (state == -1 && canvas.Painter())
            canvas.Painter()->fillRect(rect.adjusted(2, 2, -2, -2), Qt::darkGray);
    };
    box->addWidget(grdUraian, 3);
    QMenu* menu = AddLineMenu(grdUraian, &TdmSPTPP::tblSPTPPWPB_URAIAN, true, [this](TIBDataSet& d) {
        // The terms of the line's formula are deleted before the line that refers to them.
        SPTFDeleteAll(FModule->tblSPTPPWPB_UR_RUM());
        d.Delete();
    });
    AddCommand(menu, grdUraian, QStringLiteral("Hitung dari Rumus"), QKeySequence(Qt::CTRL | Qt::Key_R),
               [this] { FModule->EvaluateCurrentUraianFormula(); });
    // The text is a placeholder until a line is shown; the change handler of dsUraian then writes
    // the line's own description into it.
    lblRumusCaption = SPTFLabel(ts1771, "lblRumusCaption", QStringLiteral("Definisi Nilai dari baris"));
    box->addWidget(lblRumusCaption);
    dsRumus = NewSource("dsRumus");
    grdRumus = NewGrid(ts1771, "grdRumus", dsRumus,
                       {{"CHAR_SIGN", QStringLiteral("Dikurang/Ditambah/Diambil dari/Dibagi"), 280, false},
                        {"ADDED_SEQ", QStringLiteral("Baris"), 60, false},
                        {"WITHTARIF", QStringLiteral("Dikali Tarif PPh Ps 17"), 140, false}});
    // The signs and the totals of the attachments are given as fixed texts to pick from, and
    // typing in this column is refused in BindGridKeys. The texts are what the field stores, so
    // they are data and not mere labels.
    grdRumus->Columns()[0]->SetPickList({QStringLiteral("DITAMBAH"), QStringLiteral("DIKURANG"), QStringLiteral("DIBAGI 12"),
                                         QStringLiteral("NETTO FISKAL 1771-I"), QStringLiteral("TOTAL 1771-II (3)"),
                                         QStringLiteral("TOTAL 1771-II (4)"), QStringLiteral("TOTAL 1771-II (5)"),
                                         QStringLiteral("TOTAL 1771-II (6)"), QStringLiteral("TOTAL 1771-III (4)"),
                                         QStringLiteral("TOTAL 1771-III (5)"), QStringLiteral("TOTAL 1771-IVA (3)"),
                                         QStringLiteral("TOTAL 1771-IVA (5)"), QStringLiteral("TOTAL 1771-IVB (3)"),
                                         QStringLiteral("TOTAL 1771-VA (4)"), QStringLiteral("TOTAL 1771-VA (6)"),
                                         QStringLiteral("TOTAL 1771-VIA (4)"), QStringLiteral("TOTAL 1771-VIB (4)")});
    grdRumus->OnCellClick = [this](TColumn* column) {
        if (!column || column->FieldName() != QLatin1String("WITHTARIF") || !FModule)
            return;
        RunGuarded([this] {
            TIBDataSet& d = *FModule->tblSPTPPWPB_UR_RUM();
            if (!d.Active() || d.IsEmpty())
                return;
            if (!SPTFEditing(&d))
                d.Edit();
            TField* f = d.FieldByName(QStringLiteral("WITHTARIF"));
            // Turns 1 into 0, and 0 or an unset value into 1. The row is posted right away, so the
            // click needs no further confirmation.
            f->SetAsInteger(!f->IsNull() && f->AsInteger() == 1 ? 0 : 1);
            d.Post();
            if (grdRumus->SelectedIndex() > 0)
                grdRumus->SetSelectedIndex(grdRumus->SelectedIndex() - 1);
        });
    };
    grdRumus->OnDrawColumnCell = [](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        TField* field = column->Field();
        if (!field || column->FieldName() != QLatin1String("WITHTARIF"))
            return;
        TGridCanvas& canvas = grid->Canvas();
        canvas.Brush.Color = gridcolors::clWhite;
        canvas.FillRect(rect);
        if (!field->IsNull() && field->AsInteger() == 1)
            canvas.Draw(rect.left() + (rect.width() - 16) / 2, rect.top() + (rect.height() - 16) / 2,
                        QIcon::fromTheme(QStringLiteral("checkbox")).pixmap(16, 16));
    };
    box->addWidget(grdRumus, 1);
    auto* rumusMenu = new QMenu(grdRumus);
    // Takes away the whole formula of the line, not just the term at the cursor. On the 1771-I
    // page the same keys in the formula grid delete one term.
    AddCommand(rumusMenu, grdRumus, QStringLiteral("Hapus"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
               [this] { SPTFDeleteAll(FModule->tblSPTPPWPB_UR_RUM()); });
}

void TfrmSPTPP::BuildKoreksiPage()
{
    tsKoreksi = new QWidget(PageControl);
    tsKoreksi->setObjectName(QStringLiteral("tsKoreksi"));
    PageControl->addTab(tsKoreksi, QStringLiteral("&Koreksi Fiskal"));
    auto* box = new QVBoxLayout(tsKoreksi);
    dsFiscalCorr = NewSource("dsFiscalCorr");
    // The order of the columns matters outside this call: PlaceKoreksiTotals addresses the three
    // amounts as 2, 3 and 4, and FormKeyPress takes the last column as the one to type in.
    grdKoreksi = NewGrid(tsKoreksi, "grdKoreksi", dsFiscalCorr,
                         {{"GLACCOUNT", QStringLiteral("No. Akun"), 90, true}, {"ACCOUNTNAME", QStringLiteral("Nama Akun"), 250, true},
                          {"ACCBALANCE", QStringLiteral("Saldo Akuntansi"), 140, true},
                          {"FISCORRECTION", QStringLiteral("Koreksi Fiskal"), 140, true},
                          {"FISCALBALANCE", QStringLiteral("Saldo Fiskal"), 140, false}});
    box->addWidget(grdKoreksi, 1);
    auto* menu = new QMenu(grdKoreksi);
    menu->setObjectName(QStringLiteral("popKoreksi"));
    // This action is kept because EnableTakeFromBooks switches it with the current account. The
    // command for all accounts stays enabled and passes over the accounts it may not change.
    mnuTakeFromBooks = AddCommand(menu, grdKoreksi, QStringLiteral("&Ambil Dari Saldo Akuntansi"),
                                  QKeySequence(Qt::CTRL | Qt::Key_A), [this] { TakeFromBooks(false); });
    AddCommand(menu, grdKoreksi, QStringLiteral("&Semua Ambil Dari Saldo Akuntansi"), QKeySequence(Qt::CTRL | Qt::Key_S),
               [this] { TakeFromBooks(true); });
    // The totals and the tax lines under the worksheet, each amount under its column.
    pnlKoreksiTotals = new QWidget(tsKoreksi);
    pnlKoreksiTotals->setObjectName(QStringLiteral("pnlKoreksiTotals"));
    // Room for six rows of 21 pixels, one with the totals and five with the tax lines, plus 6
    // spare, 132 in all. The last tax line starts at 107 and is 20 high, so it ends at 127. A
    // further line needs a larger factor here.
    pnlKoreksiTotals->setFixedHeight(6 * 21 + 6);
    box->addWidget(pnlKoreksiTotals);
    const auto amount = [this](const char* name) {
        auto* l = SPTFLabel(pnlKoreksiTotals, name, QString());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lblTotalAcc = amount("lblTotalAccBalance");
    lblTotalCorr = amount("lblTotalFisCorr");
    lblTotalFis = amount("lblTotalFisBalance");
    lblPendapatan = SPTFLabel(pnlKoreksiTotals, "lblPendapatan", QStringLiteral("Pendapatan Sebelum Pajak"));
    lblPendapatan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtKompKerugian = new TDBEdit(pnlKoreksiTotals);
    edtKompKerugian->setObjectName(QStringLiteral("edtKompKerugian"));
    edtKompKerugian->setAlignment(Qt::AlignRight);
    edtKreditPjkLN = new TDBEdit(pnlKoreksiTotals);
    edtKreditPjkLN->setObjectName(QStringLiteral("edtKreditPjkLN"));
    edtKreditPjkLN->setAlignment(Qt::AlignRight);
    FBound.insert(FBound.end(), {edtKompKerugian, edtKreditPjkLN});
    lblPenghKenaPjk = amount("lblPenghasilanKenaPjk");
    lblPPhTerutang = amount("lblPPhTerutang");
    lblTotalPPh = amount("lblTotalPPhTerutang");
    // Pairs a caption with the widget that shows the value. The order of the table is the order
    // from top to bottom, since PlaceKoreksiTotals steps down one row for each entry of FTaxLines.
    struct L {
        const char* Name;
        const char* Caption;
        QWidget* Value;
    } const lines[] = {{"lblKompKerugian", "Kompensasi Kerugian", edtKompKerugian},
                       {"lblPenghKenaPjkCaption", "Penghasilan Kena Pajak", lblPenghKenaPjk},
                       {"lblPPhTerutangCaption", "PPh Yang Terutang (Tarif PPh Ps 17)", lblPPhTerutang},
                       {"lblKreditPjkLN", "Pengembalian/Pengurangan Kredit Pajak LN (PPh Ps. 24)", edtKreditPjkLN},
                       {"lblTotalPPhCaption", "Jumlah PPh Yang Terutang (Ps. 17 + Ps. 24)", lblTotalPPh}};
    for (const L& l : lines) {
        auto* caption = SPTFLabel(pnlKoreksiTotals, l.Name, QString::fromLatin1(l.Caption));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setBuddy(l.Value);
        FTaxLines.push_back({caption, l.Value});
    }
    grdKoreksi->installEventFilter(this);
    for (TNvDBGrid* grid : {grd1771I, grd1771II, grdUraian})
        grid->installEventFilter(this);
    // The placing waits for the event loop, so that it reads the column positions after the header
    // has finished moving them. Dragging a column edge thus carries the totals along.
    connect(grdKoreksi->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { QTimer::singleShot(0, this, [this] { PlaceKoreksiTotals(); }); });

    tsAktiva = new QWidget(PageControl);
    tsAktiva->setObjectName(QStringLiteral("tsAktiva"));
    PageControl->addTab(tsAktiva, QStringLiteral("&Aktiva Tetap"));
    auto* abox = new QVBoxLayout(tsAktiva);
    dsAktivaTetap = NewSource("dsAktivaTetap");
    grdAktiva = NewGrid(tsAktiva, "grdAktiva", dsAktivaTetap,
                        {{"ASSETCODE", QStringLiteral("No Aktiva"), 110, true}, {"ASSETNAME", QStringLiteral("Nama Aktiva"), 300, true},
                         {"CORRECTIONPERCENTAGE", QStringLiteral("% Diperbolehkan"), 110, false}});
    abox->addWidget(grdAktiva);
}

// Sets the positions by hand, because the panel has no layout and the amounts must stand under
// grid columns that the user can resize. It has to be called after a change of column widths or of
// the grid's size, and may be repeated freely.
void TfrmSPTPP::PlaceKoreksiTotals()
{
    // The view's columns are the grid's data columns (the row marker is drawn beside them).
    const int offset = 0;
    // The left edge and width of a worksheet column, in the totals panel.
    const auto column = [this, offset](int index) {
        const int x = grdKoreksi->columnViewportPosition(index + offset);
        // The grid and the panel are neighbours on the page, neither inside the other, so the
        // point goes up to the page first and from there down into the panel.
        const QPoint at = pnlKoreksiTotals->mapFrom(tsKoreksi, grdKoreksi->viewport()->mapTo(tsKoreksi, QPoint(x, 0)));
        return std::make_pair(at.x(), grdKoreksi->columnWidth(index + offset));
    };
    // The columns of the accounting balance, the correction and the fiscal balance, counted from 0
    // in the order in which the grid was made.
    const auto acc = column(2), corr = column(3), fis = column(4);
    const int h = 20;
    lblTotalAcc->setGeometry(acc.first, 2, acc.second, h);
    lblTotalCorr->setGeometry(corr.first, 2, corr.second, h);
    lblTotalFis->setGeometry(fis.first, 2, fis.second, h);
    lblPendapatan->setGeometry(0, 4, std::max(0, acc.first - 2), h);
    // The first row belongs to the totals, so the step comes before the placing: the five tax
    // lines start at 23, 44, 65, 86 and 107.
    int y = 2;
    for (const auto& line : FTaxLines) {
        y += 21;
        line.second->setGeometry(fis.first, y, fis.second, h);
        // The caption ends two pixels left of the amount column. When the grid is scrolled
        // sideways that edge can lie left of the panel, and the width is then held at 0 instead of
        // going negative.
        line.first->setGeometry(0, y, std::max(0, fis.first - 2), h);
    }
}

bool TfrmSPTPP::eventFilter(QObject* watched, QEvent* event)
{
    // The top panel's date, year and period take their defaults when left empty (after the edit
    // wrote what it holds into the field).
    if (event->type() == QEvent::FocusOut)
        for (QWidget* w : std::initializer_list<QWidget*>{edtSPTDate, edtFiscalYear, edtFromDate, edtToDate})
            if (watched == w) {
                // The edit may be destroyed before the timer fires; the guarded pointer is null
                // then, and the call is skipped.
                QPointer<QWidget> edit(w);
                QTimer::singleShot(0, this, [this, edit] {
                    if (edit)
                        RunGuarded([this, edit] { TopEditLeft(edit); });
                });
            }
    // Delete in the condition or the depreciation-difference choice of a 1771-I line clears it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier)
        for (const auto& choice : FLineChoices)
            if (watched == choice.first && FModule) {
                // The field and the box are copied out of the loop's pair for the guarded call.
                // The line is cleared and posted, and then the box goes to its blank entry. The
                // key counts as used up whether or not there was a line to clear, so the box does
                // not see it.
                const char* field = choice.second;
                QComboBox* combo = choice.first;
                RunGuarded([this, field, combo] {
                    TIBDataSet& d = *FModule->tbl1771I();
                    if (!d.Active() || d.IsEmpty())
                        return;
                    if (!SPTFEditing(&d))
                        d.Edit();
                    d.FieldByName(QLatin1String(field))->Clear();
                    d.Post();
                    combo->setCurrentIndex(0);
                });
                return true;
            }
    if (watched == grdKoreksi && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        QTimer::singleShot(0, this, [this] { PlaceKoreksiTotals(); });
    // The description column of the line grids takes what the other columns leave.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        for (TNvDBGrid* grid : {grd1771I, grd1771II, grdUraian})
            if (watched == grid)
                QTimer::singleShot(0, grid, [grid] {
                // Adds up the other columns and gives the rest of the visible width, less 4
                // pixels, to the description. For grd1771I the others start at 30 + 40 + 30 + 130
                // = 230, so a view of 900 pixels leaves 666.
                int others = 0, uraian = -1;
                for (int i = 0; i < grid->Columns().Count(); ++i) {
                    if (grid->Columns()[i]->FieldName() == QLatin1String("URAIAN"))
                        uraian = i;
                    else
                        others += grid->Columns()[i]->Width();
                }
                const int room = grid->viewport()->width() - others - 4;
                // With 200 pixels or less to spare the width stays as it is, and the grid scrolls
                // instead. An unchanged width is not set again, which would only cause another
                // layout.
                if (uraian >= 0 && room > 200 && grid->Columns()[uraian]->Width() != room)
                    grid->Columns()[uraian]->SetWidth(room);
                });
    // Reached by the watched events that were not used up above, so the base form still sees them,
    // the focus and resize events included.
    return TfrmActivity::eventFilter(watched, event);
}

// ---- keys and clicks of the grids

namespace {

// Gives the name in upper case, the form in which the key handlers compare it, and an empty text
// when no field is selected.
QString SPTFSelectedField(TDBGrid* grid)
{
    TField* f = grid->SelectedField();
    return f ? f->FieldName().toUpper() : QString();
}

// Treats a closed or empty list like a missing value, and a text of spaces as blank, so the
// callers refuse typing where there is no account or asset to type for.
bool SPTFBlank(TDataSet* ds, const char* field)
{
    return !ds || !ds->Active() || ds->IsEmpty() || ds->FieldByName(QLatin1String(field))->AsString().trimmed().isEmpty();
}

} // namespace

void TfrmSPTPP::BindGridKeys()
{
    // Keys typed where a value is chosen, computed or fixed are dropped.
    const auto drop = [](TNvDBGrid* grid, std::function<bool(const QString& field)> refused) {
        grid->OnKeyPress = [grid, refused](TDBGrid*, QChar& key) {
            // Codes below 32 are control characters such as Enter, Backspace and Esc, and they
            // pass. A refused character is replaced by the null character, so nothing of it
            // reaches the cell.
            if (key.unicode() >= 32 && refused(SPTFSelectedField(grid)))
                key = QChar();
        };
    };
    drop(grdUraian, [this](const QString& f) {
        if (f == QLatin1String("ISCHECKED") || f == QLatin1String("SEQ"))
            return true;
        // The amount can be typed on lines without a formula; where a formula exists it would be
        // computed over anyway, so typing is kept out. The test is made at each key, so a formula
        // added or removed takes effect at once.
        return f == QLatin1String("BALANCE") && LineHasFormula();
    });
    drop(grdRumus, [](const QString& f) { return f == QLatin1String("CHAR_SIGN") || f == QLatin1String("WITHTARIF"); });
    drop(grd1771IRumus, [](const QString& f) { return f == QLatin1String("CHAR_SIGN"); });
    drop(grdKoreksi, [this](const QString& f) {
        // Of the worksheet's columns the fiscal balance alone takes typing, and that only on a row
        // with an account.
        if (f != QLatin1String("FISCALBALANCE"))
            return true;
        return !FModule || SPTFBlank(FModule->TblKoreksiFis(), "GLACCOUNT");
    });
    drop(grdAktiva, [this](const QString& f) {
        if (f == QLatin1String("ASSETCODE") || f == QLatin1String("ASSETNAME"))
            return true;
        return f == QLatin1String("CORRECTIONPERCENTAGE") && (!FModule || SPTFBlank(FModule->tblAktivaTetap(), "ASSETNAME"));
    });
    // The linked accounts: a typed key opens the account search, as does the cell's button.
    for (TNvDBGrid* grid : {grd1771IAccnt, grd1771IIAccnt}) {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName() == QLatin1String("GLACCOUNT"))
                grid->Columns()[i]->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        grid->OnKeyDown = [grid](TDBGrid*, int& key, TShiftState) {
            // Keys other than Esc and the two Enter keys open the cell's editor, so the first
            // character typed has somewhere to go and can later start the search.
            if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
                RunGuarded([grid] { BeginGridCellEdit(grid); });
        };
        grid->OnKeyPress = [this, grid](TDBGrid*, QChar& key) {
            if (key == QChar(27))
                return;
            TField* field = grid->SelectedField();
            // The search is not opened from inside the key handler: a message goes to the form's
            // own window, and WndProc opens the search when the grid has dealt with the key. Esc
            // has left above and starts none.
            PostGridSearchKey(Handle(), field ? field->Tag() : 0, grid);
            if (key == QChar(10))
                key = QChar();
        };
        grid->OnEditButtonClick = [this, grid](TDBGrid*) {
            RunGuarded([this, grid] { SearchLinkAccount(grid == grd1771IAccnt ? 1 : 2); });
        };
    }
}

// Counts the terms stored under the line's RUMUSID. Without a module, an open list or a current
// line the answer is no. The key handler and the click on the amount both rest on it, so that a
// computed amount is not changed by hand.
bool TfrmSPTPP::LineHasFormula()
{
    TIBDataSet* d = FModule ? FModule->tblSPTPPWPB_URAIAN() : nullptr;
    if (!d || !d->Active() || d->IsEmpty())
        return false;
    return FModule->CountFormulaTerms(d->FieldByName(QStringLiteral("RUMUSID"))->AsInteger()) > 0;
}

// Switches a line's amount between a value and none. An amount of 500 is remembered and cleared by
// the first click, which makes the cell show its block; the next click puts 500 back and forgets
// it.
void TfrmSPTPP::UraianBalanceClick()
{
    TIBDataSet& d = *FModule->tblSPTPPWPB_URAIAN();
    if (!d.Active() || d.IsEmpty() || LineHasFormula())
        return;
    if (!SPTFEditing(&d))
        d.Edit();
    TField* balance = d.FieldByName(QStringLiteral("BALANCE"));
    const int seq = d.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    TIndexSeq_Uraian1771Clm* entry = FModule->BalanceIndex().Find(seq);
    // An emptied amount is kept apart from the change tracking of the line, so the next click
    // brings it back.
    if (!balance->IsNull()) {
        if (entry)
            entry->Balance = balance->AsCurrency();
        FClearedBalances[seq] = balance->AsCurrency();
        balance->Clear();
    } else {
        const auto kept = FClearedBalances.find(seq);
        // The order of the sources matters: first the amount cleared by a click, then the one held
        // by the module's index, and zero if neither is known.
        balance->SetAsCurrency(kept != FClearedBalances.end() ? kept->second : entry ? entry->Balance : Currency());
        if (kept != FClearedBalances.end())
            FClearedBalances.erase(kept);
    }
    d.Post();
    // After clearing, the selection moves one column to the left, away from the amount. After
    // restoring it stays, ready for typing.
    if (balance->IsNull() && grdUraian->SelectedIndex() > 0)
        grdUraian->SetSelectedIndex(grdUraian->SelectedIndex() - 1);
}

// Lets the user pick an account and writes it into the linked-account list of the 1771-I page for
// kind 1, or of the 1771-II page otherwise. The row is left in edit; it is posted when focus
// leaves the grid or when PostAllGrids runs before a save or a page change.
void TfrmSPTPP::SearchLinkAccount(int kind)
{
    // One search at a time: keys typed quickly can post several requests, and those arriving while
    // a search is open are dropped.
    if (!FModule || IsGLAccountSearchOpen())
        return;
    TNvDBGrid* grid = kind == 1 ? grd1771IAccnt : grd1771IIAccnt;
    TIBDataSet* links = kind == 1 ? FModule->tbl1771IGLACCNT() : FModule->tbl1771IIGLACCNT();
    if (!links || !links->Active())
        return;
    TfrmGLAccountSearch search(nullptr);
    {
        // Lives to the end of this inner block, so the wait cursor covers opening the query and is
        // gone before the search form is shown.
        THourGlass wait;
        search.AfterConstruction();
        search.Bind(FDatabase);
        search.OpenQuery();
        // What the clerk began typing into the cell positions the search (a single character
        // is taken out of the cell).
        if (grid->EditorMode()) {
            const QString typed = TakeGridEditorText(grid);
            if (!typed.isEmpty())
                search.FindAccount(typed);
        }
        search.CallerWindow = Handle();
        search.TableAlias = QStringLiteral("G");
    }
    const TModalResult result = ShowSearchForm(search);
    if (isVisible() && grid->isVisible())
        grid->setFocus(Qt::OtherFocusReason);
    if (result != mrOk)
        return;
    const QString chosen = search.GetGLAccount();
    if (chosen.isEmpty())
        return;
    // The cell's editor is closed before the field is written, so that its half-typed text does
    // not come back over the chosen account.
    if (grid->EditorMode())
        grid->HideEditor();
    // An empty list gets a new row, otherwise the account of the current row is replaced. A row
    // already being inserted or edited is simply carried on with, which is how "Baru" followed by
    // a search fills the new row.
    if (links->State() == TDataSetState::dsBrowse) {
        if (links->IsEmpty())
            links->Append();
        else
            links->Edit();
    }
    TField* account = links->FieldByName(QStringLiteral("GLACCOUNT"));
    account->SetAsString(chosen);
    grid->SetEditText(grid->Col(), grid->Row(), account->Text());
    grid->InvalidateGrid();
}

void TfrmSPTPP::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NV_SHOWSEARCHFORM && (int(message.WParam) == 1 || int(message.WParam) == 2)) {
        // A search asked for while a message box is up, or by a window that is closing, is dropped.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window())
            return;
        const int kind = int(message.WParam);
        // The grid must be in sight, since the request was posted earlier and the user may have
        // changed the page meanwhile. Such a request ends here and does not go on to the base
        // class.
        if (Closing() || !(kind == 1 ? grd1771IAccnt : grd1771IIAccnt)->isVisible())
            return;
        RunGuarded([this, kind] { SearchLinkAccount(kind); });
        return;
    }
    TfrmActivity::WndProc(message);
}

void TfrmSPTPP::FormKeyPress(QObject* sender, QChar& keyChar)
{
    // The base form goes first and may use up or change the key, so the test for Enter looks at
    // what it leaves.
    TfrmActivity::FormKeyPress(sender, keyChar);
    if (keyChar != QChar(13))
        return;
    QWidget* control = QApplication::focusWidget();
    if (!control || control->window() != this)
        return;
    // A cell's open pick list takes Enter as the choice.
    if (auto* editor = dynamic_cast<TInplaceEdit*>(control); editor && editor->Grid()) {
        if (editor->ListVisible())
            return;
        // An open cell editor stands for its grid, so Enter acts the same whether the cell is
        // being typed in or merely selected.
        control = editor->Grid();
    }
    // A memo takes Enter as a new line, an open list or calendar as the choice.
    if (dynamic_cast<TDBMemo*>(control) || qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control))
        return;
    if (auto* date = dynamic_cast<TDBDateEdit*>(control); date && date->PopupVisible())
        return;
    QComboBox* combo = qobject_cast<QComboBox*>(control);
    // In an editable combo box the focus lies on its inner line edit, so the parent is tried as
    // well. Without this, Enter in the open list would move on instead of choosing.
    if (!combo && control->parentWidget())
        combo = qobject_cast<QComboBox*>(control->parentWidget());
    if (combo && combo->view() && combo->view()->isVisible())
        return;
    // From here the key belongs to this method. It is blanked first, so the control does not act
    // on it a second time after the move.
    keyChar = QChar();
    auto* grid = dynamic_cast<TNvDBGrid*>(control);
    if (!grid) {
        SelectNextControl(this, true);
        return;
    }
    RunGuarded([this, grid] {
        if (grid != grdKoreksi && grid != grdAktiva) {
            GridGotoNextCell(grid);
            return;
        }
        // The worksheet and the assets: Enter goes down the one column that takes a value.
        TDataSet* ds = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
        if (!ds || !ds->Active())
            return;
        // The last column is the one to fill in both grids: the fiscal balance at index 4 in the
        // worksheet and the percentage at index 2 in the assets.
        const int last = grid->Columns().Count() - 1;
        if (grid->EditorMode())
            grid->UpdateData();
        // On the value column the row is posted and the cursor goes down one row. From another
        // column Enter only jumps to the value column of the same row.
        if (grid->SelectedIndex() == last) {
            if (SPTFEditing(ds))
                ds->Post();
            ds->Next();
        }
        grid->SetSelectedIndex(last);
        // Set when the step down found no further row, and focus then leaves the grid for the next
        // control.
        if (ds->Eof())
            SelectNextControl(this, true);
    });
}

// Stores the user's choice between a computed and a typed amount. The flag first tells the two
// pages apart: true for 1771-I, false for 1771-II. Ending in edit means that the line counts as
// unsaved work until it is posted again.
void TfrmSPTPP::FromValueClicked(TIBDataSet* line, bool first)
{
    if (FLoading || !line)
        return;
    RunGuarded([this, line, first] {
        if (!line->Active() || line->IsEmpty())
            return;
        // A formula term still being typed is posted before the line, so the amount worked out for
        // the line can take it in. The 1771-II page has no such list.
        if (first && SPTFEditing(FModule->tbl1771I_RUMUS()))
            FModule->tbl1771I_RUMUS()->Post();
        const bool typed = (first ? chkFromValue1771I : chkFromValue1771II)->isChecked();
        if (!SPTFEditing(line))
            line->Edit();
        line->FieldByName(QStringLiteral("FROMVALUE"))->SetAsInteger(typed ? 1 : 0);
        (first ? static_cast<QWidget*>(edtNilai1771I) : pnlNilai1771II)->setVisible(typed);
        line->Post();
        line->Edit();
    });
}

// Follows the current account of the worksheet: the command is offered when ISFISCAL is 1, the
// same test that TakeFromBooks applies before it changes a row. A closed or empty worksheet
// disables it.
void TfrmSPTPP::EnableTakeFromBooks()
{
    if (!mnuTakeFromBooks || !FModule)
        return;
    TIBDataSet& k = *FModule->TblKoreksiFis();
    mnuTakeFromBooks->setEnabled(k.Active() && !k.IsEmpty() && k.FieldByName(QStringLiteral("ISFISCAL"))->AsInteger() == 1);
}

// Copies the accounting balance over the fiscal one, for the current account or for the whole
// worksheet. A row with 1000 in the books and 800 as fiscal balance ends with 1000 in both. Rows
// whose ISFISCAL is not 1 are passed over without an error.
void TfrmSPTPP::TakeFromBooks(bool all)
{
    TIBDataSet& k = *FModule->TblKoreksiFis();
    if (!k.Active() || k.IsEmpty())
        return;
    const auto take = [&k] {
        if (k.FieldByName(QStringLiteral("ISFISCAL"))->AsInteger() != 1)
            return;
        k.Edit();
        k.FieldByName(QStringLiteral("FISCALBALANCE"))->SetAsCurrency(k.FieldByName(QStringLiteral("ACCBALANCE"))->AsCurrency());
        k.Post();
    };
    if (!all) {
        take();
        return;
    }
    // Walks by cursor, each row being edited and posted before the next. A refused post ends the
    // walk with the rows before it already changed, and a full walk leaves the cursor at the end.
    k.First();
    while (!k.Eof()) {
        take();
        k.Next();
    }
}

// Joins the sources to the module's datasets and sets the handlers that keep the window in step
// with them. FormCreate calls it after the data is open, so the formats find their fields. It uses
// FModule without a test and needs the pages to be built.
void TfrmSPTPP::BindSources()
{
    TdmSPTPP& m = *FModule;
    const std::pair<TDataSource*, TDataSet*> bindings[] = {
        {dsSPTPP, m.tblSPTPPWPB()},          {dsUraian, m.tblSPTPPWPB_URAIAN()}, {dsRumus, m.tblSPTPPWPB_UR_RUM()},
        {dsTarif, m.tblSPTPPWPB_TARIF()},    {ds1771I, m.tbl1771I()},            {ds1771Accnt, m.tbl1771IGLACCNT()},
        {dsRumus1771I, m.tbl1771I_RUMUS()},  {dsGLaccnt, m.qryGLAccnt()},        {ds1771II, m.tbl1771II()},
        {ds1771IIAccnt, m.tbl1771IIGLACCNT()}, {dsGLAccntII, m.qryGLAccntII()},  {ds1771III, m.tbl1771III()},
        {ds1771IVA, m.tbl1771IVA()},         {ds1771IVB, m.tbl1771IVB()},        {ds1771VA, m.tbl1771VA()},
        {ds1771VB, m.tbl1771VB()},           {ds1771VIA, m.tbl1771VIA()},        {ds1771VIB, m.tbl1771VIB()},
        {ds1771VIC, m.tbl1771VIC()},         {dsFiscalCorr, m.TblKoreksiFis()},  {dsAktivaTetap, m.tblAktivaTetap()}};
    for (const auto& b : bindings) {
        b.first->SetDataSet(b.second);
        SPTFFormatAmounts(b.second);
        TDataSource* source = b.first;
        // A dataset that is closed now, or is closed and opened again, needs its formats set anew;
        // the state change is the moment to do that.
        source->OnStateChange = [source](TDataSource*) { SPTFFormatAmounts(source->DataSet()); };
    }
    // Done after the loop above, so a grid meets a source that already has its dataset.
    for (const auto& g : FGrids)
        g.first->SetDataSource(g.second);
    // One table serves three kinds of control, told apart by the casts below. The last two stand
    // under the worksheet on another page but belong to the header row, like the rest.
    const std::pair<QWidget*, const char*> header[] = {{edtSPTNo, "SPTPPNO"},         {edtSPTDate, "SPTDATE"},
                                                       {rgTahunSPT, "TAHUNPAJAK"},     {edtFiscalYear, "FISCALYEAR"},
                                                       {edtFromDate, "FROMDATE"},      {edtToDate, "TODATE"},
                                                       {edtKompKerugian, "KOMPKERUGIAN"}, {edtKreditPjkLN, "KREDITPJKLN"}};
    for (const auto& h : header) {
        if (auto* e = dynamic_cast<TDBEdit*>(h.first)) {
            e->SetDataField(QLatin1String(h.second));
            e->SetDataSource(dsSPTPP);
        } else if (auto* d = dynamic_cast<TDBDateEdit*>(h.first)) {
            d->SetDataField(QLatin1String(h.second));
            d->SetDataSource(dsSPTPP);
        } else if (auto* r = dynamic_cast<TDBRadioGroup*>(h.first)) {
            r->SetDataField(QLatin1String(h.second));
            r->SetDataSource(dsSPTPP);
        }
    }
    chkFromValue1771I->SetDataField(QStringLiteral("FROMVALUE"));
    chkFromValue1771I->SetDataSource(ds1771I);
    edtNilai1771I->SetDataField(QStringLiteral("NILAI"));
    edtNilai1771I->SetDataSource(ds1771I);
    chkFromValue1771II->SetDataField(QStringLiteral("FROMVALUE"));
    chkFromValue1771II->SetDataSource(ds1771II);
    edtDikali1771I->SetDataField(QStringLiteral("DIKALI"));
    edtDikali1771I->SetDataSource(ds1771I);
    for (const auto& v : FValueEdits1771II) {
        v.first->SetDataField(QLatin1String(v.second));
        v.first->SetDataSource(ds1771II);
    }

    dsSPTPP->OnDataChange = [this](TDataSource*, TField*) {
        RunGuarded([this] {
            TIBDataSet& h = *FModule->tblSPTPPWPB();
            if (!h.Active())
                return;
            // Sets the window's title from the return's number, so it changes as soon as the
            // number is taken into the field.
            SetCaption(QStringLiteral("SPT Tahunan ") + h.FieldByName(QStringLiteral("SPTPPNO"))->AsString());
            ShowPeriodPanel();
            ShowTotals();
        });
    };
    ds1771I->OnDataChange = [this](TDataSource*, TField* field) {
        // A field given means that one value changed within the row; a null field means that the
        // row itself is new, and only then are the details fetched again.
        if (field || FLoading)
            return;
        RunGuarded([this] {
            TIBDataSet& d = *FModule->tbl1771I();
            // A line still in edit is left alone. FromValueClicked, for one, puts its line back
            // into edit, and refreshing then would disturb what is being typed.
            if (!d.Active() || d.IsEmpty() || SPTFEditing(&d))
                return;
            FModule->Sync1771IDetails();
            edtNilai1771I->setVisible(d.FieldByName(QStringLiteral("FROMVALUE"))->AsInteger() == 1);
            // A text that is not in the list gives -1, which is raised to 0, the blank entry.
            // Setting the index in code does not trigger the write-back made for the user's
            // choice.
            for (const auto& c : FLineChoices)
                c.first->setCurrentIndex(std::max(0, c.first->findText(d.FieldByName(QLatin1String(c.second))->AsString())));
            if (!FModule->AssigningAccounts)
                FModule->RefreshAccountPickList1771I();
        });
    };
    ds1771II->OnDataChange = [this](TDataSource*, TField* field) {
        if (field || FLoading)
            return;
        RunGuarded([this] {
            TIBDataSet& d = *FModule->tbl1771II();
            if (!d.Active() || d.IsEmpty() || SPTFEditing(&d))
                return;
            pnlNilai1771II->setVisible(d.FieldByName(QStringLiteral("FROMVALUE"))->AsInteger() == 1);
            if (!FModule->AssigningAccounts)
                FModule->RefreshAccountPickList1771II();
        });
    };
    dsUraian->OnDataChange = [this](TDataSource*, TField* field) {
        if (field || FLoading)
            return;
        TIBDataSet& d = *FModule->tblSPTPPWPB_URAIAN();
        if (!d.Active() || d.IsEmpty())
            return;
        lblRumusCaption->setText(QStringLiteral("Nilai ") + d.FieldByName(QStringLiteral("URAIAN"))->AsString() +
                                 QStringLiteral(" dihitung dengan"));
    };
    // The module brings its totals up to date after the row is posted: shown once it has. Only
    // an account that may take its accounting balance over offers to take it.
    dsFiscalCorr->OnDataChange = [this](TDataSource*, TField*) {
        EnableTakeFromBooks();
        QTimer::singleShot(0, this, [this] { ShowTotals(); });
    };
    // Replaces the handler set for this source in the loop above, and therefore repeats the
    // formatting before it adds the refresh of the totals.
    dsFiscalCorr->OnStateChange = [this](TDataSource*) {
        SPTFFormatAmounts(dsFiscalCorr->DataSet());
        QTimer::singleShot(0, this, [this] { ShowTotals(); });
    };
}

// Copies the totals the module holds into the labels and computes nothing, so the module must have
// brought them up to date first.
void TfrmSPTPP::ShowTotals()
{
    if (!FModule)
        return;
    const TFiscalCorrectionTotals& t = FModule->FiscalTotals();
    lblTotalAcc->setText(SPTFAmount(t.TotalAccBalance));
    lblTotalCorr->setText(SPTFAmount(t.TotalFisCorr));
    lblTotalFis->setText(SPTFAmount(t.TotalFisBalance));
    lblPenghKenaPjk->setText(SPTFAmount(t.PenghasilanKenaPjk));
    lblPPhTerutang->setText(SPTFAmount(t.PPhTerutang));
    lblTotalPPh->setText(SPTFAmount(t.TotalPPhTerutang));
}

// The module knows no widgets and calls back through these events, for instance to put the cursor
// on a header field. They are set before the data is opened, so they are in place from the first
// load on.
void TfrmSPTPP::BindModuleEvents()
{
    TdmSPTPP& m = *FModule;
    const auto focus = [this](QWidget* w) {
        PageControl->setCurrentIndex(0);
        // A hidden widget cannot take the focus, and the edits of the period are hidden when the
        // other kind of year is chosen. For the same reason the two period events show their panel
        // first.
        w->setVisible(true);
        if (w->isEnabled())
            w->setFocus();
    };
    m.OnFocusSPTNo = [focus, this](QObject*) { focus(edtSPTNo); };
    m.OnFocusSPTDate = [focus, this](QObject*) { focus(edtSPTDate); };
    m.OnFocusSPTFDate = [focus, this](QObject*) {
        pnlPeriod->setVisible(true);
        focus(edtFromDate);
    };
    m.OnFocusSPTTDate = [focus, this](QObject*) {
        pnlPeriod->setVisible(true);
        focus(edtToDate);
    };
    // The grid of the line's accounts brought into view, on whichever page and sub-page it lies.
    const auto showLinks = [](TNvDBGrid* grid) {
        for (QWidget* w = grid; w && w->parentWidget(); w = w->parentWidget())
            if (auto* pages = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); pages && pages->indexOf(w) >= 0)
                pages->setCurrentWidget(w);
        grid->SetSelectedIndex(0);
        grid->setFocus();
    };
    m.OnFocusGLAccnt1771I = [this, showLinks](QObject*) { showLinks(grd1771IAccnt); };
    m.OnFocusGLAccnt1771II = [this, showLinks](QObject*) { showLinks(grd1771IIAccnt); };
    m.OnGetActiveKoreksi = [this](QObject*, bool& active) { active = PageControl->currentWidget() == tsKoreksi; };
    // A return saved and committed is announced by the success sound.
    m.OnPlaySound = [this](QObject* sender) { PlaySuccessSound(sender); };
}

void TfrmSPTPP::FormCreate(QObject* sender)
{
    // Set for the whole opening, so the line and page handlers stay still while the datasets fill.
    // What they would have done is made up for after the flag is taken back.
    FLoading = true;
    FModule = std::make_unique<TdmSPTPP>(nullptr, FUserID, FReturnID, nullptr, FDatabase);
    // This flag and the next are set between making the module and OpenData, so that they hold
    // while the return is opened.
    FModule->InformRefreshToUser = true;
    FModule->CreateDefaults = FCreateDefaults == 1;
    BindModuleEvents();
    FModule->OpenData();
    BindSources();
    TfrmActivity::FormCreate(sender);
    FLoading = false;
    ShowPeriodPanel();
    ShowTotals();
    // Needed because the handler of ds1771I returned early during loading: the current line's
    // accounts and pick list are fetched here for the first time.
    RefreshLineDetails();
}

// Does by hand what the change handlers do on a move to another line. OpenReturn calls it as well,
// after each load. A closed or empty list is passed over, and its guard keeps a refusal from
// undoing the load.
void TfrmSPTPP::RefreshLineDetails()
{
    // The accounts of the current 1771-I and 1771-II lines and what may still be picked for them.
    RunGuarded([this] {
        TIBDataSet& i1 = *FModule->tbl1771I();
        if (i1.Active() && !i1.IsEmpty()) {
            FModule->Sync1771IDetails();
            FModule->RefreshAccountPickList1771I();
            edtNilai1771I->setVisible(i1.FieldByName(QStringLiteral("FROMVALUE"))->AsInteger() == 1);
        }
        TIBDataSet& i2 = *FModule->tbl1771II();
        if (i2.Active() && !i2.IsEmpty())
            FModule->RefreshAccountPickList1771II();
    });
}

void TfrmSPTPP::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    ToFirstPage();
    // Setting the index to 0 fires the filter handler only if the box stood elsewhere, so a first
    // showing costs no extra query.
    cboTipeAkun1771I->setCurrentIndex(0);
    cboTipeAkun1771II->setCurrentIndex(0);
    edtSPTNo->setFocus();
}

void TfrmSPTPP::ToFirstPage()
{
    PageControl->setCurrentWidget(tsCompany);
}

// Rows still open on the page being left are posted first, so the recalculation and the worksheet
// take them in. The main form is computed again on each visit, and the worksheet is opened when
// its page is entered, not when the return is loaded.
void TfrmSPTPP::PageChanged(int index)
{
    if (FLoading || !FModule)
        return;
    QWidget* page = PageControl->widget(index);
    PostAllGrids();
    if (page == ts1771)
        FModule->Recalculate();
    else if (page == tsKoreksi) {
        FModule->OpenFiscalCorrections();
        ShowTotals();
    }
}

// Posts or drops the open rows of the lists. The header is left out here; it stays in edit, and
// HasUnsavedWork looks at it separately. A refused post raises and so stops the save or move that
// called this.
void TfrmSPTPP::PostAllGrids()
{
    for (const auto& g : FGrids) {
        TDataSet* ds = g.second->DataSet();
        if (ds && ds != FModule->tblSPTPPWPB() && SPTFEditing(ds))
            SPTFPostOrDrop(ds);
    }
}

// Writes the text of the focused control into its field and answers whether the field accepted it.
// Without a module there is nothing to take over, and the answer is yes.
bool TfrmSPTPP::CommitOpenEditor()
{
    if (!FModule)
        return true;
    // A value still being typed belongs to what is saved; one refused (its message shown) stops
    // what was to follow.
    bool taken = true;
    if (QWidget* w = QApplication::focusWidget()) {
        if (auto* e = dynamic_cast<TDBEdit*>(w))
            taken = RunGuarded([e] { e->UpdateRecord(); });
        else if (auto* d = dynamic_cast<TDBDateEdit*>(w))
            taken = RunGuarded([d] { d->UpdateRecord(); });
        else if (auto* m = dynamic_cast<TDBMemo*>(w))
            taken = RunGuarded([m] { m->UpdateRecord(); });
    }
    for (const auto& g : FGrids)
        if (g.first->isAncestorOf(QApplication::focusWidget()) || g.first->hasFocus())
            taken = RunGuarded([&g] {
                // The guarded call stands before the "&& taken", so the grid is asked even if an
                // earlier step was refused, and that earlier refusal is kept in the result.
                if (g.first->EditorMode())
                    g.first->UpdateData();
            }) && taken;
    return taken;
}

// Ends the action in progress when a value was refused. The message has been shown by then, so the
// silent exception of Abort is used, which unwinds to the caller's guard without a second one.
void TfrmSPTPP::FinishTyping()
{
    if (!CommitOpenEditor())
        Abort();
}

// Looks at dataset states: the header or a list with a row in edit or insert counts as unsaved.
// Rows that were already posted are not counted here.
bool TfrmSPTPP::HasUnsavedWork()
{
    if (!FModule)
        return false;
    if (SPTFEditing(FModule->tblSPTPPWPB()))
        return true;
    for (const auto& g : FGrids)
        if (g.second->DataSet() && SPTFEditing(g.second->DataSet()))
            return true;
    return false;
}

bool TfrmSPTPP::SaveEntry()
{
    return SaveAsEntryAction([this] {
        FModule->SaveAndCommit();
        return true;
    });
}

// Rolls back what was posted since the transaction began. With no module or no running transaction
// there is nothing to undo.
void TfrmSPTPP::DropChanges()
{
    if (FModule && FModule->Transaction() && FModule->Transaction()->InTransaction())
        FModule->Transaction()->Rollback();
}

void TfrmSPTPP::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    TfrmActivity::FormClose(sender, action);
}

// Used around previews and exports, so that no second action can be started from the buttons while
// the return is being saved and loaded again. Whoever disables them must enable them on the
// failing path too.
void TfrmSPTPP::SetActionButtonsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btnSaveNew, btnSaveClose, buttonCancel, Previousbutton, NextButton, PriviewButton,
                                                      btnExportSpt})
        if (w)
            w->setEnabled(enabled);
}

// Loads a return into the open window, where -1 asks for a new one. Unsaved changes must have been
// saved or rolled back by the caller.
void TfrmSPTPP::OpenReturn(int id)
{
    TIBTransaction* tr = FModule->Transaction();
    // The save or rollback before this may have ended the transaction, and the datasets need one
    // to open in.
    if (tr && !tr->InTransaction())
        tr->StartTransaction();
    FLoading = true;
    // The remembered amounts are kept by line number alone, so those of the previous return must
    // not come back in this one.
    FClearedBalances.clear();
    try {
        FModule->OpenReturn(id);
    } catch (...) {
        // Taken back on failure as well; left set, it would keep the page and line handlers from
        // working for the rest of the window's life.
        FLoading = false;
        throw;
    }
    FLoading = false;
    // The worksheet still holds the accounts of the previous state. It is closed here, and
    // PageChanged opens it again when its page is entered.
    if (FModule->TblKoreksiFis()->Active())
        FModule->TblKoreksiFis()->Close();
    RefreshLineDetails();
    ToFirstPage();
    edtSPTNo->setFocus();
    ShowTotals();
}

// Saves and shows the same return again, which also goes back to the first page. The id is noted
// before the save, and a refused value or row ends this before anything is committed.
void TfrmSPTPP::SaveAndReload()
{
    FinishTyping();
    PostAllGrids();
    const int id = FModule->ReturnID();
    FModule->SaveAndCommit();
    OpenReturn(id);
}

// Finds the nearest id above or below the current one, or 0 if there is none. With returns 3, 5
// and 9 and 5 on the screen, next gives 9 and previous gives 3; from 9, next gives 0.
int TfrmSPTPP::NeighbourID(bool next)
{
    TIBSQL& q = FModule->sqlMisc();
    q.Close();
    q.SetSQLText(next ? QStringLiteral("select min(SPTPPWPBID) from SPTPPWPB Where SPTPPWPBID > :ID")
                      : QStringLiteral("select max(SPTPPWPBID) from SPTPPWPB Where SPTPPWPBID < :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(FModule->ReturnID());
    q.ExecQuery();
    // An aggregate without matching rows still returns one row, holding null, so testing for the
    // end of the result would not be enough.
    const int id = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return id;
}

bool TfrmSPTPP::AskNewReturn()
{
    return MessageDlg(SPTF_ASK_NEW.Text(), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

// Saves, then opens a new return if the user agrees, or the saved one again if not. The save comes
// before the question, so a "no" loses nothing. CreateDefaults is set before OpenReturn, so it
// applies to the return that is made there.
void TfrmSPTPP::DoSaveNew()
{
    FinishTyping();
    PostAllGrids();
    ToFirstPage();
    const int id = FModule->ReturnID();
    FModule->SaveAndCommit();
    FModule->CreateDefaults = true;
    OpenReturn(AskNewReturn() ? -1 : id);
}

void TfrmSPTPP::DoSaveClose()
{
    FinishTyping();
    PostAllGrids();
    {
        // The hourglass while the return is saved, given back however the save ends.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct TRestore {
            ~TRestore() { QApplication::restoreOverrideCursor(); }
        } restore;
        FModule->SaveAndCommit();
    }
    // Reached only when the save went through; an exception from it passes by and leaves the
    // window open with its values.
    close();
}

void TfrmSPTPP::DoNext()
{
    FinishTyping();
    PostAllGrids();
    ToFirstPage();
    FModule->CreateDefaults = true;
    FModule->SaveAndCommit();
    int id = NeighbourID(true);
    if (id == 0) {
        // At the last return the fallback is the return itself, which is simply opened again when
        // the user declines. The right to create is asked for only once a new return is wanted, so
        // users without it can still browse.
        id = FModule->ReturnID();
        if (AskNewReturn()) {
            if (!SPTFRight("TAXC"))
                throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
            id = -1;
        }
    }
    OpenReturn(id);
}

void TfrmSPTPP::DoPrevious()
{
    FinishTyping();
    PostAllGrids();
    TIBDataSet& h = *FModule->tblSPTPPWPB();
    if (!h.Active() || h.IsEmpty() || h.FieldByName(QStringLiteral("SPTPPWPBID"))->IsNull()) {
        // The return shown was deleted meanwhile: the highest there is, or a new one.
        TIBTransaction* tr = FModule->Transaction();
        // Ends the old transaction and starts another, so the query sees the returns as they are
        // now and not as they were when this one was opened.
        if (tr->InTransaction())
            tr->Rollback();
        tr->StartTransaction();
        TIBSQL& q = FModule->sqlMisc();
        q.Close();
        q.SetSQLText(QStringLiteral("Select Max(SPTPPWPBID) from SPTPPWPB"));
        q.ExecQuery();
        // An empty table gives null, and -1 then makes OpenReturn start a new return.
        const int id = q.Eof() || q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger();
        q.Close();
        OpenReturn(id);
        return;
    }
    FModule->SaveAndCommit();
    const int id = NeighbourID(false);
    // At the first return the window stays where it is and no new one is offered, unlike in
    // DoNext.
    OpenReturn(id == 0 ? FModule->ReturnID() : id);
}

void TfrmSPTPP::DoPreview()
{
    QAction* chosen = FFormItems.front();
    // Separators are not checkable and are passed over. The group allows one checked item, so the
    // loop finds at most one.
    for (QAction* a : mnuPreview->actions())
        if (a->isCheckable() && a->isChecked())
            chosen = a;
    PreviewChosen(chosen);
}

QAction* TfrmSPTPP::PreviewItem(const QString& objectName) const
{
    for (QAction* a : mnuPreview->actions())
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

// Prints one of the tax forms from the stored data. The index is not checked here: it must lie
// within the table, and PreviewChosen takes it from the item's place in FFormItems.
void TfrmSPTPP::PreviewTaxForm(int index)
{
    struct TForm {
        const char* File;
        QString Class;
        // The module's method that computes what this form prints, or null for a form without one.
        // The first three forms have one, and it runs only when something was being edited.
        void (TdmSPTPP::*Recalc)();
    };
    const TForm forms[] = {{"SPT1771.fr3", TNvxReportSPT1771::StaticClassName(), &TdmSPTPP::Recalculate},
                           {"SPT1771I.fr3", TNvxReportSPT1771I::StaticClassName(), &TdmSPTPP::RecalcAll1771I},
                           {"SPT1771II.fr3", TNvxReportSPT1771II::StaticClassName(), &TdmSPTPP::RecalcAll1771II},
                           {"SPT1771III.fr3", TNvxReportSPT1771III::StaticClassName(), nullptr},
                           {"SPT1771IV.fr3", TNvxReportSPT1771IV::StaticClassName(), nullptr},
                           {"SPT1771V.fr3", TNvxReportSPT1771V::StaticClassName(), nullptr},
                           {"SPT1771VI.fr3", TNvxReportSPT1771VI::StaticClassName(), nullptr},
                           {"SPT_PAFISKAL.fr3", TNvxReportSPT_PAFISKAL::StaticClassName(), nullptr}};
    const TForm& form = forms[index];
    FinishTyping();
    PostAllGrids();
    const bool modified = SPTFEditing(FModule->tblSPTPPWPB()) || HasUnsavedWork();
    // What the form prints is brought up to date before the return is saved.
    if (modified && form.Recalc)
        (FModule.get()->*form.Recalc)();
    // The last attachment prints what is stored: saved first only when something changed.
    if (index != 6 || modified)
        SaveAndReload();
    const QString file = QString::fromLatin1(form.File);
    TTaxFormSettings settings;
    settings.RecordID = FModule->ReturnID();
    settings.SourceLayout = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report/") + file);
    // The same file name is used in two folders: the layout delivered beside the program and the
    // one in the report folder.
    settings.WorkLayout = QDir(GetReportFolder()).filePath(file);
    TField* from = FModule->tblSPTPPWPB()->FieldByName(QStringLiteral("FROMDATE"));
    // The year of the form is taken from the start of the period. Without a start date the setting
    // keeps its default.
    if (!from->IsNull()) {
        int year = 0, month = 0, day = 0;
        DecodeDate(from->AsDateTime(), year, month, day);
        settings.Year = QString::number(year);
    }
    ShowTaxFormReport(form.Class, settings);
}

void TfrmSPTPP::PreviewChosen(QAction* item)
{
    // Checked before the buttons are disabled, so the refusal can simply raise and leaves them as
    // they were.
    if (!SPTFRight("TAXR"))
        throw Exception(ReportFrameworkText::VIEW_RIGHT.Text());
    SetActionButtonsEnabled(false);
    try {
        ToFirstPage();
        // Found in FFormItems means a tax form, and its position is the index of the layout. The
        // three fiscal reports are not in that list and take the path below.
        const auto form = std::find(FFormItems.begin(), FFormItems.end(), item);
        if (form != FFormItems.end()) {
            PreviewTaxForm(int(form - FFormItems.begin()));
            SetActionButtonsEnabled(true);
            return;
        }
        // The worksheet takes the accounts it lacks before the save, so that the report reads it
        // stored and the window is left with nothing unsaved.
        FModule->OpenFiscalCorrections();
        SaveAndReload();
        // The plain fiscal profit and loss report is the default of the choice, so mnuFiskal needs
        // no test of its own.
        const QString report = item == mnuKoreksi       ? TNvxReportKoreksiTax::StaticClassName()
                               : item == mnuLembKoreksi ? TNvxReportLembKoreksiTax::StaticClassName()
                                                        : TNvxReportFiskalTax::StaticClassName();
        PreviewSPTFiscalReport(*FModule, report);
    } catch (...) {
        SetActionButtonsEnabled(true);
        throw;
    }
    SetActionButtonsEnabled(true);
}

void TfrmSPTPP::ExportChosen(QAction* item)
{
    // Keeps the choice for the button's next click, also when the export is then refused or
    // cancelled.
    item->setChecked(true);
    if (!SPTFRight("TAXR"))
        throw Exception(ProjectResourceString::strMsg.Text());
    const bool credits = item == mnuPajakDN;
    QString title = credits ? SPTF_EXPORT_DN.Text() : SPTF_EXPORT_FA.Text();
    title.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QString file = AskSaveFileName(this, title, QString(), SPTF_CSV_FILTER.Text());
    // An empty name means that the dialog was cancelled. It is asked before the save, so
    // cancelling leaves the return untouched. Further down, "pajak" becomes "pajak.csv", while a
    // name with another extension is kept.
    if (file.isEmpty())
        return;
    // A name typed without an extension is a ".csv" file.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    SetActionButtonsEnabled(false);
    try {
        // The clerk stays on the page he exported from (the worksheet opens again on its page).
        QWidget* page = PageControl->currentWidget();
        // The export reads the return after it was saved. Loading it again goes to the first page,
        // hence the page noted above and set again below, which runs PageChanged for it.
        SaveAndReload();
        PageControl->setCurrentWidget(page);
        if (credits)
            FModule->ExportTax1771III(file);
        else
            FModule->ExportAsset1771(file);
    } catch (...) {
        SetActionButtonsEnabled(true);
        throw;
    }
    SetActionButtonsEnabled(true);
    // The buttons are enabled again before the file is opened, so a slow or failing opener does
    // not leave them disabled.
    if (FileOpener())
        FileOpener()(file);
}

// Registers how the page frame makes this window: no owner, no defaults asked for, and the frame's
// record id as the return to open. It has to run before the page is asked for by this name.
void RegisterSPTPPForm()
{
    RegisterPageForm(QStringLiteral("TfrmSPTPP"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmSPTPP>(nullptr, 0, page.RecordID(), GetIBDatabase(), GetCurrentUserID());
    });
}
