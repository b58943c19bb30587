#include "ui/JobFormulaSearchForm.h"

#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
TNvSearchForm::TSearchSetup JobFormulaSearchSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("ANALYSISNO");
    s.NameField = QStringLiteral("DESCRIPTION");
    s.NoColumn = QStringLiteral("AnalysisNo");
    s.NameColumn = QStringLiteral("Description");
    s.FilterLine = 3;
    s.OrderLine = 4;
    s.NoOrder = QStringLiteral("order by AnalysisNo");
    s.NameOrder = QStringLiteral("order by Description");
    s.BlanksAsWildcard = false;
    s.SingleCharToName = false;
    s.NameFindsNumber = false;
    s.LineKeys = false;
    s.PassOnKeys = false;
    s.BareCondition = true;
    s.ConditionPrefix = QStringLiteral("suspended = 0 and ");
    s.LocateAfterFilter = false;
    s.OkOnEmptyList = true;
    return s;
}
} // namespace

TfrmSearchJob::TfrmSearchJob(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmSearchJob"), QStringLiteral("Search Job Formula"), JobFormulaSearchSetup(),
                    {QStringLiteral("select * "), QStringLiteral("from ProjectPriceAnalysis"), QStringLiteral("where"),
                     QStringLiteral("suspended = 0"), QStringLiteral("order by ANALYSISNO")},
                    QStringLiteral("Job No"), QStringLiteral("Description"))
{
    editNo->setObjectName(QStringLiteral("editFindPPANo"));
    editNo->setMaxLength(20);
    editName->setObjectName(QStringLiteral("editFindDescription"));
    editName->setMaxLength(240);
    AddColumn(QStringLiteral("ANALYSISNO"), QStringLiteral("Cost No."), 140);
    AddColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Cost Name"), 280);
    // Entering a find box empties that box (the other keeps its text).
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (ModalResult() == mrNone && isVisible() && (now == editNo || now == editName))
            now == editNo ? editNo->clear() : editName->clear();
    });
}

void TfrmSearchJob::LeaveOut(int analysisID)
{
    ReplaceBaseLine(2, QStringLiteral("where Id <> %1 and ").arg(analysisID));
}

void TfrmSearchJob::StartSearch(const QString& text)
{
    FSearchText = text;
    FSearchText.remove(QStringLiteral("\r\n"));
    if (Query.Active() && !Query.Locate(QStringLiteral("ANALYSISNO"), Variant(FSearchText), 0)) {
        Query.First();
        DBGrid1->SetOptions(DBGrid1->Options() & ~TDBGridOptions(dgAlwaysShowSelection));
    }
    editNo->setText(FSearchText);
}

void TfrmSearchJob::FormShow(QObject* sender)
{
    TNvSearchForm::FormShow(sender);
    // The find boxes' hints in the window's language.
    if (const auto* language = findChild<TLanguageForm*>(QString(), Qt::FindDirectChildrenOnly)) {
        editNo->setPlaceholderText(language->LanguageText(QStringLiteral("JobNoHint"), QStringLiteral("Job No")));
        editName->setPlaceholderText(language->LanguageText(QStringLiteral("DescriptionHint"), QStringLiteral("Description")));
    }
    editNo->setFocus();
    editNo->clear();
}
