/*
 * Checks the cipher, HMAC, hash and Base64 functions against published vectors, against output of
 * the openssl tool, and by decrypting what was just encrypted. Many cases sit in local tables
 * walked by a loop, with small helpers building the input bytes and results turned into hex or
 * text for comparing. Cipher calls and Base64 decoding answer with a result that holds either the
 * output or an error text, so each table loop over them asserts which one it got before reading
 * it. The tests share no state and can run in any order.
 */
#include "io/Crypto.h"
#include "io/Base64.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

using namespace platform;

namespace {

// Takes two digits at a time, so "4a656665" gives the four bytes 4a 65 66 65. The bound i + 1 <
// size drops an unpaired last digit instead of reading past the end, and std::stoi throws if a
// pair does not start with a hex digit.
Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// The parentheses pick the count-and-value constructor; braces would ask for a list of two
// elements.
Bytes repeated(std::uint8_t byte, std::size_t count) {
    return Bytes(count, byte);
}

} // namespace

// Expected bytes made with: openssl enc -des-cbc -provider legacy -provider default -K <key> -iv <iv>
TEST(Crypto, DesCbcMatchesOpenSslCommandLine) {
    // The padding adds 1 to 8 bytes, so the ciphertext is longer than the text: 13 bytes give 16,
    // 18 give 24, 8 give 16, and the empty text still gives one block of 8.
    struct Case {
        const char* keyHex;
        const char* ivHex;
        std::string plain;
        const char* cipherHex;
    } cases[] = {
        {"6b69764b65793132", "6b69764b65793132", "Hello, world!", "27bb7d519f95bc57c14ab72c602fe615"},
        {"0123456789abcdef", "fedcba9876543210", R"({"A":"1", "B":"x"})",
         "22ff3cec25aced6d007884ea45e0748b8f8cae5ebf3d7933"},
        {"0123456789abcdef", "fedcba9876543210", "", "0228eec991f6de08"},
        {"0123456789abcdef", "fedcba9876543210", "12345678",
         "494e56b4bf8339c636e9a59fca8c5729"}, // full padding block
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        auto key = fromHex(c.keyHex), iv = fromHex(c.ivHex);
        auto encrypted = desCbcEncrypt(key, iv, asBytes(c.plain));
        // Must come before *encrypted is read, as a failed result holds no bytes. A failure here
        // ends the whole test, not just this pass of the loop.
        ASSERT_TRUE(encrypted) << encrypted.error();
        EXPECT_EQ(toHex(*encrypted), c.cipherHex);
        // The way back must also strip the padding, so the text returns at its first length, down
        // to the empty one.
        auto decrypted = desCbcDecrypt(key, iv, *encrypted);
        ASSERT_TRUE(decrypted) << decrypted.error();
        EXPECT_EQ(toText(*decrypted), c.plain);
    }
    // The expected text is the ciphertext of the first case in Base64: its leading bytes 27 bb 7d
    // become J7t9.
    EXPECT_EQ(
        base64Encode(*desCbcEncrypt(asBytes("kivKey12"), asBytes("kivKey12"), asBytes("Hello, world!"))),
        "J7t9UZ+VvFfBSrcsYC/mFQ==");
}

// When the command-line tool is installed, random inputs must agree with it too.
TEST(Crypto, DesCbcAgreesWithOpenSslOnRandomInput) {
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
    testsupport::TempDir dir;
    // A fixed seed gives the same bytes on every run, so a mismatch can be reproduced.
    std::mt19937 rng(1234);
    // The lengths lie on both sides of the 8-byte block edge: 7 bytes pad to 8, while 8 and 9 both
    // pad to 16. 4096 is a whole number of blocks and grows to 4104.
    for (std::size_t length : {1u, 7u, 8u, 9u, 100u, 4096u}) {
        Bytes key(8), iv(8), plain(length);
        for (auto* b : {&key, &iv, &plain})
            for (auto& x : *b)
                x = static_cast<std::uint8_t>(rng());
        auto in = dir.path() / "in.bin", out = dir.path() / "out.bin";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the command reads it.
        std::ofstream(in, std::ios::binary)
            .write(reinterpret_cast<const char*>(plain.data()), std::streamsize(plain.size()));
        // DES belongs to OpenSSL's legacy provider. Once a provider is named, the default one is
        // no longer loaded by itself, so both are listed.
        std::string command = "openssl enc -des-cbc -provider legacy -provider default -K " + toHex(key) +
                              " -iv " + toHex(iv) + " -in " + in.string() + " -out " + out.string() +
                              " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream result(out, std::ios::binary);
        // Stream buffer iterators keep bytes that look like white space, which operator>> would
        // skip. The braces stop the line from being parsed as a function declaration.
        Bytes expected{std::istreambuf_iterator<char>(result), std::istreambuf_iterator<char>()};
        EXPECT_EQ(*desCbcEncrypt(key, iv, plain), expected) << length;
    }
}

// Four whole blocks of 16 bytes go in and 80 bytes come out: 64 for the vector and 16 for the
// padding.
TEST(Crypto, Aes256CbcMatchesNistVector) {
    // SP 800-38A F.2.5, followed by the PKCS#7 padding block (made with openssl enc -aes-256-cbc).
    auto key = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    auto iv = fromHex("000102030405060708090a0b0c0d0e0f");
    auto plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                         "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    auto encrypted = aes256CbcEncrypt(key, iv, plain);
    ASSERT_TRUE(encrypted) << encrypted.error();
    EXPECT_EQ(toHex(*encrypted), "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                 "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"
                                 "3f461796d6b0d6b2e0c2a72b4d80e644");
    EXPECT_EQ(*aes256CbcDecrypt(key, iv, *encrypted), plain);
}

// Bad keys, bad vectors and damaged input must come back as error texts, not as exceptions or
// garbage bytes. The exact wording is compared, so changing a message in the cipher code means
// changing it here.
TEST(Crypto, CipherFailuresAreResults) {
    auto key8 = asBytes("kivKey12"), iv8 = asBytes("kivIV123");
    auto cipher = *desCbcEncrypt(key8, iv8, asBytes(R"({"a":"1"})"));
    auto key32 = repeated(1, 32), iv16 = repeated(2, 16);
    auto aesCipher = *aes256CbcEncrypt(key32, iv16, asBytes("secret text"));

    // The calls run while the table is being built, and the loop only inspects their results. CBC
    // carries no authentication, so a wrong key shows up as malformed padding, which another key
    // could by chance avoid; the fixed inputs keep these rows repeatable. The truncated row cuts
    // 16 bytes to 13, no longer a multiple of 8, and the empty row lacks even the padding block.
    struct Case {
        const char* name;
        Result<Bytes> result;
        const char* error;
    } cases[] = {
        {"wrong DES key", desCbcDecrypt(asBytes("otherKey"), iv8, cipher),
         "DES-CBC decryption failed: bad decrypt"},
        {"short DES key", desCbcEncrypt(asBytes("short"), iv8, asBytes("x")),
         "DES-CBC needs a key of 8 bytes, got 5"},
        {"long DES IV", desCbcDecrypt(key8, asBytes("123456789"), cipher),
         "DES-CBC needs an initialisation vector of 8 bytes, got 9"},
        {"truncated DES", desCbcDecrypt(key8, iv8, ByteView(cipher).first(cipher.size() - 3)),
         "DES-CBC decryption failed: wrong final block length"},
        {"empty DES", desCbcDecrypt(key8, iv8, {}), "DES-CBC decryption failed: wrong final block length"},
        {"wrong AES key", aes256CbcDecrypt(repeated(9, 32), iv16, aesCipher),
         "AES-256-CBC decryption failed: bad decrypt"},
        {"short AES key", aes256CbcEncrypt(repeated(1, 16), iv16, asBytes("x")),
         "AES-256-CBC needs a key of 32 bytes, got 16"},
        {"short AES IV", aes256CbcEncrypt(key32, repeated(1, 8), asBytes("x")),
         "AES-256-CBC needs an initialisation vector of 16 bytes, got 8"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.result) << c.name;
        EXPECT_EQ(c.result.error(), c.error) << c.name;
    }
}

// The keys lie on both sides of SHA-256's 64-byte block: 4, 20 and 25 bytes are padded with zeros,
// while 131 bytes are hashed down to 32 first.
TEST(Crypto, HmacSha256MatchesRfc4231) {
    auto aa131 = repeated(0xaa, 131);
    struct Case {
        Bytes key;
        Bytes data;
        const char* mac;
    } cases[] = {
        {repeated(0x0b, 20), Bytes(asBytes("Hi There").begin(), asBytes("Hi There").end()),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {fromHex("4a656665"), fromHex("7768617420646f2079612077616e7420666f72206e6f7468696e673f"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {repeated(0xaa, 20), repeated(0xdd, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), repeated(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {aa131,
         fromHex("54657374205573696e67204c6172676572205468616e20426c6f636b2d53697a65204b6579202d2048617368204"
                 "b6579204669727374"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toHex(hmacSha256(c.key, c.data)), c.mac);
    // Here both the key and the message are longer than one block, so hashing the key and running
    // over several message blocks are tested together.
    std::string longData =
        "This is a test using a larger than block-size key and a larger than block-size data. "
        "The key needs to be hashed before being used by the HMAC algorithm.";
    EXPECT_EQ(toHex(hmacSha256(aa131, asBytes(longData))),
              "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2");
    // An empty key and message are valid inputs.
    EXPECT_EQ(toHex(hmacSha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

// The unequal pairs differ as little as possible: once in the last byte, and once in length alone,
// where "ab" is a prefix of "abc". Two empty inputs count as equal.
TEST(Crypto, Sha256AndConstantTimeCompare) {
    EXPECT_EQ(toHex(sha256(asBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(toHex(sha256({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_TRUE(constantTimeEquals(asBytes("abc"), asBytes("abc")));
    EXPECT_FALSE(constantTimeEquals(asBytes("abc"), asBytes("abd")));
    EXPECT_FALSE(constantTimeEquals(asBytes("abc"), asBytes("ab")));
    EXPECT_TRUE(constantTimeEquals({}, {}));
}

// The lengths 0 to 6 cover each remainder modulo 3, and so no, one and two padding signs. For "f",
// the bits 01100110 split into 011001 (25, Z) and 10 filled up to 100000 (32, g), which gives
// "Zg==".
TEST(Base64, MatchesRfc4648Vectors) {
    std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                     {"f", "Zg=="},
                                                     {"fo", "Zm8="},
                                                     {"foo", "Zm9v"},
                                                     {"foob", "Zm9vYg=="},
                                                     {"fooba", "Zm9vYmE="},
                                                     {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(asBytes(plain)), encoded);
        auto decoded = base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(toText(*decoded), plain);
    }
    // All byte values once: 256 is 85 groups of three and one byte over, so the text also ends in
    // padding.
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    auto text = base64Encode(all);
    // Plus and slash stand for 62 and 63, the two symbols in which the URL alphabet differs.
    // Finding both shows that the round trip below covers them.
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(*base64Decode(text), all);
}

// White space counts neither as data nor towards the length: these 12 characters hold 4 of it,
// leaving the 8 of "Zm9vYmE=".
TEST(Base64, DecodingSkipsWhiteSpace) {
    EXPECT_EQ(toText(*base64Decode(" Zm9v\r\nYmE=\n")), "fooba");
}

// Positions count from 0. In the last two rows the symbol before the padding carries bits that
// belong to no byte: h is 33, or 100001, and its low four bits should be zero. Accepting it would
// let "Zg==" and "Zh==" both mean "f". Both rows report position 3, the end of the group, not the
// place of the symbol.
TEST(Base64, RefusesInvalidInput) {
    std::pair<const char*, const char*> cases[] = {
        {"Zm9", "the length is not a multiple of 4"},
        {"Zm9v!A==", "unexpected character at position 4"},
        {"Zm-v", "unexpected character at position 2"}, // URL alphabet is not standard
        {"Z===", "misplaced padding at position 1"},
        {"====", "misplaced padding at position 0"},
        {"Zg=a", "data after the padding at position 3"},
        {"Zg==Zg==", "data after the padding at position 4"},
        {"Zh==", "non-zero bits before the padding at position 3"},
        {"Zm9=", "non-zero bits before the padding at position 3"},
    };
    for (auto [text, error] : cases) {
        auto decoded = base64Decode(text);
        ASSERT_FALSE(decoded) << text;
        EXPECT_EQ(decoded.error(), std::string("Invalid Base64: ") + error) << text;
    }
}
