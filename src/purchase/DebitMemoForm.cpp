/*
 * Shows one purchase return in a window and passes what the clerk enters to the data module held
 * in FModule, which owns the return and can refuse a value. Header fields go through ApplyField
 * and grid cells through a queue that FlushCellChanges empties into CellChanged; both call the
 * module's setters under RunGuarded, and the controls are then refilled from the module by
 * ShowHeader or ShowLines. FFilling marks such a refill and FApplying a value on its way to the
 * module, so that neither is taken for new typing. Saving, moving to another return and opening a
 * line's dialog first run CommitOpenEditor, because text in an open editor has not reached the
 * module yet. The cell delegate and validators at the top limit what can be typed, and the
 * functions at the end register the pages and colour the controls.
 */
#include "purchase/DebitMemoForm.h"
#include "ui/AmountCells.h"
#include "vcl/Graphics.h"
#include "core/ItemCons.h"

#include "purchase/DebitMemo.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/DebitMemoText.h"
#include "ui/DocumentGridTemplate.h"

#include "core/DatabaseDM.h"
#include "core/DocumentStatements.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InsertSNForm.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "purchase/LastPurchasePrice.h"
#include "ui/ProjectJobSearchForm.h"
#include "ui/SearchForms.h"
#include "report/Report.h"
#include "ui/NvCompositeReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/EntryButtons.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NamedControls.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QActionGroup>
#include <QtGui/QKeyEvent>
#include <QtGui/QValidator>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>

using namespace ProjectResourceString;

namespace DebitMemoFormImpl {

// The return's number as typed or pasted: a single quote is never taken and the number keeps at
// most what its column holds.
class TReturnNumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Corrects the text in place and answers Acceptable, so the edit takes the corrected text and
    // still fires editingFinished, which is what brings the number to ApplyField. An Intermediate
    // answer would hold that signal back.
    State validate(QString& input, int& pos) const override
    {
        // Quotes left of the cursor are counted before they are removed, because the cursor must
        // move left by that many. With AB'C and the cursor at 3, one quote is counted, the text
        // becomes ABC and the cursor lands at 2.
        const int quotesBefore = int(input.left(pos).count(QLatin1Char('\'')));
        input.remove(QLatin1Char('\''));
        if (input.size() > 30)
            input.truncate(30);
        // The clamp covers the truncation above: a cursor beyond the thirtieth character of a long
        // paste is pulled back to the end of what was kept.
        pos = std::clamp(pos - quotesBefore, 0, int(input.size()));
        return Acceptable;
    }
};

// The tax cell takes the company's tax codes alone, upper-cased, each once.
class TTaxCodeValidator : public QValidator {
public:
    // The codes must be in upper case, because typed text is upper-cased before a case-sensitive
    // lookup in them. They are fixed for the life of the validator, which lasts as long as one
    // cell editor.
    TTaxCodeValidator(QObject* parent, QString codes) : QValidator(parent), FCodes(std::move(codes)) {}
    // Rebuilds the text from the accepted letters instead of refusing the keystroke, so a paste
    // keeps its usable part. With the codes PS, the input psxp becomes PS: x is no code and the
    // second p is already there.
    State validate(QString& input, int& pos) const override
    {
        QString kept;
        for (const QChar c : input.toUpper())
            if (FCodes.contains(c) && !kept.contains(c))
                kept += c;
        input = kept.left(3);
        // The cursor is only limited to the new length, not moved by the number of letters dropped
        // before it. With the codes PS, pxs and the cursor at 3 give PS with the cursor at 2.
        pos = std::clamp(pos, 0, int(input.size()));
        return Acceptable;
    }

private:
    QString FCodes;
};

// A typed semicolon is not taken in the description: it separates the number of an invoice line.
class TNoSemicolonValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        // As with the return's number, the semicolons before the cursor are counted first, so that
        // the cursor stays beside the same character after they are gone: a;b with the cursor at 3
        // becomes ab with the cursor at 2.
        const int before = int(input.left(pos).count(QLatin1Char(';')));
        input.remove(QLatin1Char(';'));
        pos = std::clamp(pos - before, 0, int(input.size()));
        return Acceptable;
    }
};

// Drops a typed semicolon where the text may carry one that was not typed (a list entry).
class TSemicolonKeyFilter : public QObject {
public:
    using QObject::QObject;
    // Works on key presses, not on the text, so choosing an entry such as 3;Paper from the list is
    // not disturbed. Returning true swallows the key before the combo box sees it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(";"))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// The cell editors of the grid: the description offers the invoice's lines, the unit the item's
// units, the tax only the company's tax codes; the texts keep to what their columns hold.
class TDebitMemoCellEditors : public QStyledItemDelegate {
public:
    // The units are asked for by row each time a unit editor opens, so they follow the item the
    // line has at that moment. The tax codes are handed over once and shared by the tax editors
    // opened later.
    TDebitMemoCellEditors(TfrmDebitMemo* form, std::function<QStringList(int row)> units, QString taxCodes)
        : QStyledItemDelegate(form), FForm(form), FUnits(std::move(units)), FTaxCodes(std::move(taxCodes))
    {
    }
    // Chooses the editor by column. The description gets a list only while the return has invoice
    // lines to pick from; otherwise it falls through to the plain line edit below with its own
    // length limit and validator.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int column = index.column();
        if (column == TfrmDebitMemo::ColDescription && !FForm->InvoiceLinePickList().isEmpty()) {
            auto* combo = new QComboBox(parent);
            // Editable, because the clerk may type a free description as well as pick an invoice
            // line.
            combo->setEditable(true);
            combo->addItems(FForm->InvoiceLinePickList());
            // An editable combo box would by default add the typed text to its list when Enter is
            // pressed, which would put a free description among the invoice lines.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->lineEdit()->setMaxLength(240);
            // A semicolon typed is dropped; the entries of the list keep theirs.
            combo->installEventFilter(new TSemicolonKeyFilter(combo));
            return combo;
        }
        if (column == TfrmDebitMemo::ColUnit) {
            // Not editable: a unit can be picked but not typed. On a row that holds no line yet
            // the unit list is empty.
            auto* combo = new QComboBox(parent);
            combo->addItems(FUnits(index.row()));
            return combo;
        }
        // The remaining columns use Qt's own editor. The limits are applied only if that editor is
        // a line edit, so another kind of editor passes through unchanged.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            if (column == TfrmDebitMemo::ColItem)
                line->setMaxLength(30);
            else if (column == TfrmDebitMemo::ColDescription) {
                line->setMaxLength(240);
                // The line edit owns its validator, so both go when the cell editor is closed and
                // nothing has to be freed here.
                line->setValidator(new TNoSemicolonValidator(line));
            } else if (column == TfrmDebitMemo::ColTax) {
                line->setMaxLength(3);
                line->setValidator(new TTaxCodeValidator(line, FTaxCodes));
            }
            else if (column >= TfrmDebitMemo::ColReserved1)
                line->setMaxLength(80);
        }
        return editor;
    }
    // Fills the editor from the cell: the editable combo box takes the text as it is, the unit box
    // must find it among its entries. A unit not in the list gives -1 from findText, which the max
    // turns into 0, so the box starts at its first unit.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            if (combo->isEditable())
                combo->setEditText(text);
            else
                combo->setCurrentIndex(std::max(0, combo->findText(text)));
            return;
        }
        // The price is edited as the bare number, not as the currency's display text.
        if (SetAmountEditorData(editor, index))
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // Writes the editor's text to the cell, which raises cellChanged and so starts the cell's way
    // to the return. For the description that text may be a whole list entry such as 3;Paper, and
    // CellChanged recognises the invoice line by the number before the semicolon.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        // A price editor left as it started changes nothing.
        if (AmountEditorUnchanged(editor, index))
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    // Shift+Tab out of the first cell's editor leaves the grid backwards.
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        // Ctrl+Enter in the item cell's editor: the item search opens with what was typed,
        // which the cell does not keep.
        if (event->type() == QEvent::KeyPress && FForm->DBGrid1->currentColumn() == TfrmDebitMemo::ColItem) {
            // The key is examined here because an open cell editor gets the key presses itself, so
            // the grid's own handling of Ctrl+Enter in the window's event filter does not see
            // them.
            auto* key = static_cast<QKeyEvent*>(event);
            auto* line = qobject_cast<QLineEdit*>(editor);
            if (line && (key->modifiers() & Qt::ControlModifier) &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                const QString typed = line->text().trimmed();
                // The row is read before the editor closes and the dialog opens, since the current
                // cell may be another one by the time the queued call runs.
                const int row = FForm->DBGrid1->currentRow();
                // RevertModelCache closes the editor without commitData, so the half-typed number
                // is not sent to the return and refused there before the search can replace it.
                Q_EMIT closeEditor(line, QAbstractItemDelegate::RevertModelCache);
                // Queued, because the search is modal and must not start while the editor that is
                // closing is still handling its key. The QPointer turns null if the window is
                // destroyed before the call runs.
                QMetaObject::invokeMethod(FForm, [form = QPointer<TfrmDebitMemo>(FForm), row, typed] {
                    if (form)
                        form->SearchCell(row, TfrmDebitMemo::ColItem, typed);
                }, Qt::QueuedConnection);
                // Swallows the key. Passed on to the base delegate, Enter would commit the editor,
                // which the step above has just avoided.
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab) {
            if (IsFirstGridCell(FForm->DBGrid1)) {
                if (auto* widget = qobject_cast<QWidget*>(editor)) {
                    // commitData comes before closeEditor so that the typed text is kept, and
                    // NoHint keeps the view from opening an editor in a neighbouring cell while
                    // the focus is on its way out of the grid.
                    Q_EMIT commitData(widget);
                    Q_EMIT closeEditor(widget, QAbstractItemDelegate::NoHint);
                }
                if (LeaveGridBackwards(FForm->DBGrid1))
                    return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    TfrmDebitMemo* FForm;
    std::function<QStringList(int row)> FUnits;
    QString FTaxCodes;
};

// Items are editable by default, so the flag is taken away for the others. The caller must put the
// result into a grid with setItem, which takes ownership of it.
QTableWidgetItem* Cell(const QString& text, bool editable, bool right)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Raises a flag for a scope and lowers it on the way out, also when the scope is left by return or
// by an exception. It sets false instead of restoring the earlier value, so an inner guard on the
// same flag would end the outer one's protection early.
struct TApplying {
    bool& Flag;
    explicit TApplying(bool& flag) : Flag(flag) { Flag = true; }
    ~TApplying() { Flag = false; }
};

} // namespace DebitMemoFormImpl

using namespace DebitMemoFormImpl;

// The order matters. The controls are built before the language is loaded into them, the callbacks
// are in place before the module connects, and the lookups are filled after the connection because
// they include the return's own vendor and warehouse. ShowHeader comes after FillLookups, since it
// selects entries by searching the filled combo boxes. A returnID of -1 stands for a new return.
TfrmDebitMemo::TfrmDebitMemo(QWidget* owner, TIBDatabase* database, int returnID, int userID)
    : TfrmActivity(owner, TOwnLayout{}), FModule(std::make_unique<TdmDebitMemo>(nullptr, returnID, userID, nullptr, database)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmDebitMemo"));
    setWindowTitle(QStringLiteral("Debit Memo"));
    setWindowIcon(ThemeIcon(QStringLiteral("edit-undo"), QStyle::SP_ArrowBack));
    resize(1040, 620);
    BuildControls();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();

    TdmDebitMemo& dm = *FModule;
    // The text passed in is ignored: the caption is built anew from the module, so ShowHeader can
    // call this with an empty string after a save or a move to another return.
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNew() ? Text("NewCaption", "New Purchase Return")
                                        : Text("Caption", "Purchase Return") + QLatin1Char(' ') + FModule->Header().InvoiceNo);
    };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}), TMsgDlgType::mtConfirmation,
                          mbYes | mbNo) == mrYes;
    };
    dm.OnConfirmReturnAll = [] {
        return MessageDlg(DebitMemoText::RETURN_ALL.Text(), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    // The clerk is put on the field the return's refusal names before its message.
    // (The window is disabled while it saves: the field takes the focus again once it is not.)
    const auto focusShown = [this](QWidget* w) {
        // A hidden widget cannot take the focus, so the field is shown first. For the warehouse,
        // the next ShowHeader decides again whether it is visible.
        w->setVisible(true);
        w->setFocus(Qt::OtherFocusReason);
        FRefusalFocus = w;
    };
    dm.OnWarehouseSetFocus = [this, focusShown] { focusShown(cboWarehouse); };
    dm.OnInvoiceNoSetFocus = [this, focusShown] { focusShown(cboInvoiceNo); };
    dm.OnFocusEditDate = [this, focusShown] { focusShown(editDate); };
    dm.OnTemplateSetFocus = [this, focusShown] { focusShown(cboTemplate); };
    // The module's line index is used as the grid row, which holds because ShowLines makes one row
    // per line in the module's order. With an index outside the rows only the grid gets the focus
    // and the current cell stays.
    dm.OnGridSetFocus = [this](int line, const QString& field) {
        DBGrid1->setFocus(Qt::OtherFocusReason);
        FRefusalFocus = DBGrid1;
        const int column = field == QLatin1String("QUANTITY") ? int(ColQty) : int(ColItem);
        if (line >= 0 && line < DBGrid1->rowCount())
            DBGrid1->setCurrentCell(line, column);
    };
    // Throwing ends the module's work on the vendor, and the message is reported by the RunGuarded
    // around the call that started it. The focus is set before that, so ApplyField sees
    // FRefusalFocus filled and leaves the focus on the vendor's name.
    dm.OnVendorSuspendedErr = [this, focusShown](const QString& message) {
        focusShown(cboVendorName);
        throw Exception(message);
    };
    dm.OnGetStatusDateEarlier = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtWarning, mbOK | mbCancel) == mrOk;
    };
    // The department warning of a save: yes goes on, no stops the save at the lines.
    const TDepartmentWarningHooks departmentWarning = DepartmentWarningHooks(this);
    dm.OnMessageConfirmWithCheckBox = departmentWarning.Confirm;
    dm.OnSetFocusComponent = departmentWarning.Focus;
    dm.OnConfirmStockShortage = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    // Makes a callback that shows a message with an OK button alone. What it returns is the state
    // of the check box, true for not showing the message again, and not a yes or no to the message
    // itself.
    const auto notice = [](TMsgDlgType type) {
        return [type](const QString& text) {
            bool dontShow = false;
            MessageDlgWithCheckBox(text, type, mbOK, S_DONOT_SHOW_MESSAGE.Text(), dontShow);
            return dontShow;
        };
    };
    dm.OnInformCost = notice(TMsgDlgType::mtInformation);
    dm.OnConfirmCreatePI = notice(TMsgDlgType::mtConfirmation);
    dm.OnPlaySound = [] { PlayDocumentSavedSound(); };
    // Guarded, so a failure to open is reported and the rest of the window is still built around
    // whatever header the module holds.
    RunGuarded([&] {
        dm.ConnectDatabase();
    });
    FillLookups();
    ShowHeader();
    FillPickList();
    AfterConstruction();
}

// The child widgets are deleted by the QWidget base after FModule, a member, is already gone.
// Their signals are blocked first, so that a focus or editing signal sent during their destruction
// cannot run a lambda that uses the module.
TfrmDebitMemo::~TfrmDebitMemo()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// Gives the English text while no language form exists yet, which is the case for BuildControls,
// since the constructor creates the language form after it.
QString TfrmDebitMemo::Text(const char* key, const char* english) const
{
    return LanguageForm1 ? LanguageForm1->LanguageText(QString::fromLatin1(key), QString::fromLatin1(english))
                         : QString::fromLatin1(english);
}


// Reads an amount written with the user's separators; empty text is zero. The thousand separator
// must go before the decimal one is turned into a point. With a point for thousands and a comma
// for decimals, 1.234,50 becomes 1234,50 and then 1234.50; the other way round both points would
// be removed, giving 123450.
Currency TfrmDebitMemo::ParseAmount(const QString& text) const
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    Currency v;
    // The message quotes the text as the clerk typed it, not the form already stripped of its
    // separators.
    if (!Currency::TryFromString(t, v))
        throw Exception(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    return v;
}

// A user without a row counts as having no right, because max over no rows is null and coalesce
// makes it 0. Only the value 1 grants the right. The column name is part of the statement text,
// since a parameter can stand for a value but not for a column.
bool TfrmDebitMemo::HasRight(const char* column) const
{
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        return SelectInteger(q, QStringLiteral("select coalesce(max(%1), 0) from USERS where USERID = ?").arg(QLatin1String(column)),
                             {FUserID}) == 1;
    });
}

// Like RunGuarded, but remembers in FCellRefused that a cell was refused. CommitOpenEditor needs
// this, because FlushCellChanges returns nothing and a save must not go on past a refused cell.
bool TfrmDebitMemo::Guarded(const std::function<void()>& action)
{
    const bool ok = RunGuarded(action);
    if (!ok)
        FCellRefused = true;
    return ok;
}

// Creates the controls, lays them out and connects them. The object names are more than labels:
// ShowHeader, ApplyTemplateLayout and ApplyColorScheme find captions by name, and ShowHeader uses
// the result without a test, so a label renamed here must be renamed there too.
void TfrmDebitMemo::BuildControls()
{
    const auto label = [this](const char* name, const char* text) { return NamedLabel(this, name, text); };
    const auto edit = [this](const char* name, int maxLength, bool right) { return NamedEdit(this, name, maxLength, right); };
    const auto combo = [this](const char* name, int width) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        if (width > 0)
            c->setMinimumWidth(width);
        return c;
    };
    lblTitle = label("lblTitle", "Purchase Return");
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);

    auto* header = new QGridLayout;
    header->addWidget(lblTitle, 0, 0, 1, 2);
    header->addWidget(label("lblVendor", "Vendor"), 1, 0);
    auto* vendor = new QHBoxLayout;
    edtVendNo = edit("edtVendNo", 30, false);
    edtVendNo->setMaximumWidth(110);
    // Esc gives a typed-over vendor number back (with nothing to give back it closes the window).
    RestoreOnEscape(edtVendNo, [this] {
        // isModified is set by typing and cleared by setText, so it tells a number typed over from
        // one that ShowHeader put there. Returning false lets Esc go on to its usual effect.
        if (!edtVendNo->isModified())
            return false;
        ShowHeader();
        return true;
    });
    cboVendorName = combo("cboVendorName", 260);
    vendor->addWidget(edtVendNo);
    vendor->addWidget(cboVendorName, 1);
    header->addLayout(vendor, 1, 1);
    txtAddress1 = label("txtAddress1", "");
    txtAddress2 = label("txtAddress2", "");
    txtAddress3 = label("txtAddress3", "");
    auto* address = new QVBoxLayout;
    address->setSpacing(0);
    for (QLabel* l : {txtAddress1, txtAddress2, txtAddress3})
        address->addWidget(l);
    header->addLayout(address, 2, 1, 2, 1);
    header->addWidget(label("lblPurchaseNo", "Invoice No."), 4, 0);
    cboInvoiceNo = combo("cboInvoiceNo", 260);
    header->addWidget(cboInvoiceNo, 4, 1);
    header->addWidget(label("lblWarehouse", "Warehouse"), 5, 0);
    cboWarehouse = combo("cboWarehouse", 160);
    header->addWidget(cboWarehouse, 5, 1, Qt::AlignLeft);
    auto* checks = new QHBoxLayout;
    cbxIsTaxable = new QCheckBox(QStringLiteral("Vendor is taxable"), this);
    cbxIsTaxable->setObjectName(QStringLiteral("cbxIsTaxable"));
    cbxInclusiveTax = new QCheckBox(QStringLiteral("Inclusive Tax"), this);
    cbxInclusiveTax->setObjectName(QStringLiteral("cbxInclusiveTax"));
    checks->addWidget(cbxIsTaxable);
    checks->addWidget(cbxInclusiveTax);
    checks->addStretch(1);
    header->addLayout(checks, 6, 1);

    header->addWidget(label("lblDMNo", "Return No."), 1, 2);
    editInvoiceNo = edit("editInvoiceNo", 30, false);
    editInvoiceNo->setValidator(new TReturnNumberValidator(editInvoiceNo));
    header->addWidget(editInvoiceNo, 1, 3);
    header->addWidget(label("lblDMDate", "Date"), 2, 2);
    editDate = new TDateEdit(this);
    editDate->setObjectName(QStringLiteral("editDate"));
    header->addWidget(editDate, 2, 3);
    header->addWidget(label("lblTemplate", "Template"), 3, 2);
    cboTemplate = combo("cboTemplate", 160);
    header->addWidget(cboTemplate, 3, 3);
    header->addWidget(label("lblFiscalDate", "Fiscal Date"), 4, 2);
    edtFiscalDate = new TDateEdit(this);
    edtFiscalDate->setObjectName(QStringLiteral("edtFiscalDate"));
    header->addWidget(edtFiscalDate, 4, 3);
    header->addWidget(label("lblTaxNo", "Fiscal No."), 5, 2);
    editTaxNo = edit("editTaxNo", 50, false);
    header->addWidget(editTaxNo, 5, 3);
    header->addWidget(label("lblRate", "Rate :"), 1, 4);
    edtRate = edit("edtRate", 0, true);
    edtRate->setMaximumWidth(120);
    header->addWidget(edtRate, 1, 5);
    header->addWidget(label("lblFiscalRate", "Fiscal Rate"), 2, 4);
    edtFiscalRate = edit("edtFiscalRate", 0, true);
    edtFiscalRate->setMaximumWidth(120);
    // Esc gives both rates of the memo back. The rates are reached by the mouse only, not by Tab.
    for (QLineEdit* rate : {edtRate, edtFiscalRate}) {
        RestoreOnEscape(rate, [this] {
            ShowRates();
            return true;
        });
        rate->setFocusPolicy(Qt::ClickFocus);
        rate->installEventFilter(this);
    }
    header->addWidget(edtFiscalRate, 2, 5);
    header->addWidget(label("lblAPAccount", "AP Account"), 3, 4);
    cboAPAccount = combo("cboAPAccount", 200);
    header->addWidget(cboAPAccount, 3, 5);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    // The lines on their tab, whose caption counts them; the tab itself takes no focus, so that
    // Tab goes from the header straight into the grid.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* tsItems = new QWidget(PageControl1);
    tsItems->setObjectName(QStringLiteral("tsItems"));
    auto* itemsLayout = new QVBoxLayout(tsItems);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(tsItems, Text("Items", "Items"));
    DBGrid1 = NewLineGrid(tsItems, "DBGrid1", 0, ColCount);
    itemsLayout->addWidget(DBGrid1);
    // The units are read from the database when a unit editor opens, by the item number the line
    // has then. The empty last row has no line behind it and gives an empty list, which the range
    // test ensures before Line is called.
    DBGrid1->setItemDelegate(new TDebitMemoCellEditors(this, [this](int row) {
        QStringList units;
        if (row < 0 || row >= FModule->LineCount())
            return units;
        const QString itemNo = FModule->Line(row).ItemNo;
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            TInfo_Item item;
            item.LoadItem(q, itemNo);
            units = item.Units();
            return 0;
        });
        return units;
    }, ReadCompany(FDatabase, [](TIBSQL& q) { return GetAllTaxCodes(q); })));
    // The widths are indexed by the Col constants, so their order must follow those constants. A
    // value left out would not fail to compile: the missing ones at the end would be zero and
    // their columns would have no width.
    const int widths[ColCount] = {100, 220, 55, 70, 110, 45, 120, 80, 80, 160, 100, 80, 40,
                                  90, 90, 90, 90, 90, 90, 90, 90, 90, 90};
    for (int c = 0; c < ColCount; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    popItem = new QMenu(DBGrid1);
    popItem->setObjectName(QStringLiteral("popItem"));
    // Adds an entry to the grid's menu with its name, key and action. The shortcut is limited to
    // the menu widget, so while the grid has the focus the key is handled once, by eventFilter,
    // and not a second time by the action.
    const auto menuItem = [this](const char* name, const char* text, const QKeySequence& key, auto action) {
        QAction* a = popItem->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    menuItem("New1", "New", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { NewLine(); });
    menuItem("Delete1", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { DeleteRow(); });
    menuItem("SerialNo1", "Serial No.", QKeySequence(Qt::CTRL | Qt::Key_O),
             [this] { EnterSerialNumbers(DBGrid1->currentRow()); });
    menuItem("PurchasePriceHistory1", "Purchase Price History", QKeySequence(Qt::CTRL | Qt::Key_H),
             [this] { ShowPriceHistory(DBGrid1->currentRow()); });
    // The entries are set each time the menu opens, because they depend on the current line. The
    // conditions match the tests at the start of EnterSerialNumbers and ShowPriceHistory, which
    // are needed there as well since keys and double clicks reach those methods without the menu.
    connect(popItem, &QMenu::aboutToShow, this, [this] {
        const int row = DBGrid1->currentRow();
        const bool line = row >= 0 && row < FModule->LineCount();
        findChild<QAction*>(QStringLiteral("Delete1"))->setEnabled(line);
        findChild<QAction*>(QStringLiteral("SerialNo1"))
            ->setEnabled(line && FModule->Line(row).ManageSN && FModule->Line(row).ItemType == 0);
        findChild<QAction*>(QStringLiteral("PurchasePriceHistory1"))
            ->setEnabled(line && FModule->Header().APInvoiceID > 0 && !FModule->IsFromItemReceipt());
    });
    // A table reports the position in the coordinates of its viewport, so it is the viewport that
    // maps it to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popItem->exec(DBGrid1->viewport()->mapToGlobal(at)); });

    auto* footer = new QGridLayout;
    footer->addWidget(label("lblDescription", "Description"), 0, 0);
    memoDescription = edit("memoDescription", 2000, false);
    memoDescription->setMinimumWidth(360);
    footer->addWidget(memoDescription, 0, 1, 1, 2);
    lblTaxIncluded = label("lblTaxIncluded", "(Tax Included)");
    footer->addWidget(lblTaxIncluded, 1, 1);
    // Makes the caption and the figure of one total row. The figure goes into the member passed by
    // reference and the caption is returned, because only the two tax captions are kept:
    // ShowTotals rewrites them with the names of the taxes.
    const auto total = [&](int row, const char* name, const char* caption, QLabel*& value, const char* valueName) {
        auto* l = label(name, caption);
        footer->addWidget(l, row, 4, Qt::AlignRight);
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(valueName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(140);
        footer->addWidget(value, row, 5);
        return l;
    };
    total(0, "lblSubTotal", "Sub Total", txtReturnAmount, "txtReturnAmount");
    lblTax1 = total(1, "lblTax1", "", txtTax1, "txtTax1");
    lblTax2 = total(2, "lblTax2", "", txtTax2, "txtTax2");
    total(3, "lblTotal", "Total", txtTotal, "txtTotal");
    footer->setColumnStretch(3, 1);

    btnPrevious = new QPushButton(QStringLiteral("&Previous"), this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnPrevious->setIcon(ThemeIcon(QStringLiteral("go-previous"), QStyle::SP_ArrowLeft));
    btnNext = new QPushButton(QStringLiteral("Ne&xt"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setIcon(ThemeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowRight));
    btnJurnal = new QPushButton(QStringLiteral("&Journal"), this);
    btnJurnal->setObjectName(QStringLiteral("btnJurnal"));
    btnJurnal->setIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogDetailedView));
    PriviewButton = new QToolButton(this);
    PriviewButton->setObjectName(QStringLiteral("PriviewButton"));
    PriviewButton->setText(QStringLiteral("Pre&view"));
    PriviewButton->setIcon(ThemeIcon(QStringLiteral("document-print-preview"), QStyle::SP_FileDialogContentsView));
    PriviewButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PriviewButton->setPopupMode(QToolButton::MenuButtonPopup);
    popPrint = new QMenu(PriviewButton);
    popPrint->setObjectName(QStringLiteral("popPrint"));
    // The group is exclusive, so checking one entry clears the others. The checked entry is what a
    // plain click on the button repeats.
    auto* group = new QActionGroup(popPrint);
    popPreview = popPrint->addAction(QStringLiteral("Pre&view"));
    popPreview->setObjectName(QStringLiteral("popPreview"));
    popPrinter = popPrint->addAction(QStringLiteral("Pr&inter"));
    popPrinter->setObjectName(QStringLiteral("popPrinter"));
    NotaRetur1 = popPrint->addMenu(QStringLiteral("Nota Retur"));
    NotaRetur1->setObjectName(QStringLiteral("NotaRetur1"));
    NotaRetur1->menuAction()->setObjectName(QStringLiteral("NotaRetur1Action"));
    for (QAction* a : {popPreview, popPrinter, NotaRetur1->menuAction()}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    popPreview->setChecked(true);
    PriviewButton->setMenu(popPrint);
    // The list of note templates is made on opening, since whether a note can be printed depends
    // on the taxes the return has at that moment.
    connect(popPrint, &QMenu::aboutToShow, this, [this] { BuildNotaReturMenu(); });
    connect(popPreview, &QAction::triggered, this, [this] {
        PriviewButton->setText(popPreview->text());
        Preview(true);
    });
    connect(popPrinter, &QAction::triggered, this, [this] {
        PriviewButton->setText(popPrinter->text());
        Preview(false);
    });
    // Repeats the kind of print chosen last. For the note, -1 is passed in place of a template
    // number because a plain click picks none.
    connect(PriviewButton, &QToolButton::clicked, this, [this] {
        if (NotaRetur1->menuAction()->isChecked())
            PrintNotaRetur(-1);
        else
            Preview(!popPrinter->isChecked());
    });
    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnJurnal);
    buttons->addWidget(PriviewButton);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addWidget(PageControl1, 1);
    main->addLayout(footer);
    main->addLayout(buttons);

    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, edtVendNo, cboVendorName, cboInvoiceNo, editInvoiceNo,
                                                       edtRate, edtFiscalRate})
        w->installEventFilter(this);

    // activated comes from the clerk's choice and not from setCurrentIndex, so refilling the
    // window does not bring the signal here. Choosing the vendor the return already has is
    // dropped, so it is not set a second time.
    connect(cboVendorName, &QComboBox::activated, this, [this](int) {
        const int id = cboVendorName->currentData().toInt();
        if (id != FModule->Header().VendorID)
            ApplyField(cboVendorName);
    });
    connect(cboInvoiceNo, &QComboBox::activated, this, [this](int index) { InvoiceChosen(index); });
    connect(cboWarehouse, &QComboBox::activated, this, [this](int) { ApplyField(cboWarehouse); });
    connect(cboTemplate, &QComboBox::activated, this, [this](int) { ApplyField(cboTemplate); });
    connect(cboAPAccount, &QComboBox::activated, this, [this](int) { ApplyField(cboAPAccount); });
    // editingFinished fires on Enter and again when the focus leaves, changed or not. ApplyField
    // therefore compares the field with the return before it sets a value.
    for (QLineEdit* e : {edtVendNo, editInvoiceNo, editTaxNo, edtRate, edtFiscalRate, memoDescription})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { ApplyField(e); });
    connect(editDate, &QLineEdit::editingFinished, this, [this] { ApplyField(editDate); });
    connect(edtFiscalDate, &QLineEdit::editingFinished, this, [this] { ApplyField(edtFiscalDate); });
    // The inner block ends the applying state before ShowHeader refills the window. If the module
    // refused the change, that refill puts the check mark back to what the return holds.
    connect(cbxIsTaxable, &QCheckBox::clicked, this, [this](bool checked) {
        {
            TApplying applying(FApplying);
            RunGuarded([&] { FModule->SetIsTaxable(checked); });
        }
        ShowHeader();
    });
    connect(cbxInclusiveTax, &QCheckBox::clicked, this, [this](bool checked) {
        {
            TApplying applying(FApplying);
            RunGuarded([&] { FModule->SetInclusiveTax(checked); });
        }
        ShowHeader();
    });
    // A cell's text goes to the return after the grid has finished committing its editor: what
    // the return asks or refuses in a message box may take the editor away, and the grid must
    // not be left holding it.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) {
        // ShowLine and ShowLines also raise cellChanged while they fill the cells; without this
        // test the return's own values would be sent back to it as typing.
        if (FFilling)
            return;
        QTableWidgetItem* item = DBGrid1->item(r, c);
        // The text is copied now, because the grid may be rebuilt before the queued call runs and
        // the item would then be gone.
        FCellChanges.push_back({r, c, item ? item->text() : QString()});
        QMetaObject::invokeMethod(this, [this] { FlushCellChanges(); }, Qt::QueuedConnection);
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == ColItem || column == ColDept || column == ColProject || column == ColJob || column == ColWarehouse ||
            column >= ColReserved1 || column == ColDescription)
            SearchCell(row, column, QString());
        else if (column == ColPrice)
            ShowPriceHistory(row);
        else if (column == ColSN)
            EnterSerialNumbers(row);
    });
    // The totals are refreshed on each move because the tab's caption includes the position of the
    // current line.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column, int previousRow, int previousColumn) {
        ShowTotals();
        // Leaving the description of the empty line after the return's lines: the lines are
        // done, Save & Close takes the focus.
        if (!FFilling && DBGrid1->hasFocus() && row == previousRow && previousColumn == ColDescription &&
            column != ColDescription && FModule->LineCount() > 0 && row >= FModule->LineCount())
            QMetaObject::invokeMethod(this, [this] {
                // The call is queued, so the window may have begun to close in the meantime.
                if (!Closing())
                    btnSave->setFocus();
            }, Qt::QueuedConnection);
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (Save())
            close();
    });
    // The current return must be saved before the module opens an empty one with -1. A failed save
    // leaves the window as it is, with the clerk's work still in it.
    connect(btnNew, &QPushButton::clicked, this, [this] {
        if (!Save())
            return;
        RunGuarded([&] { FModule->OpenReturn(-1); });
        // Forgets the applied layout, so ShowHeader lays the window out again even if the new
        // return has the same template as the one before.
        FLayoutTemplate = -1;
        ShowHeader();
        FillPickList();
        edtVendNo->setFocus();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Navigate(true); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Navigate(false); });
    connect(btnJurnal, &QPushButton::clicked, this, [this] { ShowJournal(); });
    // Printing belongs to those who may create or edit returns; going back to earlier returns
    // to those who may view or edit them.
    PriviewButton->setEnabled(HasRight("DMC") || HasRight("DME"));
    btnPrevious->setEnabled(HasRight("DMV") || HasRight("DME"));
}

// The vendors, warehouses and templates the window offers.
void TfrmDebitMemo::FillLookups()
{
    // Fills the lists that do not depend on the chosen vendor. Each entry carries its ID as data,
    // by which ShowHeader selects it; the vendor and warehouse lists begin with a blank entry,
    // which is what an ID not found falls back to.
    ReadCompany(FDatabase, [&](TIBSQL& q) {
        cboVendorName->addItem(QString(), 0);
        // Suspended vendors are left out, except the one this return already has, so that the
        // header can still show its name. The warehouse query below follows the same rule.
        ExecSQLValues(q, QStringLiteral("select ID, NAME, PERSONNO from PERSONDATA where PERSONTYPE = 1 and "
                                        "(coalesce(SUSPENDED, 0) = 0 or ID = ?) order by NAME"),
                      {FModule->Header().VendorID});
        for (; !q.Eof(); q.Next())
            cboVendorName->addItem(q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString(),
                                   q.Fields(0).AsInteger());
        q.Close();
        cboWarehouse->addItem(QString(), -1); // none: warehouse 0 is the one a company is made with
        ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 or "
                                        "WAREHOUSEID = ? order by NAME"),
                      {FModule->Header().WarehouseID});
        for (; !q.Eof(); q.Next())
            cboWarehouse->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        q.Close();
        ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = 7 order by NAME"), {});
        for (; !q.Eof(); q.Next())
            cboTemplate->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        q.Close();
        FitComboToItems(cboTemplate);
        return 0;
    });
}

// The vendor's documents; "None" (a return without invoice) where the company lets returns go
// beyond invoices and a vendor is chosen.
void TfrmDebitMemo::FillInvoices()
{
    // Builds the invoice list, whose data tells InvoiceChosen what an entry means: 0 for the blank
    // one, -1 for a return without invoice, otherwise the invoice's ID. It is filled anew with
    // each ShowHeader because the choices depend on the vendor.
    const TDebitMemoHeader& h = FModule->Header();
    cboInvoiceNo->clear();
    cboInvoiceNo->addItem(QString(), 0);
    // A return tied to an invoice is not offered None directly; the clerk must first clear the
    // invoice, after which the entry appears.
    if (h.VendorID > 0 && FModule->AllowReturnBeyondInvoice() && (h.APInvoiceID <= 0 || h.WithoutPI))
        cboInvoiceNo->addItem(Text("None", "None"), -1);
    std::vector<TdmDebitMemo::TInvoiceChoice> choices;
    RunGuarded([&] { choices = FModule->InvoiceChoices(); });
    for (const auto& c : choices)
        cboInvoiceNo->addItem(c.InvoiceNo + QStringLiteral("  ") +
                                  FormatDateTime(FormatSettings().ShortDateFormat, c.InvoiceDate) +
                                  (c.ItemReceipt ? QStringLiteral("  RI") : QString()),
                              c.APInvoiceID);
    if (h.WithoutPI && h.APInvoiceID <= 0)
        cboInvoiceNo->setCurrentIndex(std::max(0, cboInvoiceNo->findData(-1)));
    else {
        int index = cboInvoiceNo->findData(h.APInvoiceID);
        // The return's own invoice may not be among the choices. It is then added under its stored
        // number, so that the box shows it and does not fall back to the blank entry.
        if (index < 0 && h.APInvoiceID > 0) {
            cboInvoiceNo->addItem(h.SourceNo, h.APInvoiceID);
            index = cboInvoiceNo->count() - 1;
        }
        cboInvoiceNo->setCurrentIndex(std::max(0, index));
    }
}

// Selects the module's account, or the first entry when that account is not in the list.
// ShowHeader relies on this difference when it decides whether the box is worth showing.
void TfrmDebitMemo::FillAPAccounts()
{
    cboAPAccount->clear();
    std::vector<std::pair<QString, QString>> accounts;
    RunGuarded([&] { accounts = FModule->APAccountChoices(); });
    for (const auto& [account, name] : accounts)
        cboAPAccount->addItem(name, account);
    cboAPAccount->setCurrentIndex(std::max(0, cboAPAccount->findData(FModule->APAccount())));
}

void TfrmDebitMemo::FillPickList()
{
    FPickList.clear();
    std::vector<TDebitMemoSourceLine> lines;
    RunGuarded([&] { lines = FModule->SourceLines(); });
    for (const TDebitMemoSourceLine& s : lines)
        FPickList << QStringLiteral("%1;%2").arg(s.Number).arg(s.Description.isEmpty() ? s.ItemNo : s.Description);
}

// Turns the chosen entry's data into a call on the module. -1 makes it a return without invoice;
// the blank entry takes that state away again if it was set; the remaining entries set the
// invoice, where the blank one gives 0, meaning none.
void TfrmDebitMemo::InvoiceChosen(int index)
{
    const int data = cboInvoiceNo->itemData(index).toInt();
    {
        TApplying applying(FApplying);
        RunGuarded([&] {
            if (data == -1)
                FModule->SetWithoutInvoice(true);
            else if (data <= 0 && FModule->Header().WithoutPI)
                FModule->SetWithoutInvoice(false);
            else
                FModule->SetInvoiceID(std::max(0, data));
        });
    }
    ShowHeader();
    // The source lines come from the invoice, so the pick list is rebuilt after the change and not
    // before it.
    FillPickList();
}

// Refills the window from the module, which also overwrites whatever a field held after a refused
// value. FFilling is raised over the header part; the lines are shown after it is lowered, since
// ShowLines and ShowLine raise it for themselves. The vendor's address and currency symbol are
// read from the database with each call.
void TfrmDebitMemo::ShowHeader()
{
    FFilling = true;
    const TDebitMemoHeader& h = FModule->Header();
    cboVendorName->setCurrentIndex(std::max(0, cboVendorName->findData(h.VendorID)));
    QString personNo, addresses[3];
    if (h.VendorID > 0)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("select PERSONNO, ADDRESSLINE1, ADDRESSLINE2, trim(coalesce(CITY, '') || ' ' || "
                                            "coalesce(STATEPROV, '') || ' ' || coalesce(COUNTRY, '')) from PERSONDATA "
                                            "where ID = ?"),
                          {h.VendorID});
            if (!q.Eof()) {
                personNo = q.Fields(0).AsString();
                for (int k = 0; k < 3; ++k)
                    addresses[k] = q.Fields(1 + k).AsString();
            }
            return 0;
        });
    // The lines' prices and amounts show in the return's currency.
    FLineFormat = CurrencyAmountFormat(h.CurrencyID > 0 ? ReadCompany(FDatabase, [&](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select CURRENCYSYMBOL from CURRENCY where CURRENCYID = ?"), {h.CurrencyID});
    })
                                                        : QString());
    edtVendNo->setText(personNo);
    txtAddress1->setText(addresses[0]);
    txtAddress2->setText(addresses[1]);
    txtAddress3->setText(addresses[2]);
    // The number being typed is kept in EnteredNo, apart from the stored one in
    // Header().InvoiceNo. HasUnsavedWork finds a renumbered return by comparing the two.
    editInvoiceNo->setText(FModule->EnteredNo);
    editDate->SetDate(h.InvoiceDate);
    edtFiscalDate->SetDate(h.TaxDate);
    editTaxNo->setText(h.TaxNo);
    memoDescription->setText(h.Description);
    cboWarehouse->setCurrentIndex(std::max(0, cboWarehouse->findData(h.WarehouseID)));
    cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(h.TemplateID)));
    cbxIsTaxable->setChecked(h.IsTaxable);
    cbxInclusiveTax->setChecked(h.InclusiveTax);
    cbxInclusiveTax->setEnabled(h.IsTaxable);
    // The tax boxes belong to a vendor with a tax, the fiscal fields to a taxable return.
    const TInfo_PI& info = FModule->SourceInfo();
    // The database is asked only when there is a vendor. A return already marked taxable keeps its
    // boxes visible below even if the vendor has no tax now, so that the mark can still be seen
    // and removed.
    const bool vendorTaxes = h.VendorID > 0 && ReadCompany(FDatabase, [&](TIBSQL& q) {
        return SelectExists(q, QStringLiteral("select 1 from PERSONDATA where ID = ? and (TAX1ID is not null or TAX2ID is "
                                              "not null)"),
                            {h.VendorID});
    });
    cbxIsTaxable->setVisible(vendorTaxes || h.IsTaxable);
    cbxInclusiveTax->setVisible(vendorTaxes || h.IsTaxable);
    for (QWidget* w : std::initializer_list<QWidget*>{findChild<QLabel*>(QStringLiteral("lblFiscalDate")), edtFiscalDate,
                                                       findChild<QLabel*>(QStringLiteral("lblTaxNo")), editTaxNo})
        w->setVisible(h.IsTaxable);
    // Rates belong to a vendor in another currency; they are typed only without an invoice.
    const TPreferenceData* prefs = GetPreferenceData();
    // Without a known home currency the return's own stands in for it, so the comparison below
    // finds no difference and the rates stay hidden. With home 0 and currency 2, home becomes 2
    // and foreign is false.
    const int home = info.HomeCurrencyID > 0 ? info.HomeCurrencyID : h.CurrencyID;
    const bool foreign = h.VendorID > 0 && h.CurrencyID > 0 && h.CurrencyID != home;
    for (QWidget* w : std::initializer_list<QWidget*>{findChild<QLabel*>(QStringLiteral("lblRate")), edtRate,
                                                       findChild<QLabel*>(QStringLiteral("lblFiscalRate")), edtFiscalRate})
        w->setVisible(foreign);
    edtRate->setReadOnly(!h.WithoutPI);
    edtRate->setFrame(h.WithoutPI);
    edtFiscalRate->setEnabled(h.WithoutPI);
    // The rates' captions come with their values, whatever the template named the labels.
    findChild<QLabel*>(QStringLiteral("lblRate"))->setText(Text("RateCaption", "Rate") + QStringLiteral(" :"));
    findChild<QLabel*>(QStringLiteral("lblFiscalRate"))->setText(Text("FiscalRateCaption", "Fiscal Rate"));
    ShowRates();
    // The payable account is chosen only without an invoice, and only when there is a choice.
    bool apShown = false;
    // One account in the list is still a choice when it is not the one the return has: showing the
    // box then lets the clerk change to it. With that same account as the only entry the box would
    // offer nothing and stays hidden.
    if (h.WithoutPI) {
        FillAPAccounts();
        apShown = cboAPAccount->count() > 1 ||
                  (cboAPAccount->count() == 1 && cboAPAccount->itemData(0).toString() != FModule->APAccount());
    }
    findChild<QLabel*>(QStringLiteral("lblAPAccount"))->setVisible(apShown);
    cboAPAccount->setVisible(apShown);
    // The warehouse belongs either to the whole return or to its lines. This condition and the one
    // that shows the warehouse column in ApplyTemplateLayout exclude each other through
    // WarehousePerItem; with no preferences loaded both stay hidden.
    const bool documentWarehouse = prefs && prefs->MultiWarehouse && !prefs->WarehousePerItem;
    findChild<QLabel*>(QStringLiteral("lblWarehouse"))->setVisible(documentWarehouse);
    cboWarehouse->setVisible(documentWarehouse);
    // Runs while FFilling is still raised, since it empties and refills the box.
    FillInvoices();
    FFilling = false;
    // The layout comes before the lines, so that the columns are placed before their cells are
    // filled. ShowLines in turn comes before the totals, whose counter reads the grid's current
    // row.
    ApplyTemplateLayout();
    ShowLines();
    ShowTotals();
    if (FModule->OnSetCaptionForm)
        FModule->OnSetCaptionForm(QString());
}

// Rebuilds the whole grid from the module, with one row for each line and one empty row after
// them: three lines give four rows. Other methods rely on this, taking a row at or beyond
// LineCount for the empty one.
void TfrmDebitMemo::ShowLines()
{
    const bool filling = FFilling;
    FFilling = true;
    // The position is read before the rows are removed, because setRowCount(0) leaves the grid
    // without a current cell.
    const int row = DBGrid1->currentRow(), column = DBGrid1->currentColumn();
    // The lines are shown anew under the clerk's hands: the grid keeps the focus and a cell
    // editor that was open (Tab or Enter opened the next cell's) opens again on what the line
    // holds now.
    QWidget* focused = QApplication::focusWidget();
    // An open cell editor has the focus itself and is a descendant of the grid, which is how it is
    // told from the grid having the focus.
    const bool editing = focused && focused != DBGrid1 && DBGrid1->isAncestorOf(focused);
    const bool inGrid = editing || focused == DBGrid1;
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    // The empty last row takes a new line.
    DBGrid1->insertRow(DBGrid1->rowCount());
    // Only the item and the description can start a line, so the other cells of the empty row are
    // not editable. CellChanged has a way to add a line for just these two columns.
    for (int c = 0; c < ColCount; ++c)
        DBGrid1->setItem(DBGrid1->rowCount() - 1, c,
                         Cell(QString(), c == ColItem || c == ColDescription, false));
    FFilling = filling;
    // After a deletion the old row may lie beyond the end. With the current cell on row 3 and only
    // rows 0 to 2 left, the cursor goes to row 2 in the same column.
    if (row >= 0 && column >= 0)
        DBGrid1->setCurrentCell(std::min(row, DBGrid1->rowCount() - 1), column);
    if (inGrid && isVisible()) {
        DBGrid1->setFocus();
        // Opens the editor again only where the cell still allows it; a price, for example, may
        // have become read-only with the invoice just chosen.
        if (QTableWidgetItem* item = DBGrid1->currentItem(); editing && item && (item->flags() & Qt::ItemIsEditable))
            DBGrid1->editItem(item);
    }
}

// Refills one row from the module's line; the row must exist in both. It is used alone after a
// change that does not add or remove lines, which spares rebuilding the grid.
void TfrmDebitMemo::ShowLine(int row)
{
    // The earlier value is kept and put back at the end. ShowLines calls this with FFilling
    // already raised, and setting it to false here would let the next row's cells pass for typing.
    const bool filling = FFilling;
    FFilling = true;
    const TDebitMemoLine& l = FModule->Line(row);
    QString texts[ColCount];
    texts[ColItem] = l.ItemNo;
    texts[ColDescription] = l.Description;
    texts[ColUnit] = l.ItemUnit;
    texts[ColQty] = Amount(l.Quantity);
    texts[ColPrice] = Amount(l.BrutoUnitPrice);
    texts[ColTax] = l.TaxCodes;
    texts[ColAmount] = Amount(l.ExtAmount());
    texts[ColDept] = CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", l.DeptID);
    texts[ColProject] = CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", l.ProjectID);
    texts[ColJob] = CodeOfID(FDatabase, "PROJECTJOB", "DESCRIPTION", "ID", l.JobID);
    texts[ColWarehouse] = WarehouseNameOfID(FDatabase, l.WarehouseID);
    // A control quantity of zero is shown as an empty cell, unlike the quantity, which goes
    // through Amount whatever its value.
    texts[ColQtyControl] = l.QtyControl.Raw() == 0 ? QString() : Amount(l.QtyControl);
    texts[ColSN] = l.Serials.join(QStringLiteral(", "));
    for (int k = 0; k < 10; ++k)
        texts[ColReserved1 + k] = l.ItemReserved[size_t(k)];
    const bool receipt = FModule->IsFromItemReceipt();
    // A line of stock shows the barcode mark at the serial-number cell's left edge, on white;
    // the numbers it sends back are read from the cell's hint.
    const bool serialMark = l.ItemType == 0 && !l.ItemNo.isEmpty();
    if (serialMark)
        texts[ColSN].clear();
    // The price is read-only while the return is made from an item receipt. Amount, serial numbers
    // and control quantity are results or are entered elsewhere, so they take no typing either.
    for (int c = 0; c < ColCount; ++c) {
        // The job is chosen, never typed.
        const bool editable = c != ColAmount && c != ColSN && c != ColQtyControl && c != ColJob && !(c == ColPrice && receipt);
        QTableWidgetItem* item =
            Cell(texts[c], editable, c == ColQty || c == ColPrice || c == ColAmount || c == ColQtyControl);
        if (c == ColSN && serialMark) {
            // The icon is made once and shared by the rows, since this runs for each line at each
            // refill.
            static const QIcon mark = ThemeIcon(QStringLiteral("view-barcode"), QStyle::SP_FileDialogListView);
            item->setIcon(mark);
            item->setBackground(Qt::white);
            item->setToolTip(l.Serials.join(QStringLiteral(", ")));
        }
        if (c == ColPrice)
            SetAmountCell(item, l.BrutoUnitPrice, FLineFormat);
        else if (c == ColAmount)
            SetAmountCell(item, l.ExtAmount(), FLineFormat);
        // The grid takes ownership of the new item and deletes the one that was in the cell, so
        // pointers to cell items must not be kept across this call.
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

// Shows the amounts the module has worked out; nothing is summed here. The tax captions are taken
// from the source's tax names, and a tax that does not apply is blanked together with its caption.
void TfrmDebitMemo::ShowTotals()
{
    const TDebitMemoHeader& h = FModule->Header();
    const TInfo_PI& info = FModule->SourceInfo();
    // A tax shows while the return is taxable and it has an amount or a line carries its code.
    const auto taxShown = [&](const QString& code, Currency amount) {
        return TaxLineShown(h.IsTaxable, code, amount, FModule->LineCount(),
                            [&](int i) { return FModule->Line(i).TaxCodes; });
    };
    ShowTotalFigures({{.Value = txtReturnAmount, .Amount = h.InvoiceAmount},
                      {.Value = txtTax1, .Amount = h.Tax1DocAmount, .Shown = taxShown(info.Tax1Code, h.Tax1DocAmount),
                       .Caption = lblTax1, .CaptionText = info.Tax1Name + QStringLiteral(" :")},
                      {.Value = txtTax2, .Amount = h.Tax2DocAmount, .Shown = taxShown(info.Tax2Code, h.Tax2DocAmount),
                       .Caption = lblTax2, .CaptionText = info.Tax2Name + QStringLiteral(" :")},
                      {.Value = txtTotal, .Amount = FModule->ReturnTotal()}},
                     THiddenFigure::Blank);
    lblTaxIncluded->setVisible(h.InclusiveTax);
    const int count = FModule->LineCount();
    // The counter shows the current line, counted from 1 and limited to the number of lines. With
    // 3 lines and the cursor on the empty row 3, 4 is cut to 3; with no lines, the smallest value
    // 1 is cut to 0.
    ShowLineCounter(PageControl1, 0, std::min(std::max(0, DBGrid1->currentRow()) + 1, count), count,
                    Text("Items", "Items"), false);
}

// The header's and footer's captions and the grid's columns as the return's printed-form
// template lays them out; entries the template does not list keep the window's own. The unit
// follows the quantity; department, project, warehouse, control quantity follow the company's
// preferences.
void TfrmDebitMemo::ApplyTemplateLayout()
{
    // Does nothing when the template is the one already applied, because ShowHeader calls it after
    // nearly each change and the layout would otherwise be rebuilt for nothing. Setting
    // FLayoutTemplate to -1 beforehand forces it.
    const int templateID = FModule->Header().TemplateID;
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    // One pair per column, a field name and the English title, in the order of the Col constants.
    // A pair in the wrong place would give its title to another column.
    const char* const titles[ColCount][2] = {
        {"ITEMNO", "Item No."},        {"ITEMDESCRIPTION", "Description"}, {"ITEMUNIT", "Unit"},
        {"QUANTITY", "Qty"},           {"BRUTOUNITPRICE", "Unit Price"},  {"TAXCODES", "Tax"},
        {"ExtAmount", "Amount"},       {"DEPTNO", "Dept."},               {"PROJECTNO", "Project "},
        {"Description", "Job"},        {"NAME", "Warehouse"},         {"QTYCONTROL", "Control Qty"},     {"SN", "SN"},
        {"ITEMRESERVED1", "Reserved 1"}, {"ITEMRESERVED2", "Reserved 2"}, {"ITEMRESERVED3", "Reserved 3"},
        {"ITEMRESERVED4", "Reserved 4"}, {"ITEMRESERVED5", "Reserved 5"}, {"ITEMRESERVED6", "Reserved 6"},
        {"ITEMRESERVED7", "Reserved 7"}, {"ITEMRESERVED8", "Reserved 8"}, {"ITEMRESERVED9", "Reserved 9"},
        {"ITEMRESERVED10", "Reserved 10"}};
    const QStringList headers = GridTitles("DBGrid1", titles);
    // The template's grid entries: item 0, description 1, quantity 2, price 3, tax 4, amount 5,
    // the custom fields 6 to 15, the serial numbers 23.
    std::vector<int> seqs(ColCount, -1);
    // Columns not set here stay at -1, which is no entry number: unit, department, project, job,
    // warehouse and control quantity. Their place and visibility are settled by the code further
    // down, so it must run after the template is applied.
    seqs[ColItem] = 0;
    seqs[ColDescription] = 1;
    seqs[ColQty] = 2;
    seqs[ColPrice] = 3;
    seqs[ColTax] = 4;
    seqs[ColAmount] = 5;
    seqs[ColSN] = 23;
    // The ten custom fields follow one another on both sides, so the first gets entry 6 and the
    // tenth entry 15.
    for (int k = 0; k < 10; ++k)
        seqs[size_t(ColReserved1 + k)] = 6 + k;
    ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, seqs, headers, ColReserved1);
    const TPreferenceData* prefs = GetPreferenceData();
    QHeaderView* h = DBGrid1->horizontalHeader();
    // The unit is hidden only when the preferences say so, and stays visible if none are loaded.
    // The tests below are the other way round: without preferences their columns are hidden.
    DBGrid1->setColumnHidden(ColUnit, prefs && !prefs->MultiUnit);
    const int qty = h->visualIndex(ColQty);
    // Puts the unit directly behind the quantity. Taken from the left of it, the unit's removal
    // shifts the quantity one place left, so the target is the quantity's old place: unit at 2 and
    // quantity at 3 become 3 and 2. Taken from the right nothing shifts, and the target is one
    // further.
    h->moveSection(h->visualIndex(ColUnit), h->visualIndex(ColUnit) < qty ? qty : qty + 1);
    DBGrid1->setColumnHidden(ColWarehouse, !(prefs && prefs->MultiWarehouse && prefs->WarehousePerItem));
    DBGrid1->setColumnHidden(ColDept, !(prefs && prefs->MultiDepartment));
    DBGrid1->setColumnHidden(ColProject, !(prefs && prefs->MultiProject));
    // A project's sub-contract item goes back against one of its jobs: the clerk must be able to
    // pick it wherever projects are kept.
    DBGrid1->setColumnHidden(ColJob, !(prefs && prefs->MultiProject));
    DBGrid1->setColumnHidden(ColQtyControl, !(prefs && prefs->ControlQtyMeasurement));
    // Only hides. When serial numbers are in use the column keeps the visibility the template gave
    // it.
    if (!(prefs && prefs->UseSerialNumber))
        DBGrid1->setColumnHidden(ColSN, true);
    // The warehouse, department, project, job, control quantity and serial numbers close the
    // line, in that order, wherever the template placed the other columns.
    const int last = DBGrid1->columnCount() - 1;
    // Each column is moved to the very end in turn, pushing the earlier ones left, so they finish
    // in the order of this list. With 23 columns the warehouse ends at position 17 and the serial
    // numbers at 22. A different order here changes the order on screen.
    for (const int c : {ColWarehouse, ColDept, ColProject, ColJob, ColQtyControl, ColSN})
        h->moveSection(h->visualIndex(c), last);
    // The header's and footer's captions the template names.
    if (templateID <= 0)
        return;
    struct Row {
        QString Caption;
        bool Visible = true;
    };
    // The rows are keyed by section and sequence number, the pair by which the table of parts
    // below asks for them. Captions are trimmed and lose their accelerator mark before they are
    // stored.
    const std::map<std::pair<int, int>, Row> rows = ReadCompany(FDatabase, [&](TIBSQL& q) {
        std::map<std::pair<int, int>, Row> r;
        // The label a template gives an entry is its default caption (its caption names the entry
        // in the template's editor); an accelerator mark of the printed label is no mark here.
        ExecSQLValues(q, QStringLiteral("select SECTION, SEQ, coalesce(nullif(trim(DEFAULTCAPTION), ''), CAPTION), SCREEN "
                                        "from TEMPLDET where TEMPLATEID = ? and SECTION in (0, 1, 3)"),
                      {templateID});
        // A row counts as visible only if SCREEN holds 1; null and other values make it hidden.
        for (; !q.Eof(); q.Next())
            r[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {q.Fields(2).AsString().trimmed().remove(QLatin1Char('&')),
                                                                   !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1};
        return r;
    });
    const auto label = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
    // Each part names a template row, its caption label and the controls that belong with it. The
    // address and the two taxes have no caption label here: the address has none in the window,
    // and the tax captions come from ShowTotals.
    ApplyTemplateParts(rows, {{0, 0, label("lblTitle")},
                              {0, 1, label("lblVendor"), {edtVendNo, cboVendorName}},
                              {0, 2, label("lblDMNo"), {editInvoiceNo}},
                              {0, 3, label("lblDMDate"), {editDate}},
                              {0, 4, nullptr, {txtAddress1, txtAddress2, txtAddress3}},
                              {1, 0, label("lblPurchaseNo"), {cboInvoiceNo}},
                              {3, 0, label("lblSubTotal"), {txtReturnAmount}},
                              {3, 1, nullptr, {lblTax1, txtTax1}},
                              {3, 2, nullptr, {lblTax2, txtTax2}},
                              {3, 4, label("lblTotal"), {txtTotal}},
                              {3, 7, label("lblDescription"), {memoDescription}}});
}

// Hands the waiting changes to CellChanged in the order they were made. Each change queued its own
// call, but the first call empties the list and the later ones find nothing. CommitOpenEditor also
// calls this directly, so that a save does not run ahead of the queue.
void TfrmDebitMemo::FlushCellChanges()
{
    while (!FCellChanges.empty()) {
        const TCellChange change = FCellChanges.front();
        // The entry is removed before it is handled. CellChanged may show a message box, whose
        // event loop can run another queued flush, and an entry still in the list would then be
        // handled twice.
        FCellChanges.erase(FCellChanges.begin());
        CellChanged(change.Row, change.Column, change.Text);
    }
}

// Ties each typed column to the module's setter and to the way its text is read. Amount, job,
// serial numbers and control quantity are absent because they are not typed. The semicolons of a
// description become blanks, since a semicolon marks a picked invoice line.
TfrmActivity::TCellFields TfrmDebitMemo::LineCellFields()
{
    auto* m = FModule.get();
    TIBDatabase* database = FDatabase;
    return TCellFields([this](const QString& text) { return ParseAmount(text); })
        .Trimmed(ColItem, [m](int l, const QString& t) { m->SetLineItem(l, t); })
        .Text(ColDescription,
              [m](int l, const QString& t) { m->SetLineDescription(l, QString(t).replace(QLatin1Char(';'), QLatin1Char(' '))); })
        .Text(ColUnit, [m](int l, const QString& t) { m->SetLineUnit(l, t); })
        .Amount(ColQty, [m](int l, Currency v) { m->SetLineQuantity(l, v); })
        .Text(ColPrice,
              [this, m](int l, const QString& t) {
                  // An emptied price is passed on as no price, not as zero. ParseAmount alone
                  // would make both 0, and the module could not tell them apart.
                  m->SetLinePrice(l, t.trimmed().isEmpty() ? std::nullopt : std::optional<Currency>(ParseAmount(t)));
              })
        .Text(ColTax, [m](int l, const QString& t) { m->SetLineTaxCodes(l, t); })
        .Department(ColDept, database, [m](int l, int id) { m->SetLineDeptID(l, id); })
        .Project(ColProject, database, [m](int l, int id) { m->SetLineProjectID(l, id); })
        .Text(ColWarehouse, [this, m](int l, const QString& t) { m->SetLineWarehouseID(l, LineWarehouseOfName(l, t)); })
        .Fields(ColReserved1, ColReserved1 + 9, 1, [m](int l, int i, const QString& t) { m->SetLineReserved(l, i, t); });
}

// Tells whether a typed code exists, for the four columns that have a search to offer; other
// columns answer false and go on to the return. Department and project must match exactly, the
// warehouse in either letter case, as in LineWarehouseOfName.
bool TfrmDebitMemo::IsUnknownCode(int column, const QString& code) const
{
    if (column != ColItem && column != ColDept && column != ColProject && column != ColWarehouse)
        return false;
    return !ReadCompany(FDatabase, [&](TIBSQL& q) {
        if (column == ColItem)
            return SelectItemByNo(q, code);
        if (column == ColDept)
            return SelectExists(q, QStringLiteral("select 1 from DEPARTMENT where DEPTNO = ?"), {code});
        if (column == ColProject)
            return SelectExists(q, QStringLiteral("select 1 from PROJECT where PROJECTNO = ?"), {code});
        return SelectExists(q, QStringLiteral("select 1 from WAREHS where upper(NAME) = upper(?)"), {code});
    });
}

// The warehouse typed into a line, by its name in any letter case (-1: none). A line that keeps
// no stock is refused any name by the return; a name no warehouse has is refused naming it.
int TfrmDebitMemo::LineWarehouseOfName(int line, const QString& text) const
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return -1;
    if (line < FModule->LineCount() && FModule->Line(line).ItemType != 0)
        return 0;
    const int id = ReadCompany(FDatabase, [&](TIBSQL& q) {
        // If several names differ only in letter case, max picks the highest ID. Without a match
        // coalesce gives -1.
        return SelectInteger(q, QStringLiteral("select coalesce(max(WAREHOUSEID), -1) from WAREHS where upper(NAME) = upper(?)"),
                             {name});
    });
    // The test is for less than zero because 0 is a real warehouse's ID.
    if (id < 0)
        throw Exception(Format(DebitMemoText::NOT_FOUND_PRESS_ESC.Text(),
                               {STR_WAREHOUSE.Text() + QStringLiteral(" \"") + name + QLatin1Char('"')}));
    return id;
}

// Takes one typed cell to the return: on the empty row it may add a line, on an existing line it
// sets a field or replaces the line by another of the invoice. Whatever the outcome, the grid is
// then shown anew, so a refused text disappears and values the module derived become visible.
void TfrmDebitMemo::CellChanged(int row, int column, const QString& text)
{
    const bool newRow = row >= FModule->LineCount();
    // Queued, so that the grid is not rebuilt inside the change being handled.
    const auto reset = [&] {
        QMetaObject::invokeMethod(this, [this] {
            ShowLines();
            ShowTotals();
        }, Qt::QueuedConnection);
    };
    // While the search lists open by themselves (the workstation's AutoShowSearchForm), an item
    // number, department, project or warehouse nobody has opens its search from what was typed
    // (the hidden root of the item tree is no item the lookup finds); otherwise the return
    // refuses it.
    if (const QString typed = text.trimmed();
        !typed.isEmpty() && TPreferenceData::GetAutoShowSearchForm() && IsUnknownCode(column, typed)) {
        // The refill is queued ahead of the search, so the unknown code is out of the cell by the
        // time the search opens. If the clerk cancels the search, the line shows what it held
        // before.
        reset();
        QMetaObject::invokeMethod(this, [this, row, column, typed] { SearchCell(row, column, typed); }, Qt::QueuedConnection);
        return;
    }
    Guarded([&] {
        // The empty row takes an item number or a picked invoice line. The text 3;Paper is a pick,
        // because 3 stands before the semicolon; a plain description has no number there, so
        // nothing is added and the refill empties the cell.
        if (newRow) {
            if (column == ColItem && !text.trimmed().isEmpty())
                FModule->AppendLine(text.trimmed());
            else if (column == ColDescription && text.section(QLatin1Char(';'), 0, 0).trimmed().toInt() > 0 &&
                     text.contains(QLatin1Char(';')))
                FModule->PickSourceLine(text);
            return;
        }
        if (column == ColDescription && text.contains(QLatin1Char(';')) &&
            text.section(QLatin1Char(';'), 0, 0).trimmed().toInt() > 0) {
            // Another line of the invoice in this line's place.
            const int added = FModule->PickSourceLine(text);
            // The new line is added before the old one is deleted. If the deletion is refused, the
            // added line is taken out again and the error passed on, which leaves the return with
            // the line it had.
            try {
                FModule->DeleteLine(row);
            } catch (...) {
                FModule->DeleteLine(added);
                throw;
            }
            return;
        }
        // Ordinary typing ends here. A description such as Cable;red also comes this way, because
        // the part before its semicolon is not a number above zero.
        LineCellFields().Take(row, column, text);
    });
    reset();
}

// A header field hands its text to the return when the clerk leaves it (or saves while still in
// it); what was refused shows its message and the field shows the return's own.
bool TfrmDebitMemo::ApplyField(QWidget* field)
{
    // A message box shown while a value is applied takes the focus from the field and fires
    // editingFinished again. The flag makes that second call return at once, so the value is not
    // applied, or refused, twice.
    if (FApplying || FFilling)
        return true;
    const TDebitMemoHeader& h = FModule->Header();
    bool ok = true;
    bool reshow = true;
    {
        TApplying applying(FApplying);
        if (field == edtVendNo) {
            // The field shows the vendor's number, not an ID, so the comparison is made with the
            // number read back for the current vendor. Leaving the field untouched then sets
            // nothing.
            if (edtVendNo->text().trimmed() == CodeOfID(FDatabase, "PERSONDATA", "PERSONNO", "ID", h.VendorID))
                return true;
            // Cleared first, so that it tells below whether this very call sent the clerk to
            // another field. If the module did, the focus stays there; otherwise it returns to the
            // vendor number.
            FRefusalFocus = nullptr;
            ok = RunGuarded([&] { FModule->SetPersonNo(edtVendNo->text()); });
            if (!ok && !FRefusalFocus)
                edtVendNo->setFocus();
        } else if (field == cboVendorName) {
            ok = RunGuarded([&] { FModule->SetVendorID(cboVendorName->currentData().toInt()); });
        } else if (field == editInvoiceNo) {
            const QString number = editInvoiceNo->text().trimmed();
            if (number.isEmpty()) {
                MessageDlg(Format(MSG_ERROR_UPDATEDATA_1.Text(), {strInvoiceNo.Text()}), TMsgDlgType::mtError, mbOK);
                editInvoiceNo->setText(FModule->EnteredNo);
                editInvoiceNo->setFocus();
                return false;
            }
            // The number is only noted here and reaches the stored return with the save. Nothing
            // else depends on it, so the window is not refilled.
            FModule->EnteredNo = number;
            reshow = false;
        } else if (field == editDate || field == edtFiscalDate) {
            auto* box = static_cast<TDateEdit*>(field);
            if (!box->IsValidDate()) {
                MessageDlg(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + box->text().trimmed() + QLatin1Char('\'')}),
                           TMsgDlgType::mtError, mbOK);
                box->setFocus();
                box->selectAll();
                return false;
            }
            // An emptied date leaves the return's date as it is and counts as accepted.
            if (box->IsEmpty())
                return true;
            const TDateTime date = box->Date();
            if (field == editDate && date != h.InvoiceDate)
                ok = RunGuarded([&] { FModule->SetInvoiceDate(date); });
            else if (field == edtFiscalDate && date != h.TaxDate)
                ok = RunGuarded([&] { FModule->SetTaxDate(date); });
            else
                return true;
        } else if (field == editTaxNo) {
            if (editTaxNo->text().trimmed() == h.TaxNo)
                return true;
            ok = RunGuarded([&] { FModule->SetTaxNo(editTaxNo->text()); });
        } else if (field == memoDescription) {
            if (memoDescription->text() == h.Description)
                return true;
            ok = RunGuarded([&] { FModule->SetDescription(memoDescription->text()); });
        } else if (field == edtRate || field == edtFiscalRate) {
            // Only a return without invoice takes a typed rate. A rate of 1.2345 is displayed as
            // 1.23 outside its edit; taking that text for typing would cut the stored rate to two
            // decimals.
            auto* e = static_cast<QLineEdit*>(field);
            // The rate as shown (two decimals) is no rate typed.
            if (!h.WithoutPI || e->text() == RateText(field == edtRate ? FModule->Rate() : FModule->FiscalRate(), false))
                return true;
            ok = RunGuarded([&] {
                const Currency rate = ParseAmount(e->text());
                if (field == edtRate)
                    FModule->SetRate(rate);
                else
                    FModule->SetFiscalRate(rate);
            });
            // A refused rate stays in its edit so that the clerk can correct it, which is why the
            // window is not refilled in this case.
            if (!ok) {
                e->setFocus();
                reshow = false;
            }
        } else if (field == cboWarehouse) {
            ok = RunGuarded([&] { FModule->SetWarehouseID(cboWarehouse->currentData().toInt()); });
        } else if (field == cboTemplate) {
            ok = RunGuarded([&] { FModule->SetTemplateID(cboTemplate->currentData().toInt()); });
        } else if (field == cboAPAccount) {
            ok = RunGuarded([&] { FModule->SetAPAccount(cboAPAccount->currentData().toString()); });
        }
    }
    // Runs after the applying state has ended. A new vendor can change the invoice and with it the
    // source lines, so the pick list is rebuilt too.
    if (reshow) {
        ShowHeader();
        if (field == edtVendNo || field == cboVendorName)
            FillPickList();
    }
    return ok;
}

// A cell editor or a header field still open hands its text over before the return is saved or
// left; false when it was refused.
bool TfrmDebitMemo::CommitOpenEditor()
{
    // The grid is settled first and its queue emptied at once, because the changes would otherwise
    // wait for the event loop while the save is already running. FCellRefused then tells whether
    // one of them was turned down.
    QWidget* focused = HandOverCellEditors({DBGrid1}, TCellHandOver::Settled);
    FlushCellChanges();
    if (FCellRefused)
        return false;
    // A field that still has the focus has not fired editingFinished, for example when the save
    // key is pressed in it. Its text is applied here and a refusal stops the caller.
    for (QWidget* field : std::initializer_list<QWidget*>{edtVendNo, editInvoiceNo, editDate, edtFiscalDate, editTaxNo,
                                                           memoDescription, edtRate, edtFiscalRate})
        if (focused == field && !ApplyField(field))
            return false;
    // The number and the description are compared with the module even when they do not have the
    // focus, so a difference left in them is not lost.
    if (editInvoiceNo->text().trimmed() != FModule->EnteredNo.trimmed() && !ApplyField(editInvoiceNo))
        return false;
    if (memoDescription->text() != FModule->Header().Description && !ApplyField(memoDescription))
        return false;
    return true;
}

// Returns true only if the module saved without a refusal and has nothing unsaved left; closing,
// starting a new return and printing depend on it. The window's own checks run first and put the
// clerk on the field concerned.
bool TfrmDebitMemo::Save()
{
    if (!CommitOpenEditor())
        return false;
    // The checks of the window before the module's own.
    const TDebitMemoHeader& h = FModule->Header();
    // A stored return that was not changed skips the window's checks, so one whose vendor was
    // deleted since can still be closed with Save.
    if (FModule->IsModified() || FModule->IsNew() || FModule->SavePending()) {
        if (FModule->LineCount() == 0) {
            DBGrid1->setFocus();
            MessageDlg(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}), TMsgDlgType::mtError, mbOK);
            return false;
        }
        if (h.VendorID > 0 && !ReadCompany(FDatabase, [&](TIBSQL& q) {
                return SelectExists(q, QStringLiteral("select 1 from PERSONDATA where ID = ?"), {h.VendorID});
            })) {
            cboVendorName->setFocus();
            MessageDlg(Format(DebitMemoText::NO_LONGER_EXISTS.Text(), {STR_VENDOR.Text()}), TMsgDlgType::mtError, mbOK);
            return false;
        }
        // Checked only while the warehouse box is visible, that is when the warehouse belongs to
        // the whole return. For warehouses kept by line the clerk could not correct it here.
        if (cboWarehouse->isVisible() &&
            !ReadCompany(FDatabase, [&](TIBSQL& q) { return DocumentWarehouseExists(q, h.WarehouseID); })) {
            cboWarehouse->setFocus();
            MessageDlg(Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}), TMsgDlgType::mtError, mbOK);
            return false;
        }
        // A stored return changed into a period closed meanwhile is refused at its date.
        if (!FModule->IsNew() && !RunGuarded([&] {
                ReadCompany(FDatabase, [&](TIBSQL& q) {
                    CheckTransactionPeriod(q, STR_DATE.Text(), editDate, h.InvoiceDate, false);
                    return 0;
                });
            }))
            return false;
        // A line of an item that wants its serial numbers and has fewer than its quantity: the
        // clerk enters them before the return checks them (where the clerk may enter them).
        for (int i = 0; i < FModule->LineCount(); ++i) {
            if (FModule->LineLacksSerialNumbers(i) && HasRight("ENTERSERIALNUMBER"))
                EnterSerialNumbers(i);
        }
    }
    // The window is disabled so that no key or click can change the return while it is being
    // written. A disabled widget loses the focus, which is why the field to return to is
    // remembered in FRefusalFocus.
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Emptied before the save, so that a field named by an earlier refusal does not draw the focus
    // now.
    FRefusalFocus = nullptr;
    const bool ok = RunGuarded([&] { FModule->SaveAndCommit(); });
    QGuiApplication::restoreOverrideCursor();
    setEnabled(true);
    // Only after setEnabled(true) can the field take the focus again.
    if (FRefusalFocus)
        FRefusalFocus->setFocus(Qt::OtherFocusReason);
    // Shown after a failed save as well, since the module may have changed its header before it
    // refused.
    ShowHeader();
    return ok && !FModule->IsModified();
}

void TfrmDebitMemo::Navigate(bool next)
{
    if (!CommitOpenEditor())
        return;
    // Disabled for the same reason as in Save; both ways out of the guarded call lead on to the
    // lines that enable the window again.
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    RunGuarded([&] {
        if (next)
            FModule->NextReturn();
        else
            FModule->PreviousReturn();
    });
    QGuiApplication::restoreOverrideCursor();
    setEnabled(true);
    // Another return starts with its layout applied afresh and with the print button back on
    // preview, so a note chosen for the previous return is not printed by a plain click on this
    // one.
    FLayoutTemplate = -1;
    popPreview->setChecked(true);
    PriviewButton->setText(popPreview->text());
    ShowHeader();
    FillPickList();
    edtVendNo->setFocus();
}

void TfrmDebitMemo::ShowJournal()
{
    RunGuarded([&] {
        // The journal is asked for with the date and number as they stand in the window. A date
        // that is empty or not valid is replaced by the return's own.
        ShowDocumentJournal(QStringLiteral("APRTR"),
                            editDate->IsValidDate() && !editDate->IsEmpty() ? editDate->Date() : FModule->Header().InvoiceDate,
                            editInvoiceNo->text().trimmed());
    });
}

// The notes' templates of type 26: the default one first, the others by name.
void TfrmDebitMemo::BuildNotaReturMenu()
{
    // The old entries are removed first, since the menu is rebuilt at each opening and would
    // otherwise grow.
    NotaRetur1->clear();
    const TDebitMemoHeader& h = FModule->Header();
    // A note needs a tax: either one of the two amounts differs from zero or a line carries a tax
    // code. The second case covers a tax that comes to nothing. PrintReturn tests the same again,
    // because a click on the button does not pass through this menu.
    const bool enabled = h.Tax1Amount.Raw() != 0 || h.Tax2Amount.Raw() != 0 || FModule->HasTaxCodeLines();
    NotaRetur1->setEnabled(enabled);
    NotaRetur1->menuAction()->setEnabled(enabled);
    if (!enabled)
        return;
    const auto rows = ReadCompany(FDatabase, [](TIBSQL& q) {
        std::vector<std::pair<int, QString>> r;
        // Two queries instead of one sorted list keep the default template at the top whatever its
        // name.
        ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = 26 and ISDEFTEMPLATE = 1"));
        for (; !q.Eof(); q.Next())
            r.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
        q.Close();
        ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = 26 and "
                                        "coalesce(ISDEFTEMPLATE, 0) = 0 order by NAME"));
        for (; !q.Eof(); q.Next())
            r.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
        return r;
    });
    for (size_t i = 0; i < rows.size(); ++i) {
        QAction* a = NotaRetur1->addAction(rows[i].second);
        a->setObjectName(QStringLiteral("NotaReturTemplate%1").arg(rows[i].first));
        // The ID is copied for the lambda, because the rows are local and gone by the time the
        // entry is clicked.
        const int id = rows[i].first;
        connect(a, &QAction::triggered, this, [this, id] {
            // A submenu's own action is not triggered when one of its entries is chosen, so it is
            // checked by hand. This also clears the other two print choices, and later clicks on
            // the button repeat the note.
            NotaRetur1->menuAction()->setChecked(true);
            PriviewButton->setText(DebitMemoText::NOTA_RETUR.Text());
            PrintNotaRetur(id);
        });
    }
}

void TfrmDebitMemo::Preview(bool toPreview) { PrintReturn(false, toPreview, -1); }

// A note goes to the preview, whichever way it was started; PrintReturn does the rest for both
// kinds of print.
void TfrmDebitMemo::PrintNotaRetur(int templateID) { PrintReturn(true, true, templateID); }

// Saves, reopens what is stored, and prints it.
void TfrmDebitMemo::PrintReturn(bool notaRetur, bool toPreview, int templateID)
{
    if (!HasRight("DMC") && !HasRight("DME")) {
        MessageDlg(strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    // A return still new after Save has no stored record to print.
    if (!Save() || FModule->IsNew())
        return;
    setEnabled(false);
    // Enables the window again when the function is left, including the case of an exception
    // between here and the end.
    struct Enable {
        TfrmDebitMemo* Form;
        ~Enable() { Form->setEnabled(true); }
    } enable{this};
    // The ID is copied before the return is opened again, as the header is about to be replaced by
    // what the database holds.
    const int id = FModule->Header().APReturnID;
    RunGuarded([&] {
        FModule->OpenReturn(id);
        ShowHeader();
        const TDebitMemoHeader& h = FModule->Header();
        // Tested on the reopened return, so the stored taxes decide and not what the window showed
        // before.
        if (notaRetur && h.Tax1Amount.Raw() == 0 && h.Tax2Amount.Raw() == 0 && !FModule->HasTaxCodeLines())
            throw Exception(DebitMemoText::TAX_NOT_EXIST.Text());
        auto report = TDebitMemo::LoadReturnReport(FDatabase, nullptr, notaRetur, id, templateID);
        report->PrepareReport();
        // Every page of the note gets its copy, each with its sheet note.
        if (notaRetur && !IsSingleVATCopy())
            PrintCompositeReport(*report, 1, PurchaseReturnCopyHandler());
        // The report is moved away here, so this must stay the last use of it; the copies above
        // are printed first.
        ShowInventoryReport(std::move(report), windowTitle(), toPreview);
    });
}

// Enter moves one column right along the line (over the columns nobody types into), and from the
// last typed column on to the first of the next line.
void TfrmDebitMemo::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    QHeaderView* h = DBGrid1->horizontalHeader();
    // Walks the columns as they are seen, not as they are numbered, since the template may have
    // moved them. Hidden columns and those without typing are passed over.
    for (int visual = h->visualIndex(column) + 1; visual < DBGrid1->columnCount(); ++visual) {
        const int c = h->logicalIndex(visual);
        if (DBGrid1->isColumnHidden(c) || c == ColAmount || c == ColSN || c == ColQtyControl)
            continue;
        // Reaching a custom field, department, project, job or warehouse ends the fast way through
        // the line. From the tax, for example, Enter skips the amount, meets a column of this
        // group and goes to the item cell of the next line.
        if (c >= ColReserved1 || c == ColDept || c == ColProject || c == ColJob || c == ColWarehouse)
            break;
        DBGrid1->setCurrentCell(row, c);
        return;
    }
    // On the last row there is nowhere further to go and the cursor stays.
    if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, ColItem);
}

// A new line at the end; where lines may be added freely the item search opens for it at once.
void TfrmDebitMemo::NewLine()
{
    DBGrid1->setFocus();
    // The last row is the empty one that ShowLines keeps after the lines, so no row has to be
    // inserted.
    const int row = DBGrid1->rowCount() - 1;
    DBGrid1->setCurrentCell(row, ColItem);
    // Queued, because the modal search should not open while the key or menu action that asked for
    // the line is still being handled.
    if (FModule->CanAddLinesFreely())
        QMetaObject::invokeMethod(this, [this, row] { SearchCell(row, ColItem, QString()); }, Qt::QueuedConnection);
}

void TfrmDebitMemo::DeleteRow()
{
    const int row = DBGrid1->currentRow();
    // The empty last row has no line behind it and cannot be deleted.
    if (row < 0 || row >= FModule->LineCount())
        return;
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {FModule->Line(row).ItemNo}), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    RunGuarded([&] { FModule->DeleteLine(row); });
    ShowLines();
    ShowTotals();
}

// Opens the search that belongs to the column and writes the chosen code into the cell as if it
// had been typed. The choice thus takes the same way through cellChanged and CellChanged, with the
// same checks. A job is the exception and is handled by SearchJob.
void TfrmDebitMemo::SearchCell(int row, int column, const QString& typed)
{
    if (Closing() || row < 0)
        return;
    // The description's button drops the bill's lines where the return has a bill to pick
    // from; without one it is the item search's, as the item's is.
    if (column == ColDescription) {
        if (!FPickList.isEmpty())
            return;
        column = ColItem;
    }
    if (column == ColJob) {
        SearchJob(row);
        return;
    }
    QString chosen;
    int chosenID = 0;
    RunGuarded([&] {
        if (column == ColItem) {
            // The calls are queued and can come from a key, a double click or an unknown code, so
            // a second one may arrive while the item search is still open.
            if (IsItemSearchOpen())
                return;
            // An item can be added once an invoice is chosen or the return is marked as having
            // none; before that there is nothing to tell which items may go back.
            if (FModule->Header().APInvoiceID <= 0 && !FModule->Header().WithoutPI)
                throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
            TfrmItemSearch search(nullptr);
            search.AfterConstruction();
            search.Bind(FDatabase);
            QString where = TfrmItemSearch::DefaultItemLines().value(2) + QStringLiteral(" and ItemType in (0, 1)");
            // From an invoice the search offers its items only, unless free lines are allowed.
            if (FModule->Header().APInvoiceID > 0 && !FModule->CanAddLinesFreely())
                where += QStringLiteral(" and ItemNo in (select ItemNo from APITMDET where APINVOICEID = %1)")
                             .arg(FModule->Header().APInvoiceID);
            search.SetWhereLine(where);
            search.OpenItems();
            search.StartSearch(typed.trimmed());
            if (search.ShowModal() == mrOk)
                chosen = search.GetSelectedItemNo().trimmed();
        } else if (column == ColDept) {
            TfrmDepartment search(nullptr);
            search.AfterConstruction();
            search.Bind(FDatabase);
            search.OpenQuery();
            search.FindDepartment(typed);
            if (ShowSearchForm(search) == mrOk && !search.IsEmptyList()) {
                chosen = search.GetDeptNo();
                chosenID = search.DeptID();
            }
        } else if (column == ColWarehouse || (column >= ColReserved1 && column < ColReserved1 + 10)) {
            // The warehouse and the custom fields of a line are chosen from their lists.
            if (row >= FModule->LineCount() || FModule->Line(row).ItemNo.isEmpty())
                return;
            const TDebitMemoLine& l = FModule->Line(row);
            if (column == ColWarehouse) {
                QString name = WarehouseNameOfID(FDatabase, l.WarehouseID);
                int id = -1;
                if (SelectWarehouse(FDatabase, nullptr, name, id, typed))
                    chosen = name;
            } else {
                // The lists of the custom fields are numbered from 1 while the line's array starts
                // at 0. The third custom column gives index 3 and reads ItemReserved[2].
                const int index = column - ColReserved1 + 1;
                QString value = l.ItemReserved[size_t(index - 1)];
                if (SelectItemReservedValue(FDatabase, nullptr, index, value))
                    chosen = value;
            }
        } else if (column == ColProject) {
            TfrmProjectSearch search(nullptr);
            search.AfterConstruction();
            search.Bind(FDatabase);
            search.SetProjectType(-1);
            search.OpenQuery();
            search.FindProject(typed);
            if (ShowSearchForm(search) == mrOk && !search.IsEmptyList())
                chosen = search.GetProjectNo();
        }
    });
    // Still empty when the search was cancelled, found nothing or ended in an error, in which
    // cases the cell is left alone.
    if (chosen.isEmpty())
        return;
    (void)chosenID;
    // The cell is made current before its text is set, so the later move starts from the row that
    // was searched for.
    DBGrid1->setCurrentCell(row, column);
    if (QTableWidgetItem* item = DBGrid1->item(row, column))
        item->setText(chosen);
    // Queued behind the flush that setText has just caused, so the line count already includes a
    // line added by it. With two lines and an item chosen on the empty row 2, the count is 3 and
    // the cursor goes to the quantity of row 2.
    QMetaObject::invokeMethod(this, [this, column] {
        const int r = column == ColItem ? std::max(0, FModule->LineCount() - 1) : DBGrid1->currentRow();
        DBGrid1->setCurrentCell(std::min(r, DBGrid1->rowCount() - 1), column == ColItem ? ColQty : column);
    }, Qt::QueuedConnection);
}

void TfrmDebitMemo::SearchJob(int row)
{
    if (Closing() || row < 0 || row >= FModule->LineCount())
        return;
    const TDebitMemoLine& l = FModule->Line(row);
    // A job can be set only on a line with an item and a project, and not when InvRI is above
    // zero.
    if (l.ItemNo.isEmpty() || l.InvRI > 0 || l.ProjectID <= 0)
        return;
    // These values are copied because the search runs its own event loop, during which the lines
    // may change and the reference to this line may no longer hold.
    const int projectID = l.ProjectID;
    const int currentJob = l.JobID;
    const QString itemNo = l.ItemNo;
    int chosen = 0;
    RunGuarded([&] {
        // Only the project's sub-contract item is returned against a job.
        const QString vendorItem = ReadCompany(FDatabase, [&](TIBSQL& q) {
            return SelectText(q, QStringLiteral("select ITEMVENDOR from PROJECT where PROJECTID = ?"), {projectID});
        });
        if (vendorItem.isEmpty() || vendorItem != itemNo)
            return;
        // Looks for a job search already on screen, so that a repeated key or double click does
        // not open a second one.
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmProjectJobSearch") && w->isVisible())
                return;
        TfrmProjectJobSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase);
        search.SetProject(projectID);
        search.OpenQuery();
        search.FindJob(CodeOfID(FDatabase, "PROJECTJOB", "DESCRIPTION", "ID", currentJob));
        if (ShowSearchForm(search) == mrOk && !search.IsEmptyList())
            chosen = search.GetJobID();
    });
    // The row is tested again after the dialog, since the line may have gone in the meantime.
    if (chosen <= 0 || row >= FModule->LineCount())
        return;
    // The job goes to the return by its ID and not through the cell, whose text is only the job's
    // description.
    RunGuarded([&] { FModule->SetLineJobID(row, chosen); });
    ShowLine(row);
    ShowTotals();
    DBGrid1->setFocus();
    DBGrid1->setCurrentCell(row, ColJob);
}

// The serial numbers going back with the line, in the serial-number entry; what the entry
// leaves on the line is the line's, and the save checks and writes it.
void TfrmDebitMemo::EnterSerialNumbers(int row)
{
    // Typing is handed over before the line is looked at, since a quantity or item still in an
    // editor would change which serial numbers are wanted. If it is refused, the entry does not
    // open.
    if (Closing() || !CommitOpenEditor())
        return;
    if (row < 0 || row >= FModule->LineCount())
        return;
    const TDebitMemoLine& l = FModule->Line(row);
    if (!l.ManageSN || l.ItemType != 0 || l.ItemNo.isEmpty())
        return;
    TInsertSNForm_Data data;
    if (!RunGuarded([&] { data = FModule->LineSerialNumberData(row); })) {
        ShowLine(row);
        return;
    }
    // Opening the entry and taking its result are guarded separately, so the numbers left by the
    // entry are taken even if the dialog ended with an error.
    RunGuarded([&] { ShowSerialNumberEntry(data); });
    RunGuarded([&] { FModule->TakeLineSerialNumbers(row); });
    ShowLine(row);
}

void TfrmDebitMemo::ShowPriceHistory(int row)
{
    // The open editor is settled first, so that a price typed but not yet taken cannot later
    // overwrite the one chosen here.
    if (Closing() || !CommitOpenEditor())
        return;
    // As its menu item: only against an invoice whose prices are the clerk's (not a receipt's).
    if (row < 0 || row >= FModule->LineCount() || FModule->Header().VendorID <= 0 ||
        FModule->Header().APInvoiceID <= 0 || FModule->IsFromItemReceipt())
        return;
    const TDebitMemoLine& l = FModule->Line(row);
    const auto chosen = ChooseLastPurchasePrice(
        this, FDatabase, l.ItemNo, FModule->Header().VendorID,
        Format(Text("PriceHistoryCaption", "Item :%s, Purchase from :%s"), {l.ItemNo, cboVendorName->currentText()}),
        Text("PurchasePrice", "Purchase Price"));
    if (!chosen)
        return;
    // The earlier purchase may have been in another unit than this line, so its price passes
    // through ConvertUnitPrice together with its unit before it is set.
    RunGuarded([&] { FModule->SetLinePrice(row, FModule->ConvertUnitPrice(row, chosen->ItemUnit, chosen->UnitPrice)); });
    ShowLine(row);
    ShowTotals();
}

// The clerk begins with the vendor.
void TfrmDebitMemo::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    edtVendNo->setFocus();
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
bool TfrmDebitMemo::HasUnsavedWork()
{
    // A stored return whose number alone was typed anew is a change too.
    const bool renumbered = !FModule->IsNew() && FModule->EnteredNo.trimmed() != FModule->Header().InvoiceNo;
    // Without a vendor there is nothing worth asking about, so such a window closes at once. For a
    // new return the number alone does not count as a change.
    return FModule->Header().VendorID > 0 && (FModule->IsModified() || FModule->SavePending() || renumbered);
}

void TfrmDebitMemo::DropChanges()
{
    FModule->Cancel();
}

// The ID kept for reopening is read back by the page registration, which takes a value not above
// zero as a new return.
void TfrmDebitMemo::InitRelationID()
{
    // A return not stored yet is no record to open again.
    SetRelationID(FModule->IsNew() || FModule->RelationID().isEmpty() ? QStringLiteral("-1") : FModule->RelationID());
}

void TfrmDebitMemo::keyPressEvent(QKeyEvent* event)
{
    // Page Down outside the grid goes to its first line.
    if (event->key() == Qt::Key_PageDown) {
        // This is reached from the header fields. With the grid focused, eventFilter takes Page
        // Down first and goes to the empty last row instead.
        DBGrid1->setFocus();
        DBGrid1->setCurrentCell(0, ColItem);
        return;
    }
    TfrmActivity::keyPressEvent(event);
}

// A rate shows two decimals, and all four of it while the clerk is in its edit.
QString TfrmDebitMemo::RateText(Currency rate, bool editing) const
{
    // The display form drops trailing zeros and groups thousands: 15250.5 is shown as 15,250.5
    // with a comma for thousands and a point for decimals. ApplyField compares with this same
    // form, so both must go through here.
    return editing ? Amount(rate) : FormatCurrUnits(QStringLiteral("#,##0.##;-#,##0.##"), rate.Raw(), FormatSettings());
}

void TfrmDebitMemo::ShowRates()
{
    // An edit that has the focus keeps the full form, so a refill while the clerk is in it does
    // not shorten the rate being worked on.
    edtRate->setText(RateText(FModule->Rate(), edtRate->hasFocus()));
    edtFiscalRate->setText(RateText(FModule->FiscalRate(), edtFiscalRate->hasFocus()));
}

// Sees the events of the grid and of several header fields before they do. The focus events of the
// two rates come first, then the keys: save, Esc, Delete in the vendor and invoice boxes, and last
// the grid's own. Returning true ends a key here; what is not handled goes to the base class.
bool TfrmDebitMemo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == edtRate || watched == edtFiscalRate)) {
        auto* e = static_cast<QLineEdit*>(watched);
        // On entering, the edit shows the rate in full, so the clerk does not start from a
        // shortened figure.
        e->setText(RateText(watched == edtRate ? FModule->Rate() : FModule->FiscalRate(), true));
        return TfrmActivity::eventFilter(watched, event);
    }
    // Left, the rate shows two decimals again once what was typed was taken.
    if (event->type() == QEvent::FocusOut && (watched == edtRate || watched == edtFiscalRate)) {
        auto* e = static_cast<QLineEdit*>(watched);
        // The text is rewritten only after the focus change is complete. editingFinished fires
        // during it, and ApplyField must still find what was typed; shortening the text earlier
        // would lose it. The focus is tested again, as the field takes it back after a refusal.
        QMetaObject::invokeMethod(this, [this, e] {
            if (!e->hasFocus() && !Closing())
                e->setText(RateText(e == edtRate ? FModule->Rate() : FModule->FiscalRate(), false));
        }, Qt::QueuedConnection);
        return TfrmActivity::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return TfrmActivity::eventFilter(watched, event);
    if (SaveKeyPressed(watched, event))
        return true;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == editInvoiceNo && key->text() == QLatin1String("'"))
        return true;
    if (EscapeRestored(watched, event))
        return true;
    if (watched == cboVendorName && key->key() == Qt::Key_Delete) {
        // The guard lasts to the end of the block, so field signals raised while the vendor is
        // cleared and the header refilled do not apply anything.
        TApplying applying(FApplying);
        RunGuarded([&] { FModule->SetVendorID(0); });
        ShowHeader();
        return true;
    }
    if (watched == cboInvoiceNo && key->key() == Qt::Key_Delete) {
        {
            TApplying applying(FApplying);
            RunGuarded([&] {
                // Delete undoes whichever state the box shows: the mark for a return without
                // invoice if it is set, otherwise the invoice itself. The lines to pick from
                // change with it, so the list is rebuilt.
                if (FModule->Header().WithoutPI)
                    FModule->SetWithoutInvoice(false);
                else
                    FModule->SetInvoiceID(0);
            });
        }
        ShowHeader();
        FillPickList();
        return true;
    }
    if (watched == DBGrid1) {
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteRow(); });
        if (key->key() == Qt::Key_Backtab && LeaveGridBackwards(DBGrid1))
            return true;
        if (IsCtrlKey(key, Qt::Key_I))
            return RunOncePerPress(key, [this] { NewLine(); });
        // The dialogs of a line open once the key is done with, the cell's typing handed over.
        if (IsCtrlKey(key, Qt::Key_O))
            return RunOncePerPress(key, [this] {
                QMetaObject::invokeMethod(this, [this] { EnterSerialNumbers(DBGrid1->currentRow()); },
                                          Qt::QueuedConnection);
            });
        if (IsCtrlKey(key, Qt::Key_H))
            return RunOncePerPress(key, [this] {
                QMetaObject::invokeMethod(this, [this] { ShowPriceHistory(DBGrid1->currentRow()); }, Qt::QueuedConnection);
            });
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            return RunOncePerPress(key, [this] {
                // The cell is noted at the moment of the key press, because the current one may
                // have changed before the queued call opens the search.
                const int row = DBGrid1->currentRow(), column = DBGrid1->currentColumn();
                QMetaObject::invokeMethod(this, [this, row, column] { SearchCell(row, column, QString()); },
                                          Qt::QueuedConnection);
            });
        if (IsPlainEnter(key)) {
            // The move waits until the key has been handled. Returning true keeps Enter from the
            // table, which would otherwise act on it as well.
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
        if (key->key() == Qt::Key_PageDown) {
            DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, ColItem);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---- pages

#include "purchase/DebitMemosForm.h"

// Registers the two pages by name so that they can be opened from elsewhere; it must run before
// such a page is asked for. A record number above zero opens that return, and other values become
// -1, for which the window starts a new one.
void RegisterPurchaseReturnForms()
{
    RegisterPageForm(QStringLiteral("TfrmDebitMemo"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmDebitMemo>(nullptr, GetIBDatabase(), page.RecordID() > 0 ? int(page.RecordID()) : -1,
                                         GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmDebitMemos"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return OpeningPages(CreateForm<TfrmDebitMemos>(nullptr, GetIBDatabase(), GetCurrentUserID()),
                            "TShowPage_PurchaseReturn");
    });
}

void TfrmDebitMemo::ApplyColorScheme()
{
    TfrmActivity::ApplyColorScheme();
    for (const char* name : {"lblPurchaseNo", "lblDMNo", "lblDMDate", "lblFiscalDate", "lblTaxNo"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name))) {
            // The palette is read after the label's colour is set, so that the change of text
            // colour below keeps it. Lightness runs from 0 to 255, which puts the switch from
            // white to black text at the middle, 128.
            SetWidgetColor(l, SchemeLabel());
            // The caption stays readable on the label colour: white on a dark one, black on a light one.
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, ColorToQColor(SchemeLabel()).lightness() < 128 ? Qt::white : Qt::black);
            l->setPalette(pal);
        }
}

void TfrmDebitMemo::UpdateEditColors()
{
    TfrmActivity::UpdateEditColors();
    // These header fields are coloured again after the base class has done its part, so the order
    // of the two steps must stay.
    for (QWidget* w : std::initializer_list<QWidget*>{edtVendNo, cboVendorName, cboInvoiceNo, editInvoiceNo, editDate})
        SetEditControlColor(w);
}

void TfrmDebitMemo::RegisterNumberEdits()
{
    AddRestrictedEdit(editInvoiceNo);
}
