/*
 * Lets a clerk enter a labour cost adjustment: the header boxes, a grid of costs and prices, and a
 * bulk tool write into a TdmProjectStdCost, and the window is then filled again from that module.
 * The module's values are the ones that count, so a refused entry is replaced on screen by what
 * the module holds. Filling the widgets raises the same signals as typing, so FFilling is set
 * while code writes to them and the handlers do nothing meanwhile. An edit still open in a grid
 * cell has to be handed over with CommitOpenEditor before the lines are recalculated or chosen
 * anew.
 */
#include "projects/ProjectStdCostForm.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/StdCostWindowParts.h"
#include "projects/LabourCostForms.h"
#include "projects/LabourCostText.h"
#include "projects/ProjectStdCostDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/EntryShortcuts.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvLanguage.h"
#include "ui/ProjectCostSelectionForm.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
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

namespace {

// The value field of a grid column: 10 budget cost, 11 to 15 the prices.
int StdCostFieldOfColumn(int column)
{
    // Gives the code that SetRowValue takes, so the third price column gives 11 + 2 = 13. A column
    // that takes no typing gives 0, and so does -1, which the grid reports when it has no current
    // cell.
    if (column == TfrmProjectStdCost::ColStandardCost)
        return 10;
    if (column >= TfrmProjectStdCost::ColPrice1 && column <= TfrmProjectStdCost::ColPrice5)
        return 11 + column - TfrmProjectStdCost::ColPrice1;
    return 0;
}

// Shows up to four decimals, which is all a Currency holds, so writing the text back into a cell
// loses nothing. A value of 1234.5 reads 1,234.5 where the comma groups thousands.
QString StdCostCellText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.####"), v.Raw(), FormatSettings()); }

} // namespace

// The module exists before the controls because their handlers use it, and the module's callbacks
// are set before ConnectDatabase so that whatever it reports during that call reaches the window.
TfrmProjectStdCost::TfrmProjectStdCost(QWidget* owner, TIBDatabase* database, int documentID, int userID)
    : TfrmLabourCostEntry(owner),
      FModule(std::make_unique<TdmProjectStdCost>(nullptr, database, nullptr, documentID, userID, false)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmProjectStdCost"));
    SetCaption(Str_LabourCostAdjustment.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogDetailedView));
    resize(900, 560);
    SavesOf(*FModule);
    BuildControls();
    // The selection works in the module's own transaction and changes the list it is given in
    // place. Being a replaceable function, it can be exchanged for one that shows no dialog.
    ChooseCosts = [this](QStringList& costs) {
        TfrmProjectcostSelection selection(this, FDatabase, FModule->WorkTransaction(), &costs);
        selection.AfterConstruction();
        return selection.ShowModal() == mrOk;
    };
    TdmProjectStdCost& dm = *FModule;
    dm.OnSetCaptionForm = [this](const QString& caption) { KeepCaption(caption); };
    dm.OnSetStandardNo = [this](const QString& number) {
        // The former value is put back instead of false, because the module may report a number
        // while a fill is already under way, and that fill must stay guarded to its end.
        const bool filling = FFilling;
        FFilling = true;
        editStandardNo->setText(number);
        FFilling = filling;
    };
    dm.OnStandardNoSetFocus = [this] {
        editStandardNo->show();
        editStandardNo->setFocus();
    };
    dm.SetShowChangedMessage(true);
    LanguageForm1->LoadLanguage();
    FillChoiceLists();
    // The rows must stand in the order of the Column enum, since the position alone ties a title
    // to its column. The first text completes the language key, as in DBGrid1.LastCost, and the
    // second is the English title passed along with it.
    const char* const titles[ColCount][2] = {{"CostNo", "Cost No"},         {"Description", "Description"},
                                             {"LastCost", "Last Budget Cost"}, {"StandardCost", "Budget Cost"},
                                             {"Price1", "Price 1"},          {"Price2", "Price 2"},
                                             {"Price3", "Price 3"},          {"Price4", "Price 4"},
                                             {"Price5", "Price 5"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid1->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(DBGrid1, headers, -1);
    BtnSetCost->setToolTip(LanguageForm1->LanguageText(QStringLiteral("BtnSetCostHint"), QStringLiteral("Set New Standard Cost")));
    btnSelectItem->setToolTip(LanguageForm1->LanguageText(QStringLiteral("btnSelectItemHint"), QStringLiteral("Select Item")));
    dm.ConnectDatabase();
    // Runs after ConnectDatabase, because only then does the module hold the document whose header
    // and lines are shown.
    ShowHeader();
    AfterConstruction();
}

TfrmProjectStdCost::~TfrmProjectStdCost()
{
    // FModule is destroyed before the base class deletes the child widgets. A box that sent
    // editingFinished or a cell change while going down would run a handler on a module that is
    // gone, so their signals are blocked first.
    for (QWidget* w : std::initializer_list<QWidget*>{editStandardNo, edtEffectiveDate, edtStdDate, edtDescription, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

void TfrmProjectStdCost::BuildControls()
{
    const auto label = [this](const char* name, const char* text, QWidget* buddy) { return NewBuddyLabel(this, name, text, buddy); };
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    PriviewButton = NewEntryToolButton(this, "PriviewButton", "Preview", "document-preview", QStyle::SP_FileDialogContentsView);
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Previousbutton, NextButton, PriviewButton})
        toolbar->addWidget(w);
    toolbar->addStretch(1);

    const TStdCostHeader h = NewStdCostHeader(this, "A&djustment No.", "Adjustment Date.");
    editStandardNo = h.Number;
    edtEffectiveDate = h.EffectiveDate;
    edtStdDate = h.Date;
    edtDescription = h.Description;
    QGridLayout* header = h.Layout;

    auto* adjustLabel = label("Label9", "Adjust", nullptr);
    QFont bold = adjustLabel->font();
    bold.setBold(true);
    adjustLabel->setFont(bold);
    lcAdjust = combo("lcAdjust");
    edtAdjStdCost = new QLineEdit(this);
    edtAdjStdCost->setObjectName(QStringLiteral("edtAdjStdCost"));
    edtAdjStdCost->setAlignment(Qt::AlignRight);
    edtAdjStdCost->setMaximumWidth(110);
    lcPercentageVal = combo("lcPercentageVal");
    edtRounded = new QLineEdit(this);
    edtRounded->setObjectName(QStringLiteral("edtRounded"));
    edtRounded->setAlignment(Qt::AlignRight);
    edtRounded->setMaximumWidth(80);
    edtRounded->hide();
    lcAdjColumnCost = combo("lcAdjColumnCost");
    BtnSetCost = new QPushButton(QStringLiteral("Set"), this);
    BtnSetCost->setObjectName(QStringLiteral("BtnSetCost"));
    btnSelectItem = new QPushButton(QStringLiteral("Select Cost"), this);
    btnSelectItem->setObjectName(QStringLiteral("btnSelectItem"));
    auto* adjust = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{adjustLabel, lcAdjust, edtAdjStdCost, lcPercentageVal, edtRounded,
                                                      label("Label6", "From", lcAdjColumnCost), lcAdjColumnCost, BtnSetCost})
        adjust->addWidget(w);
    adjust->addStretch(1);
    adjust->addWidget(btnSelectItem);

    DBGrid1 = NewLineGrid(this, "DBGrid1", 0, ColCount);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(ColCostNo, 110);
    DBGrid1->setColumnWidth(ColDescription, 200);
    for (int c = ColLastCost; c < ColCount; ++c)
        DBGrid1->setColumnWidth(c, 95);
    DBGrid1->installEventFilter(this);

    QHBoxLayout* closing = NewClosingButtons();
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(header);
    main->addLayout(adjust);
    main->addWidget(DBGrid1, 1);
    main->addLayout(closing);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // A stored document gets its saved number back, a new one the number last entered. setText
    // does not emit textEdited, so the module learns of the restored number only through
    // TakeHeader.
    RestoreOnEscape(editStandardNo, [this] {
        editStandardNo->setText(FModule->IsNew() ? FModule->EnteredNumber : FModule->StandardNo());
        return true;
    });
    connect(editStandardNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (FFilling)
            return;
        // textEdited comes with each keystroke, so the first one already begins the change of a
        // stored document. Apostrophes and outer blanks are dropped before the module sees the
        // number: "A'12 " arrives as A12. If the module refuses, the header is filled again from
        // its values.
        QString typed = text;
        typed.remove(QLatin1Char('\''));
        if (!RunGuarded([&] { FModule->SetStandardNo(typed.trimmed()); }))
            ShowHeader();
    });
    connect(edtEffectiveDate, &QLineEdit::editingFinished, this, [this] {
        // An empty or invalid date is not handed over, so the module keeps the date it had.
        if (!FFilling && edtEffectiveDate->IsValidDate() && !edtEffectiveDate->IsEmpty())
            RunGuarded([&] { FModule->SetEffectiveDate(edtEffectiveDate->Date()); });
    });
    connect(edtStdDate, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtStdDate->IsValidDate() && !edtStdDate->IsEmpty())
            RunGuarded([&] { FModule->SetStandardDate(edtStdDate->Date()); });
    });
    connect(lcPercentageVal, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        const int method = lcPercentageVal->currentData().toInt();
        // The methods with rounding are 2 and 3 for a percentage, 5 and 6 for a fixed amount. The
        // unit box has no use for the other two and stays hidden.
        edtRounded->setVisible(method == 2 || method == 3 || method == 5 || method == 6);
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(BtnSetCost, &QPushButton::clicked, this, [this] { Recalculate(); });
    connect(btnSelectItem, &QPushButton::clicked, this, [this] { SelectCosts(); });
    connect(PriviewButton, &QToolButton::clicked, this, [this] { Preview(); });
}

// The choice lists of the bulk tool, with the codes the module takes.
void TfrmProjectStdCost::FillChoiceLists()
{
    const QString newPrice = STR_ADJPRICE_COL3_TITLE.Text();
    // The number stored with each entry goes to the module as it is. Codes 10 to 15 name the same
    // values as in SetRowValue, while 1 stands for all of them.
    lcAdjust->addItem(STR_ALL.Text(), 1);
    lcAdjust->addItem(STR_NEWSTDCOST.Text(), 10);
    for (int k = 1; k <= 5; ++k)
        lcAdjust->addItem(newPrice + QLatin1Char(' ') + QString::number(k), 10 + k);
    // Here 1 means the value each target has now, not all values as in lcAdjust, and 4 is the last
    // budget cost. The two lists share only the codes 10 to 15.
    lcAdjColumnCost->addItem(T_CURRENTVALUE.Text(), 1);
    lcAdjColumnCost->addItem(STR_LASTBUDGETCOST.Text(), 4);
    lcAdjColumnCost->addItem(STR_NEWBUDGETCOST.Text(), 10);
    for (int k = 1; k <= 5; ++k)
        lcAdjColumnCost->addItem(newPrice + QLatin1Char(' ') + QString::number(k), 10 + k);
    const QString percent = STR_PERCENTAGE.Text(), fixed = STR_FIXED.Text();
    const QString upper = LabourCostText::ROUNDED_UPPER.Text(), lower = LabourCostText::ROUNDED_LOWER.Text();
    lcPercentageVal->addItem(percent, 1);
    lcPercentageVal->addItem(percent + QLatin1Char(' ') + upper, 2);
    lcPercentageVal->addItem(percent + QLatin1Char(' ') + lower, 3);
    lcPercentageVal->addItem(fixed, 4);
    lcPercentageVal->addItem(fixed + QLatin1Char(' ') + upper, 5);
    lcPercentageVal->addItem(fixed + QLatin1Char(' ') + lower, 6);
    // The first entry added to an empty combo box becomes the current one, so the tool starts with
    // all values, the current value as base, a plain percentage, amount 0 and rounding unit 1.
    edtAdjStdCost->setText(StdCostCellText(Currency()));
    edtRounded->setText(QStringLiteral("1"));
}

void TfrmProjectStdCost::FormShow(QObject* sender)
{
    TfrmLabourCostEntry::FormShow(sender);
    edtEffectiveDate->setFocus();
}

void TfrmProjectStdCost::ShowHeader()
{
    FFilling = true;
    const TdmProjectStdCost& m = *FModule;
    editStandardNo->setText(m.EnteredNumber);
    edtEffectiveDate->SetDate(m.EffectiveDate);
    edtStdDate->SetDate(m.StandardDate);
    // setPlainText resets the cursor and the undo history, so the box is left alone when its text
    // already matches.
    if (edtDescription->toPlainText() != m.Description)
        edtDescription->setPlainText(m.Description);
    FFilling = false;
    ShowRows();
}

// Rebuilds the whole grid from the module's lines. The table owns its items and deletes the ones
// that setItem replaces.
void TfrmProjectStdCost::ShowRows()
{
    const bool filling = FFilling;
    // setItem emits cellChanged. Without the flag, CellChanged would parse each cell being filled
    // and send it to the module as an edit.
    FFilling = true;
    DBGrid1->setRowCount(int(FModule->Rows.size()));
    for (int r = 0; r < int(FModule->Rows.size()); ++r) {
        const TProjectStdCostRow& row = FModule->Rows[size_t(r)];
        QString texts[ColCount];
        texts[ColCostNo] = row.CostNo;
        texts[ColDescription] = row.Description;
        texts[ColLastCost] = StdCostCellText(row.LastCost);
        texts[ColStandardCost] = StdCostCellText(row.StandardCost);
        for (int k = 0; k < 5; ++k)
            texts[ColPrice1 + k] = StdCostCellText(row.Price[k]);
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Costs come only from the selection: the number, the name and the last cost take
            // no typing.
            if (StdCostFieldOfColumn(c) == 0) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (c != ColCostNo)
                    item->setBackground(palette().alternateBase());
            }
            if (c >= ColLastCost)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
    }
    FFilling = filling;
}

// Sends one typed value to the module, then writes the module's value back into the cell. An
// accepted amount thus gets its standard format and a refused one gives way to the old value. The
// outcome stays in FCellRefused for CommitOpenEditor.
void TfrmProjectStdCost::CellChanged(int row, int column)
{
    if (FFilling || row < 0 || row >= int(FModule->Rows.size()))
        return;
    const int field = StdCostFieldOfColumn(column);
    if (field == 0)
        return;
    const QString text = DBGrid1->item(row, column)->text();
    FCellRefused = !RunGuarded([&] { FModule->SetRowValue(row, field, ParseEnteredAmount(text, false)); });
    const TProjectStdCostRow& r = FModule->Rows[size_t(row)];
    const bool filling = FFilling;
    FFilling = true;
    // Field 10 is the budget cost. Fields 11 to 15 index the prices from zero, so 13 shows
    // Price[2].
    DBGrid1->item(row, column)->setText(StdCostCellText(field == 10 ? r.StandardCost : r.Price[field - 11]));
    FFilling = filling;
}

// Closing an open cell editor makes the grid emit cellChanged, so CellChanged has run by the time
// the flag is read. False means the last cell edit was refused.
bool TfrmProjectStdCost::CommitOpenEditor()
{
    HandOverCellEditors({DBGrid1});
    return !FCellRefused;
}

void TfrmProjectStdCost::Recalculate()
{
    // A value still being typed must reach the module first, or the calculation would start from
    // the old one.
    CommitOpenEditor();
    RunGuarded([&] {
        const int method = lcPercentageVal->currentData().toInt();
        const Currency rounded = ParseEnteredAmount(edtRounded->text(), false);
        // Raw() counts ten-thousandths, so the division leaves whole units and drops decimals: a
        // rounding of 2.75 has the raw value 27500 and is passed as 2.
        FModule->Recalculate(lcAdjust->currentData().toInt(), method, lcAdjColumnCost->currentData().toInt(),
                             ParseEnteredAmount(edtAdjStdCost->text(), false), int(rounded.Raw() / 10000));
    });
    ShowRows();
}

void TfrmProjectStdCost::SelectCosts()
{
    CommitOpenEditor();
    // The selection starts from the costs that already have lines. Cancelling it, or an error
    // while it is open, leaves chosen false and the lines untouched.
    QStringList costs = FModule->GetCostNoList();
    bool chosen = false;
    RunGuarded([&] { chosen = ChooseCosts(costs); });
    if (!chosen)
        return;
    RunGuarded([&] { FModule->FillFromSelection(costs); });
    ShowRows();
}

void TfrmProjectStdCost::Preview()
{
    SaveReloadedThen([&] {
        // The number is read inside the step, not before it, so the report filters on what the
        // module holds at that moment. It is a copy because replace changes the string itself, and
        // a quote is doubled to stay within the quoted filter text.
        QString number = FModule->StandardNo();
        PreviewLabourCostReport(QStringLiteral("TNvxReportProjectStdCost"),
                                QStringLiteral("PROJECTSTANDARDCOST.STANDARDNO#in#('%1')")
                                    .arg(number.replace(QLatin1Char('\''), QStringLiteral("''"))));
    });
}

void TfrmProjectStdCost::TakeHeader()
{
    // The description box passes its text on only when it loses the focus, so a save started from
    // the keyboard while the cursor is still in it depends on this comparison. The number is
    // cleaned in the same way as during typing.
    if (edtDescription->toPlainText() != FModule->Description)
        FModule->SetDescription(edtDescription->toPlainText());
    QString number = editStandardNo->text();
    number.remove(QLatin1Char('\''));
    FModule->SetStandardNo(number.trimmed());
}

bool TfrmProjectStdCost::Save()
{
    // The result of SaveData is dropped here, and the shared saving code is given Modified() to
    // ask instead.
    return SaveEntryWith([this] { FModule->SaveData(true); }, [this] { return FModule->Modified(); });
}

// A changed stored document asks before the window closes; a new one when it holds costs and
// has a description or was changed.
bool TfrmProjectStdCost::HasUnsavedWork()
{
    // A new document without any line closes without a question, even when its header was changed.
    return FModule->IsNew() ? !FModule->Rows.empty() && (FModule->Modified() || !edtDescription->toPlainText().isEmpty())
                            : FModule->Modified();
}

bool TfrmProjectStdCost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editStandardNo && StdCostNumberBoxEvent(editStandardNo, event))
        return true;
    if (watched == editStandardNo && event->type() == QEvent::KeyPress && EscapeRestored(watched, event))
        return true;
    if (watched == edtDescription && event->type() == QEvent::FocusOut && !FFilling) {
        // The text is cut to 240 characters on leaving the box. SetDescription is called only for
        // a real difference, because calling it begins an edit, and merely passing through the box
        // must not do that.
        const QString text = edtDescription->toPlainText();
        if (text.size() > 240)
            edtDescription->setPlainText(text.left(240));
        if (edtDescription->toPlainText() != FModule->Description)
            RunGuarded([&] { FModule->SetDescription(edtDescription->toPlainText()); });
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        // Typing on the number, the name and the last cost is swallowed.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Arrow keys carry no text and control combinations no printable one, so moving and
        // copying still work. A printable key let through on these columns would start the grid's
        // keyboard search and move the current cell.
        if (!text.isEmpty() && text.at(0).isPrint() && StdCostFieldOfColumn(DBGrid1->currentColumn()) == 0)
            return true;
    }
    return TfrmActivity::eventFilter(watched, event);
}
