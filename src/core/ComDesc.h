#pragma once
// The readable sentence of a commission rule (a row of ComissionRange), as the salesman card,
// the commission code search and the item windows show it.

#include <QtCore/QString>

class TIBSQL;

class TComDesc {
public:
    // The sentence of the rule, read on the caller's statement (bound to its database and
    // transaction); empty for ID 0 (nothing is read) or for a rule that does not exist. A
    // column code outside its words raises.
    QString GetDescription(TIBSQL& q, int comissionID) const;
};
