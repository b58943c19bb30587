#include "inventory/StockTransForm.h"
#include "ui/SaveKey.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/StockTransDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShellText.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>

namespace {

// The unit column picks one of the line's item units.
class TUnitDelegate : public QStyledItemDelegate {
public:
    TUnitDelegate(QObject* parent, std::function<QStringList(int row)> units) : QStyledItemDelegate(parent), FUnits(std::move(units)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList units = FUnits(index.row());
        if (units.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cbUnitPick"));
        box->addItems(units);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const int i = box->findText(index.data().toString(), Qt::MatchFixedString);
            box->setCurrentIndex(std::max(0, i));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<QStringList(int row)> FUnits;
};

} // namespace

TfrmStockTrans::TfrmStockTrans(QWidget* owner, TIBDatabase* database, int userID, int transferID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmStockTrans>(nullptr, userID, 0, nullptr, database)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmStockTrans"));
    setWindowTitle(QStringLiteral("Item Transfer"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogDetailedView));
    resize(760, 460);

    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* header = new QGridLayout;
    header->addWidget(label("lblTransferNo", "Transfer No."), 0, 0);
    edtTransferNo = new QLineEdit(this);
    edtTransferNo->setObjectName(QStringLiteral("edtTransferNo"));
    header->addWidget(edtTransferNo, 0, 1);
    header->addWidget(label("lblDate", "Date"), 0, 2);
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    header->addWidget(edtDate, 0, 3);
    header->addWidget(label("lblFrom", "Transfer From"), 1, 0);
    cbFrom = new QComboBox(this);
    cbFrom->setObjectName(QStringLiteral("cbFrom"));
    header->addWidget(cbFrom, 1, 1);
    header->addWidget(label("lblTo", "Transfer To"), 1, 2);
    cbTo = new QComboBox(this);
    cbTo->setObjectName(QStringLiteral("cbTo"));
    header->addWidget(cbTo, 1, 3);
    header->addWidget(label("lblDescription", "Description"), 2, 0);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    header->addWidget(edtDescription, 2, 1, 1, 4);
    header->setColumnStretch(4, 1);
    edtTransferNo->setMinimumWidth(150);
    cbFrom->setMinimumWidth(150);
    cbTo->setMinimumWidth(150);
    edtDate->setMinimumWidth(120);

    DBGrid1 = new QTableWidget(1, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(ColItem, 110);
    DBGrid1->setColumnWidth(ColUnit, 60);
    DBGrid1->setColumnWidth(ColQuantity, 100);
    DBGrid1->installEventFilter(this);
    DBGrid1->setItemDelegateForColumn(ColUnit, new TUnitDelegate(DBGrid1, [this](int row) {
        QStringList units;
        if (row < FModule->LineCount() && !FModule->Line(row).ItemNo.isEmpty())
            RunGuarded([&] { units = FModule->GetItemUnits(FModule->Line(row).ItemNo); });
        return units;
    }));

    btnSave = new QPushButton(QStringLiteral("&Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setIcon(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton));
    btnNew = new QPushButton(QStringLiteral("&New"), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnNew->setIcon(ThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(ThemeIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addWidget(DBGrid1, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    TdmStockTrans& dm = *FModule;
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNew()
                           ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Item Transfer"))
                           : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Item Transfer")) +
                                 QLatin1Char(' ') + FModule->Header().TransferNo);
    };
    dm.OnSetTransferNo = [this](const QString& number) { edtTransferNo->setText(number); };
    dm.OnFocusField = [this](const QString& field) {
        if (field == QLatin1String("FROMWHID"))
            cbFrom->setFocus();
        else if (field == QLatin1String("TOWHID"))
            cbTo->setFocus();
        else if (field == QLatin1String("TRANSFERNO"))
            edtTransferNo->setFocus();
        else if (field == QLatin1String("DESCRIPTION"))
            edtDescription->setFocus();
    };
    dm.OnConfirmQty = [this](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };

    connect(edtTransferNo, &QLineEdit::editingFinished, this,
            [this] { RunGuarded([&] { FModule->SetTransferNo(edtTransferNo->text().trimmed()); }); });
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        if (edtDescription->text() != FModule->Header().Description)
            RunGuarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] {
        RunGuarded([&] {
            if (edtDate->IsValidDate() && edtDate->Date() != FModule->Header().TransferDate)
                FModule->SetTransferDate(edtDate->Date());
        });
    });
    connect(cbFrom, &QComboBox::activated, this, [this](int) { WarehouseChosen(cbFrom, true); });
    connect(cbTo, &QComboBox::activated, this, [this](int) { WarehouseChosen(cbTo, false); });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColItem)
            SearchItem();
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { CurrentCellChanged(row, previousRow); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Save();
        if (!FModule->IsNew() && !FModule->IsModified())
            RunGuarded([&] {
                FModule->OpenTransfer(-1);
                ShowHeader();
            });
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    LanguageForm1->LoadLanguage();
    const char* const titles[ColCount][2] = {
        {"ITEMNO", "Item No."}, {"ITEMDESCRIPTION", "Description"}, {"ITEMUNIT", "Unit"}, {"QUANTITY", "Quantity"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid1->setHorizontalHeaderLabels(headers);
    dm.ConnectDatabase();
    for (const auto& [id, name] : dm.Warehouses()) {
        cbFrom->addItem(name, id);
        cbTo->addItem(name, id);
    }
    dm.OpenTransfer(transferID);
    ShowHeader();
    AfterConstruction();
}

TfrmStockTrans::~TfrmStockTrans()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtTransferNo, edtDate, cbFrom, cbTo, edtDescription, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

Currency TfrmStockTrans::ParseAmount(const QString& text) const
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    Currency v;
    if (!Currency::TryFromString(t, v))
        throw Exception(Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    return v;
}

void TfrmStockTrans::WarehouseChosen(QComboBox* box, bool source)
{
    const int id = box->currentData().toInt();
    const bool ok = RunGuarded([&] { source ? FModule->SetFromWHID(id) : FModule->SetToWHID(id); });
    if (!ok) {
        // The choice was refused: the box shows what the transfer holds.
        const int held = source ? FModule->Header().FromWHID : FModule->Header().ToWHID;
        box->setCurrentIndex(box->findData(held));
    }
}

void TfrmStockTrans::ShowHeader()
{
    FFilling = true;
    const TStockTransHeader& h = FModule->Header();
    edtTransferNo->setText(FModule->TransferNoText());
    edtDate->SetDate(h.TransferDate);
    cbFrom->setCurrentIndex(cbFrom->findData(h.FromWHID));
    cbTo->setCurrentIndex(cbTo->findData(h.ToWHID));
    edtDescription->setText(h.Description);
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    FFilling = false;
    EnsureEmptyRow();
}

void TfrmStockTrans::ShowLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TStockTransLine& l = FModule->Line(row);
    const QString texts[ColCount] = {l.ItemNo, l.ItemDescription, l.ItemUnit,
                                     FormatFloat(QStringLiteral("#,##0.##"), l.Quantity.ToDouble())};
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        if (c == ColDescription)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColQuantity)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmStockTrans::EnsureEmptyRow()
{
    if (DBGrid1->rowCount() == FModule->LineCount())
        DBGrid1->insertRow(DBGrid1->rowCount());
}

void TfrmStockTrans::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text() : QString();
    RunGuarded([&] {
        if (row >= FModule->LineCount()) {
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            FModule->AppendLine();
        }
        switch (column) {
        case ColItem: FModule->SetLineItemNo(row, text); break;
        case ColUnit: FModule->SetLineUnit(row, text.trimmed()); break;
        case ColQuantity: FModule->SetLineQuantity(row, ParseAmount(text)); break;
        default: return;
        }
        FDirtyRow = row;
    });
    if (row < FModule->LineCount())
        ShowLine(row);
    EnsureEmptyRow();
}

void TfrmStockTrans::SetCellText(int row, int column, const QString& text)
{
    if (!DBGrid1->item(row, column))
        DBGrid1->setItem(row, column, new QTableWidgetItem(text));
    else
        DBGrid1->item(row, column)->setText(text);
}

void TfrmStockTrans::SearchItem()
{
    if (IsItemSearchOpen() || Closing())
        return;
    int row = DBGrid1->currentRow();
    if (row < 0)
        row = DBGrid1->rowCount() - 1;
    // What the clerk has typed into the open editor, else what the line holds.
    QString typed = row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && DBGrid1->isAncestorOf(editor)) {
        typed = editor->text();
        // The editor gives up its partial text: the line keeps its item until one is chosen.
        editor->setText(row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString());
        DBGrid1->setFocus();
        QApplication::processEvents();
    }
    QString chosen;
    RunGuarded([&] {
        FModule->CheckHeaderFields();
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase);
        // The list's own rule, limited to inventory parts.
        search.SetWhereLine(TfrmItemSearch::DefaultItemLines().value(2) + QStringLiteral(" AND ITEMTYPE = 0"));
        search.ShowQuantityField = true;
        search.OpenItems();
        search.StartSearch(typed.trimmed());
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    if (chosen.isEmpty())
        return;
    DBGrid1->setCurrentCell(row, ColItem);
    SetCellText(row, ColItem, chosen);
    if (row < FModule->LineCount() && FModule->Line(row).ItemNo == chosen)
        DBGrid1->setCurrentCell(row, ColQuantity);
}

void TfrmStockTrans::PostRow(int row)
{
    if (row < 0 || row >= FModule->LineCount() || FDirtyRow != row)
        return;
    if (RunGuarded([&] { FModule->PostLine(row); }))
        FDirtyRow = -1;
    ShowLine(row);
}

void TfrmStockTrans::CurrentCellChanged(int row, int previousRow)
{
    if (FFilling || row == previousRow)
        return;
    PostRow(previousRow);
    if (FDirtyRow == previousRow && previousRow >= 0)
        QMetaObject::invokeMethod(this, [this, previousRow] { DBGrid1->setCurrentCell(previousRow, ColQuantity); },
                                  Qt::QueuedConnection);
}

// A cell editor still open hands its text to the grid before the transfer is saved or left.
void TfrmStockTrans::CommitOpenEditor()
{
    if (QWidget* editor = DBGrid1->focusWidget(); editor && editor != DBGrid1 && DBGrid1->isAncestorOf(editor))
        DBGrid1->setFocus();
}

void TfrmStockTrans::Save()
{
    CommitOpenEditor();
    if (edtTransferNo->text().trimmed() != FModule->TransferNoText() &&
        !RunGuarded([&] { FModule->SetTransferNo(edtTransferNo->text().trimmed()); }))
        return;
    PostRow(FDirtyRow);
    if (FDirtyRow >= 0)
        return;
    if (RunGuarded([&] { FModule->SaveAndCommit(); }))
        ShowHeader();
}

// Enter moves one column right from the item and its description, and from any later column to
// the item of the next line, which is added at the end.
void TfrmStockTrans::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    if (column < ColUnit) {
        DBGrid1->setCurrentCell(row, column + 1);
        return;
    }
    EnsureEmptyRow();
    if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, ColItem);
}

// Ctrl+Del removes the current line after the clerk confirms it.
void TfrmStockTrans::DeleteRow()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= FModule->LineCount()) {
        MessageDlg(ProjectResourceString::MSG_NO_RECORD_DELETE.Text(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (MessageDlg(Format(ShellText::MSG_DELETECONFIRM.Text(), {FModule->Line(row).ItemNo}), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    if (!RunGuarded([&] { FModule->DeleteLine(row); }))
        return;
    if (FDirtyRow == row)
        FDirtyRow = -1;
    else if (FDirtyRow > row)
        --FDirtyRow;
    FFilling = true;
    DBGrid1->removeRow(row);
    FFilling = false;
    EnsureEmptyRow();
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
void TfrmStockTrans::FormCloseQuery(QObject* sender, bool& canClose)
{
    CommitOpenEditor();
    if (FModule->IsModified() || FDirtyRow >= 0) {
        switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
        case mrYes:
            Save();
            if (FModule->IsModified() || FDirtyRow >= 0) {
                canClose = false;
                return;
            }
            break;
        case mrNo:
            FDirtyRow = -1;
            RunGuarded([&] { FModule->CancelChanges(); });
            break;
        default: canClose = false; return;
        }
    }
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

void TfrmStockTrans::keyPressEvent(QKeyEvent* event)
{
    if (IsSaveKey(event)) {
        if (!event->isAutoRepeat())
            Save();
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

bool TfrmStockTrans::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsSaveKey(key)) {
            if (!key->isAutoRepeat())
                Save();
            return true;
        }
        if (key->key() == Qt::Key_I && key->modifiers() == Qt::ControlModifier) {
            if (!key->isAutoRepeat())
                QMetaObject::invokeMethod(this, [this] { SearchItem(); }, Qt::QueuedConnection);
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            if (!key->isAutoRepeat())
                DeleteRow();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // After the cell editor has handed over its text (queued before this).
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}
