/*
 * Lets the user pick one row from a query handed in by the caller, with two find boxes above a
 * read-only grid. Open must run first to bind the database and fill the list; the caller reads
 * AssetID after the dialog closes. An event filter on both boxes and the grid sees each key before
 * the control does, so the same keys steer the list wherever the focus is. Find and Move work on
 * the query's cursor, which the grid shows through the data source.
 */
#include "assets/FixAssetSearchForm.h"

#include "core/DocumentStatements.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmFixAssetSearch::TfrmFixAssetSearch(QWidget* owner)
    : TAnchestorForm(owner), FTransaction(std::make_unique<TIBTransaction>()), FAssets(std::make_unique<TIBQuery>()),
      FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmFixAssetSearch"));
    SetCaption(QStringLiteral("Fixed Asset"));
    SetReadCommitted(*FTransaction);
    FAssets->SetName(QStringLiteral("tblFixAsset"));
    FSource->SetDataSet(FAssets.get());
    auto* main = new QVBoxLayout(this);
    auto* find = new QHBoxLayout;
    editFindGLAccount = new QLineEdit(this);
    editFindGLAccount->setObjectName(QStringLiteral("editFindGLAccount"));
    editFindAccountName = new QLineEdit(this);
    editFindAccountName->setObjectName(QStringLiteral("editFindAccountName"));
    find->addWidget(editFindGLAccount, 1);
    find->addWidget(editFindAccountName, 2);
    main->addLayout(find);
    Grid = new TNvDBGrid(this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->SetDataSource(FSource.get());
    Grid->SetOptions(dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    Grid->SetReadOnly(true);
    // ASSETACC and ASSETNAME are also the columns that eventFilter searches, so the statement
    // given to Open must return both, besides ASSETID for AssetID.
    for (const auto& [field, title, width] : {std::tuple{"ASSETACC", "Account no.", 120}, {"ASSETNAME", "Name", 300}}) {
        TColumn* c = Grid->Columns().Add();
        c->SetFieldName(QLatin1String(field));
        c->Title().SetCaption(QLatin1String(title));
        c->SetWidth(width);
    }
    main->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOK, btnCancel}) {
        // The buttons never take the focus, so it stays on the controls whose keys are filtered.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    Grid->OnDblClick = [this](TDBGrid*) { SetModalResult(mrOk); };
    for (QWidget* w : std::initializer_list<QWidget*>{editFindGLAccount, editFindAccountName, Grid})
        w->installEventFilter(this);
    auto* language = new TLanguageForm(this);
    language->setObjectName(QStringLiteral("LanguageForm1"));
    language->LoadLanguage();
    // Grid titles are looked up under "DBGrid1." and the field name, such as DBGrid1.ASSETACC,
    // with the title set above as the fallback.
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        TColumn* c = Grid->Columns()[i];
        c->Title().SetCaption(language->LanguageText(QStringLiteral("DBGrid1.") + c->FieldName(), c->Title().Caption()));
    }
    resize(480, 360);
}

TfrmFixAssetSearch::~TfrmFixAssetSearch()
{
    // The grid is cut off from the query before the query closes, and the query closes before its
    // transaction ends. The transaction only served to read the list, so a rollback loses nothing.
    FSource->SetDataSet(nullptr);
    FAssets->Close();
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
}

void TfrmFixAssetSearch::Open(TIBDatabase* database, const QString& sql, TDateTime dDate)
{
    // Open can be called again: the old query and its transaction are ended before the database
    // and the statement are replaced.
    FAssets->Close();
    if (FTransaction->InTransaction())
        FTransaction->Commit();
    FTransaction->SetDefaultDatabase(database);
    FAssets->SetDatabase(database);
    FAssets->SetTransaction(FTransaction.get());
    FTransaction->StartTransaction();
    FAssets->SetSQLText(sql);
    FAssets->ParamByName(QStringLiteral("dDate")).SetAsDateTime(dDate);
    FAssets->Open();
}

int TfrmFixAssetSearch::AssetID() const
{
    // Enter and a double click give mrOk even on an empty list, so the caller has to expect -1.
    return FAssets->Active() && !FAssets->IsEmpty() ? FAssets->FieldByName(QStringLiteral("ASSETID"))->AsInteger() : -1;
}

void TfrmFixAssetSearch::showEvent(QShowEvent* event)
{
    TAnchestorForm::showEvent(event);
    editFindGLAccount->clear();
    editFindAccountName->clear();
    editFindGLAccount->setFocus(Qt::OtherFocusReason);
}

bool TfrmFixAssetSearch::Find(const QString& column, const QString& text, bool anyCase)
{
    // The search runs from the first row each time, not from the current one. Rows are counted
    // from 0 here but from 1 in SetRecNo, so a match at r = 4 becomes record 5. Without a match
    // SetRecNo is not called.
    const int rows = FAssets->RecordCount();
    const int index = FAssets->FieldByName(column)->Index();
    for (int r = 0; r < rows; ++r)
        if (FAssets->RowValue(r, index).toString().startsWith(text, anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive)) {
            FAssets->SetRecNo(r + 1);
            return true;
        }
    QApplication::beep();
    return false;
}

void TfrmFixAssetSearch::Move(int rows)
{
    if (FAssets->Active())
        FAssets->MoveBy(rows);
}

bool TfrmFixAssetSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Entering one find box empties the other.
        if (watched == editFindGLAccount)
            editFindAccountName->clear();
        else if (watched == editFindAccountName)
            editFindGLAccount->clear();
    }
    if (event->type() != QEvent::KeyPress)
        return TAnchestorForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true keeps these keys from the control, so the grid does not move a second time
    // for the same arrow key.
    switch (key->key()) {
    case Qt::Key_PageUp: Move(-10); return true;
    case Qt::Key_PageDown: Move(10); return true;
    case Qt::Key_Up: Move(-1); return true;
    case Qt::Key_Down: Move(1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: SetModalResult(mrOk); return true;
    case Qt::Key_Escape: SetModalResult(mrCancel); return true;
    default: break;
    }
    // For the grid the cast gives null, and its characters pass on unsearched.
    auto* box = qobject_cast<QLineEdit*>(watched);
    const QString typed = key->text();
    if (box && typed.size() == 1 && typed[0].isPrint() && key->key() != Qt::Key_Backspace && FAssets->Active()) {
        // With "12" in the account box, typing 3 searches ASSETACC for "123". If a row is found,
        // the event goes on and the box takes the character; if not, the box stays at "12".
        const bool account = box == editFindGLAccount;
        // The character is typed only when a row begins with the text it makes.
        if (!Find(account ? QStringLiteral("ASSETACC") : QStringLiteral("ASSETNAME"), box->text() + typed, !account))
            return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}
