/*
 * Does RSA on 128-bit integers and converts between these numbers, bytes, hexadecimal and Base64
 * text. TRsa128 treats each block as a big-endian number and raises it with ModPow128, which rests
 * on MulMod and AddMod so that no step needs more than 128 bits. Keys and texts that do not fit
 * raise EConvertError.
 */
#include "Rsa128.h"
#include "Pbkdf2.h"
#include "rtl/SysUtils.h"

namespace Rsa128Detail {

TUInt128 AddMod(TUInt128 a, TUInt128 b, TUInt128 m)
{
    // Both inputs must be below m. The sum can wrap past 2^128, which s < a reveals, and the
    // subtraction then wraps back to the right value. In 8 bits with m = 200: 150 + 150 wraps to
    // 44, and 44 - 200 wraps to 100.
    const TUInt128 s = a + b;
    return (s < a || s >= m) ? s - m : s;
}

TUInt128 MulMod(TUInt128 a, TUInt128 b, TUInt128 m)
{
    // Doubles and adds from the top bit of b down, because the full product could need 256 bits.
    // Here a must be below m.
    TUInt128 r = 0;
    for (int bit = 127; bit >= 0; --bit) {
        r = AddMod(r, r, m);
        if ((b >> bit) & 1) r = AddMod(r, a, m);
    }
    return r;
}

TUInt128 FromBytes(const char* p, int n)
{
    TUInt128 v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | (unsigned char)p[i];
    return v;
}

void ToBytes(TUInt128 v, char* p, int n)
{
    for (int i = n - 1; i >= 0; --i) { p[i] = char(v & 0xFF); v >>= 8; }
}

} // namespace Rsa128Detail

QByteArray DecodeBase64Strict(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+'
                        || u == '/' || u == '=';
        if (!ok)
            throw EConvertError(QStringLiteral("Invalid Base64 Character"));
    }
    // The loop above looks at single characters; this also refuses wrong structure, such as
    // misplaced padding.
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        throw EConvertError(QStringLiteral("Invalid Base64 Character"));
    return *r;
}

TUInt128 HexToUInt128(const QString& text)
{
    const QString t = text.trimmed();
    // More than 32 digits would push the leading ones out of the 128 bits.
    if (t.isEmpty() || t.size() > 32)
        throw EConvertError(QStringLiteral("'%1' is not a valid key value").arg(text));
    TUInt128 v = 0;
    for (QChar c : t) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0)
            throw EConvertError(QStringLiteral("'%1' is not a valid key value").arg(text));
        v = (v << 4) | TUInt128(d);
    }
    return v;
}

QString UInt128ToHex(TUInt128 v)
{
    QString s(32, u'0');
    for (int i = 31; i >= 0; --i) { s[i] = QLatin1Char("0123456789ABCDEF"[int(v & 0xF)]); v >>= 4; }
    return s;
}

TUInt128 ModPow128(TUInt128 base, TUInt128 exponent, TUInt128 modulus)
{
    TUInt128 result = 1 % modulus;
    // Brings the base below the modulus, as AddMod requires.
    base %= modulus;
    for (int bit = 127; bit >= 0; --bit) {
        result = Rsa128Detail::MulMod(result, result, modulus);
        if ((exponent >> bit) & 1) result = Rsa128Detail::MulMod(result, base, modulus);
    }
    return result;
}

TRsa128::TRsa128(TUInt128 exponent, TUInt128 modulus) : FExponent(exponent), FModulus(modulus), FBlockSize(0)
{
    // A modulus of at least 2^64 makes FBlockSize 9 to 16.
    if ((modulus >> 64) == 0 || exponent == 0)
        throw EConvertError(QStringLiteral("Invalid RSA key"));
    for (TUInt128 m = modulus; m; m >>= 8) ++FBlockSize;
}

QByteArray TRsa128::DecryptBlocks(const QByteArray& cipher) const
{
    if (cipher.isEmpty() || cipher.size() % FBlockSize != 0)
        throw EConvertError(QStringLiteral("Invalid RSA cipher text length"));
    QByteArray out;
    QByteArray block(FBlockSize, '\0');
    for (qsizetype i = 0; i < cipher.size(); i += FBlockSize) {
        const TUInt128 c = Rsa128Detail::FromBytes(cipher.constData() + i, FBlockSize);
        if (c >= FModulus)
            throw EConvertError(QStringLiteral("Invalid RSA cipher block"));
        Rsa128Detail::ToBytes(ModPow128(c, FExponent, FModulus), block.data(), FBlockSize);
        if (block[0] != 0 || block[1] != 2)
            throw EConvertError(QStringLiteral("Invalid RSA block padding"));
        // The search starts at 2 because byte 0 is itself zero.
        const qsizetype zero = block.indexOf('\0', 2);
        if (zero < 0)
            throw EConvertError(QStringLiteral("Invalid RSA block padding"));
        out += block.mid(zero + 1);
    }
    return out;
}

QByteArray TRsa128::EncryptBlocks(const QByteArray& message) const
{
    const int room = FBlockSize - 11;
    QByteArray out;
    QByteArray block(FBlockSize, '\0');
    // The second condition gives an empty message one block, made of padding alone.
    for (qsizetype i = 0; i < message.size() || (i == 0 && message.isEmpty()); i += room) {
        const QByteArray piece = message.mid(i, room);
        // With 16-byte blocks a piece of 5 bytes gets 16 - 3 - 5 = 8 bytes of padding; a shorter
        // last piece gets more.
        const int padLen = FBlockSize - 3 - int(piece.size());
        // The leading zero keeps the number below the modulus, whose top byte is not zero.
        block[0] = 0;
        block[1] = 2;
        QByteArray pad = RandomBytes(padLen);
        // A zero within the padding would be taken for its end by DecryptBlocks, so zeros are
        // drawn again.
        for (qsizetype k = 0; k < pad.size(); ++k)
            while (pad[k] == 0) pad[k] = RandomBytes(1)[0];
        for (int k = 0; k < padLen; ++k) block[2 + k] = pad[k];
        block[2 + padLen] = 0;
        for (qsizetype k = 0; k < piece.size(); ++k) block[3 + padLen + k] = piece[k];
        const TUInt128 m = Rsa128Detail::FromBytes(block.constData(), FBlockSize);
        QByteArray c(FBlockSize, '\0');
        Rsa128Detail::ToBytes(ModPow128(m, FExponent, FModulus), c.data(), FBlockSize);
        out += c;
        if (message.isEmpty()) break;
    }
    return out;
}
