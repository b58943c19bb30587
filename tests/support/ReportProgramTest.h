#pragma once
// The program side of every report test: a new installation speaking Indonesian, a signed-in
// clerk with the test's rights, the main window, the pages, the business objects, the forms the
// test registers and the report generator installed. A report of a class is built as the
// program builds it and printed by the generator; what it prints is compared with plain SQL.

#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/ReportPrintout.h"

#include "report/Report.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <memory>

namespace testsupport {

class ReportProgramTest : public ProgramCompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the test writes into the company before the clerk signs in.
    virtual void SeedCompany() {}
    // The rights of the signed-in clerk (a USERS update's SET list).
    virtual const char* ClerkRights() const = 0;
    virtual QString ClerkName() const { return QStringLiteral("BUDI"); }
    // The forms the program registers at start that the test's reports and windows need.
    virtual void RegisterForms() = 0;

    // The report of the class with its dates, built as the program builds it.
    template <class T>
    std::unique_ptr<TNvxReport> Report(TDateTime from, TDateTime to)
    {
        auto r = ReportClassOf<T>().Create(false);
        r->Definition().SetDate("PARAMDATE1", from);
        r->Definition().SetDate("PARAMDATE2", to);
        return r;
    }
    // The printed report, one text line per band row, quotes taken away (the generator's
    // statement in LastSql, its body columns in LastBodyColumns).
    QStringList Printed(TNvxReport& r);
    // The printed row that holds the text as one of its cells.
    static QStringList RowWith(const QStringList& rows, const QString& cell);
    // Committed values as text.
    QStringList Rows(const QString& sql);
    // The first value of the statement's first row as an amount (none or null is 0).
    Currency Sum(const QString& sql);
    static Currency Amount(const QString& text) { return Currency::FromString(text.isEmpty() ? QStringLiteral("0") : text); }
    static Currency Amount(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    // The amount as the reports print it with a new installation's settings.
    static QString Money(Currency c) { return ReportMoney(c); }
    static TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

    std::unique_ptr<ScopedIndonesianMessages> Indonesian;
    QString LastSql;
    QStringList LastBodyColumns;
    QStringList Errors;
    QWidget Main;
    HWND MainHandle = 0;
    std::unique_ptr<TfrxReport> LastReport;
    std::unique_ptr<TNvReportGenerator> LastGenerator;
};

} // namespace testsupport
