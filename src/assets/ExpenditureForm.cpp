/*
 * Edits the cost lines of a fixed asset in a four-column grid, over whatever dataset is attached
 * to the form's data source. Keys are turned into dataset work: Enter walks the cells and posts at
 * the end of a line, Ctrl+Insert and Ctrl+Delete add and remove lines, and the ellipsis button
 * leads to the account search. PickExpenditureAccount takes the grid, the lines and the condition
 * as arguments, so it does not depend on this form. Without an active dataset, adding, deleting
 * and picking an account do nothing.
 */
#include "assets/ExpenditureForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDialog.h"
#include "data/DataSource.h"
#include "fb/IBSQL.h"
#include "ui/NvDBGrid.h"
#include "ui/SearchForms.h"
#include "vcl/Controls.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace ProjectResourceString;

TfrmExpenditure::TfrmExpenditure(QWidget* owner) : TAnchestorForm(owner), FSource(new TDataSource)
{
    setObjectName(QStringLiteral("frmExpenditure"));
    SetCaption(QStringLiteral("Expenditure "));
    SetKeyPreview(true);
    resize(640, 320);
    auto* layout = new QVBoxLayout(this);
    dbgExpenditures = new TNvDBGrid(this);
    dbgExpenditures->setObjectName(QStringLiteral("dbgExpenditures"));
    dbgExpenditures->SetDataSource(FSource);
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"GLACCOUNT", "Account No", 110}, {"EXPDATE", "Date", 90}, {"DESCRIPTION", "Description", 220},
                   {"GLAMOUNT", "Amount", 120}};
    for (const auto& c : columns) {
        TColumn* col = dbgExpenditures->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(QString::fromLatin1(c.title));
        col->SetWidth(c.width);
    }
    // Column 0 is GLACCOUNT and column 1 EXPDATE. PickAccount and the key handlers below go by
    // these indexes, so the table above cannot be reordered alone.
    dbgExpenditures->ExColumn(0)->SetButtonStyle(cbsEllipsis);
    dbgExpenditures->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickAccount(); }); };
    // the date is the asset's: Tab still moves on
    dbgExpenditures->OnKeyPress = [this](TDBGrid*, QChar& key) {
        if (dbgExpenditures->SelectedIndex() == 1 && key != QLatin1Char('\t'))
            key = QChar();
    };
    dbgExpenditures->OnKeyDown = [this](TDBGrid*, int& key, TShiftState shift) {
        // With four columns last is 3: Enter on column 0, 1 or 2 becomes Tab, and on column 3 it
        // finishes the line. Ctrl+Enter is left alone.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier)) {
            const int last = dbgExpenditures->Columns().Count() - 1;
            if (dbgExpenditures->SelectedIndex() < last) {
                key = Qt::Key_Tab;
            } else {
                key = 0;
                RunGuarded([this] {
                    TDataSet* d = FSource->DataSet();
                    if (!d)
                        return;
                    // The line is posted before the move, so a refused post raises while column
                    // and row are still unchanged.
                    d->CheckBrowseMode();
                    dbgExpenditures->SetSelectedIndex(0);
                    // Eof after Next means the line was the last one, and typing goes on in a new
                    // line.
                    d->Next();
                    if (d->Eof())
                        d->Append();
                });
            }
        }
    };
    layout->addWidget(dbgExpenditures, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOK, btnCancel}) {
        b->setIcon(QIcon::fromTheme(b == btnOK ? QStringLiteral("dialog-ok") : QStringLiteral("dialog-cancel")));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // A line still being typed is posted first; if that raises, mrOk is not reached and
            // the dialog stays open.
            if (TDataSet* d = FSource->DataSet())
                d->CheckBrowseMode();
            SetModalResult(mrOk);
        });
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Only the line in edit or insert state is dropped; lines posted earlier stay.
        if (TDataSet* d = FSource->DataSet(); d && d->Active() && d->State() != TDataSetState::dsBrowse)
            d->Cancel();
        SetModalResult(mrCancel);
    });
}

TfrmExpenditure::~TfrmExpenditure()
{
    // The dataset is not owned here, so the source lets go of it and only the source is deleted.
    FSource->SetDataSet(nullptr);
    delete FSource;
}

void TfrmExpenditure::NewLine()
{
    TDataSet* d = FSource->DataSet();
    if (!d || !d->Active())
        return;
    d->Append();
    // The new line starts on the account cell, the only one where PickAccount works.
    dbgExpenditures->SetSelectedIndex(0);
    dbgExpenditures->setFocus();
}

void TfrmExpenditure::DeleteLine()
{
    TDataSet* d = FSource->DataSet();
    if (!d || !d->Active() || d->IsEmpty())
        return;
    d->Delete();
}

void PickExpenditureAccount(TNvDBGrid* grid, TDataSet* lines, TIBDatabase* database, HWND caller, const QString& condition,
                            QString* newAccount)
{
    // one account search at a time
    if (IsGLAccountSearchOpen())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmGLAccountSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(database);
    search.SetCondition(condition);
    search.OpenQuery();
    QApplication::restoreOverrideCursor();
    QString typed;
    // The editor's text counts only while the cell is really being edited.
    if (TInplaceEdit* editor = grid->InplaceEditor(); editor && grid->EditorMode())
        typed = editor->text();
    if (!typed.isEmpty())
        search.FindAccount(typed);
    // A single character only served to start the search, so it is taken out of the cell; longer
    // text stays.
    if (typed.size() == 1 && grid->InplaceEditor())
        grid->InplaceEditor()->clear();
    search.CallerWindow = caller;
    search.TableAlias = QStringLiteral("G");
    if (newAccount) {
        newAccount->clear();
        search.AllowNewAccount(newAccount);
    }
    if (ShowSearchForm(search) != mrOk)
        return;
    // A line already in edit or insert state keeps what was typed in its other cells; only a
    // browsed line needs Edit first.
    if (lines->State() == TDataSetState::dsBrowse)
        lines->Edit();
    lines->FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(search.GetGLAccount());
    lines->FieldByName(QStringLiteral("EXCASSETID"))->Clear();
}

void TfrmExpenditure::PickAccount()
{
    TDataSet* d = FSource->DataSet();
    // A line with EXCASSETID set is an exchange line, and its account cannot be picked here.
    if (!d || !d->Active() || dbgExpenditures->SelectedIndex() != 0 || !d->FieldByName(QStringLiteral("EXCASSETID"))->IsNull())
        return;
    // Without a statement runner home is -1, so the account type 7 part asks for CurrencyID=-1;
    // the other types do not depend on it.
    const int home = FSQL ? IsDefaultCurrencyExist(*FSQL) : -1;
    // The count on ParentAccount leaves out accounts that are the parent of another, so only the
    // lowest level can be chosen.
    PickExpenditureAccount(dbgExpenditures, d, FSQL ? FSQL->Database() : nullptr, Handle(),
                           QStringLiteral("where ((AccountType=7 and CurrencyID=%1) or ACCOUNTTYPE in (10,14,15,16,20,21))and "
                                          "(Suspended = 0) and ((select count(ParentAccount) from GLAccnt where ParentAccount=  "
                                          "g.GLAccount)=0)")
                               .arg(home));
}

void TfrmExpenditure::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // The key is zeroed and the base handler skipped, so the shortcut is not handled twice.
    if (key == Qt::Key_Insert && (shift & Qt::ControlModifier)) {
        key = 0;
        RunGuarded([this] { NewLine(); });
        return;
    }
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
        key = 0;
        RunGuarded([this] { DeleteLine(); });
        return;
    }
    TAnchestorForm::FormKeyDown(sender, key, shift);
}
