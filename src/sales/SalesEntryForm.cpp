#include "sales/SalesEntryForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "purchase/DocumentGridTemplate.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/SalesFormText.h"
#include "shell/ShellText.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace SalesFormText;

namespace {
std::function<void(const QString&, int, bool)>& PrintHook()
{
    static std::function<void(const QString&, int, bool)> hook;
    return hook;
}

struct ApplyingField {
    bool& Flag;
    explicit ApplyingField(bool& flag) : Flag(flag) { Flag = true; }
    ~ApplyingField() { Flag = false; }
};
} // namespace

// The unit and warehouse cells are chosen from their lists; the tax cell takes the company's
// tax letters only, upper-cased; the discount cell the characters of a discount formula.
class TSalesGridDelegate : public QStyledItemDelegate {
public:
    TSalesGridDelegate(TfrmSalesEntry* form) : QStyledItemDelegate(form->DBGrid1), FForm(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int column = index.column();
        if (column == TfrmSalesEntry::ColUnit || column == TfrmSalesEntry::ColWarehouse) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(column == TfrmSalesEntry::ColUnit ? QStringLiteral("cbUnitPick")
                                                                   : QStringLiteral("cbWarehousePick"));
            combo->addItems(FForm->CellChoices(index.row(), column));
            combo->installEventFilter(FForm);
            return combo;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            if (column == TfrmSalesEntry::ColTax) {
                const QString letters = QRegularExpression::escape(FForm->TaxLetters());
                line->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(letters.isEmpty() ? QStringLiteral("") : QStringLiteral("[%1]{0,3}").arg(letters),
                                       QRegularExpression::CaseInsensitiveOption),
                    line));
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
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentText() != index.data().toString())
                model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TfrmSalesEntry* FForm;
};

int TfrmSalesEntry::TemplateSeq(int column)
{
    // The template's grid lists item, description, quantity, price, discount, tax and amount
    // first, the unit at 18.
    static const int seqs[ColCount] = {0, 1, 2, 18, 3, 4, 5, 6, -1, -1, -1, -1};
    return column >= 0 && column < ColCount ? seqs[column] : -1;
}

void TfrmSalesEntry::SetPrintHook(std::function<void(const QString&, int, bool)> hook) { PrintHook() = std::move(hook); }

TfrmSalesEntry::TfrmSalesEntry(QWidget* owner, TIBDatabase* database, int userID, const QString& name)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID)
{
    setObjectName(name);
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(1040, 620);
    HeaderGrid = new QGridLayout;
    ActionButtons = new QHBoxLayout;
    FreightExtra = new QHBoxLayout;
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
}

TfrmSalesEntry::~TfrmSalesEntry()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

void TfrmSalesEntry::BuildWindow()
{
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    HeaderGrid->addWidget(label("lblCustomer", "Customer"), 0, 0);
    cboCustomer = new QComboBox(this);
    cboCustomer->setObjectName(QStringLiteral("cboCustomer"));
    cboCustomer->setMinimumWidth(260);
    HeaderGrid->addWidget(cboCustomer, 0, 1);
    HeaderGrid->addWidget(label("lblNumber", "Number"), 0, 2);
    edtNumber = new QLineEdit(this);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    edtNumber->setMaxLength(30);
    edtNumber->setMinimumWidth(150);
    HeaderGrid->addWidget(edtNumber, 0, 3);
    HeaderGrid->addWidget(label("lblDate", "Date"), 1, 2);
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->setMinimumWidth(120);
    HeaderGrid->addWidget(edtDate, 1, 3);
    HeaderGrid->addWidget(label("lblDescription", "Description"), 1, 0);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setMaxLength(2000);
    HeaderGrid->addWidget(edtDescription, 1, 1);
    auto* checks = new QHBoxLayout;
    cbCustTaxAble = new QCheckBox(QStringLiteral("Cust. is Taxable"), this);
    cbCustTaxAble->setObjectName(QStringLiteral("cbCustTaxAble"));
    cbTaxInc = new QCheckBox(QStringLiteral("Tax Inclusive"), this);
    cbTaxInc->setObjectName(QStringLiteral("cbTaxInc"));
    checks->addWidget(cbCustTaxAble);
    checks->addWidget(cbTaxInc);
    checks->addStretch(1);
    HeaderGrid->addLayout(checks, 2, 1);
    HeaderGrid->setColumnStretch(1, 1);

    DBGrid1 = new QTableWidget(1, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->horizontalHeader()->setSectionsMovable(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setItemDelegate(new TSalesGridDelegate(this));
    const int widths[ColCount] = {90, 200, 60, 60, 100, 60, 40, 120, 110, 90, 90, 70};
    for (int c = 0; c < ColCount; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    DBGrid1->installEventFilter(this);
    cboCustomer->installEventFilter(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(DBGrid1, QString());

    auto* totals = new QGridLayout;
    const auto total = [&](int row, const char* name, const char* caption, QLabel*& value) {
        totals->addWidget(label(name, caption), row, 1, Qt::AlignRight);
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name) + QStringLiteral("Value"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(150);
        totals->addWidget(value, row, 2);
    };
    total(0, "lblSubTotal", "Sub Total", lblSubTotalValue);
    totals->addWidget(label("lblDiscount", "Discount %"), 1, 1, Qt::AlignRight);
    auto* discount = new QHBoxLayout;
    edtDiskPersen = new QLineEdit(this);
    edtDiskPersen->setObjectName(QStringLiteral("edtDiskPersen"));
    edtDiskPersen->setAlignment(Qt::AlignRight);
    edtDiskPersen->setMaxLength(60);
    edtDiskPersen->setMaximumWidth(90);
    edtDiskPersen->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9#%+\\-.,;]*")), edtDiskPersen));
    lblDiscountValue = new QLabel(this);
    lblDiscountValue->setObjectName(QStringLiteral("lblDiscountValue"));
    lblDiscountValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDiscountValue->setMinimumWidth(150);
    discount->addWidget(edtDiskPersen);
    discount->addWidget(lblDiscountValue);
    totals->addLayout(discount, 1, 2);
    totals->addWidget(label("lblFreight", "Freight"), 2, 1, Qt::AlignRight);
    edtFreight = new QLineEdit(this);
    edtFreight->setObjectName(QStringLiteral("edtFreight"));
    edtFreight->setAlignment(Qt::AlignRight);
    edtFreight->setMaximumWidth(150);
    FreightExtra->insertStretch(0, 1);
    FreightExtra->addWidget(edtFreight);
    totals->addLayout(FreightExtra, 2, 2);
    const auto tax = [&](int row, const char* name, QLabel*& caption, QLabel*& value) {
        caption = label(name, "");
        totals->addWidget(caption, row, 1, Qt::AlignRight);
        value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name) + QStringLiteral("Amount"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(value, row, 2);
    };
    tax(3, "lblTax1", lblTax1, lblTax1Amount);
    tax(4, "lblTax2", lblTax2, lblTax2Amount);
    total(5, "lblTotal", "Total Amount", lblTotInvoice);
    lblTotInvoice->setObjectName(QStringLiteral("lblTotInvoice"));
    totals->setColumnStretch(0, 1);

    LblFooter = new QLabel(this);
    LblFooter->setObjectName(QStringLiteral("LblFooter"));
    LblFooter->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const TPreviewButton preview = NewPreviewButton(this, [this](bool toScreen) { RunAction([&] { Print(toScreen); }); });
    PriviewButton = preview.Button;
    MemorizeButton = new QPushButton(QStringLiteral("Memorize"), this);
    MemorizeButton->setObjectName(QStringLiteral("MemorizeButton"));
    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PriviewButton);
    buttons->addWidget(MemorizeButton);
    buttons->addLayout(ActionButtons);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(HeaderGrid);
    main->addWidget(PageControl1, 1);
    main->addLayout(totals);
    main->addWidget(LblFooter);
    main->addLayout(buttons);

    edtNumber->installEventFilter(this);
    connect(edtNumber, &QLineEdit::editingFinished, this, [this] { ApplyNumber(); });
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtDescription); });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtDate); });
    connect(edtDiskPersen, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtDiskPersen); });
    connect(edtFreight, &QLineEdit::editingFinished, this, [this] { ApplyHeaderField(edtFreight); });
    connect(cboCustomer, &QComboBox::activated, this, [this](int) { CustomerChosen(); });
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
    connect(btnNew, &QPushButton::clicked, this, [this] {
        if (!Save())
            return;
        RunGuarded([&] { OpenDocument(-1); });
        ShowDocument();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(MemorizeButton, &QPushButton::clicked, this, [this] { RunAction([&] { MemorizeDocument(); }); });

    {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        cboCustomer->addItem(QString(), 0);
        ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 0 and "
                                        "coalesce(SUSPENDED, 0) = 0 order by NAME"),
                      {});
        for (; !q.Eof(); q.Next())
            cboCustomer->addItem(q.Fields(2).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                                 q.Fields(0).AsInteger());
        q.Close();
        ExecSQLValues(q, QStringLiteral("select TAXCODE from TAX order by TAXCODE"), {});
        for (; !q.Eof(); q.Next())
            FTaxLetters += q.Fields(0).AsString().trimmed().toUpper();
        q.Close();
        t.Commit();
    }
    LanguageForm1->LoadLanguage();
    ShowDocument();
}

QString TfrmSalesEntry::FooterText(bool) { return QString(); }

bool TfrmSalesEntry::ColumnUsed(int) const { return true; }

QString TfrmSalesEntry::ColumnTitle(int column) const
{
    static const char* const titles[ColCount][2] = {
        {"ITEMNO", "Item No."},  {"ITEMOVDESC", "Item Description"}, {"QUANTITY", "Qty"},     {"ITEMUNIT", "Unit"},
        {"BRUTOUNITPRICE", "Unit Price"}, {"ITEMDISCPC", "Disc%"}, {"TAXCODES", "Tax"},        {"ExtAmount", "Amount"},
        {"NAME", "Warehouse"},   {"DEPTNO", "Department"},            {"PROJECTNO", "Project"}, {"QTYTAKEN", "Qty Used"}};
    return LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(titles[column][0]),
                                       QString::fromLatin1(titles[column][1]));
}

Currency TfrmSalesEntry::ParseAmount(const QString& text) const
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    Currency v;
    if (!Currency::TryFromString(t, v))
        throw Exception(Format(NOT_A_NUMBER.Text(), {text.trimmed()}));
    return v;
}

QString TfrmSalesEntry::Amount(Currency v) const { return FormatCurrUnits(QStringLiteral("#,##0.####"), v.Raw(), FormatSettings()); }

QStringList TfrmSalesEntry::CellChoices(int row, int column) const
{
    QStringList choices;
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    if (column == ColUnit && row < LineCount()) {
        ExecSQLValues(q, QStringLiteral("select UNIT1, UNIT2, UNIT3 from ITEM where ITEMNO = ?"),
                      {GridLine(row).Cells[ColItem]});
        if (!q.Eof())
            for (int i = 0; i < 3; ++i)
                if (const QString unit = q.Fields(i).AsString().trimmed(); !unit.isEmpty())
                    choices << unit;
        q.Close();
    } else if (column == ColWarehouse) {
        choices << QString();
        ExecSQLValues(q, QStringLiteral("select NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"), {});
        for (; !q.Eof(); q.Next())
            choices << q.Fields(0).AsString();
        q.Close();
    }
    t.Commit();
    return choices;
}

int TfrmSalesEntry::WarehouseID(const QString& name) const
{
    if (name.trimmed().isEmpty())
        return 0;
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const int id = SelectInteger(q, QStringLiteral("select coalesce(max(WAREHOUSEID), -1) from WAREHS where NAME = ?"),
                                 {name.trimmed()});
    t.Commit();
    if (id < 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {name.trimmed()}));
    return id;
}

QString TfrmSalesEntry::WarehouseName(int id) const
{
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const QString name = SelectText(q, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {id});
    t.Commit();
    return name;
}

// A tax as the totals name it: its name and rate ("PPN 10%"), by its code.
QString TfrmSalesEntry::TaxCaption(const QString& code) const
{
    if (code.isEmpty())
        return QString();
    if (const auto found = FTaxCaptions.constFind(code); found != FTaxCaptions.constEnd())
        return found.value();
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    ExecSQLValues(q, QStringLiteral("select TAXNAME, RATE from TAX where TAXCODE = ?"), {code});
    QString caption = code;
    if (!q.Eof()) {
        const QString name = q.Fields(0).AsString().trimmed();
        const QString rate = q.Fields(1).IsNull() ? QString()
                                                  : FormatCurrUnits(QStringLiteral("#,##0.####"), q.Fields(1).AsCurrency().Raw(),
                                                                    FormatSettings()) + QLatin1Char('%');
        caption = (name.isEmpty() ? code : name) + (rate.isEmpty() ? QString() : QLatin1Char(' ') + rate);
    }
    q.Close();
    t.Commit();
    FTaxCaptions.insert(code, caption);
    return caption;
}

void TfrmSalesEntry::CustomerChosen()
{
    const int id = cboCustomer->currentData().toInt();
    if (id == CustomerID())
        return;
    RunGuarded([&] { SetCustomer(id); });
    ShowDocument();
}

// The grid columns as the document's template lays them out; the columns the kind does not
// use stay hidden.
void TfrmSalesEntry::ApplyTemplateLayout()
{
    const int templateID = TemplateID();
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    QStringList headers;
    std::vector<int> seqs;
    for (int c = 0; c < ColCount; ++c) {
        headers << ColumnTitle(c);
        seqs.push_back(TemplateSeq(c));
    }
    ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, seqs, headers);
    for (int c = 0; c < ColCount; ++c)
        if (!ColumnUsed(c))
            DBGrid1->setColumnHidden(c, true);
}

void TfrmSalesEntry::ShowCaption()
{
    setWindowTitle(IsNewDocument() ? NewDocumentCaption() : DocumentCaption() + QLatin1Char(' ') + StoredNumber());
    const int row = std::max(0, DBGrid1->currentRow());
    PageControl1->setTabText(0, Format(ITEMS_CAPTION.Text(), {std::min(row + 1, std::max(1, LineCount())), LineCount()}));
}

void TfrmSalesEntry::ShowDocument()
{
    FFilling = true;
    edtNumber->setText(EnteredNumber());
    cboCustomer->setCurrentIndex(std::max(0, cboCustomer->findData(CustomerID())));
    edtDate->SetDate(DocumentDate());
    edtDescription->setText(DocumentDescription());
    ApplyTemplateLayout();
    const int currentRow = DBGrid1->currentRow();
    const int currentColumn = DBGrid1->currentColumn();
    DBGrid1->setRowCount(0);
    for (int i = 0; i < LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    FFilling = false;
    EnsureEmptyRow();
    if (currentRow >= 0 && currentColumn >= 0)
        DBGrid1->setCurrentCell(std::min(currentRow, DBGrid1->rowCount() - 1), currentColumn);
    ShowHeaderExtra();
    ShowTotals();
    LblFooter->setText(FooterText(true));
}

void TfrmSalesEntry::ShowTotals()
{
    const bool filling = FFilling;
    FFilling = true;
    const TTotals t = Totals();
    lblSubTotalValue->setText(Amount(t.Subtotal));
    if (!edtDiskPersen->hasFocus())
        edtDiskPersen->setText(t.DiscountFormula);
    lblDiscountValue->setText(Amount(t.Discount));
    if (!edtFreight->hasFocus())
        edtFreight->setText(Amount(t.Freight));
    lblTax1->setText(TaxCaption(t.Tax1Name));
    lblTax1Amount->setText(t.Tax1Name.isEmpty() ? QString() : Amount(t.Tax1));
    lblTax2->setText(TaxCaption(t.Tax2Name));
    lblTax2Amount->setText(t.Tax2Name.isEmpty() ? QString() : Amount(t.Tax2));
    lblTotInvoice->setText(Amount(t.Total));
    cbTaxInc->setChecked(t.Inclusive);
    cbCustTaxAble->setChecked(t.Taxable);
    cbTaxInc->setEnabled(t.Taxable);
    cbCustTaxAble->setEnabled(t.TaxableEnabled);
    FFilling = filling;
    ShowCaption();
}

void TfrmSalesEntry::ShowLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TGridLine l = GridLine(row);
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(l.Cells[c]);
        if (c == ColAmount || c == ColTaken || (l.FromOther && (c == ColItem || c == ColUnit)))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColQuantity || c == ColPrice || c == ColAmount || c == ColTaken)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmSalesEntry::EnsureEmptyRow()
{
    if (DBGrid1->rowCount() == LineCount()) {
        const bool filling = FFilling;
        FFilling = true;
        DBGrid1->insertRow(DBGrid1->rowCount());
        FFilling = filling;
    }
}

void TfrmSalesEntry::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    const int before = LineCount();
    const bool accepted = RunGuarded([&] {
        if (row >= LineCount()) {
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            AppendLine(text.trimmed());
            return;
        }
        SetCell(row, column, text);
    });
    if (!accepted)
        FCellRefused = true;
    // A grouping item brings its member lines, and a refused value may have brought back what
    // another user saved meanwhile: the window shows the whole document anew.
    const bool oneLine = LineCount() == before || (row >= before && LineCount() == before + 1);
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
}

bool TfrmSalesEntry::ApplyHeaderField(QWidget* field)
{
    if (FApplying || FFilling)
        return true;
    ApplyingField applying(FApplying);
    bool ok = true;
    bool freightChanged = false;
    if (field == edtDescription) {
        if (edtDescription->text() != DocumentDescription())
            ok = RunGuarded([&] { SetDocumentDescription(edtDescription->text()); });
    } else if (field == edtDate) {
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
        ShowDocument();
        return false;
    }
    ShowTotals();
    // The freight may bring the kind's freight fields into view.
    if (freightChanged)
        ShowHeaderExtra();
    return true;
}

// A cell editor or a header field still open hands its text over before the document is saved
// or left; false when it was refused.
bool TfrmSalesEntry::CommitOpenEditor()
{
    FCellRefused = false;
    QWidget* focused = QApplication::focusWidget();
    // The line grid or another grid of the kind (the down payments used).
    for (QTableWidget* grid : findChildren<QTableWidget*>()) {
        if (!focused || focused == grid || !grid->isAncestorOf(focused))
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(focused))
            grid->itemDelegate()->setModelData(combo, grid->model(), grid->currentIndex());
        grid->setFocus();
        break;
    }
    ApplyNumber();
    if (FCellRefused)
        return false;
    for (QWidget* field : {static_cast<QWidget*>(edtDescription), static_cast<QWidget*>(edtDate),
                           static_cast<QWidget*>(edtDiskPersen), static_cast<QWidget*>(edtFreight)})
        if (!ApplyHeaderField(field))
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
    if (number != EnteredNumber())
        EnteredNumber() = number;
}

bool TfrmSalesEntry::ApplyField(const std::function<bool()>& apply)
{
    if (FApplying || FFilling)
        return true;
    ApplyingField applying(FApplying);
    const bool ok = apply();
    if (!ok)
        ShowDocument();
    return ok;
}

void TfrmSalesEntry::CellRefused() { FCellRefused = true; }

void TfrmSalesEntry::CheckTypedDate(const TDateEdit* edit, bool mayBeEmpty)
{
    if (!edit->IsValidDate() || (!mayBeEmpty && edit->IsEmpty()))
        throw Exception(ProjectResourceString::MSG_INVALID_DATE.Text());
}

bool TfrmSalesEntry::Save()
{
    if (!CommitOpenEditor())
        return false;
    const bool saved = RunGuarded([&] { SaveDocument(); });
    ShowDocument();
    return saved && !IsModified();
}

bool TfrmSalesEntry::SaveForAction()
{
    if (!IsModified() && !IsNewDocument() && CommitOpenEditor() && !IsModified())
        return true;
    return Save() && !IsNewDocument();
}

void TfrmSalesEntry::RunAction(const std::function<void()>& action)
{
    for (QWidget* b : {static_cast<QWidget*>(PriviewButton), static_cast<QWidget*>(MemorizeButton),
                       static_cast<QWidget*>(btnSave), static_cast<QWidget*>(btnNew)})
        b->setEnabled(false);
    RunGuarded(action);
    for (QWidget* b : {static_cast<QWidget*>(PriviewButton), static_cast<QWidget*>(MemorizeButton),
                       static_cast<QWidget*>(btnSave), static_cast<QWidget*>(btnNew)})
        b->setEnabled(true);
}

void TfrmSalesEntry::Print(bool preview)
{
    if (!preview)
        CheckPrintRight();
    if (!SaveForAction())
        return;
    if (PrintHook())
        PrintHook()(KeyVariable(), DocumentID(), preview);
    TDocumentPrint print;
    print.TemplateID = TemplateID();
    print.KeyVariable = KeyVariable();
    print.KeyValue = DocumentID();
    print.MaxDetail = InventoryLinesPerPage();
    print.Caption = windowTitle();
    print.Preview = preview;
    PrintInventoryDocument(FDatabase, nullptr, print);
    if (!preview)
        Printed();
}

void TfrmSalesEntry::MemorizeDocument()
{
    if (!SaveForAction())
        return;
    bool ok = false;
    const QString number = QInputDialog::getText(this, MemorizeButton->text().remove(QLatin1Char('&')),
                                                 MEMORIZE_NUMBER.Text(), QLineEdit::Normal, StoredNumber(), &ok)
                               .trimmed();
    if (!ok || number.isEmpty())
        return;
    Memorize(number, DocumentDescription());
    MessageDlg(Format(MEMORIZED_AS.Text(), {number}), TMsgDlgType::mtInformation, mbOK);
}

// The item search, opened from the item cell with what was typed there; the chosen item goes
// into the line.
void TfrmSalesEntry::SearchItem()
{
    if (IsItemSearchOpen() || Closing())
        return;
    int row = DBGrid1->currentRow();
    if (row < 0)
        row = DBGrid1->rowCount() - 1;
    // A line taken from another document keeps its item.
    if (row < LineCount() && GridLine(row).FromOther && DBGrid1->currentColumn() == ColItem &&
        !DBGrid1->isAncestorOf(QApplication::focusWidget()))
        return;
    QString typed = row < LineCount() ? GridLine(row).Cells[ColItem] : QString();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && DBGrid1->isAncestorOf(editor)) {
        typed = editor->text();
        editor->setText(row < LineCount() ? GridLine(row).Cells[ColItem] : QString());
        DBGrid1->setFocus();
        QApplication::processEvents();
    } else if (row < LineCount()) {
        // "New": the line is kept and the search fills a new one.
        EnsureEmptyRow();
        row = LineCount();
        typed.clear();
        DBGrid1->setCurrentCell(row, ColItem);
    }
    QString chosen;
    RunGuarded([&] {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase);
        search.ShowQuantityField = true;
        search.OpenItems();
        if (!typed.trimmed().isEmpty())
            search.StartSearch(typed.trimmed());
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    if (chosen.isEmpty())
        return;
    DBGrid1->setCurrentCell(row, ColItem);
    if (QTableWidgetItem* item = DBGrid1->item(row, ColItem))
        item->setText(chosen);
    else
        DBGrid1->setItem(row, ColItem, new QTableWidgetItem(chosen));
    if (row < LineCount() && GridLine(row).Cells[ColItem] == chosen)
        DBGrid1->setCurrentCell(row, ColQuantity);
}

// Enter moves to the next shown column, and from the last on to the item of the next line,
// which is added at the end.
void TfrmSalesEntry::EnterPressed()
{
    const int row = DBGrid1->currentRow();
    const int column = DBGrid1->currentColumn();
    if (row < 0)
        return;
    int last = ColCount - 1;
    while (last > 0 && (DBGrid1->isColumnHidden(last) || last == ColAmount || last == ColTaken))
        --last;
    const int visual = DBGrid1->horizontalHeader()->visualIndex(column);
    for (int v = visual + 1; v < ColCount; ++v) {
        const int next = DBGrid1->horizontalHeader()->logicalIndex(v);
        if (!DBGrid1->isColumnHidden(next) && next != ColAmount && next != ColTaken) {
            DBGrid1->setCurrentCell(row, next);
            return;
        }
    }
    EnsureEmptyRow();
    if (row + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row + 1, ColItem);
}

// Ctrl+Del removes the current line after the clerk confirms it.
void TfrmSalesEntry::DeleteRow()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= LineCount()) {
        MessageDlg(ProjectResourceString::MSG_NO_RECORD_DELETE.Text(), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    if (MessageDlg(Format(ShellText::MSG_DELETECONFIRM.Text(), {GridLine(row).Cells[ColItem]}), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    RunGuarded([&] { DeleteLine(row); });
    ShowDocument();
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
void TfrmSalesEntry::FormCloseQuery(QObject* sender, bool& canClose)
{
    CommitOpenEditor();
    const bool mayClose = ConfirmCloseWithChanges(
        IsModified(), [&] { return Save(); }, [&] { RunGuarded([&] { CancelDocument(); }); });
    if (!mayClose) {
        canClose = false;
        return;
    }
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

void TfrmSalesEntry::keyPressEvent(QKeyEvent* event)
{
    if (IsSaveKey(event)) {
        RunOncePerPress(event, [this] { Save(); });
        return;
    }
    if (event->key() == Qt::Key_PageDown && event->modifiers() == Qt::NoModifier) {
        DBGrid1->setFocus();
        DBGrid1->setCurrentCell(0, ColItem);
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

bool TfrmSalesEntry::eventFilter(QObject* watched, QEvent* event)
{
    // A combo box (the customer, a unit or warehouse cell) takes Ctrl+S for its keyboard search:
    // the window saves instead.
    if (qobject_cast<QComboBox*>(watched) && event->type() == QEvent::KeyPress &&
        IsSaveKey(static_cast<QKeyEvent*>(event)))
        return RunOncePerPress(static_cast<QKeyEvent*>(event), [this] { Save(); });
    // The number takes no apostrophe; Esc puts back the document's number.
    if (watched == edtNumber && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            edtNumber->setText(EnteredNumber());
            return true;
        }
        if (key->text().contains(QLatin1Char('\'')))
            return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsSaveKey(key))
            return RunOncePerPress(key, [this] { Save(); });
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteRow(); });
        if (IsCtrlKey(key, Qt::Key_I))
            return RunOncePerPress(key, [this] { SearchItem(); });
        if (DBGrid1->currentColumn() == ColItem && (IsCtrlKey(key, Qt::Key_Return) || IsCtrlKey(key, Qt::Key_Enter)))
            return RunOncePerPress(key, [this] { SearchItem(); });
        if (key->key() == Qt::Key_PageDown && key->modifiers() == Qt::NoModifier) {
            EnsureEmptyRow();
            DBGrid1->setCurrentCell(LineCount(), ColItem);
            return true;
        }
        if (key->key() == Qt::Key_Delete && (DBGrid1->currentColumn() == ColTax || DBGrid1->currentColumn() == ColUnit))
            return true;
        if (IsPlainEnter(key)) {
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}
