/*
 * Supplies the base record module with the statements, fields and checks for the PPACATEGORY
 * table. The checks run queries against the database and refuse by throwing; before a refused post
 * they first ask, through DoFocusedCtrl, for the name box to be focused.
 */
#include "projects/WpaCategoryDM.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "projects/LabourCostText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

// The parameter name passed after the where clause must match the :CategoryId inside it.
TdmWpaCategory::TdmWpaCategory(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                               int ownerMessage, int categoryID, int openMode)
    : TMasterRecordDM(owner, database, transaction, ownerHandle, ownerMessage, categoryID, openMode, -1,
                      {QStringLiteral("PPACATEGORY"), QStringLiteral("ID"), QStringLiteral("NAME"),
                       QStringLiteral("select * from PPACategory"), QStringLiteral("order by Name"),
                       QStringLiteral("where ID=:CategoryId"), QStringLiteral("CategoryId"),
                       QStringLiteral("select CategoryID from GETPPACATEGORYID"), {QStringLiteral("PPA_CATEGORY")}, -1, false})
{
}

void TdmWpaCategory::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("ID"))->SetRequired(true);
    TField* name = ds->AddField<TStringField>(QStringLiteral("NAME"), 60);
    name->SetDisplayLabel(STR_CATEGORYNAME.Text());
    ds->AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
    ds->AddField<TIntegerField>(QStringLiteral("IMPORTEDTRANSACTIONID"));
    // TRANSACTIONID and IMPORTEDTRANSACTIONID are read by the select but stand in neither list.
    SetWriteStatements({QStringLiteral("ID"), QStringLiteral("NAME")}, {QStringLiteral("NAME")});
}

void TdmWpaCategory::CheckBeforePost()
{
    TField* name = Field(QStringLiteral("NAME"));
    // Trimmed for the test only, so a name made of blanks is refused too.
    if (name->AsString().trimmed().isEmpty()) {
        DoFocusedCtrl(1);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_CATEGORYNAME.Text()}));
    }
    // The record's own row is left out: category 5 may keep its name, but the same name on row 8
    // refuses the post.
    if (Exists(QStringLiteral("select ID from PPACategory where Name = ? and ID <> ?"), {name->AsString(), CurrentKey()})) {
        DoFocusedCtrl(1);
        throw Exception(DuplicateMessage());
    }
}

void TdmWpaCategory::CheckBeforeDelete()
{
    // A single price analysis that refers to the category is enough to refuse.
    if (Exists(QStringLiteral("Select Id from PROJECTPRICEANALYSIS where PPACATEGORYID = ?"), {CurrentKey()}))
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {Name()}) + QLatin1Char('.') + MSG_TRANSACTIONS_EXIST.Text());
}

QString TdmWpaCategory::DuplicateMessage() const
{
    return LabourCostText::CATEGORY_EXISTS.Text();
}
