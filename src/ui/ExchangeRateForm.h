#pragma once
// The prompt for the exchange rate of a foreign currency that has no rate yet: the rate is
// typed straight into the document's rate field (a data-aware edit bound by the caller).

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <functional>

class QLabel;
class TDataSource;
class TDBEdit;
class TLanguageForm;
class TNvFormProperty;
class QPushButton;

class TfrmExRate : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmExRate(QWidget* owner = nullptr);
    ~TfrmExRate() override;

    QLabel* Label1;
    QLabel* lblCaption;
    QLabel* Image1;
    TDBEdit* editRate;
    QPushButton* btnOK;
    TLanguageForm* LanguageForm1;
    TNvFormProperty* FormProperty;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormDestroy(QObject* sender) override;

private:
    bool FLanguageReleased = false;
};

// The whole use of the prompt: the sentence of MSG_SET_EXCHANGE_RATE with the currency name,
// the edit bound to the source's field (a document's "RATE" unless told), shown modally, then
// freed. A caption given replaces the window's own.
TModalResult ShowExchangeRatePrompt(TDataSource* source, const QString& currencyName, QWidget* owner = nullptr,
                                    const QString& rateField = QStringLiteral("RATE"),
                                    const QString& caption = QString());

// A payment window's question for the rate of the named currency (captioned with it): the
// prompt shows the rate the payment holds and is asked again while the rate given is 0 ("Rate
// cannot be Zero!" in between); Esc or closing keeps the rate shown. A rate other than the one
// shown goes to take.
void AskPaymentRate(QWidget* owner, const QString& currencyName, Currency shown, const std::function<void(Currency)>& take);

// A document window's question for the rate of the named currency (captioned with it), starting
// from rate: true with the rate given in rate, false (rate untouched) when none above 0 is given.
bool AskDocumentRate(QWidget* owner, const QString& currencyName, Currency& rate);
