#pragma once
// The dialog "Invoices" in which a clerk picks a sales invoice by its number: the invoices of
// the company (delivery orders aside) by number and date, a find box that moves to the
// invoice whose number is typed, OK and Cancel. The caller binds the list to its database and
// transaction, positions it and reads the chosen number.

#include "rtl/DateTime.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;
class TNvFormProperty;

class TfrmInvoiceNoSearch : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmInvoiceNoSearch(QWidget* owner = nullptr);
    ~TfrmInvoiceNoSearch() override;

    QLineEdit* editFindInvoiceNo = nullptr;
    QLabel* lblNoMatch = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;

    // Reads the invoices in the caller's transaction.
    void Bind(TIBDatabase* database, TIBTransaction* transaction);
    // The caller's own list instead of the sales invoices: a statement of three columns (the
    // invoice's ID, its number and its date) with its bound values; read by Reopen.
    void SetStatement(const QString& text, const QVariantList& values);
    void Reopen();
    // Moves to the invoice with exactly that number (line breaks taken out); without one the
    // first row is current and nothing is shown selected.
    void LocateInvoice(const QString& text);
    // The number of the current row (empty when nothing matches).
    QString GetSelectedInvoiceNo() const;
    int RowCount() const { return int(FRows.size()); }

protected:
    void FormShow(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void Accept();
    void ShowMatch(bool matched);

    struct Row {
        int ARInvoiceID = 0;
        QString InvoiceNo;
        TDateTime InvoiceDate;
    };
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    QString FStatement;
    QVariantList FValues;
    std::vector<Row> FRows;
    bool FMatched = false;
};
