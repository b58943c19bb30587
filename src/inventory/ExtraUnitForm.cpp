/*
 * Edits two extra units and their ratios in plain text edits, copied from the item's record on
 * opening and written back only after every check has passed. Both the OK button and closing the
 * window lead to the same apply step, and a flag records that it has succeeded so closing does not
 * repeat it. A refusal is raised as an exception after the focus has moved to the edit concerned.
 * The record is only put into edit and changed here; posting it is left to the item card.
 */
#include "inventory/ExtraUnitForm.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemText.h"
#include "inventory/ItemWindowText.h"
#include "ledger/GLAccountForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "ui/NvFormProp.h"
#include "core/UtilitySettings.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString PlainCaption(const QLabel* label)
{
    // Works on a copy of the text, so the label keeps its accelerator mark while the message shows
    // the caption without it.
    return label->text().remove(QLatin1Char('&')).trimmed();
}

// Empty or exactly "0": no ratio.
bool NoRatio(const QLineEdit* e)
{
    // The typed text is compared, not its value, so this can run before the ratio has been parsed.
    return e->text().isEmpty() || e->text() == QLatin1String("0");
}

} // namespace

TfrmExtraUnit::TfrmExtraUnit(QWidget* owner, TdmItem* module) : TAnchestorForm(owner), FModule(module)
{
    setObjectName(QStringLiteral("frmExtraUnit"));
    SetCaption(QStringLiteral("Addtional Unit"));
    SetKeyPreview(true);
    TDataSet& d = FModule->dstItem();
    const auto text = [&d](const char* name) { return d.FieldByName(QString::fromLatin1(name))->AsString(); };
    // A null ratio shows as an empty edit rather than as a zero amount, which CheckUnits would
    // treat differently from a row left blank.
    const auto ratio = [&d](const char* name) {
        TField* f = d.FieldByName(QString::fromLatin1(name));
        return f->IsNull() ? QString() : GLCardAmountText(f->AsCurrency());
    };
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Builds one row and hands its widgets back through the reference parameters, so the member
    // pointers are valid only after this has run for their row.
    const auto row = [&](int r, const char* labelName, const char* caption, QLineEdit*& unit, const char* unitName,
                         QLineEdit*& ratioEdit, const char* ratioName, QLabel*& ref, const char* refName) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QString::fromLatin1(labelName));
        unit = new QLineEdit(this);
        unit->setObjectName(QString::fromLatin1(unitName));
        unit->setMaxLength(3);
        label->setBuddy(unit);
        auto* equals = new QLabel(QStringLiteral(" = "), this);
        ratioEdit = new QLineEdit(this);
        ratioEdit->setObjectName(QString::fromLatin1(ratioName));
        ref = new QLabel(this);
        ref->setObjectName(QString::fromLatin1(refName));
        // The text includes a unit name from the data; plain format keeps Qt from reading it as
        // markup.
        ref->setTextFormat(Qt::PlainText);
        grid->addWidget(label, r, 0);
        grid->addWidget(unit, r, 1);
        grid->addWidget(equals, r, 2);
        grid->addWidget(ratioEdit, r, 3);
        grid->addWidget(ref, r, 4);
        return label;
    };
    lblUnit2 = row(0, "lblUnit2", "Unit 2 :", editUnit2, "editUnit2", editRatioUnit2, "editRatioUnit2", lblRefUnit2, "lblRefUnit2");
    lblUnit3 = row(1, "lblUnit3", "Unit 3 :", editUnit3, "editUnit3", editRatioUnit3, "editRatioUnit3", lblRefUnit3, "lblRefUnit3");
    editUnit2->setText(text("UNIT2"));
    editRatioUnit2->setText(ratio("RATIO2"));
    editUnit3->setText(text("UNIT3"));
    editRatioUnit3->setText(ratio("RATIO3"));
    // A row reads: unit = ratio X the first unit.
    const QString reference = QStringLiteral("X    ") + text("UNIT1");
    // With a first unit of PCS, a second of BOX and a ratio of 12, the row reads "BOX = 12 X
    // PCS".
    lblRefUnit2->setText(reference);
    lblRefUnit3->setText(reference);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // An auto-default button in a dialog is pressed by Enter, which FormKeyDown uses for moving
    // between the edits.
    btnOK->setAutoDefault(false);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOKClick())
            SetModalResult(mrOk);
    });
}

// The tests run in order and the first that fails ends the check, so one message appears at a
// time. Two entirely empty rows pass, as does a filled second row with an empty third.
void TfrmExtraUnit::CheckUnits()
{
    using namespace ProjectResourceString;
    const auto refuse = [](QLineEdit* focus, const QString& message) {
        // Focus moves before the throw because nothing after the throw runs.
        focus->setFocus();
        throw Exception(message);
    };
    const bool unit2 = !editUnit2->text().trimmed().isEmpty();
    const bool unit3 = !editUnit3->text().trimmed().isEmpty();
    // Applies only when the second row is wholly empty. If it holds a ratio without a unit, the
    // test for that row gives its own message instead.
    if (!unit2 && NoRatio(editRatioUnit2) && unit3)
        refuse(editUnit2, ItemWindowText::UNIT2_NEEDED.Text());
    if (unit2 && NoRatio(editRatioUnit2))
        refuse(editRatioUnit2, Format(MSG_ERROR_UPDATEDATA_1.Text(), {PlainCaption(lblUnit2)}));
    if (!unit2 && !NoRatio(editRatioUnit2))
        refuse(editUnit2, Format(MSG_ERROR_UPDATEDATA_1.Text(), {PlainCaption(lblUnit2)}));
    if (unit3 && NoRatio(editRatioUnit3))
        refuse(editRatioUnit3, Format(MSG_ERROR_UPDATEDATA_1.Text(), {PlainCaption(lblUnit3)}));
    if (!unit3 && !NoRatio(editRatioUnit3))
        refuse(editUnit3, Format(MSG_ERROR_UPDATEDATA_1.Text(), {PlainCaption(lblUnit3)}));
    // A filled unit with "0" was already refused above as having no ratio, so what reaches these
    // tests is "1": BOX with "1" passes the earlier checks and is refused here.
    const auto zeroOrOne = [](const QLineEdit* e) { return e->text() == QLatin1String("0") || e->text() == QLatin1String("1"); };
    if (unit2 && zeroOrOne(editRatioUnit2))
        refuse(editRatioUnit2, Format(ItemText::CANNOT_CONTAIN.Text(), {ItemWindowText::RATIO.Text(), QStringLiteral("0 / 1")}));
    if (unit3 && zeroOrOne(editRatioUnit3))
        refuse(editRatioUnit3, Format(ItemText::CANNOT_CONTAIN.Text(), {ItemWindowText::RATIO.Text(), QStringLiteral("0 / 1")}));
}

void TfrmExtraUnit::ApplyUnits()
{
    CheckUnits();
    // Both ratios are parsed before the record is put into edit, so an unreadable amount in the
    // second one leaves the first unwritten too.
    const auto parse = [](QLineEdit* e) {
        const QString t = e->text().trimmed();
        // The zero returned for blank text is never stored, because the set step below clears the
        // field when its text is blank.
        if (t.isEmpty())
            return Currency();
        try {
            return GLCardParseAmount(t);
        } catch (const Exception&) {
            e->setFocus();
            throw Exception(Format(ItemText::INVALID_AMOUNT.Text(), {t}));
        }
    };
    const Currency ratio2 = parse(editRatioUnit2);
    const Currency ratio3 = parse(editRatioUnit3);
    FModule->EditItem();
    TDataSet& d = FModule->dstItem();
    // Blank text becomes null, which the constructor shows as an empty edit again. The ratio
    // argument counts only when isRatio is true; the unit rows pass a zero that is ignored.
    const auto set = [&d](const char* field, const QString& text, Currency ratio, bool isRatio) {
        TField* f = d.FieldByName(QString::fromLatin1(field));
        if (text.trimmed().isEmpty())
            f->Clear();
        else if (isRatio)
            f->SetAsCurrency(ratio);
        else
            f->SetAsString(text.trimmed());
    };
    set("UNIT2", editUnit2->text(), {}, false);
    set("RATIO2", editRatioUnit2->text(), ratio2, true);
    set("UNIT3", editUnit3->text(), {}, false);
    set("RATIO3", editRatioUnit3->text(), ratio3, true);
    // Set last, so any exception above leaves it false and closing the window checks the rows
    // again.
    FApplied = true;
}

bool TfrmExtraUnit::btnOKClick()
{
    // Cleared first so that a failed press cannot leave an earlier success standing, which would
    // let the window close without a check.
    FApplied = false;
    const bool ok = RunGuarded([this] { ApplyUnits(); });
    if (!ok)
        SetModalResult(mrNone);
    return ok;
}

// After a successful OK the flag is set and the rows are not written twice. On any other close a
// refusal leaves as an exception, before the inherited query is reached.
void TfrmExtraUnit::FormCloseQuery(QObject* sender, bool& canClose)
{
    // Closed any other way than "&OK": the same check, and what the rows hold goes to the item.
    if (!FApplied)
        ApplyUnits();
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

void TfrmExtraUnit::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // The inherited handler sees the key first. Setting it to 0 marks Enter as used, so it only
    // moves the focus on.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        SelectNextControl(this, true);
    }
}

void TfrmExtraUnit::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    // The font helper is created once and reused if this runs again.
    if (!FormProperty) {
        FormProperty = TNvFormProperty::NewForDialog(this);
    }
    FormProperty->ApplyPreferredFont(logicalDpiY());
}
