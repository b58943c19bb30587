#pragma once
// The documents that followed another one, in a history pop-up: the returns of a sales or
// purchase invoice (kinds 1, 2), the bills and materials in use of a project (3, 4), the material
// releases and product results of a work order (5, 6). The caller hands over the statement (its
// first column the document's ID under the name ARREFUNDID, then INVOICEDATE, INVOICENO and
// INVOICEAMOUNT) with its values; a double click opens the document when the clerk may edit
// documents of its kind.

#include "ui/HistoryPopup.h"

#include <QtCore/QVariantList>

class TIBDatabase;
class TIBTransaction;

class TfrmSICMHistory : public THistoryPopup {
    Q_OBJECT
public:
    TfrmSICMHistory();

    // Fills the one window (made when none is open) and shows it; kind 1 to 6.
    static TfrmSICMHistory* ShowHistory(int kind, const QString& documentNo, int userID, TIBDatabase* database,
                                        TIBTransaction* transaction, const QString& sql, const QVariantList& values);
    // Reads the statement again in the caller's transaction (a refresh of its list).
    void Reload();

    int HistoryKind() const { return FKind; }
    const QString& DocumentNo() const { return FDocumentNo; }

protected:
    QString PageOfRow(int row) override;

private:
    void SetCaptionOfKind();
    int FKind = 1;
    QString FDocumentNo;
    int FUserID = 0;
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    QString FSQL;
    QVariantList FValues;
};
