// The customer receipt window's small dialogs: the discounts of a row, the down-payment account of
// an order row and the earlier down payments an order row settles; and the receipt's amounts in
// their currencies (the invoices' rows, the cheque, the totals under the rows).

#include "sales/ARPaymentForm.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "ledger/APSettlementForm.h"
#include "ui/DPAccountForm.h"
#include "ui/DiscountInfoForm.h"
#include "ui/SelectPPH23Form.h"
#include "ui/ExchangeRateForm.h"
#include "ui/NvActivitiesForm.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ui/DocumentGridTemplate.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "ui/TypedAmount.h"
#include "ui/AmountCells.h"
#include "ui/EntryLookups.h"
#include "rtl/SysUtils.h"
#include "sales/ARPaymentDM.h"
#include "sales/ARPaymentsForm.h"
#include "sales/ReceiptText.h"
#include "ui/ShowPage.h"
#include "ui/DocumentPreview.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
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
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <map>

using namespace ProjectResourceString;

// Works on a copy of the row's discount lines: the dialog edits the copy, and SetInvoiceDiscounts
// hands the whole list back only after mrOk. A cancelled dialog leaves the discounts as they were.
void TfrmARPayment::EditDiscounts()
{
    // An amount still being typed goes into the receipt first, because the lines and the info
    // below are read from the receipt module and not from the grid's cells.
    CommitOpenEditor();
    const int row = DBGrid1->currentRow();
    const int invoice = InvoiceOfRow(row);
    if (invoice <= 0)
        return;
    // Stays empty when the receipt has no allocation for this invoice, so the dialog then starts
    // without lines.
    std::vector<TARPaymentDiscount> lines;
    for (const TARInvoicePayment& a : FModule->Allocations())
        if (a.ARInvoiceID == invoice)
            lines = a.Discounts;
    TARDiscountInfo info;
    std::vector<std::pair<QString, QString>> accounts;
    // The info and the account list must both be read before the dialog is built; if either read
    // fails, nothing opens and nothing has changed.
    if (!RunGuarded([&] {
            info = FModule->DiscountInfo(invoice);
            accounts = FModule->DiscountAccounts();
        }))
        return;
    // The QPointer turns null if the dialog is destroyed during its modal loop, so the delete
    // below cannot free it twice.
    QPointer<TfrmDiscountInfo> dialog = CreateForm<TfrmDiscountInfo>(this, info, lines, accounts);
    const bool accepted = dialog->ShowModal() == mrOk;
    std::vector<TARPaymentDiscount> typed;
    if (accepted)
        RunGuarded([&] { typed = dialog->Lines(); });
    delete dialog.data();
    if (!accepted)
        return;
    RunGuarded([&] { FModule->SetInvoiceDiscounts(invoice, typed); });
    // Runs whether or not the receipt took the lines, so after a refusal the row and the totals
    // still show what the receipt holds.
    ShowRow(row);
    ShowTotals();
}

// The down-payment account of the current order row, from the accounts of the down-payment kind
// in the customer's currency (and the order's own).
void TfrmARPayment::SelectDPAccount()
{
    if (Closing())
        return;
    const int row = DBGrid2->currentRow();
    // FOrderRows runs parallel to the rows of DBGrid2. currentRow is -1 without a current cell, so
    // the range is checked before the cast to size_t would turn it into a huge index.
    if (row < 0 || row >= int(FOrderRows.size()))
        return;
    const int soID = FOrderRows[size_t(row)].SOID;
    std::vector<std::pair<QString, QString>> accounts;
    if (!RunGuarded([&] { accounts = FModule->DPAccounts(soID); }))
        return;
    // The dialog reads its choices from a dataset, so the account pairs are copied into a table in
    // memory.
    TMemTable list;
    list.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30);
    list.AddField<TStringField>(QStringLiteral("ACCOUNTNAME"), 60);
    list.Open();
    for (const auto& [account, name] : accounts) {
        list.Append();
        list.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
        list.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(name);
        list.Post();
    }
    // The order row as the dialog edits it: its account written into the receipt as the row
    // takes it, refused with the receipt's message.
    TMemTable orderRow;
    TField* field = orderRow.AddField<TStringField>(QStringLiteral("DPACCOUNT"), 30);
    orderRow.Open();
    orderRow.Append();
    field->SetAsString(DBGrid2->item(row, OColDPAccount)->text());
    orderRow.Post();
    // Attached only after the present account was posted, so loading it does not write to the
    // receipt. From here on a validated change calls SetOrderDPAccount at once, while the dialog
    // is still open. The lambda keeps its own copy of soID.
    field->OnValidate = [this, soID](TField* f) { FModule->SetOrderDPAccount(soID, f->AsString()); };
    TDataSource accountSource(&list);
    TDataSource rowSource(&orderRow);
    QPointer<TfrmDPAccount> dialog = CreateForm<TfrmDPAccount>(this);
    // The dialog is given pointers to local sources and tables, so it has to be deleted before
    // this method returns.
    dialog->SetAccounts(&accountSource);
    dialog->SetDPSource(&rowSource);
    const bool accepted = dialog->ShowModal() == mrOk;
    delete dialog.data();
    // The dialog can end with the row still being edited. Posting it here completes the edit, and
    // a refusal by the receipt is caught by RunGuarded.
    if (orderRow.State() != TDataSetState::dsBrowse)
        RunGuarded([&] { orderRow.Post(); });
    // An order the receipt does not pay shows the account it took.
    if (accepted)
        FOrderRows[size_t(row)].DPAccount = field->AsString();
    ShowOrder(row);
    ShowTotals();
}

// The earlier down payments of the current row's order that the row uses, and how much of each.
void TfrmARPayment::EditSettlement()
{
    if (Closing())
        return;
    CommitOpenEditor();
    const int row = DBGrid2->currentRow();
    if (row < 0 || row >= int(FOrderRows.size()))
        return;
    // A copy, not a reference: the dialog runs its own event loop, and the order's number and ID
    // are still needed after it.
    const TAROpenOrder order = FOrderRows[size_t(row)];
    std::vector<TAROpenDownPayment> open;
    // An order without open down payments has nothing to settle, so no dialog appears.
    if (!RunGuarded([&] { open = FModule->OpenDownPayments(order.SOID); }) || open.empty())
        return;
    // Maps each earlier down payment to the amount this row already uses of it. Both this map and
    // the payment in "before" stay empty or zero when the receipt does not pay the order.
    std::map<int, Currency> used;
    Currency before;
    for (const TAROrderPayment& p : FModule->OrderPayments())
        if (p.SOID == order.SOID) {
            before = p.PaymentAmount;
            for (const TARSettlement& s : p.Settlements)
                used[s.ParentSOPmtID] = s.Amount;
        }
    TMemTable rows;
    rows.AddField<TStringField>(QStringLiteral("PAY"), 1);
    rows.AddField<TIntegerField>(QStringLiteral("SOPMTID"));
    rows.AddField<TStringField>(QStringLiteral("FORMNO"), 30);
    rows.AddField<TDateField>(QStringLiteral("PAYMENTDATE"));
    rows.AddField<TCurrencyField>(QStringLiteral("RATE"));
    rows.AddField<TCurrencyField>(QStringLiteral("OWING"));
    TField* amount = rows.AddField<TCurrencyField>(QStringLiteral("SETLMENTAMOUNT"));
    rows.Open();
    for (const TAROpenDownPayment& d : open) {
        rows.Append();
        const auto it = used.find(d.SOPmtID);
        rows.FieldByName(QStringLiteral("PAY"))->SetAsString(it != used.end() ? QStringLiteral("1") : QStringLiteral(" "));
        rows.FieldByName(QStringLiteral("SOPMTID"))->SetAsInteger(d.SOPmtID);
        rows.FieldByName(QStringLiteral("FORMNO"))->SetAsString(d.FormNo);
        // A date value of zero or less leaves the field null, so no meaningless base date is
        // shown.
        if (d.PaymentDate.Value() > 0)
            rows.FieldByName(QStringLiteral("PAYMENTDATE"))->SetAsDateTime(d.PaymentDate);
        rows.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(d.Rate);
        rows.FieldByName(QStringLiteral("OWING"))->SetAsCurrency(d.Left);
        // A down payment the row does not use yet starts at zero, and zero is what the loop after
        // the dialog skips.
        amount->SetAsCurrency(it != used.end() ? it->second : Currency());
        rows.Post();
    }
    rows.First();
    // More than what is left of a down payment is not taken.
    amount->OnValidate = [&rows](TField* f) {
        // With 500 left, 500 passes, while 501 and -1 throw. OWING is read from the table's
        // current row, so the cursor must stand on the row being edited. The check is attached
        // after the loading loop, so amounts already stored are not tested while they are filled
        // in.
        if (f->AsCurrency().Raw() < 0 || f->AsCurrency() > rows.FieldByName(QStringLiteral("OWING"))->AsCurrency())
            throw Exception(ReceiptText::SETTLEMENT_OVER_DP.Text());
    };
    QPointer<TfrmAPSettlement> dialog = CreateForm<TfrmAPSettlement>(this);
    // The dialog edits these rows directly and the result of ShowModal is not looked at: what the
    // table holds afterwards is what counts.
    dialog->Setup(false, order.SONo, &rows);
    dialog->SetTickGlyph(CheckedBitmap());
    dialog->ShowModal();
    delete dialog.data();
    if (rows.State() != TDataSetState::dsBrowse)
        RunGuarded([&] { rows.Post(); });
    // Only the amounts decide, not the PAY tick: rows of 300, 0 and 200 give two settlements. An
    // empty list is still handed over when the row had no payment before, but not when it had,
    // say, 1,000.
    std::vector<std::pair<int, Currency>> settlements;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (amount->AsCurrency().Raw() != 0)
            settlements.push_back({rows.FieldByName(QStringLiteral("SOPMTID"))->AsInteger(), amount->AsCurrency()});
    // Nothing chosen leaves a down payment the row receives as it is.
    if (!settlements.empty() || before.Raw() <= 0)
        RunGuarded([&] { FModule->SetOrderSettlements(order.SOID, settlements); });
    ShowOrder(row);
    ShowTotals();
}

// A null "paid" means that the receipt has no allocation for the invoice. The invoice's amount and
// the three paid figures use separate formats because they can be in different currencies.
void TfrmARPayment::ShowRowAmounts(int row, std::optional<Currency> invoiceAmount, const TARInvoicePayment* paid)
{
    if (invoiceAmount)
        SetAmountCell(DBGrid1->item(row, ColAmount), *invoiceAmount, FCustomerFormat);
    // No payment of the invoice shows an empty cell; a payment of 0 that discounts shows its 0.
    SetAmountCell(DBGrid1->item(row, ColPayment), paid ? paid->PaymentAmount : Currency(), FPaidFormat, !paid);
    // Unlike the payment, a zero discount or withholding shows as an empty cell even on a paid
    // row.
    SetAmountCell(DBGrid1->item(row, ColDiscount), paid ? paid->Discount() : Currency(), FPaidFormat, true);
    SetAmountCell(DBGrid1->item(row, ColPPh23), paid ? paid->PPh23Amount : Currency(), FPaidFormat, true);
}

// The returned reference points into the map. Adding other currencies does not move an
// unordered_map's elements, so it stays valid as long as the entry is not erased.
const QString& TfrmARPayment::CurrencyFormat(int currencyID)
{
    auto found = FCurrencyFormats.find(currencyID);
    if (found == FCurrencyFormats.end())
        found = FCurrencyFormats.emplace(currencyID, CurrencyAmountFormatOf(FDatabase, currencyID)).first;
    return found->second;
}

// Uses the bank's format as it stands now, so FBankFormat has to be set before the totals are
// shown for another bank.
QString TfrmARPayment::ChequeAmountText(Currency amount) const
{
    return FormatCurrUnits(FBankFormat, amount.Raw(), FormatSettings());
}

// The owing total comes from the vectors filled with the invoice rows, everything else from the
// receipt module, so the rows must be listed before this gives a correct owing figure.
void TfrmARPayment::ShowTotals()
{
    const TARPaymentHeader& h = FModule->Header();
    Currency owing;
    // One index serves both vectors, so FRowOwingDC must be as long as FRowOwing.
    for (size_t i = 0; i < FRowOwing.size(); ++i)
        owing += h.FiscalPayment ? FRowOwingDC[i] : FRowOwing[i];
    Currency payment;
    Currency discount;
    Currency settled;
    for (const TARInvoicePayment& a : FModule->Allocations()) {
        payment += a.PaymentAmount;
        discount += a.Discount();
        settled += a.Settled();
    }
    // Down payments on orders count as payment but not as discount or settlement: an invoice paid
    // 90 with a discount of 10 and an order paid 50 give a payment of 140 and a discount of 10.
    for (const TAROrderPayment& o : FModule->OrderPayments())
        payment += o.PaymentAmount;
    const Currency over = FModule->OverPay();
    // The overpayment is hidden when negative and also when the label's templateShows property is
    // false or was not set; an overpayment of exactly 0 can show. The cheque field is marked Keep
    // while it has the focus, since the formatted text is meant for a field nobody is typing in.
    ShowTotalFigures({{.Value = lblTotalOwingValue, .Amount = owing},
                      {.Value = lblTotalPaymentValue, .Amount = payment},
                      {.Value = lblTotalDiscValue, .Amount = discount},
                      {.Value = lblTotalSettlementValue, .Amount = settled},
                      {.Value = lblOverPayValue, .Amount = over,
                       .Shown = over.Raw() >= 0 && lblOverPay->property("templateShows").toBool() != false,
                       .Caption = lblOverPay},
                      {.Value = lblEquivAmountValue, .Amount = FModule->EquivalentAmount()},
                      {.Value = lblExistingCreditsValue, .Amount = FModule->AvailableCredit()},
                      {.Value = lblDistributeValue, .Amount = FModule->AmountToDistribute()},
                      {.Value = edtChequeAmount, .Amount = h.ChequeAmount, .Text = ChequeAmountText(h.ChequeAmount),
                       .Keep = edtChequeAmount->hasFocus()}});
    // Stays visible without available credit when the receipt already applies some, so the clerk
    // can still see the tick and remove it.
    cbApplyCredit->setVisible(FModule->AvailableCredit().Raw() > 0 || h.ApplyFromCredit);
    // Paying credit back excludes paying invoices.
    cbReturnCredit->setChecked(h.ReturnCredit);
    // Likewise shown while it is ticked, even if paying credit back is no longer allowed.
    cbReturnCredit->setVisible(FModule->ReturnCreditAllowed() || h.ReturnCredit);
}
