#include "inventory/ItemByWarehsForm.h"

#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "inventory/ItemByWHDM.h"
#include "inventory/ItemWindowText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/IniFile.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {
const char* const TicksSection = "TfrmItemByWarehsCkListWH";
}

TfrmItemByWarehs::TfrmItemByWarehs(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TDMItemByWH>(database, userID)), FDatabase(database)
{
    setObjectName(QStringLiteral("frmItemByWarehs"));
    SetCaption(QStringLiteral("Items By Warehouses"));
    SetDefaultCloseAction(caFree);
    resize(900, 520);
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* filter = new QVBoxLayout;
    filter->addWidget(label("lblWarehouses", "Warehouses"));
    CkListWH = new QListWidget(this);
    CkListWH->setObjectName(QStringLiteral("CkListWH"));
    filter->addWidget(CkListWH, 1);
    btnSelectAll = new QPushButton(ItemWindowText::DESELECT_ALL.Text(), this);
    btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    btnShowSelected = new QPushButton(QStringLiteral("Show Selected WH"), this);
    btnShowSelected->setObjectName(QStringLiteral("btnShowSelected"));
    chkAutoShow = new QCheckBox(QStringLiteral("Auto Show WH"), this);
    chkAutoShow->setObjectName(QStringLiteral("chkAutoShow"));
    chkAutoShow->setChecked(true);
    btnShowSelected->setEnabled(false);
    filter->addWidget(btnSelectAll);
    filter->addWidget(chkAutoShow);
    filter->addWidget(btnShowSelected);
    filter->addWidget(label("lblCategory", "Category"));
    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    filter->addWidget(cboCategory);
    filter->addWidget(label("lblParentItem", "Item"));
    cboParentItem = new QComboBox(this);
    cboParentItem->setObjectName(QStringLiteral("cboParentItem"));
    filter->addWidget(cboParentItem);
    chkQtyOnParent = new QCheckBox(QStringLiteral("Show Quantity on Parent"), this);
    chkQtyOnParent->setObjectName(QStringLiteral("chkQtyOnParent"));
    filter->addWidget(chkQtyOnParent);
    cbQtyType = new QComboBox(this);
    cbQtyType->setObjectName(QStringLiteral("cbQtyType"));
    cbQtyType->addItem(ItemWindowText::QTY_QUANTITY.Text(), QStringLiteral("QUANTITY"));
    cbQtyType->addItem(ItemWindowText::QTY_CONTROL.Text(), QStringLiteral("CONTROLQTY"));
    filter->addWidget(cbQtyType);
    btnRefresh = new QPushButton(QStringLiteral("Refres&h"), this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    filter->addWidget(btnRefresh);

    DBGrid = new QTableWidget(0, 2, this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setColumnWidth(0, 110);
    DBGrid->setColumnWidth(1, 220);
    auto* main = new QHBoxLayout(this);
    main->addLayout(filter);
    main->addWidget(DBGrid, 1);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();

    connect(CkListWH, &QListWidget::itemChanged, this, [this] {
        if (!FFilling)
            TicksChanged();
    });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] {
        // Everything ticked turns everything off, else everything on.
        bool all = true;
        for (int i = 0; i < CkListWH->count(); ++i)
            all = all && CkListWH->item(i)->checkState() == Qt::Checked;
        FFilling = true;
        for (int i = 0; i < CkListWH->count(); ++i)
            CkListWH->item(i)->setCheckState(all ? Qt::Unchecked : Qt::Checked);
        FFilling = false;
        TicksChanged();
    });
    connect(chkAutoShow, &QCheckBox::toggled, this, [this](bool on) { btnShowSelected->setEnabled(!on); });
    connect(btnShowSelected, &QPushButton::clicked, this, [this] { ShowWarehouses(); });
    connect(chkQtyOnParent, &QCheckBox::toggled, this, [this] { TicksChanged(); });
    connect(cbQtyType, &QComboBox::currentIndexChanged, this, [this] { TicksChanged(); });
    connect(cboCategory, &QComboBox::currentIndexChanged, this, [this] {
        if (FFilling)
            return;
        FModule->SetCategoryID(cboCategory->currentData().toInt());
        ShowWarehouses();
    });
    connect(cboParentItem, &QComboBox::currentIndexChanged, this, [this] {
        if (FFilling)
            return;
        RunGuarded([this] { FModule->SetFilterItemNo(cboParentItem->currentData().toString()); });
        ShowWarehouses();
    });
    connect(btnRefresh, &QPushButton::clicked, this, [this] {
        RunGuarded([this] { FModule->RefreshItems(); });
        FillGrid();
    });

    FModule->ConnectDatabase();
    FFilling = true;
    for (const auto& [id, name] : FModule->QueryCategories())
        cboCategory->addItem(name, id);
    for (const auto& item : FModule->QueryItemFilters())
        cboParentItem->addItem(item.Lft == 0 && item.Rgt == 0 && item.ItemNo == ItemWindowText::ALL.Text()
                                   ? item.ItemNo
                                   : item.ItemNo + QStringLiteral(" - ") + item.Description,
                               item.Lft == 0 && item.Rgt == 0 && item.ItemNo == ItemWindowText::ALL.Text() ? QString() : item.ItemNo);
    FFilling = false;
    FillWarehouses();
    AfterConstruction();
}

TfrmItemByWarehs::~TfrmItemByWarehs()
{
    SaveTicks();
    LanguageForm1->ReleaseLanguage();
}

QString TfrmItemByWarehs::SettingsFile() const
{
    QString folder = GetUserDataFolder();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + ItemByWHSettingsFileName(FDatabase ? FDatabase->DatabaseName() : QString());
}

void TfrmItemByWarehs::FillWarehouses()
{
    FFilling = true;
    CkListWH->clear();
    int n = 0;
    for (const auto& [id, name] : FModule->Warehouses()) {
        auto* item = new QListWidgetItem(name, CkListWH);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(n++ < TDMItemByWH::MaxColumns ? Qt::Checked : Qt::Unchecked);
    }
    FFilling = false;
}

void TfrmItemByWarehs::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    if (FFirstShow) {
        LoadTicks();
        ShowWarehouses();
        FFirstShow = false;
    }
}

void TfrmItemByWarehs::TicksChanged()
{
    bool all = CkListWH->count() > 0;
    for (int i = 0; i < CkListWH->count(); ++i)
        all = all && CkListWH->item(i)->checkState() == Qt::Checked;
    btnSelectAll->setText(all ? ItemWindowText::DESELECT_ALL.Text() : ItemWindowText::SELECT_ALL.Text());
    if (chkAutoShow->isChecked())
        ShowWarehouses();
}

void TfrmItemByWarehs::ShowWarehouses()
{
    QStringList names;
    QList<int> ids;
    for (int i = 0; i < CkListWH->count(); ++i)
        if (CkListWH->item(i)->checkState() == Qt::Checked) {
            names << CkListWH->item(i)->text();
            ids << CkListWH->item(i)->data(Qt::UserRole).toInt();
        }
    if (names.size() > ShownMaximum && !FFirstShow)
        MessageDlg(Format(ItemWindowText::MAX_WAREHOUSES.Text(), {ShownMaximum}), TMsgDlgType::mtInformation, mbOK);
    FModule->SetShowQtyOnParent(chkQtyOnParent->isChecked());
    FModule->SetQuantityColumn(cbQtyType->currentData().toString());
    RunGuarded([&] { FModule->BuildItemQuery(names, ids); });
    FillGrid();
}

void TfrmItemByWarehs::FillGrid()
{
    const TDMItemByWH& m = *FModule;
    DBGrid->clear();
    DBGrid->setColumnCount(2 + int(m.ColumnNames().size()));
    QStringList titles{LanguageForm1->LanguageText(QStringLiteral("DBGrid.ItemNo"), QStringLiteral("Item No.")),
                       LanguageForm1->LanguageText(QStringLiteral("DBGrid.Description"), QStringLiteral("Description"))};
    titles << m.ColumnNames();
    DBGrid->setHorizontalHeaderLabels(titles);
    for (int c = 2; c < DBGrid->columnCount(); ++c)
        DBGrid->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    DBGrid->setRowCount(int(m.Rows().size()));
    for (int r = 0; r < int(m.Rows().size()); ++r) {
        const TDMItemByWH::TRow& row = m.Rows()[size_t(r)];
        QFont font = DBGrid->font();
        font.setBold(row.ChildCount > 0);
        const auto put = [&](int c, const QString& text, bool right) {
            auto* item = new QTableWidgetItem(text);
            item->setFont(font);
            if (right)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid->setItem(r, c, item);
        };
        put(0, row.ItemNoIndent(), false);
        put(1, row.ItemDescIndent(), false);
        for (int i = 0; i < int(row.Quantities.size()); ++i)
            put(2 + i, row.Quantities[size_t(i)] ? FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"),
                                                               row.Quantities[size_t(i)]->ToDouble())
                                                 : QString(),
                false);
        for (int i = 0; i < int(row.Quantities.size()); ++i)
            DBGrid->item(r, 2 + i)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// The ticks as saved: "Count" entries, each 0 (not ticked), 1 (ticked) or 2 (greyed). A file
// that cannot be read leaves the list as it is.
void TfrmItemByWarehs::LoadTicks()
{
    try {
        TIniFile ini(SettingsFile(), false);
        if (!ini.SectionExists(QString::fromLatin1(TicksSection)))
            return;
        const int count = ini.ReadInteger(QString::fromLatin1(TicksSection), QStringLiteral("Count"), 0);
        FFilling = true;
        for (int i = 0; i < count && i < CkListWH->count(); ++i) {
            const int state = ini.ReadInteger(QString::fromLatin1(TicksSection), QStringLiteral("Item%1").arg(i), 0);
            CkListWH->item(i)->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        }
        FFilling = false;
    } catch (...) {
        FFilling = false;
    }
}

void TfrmItemByWarehs::SaveTicks()
{
    try {
        TIniFile ini(SettingsFile(), false);
        const QString section = QString::fromLatin1(TicksSection);
        ini.EraseSection(section);
        ini.WriteInteger(section, QStringLiteral("Count"), CkListWH->count());
        for (int i = 0; i < CkListWH->count(); ++i) {
            const Qt::CheckState s = CkListWH->item(i)->checkState();
            ini.WriteInteger(section, QStringLiteral("Item%1").arg(i), s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
        }
        ini.UpdateFile();
    } catch (...) {
    }
}
