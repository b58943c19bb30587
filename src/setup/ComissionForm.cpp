/*
 * Shows the card of one commission as a sentence to be filled in, and checks the record before it
 * is stored. BuildControls binds each combo to a field of the record and to a choice list of the
 * module, then installs the callbacks by which the module steers visibility. FormShow brings lists
 * and controls in line with the loaded record, after which the module's change handlers keep them
 * so. CheckRecord is the last gate: it completes missing amounts and throws at the first field
 * that is not acceptable.
 */
#include "setup/ComissionForm.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "rtl/Format.h"
#include "setup/ComissionDM.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QLabel>

namespace ComissionFormText {
constinit TResString TO{"COMMISSION_TO", "to"};
constinit TResString ITEMS{"COMMISSION_ITEMS", "Items"};

// The message tables translate these texts.
const TResStringGroup ComissionFormTexts{&TO, &ITEMS};
} // namespace ComissionFormText

TfrmComission::TfrmComission(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                             int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID)
{
    setObjectName(QStringLiteral("frmComission"));
    SetCaption(QStringLiteral("Salesman Commission"));
    // The sources exist from construction on, but stay without a list until BuildControls connects
    // them to the module's tables.
    for (auto& s : FListSources)
        s = std::make_unique<TDataSource>();
}

TfrmComission::~TfrmComission() = default;

// The cast is unchecked; it holds because CreateModule below creates a TdmComission and nothing
// else.
TdmComission* TfrmComission::dmComission() const
{
    return static_cast<TdmComission*>(Module());
}

// Passes no transaction of its own and switches list mode off, so the module works on the single
// record named by RecordID.
TMasterRecordDM* TfrmComission::CreateModule()
{
    return new TdmComission(this, Database(), OwnerHandle(), OwnerMessage(), RecordID(), nullptr, false, UserID());
}

void TfrmComission::BuildControls()
{
    TdmComission* dm = dmComission();
    // The order here differs from that of the module: lsSelect comes before lsComType. The list
    // numbers given to combo() below index this array, so 2 means the selection and 3 the
    // commission type.
    TMemTable* lists[] = {dm->lsCalcFrom(), dm->lsCalcFromOf(), dm->lsSelect(), dm->lsComType(), dm->lsGetPer()};
    for (int i = 0; i < 5; ++i)
        FListSources[size_t(i)]->SetDataSet(lists[i]);
    // Makes a combo that stores the ID of the chosen row in the field and shows its DESCRIPTION.
    // The choices follow the module's list as rows come and go.
    const auto combo = [this](const QString& name, const QString& field, int list, int x, int y, int w) {
        auto* c = new TDBLookupComboBox(tabGeneral);
        c->setObjectName(name);
        c->setGeometry(x, y, w, 22);
        c->SetDataSource(DataSource());
        c->SetDataField(field);
        c->SetListSource(FListSources[size_t(list)].get());
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QStringLiteral("DESCRIPTION"));
        return c;
    };
    AddLabel(QStringLiteral("lblCode"), QStringLiteral("Commission Code"), 16, 10, 120);
    editCode = AddEdit(QStringLiteral("editCode"), QStringLiteral("CODE"), 140, 10, 70);
    AddLabel(QStringLiteral("lblBaseOn"), QStringLiteral("Will be calculated base on"), 16, 40, 162);
    cboCalcFrom = combo(QStringLiteral("cboCalcFrom"), QStringLiteral("CALCULATEFROM"), 0, 180, 40, 110);
    AddLabel(QStringLiteral("lblOfAn"), QStringLiteral("of an"), 296, 40, 40);
    cboCalcFromOf = combo(QStringLiteral("cboCalcFromOf"), QStringLiteral("CALCULATEFROMOF"), 1, 336, 40, 100);
    cboSelect = combo(QStringLiteral("cboSelect"), QStringLiteral("SELECTRANGE"), 2, 16, 72, 110);
    editFromAmount = AddEdit(QStringLiteral("editFromAmount"), QStringLiteral("FROMAMOUNT"), 132, 72, 100);
    lblTo = AddLabel(QStringLiteral("lblTo"), ComissionFormText::TO.Text(), 238, 72, 40);
    editToAmount = AddEdit(QStringLiteral("editToAmount"), QStringLiteral("TOAMOUNT"), 282, 72, 100);
    AddLabel(QStringLiteral("lblWillGet"), QStringLiteral("will get"), 16, 104, 100);
    cboComType = combo(QStringLiteral("cboComType"), QStringLiteral("COMTYPE"), 3, 120, 104, 100);
    editCommission = AddEdit(QStringLiteral("editCommission"), QStringLiteral("COMMISSION"), 226, 104, 90);
    lblPersen = AddLabel(QStringLiteral("lblPersen"), QStringLiteral("%"), 320, 104, 20);
    AddLabel(QStringLiteral("lblPer"), QStringLiteral("per"), 342, 104, 30);
    cboGetPer = combo(QStringLiteral("cboGetPer"), QStringLiteral("CALCULATEPER"), 4, 376, 104, 100);

    // The percent sign belongs to type 1 (Percentage) and is hidden for a fixed amount.
    dm->OnSetPersen = [this](QObject*) {
        lblPersen->setVisible(dmComission()->DataSet()->FieldByName(QStringLiteral("COMTYPE"))->AsInteger() == 1);
    };
    // For a range the line reads "in range from 10 to 50". For a step the upper bound disappears
    // and the label changes, giving "If sold per 10 Items".
    dm->OnVisibleCompRange = [this](QObject*, bool shown) {
        editToAmount->setVisible(shown);
        lblTo->setText(shown ? ComissionFormText::TO.Text() : ComissionFormText::ITEMS.Text());
    };
    DataSource()->OnUpdateData = [this](TDataSource*) { CheckRecord(); };
}

void TfrmComission::FormShow(QObject* sender)
{
    TfrmMasterRecord::FormShow(sender);
    TdmComission* dm = dmComission();
    TIBDataSet* ds = dm->DataSet();
    // SelectRangeChange makes this same call, but returns before it when the data set is inactive
    // or the type list is empty, so the card makes it directly as well.
    if (dm->OnVisibleCompRange)
        dm->OnVisibleCompRange(dm, ds->FieldByName(QStringLiteral("SELECTRANGE"))->AsInteger() == 0);
    // Change handlers react to changes, so a record just loaded needs them run by hand.
    // CalculateFromChange goes first because it may reset SELECTRANGE to 0, and SelectRangeChange
    // has to work from the final value.
    dm->CalculateFromChange();
    dm->SelectRangeChange();
    if (dm->OnSetPersen)
        dm->OnSetPersen(dm);
}

void TfrmComission::CheckRecord()
{
    TIBDataSet* ds = dmComission()->DataSet();
    // Puts the focus on the control at fault and throws, so it does not return and the checks
    // after a failed one are not reached.
    const auto required = [this](QWidget* control, const QString& caption) {
        FocusControl(control);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {caption}));
    };
    const auto field = [ds](const char* name) { return ds->FieldByName(QString::fromLatin1(name)); };
    // A code of blanks counts as missing. The trimming serves this test only; the field itself is
    // left as typed.
    if (field("CODE")->AsString().trimmed().isEmpty())
        required(editCode, QStringLiteral("Code"));
    if (field("CALCULATEFROM")->IsNull())
        required(cboCalcFrom, QStringLiteral("Calculate based on"));
    if (field("CALCULATEFROMOF")->IsNull())
        required(cboCalcFromOf, QStringLiteral("Calculate based of"));
    if (field("SELECTRANGE")->IsNull())
        required(cboSelect, QStringLiteral("Selection range"));
    // Missing bounds become 0 before they are compared. A lower bound of 100 with no upper bound
    // is therefore refused as 100 to 0.
    if (field("FROMAMOUNT")->IsNull())
        field("FROMAMOUNT")->SetAsCurrency(Currency(0));
    if (field("TOAMOUNT")->IsNull())
        field("TOAMOUNT")->SetAsCurrency(Currency(0));
    // A step has no upper bound, so a value left over from an earlier range, say 50, is reset to 0
    // while its control is hidden. For a range the bounds may be equal: 100 to 100 passes, 100 to
    // 50 does not.
    if (field("SELECTRANGE")->AsInteger() != 0) {
        field("TOAMOUNT")->SetAsCurrency(Currency(0));
    } else if (field("TOAMOUNT")->AsCurrency() < field("FROMAMOUNT")->AsCurrency()) {
        FocusControl(editToAmount);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_3.Text(), {"Range From", "Range To"}));
    }
    if (field("COMTYPE")->IsNull())
        required(cboComType, QStringLiteral("Commission type"));
    // Tests the amount against zero rather than for null, so an entered 0 is refused too.
    if (field("COMMISSION")->AsCurrency() == Currency(0))
        required(editCommission, QStringLiteral("Commission Amount"));
    if (field("CALCULATEPER")->IsNull())
        required(cboGetPer, QStringLiteral("Calculated per"));
}

QString TfrmComission::NewCaption() const
{
    return ProjectResourceString::SNewCommission.Text();
}

// editCode gets its value in BuildControls, so the result is meaningful only after the controls
// have been built.
QWidget* TfrmComission::FirstControl() const
{
    return editCode;
}
