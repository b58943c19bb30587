#include "inventory/ItemByWarehsForm.h"

#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemByWHDM.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "report/ReportData.h"
#include "inventory/ItemWindowText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/IniFile.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QMap>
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
    btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    filter->addWidget(btnPrint);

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

    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintItems(); }); });
    FModule->OnDatabaseEvent = [this](bool warehouses) {
        if (!warehouses) {
            // The rows are read again: the grid keeps the item the clerk was on.
            const int row = DBGrid->currentRow();
            const QString current = row >= 0 && DBGrid->item(row, 0) ? DBGrid->item(row, 0)->text() : QString();
            FillGrid();
            for (int r = 0; r < DBGrid->rowCount(); ++r)
                if (DBGrid->item(r, 0) && DBGrid->item(r, 0)->text() == current)
                    DBGrid->setCurrentCell(r, 0);
            return;
        }
        // The ticks stay with their warehouses; a new warehouse comes ticked while there is room.
        QMap<int, Qt::CheckState> ticks;
        for (int i = 0; i < CkListWH->count(); ++i)
            ticks.insert(CkListWH->item(i)->data(Qt::UserRole).toInt(), CkListWH->item(i)->checkState());
        FillWarehouses();
        FFilling = true;
        int ticked = 0;
        for (int i = 0; i < CkListWH->count(); ++i) {
            QListWidgetItem* item = CkListWH->item(i);
            const int id = item->data(Qt::UserRole).toInt();
            item->setCheckState(ticks.contains(id) ? ticks.value(id)
                                                   : (ticked < TDMItemByWH::MaxColumns ? Qt::Checked : Qt::Unchecked));
            ticked += item->checkState() == Qt::Checked ? 1 : 0;
        }
        FFilling = false;
        ShowWarehouses();
    };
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

void TfrmItemByWarehs::PrintItems()
{
    const TDMItemByWH& m = *FModule;
    const int warehouses = int(m.ColumnNames().size());
    auto report = std::make_unique<TfrxReport>();
    auto* data = new TfrxUserDataSet(report->DataPage());
    data->SetName(QStringLiteral("Items"));
    QStringList fields{QStringLiteral("ITEMNO"), QStringLiteral("DESCRIPTION")};
    for (int i = 0; i < warehouses; ++i)
        fields << QStringLiteral("QTY%1").arg(i + 1);
    data->SetFields(fields);
    for (const TDMItemByWH::TRow& row : m.Rows()) {
        QVariantList values{row.ItemNoIndent(), row.ItemDescIndent()};
        for (const auto& q : row.Quantities)
            values << (q ? FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), q->ToDouble()) : QString());
        data->AddRow(values);
    }
    TfrxReportPage* page = report->AddReportPage(QStringLiteral("Page1"));
    // Many warehouses go across a landscape page.
    const bool wide = warehouses > 4;
    page->SetOrientation(wide ? poLandscape : poPortrait);
    page->SetPaperWidth(wide ? 297 : 210);
    page->SetPaperHeight(wide ? 210 : 297);
    page->SetLeftMargin(10);
    page->SetRightMargin(10);
    page->SetTopMargin(10);
    page->SetBottomMargin(10);
    const double width = (wide ? 277 : 190) * 96.0 / 25.4;
    const double numberWidth = 90, descriptionWidth = warehouses > 0 ? 170 : width - numberWidth;
    const double qtyWidth = warehouses > 0 ? std::max(30.0, (width - numberWidth - descriptionWidth) / warehouses) : 0;
    const auto memo = [](TfrxComponent* band, const QString& name, double left, double w, const QString& text, bool bold,
                         int align) {
        auto* v = new TfrxMemoView(band);
        v->SetName(name);
        v->SetLeft(left);
        v->SetTop(0);
        v->SetWidth(w);
        v->SetHeight(18);
        v->SetText(text);
        v->SetHAlign(align);
        if (bold)
            v->Font()->SetStyle(1);
        return v;
    };
    auto* title = new TfrxReportTitle(page);
    title->SetName(QStringLiteral("ReportTitle1"));
    title->SetTop(0);
    title->SetHeight(52);
    auto* heading = memo(title, QStringLiteral("TitleMemo"), 0, width, Caption(), true, haLeft);
    heading->Font()->SetSize(14);
    heading->SetHeight(28);
    auto* subtitle = memo(title, QStringLiteral("KindMemo"), 0, width,
                          cbQtyType->currentText() + QStringLiteral(" - ") + DateToStr(Date()) +
                              (cboCategory->currentData().toInt() >= 0 ? QStringLiteral(" - ") + cboCategory->currentText()
                                                                       : QString()),
                          false, haLeft);
    subtitle->SetTop(30);
    auto* header = new TfrxPageHeader(page);
    header->SetName(QStringLiteral("PageHeader1"));
    header->SetTop(58);
    header->SetHeight(20);
    memo(header, QStringLiteral("HeadItemNo"), 0, numberWidth, DBGrid->horizontalHeaderItem(0)->text(), true, haLeft);
    memo(header, QStringLiteral("HeadDescription"), numberWidth, descriptionWidth, DBGrid->horizontalHeaderItem(1)->text(), true,
         haLeft);
    for (int i = 0; i < warehouses; ++i)
        memo(header, QStringLiteral("HeadQty%1").arg(i + 1), numberWidth + descriptionWidth + i * qtyWidth, qtyWidth,
             m.ColumnNames()[i], true, haRight);
    auto* rows = new TfrxMasterData(page);
    rows->SetName(QStringLiteral("MasterData1"));
    rows->SetTop(88);
    rows->SetHeight(18);
    rows->SetDataSetName(QStringLiteral("Items"));
    memo(rows, QStringLiteral("ItemNo"), 0, numberWidth, QStringLiteral("[<Items.\"ITEMNO\">]"), false, haLeft);
    memo(rows, QStringLiteral("Description"), numberWidth, descriptionWidth, QStringLiteral("[<Items.\"DESCRIPTION\">]"), false,
         haLeft);
    for (int i = 0; i < warehouses; ++i)
        memo(rows, QStringLiteral("Qty%1").arg(i + 1), numberWidth + descriptionWidth + i * qtyWidth, qtyWidth,
             QStringLiteral("[<Items.\"QTY%1\">]").arg(i + 1), false, haRight);
    report->PrepareReport();
    ShowInventoryReport(std::move(report), Caption(), true);
}
