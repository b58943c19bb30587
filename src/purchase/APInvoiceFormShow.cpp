// What the purchase invoice window shows and offers: its lists, the controls its mode and the
// clerk's rights allow, the layout of the printed-form template, the vendor's address, payables
// and freight, and the header, down payments, totals and lines of the document.

#include "purchase/APInvoiceForm.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InventoryWindowParts.h"
#include "purchase/APInvoiceDM.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/ExchangeRateForm.h"
#include "ui/EntryLookups.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "purchase/PurchaseFooterInfo.h"
#include "ui/ListWindowLayout.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/IconTheme.h"
#include "ui/AmountCells.h"
#include "ui/TypedAmount.h"
#include "ui/DocumentGridDelegate.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>
#include <vector>

using namespace ProjectResourceString;

namespace {

QTableWidgetItem* APInvoiceCell(const QString& text, bool editable, bool right)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// The vendors, warehouses, bank accounts and the accounts' names the window offers.
void TfrmAPInvoice::FillLookups()
{
    const bool filling = FFilling;
    FFilling = true;
    for (QComboBox* box : {cboVendor, cboShipVend, cboWarehouse, cboTerms, cboShipVia, cboFOB, cboBank})
        box->clear();
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    cboVendor->addItem(QString(), 0);
    ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 1 and "
                                    "coalesce(SUSPENDED, 0) = 0 order by NAME"),
                  {});
    for (; !q.Eof(); q.Next()) {
        const QString shown = q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString();
        cboVendor->addItem(shown, q.Fields(0).AsInteger());
    }
    q.Close();
    FShipVendorsOf = {-1, -1};
    cboWarehouse->addItem(QString(), -1); // none: warehouse 0 is the one a company is made with
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"), {});
    for (; !q.Eof(); q.Next())
        cboWarehouse->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    // Cash and bank accounts of the home currency pay with the invoice.
    cboTerms->addItem(QString(), 0);
    ExecSQLValues(q, QStringLiteral("select TERMID, TERMNAME from TERMOPMT order by TERMNAME"), {});
    for (; !q.Eof(); q.Next())
        cboTerms->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    cboShipVia->addItem(QString(), 0);
    ExecSQLValues(q, QStringLiteral("select SHIPID, NAME from SHIPMENT order by NAME"), {});
    for (; !q.Eof(); q.Next())
        cboShipVia->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    // FOB is stored as the English words; the list shows them in the window's language.
    cboFOB->addItem(QString(), QString());
    cboFOB->addItem(Text("ShippingPoint", "Shipping Point"), QStringLiteral("Shipping Point"));
    cboFOB->addItem(Text("Destination", "Destination"), QStringLiteral("Destination"));
    t.Commit();
    FillBanks();
    FFilling = filling;
}

// The vendor's banks: the leaf cash and bank accounts of the home currency, of the vendor's own
// or of none (QUERYBANK), in use or the one the invoice was paid from.
void TfrmAPInvoice::FillBanks()
{
    const bool filling = FFilling;
    FFilling = true;
    const TAPInvoiceHeader& h = FModule->Header();
    cboBank->clear();
    cboBank->addItem(QString(), QString());
    ReadCompany(FDatabase, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select GLACCOUNT, ACCOUNTNAME from QUERYBANK(?) where SUSPENDED = 0 or "
                                        "GLACCOUNT = ? order by ACCOUNTNAME"),
                      {h.VendorID, h.PaidFrom});
        for (; !q.Eof(); q.Next())
            cboBank->addItem(q.Fields(1).AsString(), q.Fields(0).AsString());
        return 0;
    });
    cboBank->setCurrentIndex(std::max(0, cboBank->findData(h.PaidFrom)));
    FFilling = filling;
}

Currency TfrmAPInvoice::ParseAmount(const QString& text) const
{
    return ParseTypedAmount(text);
}

QString TfrmAPInvoice::AccountName(const QString& account) const
{
    if (account.isEmpty())
        return QString();
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const QString name = SelectText(q, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"), {account});
    t.Commit();
    return name;
}

bool TfrmAPInvoice::HasRight(const char* column) const
{
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const int right = SelectInteger(
        q, QStringLiteral("select coalesce(max(%1), 0) from USERS where USERID = ?").arg(QLatin1String(column)), {FUserID});
    t.Commit();
    return right == 1;
}

void TfrmAPInvoice::VendorChosen()
{
    if (NewRecordPicked(cboVendor, PendingVendor))
        return;
    const int id = cboVendor->currentData().toInt();
    if (id == FModule->Header().VendorID)
        return;
    if (!RunGuarded([&] { FModule->SetVendorID(id); }))
        cboVendor->setCurrentIndex(std::max(0, cboVendor->findData(FModule->Header().VendorID)));
    ShowHeader();
}

// The vendor by its number: an unknown number is refused and the box shows the document's own.
bool TfrmAPInvoice::VendorNoEntered()
{
    if (FApplying || FFilling)
        return true;
    const QString number = edtVendNo->text().trimmed();
    if (number.isEmpty()) {
        ShowHeader();
        return true;
    }
    const int id = IDOfNumber(FDatabase,
                              QStringLiteral("select coalesce(max(ID), 0) from PERSONDATA where PERSONTYPE = 1 and "
                                             "upper(PERSONNO) = upper(?)"),
                              number);
    if (id == FModule->Header().VendorID)
        return true;
    return ApplyShowingHeader([&] {
        if (id <= 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                   {STR_VENDNO.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
        FModule->SetVendorID(id);
    });
}

// What the mode shows: the expenses and down payments, rates, payment and recalculation belong
// to a purchase invoice; making an invoice to a receive item.
void TfrmAPInvoice::UpdateModeControls()
{
    const bool invoice = !FReceiveItem;
    PageControl1->setTabVisible(PageControl1->indexOf(tsExpenses), invoice);
    PageControl1->setTabVisible(PageControl1->indexOf(tsUseDP), invoice);
    btnCalc->setVisible(invoice);
    lblFooter->setVisible(invoice);
    ProceedInvoiceButton->setVisible(invoice);
    RecurringButton->setVisible(invoice);
    mnuSelectRI->setVisible(invoice);
    mnuSelectDP->setVisible(invoice);
    btnMakeInvoice->setVisible(!invoice);
    btnMakeInvoice->setEnabled(!invoice && HasRight("PURCHASEC"));
    // Printing needs the right to create or edit the kind; going back, to view or edit it.
    btnPreview->setEnabled(FActionsEnabled && (invoice ? HasRight("PURCHASEC") || HasRight("PURCHASEE")
                                                       : HasRight("RECEIVEITEMC") || HasRight("RECEIVEITEME")));
    btnPrevious->setEnabled(FActionsEnabled && (invoice ? HasRight("PURCHASEV") || HasRight("PURCHASEE")
                                                        : HasRight("RECEIVEITEMV") || HasRight("RECEIVEITEME")));
    ShowCashPayment();
    ApplyColumnRules();
}

void TfrmAPInvoice::SetActionButtonsEnabled(bool enabled)
{
    FActionsEnabled = enabled;
    for (QWidget* button : std::initializer_list<QWidget*>{btnNext, btnPrevious, btnSave, btnNew, btnPreview, btnClose})
        button->setEnabled(enabled);
    // Preview and Previous come back as the clerk's rights allow.
    UpdateModeControls();
}

TfrmAPInvoice::TBusyCommand::TBusyCommand(TfrmAPInvoice* form) : FForm(form)
{
    if (FForm->FBusyCommands++ > 0)
        return;
    FForm->SetActionButtonsEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TfrmAPInvoice::TBusyCommand::~TBusyCommand()
{
    if (--FForm->FBusyCommands > 0)
        return;
    QApplication::restoreOverrideCursor();
    FForm->SetActionButtonsEnabled(true);
}

void TfrmAPInvoice::FocusItemGridAt(const QString& field)
{
    static const std::pair<const char*, int> columns[] = {
        {"ITEMNO", ColItem},       {"QUANTITY", ColQuantity}, {"ITEMUNIT", ColUnit},     {"ITEMOVDESC", ColDescription},
        {"BRUTOUNITPRICE", ColPrice}, {"ITEMDISCPC", ColDiscount}, {"TAXCODES", ColTax}, {"DEPTNO", ColDept},
        {"PROJECTNO", ColProject}, {"NAME", ColWarehouse},     {"QTYCONTROL", ColQtyControl}};
    int column = -1;
    for (const auto& [name, c] : columns)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            column = c;
    PageControl1->setCurrentWidget(tsItems);
    DBGrid2->setFocus(Qt::OtherFocusReason);
    if (column < 0 || DBGrid2->isColumnHidden(column) || DBGrid2->rowCount() == 0)
        return;
    FSuppressItemColExit = true;
    DBGrid2->setCurrentCell(std::max(0, DBGrid2->currentRow()), column);
    FSuppressItemColExit = false;
}

// The cash paid shows where the invoice was paid out of a bank with it.
void TfrmAPInvoice::ShowCashPayment()
{
    const TAPInvoiceHeader& h = FModule->Header();
    const bool shown = !FReceiveItem && !h.PaidFrom.isEmpty() && h.Payment.Raw() != 0;
    lblPayment->setVisible(shown);
    cboBank->setVisible(shown);
    edtPayment->setVisible(shown);
}

void TfrmAPInvoice::ApplyColumnRules()
{
    const TPreferenceData* p = GetPreferenceData();
    // Without the company's preferences read the window shows what it can.
    const auto on = [p](bool TPreferenceData::*flag) { return !p || p->*flag; };
    QHeaderView* h = DBGrid2->horizontalHeader();
    const int count = DBGrid2->columnCount();
    const auto place = [&](int column, int at) { h->moveSection(h->visualIndex(column), std::clamp(at, 0, count - 1)); };
    // The unit always follows the quantity; the window's own columns end the grid in this order.
    place(ColUnit, h->visualIndex(ColQuantity) + (h->visualIndex(ColUnit) < h->visualIndex(ColQuantity) ? 0 : 1));
    // From the last place back, so that each move leaves the places taken before it.
    place(ColRI, count - 1);
    place(ColPO, count - 2);
    place(ColSN, count - 3);
    place(ColQtyUsed, count - 4);
    place(ColWarehouse, count - 5);
    place(ColProject, count - 6);
    place(ColDept, count - 7);
    place(ColQtyControl, count - 8);
    DBGrid2->setColumnHidden(ColUnit, !on(&TPreferenceData::MultiUnit));
    DBGrid2->setColumnHidden(ColQtyControl, !(p && p->ControlQtyMeasurement));
    DBGrid2->setColumnHidden(ColDept, !on(&TPreferenceData::MultiDepartment));
    DBGrid2->setColumnHidden(ColProject, !on(&TPreferenceData::MultiProject));
    // Only stock taken in at the header's warehouse shows it there.
    DBGrid2->setColumnHidden(ColWarehouse, !(p && p->MultiWarehouse && p->WarehousePerItem));
    DBGrid2->setColumnHidden(ColSN, !FTemplateShowsSN.value_or(on(&TPreferenceData::UseSerialNumber)));
    DBGrid2->setColumnHidden(ColJob, true);
    // What bills took of a line belongs to a receive item.
    DBGrid2->setColumnHidden(ColQtyUsed, !FReceiveItem);
    DBGrid1->setColumnHidden(ExpDept, !on(&TPreferenceData::MultiDepartment));
    DBGrid1->setColumnHidden(ExpProject, !on(&TPreferenceData::MultiProject));
}

// The header's captions and the item grid's columns as the document's printed-form template
// lays them out; entries the template does not list keep the window's own.
void TfrmAPInvoice::ApplyTemplateLayout()
{
    const int templateID = FModule->Header().TemplateID;
    if (templateID == FLayoutTemplate)
        return;
    FLayoutTemplate = templateID;
    const char* const titles[ItemColCount][2] = {
        {"ITEMNO", "Item"},          {"QUANTITY", "Qty"},        {"ITEMUNIT", "Unit"},    {"ITEMOVDESC", "Description"},
        {"BRUTOUNITPRICE", "Unit Price"}, {"ITEMDISCPC", "Disc %"}, {"TAXCODES", "Tax"},     {"ExtAmount", "Amount"},
        {"DEPTNO", "Dept."},         {"PROJECTNO", "Project "},  {"NAME", "Warehouse"},   {"SN", "SN"},
        {"PONO", "PO No."},          {"RINO", "RI No."},
        {"ITEMRESERVED1", "Reserved 1"}, {"ITEMRESERVED2", "Reserved 2"}, {"ITEMRESERVED3", "Reserved 3"},
        {"ITEMRESERVED4", "Reserved 4"}, {"ITEMRESERVED5", "Reserved 5"}, {"ITEMRESERVED6", "Reserved 6"},
        {"ITEMRESERVED7", "Reserved 7"}, {"ITEMRESERVED8", "Reserved 8"}, {"ITEMRESERVED9", "Reserved 9"},
        {"ITEMRESERVED10", "Reserved 10"}, {"QTYCONTROL", "Control Qty"}, {"DESCRIPTION", "Job"},
        {"QTYUSED", "Bill Qty"}};
    const QStringList headers = GridTitles("DBGrid2", titles);
    std::vector<int> seqs;
    for (int c = 0; c < ItemColCount; ++c)
        seqs.push_back(TemplateSeq(c));
    // The custom fields show where the template shows them.
    ApplyDocumentGridTemplate(DBGrid2, FDatabase, templateID, seqs, headers, ColReserved1);
    for (int c = ColQtyControl; c < ItemColCount; ++c)
        DBGrid2->setColumnHidden(c, false);
    ApplyColumnRules();
    const char* const expenseTitles[ExpColCount][2] = {
        {"GLACCOUNT", "Account"}, {"ACCOUNTNAME", "Account Name"}, {"GLAMOUNT", "Amount"},          {"DEPTNO", "Department"},
        {"PROJECTNO", "Project"}, {"DESCRIPTION", "Notes"},        {"ALLOCTOITEMCOST", "Apply to Items"},
        {"CHARGETOVENDOR", "To Othr Vndr"}};
    const QStringList expenseHeaders = GridTitles("DBGrid1", expenseTitles);
    // The expense lines' section of the template: account 1, its name 2, amount 3, notes 4,
    // department 5, project 6; the two marks always end the grid, and the department and project
    // follow the company's preferences.
    ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, {1, 2, 3, 5, 6, 4, -1, -1}, expenseHeaders, -1, 6);
    for (const int c : {ExpAlloc, ExpCharge}) {
        DBGrid1->horizontalHeader()->moveSection(DBGrid1->horizontalHeader()->visualIndex(c), ExpColCount - 1);
        DBGrid1->setColumnHidden(c, !FApplyCostShown);
    }
    // The serial numbers' column: the template's entry of the kind (28 a receive item, 29 a
    // purchase invoice) when it lists one.
    FTemplateShowsSN.reset();
    if (templateID > 0)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("select coalesce(SCREEN, 0) from TEMPLDET where TEMPLATEID = ? and SECTION = 2 "
                                            "and SEQ = ?"),
                          {templateID, FReceiveItem ? 28 : 29});
            if (!q.Eof())
                FTemplateShowsSN = q.Fields(0).AsInteger() == 1;
            return 0;
        });
    ApplyColumnRules();
    const char* const dpTitles[DPColCount][2] = {{"ITEMOVDESC", "Description"}, {"TAXCODES", "Tax"},
                                                 {"BRUTOUNITPRICE", "Total DP"},  {"INVOICENO", "Invoice No"},
                                                 {"PONO", "PO No"},               {"sInclusiveTax", "Inclusive Tax"}};
    const QStringList dpHeaders = GridTitles("dbgDPUsed", dpTitles);
    dbgDPUsed->setHorizontalHeaderLabels(dpHeaders);
    FitColumnsToTitles(dbgDPUsed, dpHeaders, DPColCount - 1);
    // The header's and footer's captions and what they show, as the template names them.
    // Each entry the template lists names the label it captions and the controls it shows or
    // hides with it (none: the caption only).
    struct Entry {
        int Section, Seq;
        const char* Label;
        std::vector<QWidget*> Shown;
    };
    const auto labelNamed = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
    const Entry entries[] = {
        {0, 0, "lblItemOnly", {lblItemOnly}},
        {0, 1, "lblVendor", {labelNamed("lblVendor"), cboVendor}},
        {0, 2, nullptr, {}},
        {0, 3, "lblInvoiceNo", {labelNamed("lblInvoiceNo"), editInvoiceNo}},
        {0, 4, "lblInvoiceDate", {labelNamed("lblInvoiceDate"), editInvoiceDate}},
        {0, 5, nullptr, {}},
        {0, 6, "lblFormNo", {labelNamed("lblFormNo"), editSeqNo}},
        {1, 0, "lblTerms", {labelNamed("lblTerms"), cboTerms}},
        {1, 1, "lblInvoiceAmount", {labelNamed("lblInvoiceAmount"), editInvoiceAmount}},
        {1, 2, "lblFOB", {labelNamed("lblFOB"), cboFOB}},
        {1, 3, "lblShipVia", {labelNamed("lblShipVia"), cboShipVia}},
        {1, 4, "lblShipDate", {labelNamed("lblShipDate"), editShipDate}},
        {1, 5, nullptr, {}},
        {1, 7, "lblFiscalRate", {}},
        {1, 8, "lblRate", {}},
        {3, 0, "lblTotalCaption", {labelNamed("lblTotalCaption"), lblTotItemExpense}},
        {3, 1, "lblDiscount", {labelNamed("lblDiscount"), edtDiskPersen, labelNamed("lblPercent"), edtDiskon}},
        {3, 2, nullptr, {lblTax1, txtTax1}},
        {3, 3, nullptr, {lblTax2, txtTax2}},
        {3, 6, "txtTotal", {labelNamed("txtTotal"), lblTotInvoice}},
        {3, 15, "lblDescription", {labelNamed("lblDescription"), editDescription}},
    };
    std::map<std::pair<int, int>, std::pair<QString, bool>> listed;
    if (templateID > 0)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            // The labels are the template's printed labels (its default captions; a caption names
            // the entry in the template's editor).
            ExecSQLValues(q, QStringLiteral("select SECTION, SEQ, coalesce(nullif(trim(DEFAULTCAPTION), ''), CAPTION), "
                                            "coalesce(SCREEN, 1) from TEMPLDET where TEMPLATEID = ? and SECTION in (0, 1, 3)"),
                          {templateID});
            for (; !q.Eof(); q.Next())
                listed[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {
                    q.Fields(2).AsString().trimmed().remove(QLatin1Char('&')), q.Fields(3).AsInteger() == 1};
            return 0;
        });
    // The vendor's address shows only where the template shows it.
    if (const auto address = listed.find({0, 2}); address != listed.end())
        FShowVendorAddress = address->second.second;
    else if (templateID <= 0)
        FShowVendorAddress = false;
    ShowVendorAddress();
    // The vendor's currency goes with the vendor.
    const auto vendorEntry = listed.find({0, 1});
    FVendorShown = vendorEntry == listed.end() || vendorEntry->second.second;
    lblVendorCurr->setVisible(FVendorShown && FModule->Header().VendorID > 0);
    for (const Entry& e : entries) {
        const auto found = listed.find({e.Section, e.Seq});
        // Entries the template does not list show as the window has them.
        const bool shown = found == listed.end() || found->second.second;
        for (QWidget* w : e.Shown)
            if (w)
                w->setVisible(shown);
        if (found == listed.end() || found->second.first.isEmpty())
            continue;
        const QString& caption = found->second.first;
        if (e.Label) {
            if (auto* l = labelNamed(e.Label))
                l->setText(caption);
        } else if (e.Section == 0 && e.Seq == 5) {
            cboVendorTaxable->setText(caption);
        } else if (e.Section == 1 && e.Seq == 5) {
            cboInclusiveTax->setText(caption);
        }
    }
}

// The vendor's address under its name, on one line the label wraps, as the template asks for it.
void TfrmAPInvoice::ShowVendorAddress()
{
    const int vendorID = FModule->Header().VendorID;
    QString address;
    if (vendorID > 0 && FShowVendorAddress)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            address = PurchaseVendorAddress(q, vendorID);
            return 0;
        });
    txtAddress->setText(address);
    txtAddress->setVisible(vendorID > 0 && FShowVendorAddress);
}

// The leaf payable accounts of the vendor's currency; the combo is shown for a purchase invoice
// when there is a choice.
void TfrmAPInvoice::FillAPAccounts()
{
    const TAPInvoiceHeader& h = FModule->Header();
    cboAPAccount->clear();
    if (h.VendorID > 0)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 13 and "
                                            "g.CURRENCYID = ? and (coalesce(g.SUSPENDED, 0) = 0 or g.GLACCOUNT = ?) and "
                                            "not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) "
                                            "order by g.GLACCOUNT"),
                          {h.CurrencyID, h.APAccount});
            for (; !q.Eof(); q.Next())
                cboAPAccount->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                                      q.Fields(0).AsString());
            return 0;
        });
    cboAPAccount->setCurrentIndex(cboAPAccount->findData(h.APAccount));
    const bool choice = !FReceiveItem && cboAPAccount->count() > 1;
    lblAPAccount->setVisible(choice);
    cboAPAccount->setVisible(choice);
}

void TfrmAPInvoice::ShowFreight()
{
    const TAPInvoiceHeader& h = FModule->Header();
    cboFreightAccount->clear();
    cboFreightAccount->addItem(QString(), QString());
    if (!FReceiveItem)
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE not in (7, 8, 13) "
                                            "and (coalesce(g.SUSPENDED, 0) = 0 or g.GLACCOUNT = ?) and not exists (select 1 from "
                                            "GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) and (g.CURRENCYID is null or "
                                            "g.CURRENCYID = (select first 1 DEFAULTCURRENCYID from COMPANY)) order by g.GLACCOUNT"),
                          {h.FreightAccount});
            for (; !q.Eof(); q.Next())
                cboFreightAccount->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                                           q.Fields(0).AsString());
            return 0;
        });
    cboFreightAccount->setCurrentIndex(std::max(0, cboFreightAccount->findData(h.FreightAccount)));
    edtFreight->setText(Amount(h.Freight));
    lblFreight->setVisible(!FReceiveItem);
    edtFreight->setVisible(!FReceiveItem);
    const bool account = !FReceiveItem && (h.Freight.Raw() != 0 || !h.FreightAccount.isEmpty());
    lblFreightAccount->setVisible(account);
    cboFreightAccount->setVisible(account);
}

void TfrmAPInvoice::FreightTyped(const QString& text)
{
    if (FFilling || FReceiveItem)
        return;
    // What cannot be read yet (a stray letter) waits for the field to be left, which says why.
    Currency amount;
    bool tooFine = false;
    if (!text.trimmed().isEmpty() && !TryParseTypedAmount(text, amount, tooFine))
        return;
    if (amount == FModule->Header().Freight)
        return;
    RunGuarded([&] { FModule->SetFreight(amount, FModule->Header().FreightAccount); });
    ShowTotals();
    const bool account = amount.Raw() != 0 || !FModule->Header().FreightAccount.isEmpty();
    lblFreightAccount->setVisible(account);
    cboFreightAccount->setVisible(account);
}

// Another user changed the records of the header's lists: they are read again, and the header
// shows what the document holds (a value gone from its list emptied by the module).
void TfrmAPInvoice::LookupChanged(TdmAPInvoice::TLookup lookup)
{
    const bool filling = FFilling;
    if (lookup == TdmAPInvoice::TLookup::Templates)
        ApplyTemplateLayout();
    else
        FillLookups();
    FFilling = true;
    ShowHeaderLookups();
    FFilling = filling;
    ShowTotals();
}

void TfrmAPInvoice::FillShipVendors()
{
    const TAPInvoiceHeader& h = FModule->Header();
    const std::pair<int, int> shownFor{h.VendorID, h.ChargedVendorID};
    if (shownFor == FShipVendorsOf)
        return;
    FShipVendorsOf = shownFor;
    const bool filling = FFilling;
    FFilling = true;
    cboShipVend->clear();
    cboShipVend->addItem(QString(), 0);
    ReadCompany(FDatabase, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 1 and "
                                        "((coalesce(SUSPENDED, 0) = 0 and ID <> ?) or ID = ?) order by NAME"),
                      {h.VendorID, h.ChargedVendorID});
        for (; !q.Eof(); q.Next())
            cboShipVend->addItem(q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString(),
                                 q.Fields(0).AsInteger());
        return 0;
    });
    FFilling = filling;
}

// The header's look-up boxes show the document's values.
void TfrmAPInvoice::ShowHeaderLookups()
{
    const TAPInvoiceHeader& h = FModule->Header();
    cboTerms->setCurrentIndex(std::max(0, cboTerms->findData(h.TermsID)));
    cboShipVia->setCurrentIndex(std::max(0, cboShipVia->findData(h.ShipVia)));
    FillAPAccounts();
    ShowFreight();
    cboVendor->setCurrentIndex(std::max(0, cboVendor->findData(h.VendorID)));
    edtVendNo->setText(CodeOfID(FDatabase, "PERSONDATA", "PERSONNO", "ID", h.VendorID));
    lblVendorCurr->setText(CodeOfID(FDatabase, "CURRENCY", "CURRENCYNAME", "CURRENCYID", h.VendorID > 0 ? h.CurrencyID : 0));
    lblVendorCurr->setVisible(h.VendorID > 0 && FVendorShown);
    ShowVendorAddress();
    FillShipVendors();
    cboShipVend->setCurrentIndex(std::max(0, cboShipVend->findData(h.ChargedVendorID)));
    cboWarehouse->setCurrentIndex(cboWarehouse->findData(h.WarehouseID));
    FillBanks();
}

void TfrmAPInvoice::ShowHeader()
{
    FFilling = true;
    const TAPInvoiceHeader& h = FModule->Header();
    cboFOB->setCurrentIndex(std::max(0, cboFOB->findData(h.FOB)));
    if (h.ShipDate.Value() == 0)
        editShipDate->ClearDate();
    else
        editShipDate->SetDate(h.ShipDate);
    editInvTax1->setText(h.InvTaxNo1);
    editInvTax2->setText(h.InvTaxNo2);
    edtTaxDate->SetDate(h.TaxDate);
    ShowHeaderLookups();
    editInvoiceNo->setText(h.InvoiceNo);
    ShowSequenceNo();
    editInvoiceDate->SetDate(h.InvoiceDate);
    editDescription->setText(h.Description);
    cboVendorTaxable->setChecked(h.InvoiceIsTaxable);
    cboInclusiveTax->setChecked(h.InclusiveTax);
    cboInclusiveTax->setEnabled(h.InvoiceIsTaxable);
    editRate->setText(Amount(h.Rate));
    editFiscalRate->setText(Amount(h.FiscalRate));
    // Rates belong to an invoice of a vendor in another currency than the company's.
    bool foreign = false;
    if (h.VendorID > 0 && !FReceiveItem) {
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        foreign = SelectInteger(q, QStringLiteral("select count(*) from COMPANY where DEFAULTCURRENCYID <> ?"),
                                {h.CurrencyID}) > 0;
        t.Commit();
    }
    for (const char* name : {"lblRate", "lblFiscalRate"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
            l->setVisible(foreign);
    editRate->setVisible(foreign);
    editFiscalRate->setVisible(foreign);
    // A rate paid or returned at stays as it is.
    const bool rateFixed = !foreign || FModule->IsRateFixed();
    editRate->setReadOnly(rateFixed);
    editFiscalRate->setReadOnly(rateFixed);
    edtDiskPersen->setText(h.CashDiscPC);
    edtDiskon->setText(Amount(h.CashDiscount));
    edtPayment->setText(h.Payment.Raw() == 0 ? QString() : Amount(h.Payment));
    ShowCashPayment();
    // The document's own warehouse is named where the company keeps several and does not keep
    // them per line.
    const TPreferenceData* prefs = GetPreferenceData();
    const bool warehouseShown = prefs && prefs->MultiWarehouse && !prefs->WarehousePerItem;
    cboWarehouse->setVisible(warehouseShown);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblWarehouse")))
        l->setVisible(warehouseShown);
    const bool relaid = h.TemplateID != FLayoutTemplate;
    ApplyTemplateLayout();
    ShowSourceColumns();
    // The lines' prices and amounts and the down payments used show in the vendor's currency.
    FLineFormat = CurrencyAmountFormatOf(FDatabase, h.VendorID > 0 ? h.CurrencyID : 0);
    const int itemRow = DBGrid2->currentRow(), itemColumn = DBGrid2->currentColumn();
    DBGrid2->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid2->insertRow(i);
        ShowItemLine(i);
    }
    const int expenseRow = DBGrid1->currentRow(), expenseColumn = DBGrid1->currentColumn();
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->ExpenseCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowExpenseLine(i);
    }
    FFilling = false;
    EnsureEmptyRows();
    if (itemRow >= 0 && itemColumn >= 0)
        DBGrid2->setCurrentCell(std::min(itemRow, DBGrid2->rowCount() - 1), itemColumn);
    if (expenseRow >= 0 && expenseColumn >= 0)
        DBGrid1->setCurrentCell(std::min(expenseRow, DBGrid1->rowCount() - 1), expenseColumn);
    // Laid out anew by a template, both grids stand on their first column.
    if (relaid)
        for (QTableWidget* grid : {DBGrid2, DBGrid1})
            if (grid->rowCount() > 0)
                grid->setCurrentCell(std::max(0, grid->currentRow()), std::max(0, ::FirstShownGridColumn(grid)));
    // Another document loaded: a purchase invoice of expenses only opens on its expenses.
    if (FShownDocument != h.APInvoiceID) {
        FShownDocument = h.APInvoiceID;
        if (!FReceiveItem)
            PageControl1->setCurrentWidget(h.ExpenseAmount.Raw() > 0 && h.ItemAmount.Raw() == 0 ? tsExpenses : tsItems);
    }
    ShowDownPayments();
    FFooterReload = true;
    ShowTotals();
    UpdatePaidStamp();
    // A bill paid at once out of a bank takes no down payments.
    mnuSelectDP->setEnabled(FModule->Header().PaidFrom.isEmpty());
    if (FModule->OnSetCaptionForm)
        FModule->OnSetCaptionForm(QString());
}

// What the document's lines came from shows while some line came from an order or a receipt of
// goods (the expense page shows what the module tells).
void TfrmAPInvoice::ShowSourceColumns()
{
    const TAPInvoiceHeader& h = FModule->Header();
    bool fromOrder = false, fromReceipt = false;
    for (int i = 0; i < FModule->LineCount(); ++i) {
        fromOrder = fromOrder || FModule->Line(i).POID > 0;
        fromReceipt = fromReceipt || FModule->Line(i).RIID > 0;
    }
    DBGrid2->setColumnHidden(ColPO, !(fromOrder || h.GetFromPO));
    DBGrid2->setColumnHidden(ColRI, !(fromReceipt || FModule->IsBill()));
}

void TfrmAPInvoice::ShowDownPayments()
{
    const bool filling = FFilling;
    FFilling = true;
    dbgDPUsed->setRowCount(0);
    const auto& dps = FModule->DownPayments();
    for (size_t i = 0; i < dps.size(); ++i) {
        dbgDPUsed->insertRow(int(i));
        const TAPDownPaymentUse& d = dps[i];
        // A whole down-payment invoice names no tax codes of its own: "T" when it was taxed.
        const QString tax = d.DPSeq > 0 ? d.TaxCodes : d.Taxable ? QStringLiteral("T") : QString();
        dbgDPUsed->setItem(int(i), DPDescription, APInvoiceCell(d.Description, false, false));
        dbgDPUsed->setItem(int(i), DPTax, APInvoiceCell(tax, false, false));
        auto* total = APInvoiceCell(QString(), true, true);
        SetAmountCell(total, d.Amount, FLineFormat);
        dbgDPUsed->setItem(int(i), DPTotal, total);
        dbgDPUsed->setItem(int(i), DPInvoiceNo, APInvoiceCell(d.InvoiceNo, false, false));
        dbgDPUsed->setItem(int(i), DPPONo,
                           APInvoiceCell(d.POID > 0 ? CodeOfID(FDatabase, "PO", "PONO", "POID", d.POID) : QString(), false, false));
        dbgDPUsed->setItem(int(i), DPInclusive, APInvoiceCell(FModule->DownPaymentInclusiveTaxText(int(i)), false, false));
    }
    FFilling = filling;
}

void TfrmAPInvoice::ShowTotals()
{
    const TAPInvoiceHeader& h = FModule->Header();
    // A receipt of goods keeps its taxes for its bill, which owes them: it shows none.
    const bool taxed = h.InvoiceIsTaxable && !FReceiveItem;
    // A tax is shown while it is owed, or while a line carries its code.
    const auto carried = [this](const QString& code) {
        for (int i = 0; i < FModule->LineCount(); ++i)
            if (FModule->Line(i).TaxCodes.contains(code))
                return true;
        return false;
    };
    const bool tax1 = taxed && h.Tax1ID > 0 && !h.Tax1Code.isEmpty() && (h.Tax1Amount.Raw() != 0 || carried(h.Tax1Code));
    const bool tax2 = taxed && h.Tax2ID > 0 && !h.Tax2Code.isEmpty() && (h.Tax2Amount.Raw() != 0 || carried(h.Tax2Code));
    const auto taxName = [this](int taxID) {
        if (taxID <= 0)
            return QString();
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        const QString name = SelectText(q, QStringLiteral("select coalesce(nullif(trim(TAXDESCRIPTION), ''), TAXNAME, TAXCODE) from "
                                                           "TAX where TAXID = ?"),
                                       {taxID});
        t.Commit();
        return name;
    };
    ShowTotalFigures({{.Value = lblTotItemExpense, .Amount = h.ItemAmount + h.ExpenseAmount - h.ChargedExpenses},
                      {.Value = txtTax1, .Amount = h.Tax1DocAmount, .Shown = tax1, .Caption = lblTax1,
                       .CaptionText = tax1 ? taxName(h.Tax1ID) + QStringLiteral(" : ") : QString()},
                      {.Value = txtTax2, .Amount = h.Tax2DocAmount, .Shown = tax2, .Caption = lblTax2,
                       .CaptionText = tax2 ? taxName(h.Tax2ID) + QStringLiteral(" : ") : QString()},
                      {.Value = lblTotInvoice, .Amount = h.InvoiceAmount},
                      {.Value = editInvoiceAmount, .Amount = h.InvoiceAmount},
                      {.Value = edtDiskon, .Amount = h.CashDiscount}},
                     THiddenFigure::Blank);
    // The vendor's tax invoice belongs to an invoice that is taxed.
    for (QWidget* w : std::initializer_list<QWidget*>{lblInvTax, editInvTax1, editInvTax2, edtTaxDate})
        w->setVisible(taxed && (!h.Tax1Code.isEmpty() || !h.Tax2Code.isEmpty()));
    // The pages' captions: the line counter, and the amounts on a purchase invoice.
    ShowLineCounter(PageControl1, PageControl1->indexOf(tsItems), std::max(0, DBGrid2->currentRow()) + 1,
                    FModule->LineCount(),
                    Text("ItemsTab", "Items") + (FReceiveItem ? QString() : QStringLiteral(" | ") + ShownAmount(h.ItemAmount, true)),
                    false);
    PageControl1->setTabText(PageControl1->indexOf(tsExpenses),
                             Text("ExpenseTab", "&Expense") + QStringLiteral("   ") +
                                 ShownAmount(h.ExpenseAmount, true));
    PageControl1->setTabText(PageControl1->indexOf(tsUseDP),
                             Text("DPTab", "Down Payment") + QStringLiteral("   ") +
                                 ShownAmount(h.DownPaymentUsed, true));
    // What became of a stored bill (read again whenever the bill is shown anew), then the term
    // discount its total would earn. A receipt of goods has no footer.
    if (!FReceiveItem) {
        lblFooter->setText(FFooter->FooterText(FFooterReload));
        FFooterReload = false;
    }
}

void TfrmAPInvoice::ShowItemLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TAPInvoiceLine& l = FModule->Line(row);
    QString po, ri;
    if (l.POID > 0)
        po = CodeOfID(FDatabase, "PO", "PONO", "POID", l.POID);
    if (l.RIID > 0)
        ri = CodeOfID(FDatabase, "APINV", "SEQUENCENO", "APINVOICEID", l.RIID);
    const QString texts[ItemColCount] = {l.ItemNo,
                                         Amount(l.Quantity),
                                         l.ItemUnit,
                                         l.Description,
                                         Amount(l.BrutoUnitPrice),
                                         l.ItemDiscPC,
                                         l.TaxCodes,
                                         Amount(l.ExtAmount),
                                         CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", l.DeptID),
                                         CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", l.ProjectID),
                                         WarehouseNameOfID(FDatabase, l.WarehouseID),
                                         l.Serials.join(QStringLiteral(", ")),
                                         po,
                                         ri,
                                         l.Reserved[0],
                                         l.Reserved[1],
                                         l.Reserved[2],
                                         l.Reserved[3],
                                         l.Reserved[4],
                                         l.Reserved[5],
                                         l.Reserved[6],
                                         l.Reserved[7],
                                         l.Reserved[8],
                                         l.Reserved[9],
                                         l.QtyControl.Raw() == 0 ? QString() : Amount(l.QtyControl),
                                         l.JobDescription,
                                         FReceiveItem ? Amount(l.QtyUsed) : QString()};
    for (int c = 0; c < ItemColCount; ++c) {
        // A line billing a receive item keeps the receipt's warehouse; one of an order the
        // order's unit.
        const bool editable = c != ColAmount && c != ColSN && c != ColPO && c != ColRI && c != ColJob && c != ColQtyUsed &&
                              !(c == ColItem && (l.RIID > 0 || l.POID > 0)) && !(c == ColUnit && l.POID > 0) &&
                              !(c == ColWarehouse && l.RIID > 0);
        auto* item = APInvoiceCell(texts[c], editable,
                                   c == ColQuantity || c == ColPrice || c == ColAmount || c == ColQtyControl || c == ColQtyUsed);
        if (c == ColSN && l.ItemType == 0 && !l.ItemNo.isEmpty()) {
            // The barcode mark at the cell's left edge, on white: serial numbers go with stock.
            static const QIcon mark = ThemeIcon(QStringLiteral("view-barcode"), QStyle::SP_FileDialogListView);
            item->setIcon(mark);
            item->setBackground(Qt::white);
        }
        if (c == ColPrice)
            SetAmountCell(item, l.BrutoUnitPrice, FLineFormat);
        else if (c == ColAmount)
            SetAmountCell(item, l.ExtAmount, FLineFormat);
        DBGrid2->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmAPInvoice::ShowExpenseLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TAPExpenseLine& e = FModule->Expense(row);
    const QString texts[ExpColCount] = {e.GLAccount,
                                        AccountName(e.GLAccount),
                                        Amount(e.Amount),
                                        CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", e.DeptID),
                                        CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", e.ProjectID),
                                        e.Description,
                                        QString(),
                                        QString()};
    for (int c = 0; c < ExpColCount; ++c) {
        auto* item = APInvoiceCell(texts[c], c != ExpAccountName && c != ExpAccount, c == ExpAmount);
        if (c == ExpAlloc || c == ExpCharge) {
            item->setFlags((item->flags() & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable);
            item->setCheckState((c == ExpAlloc ? e.AllocToItemCost : e.ChargeToVendor) ? Qt::Checked : Qt::Unchecked);
        }
        if (c == ExpAmount)
            SetAmountCell(item, e.Amount, FLineFormat);
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmAPInvoice::EnsureEmptyRows()
{
    EnsureEmptyLine(DBGrid2, FModule->LineCount());
    EnsureEmptyLine(DBGrid1, FModule->ExpenseCount());
}

TfrmActivity::TCellFields TfrmAPInvoice::LineCellFields()
{
    auto* m = FModule.get();
    TIBDatabase* database = FDatabase;
    return TCellFields([this](const QString& text) { return ParseAmount(text); })
        .Amount(ColQuantity, [m](int l, Currency v) { m->SetLineQuantity(l, v); })
        .Trimmed(ColUnit, [m](int l, const QString& t) { m->SetLineUnit(l, t.toUpper()); })
        .Text(ColDescription, [m](int l, const QString& t) { m->SetLineDescription(l, t); })
        .Amount(ColPrice, [m](int l, Currency v) { m->SetLinePrice(l, v); })
        .Trimmed(ColDiscount, [m](int l, const QString& t) { m->SetLineDiscount(l, t); })
        .Trimmed(ColTax, [m](int l, const QString& t) { m->SetLineTaxCodes(l, t.toUpper()); })
        .Department(ColDept, database, [m](int l, int id) { m->SetLineDeptID(l, id); })
        .Project(ColProject, database, [m](int l, int id) { m->SetLineProjectID(l, id); })
        .Warehouse(ColWarehouse, database, [m](int l, int id) { m->SetLineWarehouseID(l, id); })
        .Amount(ColQtyControl, [m](int l, Currency v) { m->SetLineQtyControl(l, v); })
        .Fields(ColReserved1, ColReserved1 + 9, 1, [m](int l, int i, const QString& t) { m->SetLineReserved(l, i, t.trimmed()); });
}
