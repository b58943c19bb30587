#include "inventory/HistItemForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "fb/IBSQL.h"
#include "inventory/HistItemDM.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/ItemText.h"
#include "ledger/GLAccountForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ShowPageReport.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmHistItem::TfrmHistItem(QWidget* owner, TIBDatabase* database, const QString& itemNo, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TDMHistItem>(nullptr, itemNo, userID, nullptr, database)),
      FSource(std::make_unique<TDataSource>()), FDatabase(database)
{
    setObjectName(QStringLiteral("frmHistItem"));
    SetCaption(QStringLiteral("Inventory part history"));
    SetKeyPreview(true);
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    auto* filter = new QGridLayout;
    const auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    edtItemNo = new QLineEdit(itemNo, this);
    edtItemNo->setObjectName(QStringLiteral("edtItemNo"));
    edtItemNo->setMaxLength(30);
    lblItemDescription = new QLabel(this);
    lblItemDescription->setObjectName(QStringLiteral("lblItemDescription"));
    edtStartDate = new QLineEdit(this);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtEndDate = new QLineEdit(this);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    btnRefresh = new QPushButton(QStringLiteral("Refres&h"), this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setAutoDefault(false);
    btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    filter->addWidget(label("lblItemNo", "Item &No.", edtItemNo), 0, 0);
    filter->addWidget(edtItemNo, 0, 1);
    filter->addWidget(lblItemDescription, 0, 2, 1, 4);
    filter->addWidget(label("lblStartDate", "&From", edtStartDate), 1, 0);
    filter->addWidget(edtStartDate, 1, 1);
    filter->addWidget(label("lblEndDate", "&To", edtEndDate), 1, 2);
    filter->addWidget(edtEndDate, 1, 3);
    filter->addWidget(btnRefresh, 1, 4);
    filter->addWidget(btnPrint, 1, 5);
    // The free width goes after the buttons, so that "To" stands by its date.
    filter->setColumnStretch(6, 1);
    layout->addLayout(filter);
    DBGrid1 = new TNvDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    DBGrid1->SetReadOnly(true);
    FSource->SetDataSet(&FModule->qryItemHist);
    DBGrid1->SetDataSource(FSource.get());
    for (const auto& [field, title, width] :
         {std::tuple{"TXDATE", "Date", 90}, std::tuple{"TXTYPE", "Type", 50}, std::tuple{"SOURCENO", "Source No.", 110},
          std::tuple{"DESCHIST", "Description", 300}, std::tuple{"QUANTITY", "Quantity", 100},
          std::tuple{"PRICEBASE", "Price", 100}}) {
        TColumn* c = DBGrid1->Columns().Add();
        c->SetFieldName(QString::fromLatin1(field));
        c->Title().SetCaption(QString::fromLatin1(title));
        c->SetWidth(width);
    }
    layout->addWidget(DBGrid1, 1);
    auto* totals = new QHBoxLayout;
    txtOpeningQty = new QLabel(this);
    txtOpeningQty->setObjectName(QStringLiteral("txtOpeningQty"));
    txtEndingQty = new QLabel(this);
    txtEndingQty->setObjectName(QStringLiteral("txtEndingQty"));
    totals->addWidget(label("lblOpeningQty", "Opening Quantity", txtOpeningQty));
    totals->addWidget(txtOpeningQty);
    totals->addStretch(1);
    totals->addWidget(label("lblEndingQty", "Ending Quantity", txtEndingQty));
    totals->addWidget(txtEndingQty);
    layout->addLayout(totals);

    FModule->OnSetStartDate = [this](TDateTime d) { edtStartDate->setText(GLCardDateText(d)); };
    FModule->OnSetEndDate = [this](TDateTime d) { edtEndDate->setText(GLCardDateText(d)); };
    FModule->OnAfterOpenData = [this] { ShowTotals(); };
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintHistory(); }); });
    FModule->ConnectDatabase();
}

TfrmHistItem::~TfrmHistItem()
{
    DBGrid1->SetDataSource(nullptr);
    FModule.reset();
}

QString TfrmHistItem::ChooseItem(const QString& typed)
{
    if (IsItemSearchOpen())
        return QString();
    TfrmItemSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(FDatabase);
    search.SetWhereLine(QStringLiteral("Where ((IsRoot = 0) or (IsRoot is Null)) and i.ItemType=0"));
    search.OpenItems();
    search.StartSearch(typed);
    return search.ShowModal() == mrOk ? search.GetSelectedItemNo().trimmed() : QString();
}

void TfrmHistItem::PrintHistory()
{
    auto& services = ActivityFormServices();
    if (!services.PreviewReportPage)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("TNvxReportItemHistoryList")}));
    QString item = FModule->ItemNo();
    services.PreviewReportPage(QStringLiteral("TNvxReportItemHistoryList"),
                               {QStringLiteral("PARAMDATE1#=#") + DateToDMYText(FModule->StartDate()),
                                QStringLiteral("PARAMDATE2#=#") + DateToDMYText(FModule->EndDate()),
                                QStringLiteral("ITEM.ITEMNO#in#('%1')").arg(item.replace(QLatin1Char('\''), QStringLiteral("''")))});
}

void TfrmHistItem::ApplyFilter()
{
    QString item = edtItemNo->text().trimmed();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FModule->qryItemHist.Transaction());
    const auto description = [&](const QString& no) {
        return SelectText(q, QStringLiteral("select ItemDescription from Item where ItemNo = ?"), {no});
    };
    const auto exists = [&](const QString& no) {
        return SelectExists(q, QStringLiteral("select 1 from Item where ItemNo = ?"), {no});
    };
    if (!item.isEmpty() && !exists(item)) {
        item = ChooseItem(item);
        if (item.isEmpty())
            return;
        edtItemNo->setText(item);
    }
    TDateTime from, to;
    for (auto [edit, date] : {std::pair{edtStartDate, &from}, std::pair{edtEndDate, &to}}) {
        try {
            *date = GLCardParseDate(edit->text());
        } catch (const Exception&) {
            edit->setFocus();
            throw Exception(Format(ItemText::INVALID_DATE.Text(), {edit->text().trimmed()}));
        }
    }
    lblItemDescription->setText(item.isEmpty() ? QString() : description(item).trimmed());
    FModule->SetItemNo(item);
    FModule->SetStartDate(from);
    FModule->SetEndDate(to);
    FModule->OpenHistory();
}

void TfrmHistItem::ShowTotals()
{
    const Currency opening = FModule->GetOpeningQty(0);
    Currency ending = opening;
    TDataSet& d = FModule->qryItemHist;
    for (d.First(); !d.Eof(); d.Next())
        ending += d.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency();
    d.First();
    txtOpeningQty->setText(GLCardAmountText(opening));
    txtEndingQty->setText(GLCardAmountText(ending));
}

void TfrmHistItem::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Escape) {
        key = 0;
        Close();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == edtItemNo || focused == edtStartDate || focused == edtEndDate) {
            key = 0;
            // Enter in the last filter box shows the history; in the others it moves on.
            if (focused == edtEndDate)
                RunGuarded([this] { ApplyFilter(); });
            else
                SelectNextControl(this, true);
        }
    }
}
