#pragma once
// The account merge list of a consolidation: which account (and, for a receivable or payable
// account, which subsidiary person) of the other company is booked onto which account and
// person of the open company. Accounts without a row keep their numbers.

#include <QtCore/QString>
#include <memory>
#include <vector>

// One side of a merge row. The setters keep the old value for an empty one.
class TRecordAccount {
public:
    const QString& Account() const { return FAccount; }
    int PersonID() const { return FPersonID; }
    int AccountType() const { return FAccountType; }
    void SetAccount(const QString& account);
    void SetPersonID(int id);
    void SetAccountType(int type);
    void Assign(const TRecordAccount& other);

private:
    QString FAccount;
    int FPersonID = 0;
    int FAccountType = 0;
};

class TMergeAccount {
public:
    TRecordAccount& Source() { return FSource; }
    TRecordAccount& Dest() { return FDest; }
    const TRecordAccount& Source() const { return FSource; }
    const TRecordAccount& Dest() const { return FDest; }
    void Assign(const TMergeAccount& other);

private:
    TRecordAccount FSource;
    TRecordAccount FDest;
};

class TMergeAccountList {
public:
    TMergeAccountList() = default;
    TMergeAccountList(const TMergeAccountList&) = delete;
    TMergeAccountList& operator=(const TMergeAccountList&) = delete;
    ~TMergeAccountList() { Clear(); }

    TMergeAccount& Add();
    void AddFrom(const TMergeAccountList& other);
    void Clear();
    int Count() const { return int(FItems.size()); }
    TMergeAccount& GetItem(int index) { return *FItems.at(size_t(index)); }
    const TMergeAccount& GetItem(int index) const { return *FItems.at(size_t(index)); }
    // The first row of the source account (trimmed) and, with matchPerson, of that source person.
    const TMergeAccount* FindBySource(const QString& account, int personID, bool matchPerson) const;

private:
    std::vector<std::unique_ptr<TMergeAccount>> FItems;
};
