/*
 * Configures the shared master list for currencies: a fixed column table and a factory for the
 * currency module go into a kind record, which the constructor hands to the base list. The create
 * and show handlers let the base do its work first, then switch off the filter parts and choose
 * the opening sort. New and Edit both end in the same card page and differ only in the key they
 * pass.
 */
#include "setup/CurrenciesForm.h"

#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "setup/CurrencyDM.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// The columns: the list's order, the printed list's order.
const TListColumn currencyColumns[] = {
    {"CURRENCYNAME", "Name", 160, "CurrencyName", "CurrencyName Desc", "CURRENCY.CurrencyName", "CURRENCY.CurrencyName Desc"},
    {"EXCHANGERATE", "Rate", 120, "ExchangeRate", "ExchangeRate Desc", "CURRENCY.ExchangeRate", "CURRENCY.ExchangeRate Desc"},
    {"COUNTRYNAME", "Country", 220, "CountryName", "CountryName Desc", "CURRENCY.CountryName", "CURRENCY.CountryName Desc"},
    {"CURRENCYSYMBOL", "Symbol", 80, "CurrencySymbol", "CurrencySymbol Desc", "CURRENCY.CurrencySymbol",
     "CURRENCY.CurrencySymbol Desc"},
};

TMasterListKind CurrencyKind()
{
    TMasterListKind kind{QStringLiteral("frmCurrencies"), QStringLiteral("Currencies"), QStringLiteral("TShowPage_Currency"), {},
                         [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                             return new TdmCurrency(owner, db, nullptr, 0, 0, -1, 1, userID);
                         },
                         QString(), QString(), nullptr, nullptr, QStringLiteral("TNvxReportCurrency")};
    // The kind keeps a pointer into the static column table, and the count is taken from that
    // table, so a row added there is counted without a change here.
    kind.ListColumns = currencyColumns;
    kind.ListColumnCount = int(std::size(currencyColumns));
    kind.MarkStale = true;
    kind.PrintGridOrder = true;
    return kind;
}

} // namespace

TfrmCurrencies::TfrmCurrencies(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmMasterRecordList(owner, CurrencyKind(), database, userID)
{
    setObjectName(QStringLiteral("frmCurrencies"));
    SetTabImageIndex(11);
    // No filters: the filter button and item, the sort menu and the find boxes are away.
    btnFilter->hide();
    popFilter->setVisible(false);
    popSortby->setVisible(false);
    edtFindCode->hide();
    edtFindDesc->hide();
}

TfrmCurrencies::~TfrmCurrencies() = default;

TdmCurrency* TfrmCurrencies::Currency() const
{
    // The cast is unchecked and holds because the factory in CurrencyKind creates a TdmCurrency;
    // change both together.
    return static_cast<TdmCurrency*>(Module());
}

void TfrmCurrencies::FormCreate(QObject* sender)
{
    TfrmMasterRecordList::FormCreate(sender);
    SetFilterVisible(false);
}

void TfrmCurrencies::FormShow(QObject* sender)
{
    TfrmMasterRecordList::FormShow(sender);
    SetFilterVisible(false);
    pnlFind->hide();
    // A saved order is taken up again; otherwise name order.
    const int saved = DBGrid->SortedColumn();
    // An index outside the present columns falls back to name order.
    if (saved >= 0 && saved < DBGrid->Columns().Count()) {
        // The flag is flipped before sorting: a TagSort of 0 is 1 when SortByField runs, and any
        // other value is 0.
        DBGrid->SetTagSort(DBGrid->TagSort() == 0 ? 1 : 0);
        SortByField(DBGrid->Columns().Items(saved)->FieldName());
    } else {
        DBGrid->SetTagSort(0);
        SortByField(QStringLiteral("CURRENCYNAME"));
    }
    DBGrid->setFocus(Qt::OtherFocusReason);
    if (TDataSet* ds = DBGrid->DataSet(); ds && ds->Active())
        ds->First();
}

void TfrmCurrencies::btnNewClick()
{
    OpenCard(QStringLiteral("TShowPage_Currency"), -1);
}

void TfrmCurrencies::btnEditClick()
{
    TfrmList::btnEditClick();
    const int key = Module()->CurrentKey();
    // A key of 0 becomes -1, the value New passes; a key of 7 goes through as 7.
    OpenCard(QStringLiteral("TShowPage_Currency"), key != 0 ? key : -1);
}
