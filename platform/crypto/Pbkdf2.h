#pragma once
// Password-based key derivation (PBKDF2 with HMAC-SHA-256) and random salts.

#include <QtCore/QByteArray>

// The derived key of `length` bytes; raises EConvertError for iterations or length below 1.
QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);
// Bytes from the system's random source.
QByteArray RandomBytes(int count);
// Compares two byte strings in time that does not depend on where they differ.
bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b);
