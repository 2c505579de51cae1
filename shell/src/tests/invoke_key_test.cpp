#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "src/invoke_key.hpp"
#include "src/z85.hpp"

namespace halvik {
namespace {

constexpr std::string_view alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

std::array<std::uint8_t, 16> z85_decode(std::string_view text) {
  std::array<std::uint8_t, 16> out{};
  for (std::size_t group = 0; group < 4; ++group) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 5; ++i) value = value * 85 + alphabet.find(text[group * 5 + i]);
    for (int i = 3; i >= 0; --i, value >>= 8) out[group * 4 + i] = value & 0xFF;
  }
  return out;
}

TEST(Z85, MatchesTheRfcTestVector) {
  // RFC 32: 86 4F D2 6F B5 59 F7 5B encodes as "HelloWorld".
  const std::array<std::uint8_t, 16> bytes{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B,
                                           0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
  EXPECT_EQ(z85_encode(bytes), "HelloWorldHelloWorld");
}

TEST(Z85, EdgeValuesUseTheFirstAndLastDigits) {
  EXPECT_EQ(z85_encode({}), "00000000000000000000");
  std::array<std::uint8_t, 16> ones;
  ones.fill(0xFF);
  EXPECT_EQ(z85_encode(ones), "%nSc0%nSc0%nSc0%nSc0");
}

TEST(Z85, RandomBytesRoundTrip) {
  std::mt19937 random(12345);
  for (int run = 0; run < 1000; ++run) {
    std::array<std::uint8_t, 16> bytes;
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    const std::string text = z85_encode(bytes);
    ASSERT_EQ(text.size(), 20u);
    ASSERT_EQ(z85_decode(text), bytes);
  }
}

TEST(InvokeKey, TwentyAlphabetCharactersAndFreshEachTime) {
  const std::string first = draw_invoke_key();
  const std::string second = draw_invoke_key();
  EXPECT_NE(first, second);
  for (const std::string& key : {first, second}) {
    EXPECT_EQ(key.size(), 20u);
    EXPECT_EQ(key.find_first_not_of(alphabet), std::string::npos) << key;
    EXPECT_EQ(key.find_first_of("\"'\\"), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace halvik
