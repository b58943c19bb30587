#include "manufacturing/ProductionFormParts.h"

#include "ui/NvDBGrid.h"
#include "vcl/DBCtrls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace ProductionFormParts {

void CommitEditors(QWidget* window, std::initializer_list<TNvDBGrid*> grids)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window) {
        if (auto* e = dynamic_cast<TDBEdit*>(focused); e && !e->ReadOnly())
            e->UpdateRecord();
        if (auto* d = dynamic_cast<TDBDateEdit*>(focused); d && !d->ReadOnly())
            d->UpdateRecord();
        if (auto* m = dynamic_cast<TDBMemo*>(focused); m && !m->ReadOnly())
            m->UpdateRecord();
    }
    for (TNvDBGrid* grid : grids)
        if (grid && grid->EditorMode())
            grid->SetEditorMode(false);
}

bool FilterNumberEdit(QLineEdit* edit, QEvent* event, QString& numberText)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QLatin1String("'"))
            return true;
        if (key->key() == Qt::Key_Escape) {
            edit->setText(numberText);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        QString text = edit->text();
        text.remove(QLatin1Char('\''));
        if (text.trimmed().isEmpty())
            text.clear();
        if (text != edit->text()) {
            edit->setText(text);
            numberText = text;
        }
    }
    return false;
}

} // namespace ProductionFormParts
