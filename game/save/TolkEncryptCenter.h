#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The save codec: text -> gzip -> AES-128-CBC (zero padding) -> Base64, and back.
// Scrambles the save so it is not edited by hand; the key ships with the game, so it is not a secret.
// Every call makes and frees its own zlib/OpenSSL objects, so one instance may serve several threads.
// Failures throw std::runtime_error with a short reason; nothing is ever half-decoded.
class TolkEncryptCenter {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Build settings of the codec: 16 ASCII characters each.
    static constexpr std::string_view DEFAULT_KEY = "QuartzLemonPike7";
    static constexpr std::string_view DEFAULT_IV = "BoldRiverTulip42";
    static constexpr std::size_t BLOCK_SIZE = 16;
    // A save is a few kilobytes; anything that inflates beyond this is refused, not decoded.
    static constexpr std::size_t MAX_TEXT_BYTES = 16u << 20;

    // Throws std::invalid_argument unless key and iv are 16 bytes each.
    explicit TolkEncryptCenter(std::string_view key = DEFAULT_KEY, std::string_view iv = DEFAULT_IV);

    std::string Encode(const std::string& text) const;
    std::string Decode(const std::string& text) const;

    static Bytes ToByte(const std::string& text);
    static std::string ToString(const Bytes& bytes);
    static Bytes GZipCompress(const Bytes& bytes);
    // The content of the single gzip member in bytes; after it only up to 15 zero bytes may follow.
    static Bytes GZipDecompress(const Bytes& bytes);
    std::string Encrypt(const Bytes& bytes) const;
    // Strict RFC 4648 Base64; ASCII white space is skipped, anything else outside the alphabet fails.
    static Bytes GetBase64Decode(const std::string& text);
    Bytes Decrypt(const Bytes& bytes) const;

private:
    std::uint8_t _key[BLOCK_SIZE];
    std::uint8_t _iv[BLOCK_SIZE];
};
