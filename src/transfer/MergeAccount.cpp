/*
 * Holds the merge list's rows, each pairing a source side with a destination side, and finds a row
 * by its source. Values enter through setters that skip blanks and zeros, while Assign copies the
 * fields as they stand.
 */
#include "transfer/MergeAccount.h"

void TRecordAccount::SetAccount(const QString& account)
{
    const QString trimmed = account.trimmed();
    if (!trimmed.isEmpty())
        FAccount = trimmed;
}

void TRecordAccount::SetPersonID(int id)
{
    if (id != 0)
        FPersonID = id;
}

void TRecordAccount::SetAccountType(int type)
{
    if (type != 0)
        FAccountType = type;
}

void TRecordAccount::Assign(const TRecordAccount& other)
{
    FAccount = other.FAccount;
    FPersonID = other.FPersonID;
    FAccountType = other.FAccountType;
}

void TMergeAccount::Assign(const TMergeAccount& other)
{
    FSource.Assign(other.FSource);
    FDest.Assign(other.FDest);
}

TMergeAccount& TMergeAccountList::Add()
{
    // Each row has its own heap object, so the returned reference survives later additions, until
    // Clear.
    FItems.push_back(std::make_unique<TMergeAccount>());
    return *FItems.back();
}

void TMergeAccountList::AddFrom(const TMergeAccountList& other)
{
    for (const auto& item : other.FItems)
        Add().Assign(*item);
}

void TMergeAccountList::Clear()
{
    while (!FItems.empty())
        FItems.pop_back();
}

const TMergeAccount* TMergeAccountList::FindBySource(const QString& account, int personID, bool matchPerson) const
{
    // The rows' own numbers were trimmed in SetAccount, so trimming the sought one is enough.
    const QString trimmed = account.trimmed();
    for (const auto& item : FItems)
        if (item->Source().Account() == trimmed && (!matchPerson || item->Source().PersonID() == personID))
            return item.get();
    return nullptr;
}
