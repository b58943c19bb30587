#pragma once
// The bill-of-materials search "Bill Of Material": the bills that are not suspended (or those a
// caller's condition lets through), by number. Three find boxes narrow the list by the bill's
// number, its product's item number or its description, each 300 ms after the clerk's last
// keystroke in it (OK first narrows by what was typed); the list is then ordered by the column
// searched. A bill being edited may keep out every bill that already uses it (directly or
// through other bills), so that no bill is made part of itself. Page Up / Page Down / Up / Down
// move the list by 10 or 1 rows and leave the focus where it is; Enter is OK (refused on an
// empty list), Esc Cancel.

#include "ui/SearchForms.h"

class TMemTable;
class TNvObjectProperty;

class TfrmSearchBOM : public TNvSearchForm {
    Q_OBJECT
public:
    // itemField: the caller's product item field (seeds the item box unless it holds "<All>");
    // numberProperty: the business object's bill-number property (seeds the number box, before
    // the item field); editedBOMID and excludeUpperBOMs: the bill being edited and whether the
    // bills using it are kept out; condition: a where line over PRODBOM b replacing the
    // default one (empty: the default).
    TfrmSearchBOM(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, TField* itemField,
                  TNvObjectProperty* numberProperty, int editedBOMID, bool excludeUpperBOMs,
                  const QString& condition = QString());
    // A caller's condition alone (the list opened, nothing seeded).
    TfrmSearchBOM(QWidget* owner, const QString& condition, TIBTransaction* transaction, TIBDatabase* database);

    QLineEdit* editFindItemNo = nullptr; // the product item box (editNo is the number box, editName the description)

    void FindByNumber(const QString& text);
    void FindByItem(const QString& text);
    void FindByDescription(const QString& text);
    QString GetBOMNo() const { return Value(QStringLiteral("BOMNO")); }
    QString GetItemNo() const { return Value(QStringLiteral("ITEMNO")); }
    int GetSelectedBOMID() const { return IntValue(QStringLiteral("BOMID")); }
    QString GetSelectedItemNo() const { return GetItemNo(); }
    bool ExcludeUpperBOMs() const { return FExcludeUpperBOMs; }
    int EditedBOMID() const { return FEditedBOMID; }

protected:
    void BeforeOpen() override;
    void FormShow(QObject* sender) override;

private:
    void Construct();
    void PutSeed(QLineEdit* edit, const QString& text);
    bool FExcludeUpperBOMs = false;
    int FEditedBOMID = 0;
    TNvObjectProperty* FNumberProperty = nullptr;
};

// Picks a bill of material for a business object's line (a memory dataset of the caller): on OK
// the dataset goes into edit and receives the bill's number (numberProperty), key (idProperty)
// and product item (itemField), each only when given. True when a row was chosen.
bool SelectBOMForData(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField* itemField,
                      TNvObjectProperty* numberProperty, TNvObjectProperty* idProperty, int editedBOMID,
                      bool excludeUpperBOMs, const QString& condition = QString());
