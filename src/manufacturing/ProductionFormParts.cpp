/*
 * Brings what a clerk has typed but not yet left into the document's datasets, and adds the key
 * handling and menu command that entry windows put around their grids. Typed text can sit in a
 * bound box or in a grid's cell editor, and the two are settled separately. The serial-number
 * command depends on that: the caller's commit step runs before the line's fields are read.
 */
#include "manufacturing/ProductionFormParts.h"

#include "inventory/InsertSNForm.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace ProductionFormParts {

void CommitEditors(QWidget* window, std::initializer_list<TNvDBGrid*> grids)
{
    // Focus is application-wide, so the window test keeps a box in another window from being
    // written.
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

QString TakeTypedInGrid(TNvDBGrid* grid)
{
    TInplaceEdit* editor = grid->InplaceEditor();
    if (!editor || !grid->EditorMode())
        return QString();
    // Copied before the editor is emptied: typing "A" returns "A" and clears the cell, while "AB"
    // is returned and left in the editor.
    const QString text = editor->text();
    if (text.size() == 1) {
        editor->SetEditText(QString());
        // the grid's own text of the cell is the field's again, and no longer counts as typed
        grid->SetEditText(grid->Col(), grid->Row(), grid->GetEditText(grid->Col(), grid->Row()));
        grid->UpdateData();
    }
    return text;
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
    // Leaving is not consumed, so the edit still does its own focus handling. A pasted "'12'"
    // becomes "12" and is kept as the new number; text of blanks alone becomes empty.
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

// The lambdas hold lines by reference, so the dataset must outlive the menu and the grid.
QAction* AddSerialNumberCommand(QMenu* menu, TNvDBGrid* grid, TDataSet& lines, std::function<bool()> commitEditors,
                                std::function<TInsertSNForm_Data()> lineData)
{
    menu->addSeparator();
    QAction* serial = menu->addAction(QStringLiteral("Serial No."));
    serial->setObjectName(QStringLiteral("mnuSerialNo"));
    serial->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    serial->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid->addAction(serial);
    const auto takesNumbers = [&lines] {
        return lines.Active() && !lines.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty() &&
               lines.FieldByName(QStringLiteral("MANAGESN"))->AsInteger() == 1;
    };
    QObject::connect(menu, &QMenu::aboutToShow, serial, [serial, takesNumbers] { serial->setEnabled(takesNumbers()); });
    QObject::connect(serial, &QAction::triggered, grid, [grid, takesNumbers, commitEditors, lineData] {
        // Committing comes first so that an item just typed is the one tested. The test is
        // repeated because Ctrl+O can fire without the menu having refreshed the enabled state.
        if (!commitEditors() || !takesNumbers())
            return;
        RunGuarded([&] {
            const TInsertSNForm_Data data = lineData();
            ShowSerialNumberEntry(data);
        });
        grid->viewport()->update();
    });
    return serial;
}

} // namespace ProductionFormParts
