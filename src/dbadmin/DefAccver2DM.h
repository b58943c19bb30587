#pragma once
// The item default accounts a company database may lack after an upgrade: the sales item
// discount, goods-in-transit, unbilled goods and difference-unbilled accounts. The module reads
// the current defaults, offers the suitable accounts for each, checks a choice and writes the
// four defaults into DEFACCNT and into the items that have none.

#include "core/AnchestorDataModule.h"

#include <QtCore/QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

class TdmDefAccver2 : public TAnchestorDataModule {
public:
    // Tags of the four accounts.
    enum : int { tagItemDisc = 1, tagUnbilled = 2, tagGIT = 3, tagDiffUnbilled = 4 };

    TdmDefAccver2(QObject* owner, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmDefAccver2() override;

    void OpenAccounts();
    // Reads the four lists anew.
    void OpenLists();
    void SaveAccounts(bool commit);
    TIBTransaction* WorkTransaction() const;

    // The chosen accounts by tag ([0] unused) and the accounts offered for each.
    std::array<QString, 5> Accounts;
    const std::vector<std::pair<QString, QString>>& List(int tag) const { return FLists.at(size_t(tag)); }
    // The account when it may be chosen (not suspended), else empty.
    QString Choose(int tag, const QString& account);

    std::array<std::function<void(QObject*)>, 5> OnFocus;            // by tag
    std::array<std::function<void(QObject*, bool)>, 5> OnVisible;    // by tag
    std::function<void(QObject*, const QString&, bool&)> OnConfirm;

private:
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FSql;
    std::array<std::vector<std::pair<QString, QString>>, 5> FLists;
};
