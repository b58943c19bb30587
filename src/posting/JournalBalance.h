#pragma once
// The balance rule of the ledger, in one place. Every journal the posting engine writes
// (TPostGL::PostJournal) adds up to exactly zero in the home currency; no other journal
// reaches GLBalanceTemp, whoever builds it.
//
// A few documents convert their lines one by one at a rate and may be left a few ten-
// thousandths off. For them the poster names a rounding policy: the difference, when it is no
// larger than the policy's limit either way, is taken off the policy's rounding line before the
// rows are written, so that the journal still balances to the last unit. A larger difference,
// a difference the rounding line cannot take without being emptied or changing sides (a line
// smaller than the difference), and any difference of a journal posted without a policy,
// refuses the posting with
// "Double Entry Error, try again! " before anything is written.
//
// Callers name a policy; the limits below are the only tolerances of the posting path.

#include "rtl/Currency.h"

// Where a policy takes its rounding difference.
enum class TRoundingLine {
    None,      // nowhere: the journal must balance as it was built
    FirstLine, // the base amount of the journal's first line (and its prime amount when the
               // line is in the home currency, prime equal to base, so that it stays so)
};

struct TBalancePolicy {
    TRoundingLine Line = TRoundingLine::None;
    Currency Limit;   // the largest difference, either way, taken onto the rounding line
};

namespace JournalBalance {

// Journal vouchers, other payments and other deposits: what is left after their stored lines
// are converted at the voucher's rate.
inline constexpr Currency VoucherRoundingLimit = Currency::FromRaw(5);         // 0.0005
// Period-end revaluation vouchers (source "PE", type "UGL"): balances revalued one by one.
inline constexpr Currency RevaluationRoundingLimit = Currency::FromRaw(500);   // 0.05
// Documents whose lines are converted one by one at the document's rate (sales invoices and
// delivery orders).
inline constexpr Currency DocumentRoundingLimit = Currency::FromRaw(90);       // 0.009

// No rounding line: the opening balances, the posting classes called directly, and every
// journal built from amounts that already balance.
inline constexpr TBalancePolicy Exact{};
inline constexpr TBalancePolicy VoucherRounding{TRoundingLine::FirstLine, VoucherRoundingLimit};
inline constexpr TBalancePolicy RevaluationRounding{TRoundingLine::FirstLine, RevaluationRoundingLimit};
inline constexpr TBalancePolicy DocumentRounding{TRoundingLine::FirstLine, DocumentRoundingLimit};

} // namespace JournalBalance
