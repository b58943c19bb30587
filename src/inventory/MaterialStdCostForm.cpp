/*
 * Lets a clerk edit one price adjustment: its header, its grid of items, and the tools that
 * recalculate, filter, select, import and preview. The module holds the document; the window
 * passes edits to it, mostly inside RunGuarded, and then redraws from it, so a refused change
 * disappears from the screen. FShown links the two by mapping each grid row to an index in the
 * module's Rows, and ShowRows must rebuild it whenever the rows or the filter change. FFilling is
 * set while the window fills its own controls, so that their signals are not taken for typing.
 * Tools that work on the rows call CommitOpenEditor first, so a value still being typed is
 * counted.
 */
#include "inventory/MaterialStdCostForm.h"
#include "inventory/InventoryWindowParts.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "inventory/MaterialStdCostDM.h"
#include "inventory/StdCostWindowParts.h"
#include "ui/ItemSelectionForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "ui/EntryShortcuts.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvLanguage.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtGui/QKeyEvent>
#include <QtCore/QTimer>
#include <algorithm>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;

namespace MaterialStdCostFormText {
// Each text pairs a lookup key with its English default. The constinit keyword guarantees that
// they are initialised before any dynamic initialisation runs, so other static objects can refer
// to them.
constinit TResString OLD_PRICE{"STDCOSTFORM_OLD_PRICE", "Old Price"};
constinit TResString ROUNDED_UPPER{"STDCOSTFORM_ROUNDED_UPPER", "Rounded (Upper)"};
constinit TResString ROUNDED_LOWER{"STDCOSTFORM_ROUNDED_LOWER", "Rounded (Lower)"};
constinit TResString SHOW_ITEMS_WHICH_HAS{"STDCOSTFORM_SHOW_ITEMS_WHICH_HAS", "Show Items which has"};
constinit TResString SAVE_TO_DEFAULT{"STDCOSTFORM_SAVE_TO_DEFAULT",
                                     "All Default Sales price item will updated to these\rNew Selling Price. Do you wish to continue ?"};
constinit TResString FIND_ITEM_NO{"STDCOSTFORM_FIND_ITEM_NO", "< Find Item No. >"};
constinit TResString FIND_ITEM_DESC{"STDCOSTFORM_FIND_ITEM_DESC", "< Find Item Description >"};

// The message tables translate these texts.
const TResStringGroup MaterialStdCostFormTexts{&OLD_PRICE,       &ROUNDED_UPPER, &ROUNDED_LOWER, &SHOW_ITEMS_WHICH_HAS,
                                               &SAVE_TO_DEFAULT, &FIND_ITEM_NO,  &FIND_ITEM_DESC};
} // namespace MaterialStdCostFormText

namespace {

// The value field of a grid column (the module's codes): 10 budget cost, 11 to 15 the prices.
int FieldOfColumn(int column)
{
    // A result of 0 marks a column that is for reading only. ShowRows, CellChanged and eventFilter
    // rely on this to decide where typing is allowed.
    if (column == TfrmMaterialStdCost::ColStandardCost)
        return 10;
    // The five price columns must be adjacent and in order for this arithmetic to hold: ColPrice3
    // lies two after ColPrice1 and gives 11 + 2 = 13.
    if (column >= TfrmMaterialStdCost::ColPrice1 && column <= TfrmMaterialStdCost::ColPrice5)
        return 11 + column - TfrmMaterialStdCost::ColPrice1;
    return 0;
}

// Shows at most four decimals and drops trailing zeros, so 1234.5 reads 1,234.5 and zero reads 0.
QString StdAmount(Currency v) { return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble()); }

} // namespace

// The order of the steps matters. The controls are built before the module's callbacks, which use
// them; the callbacks are set before SetupDataSets, so whatever it reports reaches the window; and
// ShowHeader comes last, when there is a document to show.
TfrmMaterialStdCost::TfrmMaterialStdCost(QWidget* owner, TIBDatabase* database, int userID, int documentID)
    : TfrmActivity(owner, TOwnLayout{}),
      FModule(std::make_unique<TdmMaterialStdCost>(nullptr, false, userID, documentID, nullptr, database)),
      FTransImport(std::make_unique<TIBTransaction>()), FDatabase(database)
{
    setObjectName(QStringLiteral("frmMaterialStdCost"));
    SetCaption(QStringLiteral("Selling Price Adjustment"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogDetailedView));
    SetTabImageIndex(23);
    resize(900, 560);
    // Reads see what other users have committed, without waiting for writers, and a lock conflict
    // fails at once instead of blocking the window.
    FTransImport->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FTransImport->SetDefaultDatabase(database);
    BuildControls();
    OpenPage = &OpenRegisteredPage;
    // The dialog works directly on the caller's list through the pointer. The result tells whether
    // it was closed with OK, and SelectItems uses the list in that case only.
    ChooseItems = [this](QStringList& items) {
        TfrmItemSelection selection(this, FDatabase, FModule->WorkTransaction(), &items);
        selection.AfterConstruction();
        return selection.ShowModal() == mrOk;
    };
    TdmMaterialStdCost& dm = *FModule;
    dm.OnCaption = [this](const QString& caption) { SetCaption(caption); };
    dm.OnSetNumber = [this](const QString& number) {
        // The former state is put back instead of plain false, because the callback may arrive
        // during a fill that has not ended yet.
        const bool filling = FFilling;
        FFilling = true;
        editStandardNo->setText(number);
        FFilling = filling;
    };
    dm.OnFocusNumber = [this] {
        editStandardNo->show();
        editStandardNo->setFocus();
    };
    dm.OnFilterTypeChange = [this](int type) { FilterTypeChanged(type); };
    // Another user's change, shown before the clerk's next edit: the window shows the document
    // anew once the refused edit is over, on the same cell.
    dm.ShowChangeMessages = true;
    dm.OnDocumentOpened = [this] {
        // The zero delay lets the running cell edit finish before the grid is rebuilt beneath it.
        // Passing the window as context cancels the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            // The position is read before ShowHeader rebuilds the rows, and is limited afterwards
            // because the document may have become shorter: row 7 in a grid that now has 5 rows
            // becomes row 4. With no current cell, -1 becomes 0.
            const int row = DBGrid1->currentRow(), column = DBGrid1->currentColumn();
            ShowHeader();
            if (DBGrid1->rowCount() > 0)
                DBGrid1->setCurrentCell(std::clamp(row, 0, DBGrid1->rowCount() - 1), std::max(column, 0));
        });
    };
    LanguageForm1->LoadLanguage();
    FillChoiceLists();
    // Each pair is the language key and the English fallback. The pairs must follow the order of
    // the Col constants, since a title's position in this table decides which column it heads.
    const char* const titles[ColCount][2] = {
        {"ItemNo", "Item No"},          {"Description", "Description"},     {"LastCost", "Last Cost"},
        {"LastPrice1", "Last Price 1"}, {"LastPrice2", "Last Price 2"},     {"LastPrice3", "Last Price 3"},
        {"LastPrice4", "Last Price 4"}, {"LastPrice5", "Last Price 5"},     {"ActualCost", "Actual Cost"},
        {"StandardCost", "Budget Cost"}, {"Price1", "Price 1"},             {"Price2", "Price 2"},
        {"Price3", "Price 3"},          {"Price4", "Price 4"},              {"Price5", "Price 5"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid1->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(DBGrid1, headers, -1);
    BtnSetCost->setToolTip(LanguageForm1->LanguageText(QStringLiteral("BtnSetCostHint"), QStringLiteral("Set New Standard Cost & Price")));
    btnfilter->setToolTip(LanguageForm1->LanguageText(QStringLiteral("btnfilterHint"), QStringLiteral("Filter Data")));
    btnSelectItem->setToolTip(LanguageForm1->LanguageText(QStringLiteral("btnSelectItemHint"), QStringLiteral("Select Item")));
    edtSearchItemNo->setPlaceholderText(MaterialStdCostFormText::FIND_ITEM_NO.Text());
    edtSearchItemDesc->setPlaceholderText(MaterialStdCostFormText::FIND_ITEM_DESC.Text());
    dm.SetupDataSets();
    ShowHeader();
    AfterConstruction();
}

TfrmMaterialStdCost::~TfrmMaterialStdCost()
{
    // The child widgets are deleted by the base class, after this class's members, the module
    // included, are gone. Blocking their signals keeps a late editingFinished or cellChanged from
    // calling into the destroyed module.
    for (QWidget* w : std::initializer_list<QWidget*>{editStandardNo, edtEffectiveDate, edtStdDate, edtDescription, DBGrid1})
        w->blockSignals(true);
    // An import transaction still open is abandoned, not committed.
    if (FTransImport->InTransaction())
        FTransImport->Rollback();
    LanguageForm1->ReleaseLanguage();
}

// Creates the controls, lays them out and connects them. The choice lists are still empty here;
// FillChoiceLists adds their entries once the language is loaded.
void TfrmMaterialStdCost::BuildControls()
{
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    btnImport = NewEntryToolButton(this, "btnImport", "Import", "document-import", QStyle::SP_DialogOpenButton);
    btnLoadDefault = NewEntryToolButton(this, "btnLoadDefault", "Load from Default", "edit-undo", QStyle::SP_ArrowBack);
    btnSetDefault = NewEntryToolButton(this, "btnSetDefault", "Save to Default", "document-save-as", QStyle::SP_DialogSaveButton);
    PriviewButton = NewEntryToolButton(this, "PriviewButton", "Preview", "document-preview", QStyle::SP_FileDialogContentsView);
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Previousbutton, NextButton, btnImport, btnLoadDefault, btnSetDefault,
                                                      PriviewButton})
        toolbar->addWidget(w);
    toolbar->addStretch(1);

    const TStdCostHeader h = NewStdCostHeader(this, "A&djustment No.", "Adjustment Date.");
    Label1 = h.NumberLabel;
    editStandardNo = h.Number;
    Label3 = h.EffectiveLabel;
    edtEffectiveDate = h.EffectiveDate;
    Label2 = h.DateLabel;
    edtStdDate = h.Date;
    Label4 = h.DescriptionLabel;
    edtDescription = h.Description;
    QGridLayout* header = h.Layout;

    Label9 = label("Label9", "Adjust");
    lcAdjust = combo("lcAdjust");
    Label6 = label("Label6", "of");
    lcAdjColumnCost = combo("lcAdjColumnCost");
    lcPercentageVal = combo("lcPercentageVal");
    edtAdjStdCost = new QLineEdit(this);
    edtAdjStdCost->setObjectName(QStringLiteral("edtAdjStdCost"));
    edtAdjStdCost->setAlignment(Qt::AlignRight);
    edtAdjStdCost->setMaximumWidth(110);
    edtRounded = new QLineEdit(this);
    edtRounded->setObjectName(QStringLiteral("edtRounded"));
    edtRounded->setAlignment(Qt::AlignRight);
    edtRounded->setMaximumWidth(80);
    // Hidden to match the first calculation method, which does not round. The handler of
    // lcPercentageVal shows it when a rounding method is chosen.
    edtRounded->hide();
    BtnSetCost = new QPushButton(QStringLiteral("Adjust"), this);
    BtnSetCost->setObjectName(QStringLiteral("BtnSetCost"));
    auto* adjust = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, lcAdjust, Label6, lcAdjColumnCost, lcPercentageVal, edtAdjStdCost,
                                                      edtRounded, BtnSetCost})
        adjust->addWidget(w);
    adjust->addStretch(1);

    Label5 = label("Label5", "Filter");
    lcFilterItems = combo("lcFilterItems");
    lcFilterColumnPrice = combo("lcFilterColumnPrice");
    lcSign = combo("lcSign");
    edtFilterValue = new QLineEdit(this);
    edtFilterValue->setObjectName(QStringLiteral("edtFilterValue"));
    edtFilterValue->setAlignment(Qt::AlignRight);
    edtFilterValue->setMaximumWidth(110);
    btnfilter = new QPushButton(QStringLiteral("Filter"), this);
    btnfilter->setObjectName(QStringLiteral("btnfilter"));
    // The value filter's controls start hidden, as for an unfiltered document; FilterTypeChanged
    // shows them for type 2.
    for (QWidget* w : std::initializer_list<QWidget*>{lcFilterColumnPrice, lcSign, edtFilterValue, btnfilter})
        w->hide();
    auto* filter = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, lcFilterItems, lcFilterColumnPrice, lcSign, edtFilterValue, btnfilter})
        filter->addWidget(w);
    filter->addStretch(1);

    edtSearchItemNo = new QLineEdit(this);
    edtSearchItemNo->setObjectName(QStringLiteral("edtSearchItemNo"));
    edtSearchItemDesc = new QLineEdit(this);
    edtSearchItemDesc->setObjectName(QStringLiteral("edtSearchItemDesc"));
    cbShowLastPrice = new QCheckBox(QStringLiteral("Sh&ow Last Cost && Price"), this);
    cbShowLastPrice->setObjectName(QStringLiteral("cbShowLastPrice"));
    btnSelectItem = new QPushButton(QStringLiteral("Select Item"), this);
    btnSelectItem->setObjectName(QStringLiteral("btnSelectItem"));
    auto* search = new QHBoxLayout;
    search->addWidget(edtSearchItemNo, 1);
    search->addWidget(edtSearchItemDesc, 2);
    search->addWidget(cbShowLastPrice);
    search->addWidget(btnSelectItem);

    DBGrid1 = NewLineGrid(this, "DBGrid1", 0, ColCount);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(ColItemNo, 110);
    DBGrid1->setColumnWidth(ColDescription, 200);
    for (int c = ColLastCost; c < ColCount; ++c)
        DBGrid1->setColumnWidth(c, 95);
    DBGrid1->installEventFilter(this);

    const TEntryCloseButtons closing = NewEntryCloseButtons(this, btnSaveClose, btnSaveNew, buttonCancel);
    auto* buttons = closing.Row;
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(header);
    main->addLayout(adjust);
    main->addLayout(filter);
    main->addLayout(search);
    main->addWidget(DBGrid1, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // Esc puts back the number the document has.
    RestoreOnEscape(editStandardNo, [this] {
        editStandardNo->setText(FModule->IsNewDocument() ? FModule->EnteredNumber : FModule->StandardNo());
        // setText does not emit textEdited, so the restored number has to be handed to the module
        // here. Otherwise the module would keep the number the clerk has just given up.
        FModule->SetDocumentNumber(editStandardNo->text());
        return true;
    });
    edtSearchItemNo->installEventFilter(this);
    edtSearchItemDesc->installEventFilter(this);
    // textEdited fires for the clerk's typing and not for setText, so numbers put in by the
    // program do not come back as edits.
    connect(editStandardNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!FFilling)
            FModule->SetDocumentNumber(text.trimmed());
    });
    // An empty or invalid date is not passed on. The module keeps its former date, and the next
    // ShowHeader puts that back into the box.
    connect(edtEffectiveDate, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtEffectiveDate->IsValidDate() && !edtEffectiveDate->IsEmpty())
            FModule->SetEffectiveDate(edtEffectiveDate->Date());
    });
    connect(edtStdDate, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtStdDate->IsValidDate() && !edtStdDate->IsEmpty())
            FModule->SetStandardDate(edtStdDate->Date());
    });
    connect(lcPercentageVal, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        const int method = lcPercentageVal->currentData().toInt();
        // These four codes are the rounding variants from FillChoiceLists. AdjustPrices tests the
        // same set, so a new rounding method must be added in both places.
        edtRounded->setVisible(method == 2 || method == 3 || method == 5 || method == 6);
    });
    // activated fires for the clerk's own choice and not for setCurrentIndex, so ShowHeader can
    // select the entry without setting the filter type again.
    connect(lcFilterItems, qOverload<int>(&QComboBox::activated), this, [this](int) {
        FModule->SetFilterType(lcFilterItems->currentData().toInt());
    });
    connect(cbShowLastPrice, &QCheckBox::toggled, this, [this](bool on) {
        for (int c = ColLastPrice1; c <= ColLastPrice5; ++c)
            DBGrid1->setColumnHidden(c, !on);
    });
    // cellChanged also fires when the program sets an item or its text; CellChanged tells the two
    // apart by FFilling.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(BtnSetCost, &QPushButton::clicked, this, [this] { AdjustPrices(); });
    connect(btnfilter, &QPushButton::clicked, this, [this] { FilterItems(); });
    connect(btnSelectItem, &QPushButton::clicked, this, [this] { SelectItems(); });
    connect(btnLoadDefault, &QToolButton::clicked, this, [this] { LoadFromDefault(); });
    connect(btnSetDefault, &QToolButton::clicked, this, [this] { SaveToDefault(); });
    connect(btnImport, &QToolButton::clicked, this, [this] { ImportItems(); });
    connect(PriviewButton, &QToolButton::clicked, this, [this] { Preview(); });
    // The first three moves go through Run, which redraws the window whatever happens. Save
    // instead returns whether the document was really stored, for the closing button.
    ConnectEntryMoves(this, Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel,
                      {[this] { SaveAndPrevious(); }, [this] { SaveAndNext(); }, [this] { SaveAndNew(); },
                       [this] { return Save(); }});
}

// The choice lists of the bulk tools and the filter, with the codes the module takes.
void TfrmMaterialStdCost::FillChoiceLists()
{
    using namespace MaterialStdCostFormText;
    const QString newPrice = STR_ADJPRICE_COL3_TITLE.Text();
    // Code 1 recalculates all the new columns, while 11 to 15 stand for a single new price, the
    // same codes that FieldOfColumn gives.
    lcAdjust->addItem(STR_ALL.Text(), 1);
    for (int k = 1; k <= 5; ++k)
        lcAdjust->addItem(newPrice + QLatin1Char(' ') + QString::number(k), 10 + k);
    // Source column and filter column share one set of codes, so both lists are filled together.
    // The entries are not in code order, so they must be read by currentData and not by index.
    for (QComboBox* from : {lcAdjColumnCost, lcFilterColumnPrice}) {
        from->addItem(T_CURRENTVALUE.Text(), 1);
        from->addItem(STR_ACTUALCOST.Text(), 3);
        from->addItem(Str_AllLastValue.Text(), 2);
        // Old prices take the codes 5 to 9 and new prices 11 to 15: for k = 3, the old price is 7
        // and the new one 13.
        for (int k = 1; k <= 5; ++k)
            from->addItem(OLD_PRICE.Text() + QLatin1Char(' ') + QString::number(k), 4 + k);
        for (int k = 1; k <= 5; ++k)
            from->addItem(newPrice + QLatin1Char(' ') + QString::number(k), 10 + k);
    }
    const QString percent = STR_PERCENTAGE.Text(), fixed = STR_FIXED.Text();
    // Codes 1 to 3 are percentages and 4 to 6 fixed amounts; within each group the order is no
    // rounding, upper, lower.
    lcPercentageVal->addItem(percent, 1);
    lcPercentageVal->addItem(percent + QLatin1Char(' ') + ROUNDED_UPPER.Text(), 2);
    lcPercentageVal->addItem(percent + QLatin1Char(' ') + ROUNDED_LOWER.Text(), 3);
    lcPercentageVal->addItem(fixed, 4);
    lcPercentageVal->addItem(fixed + QLatin1Char(' ') + ROUNDED_UPPER.Text(), 5);
    lcPercentageVal->addItem(fixed + QLatin1Char(' ') + ROUNDED_LOWER.Text(), 6);
    lcFilterItems->addItem(STR_UNFILTERED.Text(), 1);
    lcFilterItems->addItem(SHOW_ITEMS_WHICH_HAS.Text(), 2);
    lcSign->addItem(QStringLiteral("="), 3);
    lcSign->addItem(QStringLiteral("<"), 4);
    lcSign->addItem(QStringLiteral(">"), 5);
    // Comes last because selecting index 0 has no effect on an empty list.
    ResetRecalc();
}

// Puts both the stored settings and their controls back to the start: all columns, current value,
// plain percentage, amount 0 and rounding step 1. The filter is left alone. It runs after the
// document is saved and another one is opened or the same one read again.
void TfrmMaterialStdCost::ResetRecalc()
{
    FRecalc = TRecalc();
    lcAdjust->setCurrentIndex(0);
    lcAdjColumnCost->setCurrentIndex(0);
    lcPercentageVal->setCurrentIndex(0);
    edtAdjStdCost->setText(StdAmount(Currency()));
    edtRounded->setText(QStringLiteral("1"));
}

void TfrmMaterialStdCost::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    edtEffectiveDate->setFocus();
    // The last and the budget cost are not shown at first.
    DBGrid1->setColumnHidden(ColLastCost, true);
    DBGrid1->setColumnHidden(ColStandardCost, true);
    // The check box's signal fires only when its state changes, so the starting visibility of the
    // last prices has to be set here.
    for (int c = ColLastPrice1; c <= ColLastPrice5; ++c)
        DBGrid1->setColumnHidden(c, !cbShowLastPrice->isChecked());
}

Currency TfrmMaterialStdCost::ParseAmount(const QString& text) const
{
    return ParseEnteredAmount(text, false);
}

// Redraws the whole window from the module. It is called after failed steps too, so anything the
// module did not accept is replaced by what it holds.
void TfrmMaterialStdCost::ShowHeader()
{
    FFilling = true;
    const TdmMaterialStdCost& m = *FModule;
    editStandardNo->setText(m.EnteredNumber);
    edtEffectiveDate->SetDate(m.EffectiveDate);
    edtStdDate->SetDate(m.StandardDate);
    // Setting the text again would move the cursor to the start and clear the undo history, so an
    // unchanged description is left untouched.
    if (edtDescription->toPlainText() != m.Description)
        edtDescription->setPlainText(m.Description);
    // findData gives -1 for an unknown type; the lower limit of 0 then selects the unfiltered
    // entry instead of leaving the list blank.
    lcFilterItems->setCurrentIndex(std::max(0, lcFilterItems->findData(m.FilterType)));
    FFilling = false;
    FilterTypeChanged(m.FilterType);
    // FilterTypeChanged redraws the rows only when there is no value filter, so a filtered
    // document depends on this call.
    ShowRows();
}

std::vector<int> TfrmMaterialStdCost::ShownRows() const { return FShown; }

// Rebuilds FShown and the grid together, so that the two always have the same length and order. If
// the filter keeps rows 0, 3 and 7 of the document, grid row 1 stands for Rows[3].
void TfrmMaterialStdCost::ShowRows()
{
    const bool filling = FFilling;
    // Every setItem below emits cellChanged. Without the flag, each value drawn would be sent back
    // to the module as an edit.
    FFilling = true;
    FShown = FModule->ShownRows();
    DBGrid1->setRowCount(int(FShown.size()));
    for (int r = 0; r < int(FShown.size()); ++r) {
        const TStdCostRow& row = FModule->Rows[size_t(FShown[size_t(r)])];
        QString texts[ColCount];
        texts[ColItemNo] = row.ItemNo;
        texts[ColDescription] = row.Description;
        texts[ColLastCost] = StdAmount(row.LastCost);
        for (int k = 0; k < 5; ++k) {
            texts[ColLastPrice1 + k] = StdAmount(row.LastPrice[k]);
            texts[ColPrice1 + k] = StdAmount(row.Price[k]);
        }
        texts[ColActualCost] = StdAmount(row.ActualCost);
        texts[ColStandardCost] = StdAmount(row.StandardCost);
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Only the budget cost and the new prices take typing.
            if (FieldOfColumn(c) == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // Relies on the column order: the two text columns come first, and everything from
            // ColLastCost on is an amount.
            if (c >= ColLastCost)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the new item and deletes the one it replaces.
            DBGrid1->setItem(r, c, item);
        }
    }
    FFilling = filling;
}

// Stores a typed amount in the module and then shows what the module holds. Changes made by the
// program, and columns without a value field, are ignored.
void TfrmMaterialStdCost::CellChanged(int row, int column)
{
    if (FFilling || row < 0 || row >= int(FShown.size()))
        return;
    const int field = FieldOfColumn(column);
    if (field == 0)
        return;
    const QString text = DBGrid1->item(row, column)->text();
    // The amount is parsed inside the guarded step, so a text that cannot be read is handled like
    // an edit the module refuses.
    RunGuarded([&] { FModule->SetRowValue(FShown[size_t(row)], field, ParseAmount(text)); });
    // The document read again meanwhile (another user's change): the window shows it anew.
    if (row >= int(FShown.size()) || FShown[size_t(row)] >= int(FModule->Rows.size()))
        return;
    // The cell is written again whether or not the edit succeeded: a refused value falls back to
    // the stored one, and an accepted 1234.5 appears as 1,234.5. Field 13, for example, reads
    // Price[2].
    const TStdCostRow& r = FModule->Rows[size_t(FShown[size_t(row)])];
    const bool filling = FFilling;
    FFilling = true;
    DBGrid1->item(row, column)->setText(StdAmount(field == 10 ? r.StandardCost : r.Price[field - 11]));
    FFilling = filling;
}

// Callers run this before they read, change or save the rows, so that an amount still in an open
// cell editor reaches CellChanged first. It returns true in every case.
bool TfrmMaterialStdCost::CommitOpenEditor()
{
    HandOverCellEditors({DBGrid1});
    return true;
}

void TfrmMaterialStdCost::FilterTypeChanged(int type)
{
    const bool byValue = type == 2;
    for (QWidget* w : std::initializer_list<QWidget*>{lcFilterColumnPrice, lcSign, edtFilterValue, btnfilter})
        w->setVisible(byValue);
    // On a change to the value filter, the rows stay as they are until the clerk presses Filter,
    // which leads to FilterItems. Going back to unfiltered shows every row at once.
    if (!byValue)
        ShowRows();
}

// ------------------------------------------------------------------ the bulk tools

void TfrmMaterialStdCost::TakeRecalc()
{
    // Must run inside RunGuarded, as AdjustPrices does, because either amount box may hold text
    // that cannot be parsed.
    FRecalc.Adjust = lcAdjust->currentData().toInt();
    FRecalc.FromField = lcAdjColumnCost->currentData().toInt();
    FRecalc.Percent = lcPercentageVal->currentData().toInt();
    FRecalc.Amount = ParseAmount(edtAdjStdCost->text());
    FRecalc.Rounded = ParseAmount(edtRounded->text());
}

void TfrmMaterialStdCost::AdjustPrices()
{
    CommitOpenEditor();
    RunGuarded([&] {
        TakeRecalc();
        const int method = FRecalc.Percent;
        const bool rounds = method == 2 || method == 3 || method == 5 || method == 6;
        // A method without rounding is given a step of 0, because the hidden box still holds a
        // value, 1 at the start, that must not take part.
        FModule->ApplyAdjustment(FRecalc.Adjust, rounds ? FRecalc.Rounded : Currency(), FRecalc.Amount, FRecalc.FromField, method);
    });
    ShowRows();
}

void TfrmMaterialStdCost::FilterItems()
{
    CommitOpenEditor();
    RunGuarded([&] {
        // The filter record is filled before ApplyViewFilter, which reads it. If the amount cannot
        // be parsed, that call is not reached and the rows shown stay as they were.
        FModule->FilterWithField = lcFilterColumnPrice->currentData().toInt();
        FModule->FilterSign = lcSign->currentData().toInt();
        FModule->FilterAmount = ParseAmount(edtFilterValue->text());
        FModule->ApplyViewFilter();
    });
    ShowRows();
}

void TfrmMaterialStdCost::SelectItems()
{
    CommitOpenEditor();
    // The dialog gets a copy of the item list, so cancelling it leaves the document unchanged. If
    // the dialog fails, chosen stays false, with the same result.
    QStringList items = FModule->GetItemList();
    bool chosen = false;
    RunGuarded([&] { chosen = ChooseItems(items); });
    if (!chosen)
        return;
    RunGuarded([&] { FModule->SetItems(items); });
    ShowRows();
}

void TfrmMaterialStdCost::LoadFromDefault()
{
    CommitOpenEditor();
    RunGuarded([&] { FModule->LoadShownDefaultPrices(); });
    ShowRows();
}

void TfrmMaterialStdCost::SaveToDefault()
{
    CommitOpenEditor();
    // The question comes before any change, since the step overwrites the items' default prices
    // and also saves the document. Anything but Yes ends it here.
    if (MessageDlg(MaterialStdCostFormText::SAVE_TO_DEFAULT.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
        return;
    RunGuarded([&] { FModule->SaveShownDefaultPrices(); });
    // The whole header is redrawn, not just the rows, because the document was saved along with
    // the prices.
    ShowHeader();
}

// Saves the document before opening the import page, since the page is given its ID and needs a
// stored document to work on. If the save fails, the guarded step ends there and no page opens.
void TfrmMaterialStdCost::ImportItems()
{
    CommitOpenEditor();
    RunGuarded([&] {
        FModule->SetModified();
        FModule->SaveAndReload();
        ResetRecalc();
        ShowHeader();
        TParamData params;
        params.Int1 = 11;
        params.Int2 = FModule->GetDocumentID();
        params.Transaction = FModule->WorkTransaction();
        // The page answers to this window handle with this message number; WndProc waits for the
        // same 2049, so the two must change together.
        params.CallerHandle = Handle();
        params.CallerMessage = 2049;
        OpenPage(QStringLiteral("TShowPage_Import"), QString(), params);
    });
}

// Saves the document first, so that the report, which finds it by its number, shows the current
// values.
void TfrmMaterialStdCost::Preview()
{
    CommitOpenEditor();
    RunGuarded([&] {
        FModule->SetModified();
        FModule->SaveAndReload();
        ResetRecalc();
        ShowHeader();
        auto& services = ActivityFormServices();
        // The preview service may not be installed. Calling an empty function would fail without a
        // useful text, so an exception naming the report page is raised instead.
        if (!services.PreviewReportPage)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("TNvxReportMatStdCost")}));
        QString number = FModule->StandardNo();
        // Quotes in the number are doubled so that the condition stays one valid string: A'1 is
        // passed as 'A''1'.
        services.PreviewReportPage(QStringLiteral("TNvxReportMatStdCost"),
                                   {QStringLiteral("MATERIALSTANDARDCOST.STANDARDNO#in#('%1')")
                                        .arg(number.replace(QLatin1Char('\''), QStringLiteral("''")))});
    });
}

// ------------------------------------------------------------------ saving and moving

void TfrmMaterialStdCost::Run(const std::function<void()>& step)
{
    CommitOpenEditor();
    for (QWidget* b : std::initializer_list<QWidget*>{Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel})
        b->setEnabled(false);
    RunGuarded(step);
    for (QWidget* b : std::initializer_list<QWidget*>{Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel})
        b->setEnabled(true);
    ShowHeader();
}

bool TfrmMaterialStdCost::Save()
{
    CommitOpenEditor();
    // The description is compared first, so that saving does not count an unchanged text as an
    // edit.
    if (edtDescription->toPlainText() != FModule->Description)
        FModule->SetDescription(edtDescription->toPlainText());
    FModule->SetDocumentNumber(editStandardNo->text().trimmed());
    const bool saved = RunGuarded([&] { FModule->SaveData(true); });
    ShowHeader();
    // A save can end without an error and still leave the document marked as changed; that counts
    // as not saved, too.
    return saved && !FModule->Modified();
}

void TfrmMaterialStdCost::SaveAndNew()
{
    Run([this] {
        // The text is taken straight from the box, because a move started from the keyboard may
        // leave the focus there, and the module is otherwise told when the focus leaves.
        FModule->SetDescription(edtDescription->toPlainText());
        FModule->SaveAndNew();
        // Reached only when the save went through; after a failure the clerk's recalculation
        // settings remain for another try.
        ResetRecalc();
    });
}

void TfrmMaterialStdCost::SaveAndNext()
{
    Run([this] {
        FModule->SetDescription(edtDescription->toPlainText());
        FModule->SaveAndNext();
        ResetRecalc();
    });
}

void TfrmMaterialStdCost::SaveAndPrevious()
{
    Run([this] {
        FModule->SetDescription(edtDescription->toPlainText());
        FModule->SaveAndPrevious();
        ResetRecalc();
    });
}

void TfrmMaterialStdCost::WndProc(const TMessageEvent& message)
{
    // The import page reports the end of an import into this document.
    if (message.Msg == 2049) {
        // The clerk may have moved to another document or typed something while the import ran.
        // The document is read again only if the message carries its ID and there are no unsaved
        // changes to lose.
        if (!FModule->Modified() && message.WParam == FModule->GetDocumentID())
            RunGuarded([&] { FModule->SaveAndReload(); });
        ShowHeader();
        return;
    }
    TfrmActivity::WndProc(message);
}

// A changed document asks before the window closes; a new one only when it holds items and
// has a description or was changed.
bool TfrmMaterialStdCost::HasUnsavedWork()
{
    // The description is read from the box and not from the module, so a text still being typed
    // counts as well.
    return FModule->IsNewDocument()
               ? !FModule->Rows.empty() && (FModule->Modified() || !edtDescription->toPlainText().isEmpty())
               : FModule->Modified();
}

// A character typed into a search box looks for the first item of the document whose number
// (or description) begins with what is typed so far, among every item even while the value
// filter hides some; the grid goes to it when it is shown. A character no item of the document
// continues is refused.
bool TfrmMaterialStdCost::SearchKey(QLineEdit* box, QKeyEvent* key, bool byNumber)
{
    const QString text = key->text();
    // Returning false lets the box handle the key itself: editing keys, Enter and shortcuts are
    // not searches.
    if (text.isEmpty() || !text.at(0).isPrint() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        key->key() == Qt::Key_Backspace || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Works out what the box will hold after this key, because the search runs before the box
    // changes. With AB12 in the box and 12 selected, typing C removes the selection and inserts at
    // position 2, giving ABC.
    QString typed = box->text();
    if (box->hasSelectedText())
        typed.remove(box->selectionStart(), box->selectedText().size());
    typed.insert(box->hasSelectedText() ? box->selectionStart() : box->cursorPosition(), text);
    const auto matches = [&](const TStdCostRow& row) {
        return (byNumber ? row.ItemNo : row.Description).startsWith(typed, Qt::CaseInsensitive);
    };
    const auto found = std::find_if(FModule->Rows.begin(), FModule->Rows.end(), matches);
    if (found == FModule->Rows.end()) {
        QApplication::beep();
        return true;
    }
    // The match is an index into the document's rows and must be turned into a grid row. An item
    // hidden by the filter is not in FShown; the character is still accepted, but the grid does
    // not move.
    const auto shown = std::find(FShown.begin(), FShown.end(), int(found - FModule->Rows.begin()));
    if (shown != FShown.end())
        DBGrid1->setCurrentCell(int(shown - FShown.begin()), byNumber ? ColItemNo : ColDescription);
    return false;
}

bool TfrmMaterialStdCost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editStandardNo) {
        if (event->type() == QEvent::FocusIn)
            FNumberAtEnter = editStandardNo->text();
        if (event->type() == QEvent::FocusOut) {
            // Key presses already refuse the quote, but pasted text can contain one. Since setText
            // does not emit textEdited, the corrected number is passed to the module explicitly.
            QString text = editStandardNo->text();
            text.remove(QLatin1Char('\''));
            if (text != editStandardNo->text())
                editStandardNo->setText(text);
            FModule->SetDocumentNumber(text.trimmed());
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->text() == QStringLiteral("'"))
                return true;
            if (EscapeRestored(watched, event))
                return true;
        }
    }
    if (watched == edtDescription && event->type() == QEvent::FocusOut && !FFilling) {
        const QString text = edtDescription->toPlainText();
        // Longer descriptions are cut to their first 240 characters in the box itself, so the
        // clerk sees exactly what the module receives.
        if (text.size() > 240)
            edtDescription->setPlainText(text.left(240));
        FModule->SetDescription(edtDescription->toPlainText());
    }
    // Entering a search box starts a new search; leaving it brings its prompt back.
    if ((watched == edtSearchItemNo || watched == edtSearchItemDesc) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        static_cast<QLineEdit*>(watched)->clear();
    if ((watched == edtSearchItemNo || watched == edtSearchItemDesc) && event->type() == QEvent::KeyPress)
        return SearchKey(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event), watched == edtSearchItemNo);
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlKey(key, Qt::Key_Delete)) {
            const int row = DBGrid1->currentRow();
            // The grid row is translated through FShown, as under a filter it differs from the
            // row's index in the document. The redraw that follows renews the mapping, because
            // later rows move up by one.
            if (row >= 0 && row < int(FShown.size()))
                RunGuarded([&] { FModule->DeleteRow(FShown[size_t(row)]); });
            ShowRows();
            return true;
        }
        const QString text = key->text();
        // In a column for reading only, typing would start the grid's built-in keyboard search and
        // move the current cell, so printable keys are swallowed there. With no current cell the
        // column is -1, which is treated the same way.
        if (!text.isEmpty() && text.at(0).isPrint() && FieldOfColumn(DBGrid1->currentColumn()) == 0)
            return true;
    }
    return TfrmActivity::eventFilter(watched, event);
}
