#include "ui/JobFormulaSearchForm.h"

namespace {
TNvSearchForm::TSearchSetup JobFormulaSearchSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("ANALYSISNO");
    s.NameField = QStringLiteral("DESCRIPTION");
    s.NoColumn = QStringLiteral("AnalysisNo");
    s.NameColumn = QStringLiteral("Description");
    s.FilterLine = 2;
    s.OrderLine = 3;
    s.NoOrder = QStringLiteral("order by AnalysisNo");
    s.NameOrder = QStringLiteral("order by Description");
    s.BlanksAsWildcard = false;
    s.SingleCharToName = false;
    return s;
}
} // namespace

TfrmSearchJob::TfrmSearchJob(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmSearchJob"), QStringLiteral("Search Job Formula"), JobFormulaSearchSetup(),
                    {QStringLiteral("select * from ProjectPriceAnalysis"), QStringLiteral("where suspended = 0"), QString(),
                     QStringLiteral("order by ANALYSISNO")},
                    QStringLiteral("Job No"), QStringLiteral("Description"))
{
    editNo->setObjectName(QStringLiteral("editFindPPANo"));
    editNo->setMaxLength(20);
    editName->setObjectName(QStringLiteral("editFindDescription"));
    editName->setMaxLength(240);
    AddColumn(QStringLiteral("ANALYSISNO"), QStringLiteral("Cost No."), 140);
    AddColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Cost Name"), 280);
}

void TfrmSearchJob::LeaveOut(int analysisID)
{
    ReplaceBaseLine(1, QStringLiteral("where Id <> %1 and suspended = 0").arg(analysisID));
}
