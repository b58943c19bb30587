/*
 * Answers questions about document types from one constant table indexed by type code, and reads
 * and writes template rows through the statement the caller passes in. Functions that index the
 * table check the type first and raise an assertion for a number outside it. A new template starts
 * in CreateTemplateBuilder, which picks a builder; the builder's CreateTemplate then settles the
 * identity and hands over to the virtual InsertTemplateFields. The installed factory is the one
 * piece of changeable state kept here. No function issues a commit itself, so written rows stand
 * or fall with the caller's transaction.
 */
#include "templates/TemplateStore.h"
#include "templates/TemplateCreate.h"
#include "posting/GLAccntUpdateUnit.h"

#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/Variant.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace TemplateStoreText {
// The two texts differ only in letter case: TypeName and CreateTemplateBuilder raise this one,
// UsageTable and UsageColumn the next.
constinit TResString UNSUPPORTED_TYPE{"TEMPLATE_UNSUPPORTED_TYPE", "Unsupported Template Type"};
constinit TResString UNSUPPORTED_USAGE{"TEMPLATE_UNSUPPORTED_USAGE", "Unsupported template type"};
constinit TResString MODEL_UNREADABLE{"TEMPLATE_MODEL_UNREADABLE", "The layout file %s cannot be read."};
constinit TResString MODEL_TOO_LARGE{"TEMPLATE_MODEL_TOO_LARGE", "The layout file %s is too large for a form template."};

// The message tables translate these texts.
const TResStringGroup TemplateStoreTexts1{&UNSUPPORTED_TYPE, &UNSUPPORTED_USAGE, &MODEL_UNREADABLE, &MODEL_TOO_LARGE};
} // namespace TemplateStoreText

// Raising the last type on one side only stops the build here, before a type code could index past
// the facts of the other side.
static_assert(TemplateStore::LastTemplateType == TPostGL::LastTemplateType, "the posting knows the same template types");

namespace TemplateStoreDetail {

// Name holds the address of the text object, not its string, so TypeName fetches the text anew at
// each call.
struct TTemplateTypeFacts {
    TResString* Name;
    const char* UsageTable;
};

// The number in the name and in the key is the type code, and Facts below lists the texts in the
// same order.
constinit TResString TN0{"TEMPLATE_TYPE_0", "Sales Invoice"};
constinit TResString TN1{"TEMPLATE_TYPE_1", "Sales Order"};
constinit TResString TN2{"TEMPLATE_TYPE_2", "Delivery Order"};
constinit TResString TN3{"TEMPLATE_TYPE_3", "Sales Return"};
constinit TResString TN4{"TEMPLATE_TYPE_4", "Purchase Invoice"};
constinit TResString TN5{"TEMPLATE_TYPE_5", "Receive Items"};
constinit TResString TN6{"TEMPLATE_TYPE_6", "Purchase Order"};
constinit TResString TN7{"TEMPLATE_TYPE_7", "Purchase Return"};
constinit TResString TN8{"TEMPLATE_TYPE_8", "Item Transfer"};
constinit TResString TN9{"TEMPLATE_TYPE_9", "VAT Invoice Local"};
constinit TResString TN10{"TEMPLATE_TYPE_10", "Purchase Payment"};
constinit TResString TN11{"TEMPLATE_TYPE_11", "Sales Receipt"};
constinit TResString TN12{"TEMPLATE_TYPE_12", "Job Costing"};
constinit TResString TN13{"TEMPLATE_TYPE_13", "Inventory Adjustment"};
constinit TResString TN14{"TEMPLATE_TYPE_14", "Journal Voucher"};
constinit TResString TN15{"TEMPLATE_TYPE_15", "Payment"};
constinit TResString TN16{"TEMPLATE_TYPE_16", "Deposit"};
constinit TResString TN17{"TEMPLATE_TYPE_17", "VAT Invoice Foreign"};
constinit TResString TN18{"TEMPLATE_TYPE_18", "Bill of Material"};
constinit TResString TN19{"TEMPLATE_TYPE_19", "Work Order"};
constinit TResString TN20{"TEMPLATE_TYPE_20", "Work Order Formula"};
constinit TResString TN21{"TEMPLATE_TYPE_21", "Material Release"};
constinit TResString TN22{"TEMPLATE_TYPE_22", "Material Adjustment"};
constinit TResString TN23{"TEMPLATE_TYPE_23", "Product and Material Result"};
constinit TResString TN24{"TEMPLATE_TYPE_24", "Work Order Execution"};
constinit TResString TN25{"TEMPLATE_TYPE_25", "Cancel Production"};
constinit TResString TN26{"TEMPLATE_TYPE_26", "Nota Retur"};
constinit TResString TN27{"TEMPLATE_TYPE_27", "Sales Quotation"};
constinit TResString TN28{"TEMPLATE_TYPE_28", "Purchase Requisition"};
constinit TResString TN29{"TEMPLATE_TYPE_29", "RMA"};
constinit TResString TN30{"TEMPLATE_TYPE_30", "Serial Number Entries"};
constinit TResString TN31{"TEMPLATE_TYPE_31", "PPh Ps.23"};
constinit TResString TN32{"TEMPLATE_TYPE_32", "Material Slip"};
constinit TResString TN33{"TEMPLATE_TYPE_33", "RMA Action"};

// The message tables translate these texts.
const TResStringGroup TemplateStoreTexts2{&TN0, &TN1, &TN2, &TN3, &TN4, &TN5, &TN6, &TN7, &TN8, &TN9, &TN10,
    &TN11, &TN12, &TN13, &TN14, &TN15, &TN16, &TN17, &TN18, &TN19, &TN20, &TN21, &TN22, &TN23, &TN24, &TN25,
    &TN26, &TN27, &TN28, &TN29, &TN30, &TN31, &TN32, &TN33};

// The position in the table is the type code, so rows may only be added at the end, together with
// LastTemplateType. A missing last row would still compile and leave null pointers, which TypeName
// would follow. Types can share a table: 0, 2, 9 and 17 all point to ARINV, so a table name alone
// does not tell the type.
const TTemplateTypeFacts Facts[TemplateStore::LastTemplateType + 1] = {
    {&TN0, "ARINV"},       {&TN1, "SO"},          {&TN2, "ARINV"},        {&TN3, "ARREFUND"},
    {&TN4, "APINV"},       {&TN5, "APINV"},       {&TN6, "PO"},           {&TN7, "APRETURN"},
    {&TN8, "WTRAN"},       {&TN9, "ARINV"},       {&TN10, "APCHEQ"},      {&TN11, "ARPMT"},
    {&TN12, "MFSHT"},      {&TN13, "ITEMADJ"},    {&TN14, "JV"},          {&TN15, "JV"},
    {&TN16, "JV"},         {&TN17, "ARINV"},      {&TN18, "BOM"},         {&TN19, "WO"},
    {&TN20, "WO"},         {&TN21, "MATRLS"},     {&TN22, "MTRLADJ"},     {&TN23, "PRODRESULT"},
    {&TN24, "WOEXECUTION"}, {&TN25, "CANCELWOE"}, {&TN26, "APRETURN"},    {&TN27, "QUOTATION"},
    {&TN28, "REQUISITION"}, {&TN29, "RMA"},       {&TN30, "SERIALNUMBERENTRY"}, {&TN31, "ARPMT"},
    {&TN32, "WO"},         {&TN33, "ACTIONACTIVITY"},
};

// The factory is a static inside the function, so it is constructed at the first call and is ready
// even for code that installs a factory while the program is still starting. It is returned by
// reference because SetTemplateBuilderFactory replaces it in place.
TTemplateBuilderFactory& BuilderFactory()
{
    static TTemplateBuilderFactory factory;
    return factory;
}

} // namespace TemplateStoreDetail

namespace TemplateStore {

QByteArray ReadLayoutFile(const QString& fileName)
{
    QFile file(fileName);
    const QFileInfo info(fileName);
    // The kind of file is tested before opening, since opening a pipe could wait for its other
    // end.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw Exception(Format(TemplateStoreText::MODEL_UNREADABLE.Text(), {fileName}));
    if (file.size() > MaxModelFileSize)
        throw Exception(Format(TemplateStoreText::MODEL_TOO_LARGE.Text(), {fileName}));
    // One byte more than the limit is requested, so a file that grew after the size test is
    // refused instead of being cut off unnoticed. A file of exactly MaxModelFileSize bytes passes
    // both tests.
    const QByteArray layout = file.read(MaxModelFileSize + 1);
    if (layout.size() > MaxModelFileSize)
        throw Exception(Format(TemplateStoreText::MODEL_TOO_LARGE.Text(), {fileName}));
    return layout;
}

bool IsTemplateType(int type)
{
    return type >= 0 && type <= LastTemplateType;
}

bool HasDefaultLayout(int type)
{
    return IsTemplateType(type) && type != 22 && type != 24 && type != 25;
}

QString TypeName(int type)
{
    if (!IsTemplateType(type))
        throw EAssertionFailed(TemplateStoreText::UNSUPPORTED_TYPE.Text());
    return TemplateStoreDetail::Facts[type].Name->Text();
}

QString UsageTable(int type)
{
    if (!IsTemplateType(type))
        throw EAssertionFailed(TemplateStoreText::UNSUPPORTED_USAGE.Text());
    return QString::fromLatin1(TemplateStoreDetail::Facts[type].UsageTable);
}

// Types 19, 20 and 32 all use the WO table. Type 20 has a column of its own, so one WO row can
// name a formula template next to its other template.
QString UsageColumn(int type)
{
    if (!IsTemplateType(type))
        throw EAssertionFailed(TemplateStoreText::UNSUPPORTED_USAGE.Text());
    return type == 20 ? QStringLiteral("FORMULATEMPLATEID") : QStringLiteral("TEMPLATEID");
}

QStringList ModelFolders()
{
    QStringList list;
    FillTransactionTypeList(list);
    return list;
}

// A type outside the list gives an empty string here, where TypeName and UsageTable raise an
// assertion. The bound is the length of the list itself, not LastTemplateType.
QString ModelFolder(int type)
{
    const QStringList list = ModelFolders();
    return type >= 0 && type < list.size() ? list.at(type) : QString();
}

// Section 1 and sequence 12 give "MEMO112C". The section must be a single digit, because
// SequenceFromObjectName takes exactly one character for it and reads the rest as the sequence.
QString LabelObjectName(int section, int seq)
{
    return QStringLiteral("MEMO%1%2C").arg(section).arg(seq);
}

QString ValueObjectName(int section, int seq)
{
    return QStringLiteral("MEMO%1%2L").arg(section).arg(seq);
}

int SequenceFromObjectName(const QString& name)
{
    // "MEMO" + one section digit + the sequence + "C" or "L".
    if (name.size() < 7 || !name.startsWith(QLatin1String("MEMO"), Qt::CaseInsensitive) || !name.at(4).isDigit())
        return -1;
    const QChar last = name.back().toUpper();
    if (last != QLatin1Char('C') && last != QLatin1Char('L'))
        return -1;
    // Five characters are dropped in front and one at the end: "MEMO112L" has 8, so 2 remain and
    // the result is 12. The minimum of 7 tested above leaves at least one digit here.
    const QString digits = name.mid(5, name.size() - 6);
    // Checked by hand because toInt also accepts a sign: "MEMO1-5C" would otherwise read as -5.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    // Digits too long for an int make toInt fail, and the name then counts as foreign.
    bool ok = false;
    const int seq = digits.toInt(&ok);
    return ok ? seq : -1;
}

// An empty table gives 20, a highest identity of 7 also gives 20, and 41 gives 42. The number is
// computed, not reserved: a second call before the row is inserted returns the same one.
int NewTemplateID(TIBSQL& q)
{
    const Variant highest = SelectValue(q, QStringLiteral("Select Max(TemplateID) from Template"));
    if (VarIsNullOrEmpty(highest))
        return FirstNewTemplateID;
    const int next = highest.toInt() + 1;
    return next < FirstNewTemplateID ? FirstNewTemplateID : next;
}

int DefaultTemplateID(TIBSQL& q, int type)
{
    // An aggregate returns a row even when nothing matches, so "none" shows as null and not as an
    // empty result. If several rows are marked, the lowest identity wins.
    const Variant marked = SelectValue(
        q, QStringLiteral("select min(TemplateID) from Template Where TemplateType = ? and IsDefTemplate=1"), {type});
    if (!VarIsNullOrEmpty(marked))
        return marked.toInt();
    const Variant lowest = SelectValue(q, QStringLiteral("select min(TemplateID) from Template Where TemplateType=?"), {type});
    if (VarIsNullOrEmpty(lowest))
        throw EAssertionFailed(PostGLText::TEMPLATE_TYPE_NOT_EXIST.Text());
    return lowest.toInt();
}

// The first character must be '1', or the answer is no whatever follows. After that the twelfth
// character decides, and a string too short to have one counts as on: "1" gives true, while "1"
// followed by ten characters and a "0" gives false.
bool IsWarehousePerItemOn(const QString& switches)
{
    if (switches.isEmpty() || switches.at(0) != QLatin1Char('1'))
        return false;
    return switches.size() <= 11 || switches.at(11) == QLatin1Char('1');
}

bool IsWarehousePerItemOn(TIBSQL& q)
{
    // A statement of its own on the caller's connection and transaction: the caller's statement
    // (open or prepared) is left as it was, and this one is freed also when the query fails.
    TIBSQL own;
    own.SetDatabase(q.Database());
    own.SetTransaction(q.Transaction());
    return IsWarehousePerItemOn(SelectText(own, QStringLiteral("Select min(RESERVED1) feature from COMPANY")));
}

void InsertTemplateRow(TIBSQL& q, int templateID, int type, const QString& name, const QString& groupName,
                       int printCompanyName, int printCompanyAdd, int useLogo)
{
    // An empty group name is stored as NULL. The name is bound as it comes, with no check of its
    // length here.
    ExecSQLValues(q,
                  QStringLiteral("insert into Template (TemplateID, TemplateType, Name, PrintCompanyName, PrintCompanyAdd, "
                                 "UseLogo, GroupName) values (?, ?, ?, ?, ?, ?, ?)"),
                  {templateID, type, name, printCompanyName, printCompanyAdd, useLogo,
                   groupName.isEmpty() ? QVariant() : QVariant(groupName)});
    q.Close();
}

// Field rows go first, so a failure between the two statements leaves a template without fields
// and not fields without a template.
void DeleteTemplateRows(TIBSQL& q, int templateID)
{
    ExecSQLValues(q, QStringLiteral("Delete from TemplDet Where TemplateID=?"), {templateID});
    ExecSQLValues(q, QStringLiteral("Delete from Template Where TemplateID=?"), {templateID});
    q.Close();
}

// An empty layout is stored as NULL, so "no layout" has one form in the table. The identity is not
// checked: if no such row exists, the update changes nothing.
void StoreLayout(TIBSQL& q, int templateID, const QByteArray& layout)
{
    q.Close();
    q.SetSQLText(QStringLiteral("update Template set Layout = ? where TemplateID = ?"));
    if (layout.isEmpty())
        q.Params(0).Clear();
    else
        q.Params(0).SetAsBytes(layout);
    q.Params(1).SetAsInteger(templateID);
    q.ExecQuery();
    q.Close();
}

} // namespace TemplateStore

// FTemplateID must be set before InsertTemplateFields runs, because the row is written under it.
// With an empty name, type 9 gets identity 10 and the name from DefaultName. BuildLayout is not
// called here; the caller asks for the layout and stores it.
int TTemplateBuilder::CreateTemplate(TIBSQL& q, const QString& name, const QString& groupName)
{
    if (!name.isEmpty()) {
        FTemplateID = TemplateStore::NewTemplateID(q);
        InsertTemplateFields(q, name, groupName);
    } else {
        FTemplateID = DefaultIdentity();
        InsertTemplateFields(q, DefaultName(), groupName);
    }
    return FTemplateID;
}

QString TTemplateBuilder::DefaultName() const
{
    return TemplateStore::TypeName(FType);
}

// The empty result is what StoreLayout turns into NULL.
QByteArray TTemplateBuilder::BuildLayout(TIBSQL&)
{
    return {};
}

// Writes the template row alone, with the default switches 1, 1 and 0 of InsertTemplateRow. A
// builder with fields overrides this and has to write the template row as well.
void TTemplateBuilder::InsertTemplateFields(TIBSQL& q, const QString& name, const QString& groupName)
{
    TemplateStore::InsertTemplateRow(q, FTemplateID, FType, name, groupName);
}

// The previous factory is handed back so that a caller can put it in place again later. Passing an
// empty function uninstalls the current one, since CreateTemplateBuilder tests the slot before
// calling it.
TTemplateBuilderFactory SetTemplateBuilderFactory(TTemplateBuilderFactory factory)
{
    TTemplateBuilderFactory old = std::move(TemplateStoreDetail::BuilderFactory());
    TemplateStoreDetail::BuilderFactory() = std::move(factory);
    return old;
}

// The type is checked before anything else, so an installed factory is never asked for types 22,
// 24 and 25. A null result from the factory or from the default-layout builders moves on to the
// next choice, and the base builder at the end guarantees a non-null result.
std::unique_ptr<TTemplateBuilder> CreateTemplateBuilder(int type)
{
    if (!TemplateStore::HasDefaultLayout(type))
        throw EAssertionFailed(TemplateStoreText::UNSUPPORTED_TYPE.Text());
    if (TemplateStoreDetail::BuilderFactory())
        if (std::unique_ptr<TTemplateBuilder> builder = TemplateStoreDetail::BuilderFactory()(type))
            return builder;
    if (std::unique_ptr<TTemplateBuilder> builder = CreateDefaultLayoutBuilder(type))
        return builder;
    return std::make_unique<TTemplateBuilder>(type);
}

