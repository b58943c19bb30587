/*
 * Lets the user name the custom fields of one person type: ten text, three numeric and two date
 * captions, all in one PERSONCUSTOMFIELD row. The module builds its SQL and fields from
 * CaptionColumns, and the form lays out its edits from the same list, so both depend on its order.
 * BindData must come before Reopen, which loads the row for the current person type or starts a
 * new one. OK posts through PostCaptions; Cancel closes without posting.
 */
#include "setup/CustomerCustomField.h"

#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {
// The order is fixed: text at 0 to 9, numeric at 10 to 12, dates at 13 and 14. The form's groups
// index into it by these positions.
QStringList CaptionColumns()
{
    QStringList columns;
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("PERSONCFIELD%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        columns << QStringLiteral("PERSONCFCURR%1").arg(i);
    for (int i = 1; i <= 2; ++i)
        columns << QStringLiteral("PERSONCFDATE%1").arg(i);
    return columns;
}
}

TdmCustomerCustomField::TdmCustomerCustomField(QObject* owner)
    : TDocumentSession(owner, 0, nullptr, nullptr), FDataSet(std::make_unique<TIBDataSet>())
{
    const QStringList captions = CaptionColumns();
    QStringList all{QStringLiteral("PERSONTYPE")};
    all << captions;
    QStringList params, sets;
    // Builds the pieces for the statements, for example ":PERSONCFIELD1" for the insert and
    // "PERSONCFIELD1 = :PERSONCFIELD1" for the update.
    for (const QString& c : all) {
        params << QLatin1Char(':') + c;
        sets << c + QStringLiteral(" = :") + c;
    }
    FDataSet->SetName(QStringLiteral("tblPersonCustomField"));
    FDataSet->AddField<TSmallintField>(QStringLiteral("PERSONTYPE"));
    // Numeric and date columns are text too, since the row holds the captions of those fields and
    // not their values.
    for (const QString& c : captions)
        FDataSet->AddField<TStringField>(c, 30);
    const QString list = all.join(QStringLiteral(", "));
    FDataSet->SetSelectSQL(QStringLiteral("select %1 from PERSONCUSTOMFIELD where PERSONTYPE = :PERSONTYPE").arg(list));
    FDataSet->SetRefreshSQL(QStringLiteral("select %1 from PERSONCUSTOMFIELD where PERSONTYPE = :PERSONTYPE").arg(list));
    FDataSet->SetInsertSQL(QStringLiteral("insert into PERSONCUSTOMFIELD (%1) values (%2)").arg(list, params.join(QStringLiteral(", "))));
    FDataSet->SetModifySQL(QStringLiteral("update PERSONCUSTOMFIELD set %1 where PERSONTYPE = :OLD_PERSONTYPE")
                               .arg(sets.join(QStringLiteral(", "))));
    // The type is read at each opening, so a Reopen after a change of person type loads the other
    // row.
    FDataSet->BeforeOpen = [this](TDataSet*) { FDataSet->ParamByName(QStringLiteral("PERSONTYPE")).SetAsInteger(FPersonType); };
    // A person type without a row gets a new one with its key already set, so the edits have a
    // record to work on and posting inserts it.
    FDataSet->AfterOpen = [this](TDataSet*) {
        if (FDataSet->IsEmpty()) {
            FDataSet->Insert();
            FDataSet->FieldByName(QStringLiteral("PERSONTYPE"))->SetAsInteger(FPersonType);
        }
    };
}

TdmCustomerCustomField::~TdmCustomerCustomField()
{
    FDataSet->Close();
}

// The database has to be set before ConnectSession, and the transaction is read from the session
// only after that call.
void TdmCustomerCustomField::BindData(TIBDatabase* database)
{
    FDatabase = database ? database : GetIBDatabase();
    ConnectSession();
    FDataSet->SetDatabase(FDatabase);
    FDataSet->SetTransaction(FTransaction);
}

void TdmCustomerCustomField::Reopen()
{
    FDataSet->Close();
    FDataSet->Open();
}

void TdmCustomerCustomField::PostCaptions()
{
    // Nothing edited means nothing to post or commit. A row started by AfterOpen is in insert
    // state, so it is posted even if no caption was typed.
    const TDataSetState s = FDataSet->State();
    if (s != TDataSetState::dsEdit && s != TDataSetState::dsInsert)
        return;
    FDataSet->Post();
    // A transaction belonging to the caller is left open for the caller to commit. An own one is
    // committed here, and a failed commit is rolled back and passed on.
    if (!CallersTransaction()) {
        try {
            FTransaction->Commit();
        } catch (...) {
            FTransaction->Rollback();
            throw;
        }
    }
}

TfrmCustomerCustomField::TfrmCustomerCustomField(QWidget* owner)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmCustomerCustomField>()),
      FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmCustomerCustomField"));
    SetCaption(QStringLiteral("Select Custom Field"));
    SetKeyPreview(true);
    setWindowModality(Qt::ApplicationModal);
    // A tool window's border with the system menu alone: no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(520, 360);
    const QStringList columns = CaptionColumns();
    struct Group { const char* caption; int first, count, x; };
    const Group groups[] = {{"Character data type", 0, 10, 8}, {"Numeric data type", 10, 3, 264}, {"Date data type", 13, 2, 264}};
    // The date box sits below the numeric one: that starts at 8 and is 30 + 28 * 3 = 114 high, so
    // it ends at 122, and the next begins at 130.
    int groupY[] = {8, 8, 130};
    for (int g = 0; g < 3; ++g) {
        auto* box = new QGroupBox(QString::fromLatin1(groups[g].caption), this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(g + 1));
        box->setGeometry(groups[g].x, groupY[g], 248, 30 + 28 * (g == 0 ? 10 : groups[g].count));
        for (int i = 0; i < groups[g].count; ++i) {
            // The position across all groups. The second date has index 13 + 1 = 14, which gives
            // column PERSONCFDATE2, Label15 and DBEdit10.
            const int index = groups[g].first + i;
            auto* label = new QLabel(QStringLiteral("Field %1").arg(i + 1), box);
            // Named so that the language file translates it: Label1..Label15 in the order shown.
            label->setObjectName(QStringLiteral("Label%1").arg(index + 1));
            label->setGeometry(8, 24 + 28 * i, 60, 20);
            auto* edit = new TDBEdit(box);
            // Edit1..Edit5, then DBEdit1..DBEdit10 for the other text, numeric and date captions.
            edit->setObjectName(index < 5 ? QStringLiteral("Edit%1").arg(index + 1)
                                          : QStringLiteral("DBEdit%1").arg(index - 4));
            edit->setGeometry(72, 22 + 28 * i, 168, 22);
            edit->SetDataSource(FSource.get());
            edit->SetDataField(columns[index]);
            Boxes[index] = edit;
        }
    }
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(340, 320, 80, 26);
    // Keeps Enter from pressing the button by default, as FormKeyDown uses that key to move
    // between the edits.
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(428, 320, 80, 26);
    btnCancel->setAutoDefault(false);
    btnCancel->setProperty("Cancel", true);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    FormProperty = TNvFormProperty::NewForDialog(this);
}

TfrmCustomerCustomField::~TfrmCustomerCustomField()
{
    // The edits are detached from the data set before the module that owns it is destroyed.
    FSource->SetDataSet(nullptr);
    LanguageForm1->ReleaseLanguage();
}

void TfrmCustomerCustomField::SetPersonType(int v)
{
    FModule->SetPersonType(v);
}

void TfrmCustomerCustomField::FormCreate(QObject* sender)
{
    FormProperty->ApplyPreferredFont(logicalDpiY());
    FSource->SetDataSet(FModule->tblPersonCustomField());
    LanguageForm1->LoadLanguage();
    LoadColorScheme();
    TAnchestorForm::FormCreate(sender);
}

void TfrmCustomerCustomField::showEvent(QShowEvent* event)
{
    // The base class goes first, so the position set below is the one that stays.
    TAnchestorForm::showEvent(event);
    // centred on the main window, whichever card opened it
    if (QWidget* main = GetMainWindow(); main && main->isVisible() && main != this) {
        const QRect frame = frameGeometry();
        // Half the frame is taken off the main window's centre: with the centre at 960, 540 and a
        // frame of 520 by 390, the corner goes to 700, 345.
        move(main->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}

void TfrmCustomerCustomField::FormActivate(QObject* sender)
{
    TAnchestorForm::FormActivate(sender);
    RefreshColors(this);
}

void TfrmCustomerCustomField::btnOKClick()
{
    // The dialog closes only when posting succeeds; after an error it stays open with the typed
    // captions.
    if (RunGuarded([this] { FModule->PostCaptions(); }))
        SetModalResult(mrOk);
}

void TfrmCustomerCustomField::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // Enter moves to the next control, and zeroing the key marks it as used. On a focused button
    // it is left alone, so that the button can still react to it.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
        key = 0;
        SelectNextControl(this, true);
    }
}
