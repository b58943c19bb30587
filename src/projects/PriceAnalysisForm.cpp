/*
 * Shows and edits one price analysis: a header, three grids of lines (materials, costs and other
 * analyses) and a notes page. The data lives in FModule. Edits go from widget signals and the
 * event filter to the module's setters inside RunGuarded, and the Show methods then repaint the
 * widgets from the module, which also undoes an entry it refused. Callbacks set in the constructor
 * let the module push captions, totals, the number and the focus back to the form. FFilling marks
 * the times when the code itself fills widgets, so that their change handlers do nothing. Searches
 * and the category and item cards hand back their results as a chosen number or as a message to
 * WndProc.
 */
#include "projects/PriceAnalysisForm.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "model/xml/StoredDocumentFields.h"
#include "projects/LabourCostForms.h"
#include "projects/LabourCostText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/JobFormulaSearchForm.h"
#include "ui/NvLanguage.h"
#include "ui/ProjectCostSearchForm.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;
using L = TdmPriceAnalysis;

namespace {

// Handed to the category page in OpenNewCategory and sent back to WndProc, so both places must use
// this constant.
constexpr unsigned WM_PPA_NEWCATEGORY = 2049;
// The item search receives only the form's handle and NewItemBuffer, not this number, so the
// sender has to use the same value on its own.
constexpr unsigned WM_PPA_NEWITEM = 1030;

QString PpaAmountText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.####"), v.Raw(), FormatSettings()); }
// The second section of the format puts negative amounts in parentheses: -1234.5 reads (1,234.5),
// while PpaAmountText shows it with a minus sign. Up to four decimals appear, and only as far as
// they are needed.
QString PpaPageAmountText(Currency v)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), FormatSettings());
}

// The category list: its empty first entry reads "<New Category>" while the list is open.
class TCategoryCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // The text has to be set before the base class opens the list, or the list would open with a
    // blank first entry. The check for data 0 leaves a first entry that is a real category
    // untouched.
    void showPopup() override
    {
        if (count() > 0 && itemData(0).toInt() == 0)
            setItemText(0, LabourCostText::NEW_CATEGORY_ENTRY.Text());
        QComboBox::showPopup();
    }
    // Blanks the entry again once the list is closed, so that a box without a category looks empty
    // instead of reading as a command.
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (count() > 0 && itemData(0).toInt() == 0)
            setItemText(0, QString());
    }
    // Whether the entry activated now was reached with the keys in the closed box (not picked
    // from the open list): its empty entry then clears the category instead of making one.
    bool Keyed = false;

protected:
    // Keyed is true only while the base class or the Delete branch handles the key. The activated
    // signal is emitted directly within that time, so its handler in BuildControls can tell a key
    // from a pick in the list.
    void keyPressEvent(QKeyEvent* event) override
    {
        Keyed = true;
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && count() > 0) {
            // setCurrentIndex does not emit activated, which Qt keeps for choices of the user, so
            // the signal is emitted by hand to make the handler clear the category.
            setCurrentIndex(0);
            Q_EMIT activated(0);
        } else {
            QComboBox::keyPressEvent(event);
        }
        Keyed = false;
    }
};

} // namespace

// The order matters: BuildControls creates the widgets and LanguageForm1 that the later steps use,
// the callbacks are set before SetupDataSets so that what the module reports from then on reaches
// the form, and ShowHeader paints what was loaded.
TfrmPriceAnalysis::TfrmPriceAnalysis(QWidget* owner, TIBDatabase* database, int analysisID, int userID)
    : TfrmLabourCostEntry(owner),
      FModule(std::make_unique<TdmPriceAnalysis>(nullptr, database, nullptr, analysisID, userID, false)), FDatabase(database)
{
    setObjectName(QStringLiteral("frmPriceAnalysis"));
    SetCaption(LabourCostText::WORK_PRICE_ANALYSIS.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogDetailedView));
    resize(1000, 620);
    SavesOf(*FModule);
    BuildControls();
    // Runs the modal search that fits the grid and returns the trimmed number chosen. An empty
    // string means that the search was cancelled, brought nothing or was already open, and
    // SearchLine then leaves the line as it is.
    SearchNumber = [this](L::TLineSet set, const QString& typed) {
        QString chosen;
        // A search of that kind already open is left alone.
        if ((set == L::lsMaterial && IsItemSearchOpen()) || (set == L::lsCost && IsProjectCostSearchOpen()) ||
            (set == L::lsMulti && IsJobSearchOpen()))
            return chosen;
        if (set == L::lsMaterial) {
            TfrmItemSearch search(nullptr);
            search.AfterConstruction();
            search.Bind(FDatabase, FModule->WorkTransaction());
            search.CallerHandle = Handle();
            // The address of the member buffer is handed over, not a copy. WndProc reads the new
            // item's number from it when WM_PPA_NEWITEM arrives.
            search.AllowNewItem(&NewItemBuffer);
            search.OpenItems();
            search.StartSearch(typed);
            if (search.ShowModal() == mrOk)
                chosen = search.GetSelectedItemNo().trimmed();
        } else if (set == L::lsCost) {
            TfrmSearchProjectCost search(nullptr);
            search.AfterConstruction();
            search.Bind(FDatabase, FModule->WorkTransaction());
            search.OpenQuery();
            search.StartSearch(typed);
            if (search.ShowModal() == mrOk)
                chosen = search.GetSelectedCostNo().trimmed();
        } else {
            TfrmSearchJob search(nullptr);
            search.AfterConstruction();
            search.SetCaption(LabourCostText::WORK_PRICE_ANALYSIS.Text());
            // Names this analysis's own ID to the search as the one to leave out, since an
            // analysis is not meant to be a line of itself.
            search.LeaveOut(FModule->AnalysisID());
            search.Bind(FDatabase, FModule->WorkTransaction());
            search.OpenQuery();
            search.StartSearch(typed);
            if (search.ShowModal() == mrOk && search.GetSelectedId() > 0)
                chosen = search.GetSelectedAnalysisNo().trimmed();
        }
        return chosen;
    };
    ChooseMemorized = [this] {
        return ChooseSourceDocuments(this, FDatabase, FModule->WorkTransaction(), TfrmChooseInvoice::skMemorized,
                                     QStringLiteral("Memorize Transaction"), 0, 24, FModule->UserID());
    };
    TdmPriceAnalysis& dm = *FModule;
    dm.OnSetCaptionForm = [this](const QString& caption) { KeepCaption(caption); };
    // The earlier value of FFilling is put back rather than plain false, because the module may
    // call this while another fill is running, and that fill must stay guarded to its end.
    dm.OnSetAnalysisNo = [this](const QString& number) {
        const bool filling = FFilling;
        FFilling = true;
        editAnalysisNo->setText(number);
        FFilling = filling;
    };
    dm.OnAnalysisNoSetFocus = [this] {
        editAnalysisNo->show();
        editAnalysisNo->setFocus();
    };
    // Builds one callback per page. The page number is copied, but the name is kept by reference,
    // so only strings that outlive the form may be passed; a temporary would dangle. The number is
    // the tab's position as added in BuildControls.
    const auto pageCaption = [this](int page, const TResString& name) {
        return [this, page, &name](Currency cost, Currency price) {
            PageControl1->setTabText(page, Format(LabourCostText::PAGE_TOTAL.Text(),
                                                  {name.Text(), PpaPageAmountText(cost), PpaPageAmountText(price)}));
        };
    };
    dm.OnSetTotalMaterial = pageCaption(0, STR_MATERIAL);
    dm.OnSetTotalCost = pageCaption(1, STR_COST);
    dm.OnSetTotalMulti = pageCaption(2, LabourCostText::WORK_PRICE_ANALYSIS);
    dm.OnSetTotal = [this](Currency cost, Currency price) {
        Label2->setText(Format(LabourCostText::TOTAL_LABEL.Text(), {STR_COST.Text(), PpaAmountText(cost)}));
        Label3->setText(Format(LabourCostText::TOTAL_LABEL.Text(), {S_Selling_Price.Text(), PpaAmountText(price)}));
    };
    dm.OnFocusGrid = [this](L::TLineSet set, int row, const QString& field) { FocusLine(set, row, field); };
    dm.OnConfirm = [](const QString& text) { return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes; };
    dm.OnDeleteMultiWPA = [](const QString& text) { return MessageDlg(text, TMsgDlgType::mtWarning, mbYesNo) == mrYes; };
    LanguageForm1->LoadLanguage();
    // Each pair holds the key for the language lookup and the English text to fall back on. The
    // first column has no text here because it differs by grid and comes from numberTitles: for
    // dbgCost the key is "dbgCost.Number" and the fallback "Cost No".
    const char* const titles[ColCount][2] = {{"Number", ""},          {"Description", "Description"}, {"Quantity", "Quantity"},
                                             {"Unit", "Unit"},        {"TotalCost", "Total Cost"},    {"TotalPrice", "Total Price"},
                                             {"Memo", "Memo"}};
    const char* const numberTitles[3] = {"Item No", "Cost No", "Analysis No"};
    int g = 0;
    // g picks the entry of numberTitles, so the grids must be listed here in the same order as
    // those titles.
    for (QTableWidget* grid : {DBGrid1, dbgCost, dbgMulti}) {
        QStringList headers;
        for (int c = 0; c < ColCount; ++c) {
            const QString english = QString::fromLatin1(c == ColNumber ? numberTitles[g] : titles[c][1]);
            headers << LanguageForm1->LanguageText(grid->objectName() + QLatin1Char('.') + QLatin1String(titles[c][0]), english);
        }
        grid->setHorizontalHeaderLabels(headers);
        ++g;
    }
    PageControl1->setTabText(3, LanguageForm1->LanguageText(QStringLiteral("tabNotes"), QStringLiteral("Notes")));
    dm.SetupDataSets();
    ShowHeader();
    AfterConstruction();
}

// FModule is destroyed before the base class deletes the child widgets. Blocking their signals
// first keeps a late change, such as one from an editor losing focus, from reaching a handler that
// would use the module when it is gone.
TfrmPriceAnalysis::~TfrmPriceAnalysis()
{
    for (QWidget* w : std::initializer_list<QWidget*>{editAnalysisNo, edtEstimator, edtDescription, DBGrid1, dbgCost, dbgMulti,
                                                      DBMemo1, cboWpaCategory})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

QTableWidget* TfrmPriceAnalysis::BuildGrid(const char* name, const char* numberTitle)
{
    QTableWidget* grid = NewLineGrid(this, name, 0, ColCount);
    SetColumnWidths(grid, {110, 200, 100, 50, 110, 110, 150});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->installEventFilter(this);
    (void)numberTitle;
    const L::TLineSet set = grid == DBGrid1 ? L::lsMaterial : grid == dbgCost ? L::lsCost : L::lsMulti;
    (void)set;
    // The line set is worked out when the signal arrives. While BuildGrid runs, the member for
    // this grid has not been assigned yet, and SetOf compares against those members, so a value
    // taken now could name the wrong set.
    connect(grid, &QTableWidget::cellChanged, this, [this, grid](int r, int c) { CellChanged(SetOf(grid), r, c); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int, int c) {
        if (c == ColNumber)
            SearchLine(grid);
    });
    return grid;
}

void TfrmPriceAnalysis::BuildControls()
{
    const auto label = [this](const char* name, const char* text, QWidget* buddy) { return NewBuddyLabel(this, name, text, buddy); };
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    PriviewButton = NewEntryToolButton(this, "PriviewButton", "Preview", "document-preview", QStyle::SP_FileDialogContentsView);
    MemorizeButton = NewEntryToolButton(this, "MemorizeButton", "Memorize", "bookmark-new", QStyle::SP_DialogSaveButton);
    popMemorize = new QMenu(this);
    popMemorize->setObjectName(QStringLiteral("popMemorize"));
    QAction* getMemorize = popMemorize->addAction(QStringLiteral("Get from Memorize"));
    getMemorize->setObjectName(QStringLiteral("GetfromMemorize1"));
    QAction* saveMemorize = popMemorize->addAction(QStringLiteral("Save Memorize"));
    saveMemorize->setObjectName(QStringLiteral("SaveMemorize1"));
    MemorizeButton->setMenu(popMemorize);
    // With this mode a click on the button itself loads a memorized analysis, and only the arrow
    // beside it opens the menu.
    MemorizeButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Previousbutton, NextButton, MemorizeButton, PriviewButton})
        toolbar->addWidget(w);
    toolbar->addStretch(1);

    editAnalysisNo = new QLineEdit(this);
    editAnalysisNo->setObjectName(QStringLiteral("editAnalysisNo"));
    editAnalysisNo->setMaxLength(30);
    editAnalysisNo->setMinimumWidth(160);
    chkSuspended = new QCheckBox(QStringLiteral("&Suspended"), this);
    chkSuspended->setObjectName(QStringLiteral("chkSuspended"));
    chkSuspended->setToolTip(QStringLiteral("Check here to prevent further transactions from being entered"));
    cboWpaCategory = new TCategoryCombo(this);
    cboWpaCategory->setObjectName(QStringLiteral("cboWpaCategory"));
    cboWpaCategory->setMinimumWidth(200);
    edtEstimator = new QLineEdit(this);
    edtEstimator->setObjectName(QStringLiteral("edtEstimator"));
    edtEstimator->setMaxLength(20);
    edtDescription = new QPlainTextEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    // Tab leaves the field instead of typing a tab character into it; the notes field is set up
    // alike.
    edtDescription->setTabChangesFocus(true);
    edtDescription->setFixedHeight(50);
    Label2 = label("Label2", "", nullptr);
    Label3 = label("Label3", "", nullptr);
    for (QLabel* l : {Label2, Label3}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPixelSize(16);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* header = new QGridLayout;
    header->addWidget(label("Label1", "Analysis No.", editAnalysisNo), 0, 0);
    header->addWidget(editAnalysisNo, 0, 1);
    header->addWidget(chkSuspended, 0, 2);
    header->addWidget(label("Label4", "Category", cboWpaCategory), 1, 0);
    header->addWidget(cboWpaCategory, 1, 1);
    header->addWidget(label("Label5", "Estimator", edtEstimator), 2, 0);
    header->addWidget(edtEstimator, 2, 1);
    header->addWidget(label("Label6", "D&escription", edtDescription), 3, 0, Qt::AlignTop);
    header->addWidget(edtDescription, 3, 1, 1, 2);
    header->addWidget(Label2, 1, 4);
    header->addWidget(Label3, 2, 4);
    header->setColumnStretch(3, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGrid1 = BuildGrid("DBGrid1", "Item No");
    dbgCost = BuildGrid("dbgCost", "Cost No");
    dbgMulti = BuildGrid("dbgMulti", "Analysis No");
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setTabChangesFocus(true);
    // The tab order is relied on elsewhere: pageCaption writes to positions 0 to 2, the
    // constructor titles position 3, and FocusLine and WndProc turn a line set straight into a tab
    // index. Moving a tab means changing all of these.
    PageControl1->addTab(DBGrid1, QString());
    PageControl1->addTab(dbgCost, QString());
    PageControl1->addTab(dbgMulti, QString());
    PageControl1->addTab(DBMemo1, QStringLiteral("Notes"));
    PageControl1->widget(3)->setObjectName(QStringLiteral("DBMemo1"));

    QHBoxLayout* closing = NewClosingButtons();
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(header);
    main->addWidget(PageControl1, 1);
    main->addLayout(closing);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    editAnalysisNo->installEventFilter(this);
    edtDescription->installEventFilter(this);
    DBMemo1->installEventFilter(this);
    edtEstimator->installEventFilter(this);
    // Esc puts back the number the analysis has (a new one: the number proposed for it).
    RestoreOnEscape(editAnalysisNo, [this] {
        const QString number = FModule->IsNew() ? FModule->ProposedNumber() : FModule->Header().AnalysisNo;
        // setText does not emit textEdited, so the module has to be given the number separately on
        // the next line.
        editAnalysisNo->setText(number);
        if (!RunGuarded([&] { FModule->SetAnalysisNo(number); }))
            ShowHeader();
        return true;
    });
    // textEdited comes only from the user's typing or pasting, not from setText. Apostrophes and
    // outer spaces are removed from the number the module gets, while the box keeps the text as
    // typed until it loses the focus.
    connect(editAnalysisNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (FFilling)
            return;
        QString typed = text;
        typed.remove(QLatin1Char('\''));
        if (!RunGuarded([&] { FModule->SetAnalysisNo(typed.trimmed()); }))
            ShowHeader();
    });
    // clicked is used rather than toggled because setChecked in ShowHeader does not emit it;
    // showing the header thus writes nothing back to the module.
    connect(chkSuspended, &QCheckBox::clicked, this, [this](bool on) {
        if (!RunGuarded([&] { FModule->SetSuspended(on); }))
            ShowHeader();
    });
    connect(cboWpaCategory, &QComboBox::activated, this, [this](int index) {
        if (FFilling)
            return;
        // Entry 0 has two meanings. Picked from the open list it opens the card for a new
        // category; reached by key in the closed box it falls through to SetCategoryId with its
        // data, 0, which clears the category.
        if (index == 0 && !static_cast<TCategoryCombo*>(cboWpaCategory)->Keyed) {
            RunGuarded([this] { OpenNewCategory(); });
            return;
        }
        if (!RunGuarded([&] { FModule->SetCategoryId(cboWpaCategory->itemData(index).toInt()); }))
            ShowHeader();
    });
    connect(getMemorize, &QAction::triggered, this, [this] { GetFromMemorize(); });
    connect(saveMemorize, &QAction::triggered, this, [this] { SaveMemorize(); });
    connect(MemorizeButton, &QToolButton::clicked, this, [this] { GetFromMemorize(); });
    connect(PriviewButton, &QToolButton::clicked, this, [this] { Preview(); });
}

// Counterpart of Grid. A pointer that is neither DBGrid1 nor dbgCost counts as the analyses grid,
// so pass only one of the three.
L::TLineSet TfrmPriceAnalysis::SetOf(const QTableWidget* grid) const
{
    return grid == DBGrid1 ? L::lsMaterial : grid == dbgCost ? L::lsCost : L::lsMulti;
}

QTableWidget* TfrmPriceAnalysis::Grid(L::TLineSet set) const
{
    return set == L::lsMaterial ? DBGrid1 : set == L::lsCost ? dbgCost : dbgMulti;
}

void TfrmPriceAnalysis::FormShow(QObject* sender)
{
    TfrmLabourCostEntry::FormShow(sender);
    // The present English hint is passed as the fallback text for the translated one.
    if (const auto* language = findChild<TLanguageForm*>())
        chkSuspended->setToolTip(language->LanguageText(QStringLiteral("chkSuspendedHint"), chkSuspended->toolTip()));
    PageControl1->setCurrentIndex(0);
    edtEstimator->setFocus();
}

// Refills the box from the module's list and selects the analysis's category. Entry 0 with data 0
// must come first, as TCategoryCombo and the activated handler test for it. An ID that is not in
// the list gives -1 from findData and shows as the blank entry.
void TfrmPriceAnalysis::ShowCategories()
{
    const bool filling = FFilling;
    FFilling = true;
    cboWpaCategory->clear();
    cboWpaCategory->addItem(QString(), 0);
    for (const auto& [id, name] : FModule->Categories)
        cboWpaCategory->addItem(name, id);
    const int at = cboWpaCategory->findData(FModule->Header().PPACategoryId);
    cboWpaCategory->setCurrentIndex(at < 0 ? 0 : at);
    FFilling = filling;
}

// Repaints the whole form from the module. It is also the way back after a refused header edit,
// since the widgets then show what the module still holds.
void TfrmPriceAnalysis::ShowHeader()
{
    FFilling = true;
    const TdmPriceAnalysis& m = *FModule;
    editAnalysisNo->setText(m.EnteredNumber());
    chkSuspended->setChecked(m.Header().Suspended == 1);
    edtEstimator->setText(m.Header().Estimator);
    // The text is set only when it differs, because setPlainText would move the cursor to the
    // start and drop the undo history.
    if (edtDescription->toPlainText() != m.Header().Description)
        edtDescription->setPlainText(m.Header().Description);
    if (DBMemo1->toPlainText() != m.Header().Notes)
        DBMemo1->setPlainText(m.Header().Notes);
    // ShowCategories and ShowLines set the guard themselves, so it can be lifted before they run.
    FFilling = false;
    ShowCategories();
    ShowLines();
}

// Rebuilds all three grids from the module with new cell items; the grid takes ownership of each
// item and deletes the one it replaces. The guard is needed because setting items emits
// cellChanged, which would send the shown text back as if it had been typed.
void TfrmPriceAnalysis::ShowLines()
{
    const bool filling = FFilling;
    FFilling = true;
    for (L::TLineSet set : {L::lsMaterial, L::lsCost, L::lsMulti}) {
        QTableWidget* grid = Grid(set);
        // Kept so that the current cell can be put back after the rebuild.
        const int current = grid->currentRow(), column = grid->currentColumn();
        const int count = FModule->LineCount(set);
        // The empty line after the lines takes the next one.
        grid->setRowCount(count + 1);
        for (int r = 0; r <= count; ++r) {
            QString texts[ColCount];
            if (r < count) {
                QString number, description, unit, memo;
                Currency quantity;
                TPPALineTotal cost, price;
                if (set == L::lsMaterial) {
                    const auto& l = FModule->Materials()[size_t(r)];
                    number = l.ItemNo, description = l.ItemDescription, unit = l.Unit, memo = l.Memo, quantity = l.Quantity;
                    cost = l.TotalCost(), price = l.TotalPrice();
                } else if (set == L::lsCost) {
                    const auto& l = FModule->Costs()[size_t(r)];
                    number = l.ProjectCostNo, description = l.Description, unit = l.Unit, memo = l.Memo, quantity = l.Quantity;
                    cost = l.TotalCost(), price = l.TotalPrice();
                } else {
                    const auto& l = FModule->Multis()[size_t(r)];
                    number = l.AnalysisNo, description = l.Description, unit = l.Unit, memo = l.Memo, quantity = l.Quantity;
                    cost = l.TotalCost(), price = l.TotalPrice();
                }
                texts[ColNumber] = number;
                texts[ColDescription] = description;
                texts[ColQuantity] = PpaAmountText(quantity);
                texts[ColUnit] = unit;
                texts[ColTotalCost] = PpaAmountText(cost.Rounded());
                texts[ColTotalPrice] = PpaAmountText(price.Rounded());
                texts[ColMemo] = memo;
            }
            for (int c = 0; c < ColCount; ++c) {
                auto* item = new QTableWidgetItem(texts[c]);
                // Description and totals come from the module and cannot be typed. In the extra
                // row only the number can be, because a number is what starts a line: with 3 lines
                // the grid has rows 0 to 3, and row 3 accepts only its first cell.
                if (c == ColDescription || c == ColTotalCost || c == ColTotalPrice || (r == count && c != ColNumber))
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (c == ColQuantity || c == ColTotalCost || c == ColTotalPrice)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(r, c, item);
            }
        }
        // A row equal to count is still valid, being the empty one. If lines were removed and the
        // old row lies beyond it, the selection is left as the grid has it.
        if (current >= 0 && current <= count)
            grid->setCurrentCell(current, column < 0 ? 0 : column);
    }
    FFilling = filling;
}

// Called by the module to point at a line. Field names other than QUANTITY and UNIT lead to the
// number column, and a row outside the grid changes only the page and the focus.
void TfrmPriceAnalysis::FocusLine(L::TLineSet set, int row, const QString& field)
{
    PageControl1->setCurrentIndex(int(set));
    QTableWidget* grid = Grid(set);
    const int column = field == QLatin1String("QUANTITY") ? ColQuantity : field == QLatin1String("UNIT") ? ColUnit : ColNumber;
    grid->setFocus();
    if (row >= 0 && row < grid->rowCount())
        grid->setCurrentCell(row, column);
}

// Hands one edited cell to the module. The repaint and the move of the current cell are queued,
// because ShowLines replaces the cell items, which must not happen while the grid is still inside
// the signal for this one.
void TfrmPriceAnalysis::CellChanged(L::TLineSet set, int row, int column)
{
    if (FFilling)
        return;
    QTableWidget* grid = Grid(set);
    const QString text = grid->item(row, column) ? grid->item(row, column)->text() : QString();
    // An item or labour cost number that nothing has opens its search with what was typed, when
    // the workstation asks for it; the line takes what the clerk then chooses.
    if (column == ColNumber && set != L::lsMulti && !text.trimmed().isEmpty() && TPreferenceData::GetAutoShowSearchForm() &&
        !NumberExists(set, text.trimmed())) {
        const QString typed = text.trimmed();
        // Queued so that the modal search opens after the grid has finished with its editor. The
        // typed text travels along, since the module has not received it.
        QMetaObject::invokeMethod(this, [this, grid, row, typed] { SearchLine(grid, row, typed); }, Qt::QueuedConnection);
        return;
    }
    const bool ok = RunGuarded([&] {
        int line = row;
        // The row lies past the last line, so it is the empty one. Only a number that is not blank
        // turns it into a line; the line index then comes from AppendLine.
        if (line >= FModule->LineCount(set)) {
            if (column != ColNumber || text.trimmed().isEmpty())
                return;
            line = FModule->AppendLine(set);
        }
        switch (column) {
        case ColNumber: FModule->SetLineNumber(set, line, text); break;
        case ColQuantity: FModule->SetLineQuantity(set, line, ParseEnteredAmount(text, false)); break;
        case ColUnit: FModule->SetLineUnit(set, line, text); break;
        case ColMemo: FModule->SetLineMemo(set, line, text); break;
        default: break;
        }
    });
    // Remembered for CommitOpenEditor, which has no other way to learn how the edit it triggered
    // ended.
    FCellRefused = !ok;
    // A line refused as the clerk typed it is not kept half-made.
    if (!ok && row < FModule->LineCount(set) && column == ColNumber) {
        const bool emptyLine = set == L::lsMaterial ? FModule->Materials()[size_t(row)].ItemNo.isEmpty()
                               : set == L::lsCost   ? FModule->Costs()[size_t(row)].CostId == 0
                                                    : FModule->Multis()[size_t(row)].PPAId == 0;
        if (emptyLine)
            RunGuarded([&] { FModule->DeleteLine(set, row); });
    }
    QMetaObject::invokeMethod(this, [this, grid, row, column, ok] {
        ShowLines();
        grid->setFocus();
        // An accepted number leads on to the quantity; after other edits, or a refusal, the cell
        // just edited stays current.
        const int next = ok && column == ColNumber ? ColQuantity : column;
        // The grid may have fewer rows after the repaint, so the row is limited to the last one.
        grid->setCurrentCell(std::min(row, grid->rowCount() - 1), next);
    }, Qt::QueuedConnection);
}

// Makes open cell editors deliver their text, which runs CellChanged at once. The result is that
// of the latest change CellChanged gave to the module.
bool TfrmPriceAnalysis::CommitOpenEditor()
{
    HandOverCellEditors({DBGrid1, dbgCost, dbgMulti});
    return !FCellRefused;
}

void TfrmPriceAnalysis::SearchLine(QTableWidget* grid)
{
    // Has to come first: the text of an open editor is not in the cell item yet, and the search
    // starts with the item's text.
    CommitOpenEditor();
    const L::TLineSet set = SetOf(grid);
    int row = grid->currentRow();
    // Without a current cell the search is for the empty row, so the choice becomes a new line.
    if (row < 0)
        row = FModule->LineCount(set);
    const QString typed = grid->item(row, ColNumber) ? grid->item(row, ColNumber)->text() : QString();
    SearchLine(grid, row, typed.trimmed());
}

// Tells items and costs apart only; other sets would be looked up as costs, which is why
// CellChanged does not ask for analyses. The number is passed as a parameter, so quotes in it need
// no care.
bool TfrmPriceAnalysis::NumberExists(L::TLineSet set, const QString& number)
{
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        // (an item as the item lookup finds it: the hidden root of the item tree is none)
        if (set == L::lsMaterial)
            return SelectItemByNo(q, number);
        return SelectExists(q, QStringLiteral("select 1 from PROJECTCOST where PROJECTCOSTNO = ?"), {number});
    });
}

void TfrmPriceAnalysis::SearchLine(QTableWidget* grid, int row, const QString& typed)
{
    const L::TLineSet set = SetOf(grid);
    QString chosen;
    // If the search fails, chosen stays empty and the case is treated like a cancelled search.
    RunGuarded([&] { chosen = SearchNumber(set, typed); });
    if (chosen.isEmpty()) {
        // Nothing chosen: the line keeps what it held.
        ShowLines();
        grid->setFocus();
        grid->setCurrentCell(std::min(row, grid->rowCount() - 1), ColNumber);
        return;
    }
    TakeLineNumber(set, row, chosen);
    ShowLines();
    grid->setFocus();
    grid->setCurrentCell(std::min(row, grid->rowCount() - 1), ColQuantity);
}

// Puts a number on a line and returns the line's index, or -1 if the module refused it. A row at
// or past the line count appends a line, so passing LineCount asks for a new one. taken is set
// last, so that a failure leaves it at -1.
int TfrmPriceAnalysis::TakeLineNumber(L::TLineSet set, int row, const QString& number)
{
    int taken = -1;
    RunGuarded([&] {
        int line = row;
        if (line >= FModule->LineCount(set))
            line = FModule->AppendLine(set);
        try {
            FModule->SetLineNumber(set, line, number);
        } catch (...) {
            if (line == FModule->LineCount(set) - 1 && line != row)
                FModule->DeleteLine(set, line);
            throw;
        }
        taken = line;
    });
    return taken;
}

// Only opens the page; the answer arrives in WndProc as WM_PPA_NEWCATEGORY with the new ID in
// LParam. Parameters of an earlier call are cleared first so that they do not carry over. Without
// a registry nothing happens.
void TfrmPriceAnalysis::OpenNewCategory()
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->Params().CallerHandle = Handle();
    registry->Params().CallerMessage = WM_PPA_NEWCATEGORY;
    registry->ShowPage(QStringLiteral("TShowPage_WpaCategory"));
}

void TfrmPriceAnalysis::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_PPA_NEWCATEGORY) {
        // The category card saved a new category: it becomes the analysis's.
        if (message.LParam > 0)
            RunGuarded([&] {
                // The list is reloaded before the ID is set, so that ShowCategories finds the new
                // entry; with the old list it would show a blank box.
                FModule->LoadCategories();
                FModule->SetCategoryId(int(message.LParam));
            });
        // Also runs when no ID came back, to return the box from its first entry to the category
        // the analysis has.
        ShowCategories();
        return;
    }
    if (message.Msg == WM_NV_APPLYPAGEPARAMS) {
        LoadMemorizedOnOpen();
        return;
    }
    if (message.Msg == WM_PPA_NEWITEM) {
        // The item card opened from the item search saved a new item: a new material line takes it.
        const QString itemNo = NewItemBuffer.trimmed();
        // Emptied once read, so that a repeated message does not add the same item twice.
        NewItemBuffer.clear();
        if (itemNo.isEmpty())
            return;
        // Committing may itself append a line, so it must come before LineCount is read for the
        // new one.
        CommitOpenEditor();
        const int line = TakeLineNumber(L::lsMaterial, FModule->LineCount(L::lsMaterial), itemNo);
        ShowLines();
        PageControl1->setCurrentIndex(int(L::lsMaterial));
        DBGrid1->setFocus();
        if (line >= 0)
            DBGrid1->setCurrentCell(line, ColDescription);
        return;
    }
    TfrmActivity::WndProc(message);
}

// Copies the memorized analysis whose number was left for this form as it opened. An empty number
// is the usual case of opening without one.
void TfrmPriceAnalysis::LoadMemorizedOnOpen()
{
    const QString number = TakeMemorizedNumber(this, FDatabase);
    if (number.isEmpty())
        return;
    RunGuarded([&] { FModule->CopyFromMemorized({number}); });
    ShowLines();
}

// Passes the header fields on without leaving them, as a save by shortcut would need. Unchanged
// texts are skipped, but the number is passed each time. There is no RunGuarded here, so a refusal
// goes up to the caller.
void TfrmPriceAnalysis::TakeHeader()
{
    if (edtDescription->toPlainText() != FModule->Header().Description)
        FModule->SetDescription(edtDescription->toPlainText());
    if (DBMemo1->toPlainText() != FModule->Header().Notes)
        FModule->SetNotes(DBMemo1->toPlainText());
    if (edtEstimator->text() != FModule->Header().Estimator)
        FModule->SetEstimator(edtEstimator->text());
    QString number = editAnalysisNo->text();
    number.remove(QLatin1Char('\''));
    FModule->SetAnalysisNo(number.trimmed());
}

bool TfrmPriceAnalysis::Save()
{
    const bool saved = SaveEntryWith(
        [this] {
            // A new analysis for which SaveData returns false is turned into an error that names
            // the empty details. For an existing one the false result raises nothing.
            if (!FModule->SaveData(true) && FModule->IsNew())
                throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
        },
        [this] { return FModule->Modified(); });
    // Lines left empty were dropped by the save's checks.
    if (!saved)
        ShowLines();
    return saved;
}

void TfrmPriceAnalysis::Preview()
{
    SaveReloadedThen([&] {
        // Read inside the callback, so that it is the number after saving. Apostrophes are doubled
        // because the number stands between quotes in the filter: A'1 becomes 'A''1'.
        QString number = FModule->Header().AnalysisNo;
        PreviewLabourCostReport(QStringLiteral("TNvxReportWorkPriceAnalysis"),
                                QStringLiteral("PROJECTPRICEANALYSIS.ANALYSISNO#in#('%1')")
                                    .arg(number.replace(QLatin1Char('\''), QStringLiteral("''"))));
    });
}

void TfrmPriceAnalysis::GetFromMemorize()
{
    // An edit still open would otherwise be lost when ShowLines rebuilds the grids.
    CommitOpenEditor();
    QStringList chosen;
    RunGuarded([&] { chosen = ChooseMemorized(); });
    if (chosen.isEmpty())
        return;
    RunGuarded([&] { FModule->CopyFromMemorized(chosen); });
    ShowLines();
}

void TfrmPriceAnalysis::SaveMemorize()
{
    // The 24 is the same one ChooseMemorized passes; keep the two alike. The ID is given as a
    // function, so it is read when the helper asks for it.
    SaveMemorizeOf(*FModule, FDatabase, 24, [this] { return FModule->AnalysisID(); });
}

// All the conditions must hold: changes to the header alone, in an analysis without lines, do not
// count as unsaved work.
bool TfrmPriceAnalysis::HasUnsavedWork()
{
    return (FModule->IsNew() || FModule->Editing()) && FModule->HasLines() && FModule->Modified();
}

// Returning true swallows the event. The focus-out branches do their work and fall through, so
// that the widget and the base class still get the event.
bool TfrmPriceAnalysis::eventFilter(QObject* watched, QEvent* event)
{
    // Cleans the box on leaving: apostrophes that were pasted go, and a text of spaces only
    // becomes empty. Outer spaces around a real number stay visible, though the module gets it
    // trimmed.
    if (watched == editAnalysisNo && event->type() == QEvent::FocusOut) {
        QString text = editAnalysisNo->text();
        text.remove(QLatin1Char('\''));
        if (text.trimmed().isEmpty())
            text.clear();
        if (text != editAnalysisNo->text())
            editAnalysisNo->setText(text);
    }
    if (watched == editAnalysisNo && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->text() == QStringLiteral("'"))
            return true;
        if (EscapeRestored(watched, event))
            return true;
    }
    // Leaving one of the three fields hands over all of them. Description and notes are first cut
    // to 240 characters, so a pasted text of 250 loses its last 10; the estimator is limited by
    // its own maximum length.
    if ((watched == edtDescription || watched == DBMemo1 || watched == edtEstimator) && event->type() == QEvent::FocusOut &&
        !FFilling) {
        if (edtDescription->toPlainText().size() > 240)
            edtDescription->setPlainText(edtDescription->toPlainText().left(240));
        if (DBMemo1->toPlainText().size() > 240)
            DBMemo1->setPlainText(DBMemo1->toPlainText().left(240));
        const bool ok = RunGuarded([&] {
            if (edtDescription->toPlainText() != FModule->Header().Description)
                FModule->SetDescription(edtDescription->toPlainText());
            if (DBMemo1->toPlainText() != FModule->Header().Notes)
                FModule->SetNotes(DBMemo1->toPlainText());
            if (edtEstimator->text() != FModule->Header().Estimator)
                FModule->SetEstimator(edtEstimator->text());
        });
        if (!ok)
            ShowHeader();
    }
    if ((watched == DBGrid1 || watched == dbgCost || watched == dbgMulti) && event->type() == QEvent::KeyPress) {
        auto* grid = static_cast<QTableWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const L::TLineSet set = SetOf(grid);
        // F3 searches from any column, Ctrl+Return only from the number column. The Enter key of
        // the number pad has a different key code and is not taken here.
        if (key->key() == Qt::Key_F3 || (key->key() == Qt::Key_Return && grid->currentColumn() == ColNumber &&
                                         key->modifiers() == Qt::ControlModifier)) {
            SearchLine(grid);
            return true;
        }
        // Tab out of the item of the empty material row, while the analysis has materials, goes
        // on to the next control rather than along the empty row
        if (grid == DBGrid1 && key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && grid->currentColumn() == ColNumber &&
            grid->currentRow() >= FModule->LineCount(set) && FModule->LineCount(set) > 0 &&
            (!grid->item(grid->currentRow(), ColNumber) || grid->item(grid->currentRow(), ColNumber)->text().trimmed().isEmpty())) {
            focusNextChild();
            return true;
        }
        if (IsCtrlKey(key, Qt::Key_I)) {
            // ShowLines keeps one empty row after the lines, so the row with index LineCount
            // exists and the search adds a new line.
            grid->setCurrentCell(FModule->LineCount(set), ColNumber);
            SearchLine(grid);
            return true;
        }
        if (IsCtrlKey(key, Qt::Key_Delete)) {
            const int row = grid->currentRow();
            // The empty row has nothing to delete and is skipped without a question. The repaint
            // below runs in either case.
            if (row >= 0 && row < FModule->LineCount(set) &&
                ConfirmDeleteLine(row, FModule->LineCount(set), [&] { return grid->item(row, ColNumber)->text(); }))
                RunGuarded([&] { FModule->DeleteLine(set, row); });
            ShowLines();
            grid->setFocus();
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}
