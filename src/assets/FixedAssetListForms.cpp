#include "assets/FixedAssetListForms.h"

#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetDM.h"
#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace PRS = ProjectResourceString;
using namespace FixedAssetMethods;

namespace {

bool HasUserRight(bool TUserPrivilage::*right)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->*right;
}

// "a, b desc" from "a, b".
QString DescendingOrder(const QString& ascending)
{
    QStringList parts = ascending.split(u',');
    for (QString& p : parts)
        p = p.trimmed() + QStringLiteral(" desc");
    return parts.join(QStringLiteral(", "));
}

struct TAssetColumn {
    const char* Field;
    const char* Title;
    const char* Order;
    const char* ReportOrder;
    int Width;
};

const TAssetColumn AssetColumns[] = {
    {"ASSETCODE", "Asset Code", "ASSETCODE", "FIXASSET.ASSETCODE", 100},
    {"ASSETNAME", "Asset Description", "ASSETNAME", "FIXASSET.ASSETNAME", 200},
    {"FATYPEDESC", "Asset Type", "t.FATYPEDESC", "FIXASSET_ASSETTYPE.FATYPEDESC", 130},
    {"ASSETACC", "Asset Account", "ASSETACC, ASSETCODE", "FIXASSET_ASSETACC.GLACCOUNT, FIXASSET.ASSETCODE", 100},
    {"ASSETCOST", "Asset Cost", "ASSETCOST, ASSETCODE", "FIXASSET.ASSETCOST, FIXASSET.ASSETCODE", 110},
    {"USAGEDATE", "Usage Date", "USAGEDATE, ASSETCODE", "FIXASSET.USAGEDATE, FIXASSET.ASSETCODE", 90},
    {"PURCHASEDATE", "Purchase Date", "PURCHASEDATE, ASSETCODE", "FIXASSET.PURCHASEDATE, FIXASSET.ASSETCODE", 90},
    {"QUANTITY", "Quantity", "", "", 70},
    {"ESTIMATEDLIFE", "Estimated Life", "ESTIMATEDLIFE, ASSETCODE", "FIXASSET.ESTIMATEDLIFE, FIXASSET.ASSETCODE", 90},
    {"DEPRECIATIONRATE", "Depr Rate", "DEPRECIATIONRATE, ASSETCODE", "FIXASSET.DEPRECIATIONRATE, FIXASSET.ASSETCODE", 80},
    {"DepMethodDesc", "Depr. Method", "DEPMETHOD", "FIXASSET.DEPMETHOD", 140},
    {"DEPTNO", "Department", "d.DeptNo, ASSETCODE", "FIXASSET_DEPTID.DEPTNO, FIXASSET.ASSETCODE", 90},
    {"INTANGIBLE", "Intangible", "INTANGIBLE", "FIXASSET.INTANGIBLE", 80},
    {"FISASSET", "Fiscal", "FISASSET", "FIXASSET.FISASSET", 70},
};

} // namespace

TfrmFixedAssets::TfrmFixedAssets(QWidget* owner) : TfrmList(owner), FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmFixedAssets"));
    SetCaption(QStringLiteral("Fixed Assets"));
    SetDefaultCloseAction(caFree);
    ConfirmDelete = [](const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    OpenPage = [](const QString& page, int id) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        registry->ShowPage(page);
    };
    btnReserved1->setObjectName(QStringLiteral("btnImport"));
    btnReserved1->setText(QStringLiteral("Import From File"));
    btnReserved1->setToolTip(QStringLiteral("Import From File"));
    btnReserved1->setIcon(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_DialogOpenButton));
    btnReserved1->setVisible(true);
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { ImportFromFileClick(); }); });
    DeleteLastEdit1 = new QAction(QStringLiteral("Delete &Last Edit"), this);
    DeleteLastEdit1->setObjectName(QStringLiteral("DeleteLastEdit1"));
    PopupMenu->insertAction(popColor, DeleteLastEdit1);
    connect(DeleteLastEdit1, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteLastEdit1Click(); }); });
}

TfrmFixedAssets::~TfrmFixedAssets()
{
    DBGrid->SetDataSource(nullptr);
}

void TfrmFixedAssets::FormCreate(QObject* sender)
{
    FModule = new TdmFixedAsset(this, GetIBDatabase(), nullptr, GetCurrentUserID(), -1, 1);
    FModule->OnConfirmDelete = [this](QObject*, const QString& text, bool& abandon) {
        abandon = !ConfirmDelete(Format(CommonText::MSG_DELETECONFIRM.Text(), {text}));
    };
    FModule->OnSetCaptionFiltered = [this](QObject*, bool whole) {
        if (FBaseCaption.isEmpty())
            return;
        SetCaption(whole ? FBaseCaption : FBaseCaption + QLatin1Char(' ') + PRS::STR_SFiltered.Text());
    };
    QWidget* content = FilterBox->widget();
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    const auto label = [&](const char* name, const char* caption) {
        auto* l = new QLabel(QLatin1String(caption), content);
        l->setObjectName(QLatin1String(name));
        layout->addWidget(l);
        return l;
    };
    const auto combo = [&](const char* labelName, const char* caption, const char* name) {
        QLabel* l = label(labelName, caption);
        auto* b = new QComboBox(content);
        b->setObjectName(QLatin1String(name));
        l->setBuddy(b);
        layout->addWidget(b);
        return b;
    };
    const auto check = [&](const char* name, const char* caption) {
        auto* b = new QCheckBox(QLatin1String(caption), content);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b);
        return b;
    };
    const auto date = [&](const char* labelName, const char* caption, const char* name, QLabel*& l) {
        l = label(labelName, caption);
        auto* e = new TDateEdit(content);
        e->setObjectName(QLatin1String(name));
        l->setBuddy(e);
        layout->addWidget(e);
        return e;
    };
    const auto group = [&](const char* name, const char* caption, QRadioButton* (&options)[3], const char* prefix) {
        auto* g = new QGroupBox(QLatin1String(caption), content);
        g->setObjectName(QLatin1String(name));
        auto* box = new QHBoxLayout(g);
        const char* texts[] = {"No", "Yes", "All"};
        for (int i = 0; i < 3; ++i) {
            options[i] = new QRadioButton(QLatin1String(texts[i]), g);
            options[i]->setObjectName(QLatin1String(prefix) + QLatin1String(texts[i]));
            box->addWidget(options[i]);
        }
        layout->addWidget(g);
    };
    cboAssetType = combo("lblAssetType", "Asset T&ype", "cboAssetType");
    cboDeprMethod = combo("lblDeprMethod", "Depr. &Method", "cboDeprMethod");
    chkProceed = check("chkProceed", "&In Use");
    chkDisposed = check("chkDisposed", "Dis&posed");
    chkUsageDate = check("chkUsageDate", "&Usage Date");
    edtUsageFrom = date("lblUsageFrom", "From", "edtUsageFrom", lblUsageFrom);
    edtUsageTo = date("lblUsageTo", "To", "edtUsageTo", lblUsageTo);
    chkAcquisitionDate = check("chkAcquisitionDate", "&Acquisition Date");
    edtAcqFrom = date("lblAcqFrom", "From", "edtAcqFrom", lblAcqFrom);
    edtAcqTo = date("lblAcqTo", "To", "edtAcqTo", lblAcqTo);
    group("rgIntangible", "Intangi&ble", optIntangible, "optIntangible");
    group("rgFiscal", "&Fiscal", optFiscal, "optFiscal");
    btnReset = new QPushButton(QStringLiteral("Rese&t"), content);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    layout->addWidget(btnReset);
    layout->addStretch(1);
    const auto apply = [this] { RunGuarded([this] { TakeFilter(); }); };
    for (QComboBox* b : {cboAssetType, cboDeprMethod})
        connect(b, qOverload<int>(&QComboBox::currentIndexChanged), this, apply);
    for (QCheckBox* b : {chkProceed, chkDisposed, chkUsageDate, chkAcquisitionDate})
        connect(b, &QCheckBox::toggled, this, apply);
    for (TDateEdit* e : {edtUsageFrom, edtUsageTo, edtAcqFrom, edtAcqTo})
        connect(e, &QLineEdit::editingFinished, this, apply);
    for (int i = 0; i < 3; ++i)
        for (QRadioButton* b : {optIntangible[i], optFiscal[i]})
            connect(b, &QRadioButton::toggled, this, [apply](bool on) {
                if (on)
                    apply();
            });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnResetClick(); }); });
    FLoading = true;
    cboDeprMethod->addItem(PRS::STR_ALL_FOR_CBO.Text(), 0);
    for (int code : {NonDepreciable, StraightLine, SumOfYearDigit, Declining})
        cboDeprMethod->addItem(MethodText(code), code - 9);
    FModule->AttachDatabase();
    FillAssetTypes();
    ShowFilter();
    FLoading = false;
    for (const TAssetColumn& c : AssetColumns) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QLatin1String(c.Field));
        column->Title().SetCaption(QLatin1String(c.Title));
        column->SetWidth(c.Width);
        if (*c.Order) {
            column->SetOrderSQLAsc(QLatin1String(c.Order));
            column->SetOrderSQLDesc(DescendingOrder(QLatin1String(c.Order)));
            column->SetRptOrderSQLAsc(QLatin1String(c.ReportOrder));
            column->SetRptOrderSQLDesc(DescendingOrder(QLatin1String(c.ReportOrder)));
        }
    }
    TDataSet& ds = *FModule->tblFixAsset();
    for (const char* flag : {"INTANGIBLE", "FISASSET"})
        if (TField* f = ds.FindField(QLatin1String(flag)))
            f->OnGetText = [](TField* sender, QString& text, bool) {
                text = !sender->IsNull() && sender->AsInteger() == 1 ? PRS::STR_YES.Text() : PRS::S_NO.Text();
            };
    FSource->SetDataSet(&ds);
    DBGrid->SetDataSource(FSource.get());
    // The list's order line is the select's fifth: a title click sorts the list itself.
    DBGrid->SetDataSetOrderIdx(4);
    KeepBookmark();
    SetFindColumns(QStringLiteral("ASSETCODE"), QStringLiteral("ASSETNAME"), PRS::SAssetCode.Text(), PRS::STR_AS_DESCRIPTION.Text());
    TfrmList::FormCreate(sender);
    FBaseCaption = windowTitle();
    // The import's caption is longer than a spare button's width: the button takes its text's.
    btnReserved1->setMinimumWidth(0);
    btnReserved1->setMaximumWidth(QWIDGETSIZE_MAX);
    resize(std::max(width(), 960), std::max(height(), 600));
    FModule->RefreshAssets();
    for (int i = 0; i < int(std::size(AssetColumns)) && i < DBGrid->Columns().Count(); ++i)
        DBGrid->Columns().Items(i)->SetWidth(AssetColumns[i].Width);
    DBGrid->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { btnEditClick(); }); };
}

void TfrmFixedAssets::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    // The department column only where departments are in use.
    const TPreferenceData* preferences = GetPreferenceData();
    for (int i = 0; i < DBGrid->Columns().Count(); ++i)
        if (DBGrid->Columns().Items(i)->FieldName() == QLatin1String("DEPTNO"))
            DBGrid->Columns().Items(i)->SetVisible(preferences && preferences->MultiDepartment);
    SetFilterVisible(true);
    edtFindCode->setPlaceholderText(QStringLiteral("<") + PRS::SAssetCode.Text() + QStringLiteral(">"));
    edtFindDesc->setPlaceholderText(QStringLiteral("<") + PRS::STR_AS_DESCRIPTION.Text() + QStringLiteral(">"));
    DBGrid->setFocus();
}

void TfrmFixedAssets::FillAssetTypes()
{
    const QSignalBlocker b(cboAssetType);
    cboAssetType->clear();
    cboAssetType->addItem(PRS::STR_ALL_FOR_CBO.Text(), -1);
    TIBSQL& q = FModule->sqlMisc();
    ExecSQLValues(q, QStringLiteral("select ASSETTYPE, FATYPEDESC from FASETTYP order by FATYPEDESC"));
    for (; !q.Eof(); q.Next())
        cboAssetType->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
}

void TfrmFixedAssets::ShowFilter()
{
    const TAssetFilter& f = FModule->Filter;
    const bool was = FLoading;
    FLoading = true;
    cboAssetType->setCurrentIndex(std::max(0, cboAssetType->findData(f.AssetType)));
    cboDeprMethod->setCurrentIndex(std::max(0, cboDeprMethod->findData(f.DeprMethod)));
    chkProceed->setChecked(f.ShowActive);
    chkDisposed->setChecked(f.ShowDisposed);
    chkUsageDate->setChecked(f.UsageRange);
    chkAcquisitionDate->setChecked(f.AcquisitionRange);
    edtUsageFrom->SetDate(f.UsageFrom);
    edtUsageTo->SetDate(f.UsageTo);
    edtAcqFrom->SetDate(f.AcquisitionFrom);
    edtAcqTo->SetDate(f.AcquisitionTo);
    for (QWidget* w : std::initializer_list<QWidget*>{lblUsageFrom, lblUsageTo, edtUsageFrom, edtUsageTo})
        w->setVisible(f.UsageRange);
    for (QWidget* w : std::initializer_list<QWidget*>{lblAcqFrom, lblAcqTo, edtAcqFrom, edtAcqTo})
        w->setVisible(f.AcquisitionRange);
    optIntangible[std::clamp(f.Intangible, 0, 2)]->setChecked(true);
    optFiscal[std::clamp(f.Fiscal, 0, 2)]->setChecked(true);
    FLoading = was;
}

void TfrmFixedAssets::TakeFilter()
{
    if (FLoading)
        return;
    TAssetFilter& f = FModule->Filter;
    f.AssetType = cboAssetType->currentIndex() <= 0 ? -1 : cboAssetType->currentData().toInt();
    f.AssetTypeDesc = f.AssetType < 0 ? QString() : cboAssetType->currentText();
    f.DeprMethod = std::max(0, cboDeprMethod->currentData().toInt());
    f.ShowActive = chkProceed->isChecked();
    f.ShowDisposed = chkDisposed->isChecked();
    f.UsageRange = chkUsageDate->isChecked();
    f.AcquisitionRange = chkAcquisitionDate->isChecked();
    if (edtUsageFrom->IsValidDate())
        f.UsageFrom = edtUsageFrom->Date();
    if (edtUsageTo->IsValidDate())
        f.UsageTo = edtUsageTo->Date();
    if (edtAcqFrom->IsValidDate())
        f.AcquisitionFrom = edtAcqFrom->Date();
    if (edtAcqTo->IsValidDate())
        f.AcquisitionTo = edtAcqTo->Date();
    for (int i = 0; i < 3; ++i) {
        if (optIntangible[i]->isChecked())
            f.Intangible = i;
        if (optFiscal[i]->isChecked())
            f.Fiscal = i;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblUsageFrom, lblUsageTo, edtUsageFrom, edtUsageTo})
        w->setVisible(f.UsageRange);
    for (QWidget* w : std::initializer_list<QWidget*>{lblAcqFrom, lblAcqTo, edtAcqFrom, edtAcqTo})
        w->setVisible(f.AcquisitionRange);
    FModule->RefreshAssets();
}

void TfrmFixedAssets::btnResetClick()
{
    FModule->ResetFilter();
    ShowFilter();
    FModule->RefreshAssets();
}

int TfrmFixedAssets::CurrentID() const
{
    TDataSet& ds = *FModule->tblFixAsset();
    if (!ds.Active() || ds.IsEmpty())
        return -1;
    return ds.FieldByName(QStringLiteral("ASSETID"))->AsInteger();
}

bool TfrmFixedAssets::Locate(const QString& assetCode)
{
    return FModule->tblFixAsset()->Locate(QStringLiteral("ASSETCODE"), QVariantList{assetCode}, {});
}

void TfrmFixedAssets::btnNewClick()
{
    OpenPage(QStringLiteral("TShowPage_FixedAsset"), -1);
}

void TfrmFixedAssets::btnEditClick()
{
    const int id = CurrentID();
    if (id < 0)
        btnNewClick();
    else
        OpenPage(QStringLiteral("TShowPage_FixedAsset"), id);
}

void TfrmFixedAssets::btnDeleteClick()
{
    if (!HasUserRight(&TUserPrivilage::FAD))
        throw Exception(PRS::strMsg.Text());
    FModule->DeleteAsset(true);
}

void TfrmFixedAssets::PopupMenuPopup()
{
    TfrmList::PopupMenuPopup();
    DeleteLastEdit1->setEnabled(CanDeleteLastEdit());
}

bool TfrmFixedAssets::CanDeleteLastEdit() const
{
    // From the list, a disposed asset or one without a change after its purchase has no last
    // change to undo (the card takes a disposal back itself).
    TDataSet& ds = *FModule->tblFixAsset();
    if (!ds.Active() || ds.IsEmpty())
        return false;
    TField* last = ds.FieldByName(QStringLiteral("LASTJOURNALDATE"));
    if (ds.FieldByName(QStringLiteral("DISPOSED"))->AsInteger() == 1 || last->IsNull() ||
        ds.FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime().Value() > last->AsDateTime().Value())
        return false;
    return FModule->CanDeleteLastChange();
}

void TfrmFixedAssets::DeleteLastEdit1Click()
{
    if (!CanDeleteLastEdit())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FModule->DeleteLastChange();
        FModule->RefreshAssets();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TfrmFixedAssets::FillReport(TShowPage_Report& page)
{
    const TAssetFilter& f = FModule->Filter;
    if (f.AssetType >= 0)
        page.AddFilterValue(QStringLiteral("FIXASSET_ASSETTYPE.FATYPEDESC"), QStringLiteral("="), f.AssetTypeDesc);
    if (f.DeprMethod > 0)
        page.AddFilter(QStringLiteral("FIXASSET.DEPMETHOD#=#%1").arg(f.DeprMethod + 9));
    if (f.UsageRange)
        page.AddFilterDates(QStringLiteral("FIXASSET.USAGEDATE"), f.UsageFrom, f.UsageTo);
    if (f.AcquisitionRange)
        page.AddFilterDates(QStringLiteral("FIXASSET.PURCHASEDATE"), f.AcquisitionFrom, f.AcquisitionTo);
    if (!(f.ShowActive && f.ShowDisposed))
        page.AddFilter(QStringLiteral("FIXASSET.DISPOSED#in#('%1')")
                           .arg(f.ShowDisposed ? QStringLiteral("1") : f.ShowActive ? QStringLiteral("0") : QStringLiteral("-1")));
    if (f.Intangible != 2)
        page.AddFilter(QStringLiteral("FIXASSET.INTANGIBLE#in#('%1')").arg(f.Intangible));
    if (f.Fiscal != 2)
        page.AddFilter(QStringLiteral("FIXASSET.FISASSET#in#('%1')").arg(f.Fiscal));
    const QString order = DBGrid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
}

void TfrmFixedAssets::btnPrintClick()
{
    TShowPage_Report page(QStringLiteral("TNvxReportFixedAssetList"));
    FillReport(page);
    page.Preview();
}

void TfrmFixedAssets::btnRefreshClick()
{
    popRefreshClick();
}

void TfrmFixedAssets::popRefreshClick()
{
    TfrmList::popRefreshClick();
    FillAssetTypes();
    ShowFilter();
    FModule->RefreshAssets();
}

void TfrmFixedAssets::ImportFromFileClick()
{
    if (!HasUserRight(&TUserPrivilage::FAC))
        throw Exception(PRS::strMsg.Text());
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    // The fixed-asset entity of the import wizard.
    registry->Params().Int1 = 6;
    registry->ShowPage(QStringLiteral("TShowPage_Import"));
}

// ------------------------------------------------------------------ asset types and fiscal types

namespace {

void TitleColumns(TNvDBGrid* grid, std::initializer_list<TAssetColumn> columns)
{
    int i = 0;
    for (const TAssetColumn& c : columns) {
        if (i >= grid->Columns().Count())
            break;
        auto* column = static_cast<TnvExColumn*>(grid->Columns().Items(i++));
        // The window's language gave the title already; without one the field name stands.
        if (column->Title().Caption().isEmpty() || column->Title().Caption() == column->FieldName())
            column->Title().SetCaption(QLatin1String(c.Title));
        column->SetWidth(c.Width);
        if (*c.Order) {
            column->SetOrderSQLAsc(QLatin1String(c.Order));
            column->SetOrderSQLDesc(DescendingOrder(QLatin1String(c.Order)));
            column->SetRptOrderSQLAsc(QLatin1String(c.ReportOrder));
            column->SetRptOrderSQLDesc(DescendingOrder(QLatin1String(c.ReportOrder)));
        }
    }
    grid->SetDataSetOrderIdx(1);
}

void PrintSorted(TNvDBGrid* grid, const char* reportClass)
{
    TShowPage_Report page{QLatin1String(reportClass)};
    const QString order = grid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
    page.Preview();
}

TMasterListKind AssetTypeListKind()
{
    TMasterListKind kind{QStringLiteral("frmFATypes"), QStringLiteral("Fixed Asset Types"), QStringLiteral("TShowPage_FixedAssetType"),
            {QStringLiteral("FATYPEDESC"), QStringLiteral("FAFISDESC")},
            [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* { return new TdmFixAssetType(owner, 1, -1, userID, nullptr, db); },
            QString(), QStringLiteral("FATYPEDESC"), nullptr, nullptr, QStringLiteral("TNvxReportFixedAssetType")};
    // Another user's change marks the list stale until the clerk refreshes it.
    kind.MarkStale = true;
    // "Import From File": the import wizard on asset types, under the fixed-asset create right.
    kind.ImportKind = 4;
    kind.ImportRight = "FAC";
    return kind;
}

TMasterListKind FiscalTypeListKind()
{
    TMasterListKind kind{QStringLiteral("frmFisFATypes"), QStringLiteral("Fiscal Fixed Asset Types"), QStringLiteral("TShowPage_FiscalFixedAssetType"),
            {QStringLiteral("FAFISDESC"), QStringLiteral("DEPRMETDESC"), QStringLiteral("FISESTLIFE"), QStringLiteral("FISRATE")},
            [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                return new TdmFisFAType(owner, 1, -1, userID, 0, 0, nullptr, db);
            },
            QString(), QStringLiteral("FAFISDESC"), nullptr, nullptr, QStringLiteral("TNvxReportFiscalFixedAssetType")};
    // Another user's change marks the list stale until the clerk refreshes it.
    kind.MarkStale = true;
    // "Import From File": the import wizard on fiscal types, under the fixed-asset create right.
    kind.ImportKind = 2;
    kind.ImportRight = "FAC";
    return kind;
}

} // namespace

TfrmFATypes::TfrmFATypes(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmMasterRecordList(owner, AssetTypeListKind(), database, userID)
{
}

void TfrmFATypes::FormCreate(QObject* sender)
{
    TfrmMasterRecordList::FormCreate(sender);
    TitleColumns(DBGrid, {{"FATYPEDESC", "Name", "FATYPEDESC", "FASETTYP.FATYPEDESC", 220},
                          {"FAFISDESC", "Fiscal Type", "FAFISDESC", "FAFISCAL.FAFISDESC", 220}});
    if (popSortby)
        popSortby->setVisible(false);
}

namespace {

// The name box says what it finds: the name column's title, in the language shown.
void ShowNamePlaceholder(TfrmList& list, const QString& field)
{
    for (int i = 0; i < list.DBGrid->Columns().Count(); ++i)
        if (list.DBGrid->Columns().Items(i)->FieldName() == field) {
            list.SetFindPlaceholders(QString(), QLatin1Char('<') + list.DBGrid->Columns().Items(i)->Title().Caption().trimmed() +
                                                    QLatin1Char('>'));
            return;
        }
}

} // namespace

void TfrmFATypes::FormShow(QObject* sender)
{
    TfrmMasterRecordList::FormShow(sender);
    ShowNamePlaceholder(*this, QStringLiteral("FATYPEDESC"));
}

void TfrmFATypes::btnPrintClick()
{
    PrintSorted(DBGrid, "TNvxReportFixedAssetType");
}

TfrmFisFATypes::TfrmFisFATypes(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmMasterRecordList(owner, FiscalTypeListKind(), database, userID)
{
}

void TfrmFisFATypes::FormCreate(QObject* sender)
{
    TfrmMasterRecordList::FormCreate(sender);
    TitleColumns(DBGrid, {{"FAFISDESC", "Name", "FAFISDESC", "FAFISCAL.FAFISDESC", 220},
                          {"DEPRMETDESC", "Depreciation Method", "DEPRMETHOD", "FAFISCAL.DEPRMETHOD", 160},
                          {"FISESTLIFE", "Estimated Life", "FISESTLIFE", "FAFISCAL.FISESTLIFE", 100},
                          {"FISRATE", "Rate", "FISRATE", "FAFISCAL.FISRATE", 80}});
    if (popSortby)
        popSortby->setVisible(false);
}

void TfrmFisFATypes::FormShow(QObject* sender)
{
    TfrmMasterRecordList::FormShow(sender);
    ShowNamePlaceholder(*this, QStringLiteral("FAFISDESC"));
}

void TfrmFisFATypes::btnPrintClick()
{
    PrintSorted(DBGrid, "TNvxReportFiscalFixedAssetType");
}

void RegisterFixedAssetListForms()
{
    RegisterPageForm(QStringLiteral("TfrmFixedAssets"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmFixedAssets>(nullptr);
    });
    RegisterPageForm(QStringLiteral("TfrmFATypes"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmFATypes>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmFisFATypes"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmFisFATypes>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
