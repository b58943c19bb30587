#pragma once
// The exchange password of a company file (EXIMPREFERENCE.ENDECRYPTPASS), kept enciphered with
// the program's key setting (section ExchangePassword of the key file). A value stored as plain
// text by an older program is read once and stored again enciphered. The password is never
// shown, logged or written into a document.

#include <QtCore/QString>

class TIBSQL;

namespace exchange {

// The stored form of a password: "KXP1:" and base64 of the nonce, the cipher text and its tag.
QString EncipherStoredPassword(const QString& plain);
// The plain password of a stored value; a value without the stored form's mark is plain text.
// Raises for a stored form the key did not make.
QString DecipherStoredPassword(const QString& stored);
bool IsEncipheredStoredPassword(const QString& stored);

// Reads the password in the statement's transaction (an older plain value is stored again
// enciphered, in a transaction of its own); empty without a preferences row.
QString ReadExchangePassword(TIBSQL& q);
// Stores the password (the preferences row is made when there is none).
void StoreExchangePassword(TIBSQL& q, const QString& plain);

} // namespace exchange
