/*
 * Adds printing and party filters to the purchase document lists. A click on the print button
 * builds a fresh report request, puts the list's period into it, lets the caller's fill add its
 * own settings and then previews it. The vendor and currency combos keep the record ID as item
 * data and -1 for the entry that stands for no filter. The list's query can use those IDs, while
 * the report is filtered on the names shown.
 */
#include "purchase/PurchaseListPrint.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "ui/EntryLookups.h"
#include "ui/NamedControls.h"

#include "ui/DocumentListForm.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

void FillListDates(const TfrmPurchaseDocumentList& list, TShowPage_Report& page)
{
    if (list.chkDate->isChecked()) {
        page.SetParamDate1(list.edtFromDate->Date());
        page.SetParamDate2(list.edtToDate->Date());
    } else {
        page.SetDefaultPeriod();
    }
}

QPushButton* AddListPrintButton(TfrmPurchaseDocumentList* list, const char* reportClass,
                                std::function<void(TShowPage_Report&)> fill)
{
    auto* button = new QPushButton(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon), QStringLiteral("&Print"), list);
    button->setObjectName(QStringLiteral("btnPrint"));
    button->setAutoDefault(false);
    if (auto* main = qobject_cast<QBoxLayout*>(list->layout()))
        if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout()))
            buttons->insertWidget(buttons->indexOf(list->btnRefresh) + 1, button);
    const QString name = QLatin1String(reportClass);
    QObject::connect(button, &QPushButton::clicked, list, [list, name, fill] {
        // The dates go in before fill runs, so a caller can still replace them. The page is built
        // anew on each click and carries nothing over from an earlier preview.
        RunGuarded([&] {
            TShowPage_Report page(name);
            FillListDates(*list, page);
            if (fill)
                fill(page);
            page.Preview();
        });
    });
    return button;
}

int TListPartyFilters::VendorID() const { return Vendor->currentData().toInt(); }
int TListPartyFilters::CurrencyID() const { return Currency->currentData().toInt(); }

void TListPartyFilters::AddFilterLines(TShowPage_Report& page, const QString& alias) const
{
    // The name ends up between single quotes in the filter text, so a quote inside it is doubled:
    // Kid's Toys becomes 'Kid''s Toys'. Without this the name would end the text early.
    const auto quoted = [](QString text) { return text.replace(u'\'', QStringLiteral("''")); };
    if (VendorID() > 0)
        page.AddFilter(QStringLiteral("%1_VENDORID.NAME#in#('%2')").arg(alias, quoted(Vendor->currentText())));
    if (CurrencyID() > 0)
        page.AddFilter(QStringLiteral("%1_VENDORID_CURRENCYID.CURRENCYNAME#in#('%2')").arg(alias, quoted(Currency->currentText())));
}

TListPartyFilters AddVendorCurrencyFilters(TfrmPurchaseDocumentList* list, QHBoxLayout* filterRow, TIBDatabase* database,
                                           const char* vendorCaption, const char* currencyCaption)
{
    TListPartyFilters f;
    f.Vendor = new QComboBox(list);
    f.Vendor->setObjectName(QStringLiteral("cboVendor"));
    f.Vendor->setMinimumWidth(180);
    f.Currency = new QComboBox(list);
    f.Currency->setObjectName(QStringLiteral("cboCurrency"));
    for (QComboBox* box : {f.Vendor, f.Currency})
        box->addItem(ProjectResourceString::STR_ALL_FOR_CBO.Text(), -1);
    ReadCompany(database, [&f](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select ID, NAME from PERSONDATA where PERSONTYPE = 1 order by NAME"), {});
        for (; !q.Eof(); q.Next())
            f.Vendor->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        // The same statement serves both lists, so the vendor query is closed before the currency
        // query runs on it.
        q.Close();
        ExecSQLValues(q, QStringLiteral("select CURRENCYID, CURRENCYNAME from CURRENCY order by CURRENCYNAME"), {});
        for (; !q.Eof(); q.Next())
            f.Currency->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        return 0;
    });
    QLabel* vendorLabel = NamedLabel(list, "lblVendorFilter", vendorCaption);
    vendorLabel->setBuddy(f.Vendor);
    QLabel* currencyLabel = NamedLabel(list, "lblCurrencyFilter", currencyCaption);
    currencyLabel->setBuddy(f.Currency);
    // With six entries in the row, the stretch being the last, at starts at 5; each insert pushes
    // the stretch one place on, so the four widgets keep their order in front of it.
    int at = filterRow->count() - 1; // the row ends in its stretch
    for (QWidget* w : std::initializer_list<QWidget*>{vendorLabel, f.Vendor, currencyLabel, f.Currency})
        filterRow->insertWidget(at++, w);
    for (QComboBox* box : {f.Vendor, f.Currency})
        QObject::connect(box, &QComboBox::activated, list, [list](int) { list->Requery(); });
    return f;
}
