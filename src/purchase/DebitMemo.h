#pragma once
// The printed forms of a purchase return: the return itself through the template chosen on it
// (type 7), and the VAT return note ("Nota Retur", type 26) through the template the clerk picks
// or the default one. The layout is loaded from the company's Template table, every database of
// the layout reads through the return's connection, and the layout's variables name the return
// ("APReturnID") and the lines a page holds ("MaxInvDet").

#include <memory>

class TIBDatabase;
class TIBTransaction;
class TfrxReport;

class TDebitMemo {
public:
    // The template the print uses: the one given (above 0); else for the note the default
    // template of type 26 (the first of that type when none is the default), for the return the
    // return's own. 0 when there is none.
    static int ResolveTemplateID(TIBDatabase* database, TIBTransaction* transaction, bool isNotaRetur, int returnID,
                                 int templateID);
    // The report with its layout loaded and its variables set, not prepared. A note without any
    // template of its type is refused with "Please create Nota Retur template first".
    static std::unique_ptr<TfrxReport> LoadReturnReport(TIBDatabase* database, TIBTransaction* transaction,
                                                        bool isNotaRetur, int returnID, int templateID);
};
