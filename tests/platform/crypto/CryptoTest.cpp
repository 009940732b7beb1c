/*
 * Checks DES in CBC mode, MD5 and Base64 against known results, by round trips and with damaged
 * input. The known texts fix the exact output, which a round trip alone cannot do: two matching
 * mistakes in encryption and decryption would cancel out. The DES functions and the Base64 decoder
 * report bad input through an empty optional.
 */
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

namespace wm::crypto {
namespace {

constexpr DesBlock kKey = {'1', '2', '3', '4', '5', '6', '7', '8'};
constexpr DesBlock kIv = {0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};

TEST(Des, EncipheringAnEmptyObjectGivesTheKnownText) {
    const std::optional<Bytes> cipher = desCbcEncrypt(kKey, kIv, toBytes("{}"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(base64Encode(*cipher), "mT2zIBXv3HY=");
}

TEST(Des, RoundTripsEveryLengthAroundTheBlockSizeAndLeavesTheVectorAlone) {
    const std::string source = "{\"playerInfo\":{\"curLv\":12}}";
    // 0 to 17 covers an empty text, both sides of one and two full blocks, and the blocks
    // themselves. At 8 bytes the cipher has 16, because a full block of padding is added.
    for (std::size_t n = 0; n <= 17; ++n) {
        SCOPED_TRACE(n);
        const DesBlock iv = kIv;
        const std::optional<Bytes> cipher = desCbcEncrypt(kKey, iv, toBytes(source.substr(0, n)));
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), (n / 8 + 1) * 8) << "PKCS#7 always adds 1 to 8 bytes";
        const std::optional<Bytes> plain = desCbcDecrypt(kKey, iv, *cipher);
        ASSERT_TRUE(plain);
        EXPECT_EQ(toText(*plain), source.substr(0, n));
        // The vector is an input only: chaining must work on a copy, or the next call with it
        // would give another result.
        EXPECT_EQ(iv, kIv);
    }
}

TEST(Des, DamagedTextOrAnotherKeyDoesNotGiveThePlainText) {
    const Bytes cipher = *desCbcEncrypt(kKey, kIv, toBytes("{\"TotalTime\":120}"));
    const DesBlock otherKey = {'8', '7', '6', '5', '4', '3', '2', '1'};
    const std::optional<Bytes> withOtherKey = desCbcDecrypt(otherKey, kIv, cipher);
    // Another key may by chance leave padding that looks valid, so a result is allowed as long as
    // it is not the original text.
    EXPECT_TRUE(!withOtherKey || toText(*withOtherKey) != "{\"TotalTime\":120}");
    // The text has 17 bytes and its cipher 24; without the last byte 23 are left, which is not a
    // multiple of 8.
    EXPECT_FALSE(desCbcDecrypt(kKey, kIv, Bytes(cipher.begin(), cipher.end() - 1))) << "not whole blocks";
    EXPECT_FALSE(desCbcDecrypt(kKey, kIv, Bytes{})) << "empty";
}

TEST(Md5, KnownDigests) {
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Base64, EncodesDecodesAndIgnoresWhiteSpace) {
    EXPECT_EQ(base64Encode(toBytes("")), "");
    EXPECT_EQ(base64Encode(toBytes("ab")), "YWI=");
    EXPECT_EQ(toText(*base64Decode("mT2z\nIBXv3HY=\n")), toText(*base64Decode("mT2zIBXv3HY=")));
    // A failed decode becomes an empty text here and fails the comparison, instead of reading an
    // empty optional.
    EXPECT_EQ(toText(base64Decode("YWI=").value_or(Bytes{})), "ab");
    // In turn: a length that is not a multiple of four, a character outside the alphabet, padding
    // without data, and text going on after the padding.
    for (const char* bad : {"YWI", "Y!I=", "====", "YWI=YWI"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(base64Decode(bad));
    }
}

} // namespace
} // namespace wm::crypto
