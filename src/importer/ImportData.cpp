/*
 * Drives an import from source file to finished run: it picks a reader by file name, loads the
 * cells, lets the user map columns, choose defaults and correct rows, then checks the mapping and
 * runs the importer. PrepareImport must come before the mapping and RunImport after it. The
 * reader's flat cell list is the data that gets imported; the view is an editable copy whose
 * changes are written back. FTargetList records which column feeds a field, FDefaultList the value
 * chosen for fields without a column, and FTables the translations of source texts.
 */
#include "importer/ImportData.h"

#include "core/UtilityPeriod.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "importer/CSVExtractData.h"
#include "importer/DBExtractData.h"
#include "importer/DBFExtractData.h"
#include "importer/GDBExtractData.h"
#include "importer/ImportDM.h"
#include "importer/ImportDataText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>

using namespace ImportDataText;

namespace {

const QString IgnoredCaption = QStringLiteral("Ignored");
const QString ExpenditureCaption = QStringLiteral("Expenditure");

// Matches the whole name, case included, and returns the first hit. The pointer leads into the
// list itself, so it must not be kept once the list is refilled.
TMapingRecord* FindByName(TMapingList& list, const QString& name)
{
    for (TMapingRecord& r : list)
        if (r.Name == name)
            return &r;
    return nullptr;
}

const TMapingRecord* FindByName(const TMapingList& list, const QString& name)
{
    for (const TMapingRecord& r : list)
        if (r.Name == name)
            return &r;
    return nullptr;
}

// Joins the digits of a text and skips the rest: "8 years" gives 8 and a text without digits gives
// 0. A further digit is taken only while the value is below 2^58, so that multiplying by ten stays
// within 64 bits.
int64_t DigitsOf(const QString& text)
{
    int64_t v = 0;
    for (QChar c : text)
        if (c.isDigit() && v < (int64_t(1) << 58))
            v = v * 10 + (c.unicode() - u'0');
    return v;
}

} // namespace

TImportData::TImportData(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                         TIBDatabase* database)
    : FForm(form), FEntityNo(entityNo), FFileName(fileName), FUserID(userID), FTransaction(transaction),
      FDatabase(database), FSQL(std::make_unique<TIBSQL>())
{
    const TFormatSettings& program = FormatSettings();
    FDateFormat = program.ShortDateFormat;
    FDateSeparator = program.DateSeparator;
    FThousandSeparator = program.ThousandSeparator;
    FDecimalSeparator = program.DecimalSeparator;
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(transaction);
    FModule = std::make_unique<TdmImport>(nullptr, userID, transaction, database);
    // An unrecognised name gives kind 0 and leaves FReader null. The constructor does not complain
    // about it; LoadSource throws when the source is needed.
    FSourceKind = GetSourceKind(fileName);
    switch (FSourceKind) {
    case 1: FReader = std::make_unique<TExcelExtractData>(); break;
    case 2: FReader = std::make_unique<TCSVExtractData>(); break;
    case 3: FReader = std::make_unique<TDBFExtractData>(); break;
    case 4: FReader = std::make_unique<TDBExtractData>(); break;
    case 5: FReader = CreateDatabaseReader(); break;
    default: break;
    }
    if (auto* csv = dynamic_cast<TCSVExtractData*>(FReader.get())) {
        csv->SetSeparator(FDelimiter);
        csv->SetQuote(FQuoteChar);
    }
}

TImportData::~TImportData()
{
    // The tables' events point into the driver: they go first.
    if (FModule) {
        FModule->OnMapBeforeEdit = nullptr;
        FModule->OnMapBeforePost = nullptr;
        FModule->OnMapFieldNameChange = nullptr;
        FModule->OnLookUpValueChange = nullptr;
        FModule->OnViewDelete = nullptr;
        FModule->OnViewPost = nullptr;
    }
    FModule.reset();
    FreeReader();
}

std::unique_ptr<TExtractData> TImportData::CreateDatabaseReader()
{
    std::unique_ptr<TGDBExtractData> r;
    switch (FEntityNo) {
    case enGLAccount: r = std::make_unique<TGDBExtractData_GLAcc>(FForm); break;
    case enCustomer: r = std::make_unique<TGDBExtractData_Customer>(FForm); break;
    case enVendor: r = std::make_unique<TGDBExtractData_Vendor>(FForm); break;
    case enItem: r = std::make_unique<TGDBExtractData_Item>(FForm); break;
    case enFiscalFA: r = std::make_unique<TGDBExtracData_FAFiscal>(FForm); break;
    case enFAType: r = std::make_unique<TGDBExtracData_FAType>(FForm); break;
    case enFixedAsset: r = std::make_unique<TGDBExtractData_FixedAsset>(FForm); break;
    case enDepartment: r = std::make_unique<TGDBExtractData_Dept>(FForm); break;
    case enProject: r = std::make_unique<TGDBExtractData_Project>(FForm); break;
    case enItemCategory: r = std::make_unique<TGDBExtractData_ItemCategory>(FForm); break;
    case enAnalysis: r = std::make_unique<TGDBExtractData_Analysis>(FForm); break;
    case enSalesPrice: r = std::make_unique<TGDBExtractData_SalesPrice>(FForm); break;
    case enBOM: r = std::make_unique<TGDBExtractData_BOM>(FForm); break;
    case enWpaCategory: r = std::make_unique<TGDBExtractData_WpaCategory>(FForm); break;
    case enProjectCost: r = std::make_unique<TGDBExtractData_ProjectCost>(FForm); break;
    default: return nullptr;
    }
    // The source is signed in to as the company is: its user name and password lines.
    FDBParams.clear();
    if (FDatabase)
        for (const QString& line : FDatabase->Params())
            if (line.startsWith(QLatin1String("user_name"), Qt::CaseInsensitive) ||
                line.startsWith(QLatin1String("password"), Qt::CaseInsensitive))
                FDBParams << line;
    // The reader gets the address of the member list, not of a local one, so the lines are still
    // there when it connects later.
    r->SetDBParams(&FDBParams);
    return r;
}

// Readers that are not company databases answer 0, the same value MapInOrder treats as the
// generation with the fewest columns.
int TImportData::SourceGeneration()
{
    if (auto* company = dynamic_cast<TGDBExtractData*>(FReader.get()))
        return company->GetSourceVersion();
    return 0;
}

int TImportData::GetSourceKind(const QString& fileName)
{
    const QString name = fileName.toUpper();
    // The first match wins, so ".DBF" has to stand before ".DB", which it also contains. The text
    // may occur anywhere in the name: "stock.xlsx" matches ".XLS" and gives 1. A ".LOG" file is
    // read as CSV.
    static const std::pair<const char*, int> kinds[] = {{".XLS", 1}, {".CSV", 2}, {".DBF", 3}, {".DB", 4}, {".GDB", 5}, {".LOG", 2}};
    for (const auto& [text, kind] : kinds)
        if (name.contains(QLatin1String(text)))
            return kind;
    return 0;
}

void TImportData::SetDelimiter(QChar c)
{
    FDelimiter = c;
    // An existing reader is told at once, because LoadSource does not pass the separator on again.
    if (auto* csv = dynamic_cast<TCSVExtractData*>(FReader.get()))
        csv->SetSeparator(c);
}

void TImportData::SetQuoteChar(QChar c)
{
    FQuoteChar = c;
    if (auto* csv = dynamic_cast<TCSVExtractData*>(FReader.get()))
        csv->SetQuote(c);
}

void TImportData::SetDateFormat(const QString& format)
{
    FDateFormat = format;
    // The mark between the parts of the date, wherever the year stands ("dd-mm-yyyy",
    // "yyyy.MM.dd"); a format without one ("ddMMyyyy") keeps the separator as it was.
    for (const QChar c : format)
        if (!c.isLetter() && c != u'\'' && c != u'"') {
            // The first mark found decides. Quotes are passed over because they only enclose
            // literal text in a format.
            FDateSeparator = c;
            break;
        }
}

TFormatSettings TImportData::SourceFormat() const
{
    // This is a copy: the source's date and number marks are laid over the program's settings
    // without changing them for the rest of the program.
    TFormatSettings f = FormatSettings();
    // The program's short date format writes minutes as "nn" and months as "MM" or "mm" by
    // place: a format typed with lower-case months is read the same way.
    f.ShortDateFormat = FDateFormat;
    f.DateSeparator = FDateSeparator;
    f.ThousandSeparator = FThousandSeparator;
    f.DecimalSeparator = FDecimalSeparator;
    return f;
}

// ---- lookups

int TImportData::GetLookupKind(const QString& caption)
{
    // These captions have the same candidate list whatever is imported. The ones handled after the
    // table depend on GetKind or FCreateNew, and 0 means that the field has no candidate list.
    static const std::map<QString, int> plain = {
        {QStringLiteral("First Tax"), 1}, {QStringLiteral("Second Tax"), 1}, {QStringLiteral("Currency"), 2},
        {QStringLiteral("Term"), 3}, {QStringLiteral("Salesman"), 4}, {QStringLiteral("Customer Type"), 5},
        {QStringLiteral("Fiscal Depreciation Method"), 6}, {QStringLiteral("Account Type"), 7},
        {QStringLiteral("Preferred Vendor"), 8}, {QStringLiteral("Item Type"), 9},
        {QStringLiteral("Depreciation Method"), 11}, {QStringLiteral("Department"), 13},
        {QStringLiteral("Def. Dept. Name"), 13}, {QStringLiteral("Asset Account"), 14},
        {QStringLiteral("Accumulated Depr. Account"), 15}, {QStringLiteral("Depr. Expense Account"), 16},
        {QStringLiteral("Inventory/Expense Account"), 18}, {QStringLiteral("Sales Account"), 18},
        {QStringLiteral("Sales Return Account"), 18}, {QStringLiteral("Item Sales Disc. Account"), 18},
        {QStringLiteral("COGS Account"), 18}, {QStringLiteral("Purchase Return Account"), 18},
        {QStringLiteral("Unbilled Goods Account"), 18}, {QStringLiteral("Goods In Transit Account"), 18},
        {QStringLiteral("Sales Tax Codes"), 19}, {QStringLiteral("Purchase Tax Codes"), 19},
        {QStringLiteral("Warehouse"), 20}, {QStringLiteral("Expenditure Account"), 21},
        {QStringLiteral("Intangible"), 22}, {QStringLiteral("Fiscal Fixed Asset"), 23},
        {QStringLiteral("Linked Customer"), 24}, {QStringLiteral("Inventory Part Type"), 25},
        {QStringLiteral("Item Category"), 26}, {QStringLiteral("Manage SN"), 29}, {QStringLiteral("Force SN"), 29},
        {QStringLiteral("Deliver No Stock"), 29}, {QStringLiteral("Manage Expired"), 29}, {QStringLiteral("Default"), 29},
        {QStringLiteral("Serial/Batch Type"), 30}, {QStringLiteral("Inclusive Tax"), 33},
        {QStringLiteral("Def. Project Name"), 34}, {QStringLiteral("Expense Account"), 39},
        {QStringLiteral("Cost Type"), 40}, {QStringLiteral("Category"), 41}};
    if (auto it = plain.find(caption); it != plain.end())
        return it->second;
    const int kind = GetKind();
    if (caption == QLatin1String("Fiscal Fixed Asset Type"))
        return kind == 4 ? 10 : 0;
    if (caption == QLatin1String("Fixed Asset Type"))
        return kind == 6 ? 12 : 0;
    if (caption == QLatin1String("Tax Type"))
        return kind == 0 ? 32 : 31;
    // While FCreateNew is set there is no list to choose from. Otherwise the importing driver
    // decides: kinds 10 and 11 use list 27, kind 12 uses list 37, and other kinds have none.
    if (caption == QLatin1String("Item No.")) {
        if (FCreateNew)
            return 0;
        return kind == 10 || kind == 11 ? 27 : kind == 12 ? 37 : 0;
    }
    if (caption == QLatin1String("Labour Cost"))
        return FCreateNew ? 0 : 28;
    if (caption == QLatin1String("Conversion Cost"))
        return FCreateNew ? 0 : 35;
    if (caption == QLatin1String("Product No"))
        return !FCreateNew && kind == 12 ? 36 : 0;
    return 0;
}

// Names the translation table of a caption, or returns an empty text when it has none. Several
// captions may share a key, and then a translation entered for one serves the other as well.
QString TImportData::TableKey(const QString& caption)
{
    const int kind = GetKind();
    // The item, cost and product captions are answered before GetLookupKind is asked: it returns 0
    // for them while FCreateNew is set, but their table must still be found.
    if (caption == QLatin1String("Item No."))
        return kind >= 10 && kind <= 12 ? caption : QString();
    if (caption == QLatin1String("Labour Cost") || caption == QLatin1String("Conversion Cost"))
        return caption;
    if (caption == QLatin1String("Product No"))
        return kind == 12 ? caption : QString();
    // The lookup is asked as if FCreateNew were off and the flag is put back straight after, so
    // the key does not change with that setting.
    const bool wasCreateNew = FCreateNew;
    FCreateNew = false;
    const int lookup = GetLookupKind(caption);
    FCreateNew = wasCreateNew;
    if (lookup == 0)
        return QString();
    // The serial-number tables are the item driver's only.
    if (lookup == 29 && caption != QLatin1String("Default") && kind != 3)
        return QString();
    if (lookup == 30 && kind != 3)
        return QString();
    // The department of a record and an item's default department share a table.
    if (caption == QLatin1String("Def. Dept. Name"))
        return QStringLiteral("Department");
    return caption;
}

TMapingList* TImportData::TranslationTable(const QString& caption)
{
    const QString key = TableKey(caption);
    if (key.isEmpty())
        return nullptr;
    // Asking for a key the first time creates its empty table, so a caption with a key never
    // yields null.
    return &FTables[key];
}

TMapingList* TImportData::GetTranslationTable(const QStringList& values, const QString& caption)
{
    // A table not yet filled takes every text as not translated.
    TMapingList* table = TranslationTable(caption);
    if (table)
        MergeTranslations(*table, values);
    return table;
}

// Rebuilds the table from the texts now in the source and keeps the translations already made.
// With USD=2 and IDR=1 stored and the values USD and EUR, the result is USD=2 and EUR=-1; IDR is
// dropped because no row uses it.
void TImportData::MergeTranslations(TMapingList& table, const QStringList& values)
{
    TMapingList merged;
    for (const QString& v : values) {
        if (v.isEmpty())
            continue;
        TMapingRecord r;
        r.Name = v;
        // -1 marks a text that is not translated yet; IsTranslationIncomplete looks for this
        // value.
        r.Value = -1;
        if (const TMapingRecord* old = FindByName(std::as_const(table), v.left(TMapingRecord::MaxText))) {
            r.LookUpName = old->LookUpName;
            r.Value = old->Value;
            r.Code = old->Code;
        }
        TMapingUtil::AddMapping(merged, r);
    }
    // The new list replaces the old one only at the end, since the old records are still searched
    // inside the loop.
    table = std::move(merged);
}

void TImportData::StoreTranslations(const TMapingList& rows, const QString& caption)
{
    TMapingList* table = TranslationTable(caption);
    if (!table)
        return;
    // The table is emptied before the copy, so rows must be a separate list and not the stored
    // table itself.
    table->clear();
    TMapingUtil::CopyList(*table, rows);
}

bool TImportData::IsPickListColumn(const QString& caption)
{
    static const QStringList always = {QStringLiteral("Currency"), QStringLiteral("Customer Type"),
                                       QStringLiteral("Fiscal Depreciation Method"), QStringLiteral("Account Type"),
                                       QStringLiteral("Depreciation Method"), QStringLiteral("Department"),
                                       QStringLiteral("Asset Account"), QStringLiteral("Accumulated Depr. Account"),
                                       QStringLiteral("Depr. Expense Account"), QStringLiteral("Linked Customer"),
                                       QStringLiteral("Expense Account")};
    if (always.contains(caption))
        return true;
    if (caption == QLatin1String("Fiscal Fixed Asset Type"))
        return FEntityNo == enFAType;
    if (caption == QLatin1String("Fixed Asset Type"))
        return FEntityNo == enFixedAsset;
    // For the item, cost and product captions the answer follows GetLookupKind, so it changes with
    // FCreateNew and must be asked again after that flag is switched.
    if (caption == QLatin1String("Item No."))
        return GetLookupKind(caption) != 0;
    if (caption == QLatin1String("Labour Cost") || caption == QLatin1String("Conversion Cost") ||
        caption == QLatin1String("Product No"))
        return GetLookupKind(caption) != 0;
    return false;
}

// ---- preparing

TdmImport* TImportData::PrepareImport()
{
    // These handlers are needed from the start, because they record the columns that
    // MapDatabaseColumns assigns. The field-name, default-value and delete handlers are attached
    // at the end, so on a first call the automatic mapping does not load a candidate list for each
    // column.
    TdmImport& m = *FModule;
    m.OnMapBeforeEdit = [this](TdmImport*, int row) { MapBeforeEdit(row); };
    m.OnMapBeforePost = [this](TdmImport*, int row) { MapBeforePost(row); };
    m.OnViewPost = [this](int row, bool inserting) { RowPost(row, inserting); };
    LoadSource();
    if (FReader->RowCount() <= 0)
        throw Exception(FSourceKind == 5 ? STR_UPGRADE_SOURCE.Text() : STR_NO_DATA.Text());
    LoadDefaultFields();
    // While FLoaded is false, CellChange, RowPost and MapBeforePost return at once, so filling the
    // tables is not taken for the user's edits.
    FLoaded = false;
    m.LoadView(FReader->Cells(), FReader->ColCount(), FReader->RowCount());
    FLoaded = true;
    if (OnSourceLoaded)
        OnSourceLoaded();
    if (FSourceKind == 5)
        MapDatabaseColumns();
    m.OnMapFieldNameChange = [this](TdmImport*) { MapFieldNameChange(); };
    m.OnLookUpValueChange = [this](TdmImport*) { DefaultValueChange(); };
    m.OnViewDelete = [this](int row) { RowDelete(row); };
    return FModule.get();
}

void TImportData::LoadSource()
{
    if (FSourceKind == 5 && !FReader)
        FReader = CreateDatabaseReader();
    if (!FReader)
        throw Exception(FSourceKind == 5 ? STR_NO_COMPANY_READER.Text() : STR_UNSUPPORTED.Text());
    // File name, kind and formats have to be set before Extract, which does the reading.
    FReader->SetFileName(FFileName);
    FReader->SetSourceKind(uint8_t(FSourceKind));
    FReader->SetFormatSettings(SourceFormat());
    auto* csv = dynamic_cast<TCSVExtractData*>(FReader.get());
    if (csv && !LogFolder.isEmpty())
        csv->SetLogFolder(LogFolder);
    // A source that cannot be read names its fault (EExtractError) and goes to the caller.
    if (!FReader->Extract())
        throw Exception(STR_EXTRACT_FAILED.Text());
    if (csv && OnMessage)
        OnMessage(csv->FailLogName(), Format(STR_ROWS_EXTRACTED.Text(), {FReader->RowCount(), csv->FailCount()}),
                  csv->FailCount() > 0);
    QStringList captions;
    GetTargetFields(captions);
    FTargetList.clear();
    // The loop starts at 1, so the first caption gets no target record. A Value of 0 means that no
    // column is mapped yet.
    for (int i = 1; i < captions.size(); ++i) {
        TMapingRecord r;
        r.Name = captions.at(i);
        r.Value = 0;
        TMapingUtil::AddMapping(FTargetList, r);
    }
    LoadSourceColumns();
}

void TImportData::LoadSourceColumns()
{
    TMemTable& map = FModule->RxMemoryMap();
    map.Close();
    map.Open();
    QStringList first;
    FReader->GetRow(1, first);
    int count = int(first.size());
    // For this source and driver the last column is not offered for mapping: with 12 columns the
    // map shows 11 rows.
    if (FSourceKind == 5 && GetKind() == 6 && count > 0)
        --count;
    // Without this the posts below would reach MapBeforePost with an empty field name and start
    // restoring default rows. The earlier state is put back instead of true, as the caller may
    // still be loading.
    const bool wasLoaded = FLoaded;
    FLoaded = false;
    FModule->SetMapLocked(true);
    for (int c = 0; c < count; ++c) {
        // One map row is added per source column, in order. The rest of the driver relies on this
        // and uses the map's row number as the 1-based column number.
        map.Append();
        map.FieldByName(QStringLiteral("SourceName"))->SetAsString(first.at(c).left(500));
        map.Post();
    }
    FModule->SetMapLocked(false);
    FLoaded = wasLoaded;
    map.First();
}

void TImportData::LoadDefaultFields()
{
    QStringList captions;
    GetDefaultFields(captions);
    // Starting over discards the defaults chosen before; -1 stands for no choice.
    FDefaultList.clear();
    for (const QString& c : std::as_const(captions)) {
        TMapingRecord r;
        r.Name = c;
        r.Value = -1;
        TMapingUtil::AddMapping(FDefaultList, r);
    }
    ShowDefaultValues();
}

void TImportData::ShowDefaultValues()
{
    TMemTable& t = FModule->RxMemoryLookUp();
    // The handler is taken off while the rows are written. Otherwise setting FieldValue would run
    // DefaultValueChange, which looks the text up in whatever candidates are loaded and could
    // overwrite the stored choice with -1.
    auto change = std::move(FModule->OnLookUpValueChange);
    FModule->OnLookUpValueChange = nullptr;
    t.Close();
    t.Open();
    for (const TMapingRecord& r : FDefaultList) {
        t.Append();
        t.FieldByName(QStringLiteral("FieldName"))->SetAsString(r.Name.left(60));
        t.FieldByName(QStringLiteral("FieldValue"))->SetAsString(r.LookUpName.left(60));
        t.FieldByName(QStringLiteral("Value"))->SetAsInteger(r.Value);
        t.Post();
    }
    t.First();
    FModule->OnLookUpValueChange = std::move(change);
}

// ---- mapping events

TMapingRecord* TImportData::TargetRecord(const QString& caption)
{
    return FindByName(FTargetList, caption);
}

// Returns the 1-based source column, 0 for a target that is not mapped and -1 for a caption that
// is no target, so callers test for a value above 0.
int TImportData::TargetColumn(const QString& caption) const
{
    const TMapingRecord* r = FindByName(FTargetList, caption);
    return r ? r->Value : -1;
}

TMapingRecord* TImportData::DefaultRecord(const QString& caption)
{
    return FindByName(FDefaultList, caption);
}

const TMapingRecord* TImportData::DefaultRecord(const QString& caption) const
{
    return FindByName(FDefaultList, caption);
}

int TImportData::DefaultValue(const QString& caption) const
{
    const TMapingRecord* r = DefaultRecord(caption);
    return r ? r->Value : -1;
}

QString TImportData::DefaultCode(const QString& caption) const
{
    const TMapingRecord* r = DefaultRecord(caption);
    return r ? r->Code : QString();
}

// Runs while the map row still holds its old field name, and releases that field before a new one
// is chosen. MapBeforePost then records the new choice.
void TImportData::MapBeforeEdit(int row)
{
    const QString caption = FModule->RxMemoryMap().FieldByName(QStringLiteral("FieldName"))->AsString();
    if (caption.isEmpty())
        return;
    TMapingRecord* target = TargetRecord(caption);
    if (!target)
        return;
    // The field is released only if it still points at this row. If rows 2 and 5 were both given
    // the same field, row 5 holds it, and editing row 2 must not clear that.
    if (caption == ExpenditureCaption)
        RemoveMultiColumn(*target, row);
    else if (target->Value == row)
        target->Value = 0;
}

void TImportData::MapBeforePost(int row)
{
    if (!FLoaded)
        return;
    const QString caption = FModule->RxMemoryMap().FieldByName(QStringLiteral("FieldName"))->AsString();
    if (!caption.isEmpty() && caption != IgnoredCaption) {
        if (TMapingRecord* target = TargetRecord(caption)) {
            if (caption == ExpenditureCaption)
                AddMultiColumn(*target, row);
            else
                target->Value = row;
        }
        // A mapped field takes no default value.
        TMemTable& d = FModule->RxMemoryLookUp();
        if (d.Active()) {
            // Counting down keeps the numbers of the rows still to be visited unchanged when one
            // is deleted.
            for (int r = d.RecordCount(); r >= 1; --r) {
                d.SetRecNo(r);
                if (d.FieldByName(QStringLiteral("FieldName"))->AsString() == caption.left(60))
                    d.Delete();
            }
        }
    } else {
        // Fields that lost their column get their default row back with the value chosen before.
        TMemTable& d = FModule->RxMemoryLookUp();
        // Restoring a row writes its FieldValue, so the change handler is held back here; it would
        // replace the remembered value by searching the current candidates.
        auto change = std::move(FModule->OnLookUpValueChange);
        FModule->OnLookUpValueChange = nullptr;
        for (const TMapingRecord& target : FTargetList) {
            if (target.Value != 0)
                continue;
            const TMapingRecord* def = DefaultRecord(target.Name);
            if (!def)
                continue;
            // The default table is searched first so that a field whose row is still there does
            // not get a second one. Names are compared at 60 characters, the width of the column.
            bool present = false;
            for (int r = 1; r <= d.RecordCount() && !present; ++r) {
                d.SetRecNo(r);
                present = d.FieldByName(QStringLiteral("FieldName"))->AsString() == target.Name.left(60);
            }
            if (present)
                continue;
            d.Append();
            d.FieldByName(QStringLiteral("FieldName"))->SetAsString(target.Name.left(60));
            d.FieldByName(QStringLiteral("FieldValue"))->SetAsString(def->LookUpName.left(60));
            d.FieldByName(QStringLiteral("Value"))->SetAsInteger(def->Value);
            d.Post();
        }
        FModule->OnLookUpValueChange = std::move(change);
    }
    // Map rows count from 1, but listeners receive the source column counted from 0.
    if (OnMapColumn)
        OnMapColumn(caption, row - 1);
}

// For a field fed by several columns Value holds their number and Code their list: adding columns
// 4 and 7 gives 2 and "4;7;". For such a field Value is therefore not a column number.
void TImportData::AddMultiColumn(TMapingRecord& target, int column)
{
    target.Value += 1;
    target.Code += QString::number(column) + QLatin1Char(';');
}

// Reverses AddMultiColumn: taking column 4 from "4;7;" leaves Value 1 and Code "7;". When the last
// column goes, both are reset, so the field counts as not mapped again.
void TImportData::RemoveMultiColumn(TMapingRecord& target, int column)
{
    target.Value -= 1;
    if (target.Value <= 0) {
        target.Value = 0;
        target.Code.clear();
        return;
    }
    QStringList parts = target.Code.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    parts.removeOne(QString::number(column));
    target.Code.clear();
    for (const QString& p : std::as_const(parts))
        target.Code += p + QLatin1Char(';');
}

void TImportData::MapFieldNameChange()
{
    TMemTable& map = FModule->RxMemoryMap();
    const QString caption = map.FieldByName(QStringLiteral("FieldName"))->AsString();
    const int kind = GetLookupKind(caption);
    if (kind == 0)
        return;
    // A row still being inserted has no number of its own yet and will become the one after the
    // last. The number is also the source column whose values are read.
    const int column = map.State() == TDataSetState::dsInsert ? map.RecordCount() + 1 : map.RecNo();
    QStringList values;
    FReader->GetColumn(column, true, values);
    // The lookup query needs a running transaction; one already started is used as it is.
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // FCandidateList holds the candidates of one field at a time. DefaultValueChange searches this
    // same list, so it must be loaded for the right caption before a value is set.
    TMapingUtil::LoadLookUp(*FSQL, FCandidateList, kind);
    if (OnLookupSource)
        OnLookupSource(values);
}

void TImportData::DefaultValueChange()
{
    TMemTable& d = FModule->RxMemoryLookUp();
    if (!d.Active() || d.IsEmpty())
        return;
    // Writing the Value and sValue fields needs an edit state, so a row that is only being browsed
    // is put into one first.
    if (d.State() == TDataSetState::dsBrowse)
        d.Edit();
    const QString caption = d.FieldByName(QStringLiteral("FieldName"))->AsString();
    const QString value = d.FieldByName(QStringLiteral("FieldValue"))->AsString();
    int id = -1;
    QString code;
    // The value is searched at 60 characters, as the table holds no more. If several candidates
    // match, the last one counts; if none does, the id is -1 and the code is empty.
    for (const TMapingRecord& c : FCandidateList) {
        if (c.Name.left(60) == value) {
            id = c.Value;
            code = c.Code;
        }
    }
    // Only FieldValue carries a change event, so writing these two fields does not lead back into
    // this method.
    d.FieldByName(QStringLiteral("Value"))->SetAsInteger(id);
    d.FieldByName(QStringLiteral("sValue"))->SetAsString(code.left(20));
    TMapingRecord* def = nullptr;
    for (TMapingRecord& r : FDefaultList)
        if (r.Name.left(60) == caption)
            def = &r;
    if (!def)
        return;
    // Which part is kept depends on the field: the text itself for the fiscal asset type of driver
    // kind 2, the number in the text for the estimated life ("8 years" gives 8), the code for the
    // account fields, and the id for the rest.
    if (caption == QLatin1String("Fiscal Fixed Asset Type") && GetKind() == 2)
        def->Code = value;
    else if (caption == QLatin1String("Fiscal Estimated Life"))
        def->Value = int32_t(DigitsOf(value));
    else if (caption == QLatin1String("Asset Account") || caption == QLatin1String("Accumulated Depr. Account") ||
             caption == QLatin1String("Depr. Expense Account") || caption == QLatin1String("Expenditure Account"))
        def->Code = code;
    else
        def->Value = id;
    def->LookUpName = value;
}

// Makes the change through Edit and Post, so the map's handlers release the old field and record
// the new one just as they do for a user's edit. The column counts from 1.
void TImportData::MapColumn(int column, const QString& caption)
{
    TMemTable& map = FModule->RxMemoryMap();
    map.SetRecNo(column);
    map.Edit();
    map.FieldByName(QStringLiteral("FieldName"))->SetAsString(caption);
    map.Post();
}

void TImportData::ChooseDefault(const QString& caption, const QString& value)
{
    TMemTable& d = FModule->RxMemoryLookUp();
    for (int r = 1; r <= d.RecordCount(); ++r) {
        d.SetRecNo(r);
        if (d.FieldByName(QStringLiteral("FieldName"))->AsString() != caption.left(60))
            continue;
        if (FTransaction && !FTransaction->InTransaction())
            FTransaction->StartTransaction();
        // The candidates have to be loaded before the value is set, because setting it runs
        // DefaultValueChange, which finds the id and code in them. A caption without a row, such
        // as a field that is already mapped, is left alone.
        TMapingUtil::LoadLookUp(*FSQL, FCandidateList, GetLookupKind(caption));
        d.Edit();
        d.FieldByName(QStringLiteral("FieldValue"))->SetAsString(value);
        d.Post();
        return;
    }
}

// ---- view edits

void TImportData::CellChange(int row, int column, const QString& text)
{
    if (!FLoaded)
        return;
    // Row and column count from 0 into the flat list: with 6 columns, row 2 and column 3 are cell
    // 15.
    const qsizetype at = qsizetype(column) + qsizetype(row) * FReader->ColCount();
    if (at >= 0 && at < FReader->Cells().size())
        FReader->Cells()[at] = text;
}

void TImportData::RowPost(int row, bool inserting)
{
    if (!FLoaded)
        return;
    TMemTable& v = FModule->RxMemView();
    const int columns = FReader->ColCount();
    QStringList texts;
    for (int c = 0; c < columns && c < v.FieldCount(); ++c)
        texts << v.Fields(c)->AsString();
    // Each row must fill exactly ColCount cells, or all later rows would shift; missing texts are
    // therefore added as empty ones.
    while (texts.size() < columns)
        texts << QString();
    QStringList& cells = FReader->Cells();
    if (inserting) {
        // Cells and row count change together, since the importer is given both and must find them
        // in step.
        cells << texts;
        FReader->SetRowCount(FReader->RowCount() + 1);
        return;
    }
    const qsizetype base = qsizetype(row) * columns;
    for (int c = 0; c < columns; ++c)
        if (base + c < cells.size())
            cells[base + c] = texts.at(c);
}

void TImportData::RowDelete(int row)
{
    const int columns = FReader->ColCount();
    QStringList& cells = FReader->Cells();
    const qsizetype base = qsizetype(row) * columns;
    // A row that is not completely inside the cell list is ignored, so neighbouring cells are
    // never removed by a wrong number.
    if (row < 0 || base + columns > cells.size())
        return;
    // The cells are removed from the back so that the earlier positions stay valid: with 4
    // columns, row 2 loses cells 11, 10, 9 and 8.
    for (int c = columns - 1; c >= 0; --c)
        cells.removeAt(base + c);
    FReader->SetRowCount(FReader->RowCount() - 1);
}

// ---- company-database sources

void TImportData::MapInOrder(const QStringList& captions)
{
    // The generation of the source database decides which columns it has.
    const int generation = SourceGeneration();
    static const QStringList groupA = {QStringLiteral("Reserved Field 6"), QStringLiteral("Reserved Field 7"),
                                       QStringLiteral("Reserved Field 8"), QStringLiteral("Reserved Field 9"),
                                       QStringLiteral("Reserved Field 10"), QStringLiteral("Purchase Tax Codes"),
                                       QStringLiteral("Unbilled Goods Account"), QStringLiteral("Item Sales Disc. Account")};
    static const QStringList groupB = {QStringLiteral("Goods In Transit Account"), QStringLiteral("Control Qty"),
                                       QStringLiteral("Unit Control Qty"), QStringLiteral("Manage SN"),
                                       QStringLiteral("Force SN"), QStringLiteral("Deliver No Stock"),
                                       QStringLiteral("Serial/Batch Type"), QStringLiteral("Manage Expired"),
                                       QStringLiteral("Weight"), QStringLiteral("Delv. Lead Time"), QStringLiteral("Height"),
                                       QStringLiteral("Width"), QStringLiteral("Length")};
    TMemTable& map = FModule->RxMemoryMap();
    int row = 1;
    for (const QString& caption : captions) {
        // A caption the source does not have is passed over without using up a column. At
        // generation 0 the list Item, Weight, Notes puts Item on column 1 and Notes on column 2.
        // Generation 0 lacks both groups, and group B is found in generation 3 only.
        if ((generation == 0 && groupA.contains(caption)) || (generation != 3 && groupB.contains(caption)))
            continue;
        // Captions left over when the source has run out of columns stay unmapped.
        if (row > map.RecordCount())
            break;
        MapColumn(row, caption);
        ++row;
    }
    map.First();
}

// ---- running

void TImportData::RunImport()
{
    // The checks come before DoImport, so a required field without a column, for instance, stops
    // the run before the importer starts.
    CheckRequiredMapped();
    CheckRequiredDefaults();
    CheckLookups();
    DoImport();
}

void TImportData::CheckRequiredMapped()
{
    QStringList required;
    GetRequiredFields(required);
    for (const QString& caption : std::as_const(required)) {
        // The two life captions stand for one requirement: a column for either the years or the
        // months satisfies both.
        if (caption == QLatin1String("Estimated Life (Year)") || caption == QLatin1String("Estimated Life (Month)")) {
            if (TargetColumn(QStringLiteral("Estimated Life (Year)")) > 0 || TargetColumn(QStringLiteral("Estimated Life (Month)")) > 0)
                continue;
        } else if (TargetColumn(caption) > 0) {
            continue;
        }
        throw Exception(Format(STR_SOURCE_NOT_DEFINED.Text(), {ImportFieldCaption(caption)}));
    }
}

void TImportData::CheckRequiredDefaults()
{
    if (!IsDefaultMissing())
        return;
    if (OnRequiredMissing)
        OnRequiredMissing(this);
    else
        throw Exception(STR_ALL_REQUIRED.Text());
}

void TImportData::CheckLookupMapped(const QString& caption, bool required, bool byID)
{
    // A usable default ends the check before the translations are looked at. By id it must be 1 or
    // more; otherwise its code must not be empty.
    if (const TMapingRecord* def = DefaultRecord(caption)) {
        if (byID ? def->Value >= 1 : !def->Code.isEmpty())
            return;
    }
    if (!IsTranslationIncomplete(TargetColumn(caption), caption, byID, required, true))
        return;
    // The handler is only told about the field; the exception follows in either case, so RunImport
    // goes no further.
    if (OnNotMapped)
        OnNotMapped(this, caption);
    throw Exception(Format(STR_NOT_MAPPED.Text(), {ImportFieldCaption(caption)}));
}

// For a mapped column the table is first brought up to date with the reader's current texts, so
// corrections made in the view count. With check off, nothing more is done. A field without a
// column is incomplete only if it is both required and checked.
bool TImportData::IsTranslationIncomplete(int column, const QString& caption, bool byID, bool required, bool check)
{
    if (column >= 1) {
        QStringList values;
        FReader->GetColumn(column, true, values);
        TMapingList* table = GetTranslationTable(values, caption);
        if (!check || !table)
            return false;
        for (const TMapingRecord& r : *table)
            if (!r.Name.isEmpty() && (byID ? r.Value == -1 : r.Code.isEmpty()))
                return true;
        return false;
    }
    return required && check;
}

TDateTime TImportData::GetImportDate()
{
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
    const TDateTime start = GetCompanyStartDate(*FSQL);
    // An empty start date means that the company has none, and today's date is used instead.
    return start == TDateTime() ? Date() : start;
}

void TImportData::BindField(const TMapingRecord& target, TFieldProperty& prop)
{
    if (target.Name == prop.Caption)
        prop.Column = int16_t(target.Value);
}

// Connects an importer property with the column the user mapped to this caption. Column is set to
// 0 first, so a property without a mapping does not keep one from an earlier run.
void TImportData::Bind(TFieldProperty& prop, const QString& caption)
{
    prop.Caption = caption;
    prop.Column = 0;
    for (const TMapingRecord& t : FTargetList)
        BindField(t, prop);
}

void TImportData::PrepareImporter(TImport& importer)
{
    importer.ProgressBar = ProgressBar;
    importer.ProgressLabel = ProgressLabel;
    // The importer is given a pointer to the reader's own cells, so it sees the corrected rows,
    // and the reader has to stay alive until the run is over.
    importer.SetSourceCells(&FReader->Cells());
    importer.SetRowCount(FReader->RowCount());
    importer.SetColCount(FReader->ColCount());
    importer.SetDatabase(FDatabase);
    importer.SetTransaction(FTransaction);
    importer.SetUserID(FUserID);
    importer.SetFormatSettings(SourceFormat());
    if (!LogFolder.isEmpty())
        importer.SetLogFolder(LogFolder);
    // Finding the date may start the transaction that the importer was given above.
    importer.SetDefaultDate(GetImportDate());
}

void TImportData::ExecuteImporter(TImport& importer)
{
    const auto report = [&] {
        if (OnMessage)
            OnMessage(importer.FailedCount() > 0 ? importer.GetLogFileName() : QString(),
                      Format(STR_RECORDS_IMPORTED.Text(), {importer.GetSuccessCount(), importer.FailedCount()}),
                      importer.FailedCount() > 0);
    };
    // Bulk work: the event triggers stay silent for the run (an event a row would make the cost
    // of a batch grow with the square of its rows); the listeners read again once it commits.
    const bool suspended = FTransaction && FTransaction->RowEventsSuspended();
    if (FTransaction)
        FTransaction->SetRowEventsSuspended(true);
    const auto restore = [&] {
        if (FTransaction)
            FTransaction->SetRowEventsSuspended(suspended);
    };
    try {
        importer.Execute();
    } catch (...) {
        // A run that breaks off also restores the events and reports its counts before the
        // exception goes on. The log's name is passed only when rows failed.
        restore();
        report();
        throw;
    }
    restore();
    report();
}
