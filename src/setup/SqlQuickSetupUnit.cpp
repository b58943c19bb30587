/*
 * Builds the select statements behind the quick setup's choices, where UNION adds made-up rows
 * with negative keys to the stored ones. UNION matches columns by position, so both halves must
 * list the same columns in the same order, and the casts give the made-up values their types. Code
 * that takes a chosen key must not treat a negative one as a stored record.
 */
#include "setup/SqlQuickSetupUnit.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"

// The captions go into the statements as literals through the one quoting routine, so a
// translated caption with a quote in it cannot change the statement.

QString TSqlCurrency::GetSQL() const
{
    QString sql;
    // In basic mode the list holds stored currencies only, without the row for a new one.
    if (!FBasicMode)
        sql = QStringLiteral("select cast(-1 as Integer) CURRENCYID, cast(%1 as varchar(20)) CURRENCYNAME, "
                             "cast(0 as numeric(18,4)) EXCHANGERATE from ABS(1) UNION ")
                  .arg(QuotedSQLStr(ProjectResourceString::STR_NEWCURRENCY.Text()));
    return sql + QStringLiteral("select CURRENCYID, CURRENCYNAME, EXCHANGERATE from CURRENCY");
}

QString TSqlTax::GetSQL() const
{
    // Seven columns on each side; a field added to one half needs its counterpart in the other, or
    // the statement is refused.
    return QStringLiteral("select cast(-1 as Integer) TaxID, cast('' as varchar(30)) TAXGLACCOUNT, cast(%1 as "
                          "varchar(30)) TAXNAME, cast(0 as numeric(18,4)) RATE, cast('' as char(1)) TAXCODE, "
                          "cast('' as VARCHAR(30)) TAXDESCRIPTION , cast('' as VARCHAR(30)) PTAXGLACCOUNT from "
                          "ABS(1) UNION select  TAXID, TAXGLACCOUNT, TAXNAME, RATE, TAXCODE, TAXDESCRIPTION, "
                          "PTAXGLACCOUNT  from TAX ")
        .arg(QuotedSQLStr(ProjectResourceString::STR_NEWTAX.Text()));
}

QString TSqlCustType::GetSQL() const
{
    return QStringLiteral("select cast(-1 as Integer) CUSTOMERTYPEID, cast(%1 as varchar(40))TYPENAME from ABS(1) "
                          "UNION select CUSTOMERTYPEID, TYPENAME from CUSTTYPE ")
        .arg(QuotedSQLStr(ProjectResourceString::STR_NEWCUSTOMERTYPE.Text()));
}

QString TSqlTerm::GetSQL() const
{
    QString sql;
    // The caption is cut to 20 characters to fit the VARCHAR(20) cast, and before quoting, so the
    // cut cannot take off the closing quote.
    if (FWithNewRow)
        sql = QStringLiteral("select cast(-1 as Integer)TERMID, cast('' as varchar(20)) DISCPC, cast(0 as smallint) "
                             "DISCDAYS, cast(0 as smallint) NETDAYS, cast(%1 as VARCHAR(20)) TERMNAME, cast(0 as "
                             "smallint) COD from ABS(1) UNION ")
                  .arg(QuotedSQLStr(ProjectResourceString::STR_NEWTERM.Text().left(20)));
    return sql + QStringLiteral("select TERMID, DISCPC, DISCDAYS, NETDAYS, TERMNAME, COD from TERMOPMT ");
}

QString TSqlWarehouse::GetSQL() const
{
    // Here -2 is the new entry and -1 the fixed SPLIT row, unlike the other lists, where -1 means
    // new.
    return QStringLiteral("Select cast(-2 as Integer) wareHouseID, cast(%1 as varchar(20)) Name, cast('' as "
                          "varchar(40)) description from ABS(1) UNION Select cast(-1 as Integer) wareHouseID, "
                          "cast('SPLIT' as varchar(20)) Name, cast('' as varchar(40)) description from ABS(1) UNION "
                          "Select wareHouseID, name, description from Warehs")
        .arg(QuotedSQLStr(ProjectResourceString::STR_NEWWH.Text()));
}
