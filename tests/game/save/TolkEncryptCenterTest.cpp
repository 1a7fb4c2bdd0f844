/*
 * Pins down the save format from the outside: Encode packs text as a gzip member, fills it with
 * zeros to a multiple of 16 bytes, encrypts it with AES-128-CBC and writes Base64, and Decode goes
 * back the same way. The static helpers, Encrypt and Decrypt open up the stages in between, so a
 * test can check or damage one stage without the others. Bad input has to end in
 * std::runtime_error, not in wrong text. The last test passes data to and from openssl and gzip,
 * so the codec is not judged by itself alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "game/save/TolkEncryptCenter.h"
#include "tests/support/engine/TempFolder.h"

namespace {

using Bytes = TolkEncryptCenter::Bytes;

std::string Base64(const Bytes& bytes) {
    // Plain Base64, to rebuild damaged ciphertexts.
    static const char* A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += {A[v >> 18], A[v >> 12 & 63], A[v >> 6 & 63], A[v & 63]};
    }
    // One byte left over splits into 6 + 2 bits, the 2 moved up by four zero bits: 0x41 gives
    // indexes 16 and 16, so "QQ==".
    if (bytes.size() - i == 1) out += {A[bytes[i] >> 2], A[(bytes[i] & 3) << 4], '=', '='};
    // Two bytes left over split into 6 + 6 + 4 bits: "ok" is 0x6F6B, which gives indexes 27, 54
    // and 44, so "b2s=".
    if (bytes.size() - i == 2) {
        const unsigned v = bytes[i] << 8 | bytes[i + 1];
        out += {A[v >> 10], A[v >> 4 & 63], A[(v & 15) << 2], '='};
    }
    return out;
}

// The fixed seed gives the same text on each run. The random numbers keep gzip from shrinking it
// to almost nothing, and the Chinese word brings in multi-byte characters.
std::string SaveLikeText(std::size_t approxBytes) {
    std::mt19937 rng(7);
    std::ostringstream s;
    s << "{";
    // The size is checked before an entry is written, so the text ends up slightly longer than
    // asked.
    for (int i = 0; s.tellp() < static_cast<std::streamoff>(approxBytes); ++i) {
        s << "\"k" << i << "\":\"" << rng() % 100000 << " 进度 " << (rng() % 2 ? "true" : "false") << "\",";
    }
    s << "\"end\":\"1\"}";
    return s.str();
}

}  // namespace

TEST(TolkEncryptCenter, RoundTripsTextsOfEveryKind) {
    const TolkEncryptCenter codec;
    // The empty text must still encode to something, since Decode refuses an empty string. The
    // last text is about 2 MiB (2u << 20 = 2,097,152 bytes).
    for (const std::string& text :
         {std::string(), std::string("Hello, pins and ropes."),
          std::string("撤销次数已用完,是否观看广告恢复满次数?"), SaveLikeText(2u << 20)}) {
        const std::string encoded = codec.Encode(text);
        EXPECT_EQ(
            encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
        EXPECT_EQ(encoded.size() % 4, 0u);
        EXPECT_EQ(codec.Decode(encoded), text) << "length " << text.size();
        // Another instance with the same settings reads it: files move between instances.
        EXPECT_EQ(TolkEncryptCenter().Decode(encoded), text);
    }
}

TEST(TolkEncryptCenter, MemberOfWholeBlocksGetsNoExtraBlockAndShortOnesGetZeros) {
    const TolkEncryptCenter codec;
    bool sawWhole = false;
    bool sawPadded = false;
    std::mt19937 rng(3);
    std::string text;
    // Stops as soon as both kinds of length were seen; 200 letters is the limit if one of them
    // never comes.
    while (text.size() < 200 && !(sawWhole && sawPadded)) {
        text += static_cast<char>('a' + rng() % 26);  // random letters: the member grows byte by byte
        const Bytes member = TolkEncryptCenter::GZipCompress(TolkEncryptCenter::ToByte(text));
        const Bytes plain = codec.Decrypt(TolkEncryptCenter::GetBase64Decode(codec.Encode(text)));
        // Rounds up to whole blocks: 32 stays 32, where PKCS#7 would make it 48, and 33 becomes
        // 48. This must be an ASSERT, as the next two checks read plain up to and from
        // member.size().
        ASSERT_EQ(plain.size(), (member.size() + 15) / 16 * 16);
        // Encode compressed the text on its own, so this also needs GZipCompress to give the same
        // bytes for the same text.
        ASSERT_TRUE(std::equal(member.begin(), member.end(), plain.begin()));
        ASSERT_TRUE(std::all_of(plain.begin() + member.size(), plain.end(), [](auto b) { return b == 0; }));
        (member.size() % 16 == 0 ? sawWhole : sawPadded) = true;
    }
    EXPECT_TRUE(sawWhole);
    EXPECT_TRUE(sawPadded);
}

TEST(TolkEncryptCenter, OtherKeyOrIvDoesNotDecode) {
    const std::string encoded = TolkEncryptCenter().Encode("{\"Player\":\"{}\"}");
    EXPECT_THROW(TolkEncryptCenter("QuartzLemonPike8", TolkEncryptCenter::DEFAULT_IV).Decode(encoded),
                 std::runtime_error);
    // In CBC a wrong IV spoils only the first 16 bytes, and with zero filling the cipher has no
    // padding to check, so the gzip stage has to notice.
    EXPECT_THROW(TolkEncryptCenter(TolkEncryptCenter::DEFAULT_KEY, "BoldRiverTulip43").Decode(encoded),
                 std::runtime_error);
    EXPECT_THROW(TolkEncryptCenter("short", "BoldRiverTulip42"), std::invalid_argument);
}

TEST(TolkEncryptCenter, DamagedInputsFailCleanly) {
    const TolkEncryptCenter codec;
    const std::string good = codec.Encode(SaveLikeText(4096));
    const Bytes cipher = TolkEncryptCenter::GetBase64Decode(good);
    // Inverts one bit in a copy of the ciphertext. CBC then garbles that whole block and flips the
    // same bit in the block after it.
    auto flipped = [&](std::size_t at) {
        Bytes c = cipher;
        c[at] ^= 0x20;
        return Base64(c);
    };
    // One byte over the limit, but tiny once compressed, so only a check on the inflated size can
    // catch it. It goes through Encrypt directly because Encode refuses such a text.
    Bytes bombPlain = TolkEncryptCenter::GZipCompress(Bytes(TolkEncryptCenter::MAX_TEXT_BYTES + 1, 'A'));
    Bytes member = TolkEncryptCenter::GZipCompress(TolkEncryptCenter::ToByte("ok"));
    auto withTail = [&](Bytes tail) {
        Bytes b = member;
        b.insert(b.end(), tail.begin(), tail.end());
        b.resize((b.size() + 15) / 16 * 16, 0);
        return codec.Encrypt(b);
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"only padding", "===="},
        {"cut at a block boundary", Base64(Bytes(cipher.begin(), cipher.end() - 16))},
        {"cut mid-Base64", good.substr(0, good.size() - 3)},
        {"bad character", good.substr(0, 40) + "*" + good.substr(41)},
        {"data after padding", good + "QQ=="},
        {"flipped byte, first block", flipped(3)},
        {"flipped byte, middle", flipped(cipher.size() / 2)},
        {"flipped byte, last block", flipped(cipher.size() - 5)},
        {"not a multiple of 16", Base64(Bytes(cipher.begin(), cipher.end() - 8))},
        {"zip bomb", codec.Encrypt(bombPlain)},
        {"second gzip member after the first", withTail(member)},
        {"non-zero byte after the member", withTail({0, 0, 1})},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(codec.Decode(c.text), std::runtime_error) << c.name;
    }
    // The same helper with no tail decodes, so the two tail cases above fail because of their
    // tails and not because of how they were built.
    EXPECT_EQ(codec.Decode(withTail({})), "ok");
    EXPECT_THROW(codec.Encode(std::string(TolkEncryptCenter::MAX_TEXT_BYTES + 1, 'A')), std::runtime_error);
}

TEST(TolkEncryptCenter, WhiteSpaceInBase64IsSkipped) {
    const TolkEncryptCenter codec;
    std::string encoded = codec.Encode("wrapped by an editor");
    encoded.insert(8, "\r\n");
    EXPECT_EQ(codec.Decode(encoded + "\n"), "wrapped by an editor");
}

namespace {

bool HaveTools() {
    return std::system("command -v base64 openssl gzip truncate >/dev/null 2>&1") == 0;
}

std::string Hex(std::string_view s) {
    std::string out;
    char buf[3];
    // As unsigned char, a byte of 0x80 or more stays two digits; a negative char would be widened
    // and print as ffffff80, cut short by the buffer.
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

const std::string OPENSSL_ARGS = " -aes-128-cbc -nopad -K " + Hex(TolkEncryptCenter::DEFAULT_KEY) + " -iv " +
                                 Hex(TolkEncryptCenter::DEFAULT_IV);

}  // namespace

TEST(TolkEncryptCenter, InteroperatesWithStandardTools) {
    if (!HaveTools()) GTEST_SKIP() << "base64, openssl, gzip or truncate missing";
    TempFolder folder("codec");
    const std::filesystem::path dir = folder.path();
    const std::string text = "{\"Player\":\"{\\\"level\\\":3,\\\"language\\\":\\\"中文\\\"}\"}";
    const TolkEncryptCenter codec;

    folder.Write("game.dat", codec.Encode(text));
    const std::string down = "base64 -d " + (dir / "game.dat").string() + " | openssl enc -d" + OPENSSL_ARGS +
                             " | gzip -dc > " + (dir / "plain.txt").string();
    // The shell reports only the last command of a pipe, here gzip, so the comparison of the text
    // below is what proves the earlier steps.
    ASSERT_EQ(std::system(down.c_str()), 0);
    EXPECT_EQ(folder.Read("plain.txt"), text);

    folder.Write("in.txt", text);
    const std::string g = (dir / "in.gz").string();
    // truncate fills with zeros up to the next multiple of 16, which openssl needs under -nopad.
    // gzip also stores the file's name in the header, so Decode has to cope with optional header
    // fields.
    const std::string up = "gzip -c " + (dir / "in.txt").string() + " > " + g + " && truncate -s %16 " + g +
                           " && openssl enc -e" + OPENSSL_ARGS + " -in " + g + " | base64 -w0 > " +
                           (dir / "tools.dat").string();
    ASSERT_EQ(std::system(up.c_str()), 0);
    EXPECT_EQ(codec.Decode(folder.Read("tools.dat")), text);
}
