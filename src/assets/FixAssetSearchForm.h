#pragma once
// "Fixed Asset": the disposed assets that may still be brought into another asset as its
// exchange line, by asset account and name. A character typed into a find box moves to the
// first row whose account (as typed) or name (any case) begins with the box's text and the
// character; none, and the character is dropped with a beep. Page Up / Page Down move ten rows,
// Up / Down one, from any control; Enter or a double click takes the row.

#include "ui/AnchestorForm.h"

#include "rtl/DateTime.h"

#include <memory>

class QLineEdit;
class QPushButton;
class TDataSource;
class TIBDatabase;
class TIBQuery;
class TIBTransaction;
class TNvDBGrid;

class TfrmFixAssetSearch : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmFixAssetSearch(QWidget* owner = nullptr);
    ~TfrmFixAssetSearch() override;

    // Lists the rows of the statement on the database, in a read transaction of its own; the
    // statement's parameter dDate takes the date.
    void Open(TIBDatabase* database, const QString& sql, TDateTime dDate);
    TIBQuery* tblFixAsset() const { return FAssets.get(); }
    // The asset of the current row, -1 when there is none.
    int AssetID() const;

    QLineEdit* editFindGLAccount = nullptr;
    QLineEdit* editFindAccountName = nullptr;
    TNvDBGrid* Grid = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The first row whose column begins with text; false (and a beep) when none does.
    bool Find(const QString& column, const QString& text, bool anyCase);
    void Move(int rows);

    std::unique_ptr<TIBTransaction> FTransaction;
    std::unique_ptr<TIBQuery> FAssets;
    std::unique_ptr<TDataSource> FSource;
};
