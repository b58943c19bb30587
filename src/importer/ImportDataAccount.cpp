/*
 * Drives the import of accounts, customers and vendors: lists the target captions of a kind, ties
 * them to the importer's fields, and hands over translation tables and defaults before the run.
 * Captions are the shared key, so the text used to list a target must be the text used to bind,
 * check or look it up. The quick chart load goes through the same account driver without a wizard,
 * in a fixed order: read the source, trim the rows, map the columns, fill the type translations,
 * run. Customers and vendors share one set of methods that branches on IsVendor for the captions
 * they do not have in common.
 */
#include "importer/ImportDataAccount.h"

#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSavepoint.h"
#include "importer/ImportDM.h"
#include "importer/ImportText.h"

namespace {

// The captions in display order, built once and shared. Except for "Ignored", which stands for no
// field, the captions are the ones BindFields binds; a changed spelling here must be changed there
// too, since a caption without a target has no column.
const QStringList& AccountTargets()
{
    static const QStringList t = {QStringLiteral("Ignored"),        QStringLiteral("Account Type"),
                                  QStringLiteral("Account No"),     QStringLiteral("Account Name"),
                                  QStringLiteral("Currency"),       QStringLiteral("Opening Balance"),
                                  QStringLiteral("As of Balance"),  QStringLiteral("Notes"),
                                  QStringLiteral("Parent Account")};
    return t;
}

// The account types in the order a company-database source names them.
const int AccountTypeOrder[] = {7, 8, 9, 10, 11, 12, 6, 13, 14, 15, 16, 17, 18, 19, 20, 21};

} // namespace

// ---- accounts

void TImportData_GLAcc::BindFields()
{
    TGLAccntDataField& f = FImporter->Fields();
    Bind(f.AccountType, QStringLiteral("Account Type"));
    Bind(f.AccountNo, QStringLiteral("Account No"));
    Bind(f.AccountName, QStringLiteral("Account Name"));
    Bind(f.Currency, QStringLiteral("Currency"));
    Bind(f.OpeningBalance, QStringLiteral("Opening Balance"));
    Bind(f.AsOfBalance, QStringLiteral("As of Balance"));
    Bind(f.Notes, QStringLiteral("Notes"));
    Bind(f.ParentAccount, QStringLiteral("Parent Account"));
}

// Assigns rather than appends, so whatever the list held before is replaced; the default and
// required lists below append to what they are given.
void TImportData_GLAcc::GetTargetFields(QStringList& list)
{
    list = AccountTargets();
}

void TImportData_GLAcc::GetDefaultFields(QStringList& list)
{
    list << QStringLiteral("Account Type");
}

void TImportData_GLAcc::MapDatabaseColumns()
{
    // Position is the mapping: caption i goes to source column i + 1, so "Account No" is column 1
    // and "Parent Account" column 6. Inserting or reordering a caption shifts the ones after it
    // onto other columns.
    const QStringList captions = {QStringLiteral("Account No"), QStringLiteral("Account Name"), QStringLiteral("Account Type"),
                                  QStringLiteral("Currency"), QStringLiteral("Opening Balance"), QStringLiteral("Parent Account")};
    Module()->SetMapLocked(true);
    // The second bound stops at the last map row, so a source with fewer columns leaves the
    // trailing captions unmapped instead of addressing rows that do not exist.
    for (int i = 0; i < captions.size() && i < Module()->RxMemoryMap().RecordCount(); ++i)
        MapColumn(i + 1, captions.at(i));
    Module()->SetMapLocked(false);
    Module()->RxMemoryMap().First();
    const QString type = QStringLiteral("Account Type");
    // The answer is ignored; the call stands here for its effect and runs ahead of the table
    // lookup below. The type names then translate to their own numbers, with the same name as
    // source text and as display text.
    IsTranslationIncomplete(TargetColumn(type), type, true, false, false);
    if (TMapingList* table = TranslationTable(type))
        for (int t : AccountTypeOrder)
            TMapingUtil::SetMapping(*table, ImportAccountTypeName(t), t, ImportAccountTypeName(t));
}

// The account type may come from a column or from one default for the whole import. Columns count
// from 1, so 0 and -1 both mean no column, and a default below 1 means none chosen: column 0 with
// default -1 is missing, column 3 is not, whatever the default.
bool TImportData_GLAcc::IsDefaultMissing()
{
    return TargetColumn(QStringLiteral("Account Type")) <= 0 && DefaultValue(QStringLiteral("Account Type")) < 1;
}

void TImportData_GLAcc::CheckLookups()
{
    CheckLookupMapped(QStringLiteral("Account Type"), true, true);
}

void TImportData_GLAcc::GetRequiredFields(QStringList& list)
{
    list << QStringLiteral("Account No") << QStringLiteral("Account Name");
}

void TImportData_GLAcc::DoImport()
{
    TGLAccntImport& importer = *FImporter;
    // Binding happens at the start of the run, not when the mapping is made, so the importer gets
    // the columns as the user last left them.
    BindFields();
    PrepareImporter(importer);
    importer.SetAccountTypeLookups(TranslationTable(QStringLiteral("Account Type")));
    importer.SetCurrencyLookups(TranslationTable(QStringLiteral("Currency")));
    importer.SetDefaultCurrency(DefaultValue(QStringLiteral("Currency")));
    importer.SetDefaultAccountType(DefaultValue(QStringLiteral("Account Type")));
    ExecuteImporter(importer);
}

// The short form fills in just the separator and the log folder; the other options keep the
// defaults of TChartLoadOptions.
TChartLoadResult LoadChartOfAccounts(const QString& fileName, QChar separator, int userID, TIBTransaction* transaction,
                                     TIBDatabase* database, const QString& logFolder)
{
    TChartLoadOptions options;
    options.Separator = separator;
    options.LogFolder = logFolder;
    return LoadChartOfAccounts(fileName, options, userID, transaction, database);
}

// Loads a chart from a delimited file whose columns are, in order, number, name, type and, when
// asked for, parent. With Whole set the load is all or nothing and a refused row raises; otherwise
// refused rows are counted in the result and the log file is named there.
TChartLoadResult LoadChartOfAccounts(const QString& fileName, const TChartLoadOptions& options, int userID,
                                     TIBTransaction* transaction, TIBDatabase* database)
{
    TImportData_GLAcc driver(nullptr, TImportData::enGLAccount, fileName, userID, transaction, database);
    driver.LogFolder = options.LogFolder;
    driver.SetDelimiter(options.Separator);
    driver.SetQuoteChar(u'"');
    TdmImport* module = driver.PrepareImport();
    // The heading row names the columns; the data view loses it as a clerk would delete it.
    TMemTable& view = module->RxMemView();
    view.First();
    if (!view.IsEmpty())
        view.Delete();
    // Only the numbers asked for, when a list is given: the others go as the clerk deletes rows,
    // from the last to the first.
    if (!options.AccountNos.isEmpty())
        for (int r = view.RecordCount(); r >= 1; --r) {
            // Going downwards keeps the numbering valid: deleting row 4 of 5 moves row 5 to 4,
            // which was already examined, and the loop goes on with row 3. Upwards, the row that
            // moved up would be skipped. Field 0 is the first column, the account number, compared
            // without surrounding blanks.
            view.SetRecNo(r);
            if (!options.AccountNos.contains(view.Fields(0)->AsString().trimmed()))
                view.Delete();
        }
    // This order differs from that of a company database: the parent is column 4 here, not 6, and
    // there is no currency or balance. The map is bounded by the columns really found, as above.
    QStringList captions = {QStringLiteral("Account No"), QStringLiteral("Account Name"), QStringLiteral("Account Type")};
    if (options.WithParents)
        captions << QStringLiteral("Parent Account");
    for (int i = 0; i < captions.size() && i < module->RxMemoryMap().RecordCount(); ++i)
        driver.MapColumn(i + 1, captions.at(i));
    const QString type = QStringLiteral("Account Type");
    QStringList values;
    // Column 3 is the account type in the caption list above; the two must change together.
    driver.Reader()->GetColumn(3, true, values);
    // Every account-type name, English or in the program's language, translates to its type.
    if (TMapingList* table = driver.GetTranslationTable(values, type))
        for (TMapingRecord& r : *table)
            for (int t : AccountTypeOrder)
                if (r.Name.trimmed().compare(ImportAccountTypeName(t, true), Qt::CaseInsensitive) == 0 ||
                    r.Name.trimmed().compare(ImportAccountTypeName(t), Qt::CaseInsensitive) == 0) {
                    // The row is held by reference, so this writes into the table itself. The
                    // comparison ignores case and outer blanks, and the first matching type wins.
                    // A name that matches nothing keeps the value it had.
                    r.Value = t;
                    r.LookUpName = ImportAccountTypeName(t);
                    break;
                }
    // The callback sees the numbers that survived the heading and list filters, in view order. It
    // runs before the import and before the savepoint, so an exception thrown from it leaves with
    // no row imported.
    if (options.BeforeImport) {
        QStringList numbers;
        for (int r = 1; r <= view.RecordCount(); ++r) {
            view.SetRecNo(r);
            numbers << view.Fields(0)->AsString().trimmed();
        }
        options.BeforeImport(numbers);
    }
    TChartLoadResult result;
    if (!options.Whole) {
        driver.RunImport();
    } else {
        // The caller's transaction holds the chart: one refused row takes back the rows before it.
        driver.Importer().SetHoldCommit(true);
        // A savepoint needs an active transaction. One the caller already has open is joined, and
        // one started here is left open on success, so the caller must commit it for the chart to
        // stay.
        if (!transaction->InTransaction())
            transaction->StartTransaction();
        // Set after the transaction is active, it covers just this load: rolling back to it spares
        // what the caller did earlier in the same transaction. That is why commits are held above,
        // as a commit during the run would end the transaction and the savepoint with it.
        TIBSavepoint whole(database, transaction);
        driver.RunImport();
        if (driver.Importer().FailedCount() > 0) {
            whole.Rollback();
            // The first error line supplies the message; value(0) gives an empty text when there
            // are no lines.
            const QString first = driver.Importer().ErrorLines().value(0);
            const QString marker = QStringLiteral(" #") + ImportText::STR_ERROR_WORD.Text() + QLatin1Char(' ');
            // Keeps what follows the last marker. If the error word were "Error", the marker "
            // #Error " has 8 characters; in "1001 #Error Type unknown" it is found at 4, so the
            // text from 12 on, "Type unknown", is raised. A line without the marker is raised
            // whole.
            const qsizetype mark = first.lastIndexOf(marker);
            throw Exception(mark >= 0 ? first.mid(mark + marker.size()).trimmed() : first);
        }
        whole.Release();
    }
    // The counts are read after the run. A Whole load that gets here had no failures, so it
    // returns no log file name.
    result.Imported = driver.Importer().GetSuccessCount();
    result.Failed = driver.Importer().FailedCount();
    if (result.Failed > 0)
        result.LogFile = driver.Importer().GetLogFileName();
    return result;
}

// ---- customers and vendors

void TImportData_Person::GetTargetFields(QStringList& list)
{
    const bool vendor = IsVendor();
    QString number, name;
    GetNumberCaption(number);
    GetNameCaption(name);
    list.clear();
    list << QStringLiteral("Ignored") << number << name;
    list << QStringLiteral("Address 1") << QStringLiteral("Address 2") << QStringLiteral("Tax Address 1")
         << QStringLiteral("Tax Address 2") << QStringLiteral("City") << QStringLiteral("Province") << QStringLiteral("Zip Code")
         << QStringLiteral("Country") << QStringLiteral("Phone No") << QStringLiteral("Fax No") << QStringLiteral("Contact Name")
         << QStringLiteral("Email") << QStringLiteral("Web Page") << QStringLiteral("First Tax") << QStringLiteral("Second Tax")
         << QStringLiteral("Tax Number");
    list << (vendor ? QStringLiteral("PKP No") : QStringLiteral("NPPKP"));
    list << QStringLiteral("Tax Type") << QStringLiteral("Inclusive Tax");
    if (!vendor)
        list << QStringLiteral("Default Discount") << QStringLiteral("Credit Limit") << QStringLiteral("Limit Days")
             << QStringLiteral("Sales Price Level");
    list << QStringLiteral("Opening Balance") << QStringLiteral("As of Balance") << QStringLiteral("Currency")
         << QStringLiteral("Term");
    if (!vendor)
        list << QStringLiteral("Salesman") << QStringLiteral("Customer Type") << QStringLiteral("Statement Message");
    list << QStringLiteral("Notes");
    if (vendor)
        list << QStringLiteral("Default Description");
    list << QStringLiteral("Invoice No. OB");
    for (int i = 1; i <= 10; ++i)
        list << QStringLiteral("Reserved Character %1").arg(i);
    for (int i = 1; i <= 3; ++i)
        list << QStringLiteral("Reserved Numeric %1").arg(i);
    list << QStringLiteral("Reserved Date 1") << QStringLiteral("Reserved Date 2");
    if (!vendor)
        list << QStringLiteral("NIK");
}

// Ties the importer's fields to their captions for both kinds. Captions that one kind lacks, such
// as "Credit Limit" for vendors or "Default Description" for customers, are bound as well; they
// have no target there, so TargetColumn reports -1 for them.
void TImportData_Person::BindFields()
{
    TPersonDataField& f = FImporter->Fields();
    QString number, name;
    GetNumberCaption(number);
    GetNameCaption(name);
    Bind(f.PersonNo, number);
    Bind(f.Name, name);
    const std::pair<TFieldProperty*, const char*> plain[] = {
        {&f.Address1, "Address 1"},        {&f.Address2, "Address 2"},         {&f.TaxAddress1, "Tax Address 1"},
        {&f.TaxAddress2, "Tax Address 2"}, {&f.City, "City"},                  {&f.Province, "Province"},
        {&f.ZipCode, "Zip Code"},          {&f.Country, "Country"},            {&f.Phone, "Phone No"},
        {&f.Fax, "Fax No"},                {&f.Contact, "Contact Name"},       {&f.Email, "Email"},
        {&f.WebPage, "Web Page"},          {&f.FirstTax, "First Tax"},         {&f.SecondTax, "Second Tax"},
        {&f.TaxNumber, "Tax Number"},      {&f.TaxType, "Tax Type"},           {&f.InclusiveTax, "Inclusive Tax"},
        {&f.DefaultDiscount, "Default Discount"}, {&f.CreditLimit, "Credit Limit"}, {&f.LimitDays, "Limit Days"},
        {&f.PriceLevel, "Sales Price Level"}, {&f.OpeningBalance, "Opening Balance"}, {&f.AsOfBalance, "As of Balance"},
        {&f.Currency, "Currency"},         {&f.Term, "Term"},                  {&f.Salesman, "Salesman"},
        {&f.CustomerType, "Customer Type"}, {&f.StatementMessage, "Statement Message"}, {&f.Notes, "Notes"},
        {&f.DefaultDescription, "Default Description"}, {&f.InvoiceNoOB, "Invoice No. OB"},
        {&f.ReservedDate[0], "Reserved Date 1"}, {&f.ReservedDate[1], "Reserved Date 2"}};
    for (const auto& [prop, caption] : plain)
        Bind(*prop, QLatin1String(caption));
    Bind(f.TaxNumber2, IsVendor() ? QStringLiteral("PKP No") : QStringLiteral("NPPKP"));
    // The arrays count from 0 and the captions from 1: ReservedChar[0] is "Reserved Character 1"
    // and ReservedChar[9] is "Reserved Character 10".
    for (int i = 0; i < 10; ++i)
        Bind(f.ReservedChar[size_t(i)], QStringLiteral("Reserved Character %1").arg(i + 1));
    for (int i = 0; i < 3; ++i)
        Bind(f.ReservedNum[size_t(i)], QStringLiteral("Reserved Numeric %1").arg(i + 1));
    // Set by hand first so that a vendor import has a caption and column 0, meaning not mapped;
    // for customers Bind then replaces this with the mapped column.
    f.NIK.Caption = QStringLiteral("NIK");
    f.NIK.Column = 0;
    if (!IsVendor())
        Bind(f.NIK, QStringLiteral("NIK"));
}

void TImportData_Person::GetDefaultFields(QStringList& list)
{
    if (!IsVendor())
        list << QStringLiteral("Customer Type");
}

// The caption list must follow the reader's column order, which is not the display order of
// GetTargetFields: "As of Balance", the opening invoice number, the reserved fields and "NIK" are
// absent. The kind shifts the positions too: the first 21 captions are common in place, then
// "Opening Balance" is column 22 for vendors but 26 for customers, after their four extra
// captions.
void TImportData_Person::MapDatabaseColumns()
{
    const bool vendor = IsVendor();
    QString number, name;
    GetNumberCaption(number);
    GetNameCaption(name);
    QStringList c = {number, name};
    c << QStringLiteral("Address 1") << QStringLiteral("Address 2") << QStringLiteral("Tax Address 1")
      << QStringLiteral("Tax Address 2") << QStringLiteral("City") << QStringLiteral("Province") << QStringLiteral("Zip Code")
      << QStringLiteral("Country") << QStringLiteral("Phone No") << QStringLiteral("Fax No") << QStringLiteral("Contact Name")
      << QStringLiteral("Email") << QStringLiteral("Web Page") << QStringLiteral("First Tax") << QStringLiteral("Second Tax")
      << QStringLiteral("Tax Number") << (vendor ? QStringLiteral("PKP No") : QStringLiteral("NPPKP"))
      << QStringLiteral("Tax Type") << QStringLiteral("Inclusive Tax");
    if (!vendor)
        c << QStringLiteral("Default Discount") << QStringLiteral("Credit Limit") << QStringLiteral("Limit Days")
          << QStringLiteral("Sales Price Level");
    c << QStringLiteral("Opening Balance") << QStringLiteral("Currency") << QStringLiteral("Term");
    if (!vendor)
        c << QStringLiteral("Salesman") << QStringLiteral("Customer Type") << QStringLiteral("Statement Message");
    c << QStringLiteral("Notes");
    if (vendor)
        c << QStringLiteral("Default Description");
    Module()->SetMapLocked(true);
    for (int i = 0; i < c.size() && i < Module()->RxMemoryMap().RecordCount(); ++i)
        MapColumn(i + 1, c.at(i));
    Module()->SetMapLocked(false);
    Module()->RxMemoryMap().First();
    const QString inclusive = QStringLiteral("Inclusive Tax");
    // As with account types, the answer is unused and the call precedes the lookup. The two yes/no
    // texts are then mapped to 0 and 1, so this column needs no translating by hand.
    IsTranslationIncomplete(TargetColumn(inclusive), inclusive, true, false, false);
    if (TMapingList* table = TranslationTable(inclusive)) {
        TMapingUtil::SetMapping(*table, ImportBoolText(0), 0, ImportBoolText(0));
        TMapingUtil::SetMapping(*table, ImportBoolText(1), 1, ImportBoolText(1));
    }
}

void TImportData_Person::CheckLookups()
{
    // The second argument tells whether the lookup is required: false for currency, taxes, term
    // and the inclusive flag, while the customer type has its own check because it depends on the
    // kind.
    CheckLookupMapped(QStringLiteral("Currency"), false, true);
    CheckCustomerType();
    for (const char* c : {"First Tax", "Second Tax", "Term", "Tax Type", "Inclusive Tax"})
        CheckLookupMapped(QLatin1String(c), false, true);
}

void TImportData_Person::GetRequiredFields(QStringList& list)
{
    QString number;
    GetNumberCaption(number);
    list << number;
}

void TImportData_Person::DoImport()
{
    TPersonImport& importer = *FImporter;
    importer.AddBalanceIfExist = AddOpeningBalance;
    BindFields();
    // Vendors are 1 and customers 0; the kind is set before the common preparation and the run.
    importer.SetPersonKind(IsVendor() ? 1 : 0);
    PrepareImporter(importer);
    importer.SetFirstTaxLookups(TranslationTable(QStringLiteral("First Tax")));
    importer.SetSecondTaxLookups(TranslationTable(QStringLiteral("Second Tax")));
    importer.SetCurrencyLookups(TranslationTable(QStringLiteral("Currency")));
    importer.SetTermLookups(TranslationTable(QStringLiteral("Term")));
    importer.SetSalesmanLookups(TranslationTable(QStringLiteral("Salesman")));
    importer.SetCustomerTypeLookups(TranslationTable(QStringLiteral("Customer Type")));
    importer.SetTaxTypeLookups(TranslationTable(QStringLiteral("Tax Type")));
    importer.SetInclusiveTaxLookups(TranslationTable(QStringLiteral("Inclusive Tax")));
    importer.SetDefaultCustomerType(DefaultValue(QStringLiteral("Customer Type")));
    ExecuteImporter(importer);
}

// Same rule as for the account type: a mapped column or a default of at least 1 is enough, so a
// source without the column still passes once a default is chosen.
bool TImportData_Customer::IsCustomerTypeMissing()
{
    return TargetColumn(QStringLiteral("Customer Type")) <= 0 && DefaultValue(QStringLiteral("Customer Type")) < 1;
}

// Reached from the shared CheckLookups; for customers the type is required, unlike the other
// lookups checked there.
void TImportData_Customer::CheckCustomerType()
{
    CheckLookupMapped(QStringLiteral("Customer Type"), true, true);
}
