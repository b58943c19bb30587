/*
 * Shows one project record for editing and saves it through its data module. Most fields are bound
 * to the module's dataset; the project number, the customer number and the finished box are plain
 * controls that the code copies in and out. BuildControls sets the handlers through which the
 * module moves the cursor, asks questions and reports a key, and ProjectOpened brings the window
 * in line with the record after an open or a save. Text still waiting in the plain fields must
 * therefore reach the module through ProjectNoExit and CustomerExit before a save, or
 * ProjectOpened would overwrite it.
 */
#include "projects/ProjectForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ProjectText.h"
#include "rtl/Format.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

// Lays out only the frame and the bottom buttons; the fields are made in BuildControls. The
// heights fit together: the pages end at 4 + 334 = 338, the panel starts at 342 and ends at 388,
// which leaves 4 of the 392 pixels free.
TfrmProject::TfrmProject(QWidget* owner, TIBDatabase* database, int projectID, int userID, HWND ownerHandle, int ownerMessage)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, projectID, userID)
{
    setObjectName(QStringLiteral("frmProject"));
    SetCaption(ProjectText::CARD_CAPTION.Text());
    SetTabImageIndex(13);
    resize(560, 392);
    setMaximumHeight(430);
    PageControl1->setGeometry(4, 4, 552, 334);
    Panel1->setGeometry(0, 342, 560, 46);
    // With auto default off, a button in a dialog does not become the default one by taking the
    // focus, so Enter keeps its meaning for the rest of the window.
    const auto button = [this](const char* name, const char* caption, int x, int w) {
        auto* b = new QPushButton(QString::fromLatin1(caption), Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 10, w, 25);
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", "Op&ening Bal.", 8, 96);
    btnBudget = button("btnBudget", "&Budget", 108, 80);
    btnNext = button("btnNext", "&Save && New", 246, 100);
    btnOK->setText(QStringLiteral("S&ave && Close"));
    btnOK->setGeometry(350, 10, 100, 25);
    btnCancel->setGeometry(454, 10, 96, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnBudget, &QPushButton::clicked, this, [this] { btnBudgetClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
}

// The cast is unchecked and holds because CreateModule makes exactly this type; a module created
// there as another class would break every caller. A null module stays null, which CaptionText
// tests for.
TdmContractorProject* TfrmProject::dmProject() const
{
    return static_cast<TdmContractorProject*>(Module());
}

TMasterRecordDM* TfrmProject::CreateModule()
{
    auto* m = new TdmContractorProject(this, Database(), nullptr, RecordID(), UserID(), 0);
    return m;
}

void TfrmProject::BuildControls()
{
    // The checked and unchecked values are the texts of the numbers 1 and 0, matching the way
    // SUBPROJECT and SUSPENDED are compared elsewhere as integers.
    const auto check = [this](const char* name, const char* caption, const QString& field, int x, int y, int w) {
        auto* c = new TDBCheckBox(tabGeneral);
        c->setObjectName(QString::fromLatin1(name));
        c->setText(QString::fromLatin1(caption));
        c->setGeometry(x, y, w, 20);
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        c->SetDataSource(DataSource());
        c->SetDataField(field);
        return c;
    };
    // For names that only follow from a chosen parent or customer: without a focus policy the Tab
    // key and the mouse pass over them.
    const auto readOnly = [](TDBEdit* e) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    // in the order the Tab key goes
    cbSub = check("cbSub", "Su&b Project", QStringLiteral("SUBPROJECT"), 10, 10, 122);
    // Shows the parent's number but takes no typing. The parent changes through the search button
    // or the Delete key, which eventFilter catches, so unlike the name beside it this field must
    // stay able to take the focus.
    cedtSub = AddEdit(QStringLiteral("cedtSub"), QStringLiteral("SUB_PROJECTNO"), 136, 10, 120);
    cedtSub->SetReadOnly(true);
    cedtSub->installEventFilter(this);
    btnSubProject = new QPushButton(QStringLiteral("..."), tabGeneral);
    btnSubProject->setObjectName(QStringLiteral("btnSubProject"));
    btnSubProject->setGeometry(258, 10, 24, 22);
    btnSubProject->setAutoDefault(false);
    btnSubProject->setFocusPolicy(Qt::NoFocus);
    edtSubProject = readOnly(AddEdit(QStringLiteral("edtSubProject"), QStringLiteral("SUB_PROJECTNAME"), 286, 10, 250));
    cbSuspended = check("cbSuspended", "Suspen&ded", QStringLiteral("SUSPENDED"), 10, 38, 110);

    AddLabel(QStringLiteral("lblProjectNo"), QStringLiteral("&Project No"), 10, 66, 122);
    // Not bound to the dataset: the number goes in through SetProjectNo at each edit and comes
    // back through OnSetProjectNo, so the module can refuse or replace it.
    edtProjectNo = new QLineEdit(tabGeneral);
    edtProjectNo->setObjectName(QStringLiteral("edtProjectNo"));
    edtProjectNo->setGeometry(136, 66, 160, 22);
    edtProjectNo->setMaxLength(30);
    edtProjectNo->installEventFilter(this);
    AddLabel(QStringLiteral("lblProjectName"), QStringLiteral("Project &Name"), 10, 94, 122);
    edtProjectName = AddEdit(QStringLiteral("edtProjectName"), QStringLiteral("PROJECTNAME"), 136, 94, 400);
    edtProjectName->setMaxLength(60);
    AddLabel(QStringLiteral("lblDescription"), QStringLiteral("Pr&oject Description"), 10, 122, 122);
    edtDescription = new TDBMemo(tabGeneral);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setGeometry(136, 122, 400, 44);
    edtDescription->SetDataSource(DataSource());
    edtDescription->SetDataField(QStringLiteral("DESCRIPTION"));
    // Without this the Tab key would put a tab character into the description instead of going on
    // to the contact name.
    edtDescription->setTabChangesFocus(true);
    AddLabel(QStringLiteral("lblContact"), QStringLiteral("&Contact Name"), 10, 172, 122);
    edtContact = AddEdit(QStringLiteral("edtContact"), QStringLiteral("CONTACTNAME"), 136, 172, 280);
    AddLabel(QStringLiteral("lblManager"), QStringLiteral("&Manager Name"), 10, 200, 122);
    edtManager = AddEdit(QStringLiteral("edtManager"), QStringLiteral("MANAGERNAME"), 136, 200, 280);
    const auto date = [this](const char* name, const QString& field, int x, int y) {
        auto* d = new TDBDateEdit(tabGeneral);
        d->setObjectName(QString::fromLatin1(name));
        d->setGeometry(x, y, 120, 22);
        d->SetDataSource(DataSource());
        d->SetDataField(field);
        return d;
    };
    AddLabel(QStringLiteral("lblStart"), QStringLiteral("Star&t Date"), 10, 228, 122);
    edtStart = date("edtStart", QStringLiteral("START_DATE"), 136, 228);
    AddLabel(QStringLiteral("lblFinished"), QStringLiteral("&Finished Date"), 284, 228, 112);
    edtFinished = date("edtFinished", QStringLiteral("FINSHED_DATE"), 400, 228);
    AddLabel(QStringLiteral("lblComplete"), QStringLiteral("Comp&lete"), 10, 256, 122);
    edtComplete = AddEdit(QStringLiteral("edtComplete"), QStringLiteral("PERCENTCOMPLETED"), 136, 256, 70);
    AddLabel(QStringLiteral("lblPercent"), QStringLiteral("%"), 210, 256, 16);
    cbFinished = new QCheckBox(QStringLiteral("F&inished"), tabGeneral);
    cbFinished->setObjectName(QStringLiteral("cbFinished"));
    cbFinished->setGeometry(284, 256, 120, 20);
    AddLabel(QStringLiteral("lblCustomer"), QStringLiteral("Lin&ked Customer"), 10, 284, 122);
    // Holds a customer number, while the project stores the person's ID, so the text has to be
    // looked up by CustomerExit. The field's modified flag marks text the user typed that has not
    // been looked up yet.
    cedtCustomer = new QLineEdit(tabGeneral);
    cedtCustomer->setObjectName(QStringLiteral("cedtCustomer"));
    cedtCustomer->setGeometry(136, 284, 120, 22);
    cedtCustomer->setMaxLength(20);
    cedtCustomer->installEventFilter(this);
    btnCustomer = new QPushButton(QStringLiteral("..."), tabGeneral);
    btnCustomer->setObjectName(QStringLiteral("btnCustomer"));
    btnCustomer->setGeometry(258, 284, 24, 22);
    btnCustomer->setAutoDefault(false);
    // As the button takes no focus, clicking it does not by itself pull the focus out of the
    // customer field and so start the lookup of a half-typed number.
    btnCustomer->setFocusPolicy(Qt::NoFocus);
    edtCustomer = readOnly(AddEdit(QStringLiteral("edtCustomer"), QStringLiteral("NAME"), 286, 284, 250));

    connect(btnSubProject, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSubProjectClick(); }); });
    connect(btnCustomer, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCustomerClick(); }); });
    // Uses toggled, which also fires when the box changes because of the data, so the parent
    // fields follow the record as well as the mouse.
    connect(cbSub, &QCheckBox::toggled, this, [this](bool on) { ShowParent(on); });
    // Uses clicked, which setChecked does not emit, so only the user's own action writes to the
    // project.
    connect(cbFinished, &QCheckBox::clicked, this, [this](bool on) {
        RunGuarded([this, on] {
            TdmContractorProject* dm = dmProject();
            // A box that already agrees with the field changes nothing, so the project is not put
            // into edit mode for it.
            if (on == (dm->DataSet()->FieldByName(QStringLiteral("FINISHED"))->AsInteger() == 1))
                return;
            dm->EnsureProjectEdit();
            dm->DataSet()->FieldByName(QStringLiteral("FINISHED"))->SetAsInteger(on ? 1 : 0);
        });
    });
    // textEdited fires for the user's edits only, so the setText calls here and in OnSetProjectNo
    // do not lead back into this handler.
    connect(edtProjectNo, &QLineEdit::textEdited, this, [this](const QString& edited) {
        // A quote pasted in stays in sight until the field is left, which removes it; the
        // number goes to the project without it meanwhile.
        const QString text = QString(edited).remove(QLatin1Char('\''));
        // When the module refuses the number, RunGuarded gives false and the field returns to the
        // number the module still holds.
        if (!RunGuarded([this, text] { dmProject()->SetProjectNo(text); }))
            edtProjectNo->setText(dmProject()->ProjectNo());
    });

    TdmContractorProject* dm = dmProject();
    // Through these handlers the module can put the cursor on a field without knowing the window's
    // controls.
    dm->OnProjectNoSetFocus = [this](QObject*) { FocusControl(edtProjectNo); };
    dm->OnProjectNameSetFocus = [this](QObject*) { FocusControl(edtProjectName); };
    dm->OnFinishedDateSetFocus = [this](QObject*) { FocusControl(edtFinished); };
    dm->OnPercentCompleteSetFocus = [this](QObject*) { FocusControl(edtComplete); };
    // The parent fields may be hidden at this moment, and a hidden control cannot take the focus,
    // so they are shown first.
    dm->OnEdtSubProjectSetFocus = [this](QObject*) {
        ShowParent(true);
        FocusControl(cedtSub);
    };
    dm->OnAfterOpenProject = [this](QObject*) { ProjectOpened(); };
    dm->OnCheckedFinished = [this](QObject*) {
        const QSignalBlocker quiet(cbFinished);
        cbFinished->setChecked(dmProject()->DataSet()->FieldByName(QStringLiteral("FINISHED"))->AsInteger() == 1);
    };
    dm->OnSetProjectNo = [this](QObject*) { edtProjectNo->setText(dmProject()->ProjectNo()); };
    // OnAsk, when set, answers in place of the message box. From the box only Yes counts as going
    // on; any other way of closing it is a no.
    dm->OnGetToContinue = [this](QObject*, const QString& question) {
        if (OnAsk)
            return OnAsk(question);
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    };
    // Gives the project's key to the window that opened this one, as the last message parameter.
    // Nothing is posted unless both a handle and a message number were passed in. A posted message
    // is queued, so the module does not wait for the owner to handle it.
    dm->OnSetHandleForm = [this](QObject*, int key) {
        if (OwnerHandle() > 0 && OwnerMessage() > 0)
            PostMessage(OwnerHandle(), unsigned(OwnerMessage()), 0, key);
    };
    // What the module reported while it opened, before these handlers were set.
    ProjectOpened();
}

// Refreshes everything that does not follow the dataset by itself. It can be called at any time;
// with the dataset closed it leaves the window as it is.
void TfrmProject::ProjectOpened()
{
    TdmContractorProject* dm = dmProject();
    TIBDataSet* ds = dm->DataSet();
    if (!ds->Active())
        return;
    ShowParent(ds->FieldByName(QStringLiteral("SUBPROJECT"))->AsInteger() == 1);
    // Must be set before UpdateCaption below, since CaptionText reads it to add the parent mark.
    // It also closes the opening balance and budget buttons for a project that has others under
    // it.
    FParentProject = dm->HasSubProjects();
    Button1->setEnabled(!FParentProject);
    btnBudget->setEnabled(!FParentProject);
    const int key = dm->CurrentKey();
    // A project may be suspended only when none of its direct sub projects is still running. With
    // two below it, one having SUSPENDED = 0, the box is disabled; with both at 1 it is enabled. A
    // new project has no key yet, so the box is enabled without running the query.
    cbSuspended->setEnabled(
        key <= 0 || !SelectExists(dm->SQL(), QStringLiteral("select first 1 PROJECTID from PROJECT where SUSPENDED = 0 and SUBPROJECTID = ?"),
                                  {key}));
    // Replaces whatever was typed with the stored customer's number and clears the flag, so
    // leaving the field afterwards starts no lookup.
    cedtCustomer->setText(ds->FieldByName(QStringLiteral("PERSONNO"))->AsString());
    cedtCustomer->setModified(false);
    {
        const QSignalBlocker quiet(cbFinished);
        cbFinished->setChecked(ds->FieldByName(QStringLiteral("FINISHED"))->AsInteger() == 1);
    }
    edtProjectNo->setText(dm->ProjectNo());
    UpdateCaption();
}

// Changes visibility only; the parent stored in the project is untouched.
void TfrmProject::ShowParent(bool shown)
{
    cedtSub->setVisible(shown);
    btnSubProject->setVisible(shown);
    edtSubProject->setVisible(shown);
}

QString TfrmProject::NewCaption() const
{
    return ProjectText::NEW_PROJECT.Text();
}

// A missing module or a closed dataset gives the caption of a new project, so this can be called
// before the record is open. A saved project numbered A12 with sub projects gets the card caption,
// then A12, then the parent mark.
QString TfrmProject::CaptionText() const
{
    const TdmContractorProject* dm = dmProject();
    if (!dm || !dm->DataSet()->Active())
        return NewCaption();
    if (dm->IsNew())
        return NewCaption();
    // this window's own caption: "Project" and the number
    QString caption = ProjectText::CARD_CAPTION.Text() + QLatin1Char(' ') + dm->ProjectNo();
    if (FParentProject)
        caption += QLatin1Char(' ') + ProjectText::PARENT_PROJECT.Text();
    return caption;
}

QWidget* TfrmProject::FirstControl() const
{
    return edtProjectName;
}

// Never returns false: a failure leaves as an exception. An unknown customer number throws in
// CustomerExit, before the module's save is reached, so nothing is written in that case.
bool TfrmProject::SaveData()
{
    // what is still typed into the number and the customer goes in first
    ProjectNoExit();
    if (cedtCustomer->isModified())
        CustomerExit();
    dmProject()->SaveData(true);
    ProjectOpened();
    return true;
}

// Leaves out the budget and opening balance buttons, because ProjectOpened decides their state and
// enabling them here would open them for a parent project.
void TfrmProject::EnableButtons(bool enabled)
{
    for (QPushButton* b : {btnNext, btnOK, btnCancel})
        b->setEnabled(enabled);
}

// The buttons are off while the save runs, so a second click cannot start another. RunGuarded
// keeps a failed save from skipping the line that turns them on again.
void TfrmProject::btnNextClick()
{
    EnableButtons(false);
    RunGuarded([this] {
        ProjectNoExit();
        if (cedtCustomer->isModified())
            CustomerExit();
        dmProject()->SaveAndNew(true);
        ProjectOpened();
        FocusControl(edtProjectName);
    });
    EnableButtons(true);
}

// For the windows that need a stored project: writes pending changes, if the project is being
// edited, and tells whether it now has a key. Callers stop on false, since the budget and the
// opening balance are tied to that key.
bool TfrmProject::SaveAndReload()
{
    TdmContractorProject* dm = dmProject();
    if (dm->Editing()) {
        ProjectNoExit();
        if (cedtCustomer->isModified())
            CustomerExit();
        dm->SaveAndReload(true);
        ProjectOpened();
    }
    return dm->CurrentKey() > 0;
}

void TfrmProject::btnBudgetClick()
{
    EnableButtons(false);
    RunGuarded([this] {
        if (!SaveAndReload())
            return;
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        // The registry's parameters are shared between calls, so values left by an earlier page
        // are cleared before new ones are set.
        registry->ClearParams();
        registry->SetIDText(QString::number(dmProject()->CurrentKey()));
        registry->Params().Int1 = 1;  // a project's budget
        registry->Params().CallerHandle = Handle();
        registry->ShowPage(QStringLiteral("TShowPage_BudgetDeptProject"));
    });
    EnableButtons(true);
}

void TfrmProject::Button1Click()
{
    EnableButtons(false);
    RunGuarded([this] {
        if (!SaveAndReload())
            return;
        TdmContractorProject* dm = dmProject();
        const int id = dm->CurrentKey();
        // Looks for an opening balance voucher already holding this project. With JVID 57 the page
        // is opened on "57"; with no row the ID text stays empty and the project is known to the
        // page only through Int1.
        const int jv = SelectInteger(dm->SQL(), QStringLiteral("select first 1 JVID from DEPTPROJECTOB where PROJECTID = ?"), {id});
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(jv > 0 ? QString::number(jv) : QString());
        // Int1 carries the project's key here, whereas btnBudgetClick puts the kind into it and
        // passes the key as the ID text.
        registry->Params().Int1 = id;  // the project
        registry->Params().Int2 = 1;   // a project's, not a department's
        registry->Params().CallerHandle = Handle();
        registry->ShowPage(QStringLiteral("TShowPage_OBDeptProject"));
    });
    EnableButtons(true);
}

void TfrmProject::btnSubProjectClick()
{
    TdmContractorProject* dm = dmProject();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmProjectSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(Database(), dm->WorkTransaction());
    // every simple project that is not suspended, but the project itself and those below it
    const int id = dm->CurrentKey();
    search.SetLine(1, QStringLiteral("FROM PROJECT p "));
    // The one arg call fills both %1 places: for project 12 the condition excludes ProjectId 12
    // and all that CHILD_PROJECT(12, 0) returns. Without this a project could be put under itself
    // or its own descendant, and the tree would become a loop. A null ISROOT counts as 0, so such
    // rows are still offered.
    search.SetLine(2, QStringLiteral("where SUSPENDED<>1 and TypeOfProject = 0 and ProjectId <> %1 and coalesce(p.ISROOT, 0) = 0 "
                                     "and ProjectId not in (select c.PROJECTID from CHILD_PROJECT(%1, 0) c)")
                          .arg(id));
    search.SetLine(5, QString());
    search.OpenQuery();
    // Starts the search on the present parent, if there is one.
    search.FindProject(dm->DataSet()->FieldByName(QStringLiteral("SUB_PROJECTNO"))->AsString());
    QApplication::restoreOverrideCursor();
    const TModalResult answer = OnRunProjectSearch ? OnRunProjectSearch(search) : ShowSearchForm(search);
    const int chosen = search.IntValue(QStringLiteral("PROJECTID"));
    // Both tests are needed: the dialog may be cancelled with a row selected, or confirmed with
    // none.
    if (answer != mrOk || chosen <= 0)
        return;
    dm->SetParent(chosen);
    ShowParent(true);
}

void TfrmProject::btnCustomerClick()
{
    TdmContractorProject* dm = dmProject();
    TfrmSearchPerson search(nullptr);
    search.AfterConstruction();
    search.Bind(Database(), dm->WorkTransaction());
    // The customer kind is chosen and both kind buttons are hidden, so the user cannot switch the
    // list to vendors.
    search.radioCustomer->setChecked(true);
    search.radioCustomer->setVisible(false);
    search.radioVendor->setVisible(false);
    search.SetCaption(ProjectText::LIST_CUSTOMERS.Text());
    search.SelectKind(false);
    search.LocatePerson(dm->DataSet()->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->AsInteger());
    const TModalResult answer = OnRunPersonSearch ? OnRunPersonSearch(search) : ShowSearchForm(search);
    const int person = search.GetPersonID();
    if (answer != mrOk || person <= 0)
        return;
    dm->SetLinkedCustomer(person);
    // The number is read back from the dataset after SetLinkedCustomer, replacing any half-typed
    // text; the cleared flag keeps CustomerExit from looking it up again.
    cedtCustomer->setText(dm->DataSet()->FieldByName(QStringLiteral("PERSONNO"))->AsString());
    cedtCustomer->setModified(false);
}

// Turns the typed number into a linked customer. An empty or blank field is valid and removes the
// link by passing 0.
void TfrmProject::CustomerExit()
{
    TdmContractorProject* dm = dmProject();
    const QString typed = cedtCustomer->text().trimmed();
    if (typed.isEmpty()) {
        dm->SetLinkedCustomer(0);
        cedtCustomer->setModified(false);
        return;
    }
    // Matches the whole number, and only among persons with PERSONTYPE 0, so a number belonging to
    // another kind of person counts as not found.
    const int id = SelectInteger(dm->SQL(), QStringLiteral("select first 1 ID from PERSONDATA where PERSONNO = ? and PERSONTYPE = 0"),
                                 {typed});
    // The cursor goes back before the exception leaves. The modified flag stays set, so the same
    // text is checked again at the next exit or save until it is corrected or Escape restores the
    // stored number.
    if (id <= 0) {
        FocusControl(cedtCustomer);
        throw Exception(Format(ProjectText::CUSTOMER_NOT_FOUND.Text(), {ProjectText::CUSTOMER.Text() + QLatin1Char(' ') + typed}));
    }
    dm->SetLinkedCustomer(id);
    cedtCustomer->setModified(false);
}

// Cleans the number and passes it on only if the module does not hold it yet. A'12 becomes A12,
// and a field with only blanks and quotes becomes empty; blanks around other text are kept.
void TfrmProject::ProjectNoExit()
{
    QString text = edtProjectNo->text();
    text.remove(QLatin1Char('\''));
    if (text.trimmed().isEmpty())
        text.clear();
    if (text != edtProjectNo->text())
        edtProjectNo->setText(text);
    if (text != dmProject()->ProjectNo())
        dmProject()->SetProjectNo(text);
}

// Returning true swallows the event, so the control never sees that key; everything else ends in
// the base class.
bool TfrmProject::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == edtProjectNo) {
            if (key->text() == QStringLiteral("'"))
                return true;  // a single quote is never part of a number
            // Each edit already reaches the module, so the texts differ mainly while a pasted
            // quote is in sight: A'12 against A12. Escape then only restores the field; once they
            // agree it passes on to the base class.
            if (key->key() == Qt::Key_Escape && edtProjectNo->text() != dmProject()->ProjectNo()) {
                edtProjectNo->setText(dmProject()->ProjectNo());
                return true;
            }
        } else if (watched == cedtSub && key->key() == Qt::Key_Delete) {
            RunGuarded([this] { dmProject()->SetParent(0); });
            return true;
        } else if (watched == cedtCustomer && key->key() == Qt::Key_Escape && cedtCustomer->isModified()) {
            cedtCustomer->setText(dmProject()->DataSet()->FieldByName(QStringLiteral("PERSONNO"))->AsString());
            cedtCustomer->setModified(false);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == edtProjectNo) {
        // Remembered so that merely passing through the field with Tab does not run ProjectNoExit
        // on the way out.
        FProjectNoOnEnter = edtProjectNo->text();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == edtProjectNo && edtProjectNo->text() != FProjectNoOnEnter)
            RunGuarded([this] { ProjectNoExit(); });
        else if (watched == cedtCustomer && cedtCustomer->isModified())
            RunGuarded([this] { CustomerExit(); });
    }
    return TfrmMasterRecord::eventFilter(watched, event);
}

// Only a close without OK is reported here; the key of a project reaches the owner through
// OnSetHandleForm.
void TfrmProject::NotifyOwnerOnClose(bool savedByOK)
{
    if (!savedByOK)
        PostCancelToOwner();
}

// The base class goes first, so the colours set here for the number and the name are the ones that
// remain.
void TfrmProject::UpdateEditColors()
{
    TfrmMasterRecord::UpdateEditColors();
    SetEditControlColor(edtProjectNo);
    SetEditControlColor(edtProjectName);
}

void RegisterProjectForms()
{
    // Makes the window available by name to the pages. The caller's handle and message are copied
    // from the page's parameters at creation, and they are what OnSetHandleForm later posts to;
    // without them the window works but reports no key.
    RegisterPageForm(QStringLiteral("TfrmProject"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProject>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID(), page.Params().CallerHandle,
                                       page.Params().CallerMessage);
    });
}
