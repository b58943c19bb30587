// The VAT return window's two document grids as each user left them: the order and widths of
// their columns and which of the columns the clerk shows or hides from the pop-up menus, kept
// per user in the grid layout files when the program keeps window positions. The columns whose
// showing the return decides (the second tax of a luxury-tax return, the deemed input-tax
// columns, the payment-form columns) follow the return on every load, whatever the file says.

#include "tax/PPN1106Form.h"

#include "settings/IniFile.h"
#include "tax/PPN1106Grid.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <utility>

namespace {

bool ShownByTheReturn(const QString& field)
{
    static const QStringList fields{QStringLiteral("TypeTax2"), QStringLiteral("PPNTax2"), QStringLiteral("SSP"),
                                    QStringLiteral("BB2"),      QStringLiteral("B1_1_1"),  QStringLiteral("B_1_1_3"),
                                    QStringLiteral("B1_1_2"),   QStringLiteral("B1_2")};
    return fields.contains(field, Qt::CaseInsensitive);
}

} // namespace

QString Tfrm1106::GridLayoutFile(QTableView* grid) const
{
    return ActivityGridLayoutFileName(objectName(), grid == DBGrid1View ? QStringLiteral("DBGrid1") : QStringLiteral("dbg1106B"));
}

void Tfrm1106::SaveGridLayouts()
{
    if (!GetSavePositionSetting())
        return;
    for (QTableView* grid : {DBGrid1View, dbg1106B}) {
        TPPNRowsModel& model = ModelOf(grid);
        const QString file = GridLayoutFile(grid);
        QDir().mkpath(QFileInfo(file).absolutePath());
        TIniFile ini(file, false);
        for (const char* section : {"Width", "Index", "Visible"})
            ini.EraseSection(QLatin1String(section));
        const QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString field = model.Column(c).Field;
            if (!grid->isColumnHidden(c))
                ini.WriteInteger(QStringLiteral("Width"), field, grid->columnWidth(c));
            ini.WriteInteger(QStringLiteral("Index"), field, header->visualIndex(c));
            if (!ShownByTheReturn(field))
                ini.WriteBool(QStringLiteral("Visible"), field, !grid->isColumnHidden(c));
        }
        ini.UpdateFile();
    }
}

void Tfrm1106::LoadGridLayouts()
{
    if (!GetSavePositionSetting())
        return;
    for (QTableView* grid : {DBGrid1View, dbg1106B}) {
        const QString file = GridLayoutFile(grid);
        if (!QFileInfo(file).isFile())
            continue;
        TPPNRowsModel& model = ModelOf(grid);
        QMenu* menu = grid == DBGrid1View ? popGridTaxOut1 : popGridTaxIn1;
        const TIniFile ini(file, false);
        QHeaderView* header = grid->horizontalHeader();
        // The order: the columns the file names in its order, the others after them as they were.
        std::vector<std::pair<int, int>> order;
        for (int c = 0; c < model.columnCount(); ++c) {
            const int at = ini.ReadInteger(QStringLiteral("Index"), model.Column(c).Field, -1);
            order.emplace_back(at < 0 ? model.columnCount() + header->visualIndex(c) : at, c);
        }
        std::stable_sort(order.begin(), order.end());
        for (int place = 0; place < int(order.size()); ++place)
            header->moveSection(header->visualIndex(order[std::size_t(place)].second), place);
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString field = model.Column(c).Field;
            if (!ShownByTheReturn(field) && ini.ValueExists(QStringLiteral("Visible"), field)) {
                const bool shown = ini.ReadBool(QStringLiteral("Visible"), field, true);
                QAction* item = nullptr;
                for (QAction* a : menu->findChildren<QAction*>())
                    if (a->isCheckable() && a->property("GridField").toString() == field)
                        item = a;
                if (item)
                    item->setChecked(shown);
                else
                    grid->setColumnHidden(c, !shown);
            }
            const int width = ini.ReadInteger(QStringLiteral("Width"), field, 0);
            if (width > 0 && !grid->isColumnHidden(c))
                grid->setColumnWidth(c, width);
        }
    }
}
