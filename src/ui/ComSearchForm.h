#pragma once
// The "Commission Code" dialog: the commission rules by code with their sentences; the clerk
// types the beginning of a code (a character no code continues is refused) or moves in the
// list, and OK (or a double-click) takes the rule.

#include "ui/AnchestorForm.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;
class TNvFormProperty;

class TfrmComSearch : public TAnchestorForm {
    Q_OBJECT
public:
    // filter: the condition line of the list ("Where 1=1", or "Where CalculateFromOf=1" for
    // rules of items).
    TfrmComSearch(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                  const QString& filter = QStringLiteral("Where 1=1"));
    ~TfrmComSearch() override;

    // The rule with the code, or the first one when no rule has it.
    void LocateCode(const QString& code);
    QString GetSelectedCode() const;

    QLineEdit* edtSearch = nullptr;
    QTableWidget* grdCom = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QStringList FCodes;
};
