#pragma once
// AES-128 in Galois/counter mode: enciphering with an authentication tag, so that deciphering
// with a wrong key or of changed bytes is refused as a whole instead of giving garbage.

#include <QtCore/QByteArray>
#include <optional>

inline constexpr int AesGcmKeyBytes = 16;
inline constexpr int AesGcmNonceBytes = 12;
inline constexpr int AesGcmTagBytes = 16;

// The cipher text followed by the tag; `additional` is authenticated but not enciphered.
// Raises EConvertError for a key or nonce of the wrong length.
QByteArray AesGcmEncipher(const QByteArray& key, const QByteArray& nonce, const QByteArray& plain,
                          const QByteArray& additional = QByteArray());
// The plain text, or nothing when the key, the nonce, the additional data or any byte of the
// cipher text or tag differs from what was enciphered.
std::optional<QByteArray> AesGcmDecipher(const QByteArray& key, const QByteArray& nonce, const QByteArray& cipherAndTag,
                                         const QByteArray& additional = QByteArray());
