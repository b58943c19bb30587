#pragma once
// The small read-only picture window of an item, opened from a grid column named "ITEMIMAGE":
// the picture on the left (its proportions kept in a 200-pixel panel, "No Image Available"
// without one), the item's properties on the right. It closes itself when it loses the focus.

#include "ui/AnchestorForm.h"

#include <memory>

class QLabel;
class QTableWidget;
class TIBDatabase;
class TLUImageItemModul;

class TfrmImageItem : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmImageItem(QWidget* owner, TIBDatabase* database, const QString& itemNo);
    ~TfrmImageItem() override;

    QLabel* pnlImage = nullptr;
    QLabel* ImageView = nullptr;
    QTableWidget* NvDBGrid1 = nullptr;

    void FormShow(QObject* sender) override;
    // The property rows as shown: name and value.
    QStringList PropertyRows() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void FillProperties();
    std::unique_ptr<TLUImageItemModul> FModule;
};

// Shows the picture window of the item without waiting; 1, or -1 when it could not be made.
int ShowItemImage(TIBDatabase* database, const QString& itemNo);
