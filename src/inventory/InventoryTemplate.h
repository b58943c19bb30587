#pragma once
// The screen layout a printed-form template gives an inventory window: per section and sequence
// the caption, whether it shows, and its place among the grid columns.

#include <QtCore/QString>
#include <map>
#include <utility>

class TIBDatabase;

struct TTemplateLayoutRow {
    QString Caption;
    bool Visible = false;
    int Order = 0;
};
using TTemplateLayout = std::map<std::pair<int, int>, TTemplateLayoutRow>;

// The template's TemplDet rows, read apart from the window's own work (which may stand committed
// and not yet restarted).
TTemplateLayout ReadTemplateLayout(TIBDatabase* database, int templateID);
