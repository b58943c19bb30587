/*
 * Turns the stored connection credential back into plain text with a key from the settings or the
 * caller.
 */
#include "NvPassword.h"

#include "UtilitySettings.h"
#include "crypto/Rsa128.h"

TNvPassword::TNvPassword()
    : FExponent(ReadKeySetting(QStringLiteral("DBCredential"), QStringLiteral("Exponent"))),
      FModulus(ReadKeySetting(QStringLiteral("DBCredential"), QStringLiteral("Modulus")))
{
}

TNvPassword::TNvPassword(const QString& exponentHex, const QString& modulusHex)
    : FExponent(exponentHex), FModulus(modulusHex)
{
}

// Base64 gives the cipher bytes, the blocks are decrypted, and each resulting byte becomes one
// Latin-1 character.
QString TNvPassword::Decrypt(const QString& stored) const
{
    const QByteArray cipher = DecodeBase64Strict(stored);
    const TRsa128 rsa(HexToUInt128(FExponent), HexToUInt128(FModulus));
    return QString::fromLatin1(rsa.DecryptBlocks(cipher));
}
