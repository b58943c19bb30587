#include "dbadmin/DbCreate.h"
#include "dbadmin/AccessCompare.h"
#include "dbadmin/DbAdminText.h"
#include "dbadmin/IncompleteMark.h"
#include "dbadmin/MetadataComparer.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/financial/CustomFSUnit.h"
#include "reports/financial/FinancialReportText.h"
#include "core/CompanyServices.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtWidgets/QProgressBar>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcDbCreate, "kestrova.dbadmin.create")

using namespace DbAdminText;
namespace DbCreateDetail {}
using namespace DbCreateDetail;

namespace DbCreateDetail {

void Exec(TIBSQL& q, const QString& sql)
{
    q.Close();
    q.SetSQLText(sql);
    q.ExecQuery();
    q.Close();
}

// The file part of a database name: the text after the server part, for a name whose first
// ':' is not a one-letter drive.
QString LocalFileOf(const QString& databaseName)
{
    const int colon = int(databaseName.indexOf(QLatin1Char(':')));
    return colon < 0 ? databaseName : QString();
}

void ConnectWith(TIBDatabase* db, const QString& user, const QString& password)
{
    db->Params().clear();
    db->Params() << QStringLiteral("USER_NAME=") + user << QStringLiteral("PASSWORD=") + password;
    // Connected for the creation only: the main data module registers no event listener
    // for a connection tagged -1.
    const int tag = Tag(db);
    SetTag(db, -1);
    try {
        db->Open();
    } catch (...) {
        SetTag(db, tag);
        throw;
    }
    SetTag(db, tag);
}


} // namespace DbCreateDetail

QString ConnectionPassword(const TDBInfo& info)
{
    return info.ServerPassword.isEmpty() ? QString() : DecryptDBPassword(info.ServerPassword);
}

QString GetInitialSupervisorPassword()
{
    try {
        return ReadKeySetting(QStringLiteral("NewCompany"), QStringLiteral("SupervisorPassword"));
    } catch (const Exception&) {
        return QString();
    }
}

void InsertNativeBranchCode(TIBSQL& statement)
{
    const QUuid guid = QUuid::createUuid();
    if (guid.isNull())
        return;
    const qint64 code = std::llabs(qint64(qint32(guid.data1)));
    statement.Close();
    statement.SetSQLText(QStringLiteral("insert into BRANCHCODES (BranchCode, BranchName, IsNative) values (:Code, :Name, 1)"));
    statement.ParamByName(QStringLiteral("Code")).SetAsString(QString::number(code));
    statement.ParamByName(QStringLiteral("Name")).SetAsString(QStringLiteral("< Branch Name >"));
    statement.ExecQuery();
    statement.Close();
}

namespace DbCreateDetail {

struct TTaxRow { int id; const char* code; QString name; };

void InsertTaxRows(TIBSQL& statement, const QString& table, const std::vector<TTaxRow>& rows)
{
    statement.Close();
    statement.SetSQLText(QStringLiteral("insert into %1 (ID, TAXCODE, TAXNAME) values(:ID, :TAXCODE, :TAXNAME)").arg(table));
    for (const TTaxRow& r : rows) {
        statement.ParamByName(QStringLiteral("ID")).SetAsInteger(r.id);
        statement.ParamByName(QStringLiteral("TAXCODE")).SetAsString(QString::fromLatin1(r.code));
        statement.ParamByName(QStringLiteral("TAXNAME")).SetAsString(r.name);
        statement.ExecQuery();
        statement.Close();
    }
}

QString Dash(const QString& a, const QString& b)
{
    return a + QStringLiteral(" - ") + b;
}

} // namespace DbCreateDetail

void TTaxType::InsertIncomingTaxTypes(TIBSQL& statement)
{
    const QString dn = STR_TAX_PEROLEHANDN, pm = STR_TAX_PMTIDAKDAPATDIKREDITKAN;
    InsertTaxRows(statement, QStringLiteral("TAXTYPE_IN"), {
        {3, "11", STR_TAX_IMPORBKP},
        {6, "12", STR_TAX_IMPORBKP.Text() + QStringLiteral(" Tidak Berwujud")},
        {4, "13", STR_TAX_JKPLUARPABEAN},
        {1, "21", Dash(dn, STR_TAX_BUKANPEMUNGUTPPN)},
        {2, "31", Dash(pm, STR_TAX_BUKANPEMUNGUTPPN)},
        {7, "23", Dash(dn, STR_TAX_PEMUNGUTPPN)},
        {8, "24", Dash(dn, STR_TAX_DPPNILAILAIN)},
        {9, "26", Dash(dn, STR_TAX_PENYERAHANLAINNYA)},
        {10, "29", Dash(dn, STR_TAX_PENYERAHANAKTIVA)},
        {11, "32", pm + QStringLiteral(" - Pemungut Bendaharawan Pemerintah")},
        {12, "33", Dash(pm, STR_TAX_PEMUNGUTPPN)},
        {13, "34", Dash(pm, STR_TAX_DPPNILAILAIN)},
        {14, "36", Dash(pm, STR_TAX_PENYERAHANLAINNYA)},
        {15, "37", Dash(pm, STR_TAX_PPNTIDAKDIPUNGUT)},
        {16, "38", Dash(pm, STR_TAX_PPNDIBEBASKAN)},
        {17, "39", Dash(pm, STR_TAX_PENYERAHANAKTIVA)},
    });
}

void TTaxType::InsertOutgoingTaxTypes(TIBSQL& statement)
{
    InsertTaxRows(statement, QStringLiteral("TAXTYPE_OUT"), {
        {1, "1", STR_TAX_BUKANPEMUNGUTPPN},
        {8, "2", QStringLiteral("Pemungut Bendaharawan Pemerintah")},
        {3, "3", STR_TAX_PEMUNGUTPPN},
        {4, "4", STR_TAX_DPPNILAILAIN},
        {9, "5", QStringLiteral("Pajak diDeemed")},
        {5, "6", STR_TAX_PENYERAHANLAINNYA},
        {2, "7", STR_TAX_PPNTIDAKDIPUNGUT},
        {6, "8", STR_TAX_PPNDIBEBASKAN},
        {7, "9", STR_TAX_PENYERAHANAKTIVA},
        {10, "01", QStringLiteral("Ekspor BKP Berwujud")},
        {11, "02", QStringLiteral("Ekspor BKP Tidak Berwujud")},
        {12, "03", QStringLiteral("Ekspor JKP")},
    });
}

void InsertDefaultTaxTypes(TIBSQL& statement)
{
    TTaxType t;
    t.InsertIncomingTaxTypes(statement);
    t.InsertOutgoingTaxTypes(statement);
}

void TdbCreate::StepProgress()
{
    if (FProgressBar)
        FProgressBar->setValue(FProgressBar->value() + 1);
}

QStringList TdbCreate::SchemaStatements(const QString& scriptName)
{
    QStringList lines, statements;
    LoadTextFileLines(lines, QCoreApplication::applicationDirPath() + QLatin1Char('/') + scriptName);
    SplitSQLScript(lines, statements);
    return statements;
}

void TdbCreate::RunSchemaScript(const QString& scriptName, TIBTransaction& transaction, TIBSQL& statement)
{
    RunStatements(SchemaStatements(scriptName), transaction, statement);
}

void TdbCreate::MarkFirst(QStringList& statements, TIBTransaction& transaction, TIBSQL& statement)
{
    static const QRegularExpression marks(QStringLiteral("^CREATE\\s+TABLE\\s+UPGRADE\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    qsizetype at = 0;
    while (at < statements.size() && !marks.match(statements.at(at)).hasMatch())
        ++at;
    // A structure without the table has no place for the mark.
    if (at == statements.size())
        return;
    if (!transaction.InTransaction())
        transaction.StartTransaction();
    try {
        Exec(statement, statements.at(at));
        transaction.Commit();
        // A file stopped between the two commits holds the one empty table: no company.
        transaction.StartTransaction();
        const bool check = statement.ParamCheck();
        statement.SetParamCheck(true);
        WriteIncompleteMark(statement);
        statement.SetParamCheck(check);
        transaction.Commit();
    } catch (const Exception& e) {
        ShowMessage(e.Message());
        if (transaction.InTransaction())
            transaction.Rollback();
        throw Exception(STR_ERROR_CREATE_SCHEMA.Text());
    }
    statements.removeAt(at);
}

void TdbCreate::RunStatements(const QStringList& statements, TIBTransaction& transaction, TIBSQL& statement)
{
    THourGlass hourGlass;
    if (FProgressBar) {
        FProgressBar->setMaximum(int(statements.size()));
        FProgressBar->setValue(0);
        FProgressBar->show();
    }
    if (!transaction.InTransaction())
        transaction.StartTransaction();
    for (int i = 0; i < statements.size(); ++i) {
        QCoreApplication::processEvents();
        const QString& s = statements.at(i);
        if (IsScriptTransactionDirective(s))
            continue;
        try {
            Exec(statement, s);
        } catch (const Exception& e) {
            ShowMessage(e.Message());
            if (transaction.InTransaction())
                transaction.Rollback();
            if (FProgressBar)
                FProgressBar->hide();
            throw Exception(STR_ERROR_CREATE_SCHEMA.Text());
        }
        StepProgress();
        if (i % 200 == 0 && transaction.InTransaction()) {
            transaction.Commit();
            transaction.StartTransaction();
        }
    }
    try {
        if (transaction.InTransaction())
            transaction.Commit();
    } catch (const Exception&) {
    }
    if (FProgressBar)
        FProgressBar->hide();
}

void TdbCreate::WriteDefaults(TIBSQL& statement, TIBTransaction& transaction)
{
    using namespace ProjectResourceString;
    Exec(statement, QStringLiteral("SET GENERATOR WAREHOUSE_GEN TO -1"));
    Exec(statement, QStringLiteral("Insert Into WareHS (Name) Values ('CENTRE')"));
    StepProgress();
    InsertNativeBranchCode(statement);
    StepProgress();

    statement.SetSQLText(QStringLiteral(
        "insert into Company (CompanyNo, Reserved2, Reserved3, DefaultPeriodPP, DefaultPeriodYYYY, TaxDate, TaxationNumber) "
        "values (0, :Version, 'AVERAGE', extract(month from current_date), extract(year from current_date), current_date, 1)"));
    statement.ParamByName(QStringLiteral("Version")).SetAsString(ProgramVersionText());
    statement.ExecQuery();
    statement.Close();
    statement.SetSQLText(QStringLiteral("Update Company set ItemDimLength = :L, ItemDimWidth = :W, ItemDimHeight = :H, "
                                        "PrefixItemDimension = :P Where CompanyNo = 0"));
    statement.ParamByName(QStringLiteral("L")).SetAsString(STR_LENGTH.Text() + QStringLiteral(" (L)"));
    statement.ParamByName(QStringLiteral("W")).SetAsString(STR_WIDTH.Text() + QStringLiteral(" (W)"));
    statement.ParamByName(QStringLiteral("H")).SetAsString(STR_HEIGHT.Text() + QStringLiteral(" (H)"));
    statement.ParamByName(QStringLiteral("P")).SetAsString(QStringLiteral("LxWxH"));
    statement.ExecQuery();
    statement.Close();
    StepProgress();

    // The supervisor's password is kept only as its salted hash.
    statement.SetSQLText(QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, UserPassword) "
                                        "values (0, 'SUPERVISOR', 0, 'Supervisor', :Password)"));
    statement.ParamByName(QStringLiteral("Password")).SetAsString(HashUserPassword(GetInitialSupervisorPassword()));
    statement.ExecQuery();
    statement.Close();
    Exec(statement, QStringLiteral("update Users set ExtractData = 1, ImportData = 1 where UserID = 0"));
    StepProgress();

    if (const TDefaultTemplatesCreator& create = DefaultTemplatesCreator())
        create(FDatabase, &transaction);
    else
        qCInfo(lcDbCreate) << "No printed-form template module is installed: the new company gets no default templates";
    StepProgress();

    TIBSQL second;
    second.SetDatabase(FDatabase);
    second.SetTransaction(&transaction);
    TCustomFS fs(&statement, &second);
    fs.SetProgressBar(nullptr);
    // The default layouts are titled in the language the company is made in, as their lines are.
    fs.SetBalanceSheetTitle(STR_BALANCESHEET.Text());
    fs.SetIncomeStatementTitle(FinancialReportText::INCOME_STATEMENT_TITLE.Text());
    fs.SetAccountDetail(false);
    fs.SetIsDefault(1);
    fs.BuildBalanceSheet(6);
    fs.BuildIncomeStatement(1);
    fs.BuildCashFlowDirect(6);
    StepProgress();

    InsertDefaultTaxTypes(statement);
    StepProgress();
}

void TdbCreate::RemoveHalfMadeDatabase(const QString& fileName)
{
    try {
        if (FDatabase->Connected()) {
            FDatabase->DropDatabase();
            return;
        }
    } catch (const Exception& e) {
        qCWarning(lcDbCreate) << "Could not drop the half-made database" << fileName << e.Message();
    }
    const QString local = LocalFileOf(fileName);
    if (!local.isEmpty() && QFile::exists(local))
        QFile::remove(local);
}

bool TdbCreate::CreateDatabase(TIBDatabase* connection, const QString& fileName, bool skipDefaults, const TDBInfo& info)
{
    const QString script = GetDataSQLFileName();
    if (!QFile::exists(script))
        throw Exception(STR_NOT_FOUND.Text().replace(QStringLiteral("%s"), QStringLiteral("File ") + script));

    FDatabase = connection;
    if (FDatabase->Connected())
        FDatabase->Close();
    const QString databaseName = AddPortToServer(fileName, info.Port);
    FDatabase->SetDatabaseName(databaseName);
    const QString user = info.ServerUser;
    const QString password = ConnectionPassword(info);

    THourGlass hourGlass;
    // A file on this computer that exists already is never touched.
    const QString local = LocalFileOf(databaseName);
    if (!local.isEmpty() && QFileInfo::exists(local)) {
        hourGlass.Restore();
        throw Exception(STR_DATABASE_EXISTS.Text());
    }
    FDatabase->Params().clear();
    FDatabase->Params() << QStringLiteral("USER_NAME=") + user << QStringLiteral("PASSWORD=") + password;
    try {
        FDatabase->CreateDatabase(info.PageSize > 0 ? info.PageSize : 8192);
    } catch (const EIBError& e) {
        const QString upper = e.Message().toUpper();
        if (upper.contains(QLatin1String("DATABASE OR FILE EXISTS")) || upper.contains(QLatin1String("FILE EXISTS"))) {
            hourGlass.Restore();
            throw Exception(STR_DATABASE_EXISTS.Text());
        }
        if (upper.contains(QLatin1String("CANNOT FIND THE PATH")) || upper.contains(QLatin1String("NO SUCH FILE OR DIRECTORY"))) {
            hourGlass.Restore();
            throw Exception(STR_FOLDER_NOT_FOUND.Text());
        }
        throw;
    }

    // From here on the file exists: any failure removes it again.
    try {
        FDatabase->Close();
        ConnectWith(FDatabase, user, password);

        TIBTransaction transaction;
        transaction.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        transaction.SetDefaultDatabase(FDatabase);
        TIBSQL statement;
        statement.SetDatabase(FDatabase);
        statement.SetTransaction(&transaction);
        statement.SetParamCheck(false);
        QStringList statements = SchemaStatements(QStringLiteral("Data.SQL"));
        MarkFirst(statements, transaction, statement);
        RunStatements(statements, transaction, statement);
        statement.SetParamCheck(true);

        if (FProgressBar) {
            FProgressBar->setMaximum(8);
            FProgressBar->setValue(0);
            FProgressBar->show();
        }
        transaction.StartTransaction();
        if (!skipDefaults) {
            try {
                WriteDefaults(statement, transaction);
            } catch (...) {
                hourGlass.Restore();
                if (transaction.InTransaction())
                    transaction.Rollback();
                throw;
            }
        }
        transaction.Commit();
        if (!skipDefaults) {
            TNvMetadata metadata(FDatabase, &transaction);
            metadata.StoreFile(script);
            if (transaction.InTransaction())
                transaction.Commit();
        }
        // Whole: the creation's last step takes its mark away, unless the file goes on being made.
        if (!LeaveIncompleteMark) {
            transaction.StartTransaction();
            ClearIncompleteMark(statement);
            transaction.Commit();
        }
        statement.SetTransaction(nullptr);
        statement.SetDatabase(nullptr);
        transaction.SetDefaultDatabase(nullptr);

        FDatabase->Close();
        ConnectWith(FDatabase, user, password);
    } catch (...) {
        if (FProgressBar)
            FProgressBar->hide();
        RemoveHalfMadeDatabase(databaseName);
        throw;
    }
    StepProgress();
    hourGlass.Restore();
    if (FProgressBar)
        FProgressBar->hide();
    return true;
}
