#include "ui/BOMSearchForm.h"

#include <QtWidgets/QLineEdit>

namespace {
TNvSearchForm::TSearchSetup BOMSearchSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("BOMNO");
    s.NameField = QStringLiteral("DESCRIPTION");
    s.NoColumn = QStringLiteral("b.BOMNo");
    s.NameColumn = QStringLiteral("b.Description");
    s.FilterLine = 3;
    s.OrderLine = 4;
    s.NoOrder = QStringLiteral("order by b.BOMNo");
    s.NameOrder = QStringLiteral("order by b.Description");
    s.FocusGridOnMove = true;
    s.SettingCollapsed = 21;
    s.SettingExpanded = 65;
    return s;
}
} // namespace

TfrmSearchBOM::TfrmSearchBOM(QWidget* owner, const QString& condition, TIBTransaction* transaction, TIBDatabase* database)
    : TNvSearchForm(owner, QStringLiteral("frmSearchBOM"), QStringLiteral("Bill Of Material"), BOMSearchSetup(),
                    {QStringLiteral("select b.BOMID, b.BOMNO, b.DESCRIPTION, b.ITEMNO, i.ITEMDESCRIPTION from PRODBOM b"),
                     QStringLiteral("left join ITEM i on i.ITEMNO = b.ITEMNO"),
                     condition.trimmed().isEmpty() ? QStringLiteral("where 1=1") : condition, QString(),
                     QStringLiteral("order by b.BOMNo")},
                    QStringLiteral("BOM No."), QStringLiteral("Description"))
{
    editNo->setObjectName(QStringLiteral("editFindBOMNo"));
    editNo->setMaxLength(30);
    editName->setObjectName(QStringLiteral("editFindDescription"));
    editName->setMaxLength(125);
    AddColumn(QStringLiteral("BOMNO"), QStringLiteral("BOM No."), 120);
    AddColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"), 220);
    AddColumn(QStringLiteral("ITEMNO"), QStringLiteral("Item No."), 100);
    AddColumn(QStringLiteral("ITEMDESCRIPTION"), QStringLiteral("Item Description"), 200);
    Bind(database, transaction);
}

void TfrmSearchBOM::FindByDescription(const QString& text)
{
    // The typed text goes to the description box, whose filter narrows the list.
    editName->setText(text);
    editName->setCursorPosition(text.size());
}
