/*
 * Turns a source row into a new ledger account: ImportRow first fills one shared set of field
 * values from the row's cells, then passes them to a TdmGLAccount that does the saving. The field
 * set lives as long as the importer and is filled again for the next row. An ordinary failure is
 * logged and ends the row with false, while EImportRowRefused travels on to the caller; both first
 * drop the module's pending record.
 */
#include "importer/GLAccntImport.h"

#include "core/UtilityPeriod.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "importer/ImportDataText.h"
#include "ledger/GLAccountDM.h"
#include "rtl/Format.h"

using namespace ImportDataText;

TGLAccntDataField::TGLAccntDataField()
{
    AccountNo.Kind = fkCode;
    AccountNo.MaxLength = 30;
    AccountName.Kind = fkName;
    AccountName.MaxLength = 60;
    Notes.Kind = fkText;
    Notes.MaxLength = 240;
    ParentAccount.Kind = fkCode;
    ParentAccount.MaxLength = 30;
}

TGLAccntImport::TGLAccntImport() : FFields(std::make_unique<TGLAccntDataField>()) {}

TGLAccntImport::~TGLAccntImport() = default;

bool TGLAccntImport::BalanceComesFromDetails(int type)
{
    return type == 8 || type == 9 || type == 11 || type == 12 || type == 13;
}

bool TGLAccntImport::ImportRow()
{
    ReadRow();
    return SaveRow();
}

void TGLAccntImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TGLAccntDataField& f = *FFields;
    ReadString(f.AccountNo);
    CheckNoLineBreak(f.AccountNo);
    ReadString(f.AccountName);
    // FFields is reused from row to row, so the balance is zeroed before reading; an amount from
    // the previous row cannot carry over.
    f.OpeningBalance.Value = Currency();
    ReadCurrency(f.OpeningBalance);
    ReadDate(f.AsOfBalance);
    ReadString(f.Notes);
    ReadString(f.ParentAccount);
    // The default goes in before the lookup, which is handed the same variable to change. The
    // initial default of -1 means that no type was chosen.
    f.AccountType.Value = FDefaultAccountType;
    LookupInteger(f.AccountType.Column, f.AccountType.Value, FAccountTypeLookups);
    f.Currency.Value = FDefaultCurrency;
    LookupInteger(f.Currency.Column, f.Currency.Value, FCurrencyLookups);
}

bool TGLAccntImport::SaveRow()
{
    TGLAccntDataField& f = *FFields;
    auto module = std::make_unique<TdmGLAccount>(nullptr, 0, UserID(), QString(), Transaction(), Database());
    module->IsRegisterEvent = false;
    module->ApplyRules = true;
    module->AskDeleteConfirmation = false;
    try {
        module->AttachDatabase(true);
        module->NewAccount();
        TDataSet& ds = module->tblGLAccnt();
        ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(f.AccountNo.Value);
        ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(f.AccountName.Value);
        const int type = f.AccountType.Value;
        if (BalanceComesFromDetails(type)) {
            module->OpeningBalance = Currency();
            // Only a non-zero balance earns a note. With type 9 and a balance of 500, the account
            // opens at zero and the note uses STR_BALANCE_FROM_ITEMS; types 8 and 13 name
            // invoices, and 11 and 12 name assets.
            if (f.OpeningBalance.Value != Currency()) {
                const TResString& why = type == 8 || type == 13 ? STR_BALANCE_FROM_INVOICES
                                        : type == 9             ? STR_BALANCE_FROM_ITEMS
                                                                : STR_BALANCE_FROM_ASSETS;
                AddNote(Format(why.Text(), {FormatCurrUnits(QStringLiteral("#,##0.####"), f.OpeningBalance.Value.Raw(), FormatSettingsOfRun()),
                                            ImportAccountTypeName(type)}));
            }
        } else {
            module->OpeningBalance = f.OpeningBalance.Value;
        }
        // An as-of date of 1 January 1980 is replaced by the company's start date; other dates
        // pass unchanged.
        module->OpeningBalanceDate =
            f.AsOfBalance.Value == EncodeDate(1980, 1, 1) ? GetCompanyStartDate(module->Statement()) : f.AsOfBalance.Value;
        ds.FieldByName(QStringLiteral("MEMO"))->SetAsString(f.Notes.Value);
        // A negative type or currency is not written, which leaves the field as NewAccount set it.
        if (type >= 0)
            ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
        if (f.Currency.Value >= 0)
            ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(f.Currency.Value);
        ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(0);
        if (!f.ParentAccount.Value.isEmpty()) {
            ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(1);
            ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(f.ParentAccount.Value);
        }
        module->SaveAccount();
    } catch (const EImportRowRefused&) {
        UndoRow(*module);
        throw;
    } catch (const Exception& e) {
        UndoRow(*module);
        // A note written for a row that is not imported goes with it.
        if (!FNoteLines.isEmpty() && FNoteLines.last().contains(GetRowText()))
            FNoteLines.removeLast();
        AddError(e.Message());
        return false;
    }
    return true;
}

void TGLAccntImport::UndoRow(TdmGLAccount& module)
{
    // What the save wrote is undone with the row's savepoint; the module's pending insert is
    // dropped so that nothing of it is posted afterwards.
    TDataSet& ds = module.tblGLAccnt();
    // The save can fail before NewAccount has opened an insert, so Cancel is called only on an
    // active dataset that is really inserting or editing.
    if (ds.Active() && (ds.State() == TDataSetState::dsInsert || ds.State() == TDataSetState::dsEdit))
        ds.Cancel();
}
