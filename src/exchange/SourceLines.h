#pragma once
// The lines of an imported document that bill or return lines of documents this file holds
// already (a sales order or delivery order billed by an invoice, a receipt of goods billed by a
// purchase invoice, an invoice a return takes back): the entry data module copies the source's
// open lines into the document once per source, each document line takes the copied line of
// the sender's line number, and the copied lines no document line took are dropped before the
// save, so the data module keeps its own links, checks and quantities of the source.

#include "exchange/ExchangeModule.h"
#include "rtl/Format.h"
#include "exchange/ExchangeText.h"

#include <QtCore/QString>
#include <algorithm>
#include <functional>
#include <vector>

class TNvSourceLines {
public:
    // The line of the source (key: the source's kind and record, unique per source) that
    // matches(k) finds among the lines copied in; copy() copies the source's open lines once,
    // count() is the document's line count. Raises "<what> not found" when no untaken copied
    // line matches.
    int Take(long long key, const std::function<void()>& copy, const std::function<int()>& count,
             const std::function<bool(int)>& matches, const QString& what)
    {
        if (std::find(FCopied.begin(), FCopied.end(), key) == FCopied.end()) {
            const int before = count();
            copy();
            FCopied.push_back(key);
            Appended(count());
            for (int k = before; k < count(); ++k)
                FUntaken[size_t(k)] = true;
        }
        for (int k = 0; k < count() && k < int(FUntaken.size()); ++k)
            if (FUntaken[size_t(k)] && matches(k)) {
                FUntaken[size_t(k)] = false;
                return k;
            }
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {what}));
    }
    // Lines the module appended itself (none of them a source's).
    void Appended(int lineCount)
    {
        if (int(FUntaken.size()) < lineCount)
            FUntaken.resize(size_t(lineCount), false);
    }
    // Drops the copied lines no document line took, last first, and starts afresh.
    void DropUntaken(int lineCount, const std::function<void(int)>& deleteLine)
    {
        for (int k = std::min(lineCount, int(FUntaken.size())) - 1; k >= 0; --k)
            if (FUntaken[size_t(k)])
                deleteLine(k);
        FUntaken.clear();
        FCopied.clear();
    }

private:
    std::vector<long long> FCopied;
    std::vector<bool> FUntaken;
};
