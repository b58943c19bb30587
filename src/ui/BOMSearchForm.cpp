/*
 * Builds a search dialog over ProdBOM with three find boxes (number, item, description) and hands
 * the chosen bill back to an editing form. BOMSearchSetup and BOMSearchLines give the base form
 * its column names and a four-line SQL text, which the constructors may extend before OpenQuery
 * runs. A constructor then seeds at most one box, from the current number or else from the item.
 * SelectBOMForData wraps the whole round: it shows the form modally and, on mrOk alone, writes the
 * number, id and item to the targets it was given.
 */
#include "ui/BOMSearchForm.h"

#include "core/CompanyData.h"
#include "core/UtilityText.h"
#include "data/DB.h"
#include "model/property/NvObjectProperty.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {
const QString defaultWhere = QStringLiteral("where b.SUSPENDED=0");

TNvSearchForm::TSearchSetup BOMSearchSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("BOMNO");
    s.NameField = QStringLiteral("DESCRIPTION");
    s.NoColumn = QStringLiteral("b.BOMNo");
    s.NameColumn = QStringLiteral("b.Description");
    // Zero-based positions in the list from BOMSearchLines: 0 is the select, 1 the where line, 2
    // the empty line kept for the filter, 3 the order. Adding or moving a line there means
    // changing these two numbers as well.
    s.FilterLine = 2;
    s.OrderLine = 3;
    s.NoOrder = QStringLiteral("ORDER BY b.BOMNO");
    s.NameOrder = QStringLiteral("ORDER BY b.DESCRIPTION");
    s.BlanksAsWildcard = false;
    s.NameFindsNumber = false;
    s.SingleCharToName = false;
    s.SwallowedKeys.clear();
    s.ClearOtherOnEnter = false;
    s.FilterDelay = 300;
    s.PassOnKeys = false;
    s.Events = {QStringLiteral("BILL_OF_MAT"), QStringLiteral("ITEM")};
    return s;
}

// A condition replaces the whole where line, so it must bring its own "where" and, if suspended
// bills are to stay out, that test too. A blank one, even if only spaces, gives the default.
QStringList BOMSearchLines(const QString& condition)
{
    return {QStringLiteral("select b.BOMID, b.BOMNO, b.DESCRIPTION, b.ITEMNO, i.ItemDescription from ProdBOM b left join "
                           "Item i on b.ItemNo = i.ItemNo"),
            condition.trimmed().isEmpty() ? defaultWhere : condition, QString(), QStringLiteral("order by b.BOMNO")};
}

// The text a seed puts into a box: its last line; a lone quote or percent sign or a text that
// still holds a line break seeds nothing.
bool seedText(QString& text)
{
    text = GetLastLine(text);
    return !(text.isEmpty() || text == QLatin1String("'") || text == QLatin1String("%") ||
             text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')));
}
} // namespace

TfrmSearchBOM::TfrmSearchBOM(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, TField* itemField,
                             TNvObjectProperty* numberProperty, int editedBOMID, bool excludeUpperBOMs,
                             const QString& condition)
    : TNvSearchForm(owner, QStringLiteral("frmSearchBOM"), QStringLiteral("Bill Of Material"), BOMSearchSetup(),
                    BOMSearchLines(condition), QStringLiteral("BOM No."), QStringLiteral("Description")),
      FExcludeUpperBOMs(excludeUpperBOMs), FEditedBOMID(editedBOMID), FNumberProperty(numberProperty)
{
    Construct();
    // Bills that already use the bill being edited (it among them) cannot become its parts.
    // Which bills those are follows their materials, which no event tells of: such a list is
    // not held, every step asks the server.
    if (FExcludeUpperBOMs) {
        // Extends the where line, so that line must already hold a complete condition. With the
        // default it reads "where b.SUSPENDED=0  and not b.BOMID in (...)". The :ID it brings in
        // is filled by BeforeOpen.
        ReplaceBaseLine(1, FBaseLines.at(1) +
                               QStringLiteral("  and not b.BOMID in (select BOMID from UPPERMATBOM(:ID,0)) "));
        HoldNoList();
    }
    Bind(database, transaction);
    OpenQuery();
    // Seeding comes after OpenQuery because FindByItem can only locate a row in an open query. A
    // number that is not null wins over the item, and the item "<All>" seeds nothing.
    if (FNumberProperty && !FNumberProperty->IsNull())
        FindByNumber(FNumberProperty->GetValue().toString());
    else if (itemField && itemField->AsString() != QLatin1String("<All>"))
        FindByItem(itemField->AsString());
}

TfrmSearchBOM::TfrmSearchBOM(QWidget* owner, const QString& condition, TIBTransaction* transaction, TIBDatabase* database)
    : TNvSearchForm(owner, QStringLiteral("frmSearchBOM"), QStringLiteral("Bill Of Material"), BOMSearchSetup(),
                    BOMSearchLines(condition), QStringLiteral("BOM No."), QStringLiteral("Description"))
{
    Construct();
    Bind(database, transaction);
    OpenQuery();
}

void TfrmSearchBOM::Construct()
{
    editNo->setObjectName(QStringLiteral("editFindBomNo"));
    editNo->setMaxLength(30);
    editName->setObjectName(QStringLiteral("editDesc"));
    editName->setMaxLength(125);
    // The product item box stands between the number and the description.
    editFindItemNo = new QLineEdit(this);
    editFindItemNo->setObjectName(QStringLiteral("editFindItemNo"));
    editFindItemNo->setMaxLength(30);
    editFindItemNo->setPlaceholderText(QStringLiteral("Item No."));
    // Relies on the base form's layout being a vertical box whose first entry is the row of find
    // boxes; index 1 puts the new box between the two already there.
    if (auto* edits = qobject_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(layout())->itemAt(0)->layout()))
        edits->insertWidget(1, editFindItemNo, 1);
    WatchFindEdit(editFindItemNo, QStringLiteral("TimerChangeItem"), [this] {
        FilterColumn(editFindItemNo, QStringLiteral("b.ItemNo"), QStringLiteral("ITEMNO"), QStringLiteral("ORDER BY b.ITEMNO"),
                     false);
    });
    // The two calls chain the focus order number, item, description; each one places its second
    // widget right after its first.
    setTabOrder(editNo, editFindItemNo);
    setTabOrder(editFindItemNo, editName);
    AddColumn(QStringLiteral("BOMNO"), QStringLiteral("BOM No."), 120);
    AddColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"), 220);
    AddColumn(QStringLiteral("ITEMNO"), QStringLiteral("Item No."), 100);
    AddColumn(QStringLiteral("ITEMDESCRIPTION"), QStringLiteral("Item Description"), 200);
    resize(680, 420);
}

void TfrmSearchBOM::BeforeOpen()
{
    // The parameter exists only when the constructor added the exclusion, so the SQL text itself
    // is tested before it is set.
    if (Query.SQL().join(QLatin1Char('\n')).contains(QLatin1String(":ID")))
        Query.ParamByName(QStringLiteral("ID")).SetAsInteger(FEditedBOMID);
}

void TfrmSearchBOM::PutSeed(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setCursorPosition(text.size());
}

void TfrmSearchBOM::FindByNumber(const QString& text)
{
    QString t = text;
    if (seedText(t))
        PutSeed(editNo, t);
}

void TfrmSearchBOM::FindByDescription(const QString& text)
{
    QString t = text;
    if (seedText(t))
        PutSeed(editName, t);
}

void TfrmSearchBOM::FindByItem(const QString& text)
{
    QString t = text;
    if (!seedText(t))
        return;
    // A product that has a bill is gone to at once (the list stays whole); a large item file
    // skips that look-up and narrows the list instead.
    const TCompanyData* company = GetCompanyData();
    // Exactly 50000 items still takes the look-up, 50001 does not; without company data the file
    // counts as small.
    const bool largeItemFile = company && company->TotalItemCount > 50000;
    if (!largeItemFile && Query.Active() && Query.Locate(QStringLiteral("ITEMNO"), Variant(t), 0)) {
        // With signals blocked, setText emits no textChanged, so filling the box does not set off
        // a filter that would narrow the list just positioned. The earlier blocking state is put
        // back afterwards.
        const bool blocked = editFindItemNo->blockSignals(true);
        editFindItemNo->setText(t);
        editFindItemNo->setCursorPosition(t.size());
        editFindItemNo->blockSignals(blocked);
        return;
    }
    PutSeed(editFindItemNo, t);
}

void TfrmSearchBOM::FormShow(QObject* sender)
{
    TNvSearchForm::FormShow(sender);
    editName->setFocus();
    // With no selection and the cursor at the end, typing adds to a seeded text instead of
    // replacing it.
    editName->deselect();
    editName->setCursorPosition(editName->text().size());
}

bool SelectBOMForData(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField* itemField,
                      TNvObjectProperty* numberProperty, TNvObjectProperty* idProperty, int editedBOMID,
                      bool excludeUpperBOMs, const QString& condition)
{
    TfrmSearchBOM form(nullptr, database, transaction, itemField, numberProperty, editedBOMID, excludeUpperBOMs, condition);
    form.AfterConstruction();
    if (ShowSearchForm(form) != mrOk)
        return false;
    const QString number = form.GetBOMNo();
    const int id = form.GetSelectedBOMID();
    const QString item = form.GetItemNo();
    // Only a browsing data set is switched to edit; one already in insert or edit keeps its state.
    // Nothing is posted here, so saving or cancelling the record stays with the caller.
    if (dataSet.State() == TDataSetState::dsBrowse)
        dataSet.Edit();
    if (numberProperty)
        numberProperty->SetValue(Variant(number));
    if (idProperty)
        idProperty->SetValue(Variant(id));
    if (itemField)
        itemField->SetAsString(item);
    return true;
}
