/*
 * Signs a clerk in to a seeded company and installs the program's services before each test, then
 * takes them down again. Many of these are program-wide, so whatever SetUp or a test installs must
 * be cleared in TearDown or the next test inherits it. Printing keeps the generator, the report
 * and the statement of the last report for the test to look at.
 */
#include "support/ReportProgramTest.h"

#include "support/OpenForms.h"

#include "core/CompanyData.h"
#include "core/UserPrivilage.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "reports/generator/ReportPriview.h"
#include "shell/ShowPageForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

namespace testsupport {

void ReportProgramTest::SetUp()
{
    ProgramCompanyTest::SetUp();
    // A new installation speaks Indonesian.
    Indonesian = std::make_unique<ScopedIndonesianMessages>();
    SeedCompany();
    AddUser(1, ClerkName(), 2);
    // The rights have to be committed before the Reload below, which comes once the clerk is the
    // current user.
    ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(ClerkRights())));
    SetCurrentUserID(1);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();
    MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
    SetMainWindowHandle(MainHandle);
    RegisterShowPageForms(CreateRegisterShowPage());
    // Earlier tests of the same binary may have registered a few classes of their own; a
    // second registration of a class is ignored, so every business object is registered here.
    RegisterBusinessObjects();
    RegisterForms();
    InstallReportFramework();
    InstallReportGenerator();
    RecordShownErrors(Errors);
}

void ReportProgramTest::TearDown()
{
    FreeCompanyData();
    SetApplicationExceptionHandler({});
    // The forms go while the main window and the clerk's privileges still exist.
    DeleteOpenForms();
    // ExportPreview leaves its asker installed, naming files in a folder already deleted.
    TfrmReportPriview::SetExportFileAsker({});
    SetReportPreviewService({});
    LastReport.reset();
    LastGenerator.reset();
    FreeRegisterShowPage();
    // Cleared before the window is unregistered, so the program never holds a dead handle.
    SetMainWindowHandle(0);
    UnregisterWindow(MainHandle);
    FreeUserPrivilage();
    Indonesian.reset();
    ProgramCompanyTest::TearDown();
}

// Each call replaces the last generator and report, so pointers into an earlier printout end here.
QStringList ReportProgramTest::Printed(TNvxReport& r)
{
    const QStringList rows = PrintReportDefinition(r.SaveDefinition(), Db.get(), LastGenerator, LastReport, LastSql);
    LastBodyColumns = LastGenerator->BodyColumnNames;
    return rows;
}

// The cell must match whole, after trimming; the first such row wins, and no match gives an empty
// list.
QStringList ReportProgramTest::RowWith(const QStringList& rows, const QString& cell)
{
    for (const QString& row : rows) {
        const QStringList cells = ReportRowCells(row);
        if (cells.contains(cell))
            return cells;
    }
    return {};
}

QStringList ReportProgramTest::Rows(const QString& sql)
{
    return RowsAfterCommit(*Db, *Tr, sql);
}

Currency ReportProgramTest::Sum(const QString& sql)
{
    // No row at all gives an empty string here, which counts as zero just like a null.
    const QString v = Rows(sql).value(0);
    if (v.isEmpty() || v == QLatin1String("<null>") || v == QLatin1String("null"))
        return Currency();
    return Currency::FromString(v);
}

} // namespace testsupport
