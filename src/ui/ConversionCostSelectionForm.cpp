/*
 * Two variants of the multi-row selection form, one for conversion costs and one for items. Each
 * constructor names the columns the find boxes work on, and BuildSQL supplies the query in four
 * parts: select, from, where and order. The column names carry the table alias of that query (e or
 * i), so an alias changed in one place must be changed in the other.
 */
#include "ui/ConversionCostSelectionForm.h"

#include "core/ProjectResourceString.h"
#include "ui/NvLanguage.h"

#include <QtWidgets/QLineEdit>

namespace PRS = ProjectResourceString;

TfrmConversionCostSelection::TfrmConversionCostSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                                         QStringList* resultList)
    : TfrmDataSelection(owner, database, transaction, resultList)
{
    setObjectName(QStringLiteral("frmConversionCostSelection"));
    SetCaption(QStringLiteral("Convertion Cost"));
    FNumberColumn = QStringLiteral("e.ExpenseNo");
    FDescriptionColumn = QStringLiteral("e.ExpenseName");
    FLanguage->LoadLanguage();
    editFindItemNo->setPlaceholderText(PRS::STR_COSTNO.Text());
    editFindItemDescription->setPlaceholderText(PRS::STR_DESCRIPTION.Text());
}

void TfrmConversionCostSelection::BuildSQL()
{
    // A null in Suspended is read as 0, so such a cost is offered too.
    SQL = {QStringLiteral("select e.ExpenseNo, e.ExpenseName "), QStringLiteral("from ProdExpense e"),
           QStringLiteral("Where coalesce(e.Suspended, 0) <> 1"), QStringLiteral("order by e.ExpenseNo")};
}

TfrmItemProdSelection::TfrmItemProdSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                             QStringList* resultList)
    : TfrmDataSelection(owner, database, transaction, resultList)
{
    setObjectName(QStringLiteral("frmItemProdSelection"));
    SetCaption(QStringLiteral("Item"));
    FNumberColumn = QStringLiteral("i.ItemNo");
    FDescriptionColumn = QStringLiteral("i.ItemDescription");
    FLanguage->LoadLanguage();
    editFindItemNo->setPlaceholderText(PRS::strItemNo.Text());
    editFindItemDescription->setPlaceholderText(PRS::STR_DESCRIPTION.Text());
}

void TfrmItemProdSelection::BuildSQL()
{
    SQL = {QStringLiteral("select i.ItemNo, i.ItemDescription "), QStringLiteral("from Item i"),
           QStringLiteral("Where (i.Suspended <> 1) and (i.ItemType = 0) and (i.Rgt - i.Lft = 1) and ((i.IsRoot = 0) or (i.IsRoot is "
                          "Null))"),
           QStringLiteral("order by i.ItemNo")};
}
