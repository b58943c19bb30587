/*
 * Fits the common multi-row selection to labour costs by giving it the caption, the two search
 * columns and the statement to run.
 */
#include "ui/ProjectCostSelectionForm.h"

#include "core/ProjectResourceString.h"
#include "ui/NvLanguage.h"

#include <QtWidgets/QLineEdit>

TfrmProjectcostSelection::TfrmProjectcostSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                                   QStringList* resultList)
    : TfrmDataSelection(owner, database, transaction, resultList)
{
    setObjectName(QStringLiteral("frmProjectcostSelection"));
    SetCaption(QStringLiteral("Labour Cost"));
    // The prefix p is the alias of ProjectCost in BuildSQL; the two must change together.
    FNumberColumn = QStringLiteral("p.ProjectCostNo");
    FDescriptionColumn = QStringLiteral("p.Description");
    FLanguage->LoadLanguage();
    editFindItemNo->setPlaceholderText(ProjectResourceString::STR_COSTNO.Text());
    editFindItemDescription->setPlaceholderText(ProjectResourceString::STR_DESCRIPTION.Text());
}

// A cost whose Suspended is null counts as active, since coalesce turns null into 0.
void TfrmProjectcostSelection::BuildSQL()
{
    SQL = {QStringLiteral("select p.ProjectCostNo, p.Description "), QStringLiteral("from ProjectCost p"),
           QStringLiteral("Where coalesce(p.Suspended, 0) <> 1"), QStringLiteral("order by p.ProjectCostNo")};
}
