#pragma once
// Shared set-up of the grid tests: a company copy with a small table of items, an updatable
// dataset over it whose statement has its ORDER BY on line 2, and a shown window holding the
// program's grid with one column per field.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/qtestsupport_gui.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QWidget>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.

namespace gridtest {

class GridTest : public testsupport::CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Items of the grid are rows of the tax table: ID, CODE, NAME, QTY and NOTE are its key,
        // account, name, rate and description under the names the grid's columns show.
        InsertItem(1, "A-01", "Pear", "5");
        InsertItem(2, "B-01", "Apple", "12.5");
        InsertItem(3, "C-01", "Mango", "1");
        InsertItem(4, "D-01", "Cherry", "7.25");
        if (!Tr->InTransaction()) Tr->StartTransaction();
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });

        Ds.SetDatabase(Db.get());
        Ds.SetTransaction(Tr.get());
        Ds.SelectSQL() = QStringList{ItemColumns(), QStringLiteral("from TAX"), QStringLiteral("order by ID")};
        Ds.SetModifySQL(QStringLiteral("update TAX set TAXGLACCOUNT = :CODE, TAXNAME = :NAME, RATE = :QTY, "
                                       "TAXDESCRIPTION = :NOTE where TAXID = :OLD_ID"));
        // The tax code is unique and required: one character made from the key.
        Ds.SetInsertSQL(QStringLiteral("insert into TAX (TAXID, TAXGLACCOUNT, TAXNAME, RATE, TAXDESCRIPTION, TAXCODE) "
                                       "values (:ID, :CODE, :NAME, :QTY, :NOTE, ascii_char(32 + :ID))"));
        Ds.SetDeleteSQL(QStringLiteral("delete from TAX where TAXID = :OLD_ID"));
        Ds.SetRefreshSQL(ItemColumns() + QStringLiteral(" from TAX where TAXID = :ID"));
        Source.SetDataSet(&Ds);

        Window = std::make_unique<QWidget>();
        Window->setObjectName(QStringLiteral("frmGridTest"));
        Window->resize(640, 300);
        Grid = new TNvDBGrid(Window.get());
        Grid->setObjectName(QStringLiteral("dbgItems"));
        Grid->setGeometry(0, 0, 620, 280);
        AddColumns(Grid);
        Grid->SetDataSource(&Source);
        Ds.Open();
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::processEvents();
    }

    void TearDown() override
    {
        Window.reset();
        Source.SetDataSet(nullptr);
        if (Ds.Active()) Ds.Close();
        SetApplicationExceptionHandler(nullptr);
        CompanyTest::TearDown();
    }

    // The select line of the items.
    static QString ItemColumns()
    {
        return QStringLiteral("select TAXID as ID, TAXGLACCOUNT as CODE, TAXNAME as NAME, RATE as QTY, "
                              "TAXDESCRIPTION as NOTE");
    }
    // One item, committed; the tax code is one character made from the key.
    void InsertItem(int id, const char* code, const char* name, const char* qty)
    {
        ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXGLACCOUNT, TAXNAME, RATE, TAXCODE) "
                                  "values (%1, '%2', '%3', %4, ascii_char(32 + %1))")
                       .arg(id)
                       .arg(QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(qty)));
    }

    // ID, CODE (sortable), NAME (sortable), QTY, NOTE (no order expressions).
    static void AddColumns(TCustomNVDBGrid* g)
    {
        const struct { const char* field; const char* asc; const char* desc; int width; } cols[] = {
            {"ID", "", "", 40},
            {"CODE", "CODE", "CODE desc", 80},
            {"NAME", "NAME", "NAME desc", 120},
            {"QTY", "", "", 90},
            {"NOTE", "", "", 100},
        };
        for (const auto& c : cols) {
            auto* col = static_cast<TnvExColumn*>(g->Columns().Add());
            col->SetFieldName(QString::fromLatin1(c.field));
            col->SetOrderSQLAsc(QString::fromLatin1(c.asc));
            col->SetOrderSQLDesc(QString::fromLatin1(c.desc));
            col->SetWidth(c.width);
        }
    }

    QStringList Codes()
    {
        QStringList out;
        for (int r = 0; r < Ds.RecordCount(); ++r)
            Ds.WithRowAsCurrent(r, [&] { out << Ds.FieldByName(QStringLiteral("CODE"))->AsString(); });
        return out;
    }

    QString CurrentCode() { return Ds.FieldByName(QStringLiteral("CODE"))->AsString(); }

    // The centre of a cell (grid column, grid row) in the coordinates of the widget that takes
    // the mouse there (title header, indicator or the cells' viewport).
    QWidget* MouseTarget(TDBGrid* g, int col, int row, QPoint& at)
    {
        const QRect r = g->CellRect(col, row);
        QWidget* target = row < g->TitleOffset() ? g->horizontalHeader()->viewport() : g->viewport();
        at = target->mapFrom(g, r.center());
        return target;
    }

    static void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }

    void PressTitle(TDBGrid* g, int dataCol)
    {
        QPoint at;
        QWidget* t = MouseTarget(g, dataCol + g->IndicatorOffset(), 0, at);
        SendMouse(t, QEvent::MouseButtonPress, at);
    }

    void ReleaseTitle(TDBGrid* g, int dataCol)
    {
        QPoint at;
        QWidget* t = MouseTarget(g, dataCol + g->IndicatorOffset(), 0, at);
        SendMouse(t, QEvent::MouseButtonRelease, at);
    }

    void ClickTitle(TDBGrid* g, int dataCol)
    {
        PressTitle(g, dataCol);
        ReleaseTitle(g, dataCol);
    }

    // A key press and release sent to the widget, as typed.
    static void KeyClick(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &release);
    }
    // Types characters: each one goes to the grid's editor when it is shown, else to the grid.
    static void Type(TDBGrid* grid, const QString& text)
    {
        for (QChar ch : text) {
            QWidget* target = grid->EditorMode() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid;
            const int key = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A')
                            : ch.isDigit() ? Qt::Key_0 + (ch.unicode() - '0')
                                           : int(ch.unicode());
            KeyClick(target, key, ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
        }
    }

    QImage Shot(QWidget* w) { return w->grab().toImage(); }

    TIBDataSet Ds;
    TDataSource Source;
    std::unique_ptr<QWidget> Window;
    TNvDBGrid* Grid = nullptr;
    QStringList Errors;
};

} // namespace gridtest
