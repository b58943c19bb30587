#pragma once
// Model layout files for the template tests: a layout of the program carrying a mark, and the
// mark read back from a stored layout.

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "report/ReportData.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace testsupport {

// A layout file of the program (one page with a page header) whose variable "Model" holds the
// mark, as a designer saves one.
inline QByteArray ModelLayout(const QString& mark)
{
    TfrxReport r;
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* header = new TfrxPageHeader(page);
    header->SetName(QStringLiteral("PageHeader1"));
    header->SetHeight(40);
    r.Variables()->Add(QStringLiteral("Model"), QStringLiteral("'%1'").arg(mark));
    return r.SaveToString().toUtf8();
}

// The mark of the layout in the first column of the row the statement selects: "(none)"
// without a layout, "(no mark)" for a layout without one.
inline QString StoredModelMark(TIBDatabase& db, const QString& sql)
{
    TIBTransaction t;
    t.SetDefaultDatabase(&db);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&t);
    q.SetSQLText(sql);
    q.ExecQuery();
    QString mark = QStringLiteral("(none)");
    if (!q.Eof() && !q.Fields(0).IsNull()) {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(q.Fields(0).AsBytes()));
        mark = r.Variables()->Contains(QStringLiteral("Model")) ? r.Variables()->Value(QStringLiteral("Model")).toString()
                                                                 : QStringLiteral("(no mark)");
    }
    q.Close();
    t.Commit();
    return mark;
}

} // namespace testsupport
