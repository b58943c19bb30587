#pragma once
// The stored connection credential: Base64 text of an RSA cipher made with the public half
// of the deployment's credential key. Only decryption happens here.

#include <QtCore/QString>

class TNvPassword {
public:
    // With the key of the key file (section DBCredential: Exponent, Modulus).
    TNvPassword();
    // With a key given as two values of 32 hexadecimal digits (private exponent, modulus).
    TNvPassword(const QString& exponentHex, const QString& modulusHex);

    // The plain text of a stored value; raises "Invalid Base64 Character" for a character
    // outside the Base64 alphabet, and a conversion error for a value the key did not make.
    QString Decrypt(const QString& stored) const;

private:
    QString FExponent, FModulus;
};
