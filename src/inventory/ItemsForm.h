#pragma once
// The item list: every unsuspended item in tree order with its type, unit, selling price and
// quantity on hand. New and Edit open the item
// card, Delete deletes the selected item through the item module (after a confirmation; an
// item in use is refused with its message).

#include "ui/NvListForm.h"

#include <functional>
#include <memory>

class QLineEdit;
class TDataSource;
class TIBDatabase;
class TdmItem;

class TfrmItems : public TfrmList {
    Q_OBJECT
public:
    TfrmItems(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmItems() override;

    TdmItem* Module() const { return FModule.get(); }
    QString SelectedItem() const;
    bool Locate(const QString& itemNo);

    void FormCreate(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnRefreshClick() override;
    void popRefreshClick() override;
    void Reopen();

    // How the item card is opened (the item number, empty for a new item).
    std::function<void(const QString& itemNo)> OpenCard;

private:
    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TdmItem> FModule;
    std::unique_ptr<TDataSource> FSource;
};
