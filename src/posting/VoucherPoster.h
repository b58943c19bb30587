#pragma once
// The poster of journal vouchers, other payments and other deposits: the voucher as stored
// (JV and its JVDET lines) in one structure, the conversion of its lines into a journal by
// kind, and the posting through TPost_JV with the voucher's rounding line. The voucher's data
// module fills the structure from the rows it has just stored (ReadVoucherPosting); other
// writers of vouchers (the account opening balance) fill it from their own values.

#include "posting/GLAccntUpdateUnit.h"

#include <QtCore/QString>
#include <vector>

namespace JVKind {
// The kinds of vouchers (the voucher module's creator passes them plus one).
constexpr int JournalVoucher = 0;
constexpr int Payment = 1;
constexpr int Deposit = 2;
}

// One stored line of a voucher (a JVDET row).
struct TVoucherLine {
    int Seq = 0;
    QString GLAccount;
    Currency GLAmount;              // the home amount as entered
    Currency PrimeAmount;
    Currency Rate = Currency(1);    // 1: the line is in the bank's (or home) currency and converted here
    int Subsidiary = -1;            // the line's person; -1: none
    QString Description;
    int DeptID = 0;
    int ProjectID = 0;
    TDateTime TxDate = JournalNoDate(); // depreciation lines only
    int FixAssetID = 0;                 // depreciation lines only
};

// What a voucher hands its poster.
struct TVoucherPosting {
    int JVID = 0;
    int GLHistID = 0;
    int Kind = JVKind::JournalVoucher;
    QString Source;                 // the stored voucher's codes: "PE"/"UGL" is a revaluation,
    QString TransType;              // "FA" or "PE" with "DPR" a depreciation
    QString Number;                 // the voucher's number, which its audit records carry
    TDateTime TransDate;
    bool Voided = false;            // a payment whose cheque was voided
    Currency Rate = Currency(1);    // the voucher's rate (payments and deposits)
    int BankRateType = 0;           // the rate type of the bank account's currency
    QString Description;            // the journal description
    int UserID = 0;
    std::vector<TVoucherLine> Lines;

    bool IsRevaluation() const;
    bool IsDepreciation() const;
};

// Reads the stored voucher and its lines, in the order the kind posts them (by SEQ, except for
// payments). Description and user are the caller's to set. An assertion when the voucher does
// not exist.
TVoucherPosting ReadVoucherPosting(TIBSQL& q, int jvid, int kind, int bankRateType, Currency rate);

// The journal of a voucher, line by line, never merged (x is the voucher's rate; "converted"
// multiplies by x for rate type 0 and divides for any other; a line whose own rate is not 1
// carries its home amount already):
//
//   journal voucher   every line          base GLAmount, prime PrimeAmount as entered (signed)
//   other payment     the bank line       Cr bank: the amount paid (stored negative)
//                     the user's lines    Dr each account (stored positive)
//                     rate 1 lines        both amounts converted at x
//   other deposit     the bank line       Dr bank: the amount received; a rate 1 line times x
//                     the user's lines    Cr each account (stored positive, posted negated);
//                                         rate 1 lines converted at x
//
// What the conversions leave comes off the first line: up to 0.0005
// (JournalBalance::VoucherRounding), up to 0.05 for a period-end revaluation
// (JournalBalance::RevaluationRounding). A larger difference refuses the voucher with
// "Double Entry Error, try again! " before anything is written. A voided payment or deposit
// writes only the deletion row of its journal.
class TVoucherPoster {
public:
    explicit TVoucherPoster(TPost_JV& post) : FPost(post) {}

    // An account that received sub-accounts since its line was entered is refused (the ledger
    // takes detail accounts only); writers that check their own accounts switch it off.
    bool CheckParentAccounts = true;

    // The journal lines of the voucher; reads nothing.
    static void BuildJournal(const TVoucherPosting& voucher, TJurnalLineList& lines);
    static TBalancePolicy BalancePolicyOf(const TVoucherPosting& voucher);
    // Builds the journal and posts it in the caller's transaction (the suspended-account check
    // as the posting object's switch says).
    void Post(TIBSQL& q, const TVoucherPosting& voucher);

private:
    TPost_JV& FPost;
};
