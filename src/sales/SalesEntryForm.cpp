/*
 * Builds and runs the entry window that sales documents share: header fields, a grid of lines,
 * totals and the buttons around them. The widgets show the document, while its values are read and
 * changed through methods such as GridLine, SetCell, Totals and SetCustomer, with room for each
 * document kind to add fields and columns. The constructor makes the shared fields and BuildWindow
 * then places them, connects the signals, fills the lists and shows the document. An edit arrives
 * in CellChanged or ApplyHeaderField, is passed on inside RunGuarded, and is followed by a repaint
 * of the line, the totals or the whole window. FFilling is raised while code fills widgets, so
 * that their signals are not taken for typing, and FApplying keeps one field's hand-over from
 * starting another. Work that would destroy an open cell editor is queued until the current event
 * is finished.
 */
#include "sales/SalesEntryForm.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/AmountCells.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "core/ItemCons.h"
#include "ui/SalesHistoryForm.h"
#include "ui/SearchForms.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/FlowLayout.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/SalesFormText.h"
#include "setup/SetupText.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/EntryButtons.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/ExchangeRateForm.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SaveKey.h"
#include "ui/TypedAmount.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QAbstractItemView>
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
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace SalesFormText;

namespace {
// One prompt is shared by all the windows. While the function is empty AskExchangeRate shows the
// usual dialog; once SetRatePrompt has stored one, that is called instead.
std::function<bool(const QString&, Currency&)>& RatePrompt()
{
    static std::function<bool(const QString&, Currency&)> prompt;
    return prompt;
}

// The icon is made on first use and not at program start, since icons need the running
// application. All the serial number cells then share it.
const QIcon& SerialMark()
{
    static const QIcon mark = ThemeIcon(QStringLiteral("view-barcode"), QStyle::SP_FileDialogListView);
    return mark;
}

// The width of ITEM.ITEMNO.
constexpr int ItemNoLength = 30;

bool IsReservedColumn(int column)
{
    // The ten custom columns must stay next to each other in the column order, because this test
    // and the numbering column - ColReserved1 + 1 in CellAction both rely on it.
    return column >= TfrmSalesEntry::ColReserved1 && column < TfrmSalesEntry::ColReserved1 + 10;
}

// The field names of the grid's columns: the language file's keys of their captions.
const char* const ColumnFields[TfrmSalesEntry::ColCount][2] = {
    {"ITEMNO", "Item No."},         {"ITEMOVDESC", "Item Description"}, {"QUANTITY", "Qty"},
    {"ITEMUNIT", "Unit"},           {"BRUTOUNITPRICE", "Unit Price"},   {"ITEMDISCPC", "Disc%"},
    {"TAXCODES", "Tax"},            {"ExtAmount", "Amount"},             {"NAME", "Warehouse"},
    {"DEPTNO", "Department"},       {"PROJECTNO", "Project"},            {"QTYTAKEN", "Qty Used"},
    {"ITEMRESERVED1", "Resv1"},     {"ITEMRESERVED2", "Resv2"},          {"ITEMRESERVED3", "Resv3"},
    {"ITEMRESERVED4", "Resv4"},     {"ITEMRESERVED5", "Resv5"},          {"ITEMRESERVED6", "Resv6"},
    {"ITEMRESERVED7", "Resv7"},     {"ITEMRESERVED8", "Resv8"},          {"ITEMRESERVED9", "Resv9"},
    {"ITEMRESERVED10", "Resv10"},   {"CLO", "Closed"},                   {"SN", "Serial No."},
    {"QUOTENO", "Quote No."},       {"SONO", "SO No."},                  {"DONO", "DO No."},
    {"INVOICENO", "Invoice No."},   {"WARRANTYDATE", "Warranty Date"},   {"QTYCONTROL", "Qty Control"}};
} // namespace

// ------------------------------------------------------------------ look-up box

TSalesLookupCombo::TSalesLookupCombo(QWidget* parent, const QString& name) : QComboBox(parent)
{
    setObjectName(name);
    // Arrow keys and the wheel also activate entries on a closed box, so FPopupShown is checked to
    // keep them from starting a new record. The call is queued because OnEmptyPicked may open a
    // page and later refill this same box, which should not happen inside its own signal.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // The empty entry picked from the dropped-down list: a new record.
        if (index == 0 && FPopupShown && !NewItemText.isEmpty() && OnEmptyPicked)
            QMetaObject::invokeMethod(this, [this] { OnEmptyPicked(); }, Qt::QueuedConnection);
    });
}

void TSalesLookupCombo::showPopup()
{
    // Entry 0 carries the "new" text just while the list is open. Closed, the same entry means
    // that no record is chosen and has to look blank.
    FPopupShown = true;
    if (count() > 0 && !NewItemText.isEmpty())
        setItemText(0, NewItemText);
    QComboBox::showPopup();
}

void TSalesLookupCombo::hidePopup()
{
    QComboBox::hidePopup();
    if (count() > 0)
        setItemText(0, QString());
    // The activation of the entry chosen arrives after the list is closed.
    QMetaObject::invokeMethod(this, [this] { FPopupShown = false; }, Qt::QueuedConnection);
}

void TSalesLookupCombo::Fill(const QList<QPair<QString, int>>& rows)
{
    // Signals are held back because clearing and adding both move the current index. Afterwards
    // the blank entry is at index 0 and current, with the records from index 1 on, so a caller
    // that wants the former choice back must call ShowID.
    const bool blocked = blockSignals(true);
    clear();
    addItem(QString(), EmptyID);
    for (const auto& [text, id] : rows)
        addItem(text, id);
    blockSignals(blocked);
}

void TSalesLookupCombo::ShowID(int id)
{
    const bool blocked = blockSignals(true);
    // An id that is not in the list gives -1 from findData, which becomes index 0, the blank
    // entry.
    setCurrentIndex(std::max(0, findData(id)));
    blockSignals(blocked);
}

// ------------------------------------------------------------------ the grid's editors

// The unit and warehouse cells are chosen from their lists; the tax cell takes the company's
// tax letters only, upper-cased; the discount cell the characters of a discount formula.
class TSalesGridDelegate : public QStyledItemDelegate {
public:
    // The grid is the parent and owns the delegate, so DBGrid1 must exist before this is
    // constructed.
    TSalesGridDelegate(TfrmSalesEntry* form) : QStyledItemDelegate(form->DBGrid1), FForm(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int column = index.column();
        if (column == TfrmSalesEntry::ColUnit || column == TfrmSalesEntry::ColWarehouse) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(column == TfrmSalesEntry::ColUnit ? QStringLiteral("cbUnitPick")
                                                                   : QStringLiteral("cbWarehousePick"));
            // The choices are read each time an editor opens, so a unit or warehouse added
            // meanwhile is offered without reopening the window.
            combo->addItems(FForm->CellChoices(index.row(), column));
            FilterListKeys(combo, FForm);
            return combo;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            if (column == TfrmSalesEntry::ColTax) {
                // The letters are escaped because they go inside a character class. With the tax
                // codes P and S the pattern is [PS]{0,3}, which takes "P", "ps" or "PSP" but not
                // "X" and not a fourth letter.
                const QString letters = QRegularExpression::escape(FForm->TaxLetters());
                line->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(letters.isEmpty() ? QStringLiteral("") : QStringLiteral("[%1]{0,3}").arg(letters),
                                       QRegularExpression::CaseInsensitiveOption),
                    line));
                // textEdited fires for typing and not for setText, so the upper-casing below does
                // not call itself. The cursor is put back because setText moves it to the end,
                // which would disturb typing in the middle.
                QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
                    if (text != text.toUpper()) {
                        const int pos = line->cursorPosition();
                        line->setText(text.toUpper());
                        line->setCursorPosition(pos);
                    }
                });
            } else if (column == TfrmSalesEntry::ColDiscount) {
                line->setMaxLength(60);
                line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9#%+\\-.,;]*")), line));
            } else if (column == TfrmSalesEntry::ColDescription) {
                line->setMaxLength(240);
            } else if (IsReservedColumn(column)) {
                line->setMaxLength(80);
            }
        }
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(std::max(0, combo->findText(index.data().toString())));
            return;
        }
        // A price is edited as the bare number, not as the currency's display text.
        if (SetAmountEditorData(editor, index))
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Writing the model raises cellChanged and with it SetCell. Opening the list and
            // leaving it on the same entry must not count as an edit.
            if (combo->currentText() != index.data().toString())
                model->setData(index, combo->currentText());
            return;
        }
        // The editor holds the bare number while the cell shows currency text. Writing an
        // untouched price back would therefore look like a change.
        if (AmountEditorUnchanged(editor, index))
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TfrmSalesEntry* FForm;
};

// ------------------------------------------------------------------ the window

int TfrmSalesEntry::TemplateSeq(int column)
{
    // The template's grid lists item, description, quantity, price, discount, tax and amount
    // first, the ten custom fields from 7, the unit at 18.
    static const int seqs[ColCount] = {0, 1, 2, 18, 3, 4, 5, 6, -1, -1, -1, -1, 7, 8, 9, 10, 11, 12, 13, 14,
                                       15, 16, -1, -1, -1, -1, -1, -1, -1, -1};
    // The table is positional and must follow the column order: the unit, column 3, gives 18, and
    // the custom columns 12 to 21 give 7 to 16. The value -1 marks a column the template does not
    // govern, such as the warehouse, and is also the answer for a column out of range.
    return column >= 0 && column < ColCount ? seqs[column] : -1;
}

void TfrmSalesEntry::SetRatePrompt(std::function<bool(const QString&, Currency&)> prompt) { RatePrompt() = std::move(prompt); }

// The exchange-rate prompt over a one-row table holding the rate.
bool TfrmSalesEntry::AskExchangeRate(const QString& currency, Currency& rate)
{
    if (RatePrompt())
        return RatePrompt()(currency, rate);
    return AskDocumentRate(this, currency, rate);
}

TfrmSalesEntry::TfrmSalesEntry(QWidget* owner, TIBDatabase* database, int userID, const QString& name)
    : TfrmActivity(owner, TOwnLayout{}), FDatabase(database), FUserID(userID)
{
    setObjectName(name);
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(1040, 660);
    // These layouts are made here and placed in the window by BuildWindow, so a document kind can
    // put its own fields into them in between.
    HeaderGrid = new QGridLayout;
    HeaderChecks = new QHBoxLayout;
    ActionButtons = new QHBoxLayout;
    BottomButtons = new QHBoxLayout;
    UnderGrid = new QGridLayout;
    FreightExtra = new QHBoxLayout;
    TotalsGrid = new QGridLayout;
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    // The fields every kind has, made before the kind's own so that their order is the clerk's.
    edtCustNo = new QLineEdit(this);
    edtCustNo->setObjectName(QStringLiteral("edtCustNo"));
    edtCustNo->setMaxLength(30);
    edtCustNo->setMaximumWidth(110);
    cboCustomer = new TSalesLookupCombo(this, QStringLiteral("cboCustomer"));
    cboCustomer->setMinimumWidth(150);
    edtNumber = new QLineEdit(this);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    edtNumber->setMaxLength(30);
    edtNumber->setMinimumWidth(110);
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->setMinimumWidth(110);
    cboSalesman = new TSalesLookupCombo(this, QStringLiteral("cboSalesman"));
    cboSalesman->setMinimumWidth(120);
    // The home currency is read once for the life of the window. A company without a default
    // currency gives 0, and then any document currency above 0 counts as foreign.
    FHomeCurrency = ReadCompany(database, [](TIBSQL& q) {
        return SelectInteger(q, QStringLiteral("select first 1 coalesce(DEFAULTCURRENCYID, 0) from COMPANY"), {});
    });
}

QString TfrmSalesEntry::ForeignCurrencyName(int currencyID) const
{
    // An empty name is the sign for callers that there is no rate to ask for: no currency set, or
    // the company's own.
    if (currencyID <= 0 || currencyID == FHomeCurrency)
        return QString();
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"), {currencyID});
    });
}

void TfrmSalesEntry::AskRateLater()
{
    // The currency is tested here to avoid a needless queued call, and again when that call runs,
    // because by then the customer may have changed or the window may be closing.
    if (ForeignCurrencyName(RateCurrency()).isEmpty())
        return;
    QMetaObject::invokeMethod(
        this, [this] {
            const QString currency = ForeignCurrencyName(RateCurrency());
            if (Closing() || currency.isEmpty())
                return;
            Currency rate = DocumentRate();
            // The prompt starts from the document's present rate. The setter runs when the prompt
            // was accepted with another value, so confirming the same rate leaves the document
            // untouched.
            if (AskExchangeRate(currency, rate) && rate != DocumentRate())
                RunGuarded([&] { SetDocumentRate(rate); });
            ShowDocument();
        },
        Qt::QueuedConnection);
}

void TfrmSalesEntry::SetupLookup(TSalesLookupCombo* combo, const QString& sql, const QString& newItemText, const QString& page,
                                 std::function<void(int id)> set)
{
    // The statement is kept by combo so that RefillLookup can run it again. It must select the id
    // first and the text second, as FillLookup reads them in that order.
    FLookupSQL.insert(combo, sql);
    FillLookup(combo, sql);
    combo->NewItemText = newItemText;
    combo->OnEmptyPicked = [this, combo, sql, page, set] {
        // When the new record's id comes back, the list is read again before the id is set, so
        // that the box already holds the record when the document is shown.
        CreateRecordFor(page, [this, combo, sql, set](int id) {
            FillLookup(combo, sql);
            set(id);
        });
    };
}

void TfrmSalesEntry::SetupAccountBox(TSalesLookupCombo* box, int accountType, unsigned replyMessage,
                                     std::function<void(const QString& account)> set, std::function<int()> currency)
{
    box->NewItemText = SetupText::TAX_NEW_GL_ACCOUNT.Text();
    // The page answers later: it writes the account into FAccountReply and sends replyMessage, and
    // WndProc then calls the stored setter. There is one slot for this, so a second request
    // replaces a first that is still waiting.
    box->OnEmptyPicked = [this, accountType, replyMessage, set, currency] {
        RunGuarded([&] {
            TRegisterShowPage* registry = GetRegisterShowPage();
            if (!registry)
                return;
            FPendingAccount = set;
            FAccountReplyMessage = replyMessage;
            FAccountReply.clear();
            registry->ClearParams();
            registry->SetIDText(QStringLiteral(" "));
            if (accountType > 0)
                registry->Params().Int1 = accountType;
            // The currency is asked for at the time of the pick and not when the box is set up, so
            // it follows what the document uses at that moment.
            if (currency)
                registry->Params().Int2 = currency();
            registry->Params().CallerHandle = Handle();
            registry->Params().CallerMessage = int32_t(replyMessage);
            // The page gets the address of a member and not of a local, because the answer is
            // written after this function has returned.
            registry->Params().ResultBuffer = &FAccountReply;
            registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount"));
        });
    };
}

void TfrmSalesEntry::FillAccountBox(QComboBox* box, const QString& sql, const QVariantList& params, const QString& current) const
{
    // The statement must give the account number first and its name second. The rows "1100" and
    // "Cash" become the entry "Cash - 1100", whose data is "1100".
    const QList<QPair<QString, QString>> rows = ReadCompany(FDatabase, [&](TIBSQL& q) {
        QList<QPair<QString, QString>> r;
        ExecSQLValues(q, sql, params);
        for (; !q.Eof(); q.Next())
            r.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
        return r;
    });
    const bool blocked = box->blockSignals(true);
    box->clear();
    box->addItem(QString(), QString());
    for (const auto& [number, name] : rows)
        box->addItem(name + QStringLiteral(" - ") + number, number);
    ShowAccount(box, current);
    box->blockSignals(blocked);
}

void TfrmSalesEntry::ShowAccount(QComboBox* box, const QString& account)
{
    const bool blocked = box->blockSignals(true);
    int index = box->findData(account);
    // An account the list does not offer is added under its bare number, so a stored document
    // still shows its account instead of a blank box.
    if (index < 0 && !account.isEmpty()) {
        box->addItem(account, account);
        index = box->count() - 1;
    }
    box->setCurrentIndex(std::max(0, index));
    box->blockSignals(blocked);
}

void TfrmSalesEntry::ShowFOB(QComboBox* fob, const QString& text)
{
    const bool blocked = fob->blockSignals(true);
    // The usual two in the window's language, once the language is loaded.
    if (fob->count() == 0)
        fob->addItems({QString(), LanguageForm1->LanguageText(QStringLiteral("FOBShippingPoint"), QStringLiteral("Shipping Point")),
                       LanguageForm1->LanguageText(QStringLiteral("FOBDestination"), QStringLiteral("Destination"))});
    int index = fob->findText(text);
    // Any other text the document holds is added as an entry of its own, since the box could not
    // show it otherwise. It stays in the list for later picks.
    if (index < 0) {
        fob->addItem(text);
        index = fob->count() - 1;
    }
    fob->setCurrentIndex(index);
    fob->blockSignals(blocked);
}

void TfrmSalesEntry::AddChoiceButton(QPushButton* button, QMenu* menu, QHBoxLayout* into, const char* arrowName,
                                     std::function<void(QAction*)> run)
{
    button->setFocusPolicy(Qt::NoFocus);
    // The actions are connected as they stand now, so they must be in the menu and checkable
    // before this call; one added later would do nothing when chosen.
    for (QAction* a : menu->actions()) {
        if (!a->isCheckable())
            continue;
        connect(a, &QAction::triggered, this, [this, a, button, menu, run] {
            // The check marks are made exclusive by hand. Choosing the action that is already
            // checked would toggle it off, and setting it again here keeps one action checked for
            // the button to run.
            for (QAction* other : menu->actions())
                if (other->isCheckable())
                    other->setChecked(other == a);
            button->setText(a->text());
            RunAction([&] { run(a); });
        });
    }
    // A plain click repeats the checked action, the one chosen last. If none is checked nothing
    // runs, which is why the caller checks a first one.
    connect(button, &QPushButton::clicked, this, [this, menu, run] {
        for (QAction* a : menu->actions())
            if (a->isChecked()) {
                RunAction([&] { run(a); });
                return;
            }
    });
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this,
            [button, menu](const QPoint& at) { menu->exec(button->mapToGlobal(at)); });
    into->addWidget(button);
    auto* arrow = new QToolButton(this);
    arrow->setObjectName(QString::fromLatin1(arrowName));
    arrow->setArrowType(Qt::DownArrow);
    arrow->setAutoRaise(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    connect(arrow, &QToolButton::clicked, this,
            [button, menu] { menu->exec(button->mapToGlobal(QPoint(0, button->height()))); });
    into->addWidget(arrow);
}

void TfrmSalesEntry::AddRateEdit(QLineEdit* rate)
{
    // eventFilter looks the field up in this list to refuse signs and to select the whole text on
    // entry, so the list entry and the installed filter belong together.
    FRateEdits << rate;
    rate->installEventFilter(this);
}

TfrmSalesEntry::~TfrmSalesEntry()
{
    // Destroying the children can take the focus from a field and raise editingFinished. With
    // signals blocked, no handler runs against a window that is partly gone.
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

QLabel* TfrmSalesEntry::NewLabel(const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(LabelCaption(name, text)), this);
    // The object name is more than a label for debugging: TemplateControls finds these labels
    // again by it.
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The header's fields after the number and date fill a middle column down to the end of the
// addresses, then a column on the right.
QLabel* TfrmSalesEntry::AddHeaderField(const char* labelName, const char* caption, QWidget* field)
{
    QLabel* label = NewLabel(labelName, caption);
    label->setBuddy(field);
    // The first four fields take rows 2 to 5 of columns 2 and 3, below the number and the date.
    // The fifth, k = 4, starts at row 0 of columns 4 and 5, the sixth goes to row 1, and so on
    // down.
    const int k = FHeaderRow++;
    const int row = k < 4 ? 2 + k : k - 4;
    const int column = k < 4 ? 2 : 4;
    HeaderGrid->addWidget(label, row, column);
    HeaderGrid->addWidget(field, row, column + 1);
    return label;
}

// Runs once, after the constructor has made the shared fields and layouts. The order inside
// matters: the widgets exist before they are connected, the lists are filled before the first
// display, and the language is loaded before the texts that code sets itself.
void TfrmSalesEntry::BuildWindow()
{
    // ---- the tool bar: its groups go on a further line when the window is narrow
    auto* toolbar = new TFlowLayout;
    auto* moving = new QHBoxLayout;
    auto* memorize = new QHBoxLayout;
    const auto toolButton = [this](const char* name, const char* text, const char* icon, QStyle::StandardPixmap fallback) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(text));
        b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        // A click on a tool button leaves the focus in the field being typed in, so that field
        // does not hand its text over by losing the focus.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Previousbutton = toolButton("Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = toolButton("NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    moving->addWidget(Previousbutton);
    moving->addWidget(NextButton);
    btnJurnal = toolButton("btnJurnal", "Journal", "view-financial-list", QStyle::SP_FileDialogListView);
    moving->addWidget(btnJurnal);
    MemorizeButton = new QPushButton(QStringLiteral("Get from Memorize"), this);
    MemorizeButton->setObjectName(QStringLiteral("MemorizeButton"));
    MemorizeButton->setIcon(ThemeIcon(QStringLiteral("bookmark-new"), QStyle::SP_DialogSaveButton));
    MemorizeButton->setFocusPolicy(Qt::NoFocus);
    popMemorize = new QMenu(MemorizeButton);
    popMemorize->setObjectName(QStringLiteral("popMemorize"));
    mnuCopyDetail = popMemorize->addAction(QStringLiteral("Get from Memorize"));
    mnuCopyDetail->setObjectName(QStringLiteral("mnuCopyDetail"));
    mnuSaveDetail = popMemorize->addAction(QStringLiteral("Memorize Transaction"));
    mnuSaveDetail->setObjectName(QStringLiteral("mnuSaveDetail"));
    for (QAction* a : {mnuCopyDetail, mnuSaveDetail})
        a->setCheckable(true);
    // One action has to start checked, because the button runs the checked one.
    mnuCopyDetail->setChecked(true);
    AddChoiceButton(MemorizeButton, popMemorize, memorize, "btnMemorizeMenu", [this](QAction* chosen) {
        if (chosen == mnuSaveDetail)
            MemorizeDocument();
        else
            GetFromMemorize();
    });
    toolbar->AddLayout(moving);
    toolbar->AddLayout(memorize);
    toolbar->AddLayout(ActionButtons);
    toolbar->AddStretch();
    // The printed form beside the title.
    auto* printRow = new QHBoxLayout;
    auto* lblTemplate = NewLabel("LblTemplateActivity", "Template");
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    cboTemplate->setMinimumWidth(180);
    cboTemplate->setFocusPolicy(Qt::ClickFocus);
    lblTemplate->setBuddy(cboTemplate);
    printRow->addWidget(lblTemplate);
    printRow->addWidget(cboTemplate);
    const TPreviewButton preview = NewPreviewButton(this, [this](bool toScreen) { RunAction([&] { Print(toScreen); }); });
    PriviewButton = preview.Button;
    PriviewButton->setFocusPolicy(Qt::NoFocus);
    printRow->addWidget(PriviewButton);

    // ---- the title and the stamp
    auto* titleRow = new QHBoxLayout;
    // The title stays empty here and is set from DocumentCaption after the language has been
    // loaded.
    lblTitle = NewLabel("lblTitle", "");
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblStamp = NewLabel("lblStamp", "");
    QFont stampFont = lblStamp->font();
    stampFont.setBold(true);
    stampFont.setPointSizeF(stampFont.pointSizeF() * 1.3);
    lblStamp->setFont(stampFont);
    lblStamp->setStyleSheet(QStringLiteral("color: #c0392b; border: 2px solid #c0392b; border-radius: 4px; padding: 2px 10px;"));
    lblStamp->hide();
    titleRow->addWidget(lblTitle);
    titleRow->addSpacing(24);
    titleRow->addWidget(lblStamp);
    titleRow->addStretch(1);
    titleRow->addLayout(printRow);

    // ---- the header
    auto* lblCustomer = NewLabel(CustomerLabel().first, CustomerLabel().second);
    lblCustomer->setBuddy(cboCustomer);
    HeaderGrid->addWidget(lblCustomer, 0, 0);
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(edtCustNo);
    customerRow->addWidget(cboCustomer, 1);
    lblCurrency = NewLabel("lblCustCur", "");
    customerRow->addWidget(lblCurrency);
    HeaderGrid->addLayout(customerRow, 0, 1);
    auto* checks = new TFlowLayout;
    cbCustTaxAble = new QCheckBox(QStringLiteral("Cust. is Taxable"), this);
    cbCustTaxAble->setObjectName(QStringLiteral("cbCustTaxAble"));
    cbTaxInc = new QCheckBox(QStringLiteral("Tax Inclusive"), this);
    cbTaxInc->setObjectName(QStringLiteral("cbTaxInc"));
    checks->AddWidget(cbCustTaxAble);
    checks->AddWidget(cbTaxInc);
    checks->AddLayout(HeaderChecks);
    HeaderGrid->addLayout(checks, 1, 1);
    auto* lblBillTo = NewLabel("lblBillTo", "Bill To");
    memoBillToAddress = new QPlainTextEdit(this);
    memoBillToAddress->setObjectName(QStringLiteral("memoBillToAddress"));
    // The bill-to lines are for reading: they come from BillToLines and nothing in the window
    // writes them back. The ship-to box below can be typed in.
    memoBillToAddress->setReadOnly(true);
    memoBillToAddress->setFocusPolicy(Qt::NoFocus);
    memoBillToAddress->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoBillToAddress->setFixedHeight(fontMetrics().lineSpacing() * 4 + 10);
    HeaderGrid->addWidget(lblBillTo, 2, 0, Qt::AlignTop);
    HeaderGrid->addWidget(memoBillToAddress, 2, 1, 2, 1);
    auto* lblShipTo = NewLabel(ShipToLabel().first, ShipToLabel().second);
    memoShiptoAddress = new QPlainTextEdit(this);
    memoShiptoAddress->setObjectName(QStringLiteral("memoShiptoAddress"));
    memoShiptoAddress->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoShiptoAddress->setTabChangesFocus(true);
    memoShiptoAddress->setFixedHeight(fontMetrics().lineSpacing() * 5 + 10);
    lblShipTo->setBuddy(memoShiptoAddress);
    cbLookupCustomerShipto = new QComboBox(this);
    cbLookupCustomerShipto->setObjectName(QStringLiteral("cbLookupCustomerShipto"));
    cbLookupCustomerShipto->setToolTip(QStringLiteral("pick ship to from customers"));
    cbLookupCustomerShipto->setFocusPolicy(Qt::ClickFocus);
    cbLookupCustomerShipto->setMaximumWidth(120);
    // as wide as its box allows, not as its longest customer
    cbLookupCustomerShipto->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbLookupCustomerShipto->setMinimumContentsLength(6);
    auto* shipToLabels = new QVBoxLayout;
    shipToLabels->addWidget(lblShipTo);
    shipToLabels->addWidget(cbLookupCustomerShipto);
    shipToLabels->addStretch(1);
    HeaderGrid->addLayout(shipToLabels, 4, 0);
    HeaderGrid->addWidget(memoShiptoAddress, 4, 1, 2, 1);
    auto* lblNumber = NewLabel("lblNumber", "Number");
    lblNumber->setBuddy(edtNumber);
    HeaderGrid->addWidget(lblNumber, 0, 2);
    HeaderGrid->addWidget(edtNumber, 0, 3);
    auto* lblDate = NewLabel("lblDate", "Date");
    lblDate->setBuddy(edtDate);
    HeaderGrid->addWidget(lblDate, 1, 2);
    HeaderGrid->addWidget(edtDate, 1, 3);
    // The salesman takes the next free place after any header fields added before this call,
    // because AddHeaderField counts them in FHeaderRow.
    AddHeaderField("lblSalesman", "Salesman", cboSalesman);
    HeaderGrid->setColumnStretch(1, 3);
    HeaderGrid->setColumnStretch(3, 1);
    HeaderGrid->setColumnStretch(5, 1);

    // ---- the lines
    // A double click opens a cell's search where it has one.
    DBGrid1 = NewLineGrid(this, "DBGrid1", 1, ColCount, false);
    DBGrid1->horizontalHeader()->setSectionsMovable(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setItemDelegate(new TSalesGridDelegate(this));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Adding a column stops the build here. The widths below go by position, as do ColumnFields
    // and the table in TemplateSeq, and all three have to follow the new order.
    static_assert(ColCount == 30);
    SetColumnWidths(DBGrid1, {90, 200, 60, 60, 100, 60, 40, 120, 110, 90, 90, 70, 80, 80, 80, 80,
                              80, 80, 80, 80, 80, 80, 50, 90, 90, 90, 90, 90, 90, 90});
    DBGrid1->installEventFilter(this);
    cboCustomer->installEventFilter(this);
    cboSalesman->installEventFilter(this);
    memoShiptoAddress->installEventFilter(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(DBGrid1, QString());
    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The keys set here are shown in the menu. While the grid has the focus, eventFilter handles
    // the same four combinations itself.
    const auto menuItem = [this](const char* name, const char* text, const QKeySequence& key) {
        QAction* a = PopupMenu1->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutVisibleInContextMenu(true);
        return a;
    };
    mnuNew = menuItem("mnuNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuDelete = menuItem("mnuDelete", "&Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    mnuNewItem = menuItem("mnuNewItem", "New &Item", QKeySequence(Qt::CTRL | Qt::Key_E));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    mnuPriceHistory = menuItem("mnuSalesPriceHistory", "Sales &Price History", QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(mnuNew, &QAction::triggered, this, [this] { SearchItem(); });
    connect(mnuDelete, &QAction::triggered, this, [this] { DeleteRow(); });
    connect(mnuNewItem, &QAction::triggered, this, [this] { RunGuarded([this] { NewItem(); }); });
    connect(mnuPriceHistory, &QAction::triggered, this,
            [this] { RunGuarded([this] { ShowPriceHistory(DBGrid1->currentRow()); }); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowPopupMenu(at); });
    // Double clicking opens the search of a column that has one. Other cells open their editor if
    // they may be edited, so a read-only cell such as the amount does not react.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (IsPickerColumn(column) || column == ColClosed)
            CellAction(row, column);
        else if (QTableWidgetItem* item = DBGrid1->item(row, column); item && (item->flags() & Qt::ItemIsEditable))
            DBGrid1->editItem(item);
    });
    // ShowLine makes the check mark display-only, so a click cannot switch it by itself and is
    // passed to CellAction. The blank row after the lines has nothing to close.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ColClosed && row < LineCount())
            CellAction(row, column);
    });

    // ---- under the lines
    auto* lblDescription = NewLabel("lblDescription", "Description");
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setMaxLength(2000);
    lblDescription->setBuddy(edtDescription);
    UnderGrid->addWidget(lblDescription, 0, 0);
    UnderGrid->addWidget(edtDescription, 0, 1);
    UnderGrid->setColumnStretch(1, 1);
    const auto valueLabel = [this](const QString& name) {
        auto* value = new QLabel(this);
        value->setObjectName(name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(150);
        return value;
    };
    TotalsGrid->addWidget(NewLabel("lblSubTotal", "Sub Total"), 0, 0, Qt::AlignRight);
    lblSubTotalValue = valueLabel(QStringLiteral("lblSubTotalValue"));
    TotalsGrid->addWidget(lblSubTotalValue, 0, 1);
    auto* lblDiscount = NewLabel("lblDiscount", "Discount");
    TotalsGrid->addWidget(lblDiscount, 1, 0, Qt::AlignRight);
    auto* discount = new QHBoxLayout;
    edtDiskPersen = new QLineEdit(this);
    edtDiskPersen->setObjectName(QStringLiteral("edtDiskPersen"));
    edtDiskPersen->setAlignment(Qt::AlignRight);
    edtDiskPersen->setMaxLength(60);
    edtDiskPersen->setMaximumWidth(90);
    edtDiskPersen->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9#%+\\-.,;]*")), edtDiskPersen));
    lblDiscount->setBuddy(edtDiskPersen);
    edtDiskon = new QLineEdit(this);
    edtDiskon->setObjectName(QStringLiteral("edtDiskon"));
    edtDiskon->setAlignment(Qt::AlignRight);
    edtDiskon->setMaximumWidth(150);
    discount->addWidget(edtDiskPersen);
    discount->addWidget(NewLabel("lblpersen", "% ="));
    discount->addWidget(edtDiskon);
    TotalsGrid->addLayout(discount, 1, 1);
    auto* lblFreight = NewLabel("lblFreight", "Freight");
    TotalsGrid->addWidget(lblFreight, 2, 0, Qt::AlignRight);
    edtFreight = new QLineEdit(this);
    edtFreight->setObjectName(QStringLiteral("edtFreight"));
    edtFreight->setAlignment(Qt::AlignRight);
    edtFreight->setMaximumWidth(150);
    lblFreight->setBuddy(edtFreight);
    // The stretch goes in at position 0, ahead of anything already in this layout, and pushes it
    // together with the freight box to the right edge.
    FreightExtra->insertStretch(0, 1);
    FreightExtra->addWidget(edtFreight);
    TotalsGrid->addLayout(FreightExtra, 2, 1);
    // The caption and value labels are returned through the references. Their object names are
    // built alike: lblTax1 has its figure in lblTax1Amount.
    const auto tax = [&](int row, const char* name, QLabel*& caption, QLabel*& value) {
        caption = NewLabel(name, "");
        TotalsGrid->addWidget(caption, row, 0, Qt::AlignRight);
        value = valueLabel(QString::fromLatin1(name) + QStringLiteral("Amount"));
        TotalsGrid->addWidget(value, row, 1);
    };
    tax(3, "lblTax1", lblTax1, lblTax1Amount);
    tax(4, "lblTax2", lblTax2, lblTax2Amount);
    TotalsGrid->addWidget(NewLabel("lblTotal", "Total Amount"), 5, 0, Qt::AlignRight);
    lblTotInvoice = valueLabel(QStringLiteral("lblTotInvoice"));
    QFont totalFont = lblTotInvoice->font();
    totalFont.setBold(true);
    lblTotInvoice->setFont(totalFont);
    TotalsGrid->addWidget(lblTotInvoice, 5, 1);
    auto* underLines = new QHBoxLayout;
    underLines->addLayout(UnderGrid, 3);
    underLines->addSpacing(16);
    underLines->addLayout(TotalsGrid, 2);

    LblFooter = new QLabel(this);
    LblFooter->setObjectName(QStringLiteral("LblFooter"));
    LblFooter->setWordWrap(true);
    LblFooter->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(BottomButtons);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(titleRow);
    main->addLayout(HeaderGrid);
    main->addWidget(PageControl1, 1);
    main->addLayout(underLines);
    main->addWidget(LblFooter);
    main->addLayout(buttons);

    edtNumber->installEventFilter(this);
    edtDiskPersen->installEventFilter(this);
    // editingFinished comes on Enter and again when the focus leaves, so one typed value can be
    // reported twice. The handlers compare with the document first and set nothing the second
    // time.
    connect(edtNumber, &QLineEdit::editingFinished, this, [this] { ApplyNumber(); });
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtDescription); });
    connect(edtCustNo, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtCustNo); });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtDate); });
    connect(edtDiskPersen, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtDiskPersen); });
    connect(edtDiskon, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtDiskon); });
    connect(edtFreight, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtFreight); });
    connect(cboCustomer, &QComboBox::activated, this, [this](int) { CustomerChosen(); });
    // The document is shown again whether or not the setter succeeded, so a refused choice puts
    // the box back to the salesman the document still has.
    connect(cboSalesman, &QComboBox::activated, this, [this](int) {
        const int id = cboSalesman->CurrentID();
        if (id != SalesmanID())
            RunGuarded([&] { SetSalesman(id); });
        ShowDocument();
    });
    connect(cboTemplate, &QComboBox::activated, this, [this](int) {
        const int id = cboTemplate->currentData().toInt();
        if (id != TemplateID())
            RunGuarded([&] { SetTemplateID(id); });
        ShowDocument();
    });
    connect(cbLookupCustomerShipto, &QComboBox::activated, this, [this](int) { PickShipTo(); });
    connect(memoShiptoAddress, &QPlainTextEdit::textChanged, this, [this] {
        if (FFilling)
            return;
        // No line longer than the document keeps it.
        const QStringList lines = memoShiptoAddress->toPlainText().split(QLatin1Char('\n'));
        // Just the first five lines are cut to their widths here. Surplus lines stay visible while
        // typing and are dropped by ApplyShipTo.
        QStringList cut = lines;
        for (int i = 0; i < cut.size() && i < 5; ++i)
            cut[i] = cut[i].left(ShipToWidth(i));
        if (cut != lines) {
            const bool filling = FFilling;
            // Setting the text raises textChanged again, and without the flag this handler would
            // call itself. The former value is restored because the text may be changed while an
            // outer fill is running.
            FFilling = true;
            QTextCursor cursor = memoShiptoAddress->textCursor();
            const int position = cursor.position();
            memoShiptoAddress->setPlainText(cut.join(QLatin1Char('\n')));
            cursor = memoShiptoAddress->textCursor();
            // Replacing the text moves the cursor to the start. It goes back to where it was, but
            // not past the end of the shortened text, which setPosition would not accept.
            cursor.setPosition(std::min(position, int(memoShiptoAddress->toPlainText().size())));
            memoShiptoAddress->setTextCursor(cursor);
            FFilling = filling;
        }
    });
    // clicked is used because it answers to the clerk alone; ShowTotals sets the same box with
    // setChecked, which does not raise it.
    connect(cbTaxInc, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([&] { SetInclusive(checked); });
        ShowDocument();
    });
    connect(cbCustTaxAble, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded([&] { SetTaxable(checked); });
        ShowDocument();
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { ShowCaption(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    // A new document is opened after the present one has been saved. If the save is refused, the
    // window stays on the document with its text.
    connect(btnNew, &QPushButton::clicked, this, [this] {
        if (!Save())
            return;
        RunGuarded([&] { OpenDocument(-1); });
        ShowDocument();
        edtCustNo->setFocus();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(Previousbutton, &QToolButton::clicked, this, [this] { RunAction([&] { Browse(false); }); });
    connect(NextButton, &QToolButton::clicked, this, [this] { RunAction([&] { Browse(true); }); });
    connect(btnJurnal, &QToolButton::clicked, this, [this] { RunAction([&] { ShowJournal(); }); });
    // The journal for a clerk who may read the financial reports, where the kind posts one.
    btnJurnal->setVisible(!JournalSource().isEmpty() && UserRight("FINANCIALREPORTR"));
    // The company's customers, salesmen, templates and tax letters.
    SetupLookup(cboCustomer, QStringLiteral("select ID, NAME || ' - ' || PERSONNO from PERSONDATA where PERSONTYPE = 0 and "
                                            "coalesce(SUSPENDED, 0) = 0 order by NAME"),
                NEW_CUSTOMER_ENTRY.Text(), QStringLiteral("TShowPage_Customer"), [this](int id) { SetCustomer(id); });
    SetupLookup(cboSalesman, QStringLiteral("select SALESMANID, trim(coalesce(FIRSTNAME, '') || ' ' || coalesce(LASTNAME, '')) "
                                            "from SALESMAN where coalesce(SUSPENDED, 0) = 0 order by FIRSTNAME, LASTNAME"),
                NEW_SALESMAN_ENTRY.Text(), QStringLiteral("TShowPage_Salesman"), [this](int id) { SetSalesman(id); });
    // This copies the entries of cboCustomer, so the customer list must have been filled before.
    FillShipToCustomers();
    FillTemplates();
    // The codes are joined into one text: P and S give "PS". The tax cell's editor uses these
    // letters as the set of characters it accepts.
    FTaxLetters = ReadCompany(FDatabase, [](TIBSQL& q) {
        QString letters;
        ExecSQLValues(q, QStringLiteral("select TAXCODE from TAX order by TAXCODE"), {});
        for (; !q.Eof(); q.Next())
            letters += q.Fields(0).AsString().trimmed().toUpper();
        return letters;
    });
    // The salesman by the company's choice.
    if (const TPreferenceData* preferences = GetPreferenceData())
        for (QWidget* w : {static_cast<QWidget*>(cboSalesman), static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblSalesman")))})
            SetShown(w, preferences->UseCategory);
    LanguageForm1->LoadLanguage();
    lblTitle->setText(DocumentCaption());
    // The button shows the text of the action it will run, taken after the language was loaded.
    // The ampersand is removed so that the button gets no access key.
    MemorizeButton->setText((mnuSaveDetail->isChecked() ? mnuSaveDetail : mnuCopyDetail)->text().remove(QLatin1Char('&')));
    cbLookupCustomerShipto->setPlaceholderText(
        LanguageForm1->LanguageText(QStringLiteral("ShipToPlaceholder"), QStringLiteral("Customer...")));
    // With index -1 the box shows its placeholder; index 0 would select the blank entry and hide
    // it.
    cbLookupCustomerShipto->setCurrentIndex(-1);
    cbLookupCustomerShipto->setToolTip(
        LanguageForm1->LanguageText(QStringLiteral("cbLookupCustomerShipto.Hint"), cbLookupCustomerShipto->toolTip()));
    // Esc puts back the document's number.
    RestoreOnEscape(edtNumber, [this] {
        edtNumber->setText(EnteredNumber());
        return true;
    });
    // The chain is set when all the controls exist, including those the document kind adds through
    // its own tab order lists.
    ArrangeTabOrder();
    ShowDocument();
}

void TfrmSalesEntry::FillLookup(TSalesLookupCombo* combo, const QString& sql) const
{
    // The rows are collected first and put into the box after the read has ended, so the box is
    // not touched while the query is open.
    const QList<QPair<QString, int>> rows = ReadCompany(FDatabase, [&](TIBSQL& q) {
        QList<QPair<QString, int>> r;
        ExecSQLValues(q, sql, {});
        for (; !q.Eof(); q.Next())
            r.append({q.Fields(1).AsString(), q.Fields(0).AsInteger()});
        return r;
    });
    combo->Fill(rows);
}

void TfrmSalesEntry::FillShipToCustomers()
{
    const bool blocked = cbLookupCustomerShipto->blockSignals(true);
    cbLookupCustomerShipto->clear();
    cbLookupCustomerShipto->addItem(QString(), 0);
    // The copy starts at 1 to leave out the customer box's blank entry, whose place is taken by
    // the entry with id 0 that PickShipTo ignores.
    for (int i = 1; i < cboCustomer->count(); ++i)
        cbLookupCustomerShipto->addItem(cboCustomer->itemText(i), cboCustomer->itemData(i));
    cbLookupCustomerShipto->setCurrentIndex(-1);
    cbLookupCustomerShipto->blockSignals(blocked);
}

void TfrmSalesEntry::RefillLookup(TSalesLookupCombo* combo)
{
    // Combos that were not set up through SetupLookup have no statement here and are left alone.
    // After a refill the box stands on its blank entry until its id is shown again.
    if (!FLookupSQL.contains(combo))
        return;
    FillLookup(combo, FLookupSQL.value(combo));
    if (combo == cboCustomer)
        FillShipToCustomers();
}

void TfrmSalesEntry::RefillTemplates() { FillTemplates(); }

void TfrmSalesEntry::ShowHeaderBoxes()
{
    // The list offers the customers not suspended; a stored document of a customer suspended
    // since shows its customer all the same.
    if (const int customer = CustomerID(); customer > 0 && cboCustomer->findData(customer) < 0) {
        const QString name = ReadCompany(FDatabase, [&](TIBSQL& q) {
            return SelectText(q, QStringLiteral("select NAME || ' - ' || coalesce(PERSONNO, '') from PERSONDATA where ID = ? and PERSONTYPE = 0"),
                              {customer});
        });
        if (!name.isEmpty()) {
            // The added entry is needed for ShowID just below, which would fall back to the blank
            // entry. The next refill removes it, and this method adds it again when needed.
            const QSignalBlocker blocked(cboCustomer);
            cboCustomer->addItem(name, customer);
        }
    }
    cboCustomer->ShowID(CustomerID());
    if (!KeepTyped(edtCustNo))
        edtCustNo->setText(CustomerNumber(CustomerID()));
    cboSalesman->ShowID(SalesmanID());
    {
        const bool blocked = cboTemplate->blockSignals(true);
        // A template that is not in the list gives -1, which leaves the box without a choice
        // instead of naming a wrong one.
        cboTemplate->setCurrentIndex(cboTemplate->findData(TemplateID()));
        cboTemplate->blockSignals(blocked);
    }
}

void TfrmSalesEntry::ShowHeaderLookups()
{
    // Refreshes the header boxes without rebuilding the grid, so an open cell editor survives. The
    // old value of FFilling is put back and not simply cleared, because this can run inside
    // another fill.
    const bool filling = FFilling;
    FFilling = true;
    ShowHeaderBoxes();
    ShowHeaderExtra();
    FFilling = filling;
    ShowTotals();
}

void TfrmSalesEntry::RefreshFooter(bool reload) { LblFooter->setText(FooterText(reload)); }

void TfrmSalesEntry::FillTemplates()
{
    const QList<QPair<QString, int>> rows = ReadCompany(FDatabase, [&](TIBSQL& q) {
        QList<QPair<QString, int>> r;
        ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = ? order by NAME"),
                      {TemplateType()});
        for (; !q.Eof(); q.Next())
            r.append({q.Fields(1).AsString(), q.Fields(0).AsInteger()});
        return r;
    });
    const bool blocked = cboTemplate->blockSignals(true);
    cboTemplate->clear();
    // The list has no blank entry. Which template is current is decided later by ShowHeaderBoxes.
    for (const auto& [name, id] : rows)
        cboTemplate->addItem(name, id);
    cboTemplate->blockSignals(blocked);
    FitComboToItems(cboTemplate);
}

// The clerk's order: the customer, the number and date, the kind's header fields, the address
// the goods go to, the lines, then what lies under them and the buttons.
void TfrmSalesEntry::ArrangeTabOrder()
{
    QList<QWidget*> chain{edtCustNo, cboCustomer, edtNumber, edtDate};
    chain << HeaderTabOrder() << cboSalesman << memoShiptoAddress << DBGrid1 << edtDescription;
    chain << UnderGridTabOrder() << edtDiskPersen << edtDiskon << edtFreight << btnSave << btnNew << btnClose;
    SetTabChain(chain);
}

QString TfrmSalesEntry::FooterText(bool) { return QString(); }

// This says whether the document kind has the column at all. ShowColumns asks it first, so an
// unused column stays hidden whatever the template or the preferences say.
bool TfrmSalesEntry::ColumnUsed(int column) const { return column != ColQtyControl; }

bool TfrmSalesEntry::ColumnShown(int column) const
{
    const TPreferenceData* p = GetPreferenceData();
    // Without loaded preferences every column counts as shown.
    if (!p)
        return true;
    switch (column) {
    case ColUnit: return p->MultiUnit;
    case ColDept: return p->MultiDepartment;
    case ColProject: return p->MultiProject;
    case ColWarehouse: return p->MultiWarehouse || p->WarehousePerItem;
    case ColQtyControl: return p->ControlQtyMeasurement;
    default: return true;
    }
}

// ArrangeColumns moves these to the right end one after another, so the order of this list is the
// order in which they appear there.
QList<int> TfrmSalesEntry::TrailingColumns() const { return {ColDept, ColProject, ColTaken, ColClosed}; }

QString TfrmSalesEntry::ColumnTitle(int column) const
{
    // The language key joins the grid's name and the field name: the quantity is looked up as
    // "DBGrid1.QUANTITY" and falls back to "Qty".
    return LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(ColumnFields[column][0]),
                                       QString::fromLatin1(ColumnFields[column][1]));
}

QStringList TfrmSalesEntry::CustomerAddress(int customerID) const
{
    // The lines are positional: the name, two address lines, then town, postcode and telephone
    // together, then the province. Empty ones are kept, so line i still matches ShipToWidth(i),
    // and simplified closes the gap a missing postcode would leave. An unknown customer gives an
    // empty list.
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        QStringList lines;
        ExecSQLValues(q, QStringLiteral("select NAME, ADDRESSLINE1, ADDRESSLINE2, CITY, ZIPCODE, PHONE, STATEPROV from "
                                        "PERSONDATA where ID = ?"),
                      {customerID});
        if (!q.Eof()) {
            const auto text = [&](int i) { return q.Fields(i).AsString().trimmed(); };
            lines << text(0) << text(1) << text(2)
                  << QStringList{text(3), text(4), text(5)}.join(QLatin1Char(' ')).simplified() << text(6);
        }
        return lines;
    });
}

void TfrmSalesEntry::TakeHistoryPrice(int row, Currency price, const QString&, const QString& discount)
{
    // SetCell takes cell text, as if it were typed, so the price is first turned into text. Price
    // and discount are two separate edits.
    SetCell(row, ColPrice, Amount(price));
    SetCell(row, ColDiscount, discount);
}

QPair<QString, int> TfrmSalesEntry::SourceDocument(int, int) const { return {}; }

// Returning false tells CellAction that the cell was not handled here, and its general treatment
// goes on. A kind that returns true ends the action.
bool TfrmSalesEntry::KindCellAction(int, int) { return false; }

void TfrmSalesEntry::ToggleLineClosed(int) {}

void TfrmSalesEntry::UpdatePopupMenu(int) {}

QList<TfrmSalesEntry::TTemplateControl> TfrmSalesEntry::TemplateControls() const
{
    // The first two numbers of each entry are the section and sequence of a template row, then
    // come the caption widget and the controls hidden with it. A name that finds no widget gives
    // null, and ApplyTemplateControls passes over it.
    const auto find = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    return {
        {0, 0, lblTitle, {lblTitle}, false},
        {0, 1, find("lblBillTo"), {find("lblBillTo"), memoBillToAddress}, false},
        {0, 2, find(ShipToLabel().first), {find(ShipToLabel().first), memoShiptoAddress, cbLookupCustomerShipto}, false},
        {0, 3, find("lblDate"), {find("lblDate"), edtDate}, false},
        {0, 4, find("lblNumber"), {find("lblNumber"), edtNumber}, false},
        {3, 0, find("lblSubTotal"), {find("lblSubTotal"), lblSubTotalValue}, false},
        {3, 1, find("lblDiscount"), {find("lblDiscount"), edtDiskPersen, find("lblpersen"), edtDiskon}, false},
        {3, 2, find("lblDescription"), {find("lblDescription"), edtDescription}, false},
        {3, 8, find("lblFreight"), {find("lblFreight"), edtFreight}, false},
        {3, 10, find("lblTotal"), {find("lblTotal"), lblTotInvoice}, false},
    };
}

bool TfrmSalesEntry::IsPickerColumn(int column) const
{
    // Double clicks and Ctrl+Enter both ask this. The price is included for users who may change
    // prices, since its action offers the price history and not a search.
    return column == ColItem || column == ColDept || column == ColProject || column == ColWarehouse ||
           IsReservedColumn(column) || column == ColQuoteNo || column == ColSONo || column == ColDONo ||
           column == ColSN || (column == ColPrice && MayChangePrices());
}

Currency TfrmSalesEntry::ParseAmount(const QString& text) const
{
    Currency v;
    bool tooFine = false;
    // tooFine separates a number with too many decimals from text that is no number, so the
    // message can say which it was. The exception means callers have to parse inside RunGuarded.
    if (TryParseTypedAmount(text, v, tooFine))
        return v;
    throw Exception(Format((tooFine ? ProjectResourceString::MSG_TOOMANYDECIMALS : NOT_A_NUMBER).Text(), {text.trimmed()}));
}

QStringList TfrmSalesEntry::CellChoices(int row, int column) const
{
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        QStringList choices;
        // The units are those of the line's own item, so the blank row offers none.
        if (column == ColUnit && row < LineCount()) {
            TInfo_Item item;
            item.LoadItem(q, GridLine(row).Cells[ColItem]);
            choices << item.Units();
        } else if (column == ColWarehouse) {
            // The blank first entry lets the clerk take the warehouse off a line.
            choices << QString();
            ExecSQLValues(q, QStringLiteral("select NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"), {});
            for (; !q.Eof(); q.Next())
                choices << q.Fields(0).AsString();
        }
        return choices;
    });
}

int TfrmSalesEntry::WarehouseID(const QString& name) const { return WarehouseIDOfName(FDatabase, name); }

QString TfrmSalesEntry::WarehouseName(int id) const { return WarehouseNameOfID(FDatabase, id); }

Currency TfrmSalesEntry::ConvertPrice(const QString& itemNo, Currency price, const QString& fromUnit,
                                      const QString& toUnit) const
{
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        TInfo_Item item;
        item.LoadItem(q, itemNo);
        return item.ConvertQuantity(fromUnit, toUnit, price);
    });
}

// A tax as the totals name it: its name and rate ("PPN 10%"), by its code.
QString TfrmSalesEntry::TaxCaption(const QString& code) const
{
    if (code.isEmpty())
        return QString();
    // ShowTotals asks for this after each edit, so a caption is read once per code and then kept
    // for as long as the window lives.
    if (const auto found = FTaxCaptions.constFind(code); found != FTaxCaptions.constEnd())
        return found.value();
    const QString caption = ReadCompany(FDatabase, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select TAXNAME, RATE from TAX where TAXCODE = ?"), {code});
        // The code itself is the fallback, used for a code without a TAX row or a tax without a
        // name. A missing rate leaves out the percentage instead of showing 0%.
        QString text = code;
        if (!q.Eof()) {
            const QString name = q.Fields(0).AsString().trimmed();
            const QString rate = q.Fields(1).IsNull() ? QString()
                                                      : FormatCurrUnits(QStringLiteral("#,##0.####"), q.Fields(1).AsCurrency().Raw(),
                                                                        FormatSettings()) + QLatin1Char('%');
            text = (name.isEmpty() ? code : name) + (rate.isEmpty() ? QString() : QLatin1Char(' ') + rate);
        }
        return text;
    });
    FTaxCaptions.insert(code, caption);
    return caption;
}

QString TfrmSalesEntry::TaxLineCaption(int taxID) const
{
    if (taxID <= 0)
        return QString();
    if (const auto found = FTaxLineCaptions.constFind(taxID); found != FTaxLineCaptions.constEnd())
        return found.value();
    const QString description = ReadCompany(FDatabase, [&](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select TAXDESCRIPTION from TAX where TAXID = ?"), {taxID}).trimmed();
    });
    // A description "Sales tax" becomes "Sales tax :". An empty one is remembered too, so it is
    // not queried again for each display.
    const QString caption = description.isEmpty() ? QString() : description + QStringLiteral(" :");
    FTaxLineCaptions.insert(taxID, caption);
    return caption;
}

QString TfrmSalesEntry::CustomerNumber(int customerID) const
{
    if (customerID <= 0)
        return QString();
    // The last customer asked for is kept together with the number. The header display and the
    // check in ApplyHeaderField keep asking for the same one, and a query runs when the id
    // changes.
    if (customerID != FNumberOfCustomer.first)
        FNumberOfCustomer = {customerID, ReadCompany(FDatabase, [&](TIBSQL& q) {
                                 return SelectText(q, QStringLiteral("select PERSONNO from PERSONDATA where ID = ?"), {customerID});
                             })};
    return FNumberOfCustomer.second;
}

int TfrmSalesEntry::CustomerOfNumber(const QString& number) const
{
    // The number as typed, else the same in other letter case.
    const int id = ReadCompany(FDatabase, [&](TIBSQL& q) {
        // The ordering decides between numbers that differ in letter case: with "c01" and "C01"
        // stored, typing "C01" finds the second. Without an exact match the lowest id wins.
        return SelectInteger(q, QStringLiteral("select first 1 ID from PERSONDATA where PERSONTYPE = 0 and coalesce(SUSPENDED, "
                                               "0) = 0 and upper(PERSONNO) = upper(?) order by iif(PERSONNO = ?, 0, 1), ID"),
                             {number, number});
    });
    // No match is an error and not an empty customer, so a mistyped number does not take the
    // customer off the document.
    if (id <= 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(),
                               {ProjectResourceString::STR_CUSTNO.Text() + QLatin1Char('\'') + number + QLatin1Char('\'')}));
    return id;
}

void TfrmSalesEntry::CustomerChosen()
{
    const int id = cboCustomer->CurrentID();
    // Picking the customer the document already has changes nothing, so SetCustomer does not run
    // again.
    if (id == CustomerID())
        return;
    RunGuarded([&] { SetCustomer(id); });
    ShowDocument();
}

void TfrmSalesEntry::SetShown(QWidget* control, bool shown)
{
    if (!control)
        return;
    // The wish is kept apart from what is visible now. A control shows when it is wanted and the
    // template does not hide it, and ApplyTemplateControls uses the stored wish when a template
    // releases it.
    FWantedShown[control] = shown;
    control->setVisible(shown && !FTemplateHidden.contains(control));
}

bool TfrmSalesEntry::UserRight(const char* column) const
{
    // Level 0 has every right; for the others the named column must hold 1. A missing level counts
    // as 3 and an unknown user has no right. The column name goes into the statement as it stands,
    // so it must be a fixed name of a USERS column.
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select coalesce(USERLEVEL, 3), coalesce(%1, 0) from USERS where USERID = ?")
                             .arg(QLatin1String(column)),
                      {FUserID});
        return !q.Eof() && (q.Fields(0).AsInteger() == 0 || q.Fields(1).AsInteger() == 1);
    });
}

void TfrmSalesEntry::OpenPage(const QString& page, const QString& idText, unsigned replyMessage, QString* replyBuffer)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // The parameters belong to the shared registry, so those of an earlier call are cleared before
    // new ones are set.
    registry->ClearParams();
    if (!idText.isEmpty())
        registry->SetIDText(idText);
    if (replyMessage) {
        registry->Params().CallerHandle = Handle();
        registry->Params().CallerMessage = int32_t(replyMessage);
    }
    // The buffer is written by the page later, so it must be something that outlives this call,
    // such as a member of the window.
    if (replyBuffer) {
        replyBuffer->clear();
        registry->Params().ResultBuffer = replyBuffer;
    }
    registry->ShowPage(page);
}

void TfrmSalesEntry::CreateRecordFor(const QString& page, std::function<void(int id)> fill)
{
    // The setter is stored before the page opens and waits for WM_NEW_RECORD. There is one such
    // slot, so asking for another record replaces a setter still waiting.
    FPendingField = std::move(fill);
    RunGuarded([&] { OpenPage(page, QString(), WM_NEW_RECORD); });
}

void TfrmSalesEntry::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NEW_RECORD) {
        // A record a card page created fills the field that waits for it.
        if (message.LParam > 0 && FPendingField) {
            // The setter is moved out and the slot emptied before it runs, so a request it starts
            // itself is not wiped out afterwards, and a repeated message finds nothing to fill.
            const auto fill = std::move(FPendingField);
            FPendingField = nullptr;
            RunGuarded([&] { fill(int(message.LParam)); });
            ShowDocument();
        }
        return;
    }
    // Zero means that no account is awaited, and it must be tested so that message 0 is not taken
    // for an answer. An empty reply leaves the request in place.
    if (FAccountReplyMessage && message.Msg == FAccountReplyMessage) {
        // The account the chart of accounts created fills the box that waits for it.
        const QString account = FAccountReply.trimmed();
        FAccountReply.clear();
        if (!account.isEmpty() && FPendingAccount) {
            const auto fill = std::move(FPendingAccount);
            FPendingAccount = nullptr;
            FAccountReplyMessage = 0;
            RunGuarded([&] { fill(account); });
            ShowDocument();
        }
        return;
    }
    if (message.Msg == WM_NEW_ITEM) {
        const QString itemNo = FItemReply.trimmed();
        FItemReply.clear();
        if (!itemNo.isEmpty()) {
            // The window is rebuilt before the cursor is placed, since showing the document
            // replaces the rows. If the item was refused, the cursor stays where ShowDocument put
            // it.
            const bool added = RunGuarded([&] { AppendLine(itemNo); });
            ShowDocument();
            if (added)
                DBGrid1->setCurrentCell(LineCount() - 1, NewItemColumn());
        }
        return;
    }
    TfrmActivity::WndProc(message);
}

void TfrmSalesEntry::SearchCellLater(int row, int column, const QString& seed)
{
    // The seed waits in the member until CellAction takes and clears it. The action is queued so
    // that the key or editor event that asked for the search can finish first.
    FSearchSeed = seed;
    QMetaObject::invokeMethod(this, [this, row, column] { CellAction(row, column); }, Qt::QueuedConnection);
}

void TfrmSalesEntry::LayOutForCompany()
{
    if (TPreferenceData* p = GetPreferenceData())
        ReadCompany(FDatabase, [p](TIBSQL& q) {
            p->LoadFromSQL(q);
            return 0;
        });
    // ApplyTemplateLayout does nothing when the template is unchanged. Setting -1 makes it run
    // again, because new preferences can alter the layout under the same template.
    FLayoutTemplate = -1;
    ApplyTemplateLayout();
    ShowTotals();
}

// The template's captions and visibility of the header and footer fields, then the grid.
void TfrmSalesEntry::ApplyTemplateLayout()
{
    const int templateID = TemplateID();
    // ShowDocument calls this on each display, and the check spares the queries. It also keeps the
    // column layout as it is until another template is chosen.
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    ApplyTemplateControls(templateID);
    QStringList headers;
    std::vector<int> seqs;
    for (int c = 0; c < ColCount; ++c) {
        headers << ColumnTitle(c);
        seqs.push_back(ColumnTemplateSeq(c));
    }
    ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, seqs, headers, ColReserved1);
    // The template's arrangement comes first, because ArrangeColumns moves the unit and the
    // closing columns relative to it.
    ArrangeColumns();
}

void TfrmSalesEntry::ApplyTemplateControls(int templateID)
{
    struct TRow {
        QString Caption;
        bool Visible = true;
    };
    QHash<int, TRow> rows;
    // Without a template the table stays empty, and the controls then show as designed.
    if (templateID > 0)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            // The window shows the template's label as printed; CAPTION names the row in the template's editor.
            ExecSQLValues(q, QStringLiteral("select SECTION, SEQ, coalesce(nullif(trim(DEFAULTCAPTION), ''), CAPTION), "
                                            "SCREEN from TEMPLDET where TEMPLATEID = ? and "
                                            "SECTION in (0, 1, 3, 5)"),
                          {templateID});
            // Section and sequence are packed into one key: section 3, sequence 5 becomes 3005. A
            // row whose SCREEN is null counts as visible.
            for (; !q.Eof(); q.Next())
                rows.insert(q.Fields(0).AsInteger() * 1000 + q.Fields(1).AsInteger(),
                            {q.Fields(2).AsString().trimmed(), q.Fields(3).IsNull() || q.Fields(3).AsInteger() == 1});
            return 0;
        });
    // Every governed control first as designed, then as the template has it.
    for (QWidget* hidden : FTemplateHidden)
        hidden->setVisible(FWantedShown.value(hidden, true));
    // The controls the previous template hid have just been given back their wanted state, so the
    // set starts empty for this one.
    FTemplateHidden.clear();
    // The tax lines are not hidden here, because they also depend on whether the document uses the
    // tax. ShowTotals combines these flags with that. A template without the row shows the line.
    FTaxLine1 = !rows.contains(3005) || rows.value(3005).Visible;
    FTaxLine2 = !rows.contains(3006) || rows.value(3006).Visible;
    for (const TTemplateControl& c : TemplateControls()) {
        if (!c.Caption)
            continue;
        const auto setText = [&](const QString& text) {
            // A label without a box to lead to shows no access key.
            if (auto* label = qobject_cast<QLabel*>(c.Caption))
                label->setText(label->buddy() ? text : QString(text).remove(QLatin1Char('&')));
            else if (auto* button = qobject_cast<QAbstractButton*>(c.Caption))
                button->setText(text);
        };
        const auto text = [&]() -> QString {
            if (auto* label = qobject_cast<QLabel*>(c.Caption))
                return label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(c.Caption))
                return button->text();
            return QString();
        };
        // The designed caption is saved the first time, while no template has replaced it yet.
        // Later passes would otherwise save a template's text and could not return to the design.
        if (!FDesignCaptions.contains(c.Caption))
            FDesignCaptions.insert(c.Caption, text());
        const auto found = rows.constFind(c.Section * 1000 + c.Seq);
        setText(found != rows.constEnd() && !found->Caption.isEmpty() ? found->Caption : FDesignCaptions.value(c.Caption));
        if (c.CaptionOnly || found == rows.constEnd() || found->Visible)
            continue;
        for (QWidget* w : c.Controls)
            if (w) {
                // A control not yet known to SetShown has its present state recorded before it is
                // hidden; the next template would have nothing to restore from otherwise.
                if (!FWantedShown.contains(w))
                    FWantedShown.insert(w, w->isVisibleTo(this) || !w->isHidden());
                FTemplateHidden.insert(w);
                w->hide();
            }
    }
}

// After the template's columns: the unit right after the quantity, the columns the company does
// not use hidden, and the kind's closing columns at the end in their order.
void TfrmSalesEntry::ArrangeColumns()
{
    QHeaderView* h = DBGrid1->horizontalHeader();
    // Taking the unit out from the left of the quantity shifts the quantity one place left. With
    // the unit at 3 and the quantity at 6 the target is 6, as the quantity ends at 5; with the
    // unit at 8 and the quantity at 2 the target is 3.
    h->moveSection(h->visualIndex(ColUnit), h->visualIndex(ColQuantity) + (h->visualIndex(ColUnit) < h->visualIndex(ColQuantity) ? 0 : 1));
    const QList<int> trailing = TrailingColumns();
    for (int column : trailing)
        h->moveSection(h->visualIndex(column), ColCount - 1);
    ShowColumns();
}

// The columns the template does not govern show by the company's preferences and the document.
void TfrmSalesEntry::ShowColumns()
{
    for (int c = 0; c < ColCount; ++c) {
        // The unit has a template number but follows the company's preference all the same. Other
        // columns with a template number keep the visibility the template gave them, unless the
        // kind does not use them.
        const bool templated = ColumnTemplateSeq(c) >= 0 && c != ColUnit;
        if (!ColumnUsed(c))
            DBGrid1->setColumnHidden(c, true);
        else if (!templated)
            DBGrid1->setColumnHidden(c, !ColumnShown(c));
    }
}

void TfrmSalesEntry::ShowCaption()
{
    setWindowTitle(IsNewDocument() ? NewDocumentCaption() : DocumentCaption() + QLatin1Char(' ') + StoredNumber());
    const int row = std::max(0, DBGrid1->currentRow());
    // The position is kept inside the lines. With 5 lines and the cursor on the blank sixth row it
    // shows 5 of 5; with no lines it shows 1 of 0.
    PageControl1->setTabText(0, Format(ITEMS_CAPTION.Text(), {std::min(row + 1, std::max(1, LineCount())), LineCount()}));
}

void TfrmSalesEntry::ShowAddresses()
{
    const bool filling = FFilling;
    FFilling = true;
    QStringList billTo = BillToLines();
    billTo.removeAll(QString());
    memoBillToAddress->setPlainText(billTo.join(QLatin1Char('\n')));
    // A ship-to text being typed is left alone, so a redisplay caused by another field does not
    // throw it away.
    if (!KeepTyped(memoShiptoAddress)) {
        QStringList shipTo;
        for (int i = 0; i < 5; ++i)
            if (const QString line = ShipToLine(i); !line.isEmpty())
                shipTo << line;
        memoShiptoAddress->setPlainText(shipTo.join(QLatin1Char('\n')));
        // Clearing the flag marks this text as shown and not typed, which is how KeepTyped tells
        // the two apart.
        memoShiptoAddress->document()->setModified(false);
        memoShiptoAddress->moveCursor(QTextCursor::Start);
    }
    FFilling = filling;
}

void TfrmSalesEntry::ShowDocument()
{
    // Rebuilds the whole window from the document. The flag covers the header and the rows and is
    // then cleared outright, not restored, so code that calls this within its own fill must raise
    // it again.
    FFilling = true;
    edtNumber->setText(EnteredNumber());
    ShowHeaderBoxes();
    edtDate->SetDate(DocumentDate());
    edtDescription->setText(DocumentDescription());
    // The template is applied before the lines are drawn, and ShowColumns follows because a new
    // customer or preference can change the columns even when the template has stayed the same.
    ApplyTemplateLayout();
    ShowColumns();
    // The current cell is noted before the rows are removed and taken back afterwards. When lines
    // have gone, the row is limited to the last one left.
    const int currentRow = DBGrid1->currentRow();
    const int currentColumn = DBGrid1->currentColumn();
    // The clerk typing in the grid goes on typing there: the rows shown anew close the cell
    // editor that had the focus (it goes later), so the grid takes the focus back.
    QWidget* focused = QApplication::focusWidget();
    const bool inGrid = focused && (focused == DBGrid1 || DBGrid1->isAncestorOf(focused));
    // The lines' prices and amounts show in the document's currency.
    FLineFormat = CurrencyAmountFormatOf(FDatabase, CustomerID() > 0 ? DocumentCurrencyID() : 0);
    // The rows are made anew, which destroys the cell items and any open editor. That is why
    // handlers reached from an editor queue this method instead of calling it.
    DBGrid1->setRowCount(0);
    for (int i = 0; i < LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    FFilling = false;
    EnsureEmptyRow();
    if (currentRow >= 0 && currentColumn >= 0)
        DBGrid1->setCurrentCell(std::min(currentRow, DBGrid1->rowCount() - 1), currentColumn);
    if (inGrid && isVisible())
        DBGrid1->setFocus();
    ShowAddresses();
    ShowHeaderExtra();
    ShowTotals();
    const QString stamp = StampText();
    lblStamp->setText(stamp);
    lblStamp->setVisible(!stamp.isEmpty());
    Previousbutton->setEnabled(MayBrowse());
    LblFooter->setText(FooterText(true));
}

void TfrmSalesEntry::ShowTotals()
{
    const TTotals t = Totals();
    // A tax line shows when the tax is used and the template shows its line.
    const bool tax1 = !t.Tax1Name.isEmpty() && FTaxLine1;
    const bool tax2 = !t.Tax2Name.isEmpty() && FTaxLine2;
    // Fields marked Keep hold text the clerk is still typing, and their figures are not written
    // over it. For a shown tax the document's own caption goes first, and TaxCaption is asked when
    // there is none.
    ShowTotalFigures({{.Value = lblSubTotalValue, .Amount = t.Subtotal},
                      {.Value = edtDiskPersen, .Text = t.DiscountFormula, .Keep = KeepTyped(edtDiskPersen)},
                      {.Value = edtDiskon, .Amount = t.Discount, .Keep = KeepTyped(edtDiskon)},
                      {.Value = edtFreight, .Amount = t.Freight, .Keep = KeepTyped(edtFreight)},
                      {.Value = lblTax1Amount, .Amount = t.Tax1, .Shown = tax1, .Caption = lblTax1,
                       .CaptionText = tax1 ? (t.Tax1Caption.isEmpty() ? TaxCaption(t.Tax1Name) : t.Tax1Caption) : QString()},
                      {.Value = lblTax2Amount, .Amount = t.Tax2, .Shown = tax2, .Caption = lblTax2,
                       .CaptionText = tax2 ? (t.Tax2Caption.isEmpty() ? TaxCaption(t.Tax2Name) : t.Tax2Caption) : QString()},
                      {.Value = lblTotInvoice, .Amount = t.Total}},
                     THiddenFigure::Blank);
    const bool filling = FFilling;
    FFilling = true;
    cbTaxInc->setChecked(t.Inclusive);
    cbCustTaxAble->setChecked(t.Taxable);
    // Prices can include tax only on a taxable document, so the first box is locked while the
    // second is off. TaxableEnabled can lock both.
    cbTaxInc->setEnabled(t.Taxable && t.TaxableEnabled);
    cbCustTaxAble->setEnabled(t.TaxableEnabled);
    SetShown(cbCustTaxAble, t.TaxableShown);
    FFilling = filling;
    ShowTotalsExtra();
    ShowCaption();
}

void TfrmSalesEntry::ShowLine(int row)
{
    // setItem raises cellChanged, and the flag keeps it from being handled as an edit. The row's
    // old items are deleted by setItem, so a pointer to one must not be used after this call.
    const bool filling = FFilling;
    FFilling = true;
    const TGridLine l = GridLine(row);
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(l.Cells[c]);
        // Amounts, quantities used and document references are results and cannot be typed. A line
        // taken from another document also keeps its item, and its unit unless UnitOpen allows a
        // change.
        const bool readOnly = c == ColAmount || c == ColTaken || c == ColClosed || c == ColSN || c == ColQuoteNo ||
                              c == ColSONo || c == ColDONo || c == ColInvoiceNo || c == ColWarrantyDate ||
                              (l.FromOther && (c == ColItem || (c == ColUnit && !l.UnitOpen)));
        if (readOnly)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColQuantity || c == ColPrice || c == ColAmount || c == ColTaken || c == ColQtyControl)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == ColSN && l.StockItem) {
            // The barcode mark at the cell's left edge, on white.
            item->setIcon(SerialMark());
            item->setBackground(Qt::white);
        }
        if (c == ColClosed) {
            item->setText(QString());
            // The state is drawn as a check mark that cannot be ticked directly; closing a line
            // goes through CellAction, where it can be refused.
            item->setCheckState(l.Closed ? Qt::Checked : Qt::Unchecked);
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
        if (c == ColPrice)
            SetAmountCell(item, l.Price, FLineFormat);
        else if (c == ColAmount)
            SetAmountCell(item, l.Amount, FLineFormat);
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmSalesEntry::EnsureEmptyRow()
{
    EnsureEmptyLine(DBGrid1, LineCount());
}

void TfrmSalesEntry::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    // The count is noted before the edit, because comparing it afterwards shows whether the edit
    // brought in or removed more than the line itself.
    const int before = LineCount();
    // An item number nothing has opens the item search with it; one longer than an item number
    // can be is none, without asking the database.
    if (row >= LineCount() && column == ColItem && !text.trimmed().isEmpty() &&
        (text.trimmed().size() > ItemNoLength || !ReadCompany(FDatabase, [&](TIBSQL& q) {
             return SelectItemByNo(q, text.trimmed());
         }))) {
        const bool filling = FFilling;
        // The unknown number is wiped under the flag, so that blanking the cell is not handled as
        // a second edit. The text lives on in the queued call as the search's seed.
        FFilling = true;
        item->setText(QString());
        FFilling = filling;
        QMetaObject::invokeMethod(
            this, [this, row, text] {
                DBGrid1->setCurrentCell(row, ColItem);
                FSearchSeed = text.trimmed();
                SearchItem();
            },
            Qt::QueuedConnection);
        return;
    }
    const bool accepted = RunGuarded([&] {
        // A row at or past the line count is the blank one. An item number there starts a line, an
        // empty text does nothing, and any other value goes to ValueWithoutItem, as it has no line
        // to belong to.
        if (row >= LineCount()) {
            if (column != ColItem && !text.trimmed().isEmpty())
                ValueWithoutItem();
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            AppendLine(text.trimmed());
            return;
        }
        SetCell(row, column, text);
    });
    // The refusal is remembered so that CommitOpenEditor can stop a save: the editor closes before
    // it can return a result.
    if (!accepted)
        FCellRefused = true;
    // A grouping item brings its member lines and carries them along, and a refused value may
    // have brought back what another user saved meanwhile: the window shows the whole document
    // anew.
    const bool oneLine = (LineCount() == before && !(row < before && LineCarriesOthers(row))) ||
                         (row >= before && LineCount() == before + 1);
    // With 3 lines, an edit of row 1 that leaves 3 redraws that row, and a new item in row 3 that
    // makes 4 redraws the new row. A grouping item with two members makes 6, so the document is
    // shown whole, queued because the cell editor may still be closing.
    if (!oneLine || !accepted) {
        QMetaObject::invokeMethod(this, [this] { ShowDocument(); }, Qt::QueuedConnection);
    } else if (row < LineCount()) {
        ShowLine(row);
    } else if (item) {
        const bool filling = FFilling;
        FFilling = true;
        item->setText(QString());
        FFilling = filling;
    }
    EnsureEmptyRow();
    ShowTotals();
    // This comes last, after the rows and totals are settled, so the cursor ends on the value that
    // has to be corrected.
    if (!accepted)
        ReturnToRefusedCell(DBGrid1, row, column);
}

bool TfrmSalesEntry::ApplyHeaderField(QWidget* field)
{
    // A call that comes while another field is applied or the window is filled reports success,
    // since nothing was refused. Showing a message can move the focus and raise just such a call.
    if (FApplying || FFilling)
        return true;
    TApplyingField applying(FApplying);
    bool ok = true;
    bool freightChanged = false;
    if (field == edtCustNo) {
        // A customer number typed: the customer of that number (none for an empty one).
        const QString number = edtCustNo->text().trimmed();
        // Comparing the numbers first saves the lookup and avoids setting the same customer again
        // when the clerk merely passes through the field.
        if (number == CustomerNumber(CustomerID()))
            return true;
        ok = RunGuarded([&] {
            const int id = number.isEmpty() ? 0 : CustomerOfNumber(number);
            if (id != CustomerID())
                SetCustomer(id);
        });
        ShowDocument();
        return ok;
    } else if (field == edtDescription) {
        if (edtDescription->text() != DocumentDescription())
            ok = RunGuarded([&] { SetDocumentDescription(edtDescription->text()); });
    } else if (field == edtDate) {
        // An unchanged valid date is left alone. An invalid or empty one goes on to CheckTypedDate
        // and is refused with a message.
        if (edtDate->IsValidDate() && !edtDate->IsEmpty() && edtDate->Date() == DocumentDate())
            return true;
        ok = RunGuarded([&] {
            CheckTypedDate(edtDate, false);
            SetDocumentDate(edtDate->Date());
        });
        if (!ok)
            ShowDocument();
        return ok;
    } else if (field == edtDiskPersen) {
        if (edtDiskPersen->text().trimmed() != Totals().DiscountFormula)
            ok = RunGuarded([&] { SetDiscountFormula(edtDiskPersen->text().trimmed()); });
        if (!ok)
            edtDiskPersen->setText(Totals().DiscountFormula);
    } else if (field == edtDiskon) {
        // An amount typed by hand replaces the formula.
        ok = RunGuarded([&] {
            const Currency amount = ParseAmount(edtDiskon->text());
            // The setter would replace a discount formula by a fixed amount. Leaving the field
            // with the amount unchanged must therefore not call it, or the formula would be lost
            // by tabbing through.
            if (amount != Totals().Discount)
                SetDiscountAmount(amount);
        });
        if (!ok)
            edtDiskon->setText(Amount(Totals().Discount));
    } else if (field == edtFreight) {
        ok = RunGuarded([&] {
            const Currency freight = ParseAmount(edtFreight->text());
            if (freight != Totals().Freight) {
                SetFreightAmount(freight);
                freightChanged = true;
            }
        });
        if (!ok)
            edtFreight->setText(Amount(Totals().Freight));
    } else {
        return true;
    }
    if (!ok) {
        // A refusal may follow from data that has changed elsewhere in the document, so the window
        // is shown again and not this field alone.
        ShowDocument();
        return false;
    }
    ShowTotals();
    // The freight may bring the kind's freight fields into view.
    if (freightChanged)
        ShowHeaderExtra();
    return true;
}

// The ship-to lines as typed: five at most, each cut to what the document keeps.
bool TfrmSalesEntry::ApplyShipTo()
{
    // A line missing from the text reads as empty through value(i), so deleting the last line
    // clears the stored one. The comparison uses the cut text, as a surplus beyond the width is
    // not kept and is no change.
    QStringList lines = memoShiptoAddress->toPlainText().split(QLatin1Char('\n'));
    while (lines.size() > 5)
        lines.removeLast();
    bool changed = false;
    for (int i = 0; i < 5; ++i)
        if (lines.value(i).left(ShipToWidth(i)) != ShipToLine(i))
            changed = true;
    if (!changed)
        return true;
    const bool ok = RunGuarded([&] {
        for (int i = 0; i < 5; ++i)
            SetShipToLine(i, lines.value(i).left(ShipToWidth(i)));
    });
    ShowAddresses();
    return ok;
}

// A customer picked beside the ship-to lines gives them its address.
void TfrmSalesEntry::PickShipTo()
{
    const int id = cbLookupCustomerShipto->currentData().toInt();
    if (id <= 0)
        return;
    QStringList lines = CustomerAddress(id);
    for (int i = 0; i < lines.size() && i < 5; ++i)
        lines[i] = lines[i].left(ShipToWidth(i));
    {
        const bool filling = FFilling;
        FFilling = true;
        // The text is set under the flag, so the width check on typing does not run, and
        // ApplyShipTo then hands it to the document. The lines were already cut above.
        memoShiptoAddress->setPlainText(lines.mid(0, 5).join(QLatin1Char('\n')));
        FFilling = filling;
    }
    ApplyShipTo();
    // The box returns to its placeholder, because it is a tool for copying an address and does not
    // hold a value of the document. The same customer can be picked again.
    cbLookupCustomerShipto->setCurrentIndex(-1);
    memoShiptoAddress->setFocus();
    memoShiptoAddress->moveCursor(QTextCursor::Start);
}

// A cell editor or a header field still open hands its text over before the document is saved
// or left; false when it was refused.
bool TfrmSalesEntry::CommitOpenEditor()
{
    // The line grid or another grid of the kind (the down payments used).
    HandOverCellEditors(findChildren<QTableWidget*>(), TCellHandOver::ListFirst);
    // The number is applied before the test for a refused cell, so it reaches the document even
    // when the commit stops there.
    ApplyNumber();
    if (FCellRefused)
        return false;
    // The fields are handed over one by one and the first refusal ends the commit, so the caller
    // does not go on to save. A field that was not changed passes without effect.
    for (QWidget* field : {static_cast<QWidget*>(edtCustNo), static_cast<QWidget*>(edtDescription), static_cast<QWidget*>(edtDate),
                           static_cast<QWidget*>(edtDiskPersen), static_cast<QWidget*>(edtDiskon),
                           static_cast<QWidget*>(edtFreight)})
        if (!ApplyHeaderField(field))
            return false;
    if (!ApplyField([this] { return ApplyShipTo(); }))
        return false;
    return ApplyField([this] { return CommitHeaderExtra(); });
}

// The number as typed goes to the document without apostrophes (a pasted one is dropped) and
// without the blanks around it.
void TfrmSalesEntry::ApplyNumber()
{
    QString number = edtNumber->text();
    number.remove(QLatin1Char('\''));
    number = number.trimmed();
    if (number != edtNumber->text()) {
        const bool filling = FFilling;
        FFilling = true;
        edtNumber->setText(number);
        FFilling = filling;
    }
    // EnteredNumber gives a reference into the document, so this writes the number directly.
    // Nothing is checked here and no message can come from it.
    if (number != EnteredNumber())
        EnteredNumber() = number;
}

bool TfrmSalesEntry::ApplyField(const std::function<bool()>& apply)
{
    if (FApplying || FFilling)
        return true;
    TApplyingField applying(FApplying);
    // Used for fields ApplyHeaderField does not know, such as the ship-to lines. After a refusal
    // the typed text is given up and the document's values are shown.
    const bool ok = apply();
    if (!ok)
        ShowDocumentAsHeld();
    return ok;
}

void TfrmSalesEntry::ShowDocumentAsHeld()
{
    // While this flag is up KeepTyped answers no, so even the focused field is overwritten with
    // what the document holds.
    FShowingAll = true;
    ShowDocument();
    FShowingAll = false;
}

// Only what the clerk typed since the field was last shown is kept; a field that merely has the
// focus shows the document's value.
bool TfrmSalesEntry::KeepTyped(const QWidget* field) const
{
    // A field without the focus can hold no unfinished typing. For line edits the modified mark is
    // set by typing and cleared by setText, so a field that was just filled does not count as
    // typed.
    if (FShowingAll || !field || !field->hasFocus())
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return edit->isModified();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(field))
        return memo->document()->isModified();
    return true;
}

void TfrmSalesEntry::CellRefused() { FCellRefused = true; }

void TfrmSalesEntry::CheckTypedDate(const TDateEdit* edit, bool mayBeEmpty)
{
    // An empty date passes only where the caller allows it. The exception is meant to be raised
    // inside RunGuarded.
    if (!edit->IsValidDate() || (!mayBeEmpty && edit->IsEmpty()))
        throw Exception(ProjectResourceString::MSG_INVALID_DATE.Text());
}

void TfrmSalesEntry::CellAction(int row, int column)
{
    // The call often comes from the queue, and the window may have begun to close in the meantime.
    if (Closing())
        return;
    if (row < 0)
        return;
    if (KindCellAction(row, column))
        return;
    const bool hasLine = row < LineCount();
    // The item column is handled before the test for a line, because searching for an item is the
    // way to fill the blank row. On an existing line the search replaces the item, if
    // MayChangeLineItem agrees.
    if (column == ColItem) {
        if (!hasLine || GridLine(row).Cells[ColItem].isEmpty())
            SearchItem();
        else if (MayChangeLineItem(row))
            SearchItem(true);
        return;
    }
    if (!hasLine)
        return;
    const QString current = GridLine(row).Cells[column];
    // The text typed into the cell's open editor seeds the search.
    QString seed = current;
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && DBGrid1->isAncestorOf(editor)) {
        seed = editor->text();
        // The editor gets the stored text back before it loses the focus, so closing it does not
        // commit the half-typed search text as the cell's value.
        editor->setText(current);
        DBGrid1->setFocus();
    }
    // A seed left by a key press or by SearchCellLater goes before the editor's text. It is
    // cleared at once, so it cannot turn up in the next search.
    if (!FSearchSeed.isEmpty()) {
        seed = FSearchSeed;
        FSearchSeed.clear();
    }
    QString chosen;
    int id = 0;
    bool picked = false;
    RunGuarded([&] {
        switch (column) {
        case ColDept:
            chosen = current;
            // The seed is passed on when it differs from the cell's value. An untouched cell sends
            // an empty one, so the search is not narrowed to what is already there.
            picked = SelectDepartmentNo(FDatabase, WorkTransaction(), chosen, seed == current ? QString() : seed);
            break;
        case ColProject:
            chosen = current;
            picked = SelectProjectNo(FDatabase, WorkTransaction(), LineProjectType(), chosen, seed == current ? QString() : seed);
            break;
        case ColWarehouse:
            chosen = current;
            picked = SelectWarehouse(FDatabase, WorkTransaction(), chosen, id, seed == current ? QString() : seed);
            break;
        case ColPrice: ShowPriceHistory(row); break;
        case ColClosed: ToggleLineClosed(row); break;
        case ColQuoteNo:
        case ColSONo:
        case ColDONo: {
            const auto [page, documentID] = SourceDocument(row, column);
            if (!page.isEmpty() && documentID > 0)
                OpenPage(page, QString::number(documentID));
            break;
        }
        default:
            if (IsReservedColumn(column)) {
                chosen = seed;
                // The custom fields are numbered from 1, so the first of these columns asks for
                // the values of field 1 and the last for field 10. The search starts from the
                // seed, which also holds the result.
                picked = SelectItemReservedValue(FDatabase, WorkTransaction(), column - ColReserved1 + 1, chosen);
            }
            break;
        }
    });
    // Choosing the value already there makes no edit. After a change the whole document is shown,
    // which resets the current cell, so the cell is selected again.
    if (picked && chosen != current) {
        RunGuarded([&] { SetCell(row, column, chosen); });
        ShowDocument();
        DBGrid1->setCurrentCell(row, column);
    } else if (column == ColClosed || column == ColPrice) {
        ShowDocument();
    }
}

// Enter moves to the next shown column, and from the last on to the item of the next line,
// which is added at the end.
void TfrmSalesEntry::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    // Enter passes over hidden columns and over those filled by the program, such as the amount
    // and the document numbers.
    const auto stops = [this](int c) {
        return !DBGrid1->isColumnHidden(c) && c != ColAmount && c != ColTaken && c != ColClosed && c != ColSN &&
               c != ColQuoteNo && c != ColSONo && c != ColDONo && c != ColInvoiceNo;
    };
    const int visual = DBGrid1->horizontalHeader()->visualIndex(column);
    // The search runs in visual order, since the template and ArrangeColumns move columns about.
    // The column after the current one on the screen need not have the next logical number.
    for (int v = visual + 1; v < ColCount; ++v) {
        const int next = DBGrid1->horizontalHeader()->logicalIndex(v);
        if (stops(next)) {
            DBGrid1->setCurrentCell(row, next);
            return;
        }
    }
    // No further stop was found on this line. The blank row is ensured first, so that Enter at the
    // end of the last line has a row to move to.
    EnsureEmptyRow();
    if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, ColItem);
}

// Ctrl+Del removes the current line after the clerk confirms it.
void TfrmSalesEntry::DeleteRow()
{
    const int row = DBGrid1->currentRow();
    // The item number is passed as a function, so the line is not read here for a row that may not
    // be a line.
    if (!ConfirmDeleteLine(row, LineCount(), [&] { return GridLine(row).Cells[ColItem]; }))
        return;
    RunGuarded([&] { DeleteLine(row); });
    ShowDocument();
}

bool TfrmSalesEntry::GoToFirstLine()
{
    PageControl1->setCurrentWidget(DBGrid1);
    DBGrid1->setFocus();
    DBGrid1->setCurrentCell(0, ColItem);
    return true;
}

// Returning true consumes the event, and the widget does not see it. The blocks are ordered:
// particular fields come first and the grid's keys last, and what none of them takes goes to the
// base class.
bool TfrmSalesEntry::eventFilter(QObject* watched, QEvent* event)
{
    // Delete on the customer or salesman leaves the document without it.
    if ((watched == cboCustomer || watched == cboSalesman) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // The id is tested first, so Delete on an empty box sets nothing. The key is consumed
            // either way and does not reach the box.
            RunGuarded([&] {
                if (watched == cboCustomer && CustomerID() > 0)
                    SetCustomer(0);
                else if (watched == cboSalesman && SalesmanID() > 0)
                    SetSalesman(0);
            });
            ShowDocument();
            return true;
        }
    }
    // The number takes no apostrophe.
    if (EscapeRestored(watched, event))
        return true;
    // This stops a typed apostrophe. One that comes in by pasting raises no such key text and is
    // removed by ApplyNumber.
    if (watched == edtNumber && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text().contains(QLatin1Char('\'')))
        return true;
    // A rate takes no sign, and is selected whole when entered.
    if (auto* rate = qobject_cast<QLineEdit*>(watched); rate && FRateEdits.contains(rate)) {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (text == QLatin1String("+") || text == QLatin1String("-"))
                return true;
        } else if (event->type() == QEvent::FocusIn) {
            // The selection is queued because the mouse press that gives the focus places the
            // cursor afterwards and would undo it.
            QMetaObject::invokeMethod(rate, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    // A discount formula of "0" is emptied for the clerk to type another.
    if (watched == edtDiskPersen && event->type() == QEvent::FocusIn && edtDiskPersen->text().trimmed() == QLatin1String("0"))
        edtDiskPersen->clear();
    if (watched == memoShiptoAddress) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Five lines at most: Enter on the fifth moves on.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                memoShiptoAddress->document()->blockCount() >= 5) {
                // The key is consumed so that no sixth line begins, and the focus goes on as it
                // would with Tab.
                SelectNextControl(this, true);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Switching to another program or opening a context menu also takes the focus. The
            // clerk is not done typing then, so the text is not applied yet.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ApplyField([this] { return ApplyShipTo(); });
        }
    }
    // Tabbing into the lines starts at the first column; tabbing out of them leaves the first
    // line and column selected for the next time.
    if (watched == DBGrid1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const int firstColumn = DBGrid1->horizontalHeader()->logicalIndex(0);
        // Opening a cell editor takes the focus from the grid as well, but the focus is then
        // inside the grid. That must not count as leaving, or the cursor would jump to the first
        // line while editing.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && DBGrid1->rowCount() > 0 &&
            !(event->type() == QEvent::FocusOut && DBGrid1->isAncestorOf(QApplication::focusWidget()))) {
            // Coming in keeps the current row, or takes row 0 when there is none; going out resets
            // to row 0.
            const int row = event->type() == QEvent::FocusIn ? std::max(0, DBGrid1->currentRow()) : 0;
            DBGrid1->setCurrentCell(row, firstColumn);
            if (event->type() == QEvent::FocusIn && LineCount() == 0 && EditsEmptyGridOnEntry())
                QMetaObject::invokeMethod(
                    this, [this, firstColumn] {
                        // The conditions are tested again because the call is queued: the focus
                        // may have moved on or a line may have been added before it runs.
                        if (DBGrid1->hasFocus() && LineCount() == 0)
                            DBGrid1->edit(DBGrid1->model()->index(0, firstColumn));
                    },
                    Qt::QueuedConnection);
        }
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int column = DBGrid1->currentColumn();
        const int row = DBGrid1->currentRow();
        // These keys go through RunOncePerPress, so that holding one down does not delete line
        // after line or open a search again and again.
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteRow(); });
        if (IsCtrlKey(key, Qt::Key_I))
            return RunOncePerPress(key, [this] { SearchItem(); });
        if (IsCtrlKey(key, Qt::Key_E))
            return RunOncePerPress(key, [this] { RunGuarded([this] { NewItem(); }); });
        if (IsCtrlKey(key, Qt::Key_H))
            return RunOncePerPress(key, [this, row] { RunGuarded([&] { ShowPriceHistory(row); }); });
        if ((IsCtrlKey(key, Qt::Key_Return) || IsCtrlKey(key, Qt::Key_Enter)) && IsPickerColumn(column) &&
            CtrlEnterColumns().contains(column))
            return RunOncePerPress(key, [this, row, column] { CellAction(row, column); });
        // Where the kind asks for it, the page keys step one row and stop at either end. The key
        // is consumed even when there is no row to go to, so the grid does not scroll by a page.
        if (PageKeysMoveOneLine() && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) &&
            key->modifiers() == Qt::NoModifier) {
            const int to = row + (key->key() == Qt::Key_PageDown ? 1 : -1);
            if (row >= 0 && to >= 0 && to < DBGrid1->rowCount())
                DBGrid1->setCurrentCell(to, column);
            return true;
        }
        // Page Down otherwise jumps to the blank row after the lines, ready for a new item. That
        // row has the index LineCount(), as the lines count from 0.
        if (key->key() == Qt::Key_PageDown && key->modifiers() == Qt::NoModifier) {
            EnsureEmptyRow();
            DBGrid1->setCurrentCell(LineCount(), ColItem);
            return true;
        }
        // Delete is swallowed in these two columns, so the key cannot empty a unit or a tax code.
        // The tax can still be changed in its editor.
        if (key->key() == Qt::Key_Delete && (column == ColTax || column == ColUnit))
            return true;
        // Shift+Tab from the first cell goes back to the header; Tab from the item of the empty
        // line after the lines goes on under the grid.
        const int firstColumn = DBGrid1->horizontalHeader()->logicalIndexAt(0);
        // Visual positions are compared because the columns can be moved. Without this block the
        // grid would keep the focus, as Shift+Tab moves between cells inside it.
        if (key->key() == Qt::Key_Backtab && row <= 0 &&
            DBGrid1->horizontalHeader()->visualIndex(column) <= DBGrid1->horizontalHeader()->visualIndex(firstColumn)) {
            if (QWidget* target = BacktabTarget())
                target->setFocus(Qt::BacktabFocusReason);
            else
                SelectNextControl(this, false);
            return true;
        }
        // The line count must be above 0: in an empty document Tab from the item cell is left to
        // the grid, so the clerk is not sent past the lines before entering one.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && column == ColItem && row >= LineCount() &&
            LineCount() > 0) {
            edtDescription->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (column == ColClosed && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier)
            return RunOncePerPress(key, [this, row] { CellAction(row, ColClosed); });
        if (IsPlainEnter(key)) {
            // The move is queued so that the key event is finished before the current cell
            // changes.
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
        // Typing into a department, project or warehouse cell opens its search with what was
        // typed, when the clerk's searches pop up by themselves. A custom field takes free text:
        // its values in use are offered by Ctrl+Enter or a double click.
        const QString text = key->text();
        // A printable character without Ctrl or Alt counts as typing, while the shift key and the
        // number pad are allowed. The blank row is left out because CellAction needs a line for
        // these columns.
        if (row >= 0 && row < LineCount() && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() &&
            (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier &&
            (column == ColDept || column == ColProject || column == ColWarehouse) &&
            TPreferenceData::GetAutoShowSearchForm()) {
            // The typed character becomes the search's seed. The event is consumed, so no cell
            // editor opens with the same character behind the search.
            FSearchSeed = text;
            QMetaObject::invokeMethod(this, [this, row, column] { CellAction(row, column); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}
