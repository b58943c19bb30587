/*
 * Sets up the common search dialog for the ProjectCost table and adds its own seeding and focus
 * rule. StartSearch takes the caller's text and decides which box is to have the focus; FormShow,
 * run later, acts on that decision through FFocusNumber.
 */
#include "ui/ProjectCostSearchForm.h"

#include "core/PreferenceData.h"
#include "core/UtilityText.h"
#include "ui/NvDBGrid.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
TNvSearchForm::TSearchSetup ProjectCostSearchSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("PROJECTCOSTNO");
    s.NameField = QStringLiteral("DESCRIPTION");
    s.NoColumn = QStringLiteral("ProjectCostNo");
    s.NameColumn = QStringLiteral("Description");
    s.FilterLine = 3;
    s.OrderLine = 4;
    s.NoOrder = QStringLiteral("order by ProjectCostNo");
    s.NameOrder = QStringLiteral("order by Description");
    s.FocusGridOnMove = true;
    s.NameFindsNumber = false;
    s.PassOnKeys = false;
    s.BareCondition = true;
    s.SettingCollapsed = 21;
    s.SettingExpanded = 65;
    return s;
}
} // namespace

TfrmSearchProjectCost::TfrmSearchProjectCost(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmSearchProjectCost"), QStringLiteral("Labour Cost"), ProjectCostSearchSetup(),
                    {QStringLiteral("select * "), QStringLiteral("from ProjectCost"), QStringLiteral("where"),
                     QStringLiteral("1=1"), QStringLiteral("order by ProjectCostNo")},
                    QStringLiteral("Cost No."), QStringLiteral("Cost Name"))
{
    editNo->setObjectName(QStringLiteral("editFindCostNo"));
    editNo->setMaxLength(20);
    editName->setObjectName(QStringLiteral("editFindDescription"));
    editName->setMaxLength(240);
    AddColumn(QStringLiteral("PROJECTCOSTNO"), QStringLiteral("Cost No."), 140);
    AddColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Cost Name"), 280);
}

void TfrmSearchProjectCost::StartSearch(const QString& text)
{
    // Stored before the checks below, so SearchText answers even for a text that is not searched.
    FSearchText = GetLastLine(text);
    if (text == QLatin1String("'") || text == QLatin1String("%") || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('\r')))
        return;
    // With both switches on, "A" leads to the name box and "AB" to the number box; with either
    // switch off both lead to the number box.
    FFocusNumber = !(FSearchText.size() == 1 && TPreferenceData::GetAutoShowSearchForm() &&
                     TPreferenceData::GetAutoSearchFormOnDescription());
    // The number box takes an exact number without narrowing the list, which stays on it.
    Find(FSearchText);
}

void TfrmSearchProjectCost::FormShow(QObject* sender)
{
    TNvSearchForm::FormShow(sender);
    // every other row in the window's colour
    DBGrid1->RowColors().Colored = true;
    DBGrid1->RowColors().EvenRow = SchemeForm();
    QLineEdit* edit = FFocusNumber ? editNo : editName;
    // Nothing stays selected and the cursor stands behind the seeded text, so the next key adds to
    // it instead of replacing it.
    edit->setFocus();
    edit->deselect();
    edit->setCursorPosition(edit->text().size());
}
