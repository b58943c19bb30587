/*
 * Edits five price levels and delivers them to one of two places: the item's record or an array
 * lent by the caller. The constructor used decides which, and a set array pointer selects the
 * array when the prices are applied. All levels are parsed before the first is written, so a bad
 * amount changes nothing. Closing the window without choosing a button counts as accepting, while
 * Cancel and Escape set a result that skips the write.
 */
#include "inventory/ExtraUnitPriceForm.h"

#include "data/DB.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemText.h"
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
// Index i holds the field of level i + 1 and also matches the edit at that index, so the order
// must stay as it is; the first level's field has no number.
const char* const PriceFields[5] = {"UNITPRICE", "UNITPRICE2", "UNITPRICE3", "UNITPRICE4", "UNITPRICE5"};
}

TfrmExtraUnitPrice::TfrmExtraUnitPrice(QWidget* owner, TdmItem* module) : TAnchestorForm(owner), FModule(module)
{
    std::array<Currency, 5> values{};
    TDataSet& d = FModule->dstItem();
    for (int i = 0; i < 5; ++i) {
        TField* f = d.FieldByName(QString::fromLatin1(PriceFields[i]));
        // Null is read as zero only to fill the array; the loop after BuildControls empties those
        // edits again, which it can do only once they exist.
        values[size_t(i)] = f->IsNull() ? Currency() : f->AsCurrency();
    }
    BuildControls(values);
    // A level the item does not have shows empty.
    for (int i = 0; i < 5; ++i)
        if (d.FieldByName(QString::fromLatin1(PriceFields[i]))->IsNull())
            DBEdit[i]->clear();
}

// The array is read at once and written again on acceptance, so it must not be null and has to
// outlive the dialog.
TfrmExtraUnitPrice::TfrmExtraUnitPrice(QWidget* owner, std::array<Currency, 5>* prices) : TAnchestorForm(owner), FPrices(prices)
{
    BuildControls(*prices);
}

void TfrmExtraUnitPrice::BuildControls(const std::array<Currency, 5>& values)
{
    setObjectName(QStringLiteral("frmExtraUnitPrice"));
    SetCaption(QStringLiteral("Set default sales price"));
    SetKeyPreview(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QStringLiteral("Level %1").arg(i + 1), this);
        label->setObjectName(QStringLiteral("lblLevel%1").arg(i + 1));
        DBEdit[i] = new QLineEdit(this);
        DBEdit[i]->setObjectName(QStringLiteral("DBEdit%1").arg(i + 1));
        label->setBuddy(DBEdit[i]);
        DBEdit[i]->setText(GLCardAmountText(values[size_t(i)]));
        grid->addWidget(label, i, 0);
        grid->addWidget(DBEdit[i], i, 1);
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOK, btnCancel}) {
        // Keeps Enter from pressing a button while the focus is in a price edit, where it should
        // move to the next control.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // The result is set only after the prices were taken, so a bad amount keeps the dialog
        // open. It also tells FormCloseQuery that they need no second write.
        if (ApplyPrices())
            SetModalResult(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Returns false when an amount was refused. With an unreadable level 4, levels 1 to 3 are parsed
// but not stored either.
bool TfrmExtraUnitPrice::ApplyPrices()
{
    return RunGuarded([this] {
        Currency values[5];
        for (int i = 0; i < 5; ++i) {
            const QString text = DBEdit[i]->text().trimmed();
            try {
                // An empty level counts as zero and is written as zero, also where the field was
                // null before.
                values[i] = text.isEmpty() ? Currency() : GLCardParseAmount(text);
            } catch (const Exception&) {
                DBEdit[i]->setFocus();
                throw Exception(Format(ItemText::INVALID_AMOUNT.Text(), {text}));
            }
        }
        // With a lent array the work ends here and the item module is not touched.
        if (FPrices) {
            for (int i = 0; i < 5; ++i)
                (*FPrices)[size_t(i)] = values[i];
            return;
        }
        // The record has to be in edit before its fields are set.
        FModule->EditItem();
        TDataSet& d = FModule->dstItem();
        for (int i = 0; i < 5; ++i)
            d.FieldByName(QString::fromLatin1(PriceFields[i]))->SetAsCurrency(values[i]);
    });
}

void TfrmExtraUnitPrice::FormCloseQuery(QObject* sender, bool& canClose)
{
    // No result yet means that neither button nor Escape was used, for example when the window's
    // close box was clicked. The prices are then applied as for OK, and a refused amount stops the
    // close.
    if (ModalResult() == mrNone) {
        if (!ApplyPrices()) {
            canClose = false;
            return;
        }
        SetModalResult(mrOk);
    }
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

void TfrmExtraUnitPrice::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Escape) {
        key = 0;
        // Setting the cancel result before the window closes is what keeps FormCloseQuery from
        // applying the prices.
        SetModalResult(mrCancel);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter moves on, from the last level to the buttons.
        key = 0;
        SelectNextControl(this, true);
    }
}

void TfrmExtraUnitPrice::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    if (!FormProperty) {
        FormProperty = TNvFormProperty::NewForDialog(this);
    }
    // Runs after the constructor has built the controls, so the edits and labels already exist
    // when the font is applied.
    FormProperty->ApplyPreferredFont(logicalDpiY());
}
