/*
 * Shows records in a read-only grid in a window of its own and opens the page of a row on a double
 * click or Enter. SetRows puts the texts in the grid and the IDs in FIDs under the same row index;
 * OpenRow takes the ID from there, asks the derived class for the page through PageOfRow and hands
 * both to OpenPage. The language is loaded in the constructor before the headers are read from it,
 * and released in the destructor.
 */
#include "ui/HistoryPopup.h"

#include "ui/NvLanguage.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

#include <algorithm>

THistoryPopup::THistoryPopup(const char* name, std::initializer_list<Column> columns, int width, int height)
    : TAnchestorForm(nullptr), FWidth(width), FHeight(height)
{
    setObjectName(QLatin1String(name));
    // Closing the window deletes it, so a pointer kept elsewhere must not be used after that;
    // FindByName looks the window up anew.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    DBGrid1 = new QTableWidget(0, int(columns.size()), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->addWidget(DBGrid1);
    QStringList headers;
    int c = 0;
    for (const Column& column : columns) {
        // The key is the grid's name and the field, such as DBGrid1.INVOICENO; the column's own
        // title serves when the language has no text for it.
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(column.Field),
                                               QString::fromLatin1(column.Title));
        // One entry for each column, -1 for those that hold no amount: flags false, true, true
        // give -1, 1, 2. Column numbers start at 0, so -1 matches none.
        FAmountColumns << (column.Amount ? c : -1);
        ++c;
    }
    DBGrid1->setHorizontalHeaderLabels(headers);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    // The ID travels through the registry and must be set before ShowPage; parameters left from an
    // earlier page are cleared first.
    OpenPage = [](const QString& page, int id) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        registry->ShowPage(page);
    };
    // PageOfRow may raise a refusal; the guard keeps it from passing through Qt's signal handling.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { RunGuarded([&] { OpenRow(row); }); });
    resize(width, height);
    AfterConstruction();
}

THistoryPopup::~THistoryPopup() { LanguageForm1->ReleaseLanguage(); }

QWidget* THistoryPopup::FindByName(const char* name)
{
    // A window closed a moment ago is on its way out: it is not shown again.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            if (auto* form = dynamic_cast<TAnchestorForm*>(w); form && !form->ClosedForGood())
                return w;
    return nullptr;
}

QString THistoryPopup::Text(const char* key, const char* english) const
{
    return LanguageForm1->LanguageText(QLatin1String(key), QString::fromLatin1(english));
}

void THistoryPopup::SetRows(const QList<QStringList>& rows, const QList<int>& ids)
{
    // Both lists must be in the same order. A row beyond the end of ids has ID 0 and opens
    // nothing, and RowCount counts the IDs, not the grid's lines.
    FIDs = ids;
    DBGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < DBGrid1->columnCount(); ++c) {
            // A row with fewer texts than columns gets empty cells, as value() returns an empty
            // string past the end.
            auto* item = new QTableWidgetItem(rows[r].value(c));
            if (FAmountColumns.contains(c))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
    if (!rows.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

QString THistoryPopup::Cell(int row, int column) const
{
    const QTableWidgetItem* item = DBGrid1->item(row, column);
    return item ? item->text() : QString();
}

void THistoryPopup::OpenRow(int row)
{
    // With no current row the index is -1, for which RowID returns 0, so Enter in an empty grid
    // does nothing.
    const int id = RowID(row);
    if (id <= 0)
        return;
    const QString page = PageOfRow(row);
    if (!page.isEmpty() && OpenPage)
        OpenPage(page, id);
}

void THistoryPopup::ShowAtTopRight()
{
    // Its own small size when it first shows; the clerk's size afterwards.
    if (!isVisible()) {
        show();
        resize(FWidth, FHeight);
    }
    // QRect::right() is the last pixel inside, hence the 1 added: on a screen 1920 wide at 0, a
    // frame of 400 starts at 1520.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().right() - frameGeometry().width() + 1, screen->availableGeometry().top());
    show();
    raise();
}

bool THistoryPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The main and the keypad Enter have different key codes. Returning true ends the event
        // here, before the grid handles it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunGuarded([&] { OpenRow(DBGrid1->currentRow()); });
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}
