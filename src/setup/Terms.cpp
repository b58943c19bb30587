/*
 * Edits one payment-terms record: net days, discount days and percentage, a cash-on-delivery flag
 * and a description, each bound to a field of the record's data source. The base card supplies the
 * life cycle through the virtual methods overridden here, which make the data module, build the
 * controls, save and close. While its window is active the card also switches the program-wide
 * decimal separator to a point.
 */
#include "setup/Terms.h"

#include "data/IBCustomDataSet.h"
#include "rtl/Format.h"
#include "setup/SetupText.h"
#include "setup/TermDM.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QLabel>

TfrmTerm::TfrmTerm(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                   int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID)
{
    setObjectName(QStringLiteral("frmTerm"));
    SetCaption(QStringLiteral("Terms"));
}

TfrmTerm::~TfrmTerm()
{
    // A card destroyed while still active has not yet given the shared separator back, so it
    // happens here; when deactivation already did it, the flag turns this into a no-op.
    RestoreDecimalSeparator();
}

void TfrmTerm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        // The flag protects the saved value: a second activation with no deactivation between
        // would save the point itself as the separator to restore. With a comma in the settings,
        // activation saves "," and sets ".", and deactivation writes "," back.
        if (isActiveWindow() && !FSeparatorSwitched) {
            FSavedDecimalSeparator = FormatSettings().DecimalSeparator;
            FormatSettings().DecimalSeparator = QLatin1Char('.');
            FSeparatorSwitched = true;
        } else if (!isActiveWindow()) {
            RestoreDecimalSeparator();
        }
    }
    TfrmMasterRecord::changeEvent(event);
}

void TfrmTerm::RestoreDecimalSeparator()
{
    if (!FSeparatorSwitched)
        return;
    FormatSettings().DecimalSeparator = FSavedDecimalSeparator;
    FSeparatorSwitched = false;
}

TdmTerm* TfrmTerm::dmTerm() const
{
    // The cast is unchecked and relies on CreateModule making the module as a TdmTerm.
    return static_cast<TdmTerm*>(Module());
}

TMasterRecordDM* TfrmTerm::CreateModule()
{
    return new TdmTerm(this, Database(), nullptr, OwnerHandle(), OwnerMessage(), RecordID(), 0, UserID());
}

void TfrmTerm::BuildControls()
{
    AddLabel(QStringLiteral("lblNetDue"), QStringLiteral("Net Due in"), 16, 12, 120);
    editNetDays = AddEdit(QStringLiteral("editNetDays"), QStringLiteral("NETDAYS"), 140, 12, 50);
    AddLabel(QStringLiteral("lblNetDays"), QStringLiteral("days"), 196, 12, 40);
    AddLabel(QStringLiteral("lblDiscInfo"), QStringLiteral("Discount information:"), 16, 42, 200);
    AddLabel(QStringLiteral("lblPaidWithin"), QStringLiteral("If paid within"), 16, 68, 120);
    editDiscDays = AddEdit(QStringLiteral("editDiscDays"), QStringLiteral("DISCDAYS"), 140, 68, 50);
    editDiscDays->setMaxLength(4);
    AddLabel(QStringLiteral("lblDiscDays"), QStringLiteral("days"), 196, 68, 30);
    AddLabel(QStringLiteral("lblWillGet"), QStringLiteral("will get discount"), 230, 68, 140);
    editDiscPC = AddEdit(QStringLiteral("editDiscPC"), QStringLiteral("DISCPC"), 372, 68, 60);
    editDiscPC->setAlignment(Qt::AlignRight);
    // Digits, the decimal point and the comma only (the comma is then refused as a number).
    editDiscPC->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), editDiscPC));
    AddLabel(QStringLiteral("lblPercent"), QStringLiteral("%"), 436, 68, 20);
    chkCOD = new TDBCheckBox(tabGeneral);
    chkCOD->setObjectName(QStringLiteral("chkCOD"));
    chkCOD->setText(QStringLiteral("Cash On Delivery (C.O.D)"));
    chkCOD->setGeometry(16, 98, 250, 20);
    chkCOD->SetValueChecked(QStringLiteral("1"));
    chkCOD->SetValueUnchecked(QStringLiteral("0"));
    chkCOD->SetDataSource(DataSource());
    chkCOD->SetDataField(QStringLiteral("COD"));
    // Qt emits clicked for the user's action and not when code sets the box, so showing a record
    // clears nothing.
    connect(chkCOD, &QCheckBox::clicked, this, [this](bool checked) {
        if (dmTerm()->Editing())
            dmTerm()->ClearForCOD(checked);
    });
    AddLabel(QStringLiteral("lblDescription"), QStringLiteral("Description"), 16, 126, 120);
    memoTermMemo = new TDBMemo(tabGeneral);
    memoTermMemo->setObjectName(QStringLiteral("memoTermMemo"));
    memoTermMemo->setGeometry(140, 126, 310, 70);
    memoTermMemo->SetDataSource(DataSource());
    memoTermMemo->SetDataField(QStringLiteral("TERMMEMO"));
    memoTermMemo->SetMaxLength(240);
    // Tab leaves the description for the next control, as in every other box of the card.
    memoTermMemo->setTabChangesFocus(true);
    // The module asks for a control by number: 1 is the net days, 2 the discount days, and any
    // other number lands on the percentage.
    dmTerm()->OnFocusedCtrl = [this](QObject*, int ctrl) {
        FocusControl(ctrl == 1 ? editNetDays : ctrl == 2 ? editDiscDays : editDiscPC);
    };
}

QString TfrmTerm::NewCaption() const
{
    return SetupText::TERM_NEW_CAPTION.Text();
}

QWidget* TfrmTerm::FirstControl() const
{
    return editNetDays;
}

bool TfrmTerm::SaveData()
{
    // The base save runs first, while the owner's handle and message are still set, and its result
    // is kept across the clearing.
    const bool saved = TfrmMasterRecord::SaveData();
    // The owner has its key; closing tells it nothing more.
    SetOwnerHandle(0, 0);
    return saved;
}

void TfrmTerm::NotifyOwnerOnClose(bool /*savedByOK*/)
{
    PostCancelToOwner();
}
