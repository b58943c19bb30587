/*
 * Derives keys through OpenSSL, draws bytes from Qt's system generator and compares byte strings
 * without stopping at the first difference.
 */
#include "Pbkdf2.h"
#include "rtl/SysUtils.h"

#include <QtCore/QRandomGenerator>

#include <openssl/evp.h>

QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    if (iterations < 1 || length < 1)
        throw EConvertError(QStringLiteral("Invalid key derivation parameters"));
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        throw EConvertError(QStringLiteral("Key derivation failed"));
    return out;
}

QByteArray RandomBytes(int count)
{
    QByteArray r(count, '\0');
    for (int i = 0; i < count; ++i)
        r[i] = char(QRandomGenerator::system()->bounded(256));
    return r;
}

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    // Strings of different length are told apart at once; the even timing holds for equal lengths.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered with OR, so the loop runs to the end wherever they lie.
    for (qsizetype i = 0; i < a.size(); ++i) diff |= (unsigned char)(a[i] ^ b[i]);
    return diff == 0;
}
