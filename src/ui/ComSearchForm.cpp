/*
 * Lists the commission rules by code, each with its sentence, and hands back the code of the
 * grid's current row. The constructor does all the reading and fills FCodes in the same order as
 * the grid's rows, so a row number serves as an index into both. LocateCode, the typed characters
 * and the movement keys do no more than change the current row, which GetSelectedCode then turns
 * into a code. Typing is judged in the event filter before the search edit sees the key.
 */
#include "ui/ComSearchForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "core/ComDesc.h"
#include "core/UtilitySettings.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

TfrmComSearch::TfrmComSearch(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, const QString& filter)
    : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmComSearch"));
    setWindowTitle(QStringLiteral("Commission Code"));
    resize(620, 380);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    grdCom = new QTableWidget(0, 2, this);
    grdCom->setObjectName(QStringLiteral("grdCom"));
    grdCom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCom->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCom->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCom->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdCom->setColumnWidth(0, 80);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(edtSearch);
    main->addWidget(grdCom, 1);
    main->addLayout(buttons);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    // The language has to be loaded before the column titles are asked for further down; the
    // destructor releases it again.
    LanguageForm1->LoadLanguage();
    FormProperty = TNvFormProperty::NewForDialog(this);
    FormProperty->ApplyPreferredFont(logicalDpiY());
    grdCom->setHorizontalHeaderLabels({LanguageForm1->LanguageText(QStringLiteral("grdCom.CODE"), QStringLiteral("Code")),
                                       LanguageForm1->LanguageText(QStringLiteral("grdCom.DESCRIPTION"), QStringLiteral("Description"))});
    // The buttons are watched as well as the edit, because a focused button would otherwise use
    // the arrow keys to move the focus.
    edtSearch->installEventFilter(this);
    btnOK->installEventFilter(this);
    btnCancel->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(grdCom, &QTableWidget::cellDoubleClicked, this, [this] { SetModalResult(mrOk); });

    // The rules, each with its sentence read through a statement of the dialog's own.
    TIBSQL q, d;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    d.SetDatabase(database);
    d.SetTransaction(transaction);
    // The filter goes into the statement as it stands, so it must be a whole condition line with
    // its Where. A blank one is replaced by a condition that holds for every rule.
    const QString condition = filter.trimmed().isEmpty() ? QStringLiteral("Where 1=1") : filter.trimmed();
    ExecSQLValues(q, QStringLiteral("Select Code, ComissionID from ComissionRange\n%1\nOrder by Code").arg(condition));
    // The codes are read to the end and q is closed before the first sentence is fetched through
    // d. By then the number of rows is known and the grid can be sized once.
    std::vector<std::pair<QString, int>> rows;
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsInteger());
    q.Close();
    TComDesc desc;
    grdCom->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        FCodes << rows[size_t(r)].first;
        grdCom->setItem(r, 0, new QTableWidgetItem(rows[size_t(r)].first));
        // The list shows at most the first 300 characters of a sentence.
        grdCom->setItem(r, 1, new QTableWidgetItem(desc.GetDescription(d, rows[size_t(r)].second).left(300)));
    }
    // With a row selected from the start, OK without any move takes the first rule. An empty list
    // has no current row, and GetSelectedCode then gives an empty string.
    if (!rows.empty())
        grdCom->selectRow(0);
    AfterConstruction();
}

TfrmComSearch::~TfrmComSearch()
{
    LanguageForm1->ReleaseLanguage();
}

// Blanks round the code given and differences of case do not count. The loop does not stop at a
// match, so of two codes that differ only in case the later one is selected.
void TfrmComSearch::LocateCode(const QString& code)
{
    int row = 0;
    for (int r = 0; r < FCodes.size(); ++r)
        if (FCodes[r].compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            row = r;
    if (!FCodes.isEmpty())
        grdCom->selectRow(row);
}

QString TfrmComSearch::GetSelectedCode() const
{
    // The current row is -1 when the grid has none, hence the check at both ends.
    const int r = grdCom->currentRow();
    return r >= 0 && r < FCodes.size() ? FCodes[r] : QString();
}

void TfrmComSearch::showEvent(QShowEvent* event)
{
    TAnchestorForm::showEvent(event);
    // Only the search text is reset on showing; a row chosen before by LocateCode stays selected.
    edtSearch->clear();
    edtSearch->setFocus();
}

bool TfrmComSearch::eventFilter(QObject* watched, QEvent* event)
{
    // Outside the grid (the search edit or a button) Up, Down, Page Up and Page Down move the list.
    if ((watched == edtSearch || watched == btnOK || watched == btnCancel) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = grdCom->currentRow();
        // Moves stop at the ends of the list: with 12 codes and row 5 current, Page Down asks for
        // row 15 and gets 11, Page Up asks for -5 and gets 0. The key counts as handled even when
        // the list is empty.
        const auto move = [&](int by) {
            if (!FCodes.isEmpty())
                grdCom->selectRow(std::clamp(row + by, 0, int(FCodes.size()) - 1));
            return true;
        };
        switch (key->key()) {
        case Qt::Key_Up: return move(-1);
        case Qt::Key_Down: return move(1);
        case Qt::Key_PageUp: return move(-10);
        case Qt::Key_PageDown: return move(10);
        default: break;
        }
    }
    if (watched == edtSearch && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Keys without a printable character, such as Backspace, are left to the edit and do not
        // move the list.
        if (!typed.isEmpty() && typed.at(0).isPrint()) {
            // Only a character some code continues is taken; the list goes to that code. The text
            // judged is the one the key would leave (typed over a selection, or at the cursor).
            QString wanted = edtSearch->text();
            int at = edtSearch->cursorPosition();
            // With "A1" wholly selected and B typed, the selection is cut out first and the text
            // judged is "B", not "A1B".
            if (edtSearch->hasSelectedText()) {
                at = edtSearch->selectionStart();
                wanted.remove(at, edtSearch->selectedText().size());
            }
            wanted.insert(at, typed);
            for (int r = 0; r < FCodes.size(); ++r)
                if (FCodes[r].startsWith(wanted, Qt::CaseInsensitive)) {
                    // Given the codes A1, A2 and B1 and an "A" in the box, typing 2 makes "A2" and
                    // selects row 1. Returning false lets the edit insert the character itself;
                    // the true below keeps a refused one out.
                    grdCom->selectRow(r);
                    return false;
                }
            QApplication::beep();
            return true;
        }
    }
    // Coming back to the box starts a new code, while the row found so far stays selected.
    if (watched == edtSearch && event->type() == QEvent::FocusOut)
        edtSearch->clear();
    return TAnchestorForm::eventFilter(watched, event);
}
