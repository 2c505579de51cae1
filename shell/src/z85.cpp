/*
 * Encodes 16 bytes as Z85 text of 20 characters. Each group of four bytes is read big-endian into
 * a 32-bit value, which is written as five base-85 digits with the most significant digit first.
 */
#include "src/z85.hpp"

#include <string_view>

namespace halvik {
namespace {

constexpr std::string_view alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
static_assert(alphabet.size() == 85);

}  // namespace

std::string z85_encode(const std::array<std::uint8_t, 16>& bytes) {
  std::string out;
  out.reserve(20);
  for (std::size_t group = 0; group < 16; group += 4) {
    std::uint32_t value = 0;
    // Shifting left then OR-ing puts the first byte highest.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | bytes[group + i];
    char digits[5];
    // Fills the digits from the right, taking remainders. 85⁵ exceeds 2³², so five digits hold any
    // group.
    for (int k = 4; k >= 0; --k) {
      digits[k] = alphabet[value % 85];
      value /= 85;
    }
    out.append(digits, 5);
  }
  return out;
}

}  // namespace halvik
