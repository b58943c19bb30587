#pragma once
// The prompt for the exchange rate of a foreign currency that has no rate yet: the rate is
// typed straight into the document's rate field (a data-aware edit bound by the caller).

#include "ui/AnchestorForm.h"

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
