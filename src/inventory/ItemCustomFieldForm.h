#pragma once
// "Select Custom Field": the captions of the ten item custom fields, kept in the company
// record. OK stores them in the dialog's own transaction and commits; Cancel leaves them.

#include "fb/IBDatabase.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QStringList>

class QLineEdit;
class QPushButton;
class TNvFormProperty;

class TfrmCustomField : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmCustomField(QWidget* owner, TIBDatabase* database);
    ~TfrmCustomField() override;

    QLineEdit* editField[10] = {};
    QPushButton* btnOK = nullptr;
    TNvFormProperty* FormProperty = nullptr;
    QPushButton* btnCancel = nullptr;
    TIBTransaction txCustomItem;

    // Stores the ten captions and commits; the captions as stored.
    QStringList SaveCaptions();
    const QStringList& Captions() const { return FCaptions; }

protected:
    // The workstation's large-font and font-name settings.
    void FormCreate(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    TIBDatabase* FDatabase;
    QStringList FCaptions;
};
