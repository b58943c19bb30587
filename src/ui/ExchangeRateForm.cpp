/*
 * Asks for an exchange rate in a small modal window whose edit is bound to a field of a data
 * source, so the typed rate lands in that field and not in a member of the window.
 * ShowExchangeRatePrompt builds, binds, runs and frees the window; AskPaymentRate and
 * AskDocumentRate put a one-row memory table behind it and read the rate back from that row. OK
 * writes a modified edit before it closes the window, and FormClose does so for whatever is still
 * unwritten.
 */
#include "ui/ExchangeRateForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "rtl/Format.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <cmath>

TfrmExRate::TfrmExRate(QWidget* owner)
    : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmExRate"));
    setWindowTitle(QStringLiteral("Currency"));
    // A dialog border with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    resize(330, 110);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 32, 32);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Image1->setAttribute(Qt::WA_TranslucentBackground);

    lblCaption = new QLabel(QStringLiteral("Please setup the exchange rate for this currency"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->move(48, 10);
    lblCaption->adjustSize();

    Label1 = new QLabel(QStringLiteral("Exchange Rate :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(48, 44);
    Label1->adjustSize();

    editRate = new TDBEdit(this);
    editRate->setObjectName(QStringLiteral("editRate"));
    editRate->setGeometry(140, 40, 121, 21);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(128, 74, 75, 25);
    btnOK->setDefault(true);
    // A click on OK leaves the focus in the rate: the rate is written when the window closes,
    // not a first time as the button takes the focus.
    btnOK->setFocusPolicy(Qt::NoFocus);
    btnOK->setProperty("Cancel", true);
    // Without a modal result the modal loop goes on, so a refused rate returns before
    // SetModalResult. An edit nobody changed is not written and closes at once with mrOk.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // A rate refused is told once and the window stays for the rate typed again.
        if (editRate->DataLink().IsModified() && !RunGuarded([this] { editRate->UpdateRecord(); })) {
            editRate->setFocus();
            editRate->selectAll();
            return;
        }
        SetModalResult(mrOk);
    });

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    FormProperty = TNvFormProperty::NewForDialog(this);
    FormProperty->SetFontName(QStringLiteral("MS Sans Serif"));
}

TfrmExRate::~TfrmExRate()
{
    // FormDestroy may have released the language already; the flag keeps this from being done
    // twice.
    if (!FLanguageReleased)
        LanguageForm1->ReleaseLanguage();
}

void TfrmExRate::FormCreate(QObject* /*sender*/)
{
    // The prompt is no child window of the main window: no tab, no size of the client area.
    LoadColorScheme();
    ApplySkin();
    SetHelpFileName(QString());
    FormProperty->ApplyPreferredFont(logicalDpiY());
    Label1->adjustSize();
    // The label's width depends on the font just applied, so the edit follows it: a label at 48
    // that is 90 wide puts the edit at 143.
    editRate->move(Label1->x() + Label1->width() + 5, editRate->y());
    LanguageForm1->LoadLanguage();
}

void TfrmExRate::FormShow(QObject* /*sender*/)
{
    // ShowExchangeRatePrompt sets the sentence with the currency name after the window is built,
    // so the final widths are known only here.
    lblCaption->adjustSize();
    Label1->adjustSize();
    editRate->move(Label1->x() + Label1->width() + 5, editRate->y());
    // The left margin is repeated on the right: a sentence 250 wide at 48 gives a window of 346.
    // The button, 75 wide, is then centred at 135.5, rounded to 136.
    const int width = lblCaption->width() + 2 * lblCaption->x();
    setFixedWidth(width);
    btnOK->move(static_cast<int>(std::nearbyint(width / 2.0 - btnOK->width() / 2.0)), btnOK->y());
    // Centred on the screen.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width / 2, height() / 2));
}

void TfrmExRate::FormActivate(QObject* /*sender*/)
{
    RefreshColors(this);
}

void TfrmExRate::FormClose(QObject* /*sender*/, TCloseAction& /*action*/)
{
    // The rate typed is written once, here: a rate refused is told once and left out (the
    // question comes again), so no later leaving of the edit tells it again.
    if (editRate->DataLink().IsModified() && !RunGuarded([this] { editRate->UpdateRecord(); }))
        editRate->DataLink().Reset();
}

void TfrmExRate::FormCloseQuery(QObject* /*sender*/, bool& /*canClose*/) {}

void TfrmExRate::FormDestroy(QObject* /*sender*/)
{
    LanguageForm1->ReleaseLanguage();
    FLanguageReleased = true;
}

TModalResult ShowExchangeRatePrompt(TDataSource* source, const QString& currencyName, QWidget* owner,
                                    const QString& rateField, const QString& caption)
{
    // The pointer turns null if the window is destroyed during the modal loop, for instance along
    // with its owner; the delete below then does nothing.
    QPointer<TfrmExRate> form = CreateForm<TfrmExRate>(owner);
    form->lblCaption->setText(Format(ProjectResourceString::MSG_SET_EXCHANGE_RATE.Text(), {currencyName}));
    if (!caption.isEmpty())
        form->setWindowTitle(caption);
    // Bound before ShowModal, so that the edit opens with the field's present value.
    form->editRate->SetDataSource(source);
    form->editRate->SetDataField(rateField);
    const TModalResult result = form->ShowModal();
    delete form.data();
    return result;
}

void AskPaymentRate(QWidget* owner, const QString& currencyName, Currency shown, const std::function<void(Currency)>& take)
{
    TMemTable rate;
    TField* field = rate.AddField<TCurrencyField>(QStringLiteral("RATE"));
    rate.Open();
    rate.Append();
    field->SetAsCurrency(shown);
    // Posted before the prompt, so the table rests in dsBrowse and any other state afterwards
    // means that a change was begun in the row.
    rate.Post();
    // Declared after the table and so destroyed before it; the source does not outlive the data it
    // points to.
    TDataSource source(&rate);
    for (;;) {
        ShowExchangeRatePrompt(&source, currencyName, owner, QStringLiteral("RATE"), currencyName);
        if (rate.State() != TDataSetState::dsBrowse && !RunGuarded([&] { rate.Post(); }))
            continue;
        const Currency typed = field->AsCurrency();
        if (typed.Raw() > 0) {
            if (typed != shown)
                take(typed);
            return;
        }
        // Thrown inside the guard, so the refusal is told to the clerk and the loop goes on
        // instead of being left by the exception.
        RunGuarded([] { throw Exception(ProjectResourceString::ERR_RATE_ZERO.Text()); });
    }
}

bool AskDocumentRate(QWidget* owner, const QString& currencyName, Currency& rate)
{
    TMemTable table;
    table.AddField(QStringLiteral("RATE"), TFieldType::ftBCD)->SetDisplayFormat(QStringLiteral("#,##0.####"));
    table.Open();
    table.Append();
    table.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(rate);
    table.Post();
    TDataSource source;
    source.SetDataSet(&table);
    ShowExchangeRatePrompt(&source, currencyName, owner, QStringLiteral("RATE"), currencyName);
    // This Post is not guarded: an exception from it goes to the caller, with rate still
    // untouched.
    if (table.State() != TDataSetState::dsBrowse)
        table.Post();
    TField* field = table.FieldByName(QStringLiteral("RATE"));
    // An emptied edit can leave the field null, which counts as no rate, as 0 and negative values
    // do.
    if (field->IsNull() || field->AsCurrency().Raw() <= 0)
        return false;
    rate = field->AsCurrency();
    return true;
}
