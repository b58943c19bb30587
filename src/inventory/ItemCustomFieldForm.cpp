/*
 * Edits the ten field captions held in the Company table. The constructor starts the dialog's
 * transaction, reads the captions and builds one edit per caption; SaveCaptions writes all ten
 * back and commits, and the destructor rolls back what is still running. The position in
 * editField, FCaptions and the column names is the same, so edit 0 belongs to ITEMCFIELD1.
 */
#include "inventory/ItemCustomFieldForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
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
const QString CaptionColumns = QStringLiteral("ITEMCFIELD1, ITEMCFIELD2, ITEMCFIELD3, ITEMCFIELD4, ITEMCFIELD5, ITEMCFIELD6, "
                                              "ITEMCFIELD7, ITEMCFIELD8, ITEMCFIELD9, ITEMCFIELD10");
}

TfrmCustomField::TfrmCustomField(QWidget* owner, TIBDatabase* database) : TAnchestorForm(owner), FDatabase(database)
{
    setObjectName(QStringLiteral("frmCustomField"));
    SetCaption(QStringLiteral("Select Custom Field"));
    SetKeyPreview(true);
    txCustomItem.SetDefaultDatabase(database);
    // With "nowait" a company row that another user holds gives an error at once instead of a
    // dialog that hangs.
    txCustomItem.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    txCustomItem.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&txCustomItem);
    ExecSQLValues(q, QStringLiteral("select first 1 ") + CaptionColumns + QStringLiteral(" from Company"));
    // Without a company row ten empty captions are added, so that the indexes used below exist.
    for (int i = 0; i < 10; ++i)
        FCaptions << (q.Eof() ? QString() : q.Fields(i).AsString().trimmed());
    q.Close();

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Custom Item Field"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        auto* label = new QLabel(QStringLiteral("Field %1").arg(i + 1), this);
        label->setObjectName(QStringLiteral("lblField%1").arg(i + 1));
        editField[i] = new QLineEdit(FCaptions[i], this);
        editField[i]->setObjectName(QStringLiteral("editField%1").arg(i + 1));
        editField[i]->setMaxLength(30);
        label->setBuddy(editField[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(editField[i], i, 1);
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOK, btnCancel}) {
        // In a Qt dialog an auto-default button would take Enter for itself; FormKeyDown decides
        // here what the key does.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // The dialog closes just when the save went through; after a failure it stays open with
        // the typed texts.
        if (RunGuarded([this] { SaveCaptions(); }))
            SetModalResult(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TfrmCustomField::~TfrmCustomField()
{
    // An exception must not leave a destructor, so a failed rollback, for instance on a lost
    // connection, is dropped.
    try {
        if (txCustomItem.InTransaction())
            txCustomItem.Rollback();
    } catch (...) {
    }
}

QStringList TfrmCustomField::SaveCaptions()
{
    QStringList captions;
    QVariantList values;
    for (QLineEdit* e : editField) {
        captions << e->text().trimmed();
        // An empty caption is stored as null and not as empty text.
        values << (e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().trimmed()));
    }
    // The commit of an earlier save has ended the transaction, so a further save needs a new one.
    if (!txCustomItem.InTransaction())
        txCustomItem.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&txCustomItem);
    try {
        QStringList sets;
        // Parameters are bound by position, so this loop must name the columns in the order in
        // which the values were collected.
        for (int i = 1; i <= 10; ++i)
            sets << QStringLiteral("ITEMCFIELD%1 = ?").arg(i);
        ExecSQLValues(q, QStringLiteral("update Company set ") + sets.join(QStringLiteral(", ")), values);
        q.Close();
        txCustomItem.Commit();
    } catch (...) {
        if (txCustomItem.InTransaction())
            txCustomItem.Rollback();
        throw;
    }
    // Taken over after the commit, so Captions() does not report texts that were rolled back.
    FCaptions = captions;
    return captions;
}

void TfrmCustomField::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Escape) {
        // A key set to 0 counts as handled.
        key = 0;
        SetModalResult(mrCancel);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        // On a button Enter presses it; elsewhere it moves to the next control.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button && isAncestorOf(button))
            button->click();
        else
            SelectNextControl(this, true);
    }
}

void TfrmCustomField::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    // Made once, though the form may be created more than once.
    if (!FormProperty) {
        FormProperty = TNvFormProperty::NewForDialog(this);
    }
    FormProperty->ApplyPreferredFont(logicalDpiY());
}
