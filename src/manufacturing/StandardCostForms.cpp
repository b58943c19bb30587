/*
 * Runs the entry window of both standard-cost adjustments; the flag FItems picks the item or the
 * conversion-cost variant. The module holds the data: the window passes edits to it inside
 * RunGuarded and then draws the header and rows again from it, so a refused entry gives way to the
 * module's value. FFilling is set while code fills the controls, so that their signals are not
 * taken for typing. A change in Openings() across a call means the module read the adjustment
 * again, and then the whole window is refreshed. FShown maps grid rows to the module's lines, as a
 * filter may hide some.
 */
#include "manufacturing/StandardCostForms.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityEvents.h"
#include "fb/IBDatabase.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/StdCostWindowParts.h"
#include "manufacturing/ManufactureText.h"
#include "manufacturing/StandardCostDM.h"
#include "reports/framework/NvxReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ConversionCostSelectionForm.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvLanguage.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;

namespace {

// Shows up to four decimals without trailing zeros, and zero as 0: with a comma for thousands,
// 1234.5000 reads 1,234.5.
QString StdCostText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.####"), v.Raw(), FormatSettings()); }

// The variance, a negative one in brackets.
QString VarianceText(Currency v)
{
    // The part after the semicolon serves negative amounts, so -12.5 reads (12.5) without a minus
    // sign.
    return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), FormatSettings());
}

// The background a negative variance is painted on.
const QColor NegativeVarianceBackground(233, 240, 245);

} // namespace

// The order matters: the controls are built before the callbacks that use them, the callbacks are
// set before SetupDataSets lets the module read, and the header is shown once there is data. The
// language object is made in BuildControls, so no text can be looked up before that.
TfrmStandardCostAdjustment::TfrmStandardCostAdjustment(QWidget* owner, TIBDatabase* database,
                                                       std::unique_ptr<TStdCostAdjustmentDM> module, bool items)
    : TfrmAdjustmentEntry(owner), FModule(std::move(module)), FDatabase(database), FItems(items)
{
    setObjectName(items ? QStringLiteral("frmItemsStandardCost") : QStringLiteral("frmConversionsStandardCost"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogDetailedView));
    resize(920, 600);
    SavesOf(*FModule);
    BuildControls();
    // The dialog changes the list of numbers in place and the result tells whether it was
    // confirmed. It is given the module's own transaction, so it reads the same state of the data
    // as the adjustment.
    ChooseLines = [this](QStringList& numbers) {
        if (FItems) {
            TfrmItemProdSelection selection(this, FDatabase, FModule->WorkTransaction(), &numbers);
            selection.AfterConstruction();
            return selection.ShowModal() == mrOk;
        }
        TfrmConversionCostSelection selection(this, FDatabase, FModule->WorkTransaction(), &numbers);
        selection.AfterConstruction();
        return selection.ShowModal() == mrOk;
    };
    TStdCostAdjustmentDM& dm = *FModule;
    dm.OnSetCaptionForm = [this](const QString& caption) { KeepCaption(caption); };
    // The earlier value of the flag is put back, not simply cleared, because the module can call
    // this while the window is already being filled.
    dm.OnNumberText = [this](const QString& number) {
        const bool filling = FFilling;
        FFilling = true;
        editStandardNo->setText(number);
        FFilling = filling;
    };
    // The box is shown first, since a hidden widget cannot take the focus.
    dm.OnFocusNumber = [this] {
        editStandardNo->show();
        editStandardNo->setFocus();
    };
    dm.OnPlaySound = [] { PlayDocumentSavedSound(); };
    dm.OnFilterTypeChange = [this](int type) { FilterTypeChanged(type); };
    dm.OnChangedByAnotherUser = [this] { ShowTransactionChangedMsg(this); };
    dm.OnLinesChangedByAnotherUser = [this] { ShowItemChangedMsg(this); };
    dm.SetShowChangedMessage(true);
    LanguageForm1->LoadLanguage();
    FillChoiceLists();
    // Each pair is a language key and its English default. The pairs must stand in the order of
    // the column constants, because the headers are assigned by position.
    const char* const titles[ColCount][2] = {
        {"No", items ? "ItemNo" : "Cost No"}, {"Description", items ? "Item Description" : "Cost Description"},
        {"ActualCost", "Actual Cost"},      {"LastCost", "Last Standard Cost"},
        {"StandardCost", "New Standard Cost"}, {"Variance", "Variance"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid1->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(DBGrid1, headers, -1);
    // Titles alone would leave these two columns too narrow for their contents, so they get a
    // least width; a longer translated title can still widen them.
    DBGrid1->setColumnWidth(ColNo, std::max(DBGrid1->columnWidth(ColNo), 110));
    DBGrid1->setColumnWidth(ColDescription, std::max(DBGrid1->columnWidth(ColDescription), 240));
    // A conversion cost has no actual cost and so no variance. The columns are hidden, not left
    // out, so the column constants hold for both variants.
    if (!items) {
        DBGrid1->setColumnHidden(ColActualCost, true);
        DBGrid1->setColumnHidden(ColVariance, true);
    }
    BtnSetCost->setToolTip(LanguageForm1->LanguageText(
        QStringLiteral("BtnSetCostHint"), items ? QStringLiteral("Set New Standard Cost && Price") : QStringLiteral("Set New Standard Cost")));
    dm.SetupDataSets();
    Previousbutton->setEnabled(dm.MayEdit());
    ClearPanel();
    ShowHeader();
    AfterConstruction();
}

// The controls are children and are deleted by the base class after this class's members, the
// module among them, are gone. A last signal from a box or the grid would otherwise run a handler
// that uses the destroyed module.
TfrmStandardCostAdjustment::~TfrmStandardCostAdjustment()
{
    for (QWidget* w : std::initializer_list<QWidget*>{editStandardNo, edtEffectiveDate, edtStdDate, edtDescription, DBGrid1,
                                                      edtSearchNo, edtSearchDesc})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// Builds the controls for both variants with English captions and connects them. Controls that one
// variant does not show are mostly created all the same, since other methods use them without
// asking which variant this is.
void TfrmStandardCostAdjustment::BuildControls()
{
    const auto label = [this](const char* name, const char* text, QWidget* buddy) { return NewBuddyLabel(this, name, text, buddy); };
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    const auto edit = [this](const char* name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(width);
        return e;
    };
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    PriviewButton = NewEntryToolButton(this, "PriviewButton", "Print", "document-print", QStyle::SP_FileDialogContentsView);
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Previousbutton, NextButton, PriviewButton})
        toolbar->addWidget(w);
    // The conversion window has no such button; the pointer stays null there and is tested before
    // the click is connected.
    if (FItems) {
        btnLoadDefault = NewEntryToolButton(this, "btnLoadDefault", "Load from Default", "edit-undo", QStyle::SP_ArrowBack);
        toolbar->addWidget(btnLoadDefault);
    }
    toolbar->addStretch(1);

    const TStdCostHeader h = NewStdCostHeader(this, "Stan&dard Cost No.", "Standard C&ost Date.");
    editStandardNo = h.Number;
    edtEffectiveDate = h.EffectiveDate;
    edtStdDate = h.Date;
    edtDescription = h.Description;
    QGridLayout* header = h.Layout;

    auto* adjustLabel = label("Label9", FItems ? "Adjust" : "Adjust New Standard Cost", nullptr);
    QFont bold = adjustLabel->font();
    bold.setBold(true);
    adjustLabel->setFont(bold);
    edtAmount = edit("edtAmount", 110);
    lcKind = combo("lcKind");
    lcFrom = combo("lcFrom");
    edtRounded = edit("edtRounded", 80);
    // Hidden until a kind of adjustment that rounds is chosen.
    edtRounded->hide();
    BtnSetCost = new QPushButton(QStringLiteral("Adjust"), this);
    BtnSetCost->setObjectName(QStringLiteral("BtnSetCost"));
    auto* adjust = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{adjustLabel, edtAmount, lcKind, edtRounded,
                                                      label("Label6", "From", lcFrom), lcFrom, BtnSetCost})
        adjust->addWidget(w);
    adjust->addStretch(1);
    btnSelectItem = new QPushButton(FItems ? QStringLiteral("Select Item") : QStringLiteral("Select Cost"), this);
    btnSelectItem->setObjectName(QStringLiteral("btnSelectItem"));
    adjust->addWidget(btnSelectItem);

    auto* filter = new QHBoxLayout;
    lcFilterType = combo("lcFilterType");
    lcFilterField = combo("lcFilterField");
    lcSign = combo("lcSign");
    edtFilterValue = edit("edtFilterValue", 110);
    btnFilter = new QPushButton(QStringLiteral("Filter"), this);
    btnFilter->setObjectName(QStringLiteral("btnFilter"));
    if (FItems) {
        auto* filterLabel = label("Label5", "Filter", lcFilterType);
        filterLabel->setFont(bold);
        for (QWidget* w : std::initializer_list<QWidget*>{filterLabel, lcFilterType, lcFilterField, lcSign, edtFilterValue, btnFilter})
            filter->addWidget(w);
    } else {
        // These stay hidden but must exist: FillChoiceLists fills them and FilterTypeChanged sets
        // their visibility in both variants.
        for (QWidget* w : std::initializer_list<QWidget*>{lcFilterType, lcFilterField, lcSign, edtFilterValue, btnFilter})
            w->hide();
    }
    filter->addStretch(1);
    edtSearchNo = new QLineEdit(this);
    edtSearchNo->setObjectName(QStringLiteral("edtSearchNo"));
    edtSearchDesc = new QLineEdit(this);
    edtSearchDesc->setObjectName(QStringLiteral("edtSearchDesc"));
    for (QLineEdit* box : {edtSearchNo, edtSearchDesc}) {
        box->setMinimumWidth(190);
        box->setMaximumWidth(240);
        // The search boxes get their behaviour from eventFilter, which clears them on entry,
        // handles their keys and puts the hint back on leaving.
        box->installEventFilter(this);
        filter->addWidget(box);
    }

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsDetail"));
    DBGrid1 = NewLineGrid(page, "DBGrid1", 0, ColCount);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(DBGrid1);
    Pages->addTab(page, FItems ? QStringLiteral("Materials") : QStringLiteral("Conversions Cost"));

    QHBoxLayout* closing = NewClosingButtons();
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(header);
    main->addLayout(adjust);
    main->addLayout(filter);
    main->addWidget(Pages, 1);
    main->addLayout(closing);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // Esc puts back the number the box held when the clerk came into it.
    RestoreOnEscape(editStandardNo, [this] {
        // Nothing has changed since the box was entered, so there is nothing to put back.
        if (editStandardNo->text() == FNumberAtEnter)
            return false;
        // Setting the text in code emits no textEdited, so the module has to be told separately.
        editStandardNo->setText(FNumberAtEnter);
        if (!RunGuarded([&] { FModule->SetNumberText(FNumberAtEnter); }))
            ShowHeader();
        return true;
    });
    // Follows each keystroke. Apostrophes and outer spaces are dropped from what the module gets,
    // while the box keeps the text as typed; if the module refuses the number, the header is shown
    // again with the module's own.
    connect(editStandardNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (FFilling)
            return;
        QString typed = text;
        typed.remove(QLatin1Char('\''));
        if (!RunGuarded([&] { FModule->SetNumberText(typed.trimmed()); }))
            ShowHeader();
    });
    // An empty or invalid date is not passed on, so the module keeps its last date. A valid one
    // that the module refuses is replaced in the box by ShowHeader.
    connect(edtEffectiveDate, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtEffectiveDate->IsValidDate() && !edtEffectiveDate->IsEmpty())
            if (!RunGuarded([&] { FModule->SetEffectiveDate(edtEffectiveDate->Date()); }))
                ShowHeader();
    });
    connect(edtStdDate, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtStdDate->IsValidDate() && !edtStdDate->IsEmpty())
            if (!RunGuarded([&] { FModule->SetStdCostDate(edtStdDate->Date()); }))
                ShowHeader();
    });
    // Kinds 2, 3, 5 and 6 round up or down and need a step; for 0, 1 and 4 the box is hidden.
    // Recalculate tests the same four codes, so both places must change together.
    connect(lcKind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        const int kind = lcKind->currentData().toInt();
        edtRounded->setVisible(kind == 2 || kind == 3 || kind == 5 || kind == 6);
    });
    // When FilterTypeChanged selects the entry it has FFilling set, so the module is not told
    // again what it has just announced; the rows are redrawn either way.
    connect(lcFilterType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (!FFilling)
            FModule->SetFilterType(lcFilterType->currentData().toInt());
        ShowRows();
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(BtnSetCost, &QPushButton::clicked, this, [this] { Recalculate(); });
    connect(btnSelectItem, &QPushButton::clicked, this, [this] { SelectLines(); });
    connect(btnFilter, &QPushButton::clicked, this, [this] { ApplyFilter(); });
    if (btnLoadDefault)
        connect(btnLoadDefault, &QToolButton::clicked, this, [this] { LoadFromDefault(); });
    connect(PriviewButton, &QToolButton::clicked, this, [this] { Print(); });
}

// The choice lists, with the codes the module takes.
void TfrmStandardCostAdjustment::FillChoiceLists()
{
    // The codes travel as item data and are read with currentData, so the entries may be
    // translated or reordered freely, but a code may change only together with the module.
    const QString percent = STR_PERCENTAGE.Text(), fixed = STR_FIXED.Text();
    const QString upper = ManufactureText::ROUNDED_UPPER.Text(), lower = ManufactureText::ROUNDED_LOWER.Text();
    lcKind->addItem(QString(), 0);
    lcKind->addItem(percent, 1);
    lcKind->addItem(percent + QLatin1Char(' ') + upper, 2);
    lcKind->addItem(percent + QLatin1Char(' ') + lower, 3);
    lcKind->addItem(fixed, 4);
    lcKind->addItem(fixed + QLatin1Char(' ') + upper, 5);
    lcKind->addItem(fixed + QLatin1Char(' ') + lower, 6);
    lcFrom->addItem(QString(), 0);
    // Conversion costs have no actual cost to start from, so code 3 is not offered for them.
    if (FItems)
        lcFrom->addItem(STR_ACTUALCOST.Text(), 3);
    lcFrom->addItem(STR_LASTSTDCOST.Text(), 4);
    lcFrom->addItem(STR_NEWSTDCOST.Text(), 10);
    lcFilterType->addItem(STR_UNFILTERED.Text(), 1);
    lcFilterType->addItem(ManufactureText::SHOW_ITEMS_WHICH_HAS.Text(), 2);
    lcFilterField->addItem(STR_ACTUALCOST.Text(), 3);
    lcFilterField->addItem(STR_LASTSTDCOST.Text(), 4);
    lcFilterField->addItem(STR_NEWSTDCOST.Text(), 10);
    lcSign->addItem(QStringLiteral("="), 3);
    lcSign->addItem(QStringLiteral("<"), 4);
    lcSign->addItem(QStringLiteral(">"), 5);
    // Starts unfiltered, which also hides the boxes of the filter condition.
    FilterTypeChanged(1);
}

// The recalculation panel is cleared after every save and move; the items' panel starts its
// rounding step at 1.
void TfrmStandardCostAdjustment::ClearPanel()
{
    edtAmount->clear();
    // Index 0 is the empty entry with code 0 in this list and the next. Changing the kind also
    // hides the rounding box through its signal.
    lcKind->setCurrentIndex(0);
    lcFrom->setCurrentIndex(0);
    edtRounded->setText(FItems ? QStringLiteral("1") : QString());
}

// Brings the filter controls in line with the module's filter type; the module calls it through
// OnFilterTypeChange. The condition boxes appear only for items and type 2, so the conversion
// window never shows them.
void TfrmStandardCostAdjustment::FilterTypeChanged(int type)
{
    const bool filtered = FItems && type == 2;
    for (QWidget* w : std::initializer_list<QWidget*>{lcFilterField, lcSign, edtFilterValue, btnFilter})
        w->setVisible(filtered);
    const bool filling = FFilling;
    FFilling = true;
    // A type other than 2 selects the unfiltered entry, which keeps findData from returning -1 for
    // an unknown code.
    lcFilterType->setCurrentIndex(lcFilterType->findData(type == 2 ? 2 : 1));
    FFilling = filling;
}

// The focus is set after the base class has done its part, so that entry starts at the effective
// date.
void TfrmStandardCostAdjustment::FormShow(QObject* sender)
{
    TfrmAdjustmentEntry::FormShow(sender);
    edtEffectiveDate->setFocus();
}

QString TfrmStandardCostAdjustment::SearchHint(bool byNumber) const
{
    return FItems ? (byNumber ? Str_FindItemNo : Str_FindItemDesc).Text() : (byNumber ? Str_FindCostNo : Str_FindCostDesc).Text();
}

// Copies the module's header into the boxes and then redraws the rows; it also serves to undo a
// refused entry. It leaves FFilling false at the end instead of restoring it, so code that needs
// the flag to stay set must not call it.
void TfrmStandardCostAdjustment::ShowHeader()
{
    FFilling = true;
    const TStdCostAdjustmentDM& m = *FModule;
    editStandardNo->setText(m.NumberText);
    edtEffectiveDate->SetDate(m.EffectiveDate);
    edtStdDate->SetDate(m.StdCostDate);
    // Setting the same text again would throw away the cursor position, so it is skipped.
    if (edtDescription->toPlainText() != m.Description)
        edtDescription->setPlainText(m.Description);
    // A search box in use keeps what has been typed; otherwise it shows its hint.
    if (!edtSearchNo->hasFocus())
        edtSearchNo->setText(SearchHint(true));
    if (!edtSearchDesc->hasFocus())
        edtSearchDesc->setText(SearchHint(false));
    FFilling = false;
    ShowRows();
}

// The rows after a change; the whole adjustment when the change read it again first.
void TfrmStandardCostAdjustment::ShowAfterChange(int openings)
{
    // The argument is the count the caller read before the change; read afterwards, it would
    // always match and a new reading would go unnoticed.
    if (FModule->Openings() != openings)
        ShowHeader();
    else
        ShowRows();
}

int TfrmStandardCostAdjustment::LineOfRow(int row) const
{
    return row >= 0 && row < int(FShown.size()) ? FShown[size_t(row)] : -1;
}

// Rebuilds the rows from the module's shown lines. Placing items makes the grid emit cellChanged,
// which CellChanged ignores while FFilling is set.
void TfrmStandardCostAdjustment::ShowRows()
{
    const bool filling = FFilling;
    FFilling = true;
    FShown = FModule->ShownRows();
    // Remembered before the row count changes, because removing rows can move the current cell.
    const int current = DBGrid1->currentRow(), column = DBGrid1->currentColumn();
    DBGrid1->setRowCount(int(FShown.size()));
    for (int r = 0; r < int(FShown.size()); ++r) {
        const TStdCostLine& line = FModule->Lines[size_t(FShown[size_t(r)])];
        QString texts[ColCount];
        texts[ColNo] = line.Number;
        texts[ColDescription] = line.Description;
        texts[ColActualCost] = StdCostText(line.ActualCost);
        texts[ColLastCost] = StdCostText(line.LastCost);
        texts[ColStandardCost] = StdCostText(line.StandardCost);
        texts[ColVariance] = VarianceText(line.VarianceCost());
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Lines come from the selection: only the new standard cost is typed.
            if (c != ColStandardCost) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (c != ColNo)
                    item->setBackground(palette().alternateBase());
            }
            // Relies on the order of the column constants: the actual cost and the columns after
            // it hold amounts.
            if (c >= ColActualCost)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == ColVariance && line.VarianceCost().Raw() < 0) {
                item->setForeground(Qt::red);
                item->setBackground(NegativeVarianceBackground);
            }
            DBGrid1->setItem(r, c, item);
        }
    }
    // The current row is kept as far as it still exists: row 5 becomes row 2 when three rows are
    // left. If no cell was current, none is made current.
    if (!FShown.empty() && current >= 0)
        DBGrid1->setCurrentCell(std::min(current, int(FShown.size()) - 1), std::max(column, 0));
    FFilling = filling;
}

// Passes a typed new standard cost to the module and refreshes the two cells that depend on it.
// Other columns and changes made by the window itself are ignored.
void TfrmStandardCostAdjustment::CellChanged(int row, int column)
{
    const int line = LineOfRow(row);
    if (FFilling || line < 0 || column != ColStandardCost)
        return;
    const QString text = DBGrid1->item(row, column)->text();
    const int openings = FModule->Openings();
    // The result is not tested: the cell is rewritten from the module's line below in either case,
    // so the text of a refused amount does not stay in the grid.
    RunGuarded([&] { FModule->SetStandardCost(line, ParseEnteredAmount(text, false)); });
    // Another user's save was read first: the window shows the adjustment as it now stands.
    if (FModule->Openings() != openings) {
        // ShowHeader replaces the grid's items, and the grid is still handling the change to one
        // of them, so the refresh waits for the event loop.
        QMetaObject::invokeMethod(this, [this] { ShowHeader(); }, Qt::QueuedConnection);
        return;
    }
    // The adjustment was not read again, so the index taken at the start still names the same
    // line.
    const TStdCostLine& l = FModule->Lines[size_t(line)];
    const bool filling = FFilling;
    FFilling = true;
    DBGrid1->item(row, ColStandardCost)->setText(StdCostText(l.StandardCost));
    QTableWidgetItem* variance = DBGrid1->item(row, ColVariance);
    variance->setText(VarianceText(l.VarianceCost()));
    const bool negative = l.VarianceCost().Raw() < 0;
    // The colours are set in both directions, as a variance that was negative may have turned
    // positive with this entry.
    variance->setForeground(negative ? QBrush(Qt::red) : palette().text());
    variance->setBackground(negative ? QBrush(NegativeVarianceBackground) : palette().alternateBase());
    FFilling = filling;
}

// Hands an amount still being typed in a cell over to CellChanged. Actions that use the module's
// lines call this first; otherwise they would work with the old cost.
bool TfrmStandardCostAdjustment::CommitOpenEditor()
{
    HandOverCellEditors({DBGrid1});
    return true;
}

// Reads the panel and lets the module recalculate the new costs. The parsing is inside the guarded
// call too, so an error in an amount is reported in the same way as a refusal by the module.
void TfrmStandardCostAdjustment::Recalculate()
{
    CommitOpenEditor();
    const int openings = FModule->Openings();
    RunGuarded([&] {
        const int kind = lcKind->currentData().toInt();
        const bool rounded = kind == 2 || kind == 3 || kind == 5 || kind == 6;
        // For kinds that do not round, the hidden box is not read and the step is 1, so text left
        // in it has no effect.
        const Currency step = rounded ? ParseEnteredAmount(edtRounded->text(), false) : Currency(1);
        FModule->RecalcStandardCosts(kind, lcFrom->currentData().toInt(), step, ParseEnteredAmount(edtAmount->text(), false));
    });
    ShowAfterChange(openings);
}

void TfrmStandardCostAdjustment::SelectLines()
{
    CommitOpenEditor();
    const int openings = FModule->Openings();
    // The list goes into the dialog with the numbers the adjustment already holds and comes back
    // as the full new choice, which SetNumbers then applies.
    QStringList numbers = FModule->GetNumbers();
    bool chosen = false;
    // If the dialog fails with an error, chosen stays false and the lines are left alone, as on a
    // cancel.
    RunGuarded([&] { chosen = ChooseLines(numbers); });
    if (!chosen)
        return;
    RunGuarded([&] { FModule->SetNumbers(numbers); });
    ShowAfterChange(openings);
}

// Reached from the button that only the item window has.
void TfrmStandardCostAdjustment::LoadFromDefault()
{
    CommitOpenEditor();
    const int openings = FModule->Openings();
    RunGuarded([&] { FModule->LoadDefaultCosts(); });
    ShowAfterChange(openings);
}

void TfrmStandardCostAdjustment::ApplyFilter()
{
    CommitOpenEditor();
    RunGuarded([&] {
        // The three parts of the condition must be set before ApplyFilter is called, which takes
        // no arguments and works from them.
        FModule->FilterWithField = lcFilterField->currentData().toInt();
        FModule->FilterSign = lcSign->currentData().toInt();
        FModule->FilterAmount = ParseEnteredAmount(edtFilterValue->text(), false);
        FModule->ApplyFilter();
    });
    ShowRows();
}

// Saves the adjustment and then opens the report on the stored record. Everything runs in one
// guarded call, so an error while saving means that no preview appears.
void TfrmStandardCostAdjustment::Print()
{
    CommitOpenEditor();
    const QString reportClass = FItems ? QStringLiteral("TNvxReportItemStandardCost") : QStringLiteral("TNvxReportStandardConvCost");
    RunGuarded([&] {
        TakeHeader();
        // An untouched new adjustment: the conversion rates are refused outright; the items' is
        // saved all the same, so that the save names what it lacks.
        if (FModule->IsNew() && !FModule->Modified()) {
            if (!FItems)
                throw Exception(STR_DETAIL_MIN_ONE_DETAIL.Text());
            // Puts the untouched adjustment into edit first, so that the save below has something
            // to check.
            FModule->BeginEdit();
        }
        FModule->SaveAndReload(true);
        // The save has read the adjustment again, so the window is refreshed before the preview is
        // opened.
        ShowHeader();
        ClearPanel();
        const auto& services = ActivityFormServices();
        // Tested after the save, so a missing report does not undo it: the adjustment stays stored
        // and just the preview is refused.
        if (!ReportClassRegistry().FindReportClass(reportClass) || !services.PreviewReportPage)
            throw Exception(Format(ManufactureText::REPORT_MISSING.Text(), {reportClass}));
        QString number = FModule->StoredNumber();
        const QString table = FItems ? QStringLiteral("ITEMSTANDARDCOST.STDCOSTADJNO") : QStringLiteral("CONVERSIONSTANDARDCOST.CONVERSIONSTDCOSTNO");
        // The report is limited to this adjustment by its number. Quotes in the number are doubled
        // so that it stays one literal: A'1 goes in as 'A''1'.
        services.PreviewReportPage(reportClass, {table + QStringLiteral("#in#('%1')").arg(number.replace(QLatin1Char('\''), QStringLiteral("''")))});
    });
}

// Passes on the description and number straight from their boxes, because a box that still has the
// focus may not have handed over its text yet.
void TfrmStandardCostAdjustment::TakeHeader()
{
    if (edtDescription->toPlainText() != FModule->Description)
        FModule->SetDescription(edtDescription->toPlainText());
    QString number = editStandardNo->text();
    number.remove(QLatin1Char('\''));
    FModule->SetNumberText(number.trimmed());
}

// Gives the shared save routine the save itself and a test for changes. An untouched new
// conversion adjustment is refused here with the message about missing lines, before the module is
// asked to save.
bool TfrmStandardCostAdjustment::Save()
{
    const bool saved = SaveEntryWith(
        [this] {
            if (!FItems && FModule->IsNew() && !FModule->Modified())
                throw Exception(STR_DETAIL_MIN_ONE_DETAIL.Text());
            FModule->SaveData(true);
        },
        [this] { return FModule->Modified(); });
    // After a failed save the panel keeps its entries, so they need not be typed again.
    if (saved)
        ClearPanel();
    return saved;
}

// A move clears the recalculation panel once the adjustment left behind is saved.
void TfrmStandardCostAdjustment::SaveAndNew()
{
    TfrmAdjustmentEntry::SaveAndNew();
    MovedOn();
}

// Makes the same check for an untouched new conversion adjustment as Save does, inside Navigate,
// so that the refusal stops the move.
void TfrmStandardCostAdjustment::SaveAndNext()
{
    Navigate([this] {
        if (!FItems && FModule->IsNew() && !FModule->Modified())
            throw Exception(STR_DETAIL_MIN_ONE_DETAIL.Text());
        FModule->SaveAndNext(true);
    });
    MovedOn();
}

void TfrmStandardCostAdjustment::SaveAndPrevious()
{
    TfrmAdjustmentEntry::SaveAndPrevious();
    MovedOn();
}

// Runs after each move, whether it succeeded or not. An adjustment still marked as modified means
// the save did not go through, and then the panel is left as it is. The Previous button is set
// again because the right to edit may differ for the adjustment now shown.
void TfrmStandardCostAdjustment::MovedOn()
{
    Previousbutton->setEnabled(FModule->MayEdit());
    if (!FModule->Modified())
        ClearPanel();
}

// A changed stored adjustment asks before the window closes; a new one when it holds lines and
// has a description or was changed.
bool TfrmStandardCostAdjustment::HasUnsavedWork()
{
    // The description is read from its box, not from the module, so that text not yet handed over
    // counts too.
    return FModule->IsNew() ? !FModule->Lines.empty() && (FModule->Modified() || !edtDescription->toPlainText().isEmpty())
                            : FModule->Modified();
}

// A character typed into a search box extends its text when a line begins with it (that line
// made current), else it is refused with a beep.
bool TfrmStandardCostAdjustment::SearchKey(QLineEdit* box, QKeyEvent* key, bool byNumber)
{
    // Returning false leaves the key to the box or the window; that goes for Return, Enter,
    // Backspace and keys without a printable character.
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        key->key() == Qt::Key_Backspace)
        return false;
    // With lines AB-1 and AC-2, typing a goes to AB-1 and then c to AC-2; a following x matches
    // nothing, so the search text stays at ac. Upper and lower case are not distinguished, and the
    // first match from the top is taken.
    const QString wanted = FSearchText + text;
    for (int r = 0; r < int(FShown.size()); ++r) {
        const TStdCostLine& l = FModule->Lines[size_t(FShown[size_t(r)])];
        if ((byNumber ? l.Number : l.Description).startsWith(wanted, Qt::CaseInsensitive)) {
            FSearchText = wanted;
            box->setText(wanted);
            // The line is made current on the one column that can be typed in, ready for a new
            // cost.
            DBGrid1->setCurrentCell(r, ColStandardCost);
            return true;
        }
    }
    QApplication::beep();
    return true;
}

bool TfrmStandardCostAdjustment::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps the number as it was on entry; Esc restores it, and on leaving it shows whether the
    // number was changed.
    if (watched == editStandardNo && event->type() == QEvent::FocusIn)
        FNumberAtEnter = editStandardNo->text();
    if (watched == editStandardNo && StdCostNumberBoxEvent(editStandardNo, event))
        return true;
    if (watched == editStandardNo && event->type() == QEvent::FocusOut) {
        const QString text = editStandardNo->text();
        // Losing the focus to another window or a popup is not leaving the box, so these two
        // reasons do not send the focus to the grid below.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        bool taken = true;
        // The module is told only when its number differs from the box, so leaving the box without
        // a change does not mark the adjustment as changed.
        if (!FFilling && text.trimmed() != FModule->NumberText) {
            taken = RunGuarded([&] { FModule->SetNumberText(text.trimmed()); });
            if (!taken)
                ShowHeader();
        }
        // A changed number sends the clerk on to the lines.
        if (!FFilling && taken && editStandardNo->text() != FNumberAtEnter && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(DBGrid1, [grid = DBGrid1] {
                // This runs after the focus change in progress has finished, and by then the grid
                // may be hidden or disabled, so its state is tested at that time. With the grid as
                // context, the call is dropped if the grid is deleted first.
                if (grid->isVisible() && grid->isEnabled() && grid->focusPolicy() != Qt::NoFocus)
                    grid->setFocus(Qt::OtherFocusReason);
            }, Qt::QueuedConnection);
    }
    if (watched == editStandardNo && event->type() == QEvent::KeyPress && EscapeRestored(watched, event))
        return true;
    if (watched == edtDescription && event->type() == QEvent::FocusOut && !FFilling) {
        const QString text = edtDescription->toPlainText();
        // The description is cut to its first 240 characters in the box itself before it is handed
        // over, so the clerk sees what is kept.
        if (text.size() > 240)
            edtDescription->setPlainText(text.left(240));
        if (edtDescription->toPlainText() != FModule->Description)
            if (!RunGuarded([&] { FModule->SetDescription(edtDescription->toPlainText()); }))
                ShowHeader();
    }
    for (QLineEdit* box : {edtSearchNo, edtSearchDesc}) {
        if (watched != box)
            continue;
        if (event->type() == QEvent::FocusIn) {
            // Each visit to a box starts a new search; the hint is removed with it and comes back
            // when the box loses the focus.
            FSearchText.clear();
            box->clear();
        } else if (event->type() == QEvent::FocusOut) {
            box->setText(SearchHint(box == edtSearchNo));
        } else if (event->type() == QEvent::KeyPress && SearchKey(box, static_cast<QKeyEvent*>(event), box == edtSearchNo)) {
            return true;
        }
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        // Typing is swallowed everywhere but on the new standard cost.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // In a cell that cannot be edited, the grid would otherwise take the character as a
        // keyboard search and jump to another row.
        if (!text.isEmpty() && text.at(0).isPrint() && DBGrid1->currentColumn() != ColStandardCost)
            return true;
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---- the two windows

TfrmItemsStandardCost::TfrmItemsStandardCost(QWidget* owner, TIBDatabase* database, int userID, int documentID)
    : TfrmStandardCostAdjustment(owner, database,
                                 std::make_unique<TdmItemStandardCost>(nullptr, false, userID, documentID, nullptr, database), true)
{
}

// The two windows differ in just the module they create and the flag passed with it. The module
// gets no owner, because the window holds it in a unique_ptr.
TfrmConversionsStandardCost::TfrmConversionsStandardCost(QWidget* owner, TIBDatabase* database, int userID, int documentID)
    : TfrmStandardCostAdjustment(
          owner, database, std::make_unique<TdmConversionStandardCost>(nullptr, false, userID, documentID, nullptr, database),
          false)
{
}

// Makes both windows known by name, so it has to run before a page is opened under either name.
// The page's record id becomes the key of the adjustment to open, and the database and user are
// looked up each time a window is created.
void RegisterStandardCostWindows()
{
    RegisterPageForm(QStringLiteral("TfrmItemsStandardCost"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmItemsStandardCost>(nullptr, GetIBDatabase(), GetCurrentUserID(), page.RecordID());
    });
    RegisterPageForm(QStringLiteral("TfrmConversionsStandardCost"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmConversionsStandardCost>(nullptr, GetIBDatabase(), GetCurrentUserID(), page.RecordID());
    });
}
