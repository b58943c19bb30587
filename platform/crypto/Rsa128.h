#pragma once
// Small RSA arithmetic for keys of up to 128 bits, and the strict Base64 reading that
// stored cipher texts need.

#include <QtCore/QByteArray>
#include <QtCore/QString>

using TUInt128 = unsigned __int128;

// Base64 text to bytes; any character outside the alphabet (line breaks too) raises
// EConvertError "Invalid Base64 Character".
QByteArray DecodeBase64Strict(const QString& text);

// 32 hexadecimal digits (fewer are allowed) to a number; raises EConvertError otherwise.
TUInt128 HexToUInt128(const QString& text);
QString UInt128ToHex(TUInt128 v);

// base^exponent mod modulus (modulus above 1).
TUInt128 ModPow128(TUInt128 base, TUInt128 exponent, TUInt128 modulus);

class TRsa128 {
public:
    // Raises EConvertError for a modulus below 2^64 or an exponent of 0.
    TRsa128(TUInt128 exponent, TUInt128 modulus);
    // Number of bytes of one cipher block (the modulus's byte length).
    int BlockSize() const noexcept { return FBlockSize; }
    // Each cipher block, a big-endian number, raised to the exponent; the result block
    // carries its message after a type-2 padding (00 02, non-zero bytes, 00). Raises
    // EConvertError for a length that is no multiple of the block size or a bad padding.
    QByteArray DecryptBlocks(const QByteArray& cipher) const;
    // The other direction (the public key's use): the message in pieces of at most
    // BlockSize - 11 bytes, each padded with random non-zero bytes.
    QByteArray EncryptBlocks(const QByteArray& message) const;

private:
    TUInt128 FExponent, FModulus;
    int FBlockSize;
};
