/*
 * Finds the stored layout for a printed purchase return or its VAT note and builds a report from
 * it that is ready to be prepared. LoadReturnReport gets the template id from ResolveTemplateID,
 * reads the layout bytes and loads them, and only then binds the databases and sets the variables,
 * because the database objects are children of the report that come with the layout.
 */
#include "purchase/DebitMemo.h"

#include "purchase/DebitMemoText.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/EntryLookups.h"

int TDebitMemo::ResolveTemplateID(TIBDatabase* database, TIBTransaction* transaction, bool isNotaRetur, int returnID,
                                  int templateID)
{
    if (templateID > 0)
        return templateID;
    return ReadOnTransaction(database, transaction, [&](TIBSQL& q) {
        if (isNotaRetur) {
            const int def = SelectInteger(q, QStringLiteral("select first 1 TEMPLATEID from TEMPLATE where ISDEFTEMPLATE = 1 "
                                                            "and TEMPLATETYPE = 26 order by TEMPLATEID"));
            if (def > 0)
                return def;
            return SelectInteger(q, QStringLiteral("select first 1 TEMPLATEID from TEMPLATE where TEMPLATETYPE = 26 order "
                                                   "by TEMPLATEID"));
        }
        // The return id matters only on this path; the note's template is looked up without regard
        // to the return.
        return SelectInteger(q, QStringLiteral("select TEMPLATEID from APRETURN where APRETURNID = ?"), {returnID});
    });
}

std::unique_ptr<TfrxReport> TDebitMemo::LoadReturnReport(TIBDatabase* database, TIBTransaction* transaction,
                                                         bool isNotaRetur, int returnID, int templateID)
{
    const int id = ResolveTemplateID(database, transaction, isNotaRetur, returnID, templateID);
    // Only the note is refused here. A return whose template id is 0 goes on, matches no template
    // row and yields a report without a layout that still carries both variables.
    if (id <= 0 && isNotaRetur)
        throw Exception(Format(DebitMemoText::CREATE_TEMPLATE_FIRST.Text(), {DebitMemoText::NOTA_RETUR.Text()}));
    const QByteArray layout = ReadOnTransaction(database, transaction, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select LAYOUT from TEMPLATE where TEMPLATEID = ?"), {id});
        QByteArray bytes;
        if (!q.Eof() && !q.Fields(0).IsNull())
            bytes = q.Fields(0).AsBytes();
        return bytes;
    });
    auto report = std::make_unique<TfrxReport>();
    // A missing row, a null LAYOUT and a blank one all arrive here as blank bytes, and loading is
    // then skipped.
    if (!layout.trimmed().isEmpty())
        report->LoadFromString(QString::fromUtf8(layout));
    // Every database of the layout reads through the return's connection.
    for (TfrxIBXDatabase* db : report->findChildren<TfrxIBXDatabase*>())
        db->SetDatabase(database);
    report->Variables()->SetValue(QStringLiteral("MaxInvDet"), InventoryLinesPerPage());
    report->Variables()->SetValue(QStringLiteral("APReturnID"), returnID);
    return report;
}
