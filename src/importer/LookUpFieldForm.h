#pragma once
// The translation dialog of the import wizard: each distinct text of a source column that names
// a record (a customer type, a currency, an account, ...) is given the existing record it
// stands for, chosen from the drop-down of the "Define to" column. OK keeps the choices.

#include "importer/ImportUnit.h"
#include "ui/AnchestorForm.h"

#include <memory>

class QLabel;
class QPushButton;
class TDataSource;
class TMemTable;
class TNvDBGrid;

class TfrmLookUpField : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmLookUpField(QWidget* owner);
    ~TfrmLookUpField() override;

    QString TitleText;
    // The rows shown (source value, chosen name, ID, code) and the candidates; not owned.
    TMapingList* Translations = nullptr;
    TMapingList* Choices = nullptr;

    // Fills the table from Translations and the drop-down from Choices.
    void OpenTranslations();
    // The rows as the clerk left them.
    TMapingList Rows();
    TMemTable& RxLookUpData() { return *FData; }

    QLabel* lblTitle = nullptr;
    TNvDBGrid* GridLookUp = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void FormShow(QObject* sender) override;

private:
    void LookUpNameChange();

    std::unique_ptr<TMemTable> FData;
    std::unique_ptr<TDataSource> FSource;
};
