/*
 * Fills the database completely while it is being constructed, through one statement object on the
 * base's Db and Tr. The accounts go in first, because their running count of parents then spreads
 * the ledger rows. The user row and the sign-in come last.
 */
#pragma once
// The company of the financial statement benches: for each account type given, ten parent
// accounts of thirty sub-accounts each (numbered by the parent's place, "000" .. , and the
// sub-account's, "001" .. "030"), the ledger rows spread over the sub-accounts and the months of
// 2024, and a clerk with the financial report right signed in.
#include "GeneratedReportBench.h"
#include "fb/IBSQL.h"

#include <span>

struct TAccountTreeCompany : TGeneratedReportCompany {
    static constexpr int ParentsPerType = 10;
    static constexpr int Children = 30;

    // The types must not be empty when rows is above zero, since the parent count divides in the
    // ledger statement. A type given twice gets ten further parents.
    TAccountTreeCompany(std::span<const int> types, int rows)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        int l = 1, p = 0;
        for (const int type : types)
            for (int i = 0; i < ParentsPerType; ++i, ++p) {
                // LFT and RGT nest each child inside its parent: with l = 1 the parent spans 1 to
                // 62, its first child 2 to 3, its last 60 to 61.
                RunStatementWithoutParams(q, QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE C INTEGER = 0; DECLARE ACC VARCHAR(30) = '%1'; BEGIN "
                    "INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL, LFT, RGT) "
                    "VALUES (:ACC, 'Group %2', %3, 0, :ACC, 0, %4, %4 + 2 * %5 + 1); "
                    "WHILE (C < %5) DO BEGIN INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, SUBACCOUNT, "
                    "FIRSTPARENTACCOUNT, INDENTLEVEL, LFT, RGT) VALUES (:ACC || LPAD(:C + 1, 3, '0'), 'Account %2-' || :C, %3, :ACC, 1, "
                    ":ACC, 1, %4 + 1 + 2 * :C, %4 + 2 + 2 * :C); C = C + 1; END END")
                                                 .arg(QStringLiteral("%1").arg(p, 3, 10, QLatin1Char('0')))
                                                 .arg(p)
                                                 .arg(type)
                                                 .arg(l)
                                                 .arg(Children));
                // Steps past the parent's own two bounds and two per child, so the next parent
                // starts at 63 and no spans overlap.
                l += 2 * Children + 2;
            }
        // Parents change fastest: with ten of them, row 25 goes to parent 005 and child 25 / 10 +
        // 1 = 3, account 005003. Amounts depend on the row number alone, so every run gets the
        // same ones.
        RunStatementWithoutParams(q, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
            "INSERT INTO GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
            "PRIMEAMOUNT) VALUES (:I, 0, LPAD(MOD(:I, %2), 3, '0') || LPAD(MOD(:I / %2, %3) + 1, 3, '0'), "
            "2024, MOD(:I, 12) + 1, 'GL', 'JV', DATEADD(MOD(:I, 360) DAY TO DATE '2024-01-01'), "
            "(MOD(:I * 31, 20001) - 10000) * 123.4567, (MOD(:I * 31, 20001) - 10000) * 123.4567); "
            "I = I + 1; END END")
                                         .arg(rows)
                                         .arg(p)
                                         .arg(Children));
        RunStatementWithoutParams(q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, FINANCIALREPORTR) values (1, 'BENCH', 2, 1)"));
        SignInClerk();
    }
};
