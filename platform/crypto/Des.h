#pragma once
// The Data Encryption Standard block cipher (64-bit blocks, 56-bit key in 8 bytes with the
// parity bits ignored), electronic-code-book use: each 8-byte block on its own.

#include <QtCore/QByteArray>
#include <array>
#include <cstdint>

class TDesCipher {
public:
    // The key: 8 bytes; raises EConvertError for another length.
    explicit TDesCipher(const QByteArray& key);

    std::uint64_t EncryptBlock(std::uint64_t block) const;
    std::uint64_t DecryptBlock(std::uint64_t block) const;
    // Data of a multiple of 8 bytes, block by block; raises EConvertError for another length.
    QByteArray EncryptECB(const QByteArray& data) const;
    QByteArray DecryptECB(const QByteArray& data) const;

private:
    std::uint64_t Crypt(std::uint64_t block, bool decrypt) const;
    std::array<std::uint64_t, 16> FSubKeys{};
};
