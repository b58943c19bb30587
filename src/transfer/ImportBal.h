#pragma once
// The balance import between two data folders of the older table format (Paradox tables
// glaccnt.db and glactual.db): accounts the target lacks are added, and the closing balance of
// every account in the chosen year becomes its opening balance of the next year in the target.
// Revenue, cost-of-goods-sold and expense accounts (types 17, 18, 19) take no part. The target's
// tables are written whole as copies beside them and put in their places only when every row is
// written, so a failure leaves them as they were.

#include "rtl/Currency.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>

class TBalanceImport {
public:
    // An empty target folder is the process's current directory.
    explicit TBalanceImport(const QString& targetFolder = QString());

    struct TResult {
        int AccountsAdded = 0;
        int BalancesWritten = 0;
    };

    // The years of the folder's figures ("SELECT DISTINCT GLYEAR FROM GLActual"), in order.
    static QStringList Years(const QString& folder);
    // The table of the folder by its name, found without regard to letter case; raises when
    // the folder lacks it.
    static QString TableFile(const QString& folder, const QString& name);
    // The closing balance of a year's figure: in ten-thousandths, the opening balance and then
    // each period's movement added, rounded to the nearest (a half to the even) at each step.
    static Currency ClosingBalance(double openingBalance, const double (&amounts)[12]);

    TResult Import(const QString& sourceFolder, int year);

    std::function<void(int position, int total)> OnProgress;
    // Called after each target record is written into the copy (a test may fail the run there).
    std::function<void(int written)> OnRecordWritten;
    const QString& TargetFolder() const { return FTarget; }

private:
    QString FTarget;
};
