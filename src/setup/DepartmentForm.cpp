/*
 * Builds the card on which one department is entered, saved and carried on to its opening balance
 * or budget. The controls are bound by field name to the module's dataset, so typed values reach
 * the record without copying code here. The module answers through callbacks set in BuildControls:
 * they move the focus, switch controls, raise errors and post the saved key to the owner window.
 * The button handlers share one pattern: buttons off, guarded work, buttons on. FParentDepartment
 * links the module's leaf state to both the caption and the opening balance button.
 */
#include "setup/DepartmentForm.h"
#include "ui/NvActivitiesForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Format.h"
#include "setup/DepartmentDM.h"
#include "ui/SearchForms.h"
#include "setup/SetupText.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace DepartmentFormText {
// Used while no dataset is open; the second text takes the department number in its place holder.
constinit TResString NEW_CAPTION{"DEPT_NEW_CAPTION", "Department"};
constinit TResString CAPTION{"DEPT_CAPTION", "Department %s"};

// The message tables translate these texts.
const TResStringGroup DepartmentFormTexts{&NEW_CAPTION, &CAPTION};
} // namespace DepartmentFormText

// The buttons are made here, not in BuildControls, which already switches btnOB and so must run
// after this body.
TfrmDept::TfrmDept(QWidget* owner, TIBDatabase* database, int recordID, int userID, HWND ownerHandle, int ownerMessage)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID)
{
    setObjectName(QStringLiteral("frmDept"));
    SetCaption(QStringLiteral("Department"));
    SetTabImageIndex(13);
    // One row: Save && New, Save && Close, Cancel, then the opening balance and the budget, with
    // room for their longer words in other languages.
    resize(width() + 60, height());
    // The page control and the button panel grow by the same 60 as the window, so the wider button
    // row fits on the panel.
    PageControl1->resize(PageControl1->width() + 60, PageControl1->height());
    Panel1->resize(Panel1->width() + 60, Panel1->height());
    btnOK->setText(QStringLiteral("S&ave && Close"));
    // Each button starts 4 pixels after the one before it: 8 + 100 + 4 = 112, 112 + 100 + 4 = 216,
    // 216 + 75 + 4 = 295, 295 + 90 + 4 = 389. Changing one width means moving all the buttons to
    // its right.
    btnOK->setGeometry(112, 10, 100, 25);
    btnCancel->setGeometry(216, 10, 75, 25);
    btnSaveNew = new QPushButton(QStringLiteral("&Save && New"), Panel1);
    btnSaveNew->setObjectName(QStringLiteral("btnSaveNew"));
    btnSaveNew->setGeometry(8, 10, 100, 25);
    btnSaveNew->setAutoDefault(false);
    btnOB = new QPushButton(QStringLiteral("Opening Bal."), Panel1);
    btnOB->setObjectName(QStringLiteral("btnOB"));
    btnOB->setGeometry(295, 10, 90, 25);
    btnOB->setAutoDefault(false);
    btnBudget = new QPushButton(QStringLiteral("B&udget"), Panel1);
    btnBudget->setObjectName(QStringLiteral("btnBudget"));
    btnBudget->setGeometry(389, 10, 70, 25);
    btnBudget->setAutoDefault(false);
    connect(btnSaveNew, &QPushButton::clicked, this, [this] { btnSaveNewClick(); });
    connect(btnOB, &QPushButton::clicked, this, [this] { btnOBClick(); });
    connect(btnBudget, &QPushButton::clicked, this, [this] { btnBudgetClick(); });
}

TdmDepartment* TfrmDept::dmDepartment() const
{
    // The cast is unchecked and holds because CreateModule makes no other kind of module.
    return static_cast<TdmDepartment*>(Module());
}

TMasterRecordDM* TfrmDept::CreateModule()
{
    return new TdmDepartment(this, Database(), nullptr, RecordID(), UserID(), 0);
}

void TfrmDept::BuildControls()
{
    AddLabel(QStringLiteral("lblDeptNo"), QStringLiteral("D&ept. No"), 16, 10);
    editDeptNo = AddEdit(QStringLiteral("editDeptNo"), QStringLiteral("DEPTNO"), 130, 10, 150);
    AddLabel(QStringLiteral("lblDeptName"), QStringLiteral("Dept. Na&me"), 16, 38);
    editDeptName = AddEdit(QStringLiteral("editDeptName"), QStringLiteral("DEPTNAME"), 130, 38, 300);
    AddLabel(QStringLiteral("lblDescription"), QStringLiteral("Descriptio&n"), 16, 66);
    editDescription = AddEdit(QStringLiteral("editDescription"), QStringLiteral("DESCRIPTION"), 130, 66, 300);
    AddLabel(QStringLiteral("lblContact"), QStringLiteral("Contac&t Name"), 16, 94);
    editContactName = AddEdit(QStringLiteral("editContactName"), QStringLiteral("CONTACT_NAME"), 130, 94, 300);
    // The values "1" and "0" are what the box writes to the field; CheckRecord relies on this when
    // it tests ISSUBDEPT for 1.
    const auto check = [this](const QString& name, const QString& caption, const QString& field, int x, int y) {
        auto* c = new TDBCheckBox(tabGeneral);
        c->setObjectName(name);
        c->setText(caption);
        c->setGeometry(x, y, 110, 20);
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        c->SetDataSource(DataSource());
        c->SetDataField(field);
        return c;
    };
    chkSuspended = check(QStringLiteral("chkSuspended"), QStringLiteral("Suspen&ded"), QStringLiteral("SUSPENDED"), 130, 122);
    cbSubDept = check(QStringLiteral("cbSubDept"), QStringLiteral("Su&b Dept."), QStringLiteral("ISSUBDEPT"), 130, 150);
    lblOf = AddLabel(QStringLiteral("lblOf"), QStringLiteral("of"), 244, 150, 20);
    editSubDeptNo = AddEdit(QStringLiteral("editSubDeptNo"), QStringLiteral("SUBDEPTNO"), 268, 150, 150);
    btnSubDept = new QPushButton(QStringLiteral("..."), tabGeneral);
    btnSubDept->setObjectName(QStringLiteral("btnSubDept"));
    btnSubDept->setGeometry(420, 150, 24, 21);
    btnSubDept->setAutoDefault(false);
    connect(btnSubDept, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSubDeptClick(); }); });
    connect(cbSubDept, &QCheckBox::toggled, this, [this](bool on) { ShowParent(on); });
    // The toggled signal reports changes, not the starting state, so the parent fields are set
    // once by hand.
    ShowParent(cbSubDept->isChecked());

    TdmDepartment* dm = dmDepartment();
    dm->OnSetEnabledcbSubDept = [this](QObject*, bool on) { cbSubDept->setEnabled(on); };
    dm->OnSetEnabledSuspended = [this](QObject*, bool on) { chkSuspended->setEnabled(on); };
    // One report drives three things: a department that may not have an opening balance is taken
    // as a parent, and the caption is rebuilt because it names that state.
    dm->OnSetEnabledOBBtn = [this](QObject*, bool on) {
        btnOB->setEnabled(on);
        FParentDepartment = !on;
        UpdateCaption();
    };
    dm->OnDeptNoSetFocus = [this](QObject*) { FocusControl(editDeptNo); };
    dm->OnDeptNameSetFocus = [this](QObject*) { FocusControl(editDeptName); };
    dm->OnDeptNameSetFocusQS = [this](QObject*) { FocusControl(editDeptName); };
    // The module's message becomes an exception here, so a raise ends the work in progress instead
    // of returning to it.
    dm->OnRaise = [](QObject*, const QString& text) { throw Exception(text); };
    dm->OnSetHandleForm = [this](QObject*, int key) {
        // Without an owner window or a message number nothing is sent. The message is posted, not
        // sent, so the save does not wait for the owner; the key travels as the last parameter.
        if (OwnerHandle() > 0 && OwnerMessage() > 0)
            PostMessage(OwnerHandle(), unsigned(OwnerMessage()), 0, key);
    };
    // A saved department is greeted with the program's success sound.
    dm->OnSounding = [](QObject*) { PlayDocumentSavedSound(); };
    DataSource()->OnUpdateData = [this](TDataSource*) { CheckRecord(); };
    // The state the module reported while it opened, before these handlers were set.
    cbSubDept->setEnabled(true);
    FParentDepartment = !dm->IsLeaf();
    btnOB->setEnabled(!FParentDepartment);
}

void TfrmDept::ShowParent(bool shown)
{
    lblOf->setVisible(shown);
    editSubDeptNo->setVisible(shown);
    if (btnSubDept)
        btnSubDept->setVisible(shown);
}

void TfrmDept::CheckRecord()
{
    // The focus is moved before each raise because the raise throws and nothing after it would
    // run. Thus the first failing field is the one reported. Numbers and names are trimmed first,
    // so a few blanks count as empty.
    TIBDataSet* ds = dmDepartment()->DataSet();
    const auto raise = [this](const QString& caption) {
        if (dmDepartment()->OnRaise)
            dmDepartment()->OnRaise(dmDepartment(),
                                    Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {caption}));
    };
    if (ds->FieldByName(QStringLiteral("DEPTNO"))->AsString().trimmed().isEmpty()) {
        FocusControl(editDeptNo);
        raise(SetupText::DEPT_NO.Text());
    }
    if (ds->FieldByName(QStringLiteral("DEPTNAME"))->AsString().trimmed().isEmpty()) {
        FocusControl(editDeptName);
        raise(SetupText::DEPT_NAME.Text());
    }
    // The test is on the parent's ID, not on the typed number: a sub-department with text in
    // SUBDEPTNO but a null SUBDEPTID is still refused.
    if (ds->FieldByName(QStringLiteral("ISSUBDEPT"))->AsInteger() == 1 &&
        ds->FieldByName(QStringLiteral("SUBDEPTID"))->IsNull()) {
        FocusControl(editSubDeptNo);
        raise(SetupText::DEPT_SUB_NO.Text());
    }
}

QString TfrmDept::NewCaption() const
{
    return DepartmentFormText::NEW_CAPTION.Text();
}

QString TfrmDept::CaptionText() const
{
    const TdmDepartment* dm = dmDepartment();
    // A closed dataset has no number to show, so the new-department caption stands in. With number
    // 100 open the result is "Department 100", followed by the parent wording when
    // FParentDepartment is set.
    if (!dm || !dm->DataSet()->Active())
        return NewCaption();
    QString caption = Format(DepartmentFormText::CAPTION.Text(), {dm->DataSet()->FieldByName(QStringLiteral("DEPTNO"))->AsString()});
    if (FParentDepartment)
        caption += QLatin1Char(' ') + SetupText::DEPT_PARENT_CAPTION.Text();
    return caption;
}

QWidget* TfrmDept::FirstControl() const
{
    return editDeptName;
}

bool TfrmDept::SaveData()
{
    // SaveDepartment returns nothing, so a failure can be told from here by an exception alone;
    // true means that the call came back.
    dmDepartment()->SaveDepartment();
    return true;
}

void TfrmDept::EnableButtons(bool enabled)
{
    btnSaveNew->setEnabled(enabled);
    btnOK->setEnabled(enabled);
    btnCancel->setEnabled(enabled);
}

void TfrmDept::btnSaveNewClick()
{
    EnableButtons(false);
    RunGuarded([this] {
        SaveData();
        // Reached when the save did not throw; after a failed save the typed record stays on the
        // card. The key -1 stands for no existing department.
        dmDepartment()->OpenDepartment(-1);
        FocusControl(editDeptNo);
    });
    EnableButtons(true);
}

void TfrmDept::btnOBClick()
{
    EnableButtons(false);
    RunGuarded([this] {
        // Pending changes are saved first, so that a new department has a key to hand to the page.
        if (dmDepartment()->Editing())
            SaveData();
        const int id = dmDepartment()->CurrentKey();
        // This return leaves the guarded function, not the handler, so the buttons are still
        // switched on again below.
        if (id <= 0)
            return;
        dmDepartment()->OpenDepartment(id);
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        // Finds an existing entry for the department. A JVID of 57 gives the ID text "57"; a
        // result of 0 or less gives an empty text.
        const int jv = SelectInteger(dmDepartment()->SQL(),
                                     QStringLiteral("select first 1 JVID from DEPTPROJECTOB where DEPTID = ?"), {id});
        // Clearing comes before the settings, otherwise it would wipe them and values of an
        // earlier call could remain.
        registry->ClearParams();
        registry->SetIDText(jv > 0 ? QString::number(jv) : QString());
        registry->Params().Int1 = id; // the department
        registry->Params().Int2 = 0;  // a department's, not a project's
        registry->Params().CallerHandle = Handle();
        registry->ShowPage(QStringLiteral("TShowPage_OBDeptProject"));
    });
    EnableButtons(true);
}

void TfrmDept::btnSubDeptClick()
{
    TdmDepartment* dm = dmDepartment();
    TIBDataSet* ds = dm->DataSet();
    std::unique_ptr<TfrmDepartment> search(CreateForm<TfrmDepartment>(this));
    search->Bind(Database());
    // Active departments outside this department's own subtree.
    search->SetCondition(QStringLiteral("where D.SUSPENDED = 0 and D.DEPTID not in (select DEPTID from CHILD_DEPARTMENT(%1, 0))")
                             .arg(dm->CurrentKey()));
    search->OpenQuery();
    search->FindDepartment(ds->FieldByName(QStringLiteral("SUBDEPTNO"))->AsString());
    const TModalResult answer = OnRunSearch ? OnRunSearch(*search) : search->ShowModal();
    // Cancelling, or confirming without a chosen row, leaves the parent fields as they were.
    if (answer != mrOk || search->DeptID() <= 0)
        return;
    dm->SetParent(search->DeptID(), search->GetDeptNo());
}

void TfrmDept::btnBudgetClick()
{
    EnableButtons(false);
    RunGuarded([this] {
        if (dmDepartment()->Editing())
            SaveData();
        const int id = dmDepartment()->CurrentKey();
        if (id <= 0)
            return;
        dmDepartment()->OpenDepartment(id);
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        registry->Params().CallerHandle = Handle();
        registry->Params().CallerMessage = 2061;
        // The last period goes out as text and the answer comes back into the same member. Its
        // address is handed over, so the buffer exists no longer than this card.
        registry->Params().Text1 = BudgetPeriod;
        registry->Params().ResultBuffer = &BudgetPeriod;
        registry->ShowPage(QStringLiteral("TShowPage_BudgetDeptProject"));
    });
    EnableButtons(true);
}

void TfrmDept::WndProc(const TMessageEvent& message)
{
    TfrmMasterRecord::WndProc(message);
    // The base class sees the message first. The period is then cut to its first 20 characters; a
    // shorter one stays unchanged.
    if (message.Msg == 2061)
        BudgetPeriod = BudgetPeriod.left(20);
}

void TfrmDept::NotifyOwnerOnClose(bool savedByOK)
{
    // A cancel is posted when the card closes without OK. After OK none is needed, since the save
    // has already reported the key through OnSetHandleForm.
    if (!savedByOK)
        PostCancelToOwner();
}

void TfrmDept::UpdateEditColors()
{
    // The base pass runs first; the two fields that CheckRecord requires for each department are
    // then coloured individually.
    TfrmMasterRecord::UpdateEditColors();
    SetEditControlColor(editDeptNo);
    SetEditControlColor(editDeptName);
}
