/*
 * Shows the objects of a report as table rows and writes what the user types straight into those
 * live objects, so closing the window without saving does not undo an edit. The row number is the
 * link between the two: row n of the grid stands for FObjects[n], and the list must not be
 * reordered without refilling the grid. FillObjects writes the cells, CellChanged carries an edit
 * back, and FFilling tells the program's own writes from the user's. Save first commits a cell
 * still being edited and then hands the same report to the caller's callback.
 * InstallLayoutDesigner puts the window behind the ShowDesigner hook of TdmFieldSelection.
 */
#include "templates/LayoutDesignerForm.h"

#include "report/Report.h"
#include "report/ReportComponents.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "templates/frGridCells.h"
#include "vcl/Controls.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace LayoutDesignerText {
constinit TResString CAPTION{"LAYOUTDESIGNER_CAPTION", "Designer - %s"};
constinit TResString COL_NAME{"LAYOUTDESIGNER_COL_NAME", "Object"};
constinit TResString COL_TEXT{"LAYOUTDESIGNER_COL_TEXT", "Text"};
constinit TResString COL_LEFT{"LAYOUTDESIGNER_COL_LEFT", "Left"};
constinit TResString COL_TOP{"LAYOUTDESIGNER_COL_TOP", "Top"};
constinit TResString COL_WIDTH{"LAYOUTDESIGNER_COL_WIDTH", "Width"};
constinit TResString COL_HEIGHT{"LAYOUTDESIGNER_COL_HEIGHT", "Height"};
constinit TResString SAVE{"LAYOUTDESIGNER_SAVE", "&Save"};
constinit TResString SAVE_AS{"LAYOUTDESIGNER_SAVE_AS", "Save &As..."};
constinit TResString CLOSE{"LAYOUTDESIGNER_CLOSE", "&Close"};
constinit TResString NOT_A_NUMBER{"LAYOUTDESIGNER_NOT_A_NUMBER", "'%s' is not a number."};

// The message tables translate these texts.
const TResStringGroup LayoutDesignerTexts{&CAPTION, &COL_NAME, &COL_TEXT,  &COL_LEFT, &COL_TOP,     &COL_WIDTH,
                                          &COL_HEIGHT, &SAVE,   &SAVE_AS, &CLOSE,    &NOT_A_NUMBER};
} // namespace LayoutDesignerText

using namespace LayoutDesignerText;

namespace {

// At most two decimals are shown: 12.5 gives 12.5 and 3.14159 gives 3.14. The rounding is in the
// text alone; the object keeps its full value until that cell is edited.
QString MeasureText(double v)
{
    return FormatFloat(QStringLiteral("0.##"), v);
}

// A measure as typed with the decimal separator of the settings.
bool ReadMeasure(const QString& text, double& value)
{
    QString plain = text.trimmed();
    plain.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok;
}

} // namespace

// The report is held by reference and has to outlive the window. The save callback may be empty,
// in which case Save stores nothing.
TfrmLayoutDesigner::TfrmLayoutDesigner(QWidget* owner, TfrxReport& report, TdmFieldSelection::TDesignerSave save)
    : TAnchestorForm(owner), FReport(report), FSave(std::move(save))
{
    setObjectName(QStringLiteral("frmLayoutDesigner"));
    SetCaption(Format(CAPTION.Text(), {report.ReportName()}));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    gridObjects = new QTableWidget(0, ColCount, this);
    gridObjects->setObjectName(QStringLiteral("gridObjects"));
    gridObjects->setHorizontalHeaderLabels(
        {COL_NAME.Text(), COL_TEXT.Text(), COL_LEFT.Text(), COL_TOP.Text(), COL_WIDTH.Text(), COL_HEIGHT.Text()});
    for (int column = 0; column < ColCount; ++column)
        gridObjects->horizontalHeader()->setSectionResizeMode(column, column == ColText ? QHeaderView::Stretch
                                                                                        : QHeaderView::ResizeToContents);
    gridObjects->setWordWrap(false);
    gridObjects->verticalHeader()->hide();
    gridObjects->setSelectionMode(QAbstractItemView::SingleSelection);
    gridObjects->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    layout->addWidget(gridObjects, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Buttons join the row in the order of these calls, after the stretch that pushes them to the
    // right.
    const auto button = [&](const char* name, const TResString& text) {
        auto* b = new QPushButton(text.Text(), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    btnSave = button("btnSave", SAVE);
    btnSaveAs = button("btnSaveAs", SAVE_AS);
    btnClose = button("btnClose", CLOSE);
    layout->addLayout(buttons);
    FillObjects();
    // CellChanged throws on a bad measure, and an exception must not travel through Qt's signal
    // delivery, hence RunGuarded around it.
    connect(gridObjects, &QTableWidget::cellChanged, this, [this](int row, int column) {
        RunGuarded([&] { CellChanged(row, column); });
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunGuarded([this] { Save(false); }); });
    connect(btnSaveAs, &QPushButton::clicked, this, [this] { RunGuarded([this] { Save(true); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(saveKey, &QShortcut::activated, this, [this] { RunGuarded([this] { Save(false); }); });
}

void TfrmLayoutDesigner::FillObjects()
{
    // Setting an item emits cellChanged as a user's edit does; the flag makes CellChanged ignore
    // those signals during the fill.
    FFilling = true;
    FObjects.clear();
    // findChildren searches recursively, so objects nested inside other objects of a page get a
    // row of their own as well.
    for (TfrxPage* page : FReport.Pages())
        for (TfrxView* view : page->findChildren<TfrxView*>())
            FObjects << view;
    gridObjects->setRowCount(int(FObjects.size()));
    for (int row = 0; row < FObjects.size(); ++row) {
        TfrxView* view = FObjects[row];
        // Null for a view that is not a memo; its text cell is then blank and locked.
        auto* memo = qobject_cast<TfrxMemoView*>(view);
        // A grid's cells move and size with their grid.
        const bool placed = dynamic_cast<TfrGridColElement*>(view) == nullptr;
        const auto cell = [&](int column, const QString& text, bool editable) {
            auto* item = new QTableWidgetItem(text);
            if (!editable)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            gridObjects->setItem(row, column, item);
        };
        cell(ColName, view->Name(), false);
        cell(ColText, memo ? memo->Text() : QString(), memo != nullptr);
        cell(ColLeft, MeasureText(view->Left()), placed);
        cell(ColTop, MeasureText(view->Top()), placed);
        cell(ColWidth, MeasureText(view->Width()), placed);
        cell(ColHeight, MeasureText(view->Height()), placed);
    }
    FFilling = false;
}

// Runs for a finished edit. Text goes to a memo as typed; the other columns must hold a number of
// zero or more, or the cell is put back and an exception reports what was typed.
void TfrmLayoutDesigner::CellChanged(int row, int column)
{
    if (FFilling || row < 0 || row >= FObjects.size())
        return;
    TfrxView* view = FObjects[row];
    QTableWidgetItem* item = gridObjects->item(row, column);
    if (!item)
        return;
    if (column == ColText) {
        if (auto* memo = qobject_cast<TfrxMemoView*>(view))
            memo->SetText(item->text());
        return;
    }
    double value = 0;
    if (!ReadMeasure(item->text(), value) || value < 0) {
        // The cell shows the object as it stays.
        const QString typed = item->text();
        // setText emits cellChanged again; without the flag, restoring the old value would enter
        // this method a second time.
        FFilling = true;
        const double kept = column == ColLeft ? view->Left()
                            : column == ColTop ? view->Top()
                            : column == ColWidth ? view->Width()
                                                 : view->Height();
        item->setText(MeasureText(kept));
        FFilling = false;
        throw Exception(Format(NOT_A_NUMBER.Text(), {typed}));
    }
    // The value is stored unrounded and the cell keeps the typed text: 12.348 stays in view until
    // a refill shows 12.35.
    switch (column) {
    case ColLeft: view->SetLeft(value); break;
    case ColTop: view->SetTop(value); break;
    case ColWidth: view->SetWidth(value); break;
    case ColHeight: view->SetHeight(value); break;
    default: break;
    }
}

void TfrmLayoutDesigner::Save(bool saveAs)
{
    // A cell still being typed goes into its object first: its editor's text is written into the
    // cell here, not left to the focus leaving it (a window that is not the active one gets no
    // focus change to hear).
    if (QWidget* editing = QApplication::focusWidget(); editing && editing != gridObjects && gridObjects->isAncestorOf(editing)) {
        QWidget* editor = editing;
        // The focus may sit in a child of the cell's editor, so the climb goes on to the widget
        // lying directly on the viewport, which is the one the delegate knows.
        while (editor->parentWidget() && editor->parentWidget() != gridObjects->viewport())
            editor = editor->parentWidget();
        const QModelIndex index = gridObjects->currentIndex();
        // setModelData changes the cell at once, which fires cellChanged and so brings the object
        // up to date before the report is saved.
        if (index.isValid() && editor->parentWidget() == gridObjects->viewport())
            gridObjects->itemDelegateForIndex(index)->setModelData(editor, gridObjects->model(), index);
        gridObjects->setFocus();
    }
    if (FSave)
        FSave(FReport, saveAs);
}

void InstallLayoutDesigner()
{
    TdmFieldSelection::ShowDesigner() = [](TfrxReport& report, const TdmFieldSelection::TDesignerSave& save) {
        // ShowModal blocks until the window closes, so the report reference stays valid
        // throughout, and the unique_ptr then destroys the window despite its having an owner.
        std::unique_ptr<TfrmLayoutDesigner> designer(
            CreateForm<TfrmLayoutDesigner>(QApplication::activeWindow(), report, save));
        designer->ShowModal();
    };
}
