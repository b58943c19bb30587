#include "inventory/AdjustForm.h"
#include "ui/SaveKey.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "shell/ShellText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;

TfrmAdjust::TfrmAdjust(QWidget* owner, TIBDatabase* database, int userID, int itemAdjID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmAdjustItem>(nullptr, userID, nullptr, database))
{
    setObjectName(QStringLiteral("frmAdjust"));
    setWindowTitle(QStringLiteral("Inventory Adjustment"));
    setWindowIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogDetailedView));
    resize(760, 460);

    const auto label = [this](const char* name, const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    label("lblAdjNo", "Number", 12, 12);
    edtAdjNo = new QLineEdit(this);
    edtAdjNo->setObjectName(QStringLiteral("edtAdjNo"));
    label("lblDate", "Date", 290, 12);
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    label("lblAccount", "Adjustment Account", 12, 40);
    edtAccount = new QLineEdit(this);
    edtAccount->setObjectName(QStringLiteral("edtAccount"));
    chkValue = new QCheckBox(QStringLiteral("Value Adjustment"), this);
    chkValue->setObjectName(QStringLiteral("chkValue"));
    label("lblDescription", "Description", 12, 68);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    label("lblWarehouse", "Warehouse", 290, 68);
    cbWarehouse = new QComboBox(this);
    cbWarehouse->setObjectName(QStringLiteral("cbWarehouse"));

    DBGrid1 = new QTableWidget(1, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Item No."), QStringLiteral("Description"), QStringLiteral("Unit"),
                                        QStringLiteral("Current Qty"), QStringLiteral("New Qty"), QStringLiteral("Qty Diff"),
                                        QStringLiteral("New Value"), QStringLiteral("Value Diff"), QStringLiteral("Warehouse"),
                                        QStringLiteral("Department"), QStringLiteral("Project")});
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(ColItem, 110);
    DBGrid1->setColumnWidth(ColUnit, 60);
    for (int c = ColCurrentQty; c < ColCount; ++c)
        DBGrid1->setColumnWidth(c, 100);
    DBGrid1->installEventFilter(this);
    label("lblTotalCaption", "Total Value", 520, 388);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;

    auto* header = new QGridLayout;
    header->addWidget(findChild<QLabel*>(QStringLiteral("lblAdjNo")), 0, 0);
    header->addWidget(edtAdjNo, 0, 1);
    header->addWidget(findChild<QLabel*>(QStringLiteral("lblDate")), 0, 2);
    header->addWidget(edtDate, 0, 3);
    header->addWidget(findChild<QLabel*>(QStringLiteral("lblAccount")), 1, 0);
    header->addWidget(edtAccount, 1, 1);
    header->addWidget(chkValue, 1, 2, 1, 2);
    header->addWidget(findChild<QLabel*>(QStringLiteral("lblWarehouse")), 0, 4);
    header->addWidget(cbWarehouse, 0, 5);
    header->addWidget(findChild<QLabel*>(QStringLiteral("lblDescription")), 2, 0);
    header->addWidget(edtDescription, 2, 1, 1, 5);
    header->setColumnStretch(4, 1);
    edtAdjNo->setMinimumWidth(150);
    edtAccount->setMinimumWidth(150);
    edtDate->setMinimumWidth(120);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(findChild<QLabel*>(QStringLiteral("lblTotalCaption")));
    lblTotal->setMinimumWidth(130);
    total->addWidget(lblTotal);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(header);
    main->addWidget(DBGrid1, 1);
    main->addLayout(total);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    TdmAdjustItem& dm = *FModule;
    dm.OnUpdateTotalValue = [this](Currency v) { lblTotal->setText(Amount(v)); };
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNewDocument()
                           ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Inventory Adjustment"))
                           : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Inventory Adjustment")) +
                                 QLatin1Char(' ') + FModule->Header().AdjNo);
    };
    dm.OnFocusColumn = [this](const QString& column) {
        if (column == QLatin1String("ADJACCOUNT"))
            edtAccount->setFocus();
    };

    connect(edtAdjNo, &QLineEdit::editingFinished, this, [this] { FModule->EnteredAdjNo = edtAdjNo->text().trimmed(); });
    connect(edtAccount, &QLineEdit::editingFinished, this, [this] {
        RunGuarded([&] { FModule->SetAdjAccount(edtAccount->text().trimmed()); });
    });
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        RunGuarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] {
        RunGuarded([&] {
            if (edtDate->IsValidDate())
                FModule->SetAdjDate(edtDate->Date());
        });
    });
    connect(chkValue, &QCheckBox::toggled, this, [this](bool on) { RunGuarded([&] { FModule->SetAdjustValue(on); }); });
    connect(cbWarehouse, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!RunGuarded([&] { FModule->SetWarehouseID(cbWarehouse->itemData(index).toInt()); }))
            ShowHeader();
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { CurrentCellChanged(row, previousRow); });
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Save();
        if (!FModule->IsNewDocument())
            RunGuarded([&] {
                FModule->OpenAdjustment(-1);
                ShowHeader();
            });
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    LanguageForm1->LoadLanguage();
    // The grid's column titles come from the window's language file as well.
    const char* const titles[ColCount][2] = {{"ITEMNO", "Item No."},        {"ITEMDESCRIPTION", "Description"},
                                             {"ITEMUNIT", "Unit"},          {"CURRENTQTY", "Current Qty"},
                                             {"NEWQTY", "New Qty"},         {"QTYDIFFERENTRATIO", "Qty Diff"},
                                             {"NEWVALUE", "New Value"},     {"VALUEDIFFERENCE", "Value Diff"},
                                             {"WHNAME", "Warehouse"},       {"DEPTNO", "Department"},
                                             {"PROJECTNO", "Project"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid1->setHorizontalHeaderLabels(headers);
    dm.ConnectDatabase();
    dm.OpenAdjustment(itemAdjID);
    FillWarehouses();
    ShowHeader();
    AfterConstruction();
}

TfrmAdjust::~TfrmAdjust()
{
    // An edit losing the focus while the window goes must not reach the module any more.
    for (QWidget* w : std::initializer_list<QWidget*>{edtAdjNo, edtDate, edtAccount, edtDescription, chkValue, cbWarehouse, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

QString TfrmAdjust::Amount(Currency v) const
{
    return FormatFloat(QStringLiteral("#,##0.##;(#,##0.##)"), v.ToDouble());
}

Currency TfrmAdjust::ParseAmount(const QString& text) const
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    // A negative may be typed as the grid shows it, in brackets.
    const bool bracketed = t.size() > 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    if (bracketed)
        t = t.mid(1, t.size() - 2).trimmed();
    Currency v;
    if (t.startsWith(QLatin1Char('(')) || (bracketed && t.startsWith(QLatin1Char('-'))) || !Currency::TryFromString(t, v))
        throw Exception(Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    return bracketed ? -v : v;
}

// The warehouses a document may take (the unsuspended ones), shown only when the company keeps
// stock in several; a line names its own only when every line does.
void TfrmAdjust::FillWarehouses()
{
    const TPreferenceData* p = GetPreferenceData();
    const bool multi = p && p->MultiWarehouse;
    cbWarehouse->setVisible(multi);
    findChild<QLabel*>(QStringLiteral("lblWarehouse"))->setVisible(multi);
    DBGrid1->setColumnHidden(ColWarehouse, !multi);
    if (!multi)
        return;
    const QSignalBlocker block(cbWarehouse);
    cbWarehouse->clear();
    cbWarehouse->addItem(QString(), 0);
    TIBSQL& q = FModule->Adjustment().Sql();
    ExecSQLValues(q, QStringLiteral("select WarehouseID, Name from WareHs where coalesce(Suspended, 0) = 0 or WarehouseID = ? "
                                    "order by Name"),
                  {FModule->Header().WarehouseID});
    for (; !q.Eof(); q.Next())
        cbWarehouse->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
}

void TfrmAdjust::ShowHeader()
{
    FFilling = true;
    const TItemAdjHeader& h = FModule->Header();
    edtAdjNo->setText(FModule->EnteredAdjNo);
    edtDate->SetDate(h.AdjDate);
    edtAccount->setText(h.AdjAccount);
    chkValue->setChecked(h.AdjCheck == 1);
    edtDescription->setText(h.Description);
    {
        const QSignalBlocker block(cbWarehouse);
        cbWarehouse->setCurrentIndex(std::max(0, cbWarehouse->findData(h.WarehouseID)));
    }
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    lblTotal->setText(Amount(FModule->Adjustment().TotalValue));
    FFilling = false;
    EnsureEmptyRow();
}

void TfrmAdjust::ShowLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TItemAdjLine& l = FModule->Line(row);
    const QString texts[ColCount] = {l.ItemNo,           l.ItemDescription,     l.ItemUnit,
                                     Amount(l.CurrentQty), Amount(l.NewQty),    Amount(l.QtyDiffRatio),
                                     Amount(l.NewValue), Amount(l.ValueDifference),
                                     l.WarehouseName,    l.DeptNo,              l.ProjectNo};
    const TPreferenceData* p = GetPreferenceData();
    const bool ownWarehouse = p && p->MultiWarehouse && p->WarehousePerItem;
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        if (c == ColDescription || c == ColCurrentQty || (c == ColWarehouse && !ownWarehouse))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c >= ColCurrentQty && c <= ColValueDiff)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmAdjust::EnsureEmptyRow()
{
    if (DBGrid1->rowCount() == FModule->LineCount())
        DBGrid1->insertRow(DBGrid1->rowCount());
}

void TfrmAdjust::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text() : QString();
    const bool ok = RunGuarded([&] {
        if (row >= FModule->LineCount()) {
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            FModule->SetAdjAccount(edtAccount->text().trimmed());
            FModule->AppendLine();
        }
        switch (column) {
        case ColItem: FModule->SetLineItemNo(row, text); break;
        case ColUnit: FModule->SetLineUnit(row, text.trimmed()); break;
        case ColNewQty: FModule->SetLineNewQty(row, ParseAmount(text)); break;
        case ColQtyDiff: FModule->SetLineQtyDifference(row, ParseAmount(text)); break;
        case ColNewValue: FModule->SetLineNewValue(row, ParseAmount(text)); break;
        case ColValueDiff: FModule->SetLineValueDifference(row, ParseAmount(text)); break;
        case ColWarehouse: FModule->SetLineWarehouseName(row, text); break;
        case ColDept: FModule->SetLineDeptNo(row, text); break;
        case ColProject: FModule->SetLineProjectNo(row, text); break;
        default: return;
        }
        FDirtyRow = row;
    });
    if (row < FModule->LineCount())
        ShowLine(row);
    if (!ok && column == ColItem && row < FModule->LineCount() && FModule->Line(row).ItemNo.isEmpty())
        DBGrid1->setCurrentCell(row, ColItem);
    EnsureEmptyRow();
}

void TfrmAdjust::PostRow(int row)
{
    if (row < 0 || row >= FModule->LineCount() || FDirtyRow != row)
        return;
    if (RunGuarded([&] { FModule->PostLine(row); }))
        FDirtyRow = -1;
    ShowLine(row);
}

void TfrmAdjust::CurrentCellChanged(int row, int previousRow)
{
    if (FFilling || row == previousRow)
        return;
    PostRow(previousRow);
    if (FDirtyRow == previousRow && previousRow >= 0) {
        // The line was refused: the cursor stays on it.
        QMetaObject::invokeMethod(this, [this, previousRow] { DBGrid1->setCurrentCell(previousRow, ColNewQty); },
                                  Qt::QueuedConnection);
    }
}

void TfrmAdjust::Save()
{
    // The open cell editor hands its text over first.
    if (QWidget* editor = DBGrid1->focusWidget(); editor && editor != DBGrid1 && DBGrid1->isAncestorOf(editor))
        DBGrid1->setFocus();
    // An account the module refuses is not saved under the one it held before.
    if ((QApplication::focusWidget() == edtAccount || edtAccount->isModified()) &&
        !RunGuarded([&] { FModule->SetAdjAccount(edtAccount->text().trimmed()); }))
        return;
    FModule->EnteredAdjNo = edtAdjNo->text().trimmed();
    PostRow(FDirtyRow);
    if (FDirtyRow >= 0)
        return;
    if (RunGuarded([&] { FModule->SaveAndCommit(); }))
        ShowHeader();
}

void TfrmAdjust::keyPressEvent(QKeyEvent* event)
{
    if (IsSaveKey(event)) {
        RunOncePerPress(event, [this] { Save(); });
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

bool TfrmAdjust::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsSaveKey(key))
            return RunOncePerPress(key, [this] { Save(); });
    }
    return TAnchestorForm::eventFilter(watched, event);
}
