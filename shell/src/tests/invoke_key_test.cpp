/*
 * Tests the Z85 encoder and draw_invoke_key. An independent decoder checks round trips, and
 * scripted key sources replay interrupted and short reads. Death tests cover the other failures of
 * a source, which must end the process with the system's error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ostream>
#include <random>
#include <string_view>

#include "src/invoke_key.hpp"
#include "src/z85.hpp"

namespace halvik {
namespace {

// A separate copy of the encoder's alphabet, so decoding does not depend on the encoder's own
// table.
constexpr std::string_view alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

// Reads each group of five characters as a base-85 number. The value fits 32 bits and is written
// back as four big-endian bytes.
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
  // Z85 groups are independent, so repeating the eight bytes repeats their text.
  EXPECT_EQ(z85_encode(bytes), "HelloWorldHelloWorld");
}

TEST(Z85, EdgeValuesUseTheFirstAndLastDigits) {
  EXPECT_EQ(z85_encode({}), "00000000000000000000");
  std::array<std::uint8_t, 16> ones;
  ones.fill(0xFF);
  // 0xFFFFFFFF is 4294967295, which is 82·85⁴ plus a remainder, so each group starts with
  // alphabet[82], '%'.
  EXPECT_EQ(z85_encode(ones), "%nSc0%nSc0%nSc0%nSc0");
}

TEST(Z85, RandomBytesRoundTrip) {
  // A fixed seed keeps the round-trip data the same on every run.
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
    // The key contains none of the quote or backslash characters that the script literal would
    // have to escape.
    EXPECT_EQ(key.find_first_of("\"'\\"), std::string::npos) << key;
  }
}

// Key sources standing in for the system's generator.
int interruptions_left = 0;
std::uint8_t next_byte = 0;

// Hands out 0, 1, 2, ... at most five at a time, after the given number of EINTR.
ssize_t interrupted_then_counting(void* buffer, std::size_t size, unsigned) {
  // Signals interruption for the first few calls, as getrandom does when a signal arrives.
  if (interruptions_left > 0) {
    --interruptions_left;
    errno = EINTR;
    return -1;
  }
  // At most five bytes per call, so the 16 bytes take four calls: 5, 5, 5 and 1.
  const std::size_t count = std::min<std::size_t>(size, 5);
  for (std::size_t i = 0; i < count; ++i) static_cast<std::uint8_t*>(buffer)[i] = next_byte++;
  return static_cast<ssize_t>(count);
}

// Templated on the errno value, so each instance is a plain function that fits KeySource.
template <int code>
ssize_t failing_with(void*, std::size_t, unsigned) {
  errno = code;
  return -1;
}

TEST(InvokeKey, InterruptedDrawsAreRepeatedAndShortOnesContinued) {
  interruptions_left = 3;
  next_byte = 0;
  std::array<std::uint8_t, 16> expected;
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<std::uint8_t>(i);
  // After three repeats and four short reads the key holds bytes 0 to 15 in order.
  EXPECT_EQ(draw_invoke_key(interrupted_then_counting), z85_encode(expected));
  EXPECT_EQ(interruptions_left, 0);
}

struct FailingSource {
  const char* name;
  KeySource source;
  int code;
  const char* text;

  // Gives the cases readable names in test output.
  friend void PrintTo(const FailingSource& failing, std::ostream* out) { *out << failing.name; }
};

class InvokeKeyDeathTest : public testing::TestWithParam<FailingSource> {};

TEST_P(InvokeKeyDeathTest, AnyOtherFailureEndsStartUpWithTheSystemsText) {
  const FailingSource& failing = GetParam();
  // The expected text is the system's message for each code, followed by its number.
  EXPECT_EXIT(draw_invoke_key(failing.source), testing::KilledBySignal(SIGABRT),
              "^\nthread 'main' \\([0-9]+\\) panicked at [^\n]*invoke_key\\.cpp:[0-9]+:[0-9]+:\n"
              "unable to draw the invoke key: " +
                  std::string(failing.text) + " \\(os error " + std::to_string(failing.code) + "\\)\nnote: ");
}

INSTANTIATE_TEST_SUITE_P(KeySources, InvokeKeyDeathTest,
                         testing::Values(
                             FailingSource{"NoSystemCall", failing_with<ENOSYS>, ENOSYS, "Function not implemented"},
                             FailingSource{"NotPermitted", failing_with<EPERM>, EPERM, "Operation not permitted"},
                             FailingSource{"BadAddress", failing_with<EFAULT>, EFAULT, "Bad address"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace halvik
