/*
 * Converts save text to and from its stored form. Encode compresses with gzip, pads with zeros to
 * whole blocks, encrypts with AES-128-CBC and writes Base64; Decode undoes these steps in reverse
 * order. The two directions share only the key and iv, which neither changes. RunCipher and Base64
 * exist once per cipher library, and the build picks one pair. Bad input or a library error ends
 * in a std::runtime_error from Fail, which SaveFile catches and turns into a reason.
 */
#include "game/save/TolkEncryptCenter.h"

#include <zlib.h>

// The browser build has Mbed TLS in place of OpenSSL; both give the same bytes.
#if PINBOARD_CIPHER_MBEDTLS
#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#else
#include <openssl/evp.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// MAX_WBITS is 15 in zlib, so this is 31. The gzip trailer carries a checksum and length that
// inflate verifies, which matters because CBC by itself does not notice altered data.
constexpr int GZIP_WINDOW_BITS = 16 + MAX_WBITS;  // gzip wrapper only, no raw or zlib streams

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error(why);
}

#if PINBOARD_CIPHER_MBEDTLS

struct AesFree {
    void operator()(mbedtls_aes_context* ctx) const {
        // This clears the context but does not release its memory, which came from new.
        mbedtls_aes_free(ctx);
        delete ctx;
    }
};

// One AES-128-CBC pass over whole blocks, no padding added or removed.
TolkEncryptCenter::Bytes RunCipher(const std::uint8_t* key, const std::uint8_t* iv, const std::uint8_t* in,
                                   std::size_t n, bool encrypt) {
    // Gives partial blocks the same error as the OpenSSL variant, where the final call reports
    // them.
    if (n % TolkEncryptCenter::BLOCK_SIZE != 0) Fail("cipher: final failed");
    std::unique_ptr<mbedtls_aes_context, AesFree> ctx(new mbedtls_aes_context);
    mbedtls_aes_init(ctx.get());
    const int keyed = encrypt ? mbedtls_aes_setkey_enc(ctx.get(), key, 128) : mbedtls_aes_setkey_dec(ctx.get(), key, 128);
    if (keyed != 0) Fail("cipher: init failed");
    unsigned char chain[TolkEncryptCenter::BLOCK_SIZE];
    // Mbed TLS updates the iv in place as it chains blocks, so it gets a copy and the caller's
    // stays intact for the next call.
    std::memcpy(chain, iv, sizeof chain);
    TolkEncryptCenter::Bytes out(n);
    if (n > 0 && mbedtls_aes_crypt_cbc(ctx.get(), encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT, n, chain, in,
                                       out.data()) != 0) {
        Fail("cipher: update failed");
    }
    return out;
}

std::string Base64(const TolkEncryptCenter::Bytes& bytes) {
    // Four characters for each started group of three bytes, plus the closing NUL the encoder
    // writes: 16 bytes need 4 * 6 + 1 = 25. The resize below drops the NUL, which n does not
    // count.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    std::size_t n = 0;
    mbedtls_base64_encode(reinterpret_cast<unsigned char*>(text.data()), text.size(), &n, bytes.data(), bytes.size());
    text.resize(n);
    return text;
}

#else

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// One AES-128-CBC pass over whole blocks, no padding added or removed.
TolkEncryptCenter::Bytes RunCipher(const std::uint8_t* key, const std::uint8_t* iv, const std::uint8_t* in,
                                   std::size_t n, bool encrypt) {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) Fail("cipher: out of memory");
    // Padding must be off: OpenSSL would otherwise add its own padding when encrypting and demand
    // it when decrypting, but this format pads with zeros.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        Fail("cipher: init failed");
    }
    // EVP_CipherUpdate may need room for up to a block beyond its input; the surplus is cut off
    // below.
    TolkEncryptCenter::Bytes out(n + TolkEncryptCenter::BLOCK_SIZE);
    int len = 0;
    int tail = 0;
    if (n > 0 && EVP_CipherUpdate(ctx.get(), out.data(), &len, in, static_cast<int>(n)) != 1) {
        Fail("cipher: update failed");
    }
    // With padding off this adds no bytes, and it fails when n was not a multiple of the block
    // size.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + len, &tail) != 1) Fail("cipher: final failed");
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
}

std::string Base64(const TolkEncryptCenter::Bytes& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    // The returned length leaves out the NUL that EVP_EncodeBlock also writes, hence the extra
    // byte above and the resize below.
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

#endif

// Releases zlib's state on every way out, including a throw from Fail. It is created only after
// the init call has succeeded.
struct InflateGuard {
    z_stream* zs;
    ~InflateGuard() { inflateEnd(zs); }
};

struct DeflateGuard {
    z_stream* zs;
    ~DeflateGuard() { deflateEnd(zs); }
};

constexpr signed char BASE64_VALUE_WHITESPACE = -2;
constexpr signed char BASE64_VALUE_INVALID = -1;

// Maps a byte to its six-bit value, for example 'a' to 26. '=' stays invalid here because
// GetBase64Decode handles it before the lookup.
struct Base64Table {
    signed char value[256];
    constexpr Base64Table() : value() {
        for (auto& v : value) v = BASE64_VALUE_INVALID;
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        for (unsigned char c : {' ', '\t', '\r', '\n'}) value[c] = BASE64_VALUE_WHITESPACE;
    }
};
constexpr Base64Table BASE64;

}  // namespace

TolkEncryptCenter::TolkEncryptCenter(std::string_view key, std::string_view iv) {
    // The copies below read exactly 16 bytes from each view, so a shorter one would be read past
    // its end.
    if (key.size() != BLOCK_SIZE || iv.size() != BLOCK_SIZE) {
        throw std::invalid_argument("save codec: key and iv must be 16 bytes each");
    }
    std::memcpy(_key, key.data(), BLOCK_SIZE);
    std::memcpy(_iv, iv.data(), BLOCK_SIZE);
}

std::string TolkEncryptCenter::Encode(const std::string& text) const {
    // Refuse what Decode would refuse: writing it would leave a save nobody can read.
    if (text.size() > MAX_TEXT_BYTES) Fail("text exceeds " + std::to_string(MAX_TEXT_BYTES) + " bytes");
    // Compression has to come first, since encrypted data hardly compresses.
    return Encrypt(GZipCompress(ToByte(text)));
}

std::string TolkEncryptCenter::Decode(const std::string& text) const {
    return ToString(GZipDecompress(Decrypt(GetBase64Decode(text))));
}

TolkEncryptCenter::Bytes TolkEncryptCenter::ToByte(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string TolkEncryptCenter::ToString(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TolkEncryptCenter::Bytes TolkEncryptCenter::GZipCompress(const Bytes& bytes) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        Fail("gzip: init failed");
    }
    DeflateGuard guard{&zs};
    // deflateBound gives the worst case for a single finishing call, so the loop normally ends in
    // its first round; the doubling covers any other case.
    Bytes out(deflateBound(&zs, bytes.size()) + 32);
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    int ret = Z_OK;
    while (ret != Z_STREAM_END) {
        if (zs.total_out == out.size()) out.resize(out.size() * 2);
        // Computed anew each round, because a resize may have moved the buffer.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        ret = deflate(&zs, Z_FINISH);
        if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) Fail("gzip: deflate failed");
    }
    out.resize(zs.total_out);
    return out;
}

TolkEncryptCenter::Bytes TolkEncryptCenter::GZipDecompress(const Bytes& bytes) {
    z_stream zs{};
    if (inflateInit2(&zs, GZIP_WINDOW_BITS) != Z_OK) Fail("gzip: init failed");
    InflateGuard guard{&zs};
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    // One byte over the cap is enough to know the cap is exceeded.
    const std::size_t limit = MAX_TEXT_BYTES + 1;
    // Starts at four times the input but at least 1024 bytes, and doubles when full: 1000 bytes in
    // give 4000, then 8000, held to the limit.
    Bytes out(std::min(limit, std::max<std::size_t>(1024, bytes.size() * 4)));
    for (;;) {
        if (zs.total_out == out.size()) {
            if (out.size() == limit)
                Fail("gzip: content exceeds " + std::to_string(MAX_TEXT_BYTES) + " bytes");
            out.resize(std::min(limit, out.size() * 2));
        }
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        const int ret = inflate(&zs, Z_NO_FLUSH);
        if (ret == Z_STREAM_END) break;
        if (ret == Z_OK) continue;
        // The buffer had room, so a lack of progress with no input left means the end of the
        // stream is missing.
        if (ret == Z_BUF_ERROR && zs.avail_in == 0) Fail("gzip: stream cut short");
        if (ret == Z_BUF_ERROR) continue;
        Fail(std::string("gzip: ") + (zs.msg ? zs.msg : "bad stream"));
    }
    // Still needed after the check in the loop: a stream that ends exactly at the limit, one byte
    // over the cap, breaks out before that check runs again.
    if (zs.total_out > MAX_TEXT_BYTES)
        Fail("gzip: content exceeds " + std::to_string(MAX_TEXT_BYTES) + " bytes");
    // Only the cipher's zero padding may follow the member.
    const std::size_t rest = zs.avail_in;
    // Padding is at most 15 bytes: a 100-byte stream is padded to 112 and leaves 12 zeros here. A
    // whole block or a non-zero byte cannot come from Encrypt.
    if (rest >= BLOCK_SIZE || std::any_of(zs.next_in, zs.next_in + rest, [](Bytef b) { return b != 0; })) {
        Fail("gzip: unexpected data after the stream");
    }
    out.resize(zs.total_out);
    return out;
}

std::string TolkEncryptCenter::Encrypt(const Bytes& bytes) const {
    Bytes padded(bytes);
    // Rounds up to whole blocks: 100 bytes become 112, while 96 stay 96. The padding length is not
    // stored, because the gzip stream marks its own end.
    padded.resize((bytes.size() + BLOCK_SIZE - 1) / BLOCK_SIZE * BLOCK_SIZE, 0);
    return Base64(RunCipher(_key, _iv, padded.data(), padded.size(), true));
}

TolkEncryptCenter::Bytes TolkEncryptCenter::GetBase64Decode(const std::string& text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int count = 0;    // symbols in the current quantum
    int padding = 0;  // '=' seen
    for (unsigned char c : text) {
        if (c == '=') {
            // A final group needs at least two symbols to hold one byte, and symbols and padding
            // together may not exceed four.
            if (count < 2 || ++padding + count > 4) Fail("base64: misplaced padding");
            if (padding + count == 4) {
                // Shifts in the missing symbols as zero bits. For "QQ==" acc is 16 * 64 + 16 =
                // 1040; shifted by 12 and read from bit 16 it gives 65, the single byte 'A'.
                acc <<= 6 * padding;
                out.push_back(static_cast<std::uint8_t>(acc >> 16));
                if (padding == 1) out.push_back(static_cast<std::uint8_t>(acc >> 8));
                count = 0;
                acc = 0;
            }
            continue;
        }
        const signed char v = BASE64.value[c];
        if (v == BASE64_VALUE_WHITESPACE) continue;
        if (v == BASE64_VALUE_INVALID) Fail("base64: invalid character");
        // padding is not reset when the final group is complete, so any symbol after it is
        // refused; whitespace is still skipped.
        if (padding > 0) Fail("base64: data after padding");
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(acc >> 16));
            out.push_back(static_cast<std::uint8_t>(acc >> 8));
            out.push_back(static_cast<std::uint8_t>(acc));
            count = 0;
            acc = 0;
        }
    }
    // Also catches a final group whose padding is incomplete, such as "QQ=", where count is still
    // 2.
    if (count != 0) Fail("base64: length is not a multiple of 4");
    return out;
}

// The zero padding stays on the result; GZipDecompress checks it as the rest behind the stream.
TolkEncryptCenter::Bytes TolkEncryptCenter::Decrypt(const Bytes& bytes) const {
    if (bytes.size() % BLOCK_SIZE != 0) Fail("cipher: length is not a multiple of 16");
    return RunCipher(_key, _iv, bytes.data(), bytes.size(), false);
}
