#pragma once
// What the tests of the default printed-form layouts share: a company given its default
// templates, rows and values read from it, the template of a type, and a stored layout loaded
// into a report.

#include "support/CompanyFixture.h"
#include "dbadmin/DbAdminFixture.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "templates/TemplatesDM.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

namespace testsupport {

class TemplateLayoutTest : public CompanyTest {
protected:
    // The default templates of a new company, committed.
    void CreateDefaults()
    {
        CreateCompanyDefaultTemplates(Db.get(), Tr.get());
        Tr->Commit();
        Tr->StartTransaction();
    }
    QStringList Q(const QString& sql) { return dbadmintest::Rows(*Db, sql); }
    QString S(const QString& sql) { return dbadmintest::Scalar(*Db, sql); }
    // The first template of the type.
    int TemplateOf(int type)
    {
        return S(QStringLiteral("select min(TemplateID) from Template where TemplateType=%1").arg(type)).toInt();
    }
    // The stored layout of a template loaded into a report; a template without one fails.
    void LoadLayout(int templateID, TfrxReport& report)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID=%1").arg(templateID));
        q.ExecQuery();
        ASSERT_FALSE(q.Eof());
        ASSERT_FALSE(q.Fields(0).IsNull());
        const QByteArray bytes = q.Fields(0).AsBytes();
        q.Close();
        report.LoadFromString(QString::fromUtf8(bytes));
    }
    // A memo named "MemoPlaced" printing the variable, placed on the report's page heading as the
    // user places one; null when the report has no page heading.
    static TfrxMemoView* PlaceVariableOnHeading(TfrxReport& report, const QString& variable)
    {
        auto* heading = qobject_cast<TfrxBand*>(report.FindObject(QStringLiteral("PageHeader1")));
        if (!heading)
            return nullptr;
        auto* memo = new TfrxMemoView(heading);
        memo->SetName(QStringLiteral("MemoPlaced"));
        memo->SetText(QStringLiteral("[%1]").arg(variable));
        memo->SetWidth(200);
        memo->SetHeight(15);
        return memo;
    }
    // The printed text is the value the database holds: a number compared as one (thousands
    // separators aside), anything else as the text.
    static void ExpectPrintedAs(const QString& printed, const QString& source)
    {
        bool isNumber = false;
        const double value = source.toDouble(&isNumber);
        if (isNumber)
            EXPECT_DOUBLE_EQ(QString(printed).remove(u',').toDouble(), value) << printed.toStdString();
        else
            EXPECT_EQ(printed, source);
    }
    // The data fields the report's variables read that its queries do not return (columns: the
    // upper-case column names by upper-case query name), as "variable = <query."FIELD">".
    static QStringList UnknownVariableFields(TfrxReport& report, const QMap<QString, QSet<QString>>& columns)
    {
        static const QRegularExpression field(QStringLiteral("<(\\w+)\\.\"(\\w+)\">"));
        QStringList unknown;
        TfrxVariables* v = report.Variables();
        for (int i = 0; i < v->Count(); ++i)
            for (auto it = field.globalMatch(v->Items(i).Value.toString()); it.hasNext();) {
                const auto m = it.next();
                if (!columns.value(m.captured(1).toUpper()).contains(m.captured(2).toUpper()))
                    unknown << v->Items(i).Name + QStringLiteral(" = ") + m.captured(0);
            }
        return unknown;
    }
};

} // namespace testsupport
