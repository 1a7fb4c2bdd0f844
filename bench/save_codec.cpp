/*
 * Times the save path at different depths: the codec's round trip, the same work done directly
 * with zlib and OpenSSL, and a complete write to disk. All of them start from the same generated
 * JSON. Encoding runs gzip, zero fill to whole 16-byte blocks, AES-128-CBC and then Base64, and
 * decoding undoes these in reverse. The raw version is compared with the codec before it is timed,
 * so their figures describe the same result.
 */
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/config/FileManager.h"
#include "game/save/SaveFile.h"
#include "game/save/TolkEncryptCenter.h"

namespace {

// A save of about 4 KB as the game writes it: the player record with a well-filled hint map.
std::string RealisticSaveJson() {
    std::string player =
        "{\"createTime\":\"219876543\",\"saveTime\":\"220012345\",\"level\":12,\"subLevel\":1187,"
        "\"sfxVolumn\":0.800000011920929,\"bgmVolumn\":0.5,\"redoPoint\":3,\"lastRedoTime\":220011000,"
        "\"resetPoint\":5,\"lastResetTime\":220000000,\"guide\":1005,\"language\":\"Chinese\","
        "\"adPlayTimes\":0,\"hintMap\":{";
    // Each pass adds one entry with its trailing comma, and the fixed entry "1186" closes the
    // list. The ids run 1001, 1004, 1007 and so on, which steps over 1186, so no key appears
    // twice.
    for (int id = 1001; player.size() < 3600; id += 3) player += "\"" + std::to_string(id) + "\":1,";
    player +=
        "\"1186\":1},\"unlockMap\":{\"1010\":1,\"1050\":1,\"1100\":1},\"currentChallenge\":1187,"
        "\"isPass\":false,\"isPayAD\":false,\"isInStep\":true}";
    return SaveFile::ToJson({{"Player", player}});
}

// Key and IV come from the codec's own defaults, so the raw cipher's output can match the codec's
// byte for byte.
const TolkEncryptCenter::Bytes KEY(TolkEncryptCenter::DEFAULT_KEY.begin(),
                                   TolkEncryptCenter::DEFAULT_KEY.end());
const TolkEncryptCenter::Bytes IV(TolkEncryptCenter::DEFAULT_IV.begin(), TolkEncryptCenter::DEFAULT_IV.end());

// Encrypts when `encrypt` is 1 and decrypts when it is 0. The input length must be a multiple of
// 16, because padding is off.
std::vector<unsigned char> RawCipher(const std::vector<unsigned char>& in, int encrypt) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, KEY.data(), IV.data(), encrypt);
    // The caller has already filled the last block with zeros. OpenSSL's default padding would add
    // another whole block when encrypting and would expect its own padding bytes when decrypting.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::vector<unsigned char> out(in.size() + 16);
    int n = 0;
    int tail = 0;
    EVP_CipherUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

// The same three steps as the codec, straight on the libraries, with no checks: the floor.
std::string RawEncode(const std::string& text) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // format.
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings made by deflateInit2, so it is asked for afterwards. With
    // that much room a single deflate call with Z_FINISH completes the stream.
    std::vector<unsigned char> gz(deflateBound(&zs, text.size()) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = gz.data();
    zs.avail_out = static_cast<uInt>(gz.size());
    deflate(&zs, Z_FINISH);
    gz.resize(zs.total_out);
    deflateEnd(&zs);
    // Rounds up to whole cipher blocks: 1000 bytes become 1008, and 1008 stay 1008. The zeros do
    // no harm on decoding, since inflate stops at the end of the gzip stream.
    gz.resize((gz.size() + 15) / 16 * 16, 0);
    const std::vector<unsigned char> cipher = RawCipher(gz, 1);
    // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock also
    // writes a closing NUL. For 16 bytes that is 24 + 1; the returned count leaves out the NUL, so
    // the resize drops it.
    std::string b64(4 * ((cipher.size() + 2) / 3) + 1, '\0');
    b64.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                                        cipher.data(), static_cast<int>(cipher.size()))));
    return b64;
}

std::string RawDecode(const std::string& b64) {
    std::vector<unsigned char> cipher(b64.size() / 4 * 3);
    const int n = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(b64.data()),
                                  static_cast<int>(b64.size()));
    // The cipher text was a multiple of 16 and the padding adds at most 2 bytes, so rounding down
    // restores the exact length: 16 bytes are reported as 18 and cut back to 16.
    cipher.resize(static_cast<std::size_t>(n) / 16 * 16);  // EVP_DecodeBlock counts the padding
    const std::vector<unsigned char> plain = RawCipher(cipher, 0);
    z_stream zs{};
    inflateInit2(&zs, 16 + MAX_WBITS);
    // There is one inflate call and no growing buffer, so the text must fit in eight times the
    // compressed size.
    std::string out(plain.size() * 8, '\0');
    zs.next_in = const_cast<Bytef*>(plain.data());
    zs.avail_in = static_cast<uInt>(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    inflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return out;
}

void BM_CodecEncodeDecode4K(benchmark::State& state) {
    const std::string text = RealisticSaveJson();
    const TolkEncryptCenter codec;
    for (auto _ : state) benchmark::DoNotOptimize(codec.Decode(codec.Encode(text)));
    // The text is counted once per iteration although it passes through both directions.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CodecEncodeDecode4K);

void BM_RawLibrariesEncodeDecode4K(benchmark::State& state) {
    const std::string text = RealisticSaveJson();
    // Checked before the timed loop: the raw round trip must give back the text, and the raw
    // encoding must equal the codec's.
    if (RawDecode(RawEncode(text)) != text || RawEncode(text) != TolkEncryptCenter().Encode(text)) {
        state.SkipWithError("raw calls disagree with the codec");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(RawDecode(RawEncode(text)));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RawLibrariesEncodeDecode4K);

// The main thread's share of an immediate save: snapshot, encode, crash-safe replacement of the
// save (fsync of the file and of the folder) and of the fixed second file.
void BM_ImmediateSave4K(benchmark::State& state) {
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("bench_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FileManager::Instance().SetFilePath(dir.string());
    SaveFile& file = SaveFile::Instance();
    std::string why;
    SaveFile::Dict dict = *SaveFile::ParseDict(RealisticSaveJson(), why);
    const TolkEncryptCenter codec;
    std::string error;
    for (auto _ : state) {
        // The snapshot is taken inside the loop so that its cost is counted. The first write that
        // fails ends the run with the writer's message.
        if (file.WriteImmediate(file.TakeSnapshot(dict), codec, error) != SaveFile::WriteResult::Written) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
// Waiting for the disk uses hardly any CPU time, so wall-clock time is what shows the cost of
// fsync.
BENCHMARK(BM_ImmediateSave4K)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
