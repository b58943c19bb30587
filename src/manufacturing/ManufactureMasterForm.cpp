/*
 * Runs the dialog in which one master record is edited. FormCreate makes the module, connects its
 * events, opens the record and only then has the controls built, because they bind to the module.
 * Typing in a watched control starts the edit, OK and Ctrl+S save through SaveRecord, and closing
 * asks about unsaved input before the rest is rolled back. The data source stays disabled until
 * the controls stand and is disabled again on closing. Module calls that can fail run in
 * RunGuarded, whose result decides whether to go on.
 */
#include "manufacturing/ManufactureMasterForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "manufacturing/ManufactureMasterDM.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {
// One pointer shared by all these windows; while it is null, FormCreate falls back to
// GetIBDatabase. It is read when a window is created, so a later change leaves open windows as
// they are.
TIBDatabase*& WindowsDatabase()
{
    static TIBDatabase* database = nullptr;
    return database;
}
} // namespace

void TfrmManufactureMaster::SetDatabaseForWindows(TIBDatabase* database) { WindowsDatabase() = database; }

TfrmManufactureMaster::TfrmManufactureMaster(QWidget* owner, int userID, int recordID, HWND notifyWindow,
                                             int notifyMessage)
    : TAnchestorForm(owner), FUserID(userID), FRecordID(recordID), FNotifyWindow(notifyWindow),
      FNotifyMessage(notifyMessage), FDataSource(std::make_unique<TDataSource>())
{
    SetKeyPreview(true);
    SetDefaultCloseAction(caFree);
    resize(480, 300);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 4, 472, 246);
    tabGeneral = new QWidget();
    tabGeneral->setObjectName(QStringLiteral("tabGeneral"));
    PageControl1->addTab(tabGeneral, QStringLiteral("General"));
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 254, 480, 46);
    btnOK = new QPushButton(QStringLiteral("&OK"), panel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(300, 10, 80, 25);
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), panel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(388, 10, 80, 25);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    FormProperty = TNvFormProperty::NewForDialog(this);
    FDataSource->SetEnabled(false);
}

TfrmManufactureMaster::~TfrmManufactureMaster()
{
    // FormDestroy normally releases the language; this covers a window destroyed without passing
    // through it.
    if (!FLanguageReleased)
        LanguageForm1->ReleaseLanguage();
    FDataSource->SetDataSet(nullptr);
}

QLabel* TfrmManufactureMaster::AddLabel(const QString& name, const QString& caption, int x, int y, int w)
{
    auto* label = new QLabel(caption, tabGeneral);
    label->setObjectName(name);
    // The label sits 3 pixels lower to centre it on an edit given the same y: at y 10 the label
    // spans 13 to 30 and the edit 10 to 32.
    label->setGeometry(x, y + 3, w, 17);
    return label;
}

TDBEdit* TfrmManufactureMaster::AddEdit(const QString& name, const QString& field, int x, int y, int w)
{
    auto* edit = new TDBEdit(tabGeneral);
    edit->setObjectName(name);
    edit->setGeometry(x, y, w, 22);
    edit->SetDataSource(FDataSource.get());
    edit->SetDataField(field);
    WatchTyping(edit);
    return edit;
}

// This edit is not bound to a field: its text and the module's NumberText are kept equal by the
// two handlers below. It uses FModule at once, so it can be called only after the module exists,
// as in BuildControls.
QLineEdit* TfrmManufactureMaster::AddNumberEdit(const QString& name, int x, int y, int w)
{
    FNumberEdit = new QLineEdit(tabGeneral);
    FNumberEdit->setObjectName(name);
    FNumberEdit->setGeometry(x, y, w, 22);
    FNumberEdit->setMaxLength(30);
    FNumberEdit->setText(FModule->NumberText);
    connect(FNumberEdit, &QLineEdit::textChanged, this, [this](const QString& text) { FModule->NumberText = text; });
    FModule->OnNumberChanged = [this](QObject*, const QString& number) {
        // Setting the text only when it differs keeps the cursor where it is while the clerk types
        // and ends the round trip between edit and module.
        if (FNumberEdit && FNumberEdit->text() != number)
            FNumberEdit->setText(number);
    };
    FModule->OnNumberFocus = [this](void*) { FocusControl(FNumberEdit); };
    WatchTyping(FNumberEdit);
    return FNumberEdit;
}

void TfrmManufactureMaster::WatchTyping(QWidget* control) { control->installEventFilter(this); }

bool TfrmManufactureMaster::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && FModule) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text == QStringLiteral("'"))
            return true;
        if (watched == FNumberEdit && key->key() == Qt::Key_Escape) {
            FNumberEdit->setText(FModule->NumberText);
            return true;
        }
        // The edit has to begin before the character reaches the control. If it is refused, for
        // example because another user holds the record, the key is swallowed and the text stays
        // as it was. The range runs by character code from 0 to z, so it covers digits, letters
        // and the signs between them.
        if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'z' && !FModule->IsEditing()) {
            bool began = RunGuarded([this] { FModule->EditMaster(); });
            if (!began)
                return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == FNumberEdit) {
        // The text on entry is what CleanNumberEdit compares with to see whether the number was
        // changed.
        FNumberOnEntry = FNumberEdit->text();
    } else if (event->type() == QEvent::FocusOut && FNumberEdit && !Closing()) {
        CleanNumberEdit();
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// Catches what the key filter does not see, such as pasted text: quotes are dropped, so A'12
// becomes A12, and blanks alone become empty. A number that differs from the one on entry then
// starts the edit if none is running.
void TfrmManufactureMaster::CleanNumberEdit()
{
    QString text = FNumberEdit->text();
    text.remove(u'\'');
    if (text.trimmed().isEmpty())
        text.clear();
    if (text != FNumberEdit->text())
        FNumberEdit->setText(text);
    if (text != FNumberOnEntry && FModule && !FModule->IsEditing())
        RunGuarded([this] { FModule->EditMaster(); });
}

void TfrmManufactureMaster::FormCreate(QObject* sender)
{
    TDMPrerequisite p;
    p.Owner = nullptr;
    p.Database = WindowsDatabase() ? WindowsDatabase() : GetIBDatabase();
    p.UserID = FUserID;
    p.ID = FRecordID;
    FModule = CreateModule(p);
    FModule->OnSetCaption = [this](QObject*, const QString& caption) {
        FCaption = caption;
        SetCaption(caption);
    };
    FModule->OnAfterPosting = [this](QObject*, int id) {
        // Posted only when both a window and a message were given. The message is queued, so the
        // receiver handles it after the save has returned and finds the record's key in LPARAM.
        if (FNotifyWindow > 0 && FNotifyMessage > 0)
            PostMessage(FNotifyWindow, unsigned(FNotifyMessage), 0, LPARAM(id));
    };
    FModule->SetupDataSets();
    // The events are connected before this call because opening the record already sets the
    // caption.
    FModule->OpenDocument(FRecordID);
    FDataSource->SetDataSet(&FModule->tblMaster);
    BuildControls();
    // The tab order follows the order of the page's child widgets, with OK and Cancel last.
    // Widgets nested inside another control are passed over, as are those that take no focus.
    QWidget* previous = nullptr;
    for (QWidget* w : tabGeneral->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || w->parentWidget() != tabGeneral)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    if (previous) {
        setTabOrder(previous, btnOK);
        setTabOrder(btnOK, btnCancel);
    }
    FDataSource->SetEnabled(true);
    FormProperty->ApplyPreferredFont(logicalDpiY());
    LanguageForm1->LoadLanguage();
    // The record's caption stands over the window's own.
    if (!FCaption.isEmpty())
        SetCaption(FCaption);
    TAnchestorForm::FormCreate(sender);
}

void TfrmManufactureMaster::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    PageControl1->setCurrentIndex(0);
    if (QWidget* first = FirstControl(); first && first->isEnabled())
        first->setFocus(Qt::OtherFocusReason);
}

void TfrmManufactureMaster::FocusControl(QWidget* control)
{
    if (!control)
        return;
    // The page is turned first, because a control on a hidden page cannot take the focus.
    PageControl1->setCurrentWidget(tabGeneral);
    control->setVisible(true);
    if (control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

// Returns false when a step failed, which keeps the window open. With nothing being edited it
// saves nothing and still returns true, so OK simply closes.
bool TfrmManufactureMaster::SaveRecord()
{
    return RunGuarded([this] {
        // What is still being typed goes into the record first.
        if (auto* edit = dynamic_cast<TDBEdit*>(QApplication::focusWidget()))
            edit->UpdateRecord();
        if (auto* memo = dynamic_cast<TDBMemo*>(QApplication::focusWidget()))
            memo->UpdateRecord();
        // Ctrl+S leaves the focus where it is, so the cleanup on leaving the edit may not have run
        // yet. It must come before the IsEditing test, since a changed number may start the edit
        // only here.
        if (FNumberEdit)
            CleanNumberEdit();
        if (FModule->IsEditing())
            FModule->SaveData(true);
        // The saved number becomes the new starting point; otherwise the next cleanup would take
        // it for a change.
        if (FNumberEdit)
            FNumberOnEntry = FNumberEdit->text();
    });
}

void TfrmManufactureMaster::btnOKClick()
{
    // A second click while the save runs does nothing.
    btnOK->setEnabled(false);
    const bool saved = SaveRecord();
    btnOK->setEnabled(true);
    if (saved)
        Close();
}

// An open edit alone is no reason to ask: the row must be modified, the number differ from
// OldNumber, or an edit hold text its field has not taken.
bool TfrmManufactureMaster::WorthAsking() const
{
    bool typed = FModule->tblMaster.Modified() || (FNumberEdit && FNumberEdit->text() != FModule->OldNumber);
    // Text typed into an edit that its field has not taken yet counts too.
    for (QLineEdit* line : findChildren<QLineEdit*>())
        if (auto* edit = dynamic_cast<TDBEdit*>(line))
            typed = typed || edit->DataLink().IsModified();
    return typed;
}

void TfrmManufactureMaster::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || !FModule || !FModule->IsEditing() || !WorthAsking())
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // Yes closes the window only if the save succeeded; after a failure the clerk stays with
        // the input.
        canClose = SaveRecord();
        break;
    case mrNo:
        // No drops the row's changes first and then what the transaction still holds, such as a
        // record posted without its commit.
        RunGuarded([this] {
            FModule->tblMaster.Cancel();
            FModule->RollbackDocument();
        });
        break;
    default:
        canClose = false;
        break;
    }
}

void TfrmManufactureMaster::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    // The controls let go of the record before what the module holds is rolled back: a control
    // losing the focus as the window goes writes nothing any more.
    FDataSource->SetEnabled(false);
    RunGuarded([this] {
        // After No the row has already been cancelled, so only a record still in edit is cancelled
        // here. The rollback runs either way.
        if (FModule && FModule->IsEditing())
            FModule->tblMaster.Cancel();
        if (FModule)
            FModule->RollbackDocument();
    });
    TAnchestorForm::FormClose(sender, action);
}

void TfrmManufactureMaster::FormDestroy(QObject* sender)
{
    LanguageForm1->ReleaseLanguage();
    FLanguageReleased = true;
    TAnchestorForm::FormDestroy(sender);
}

void TfrmManufactureMaster::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // Setting key to 0 marks it as used up. The shortcut does what OK does, closing the window
    // after a good save.
    if (key == Qt::Key_S && (shift & Qt::ControlModifier)) {
        key = 0;
        btnOKClick();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        // Enter on a button is left to the button, and in a combo box with its list open it is
        // left to pick the entry. Elsewhere it moves to the next control, or with Shift to the
        // previous one.
        if (qobject_cast<QAbstractButton*>(focused))
            return;
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
            return;
        key = 0;
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}
