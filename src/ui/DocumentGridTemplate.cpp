#include "ui/DocumentGridTemplate.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include "ui/EntryLookups.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <map>

void ApplyDocumentGridTemplate(QTableWidget* grid, TIBDatabase* database, int templateID, const std::vector<int>& seqs,
                               QStringList headers, int firstListedOnly, int section)
{
    std::map<int, TTemplateLayoutRow> listed;
    for (const auto& [key, row] : ReadTemplateLayout(database, templateID))
        if (key.first == section)
            listed[key.second] = row;
    const int count = grid->columnCount();
    QHeaderView* h = grid->horizontalHeader();
    // Back to the designed order first, then the template's places.
    for (int c = 0; c < count; ++c)
        h->moveSection(h->visualIndex(c), c);
    std::vector<std::pair<int, int>> places;
    for (int c = 0; c < count && c < int(seqs.size()); ++c) {
        bool visible = firstListedOnly < 0 || c < firstListedOnly;
        if (const auto found = listed.find(seqs[size_t(c)]); seqs[size_t(c)] >= 0 && found != listed.end()) {
            if (!found->second.Caption.isEmpty() && c < headers.size())
                headers[c] = found->second.Caption;
            visible = found->second.Visible;
            // A place past the last column puts the column last, one below the first puts it first.
            if (found->second.HasOrder)
                places.push_back({std::clamp(found->second.Order, 0, count - 1), c});
        }
        grid->setColumnHidden(c, !visible);
    }
    std::stable_sort(places.begin(), places.end());
    for (const auto& [place, column] : places)
        h->moveSection(h->visualIndex(column), place);
    grid->setHorizontalHeaderLabels(headers);
    // Every caption shows whole: a column narrower than its caption (the clerk's language often
    // has the longer word) widens to it.
    for (int c = 0; c < count; ++c)
        if (!grid->isColumnHidden(c) && h->sectionSize(c) < h->sectionSizeHint(c))
            grid->setColumnWidth(c, h->sectionSizeHint(c));
}

void PlaceOwnColumns(QTableWidget* grid, int quantityColumn, int unitColumn, std::initializer_list<int> lastColumns)
{
    QHeaderView* h = grid->horizontalHeader();
    const int quantity = h->visualIndex(quantityColumn);
    const int unit = h->visualIndex(unitColumn);
    if (quantity >= 0 && unit >= 0 && unit != quantity + 1)
        h->moveSection(unit, unit < quantity ? quantity : quantity + 1);
    for (const int c : lastColumns)
        h->moveSection(h->visualIndex(c), grid->columnCount() - 1);
}

void FillTemplateList(QComboBox* box, TIBDatabase* database, int templateType)
{
    const QList<QPair<int, QString>> templates = ReadCompany(database, [templateType](TIBSQL& q) {
        QList<QPair<int, QString>> list;
        ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = ? order by NAME"),
                      {templateType});
        for (; !q.Eof(); q.Next())
            list << qMakePair(q.Fields(0).AsInteger(), q.Fields(1).AsString());
        return list;
    });
    const bool blocked = box->blockSignals(true);
    box->clear();
    for (const auto& t : templates)
        box->addItem(t.second, t.first);
    box->blockSignals(blocked);
    FitComboToItems(box);
}

void FitComboToItems(QComboBox* box)
{
    if (!box)
        return;
    const QFontMetrics metrics = box->fontMetrics();
    int widest = metrics.horizontalAdvance(box->currentText());
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(box->itemText(i)));
    // The frame and the arrow take the same room at any width: measured on a box wide enough
    // for the text (the box's own width may be a passing one before the layout has placed it).
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.rect = QRect(0, 0, qMax(box->width(), widest + 200), qMax(box->height(), box->sizeHint().height()));
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // The text is drawn a few pixels in from the edge of the field.
    const int needed = option.rect.width() - field.width() + widest + 8;
    if (box->minimumWidth() != needed)
        box->setMinimumWidth(needed);
}

TTemplateLayout ReadTemplateLayout(TIBSQL& q, int templateID)
{
    TTemplateLayout rows;
    q.Close();
    // The window shows the template's label as printed; CAPTION names the row in the template's editor.
    ExecSQLValues(q, QStringLiteral("select SECTION, SEQ, coalesce(nullif(trim(DEFAULTCAPTION), ''), CAPTION), SCREEN, "
                                    "ORDERNUMBER from TEMPLDET where TEMPLATEID = ? order by SECTION, SEQ"),
                  {templateID});
    for (; !q.Eof(); q.Next())
        rows[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {
            q.Fields(2).AsString().trimmed(), !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1,
            !q.Fields(4).IsNull(), q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger()};
    q.Close();
    return rows;
}

TTemplateLayout ReadTemplateLayout(TIBDatabase* database, int templateID)
{
    if (templateID <= 0 || !database)
        return {};
    return ReadCompany(database, [templateID](TIBSQL& q) { return ReadTemplateLayout(q, templateID); });
}

const TTemplateLayoutRow* FindTemplateRow(const TTemplateLayout& layout, int section, int seq)
{
    const auto it = layout.find({section, seq});
    return it == layout.end() ? nullptr : &it->second;
}
