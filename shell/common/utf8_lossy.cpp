/*
 * Turns arbitrary bytes into valid UTF-8. Sequences are checked one at a time from the front;
 * sequence_length accepts a sequence only if its lead byte and every following byte fall in the
 * allowed ranges. The second-byte bounds reject overlong forms, surrogates and code points above
 * U+10FFFF. Valid sequences are copied as they are; each invalid prefix becomes one U+FFFD and the
 * walk goes on after it.
 */
#include "common/utf8_lossy.hpp"

namespace nuvro {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence at `at`, or 0 with `invalid` set to the
// length of the maximal subpart to replace.
std::size_t sequence_length(std::string_view s, std::size_t at, std::size_t& invalid) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  invalid = 1;
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 can only start overlong two-byte forms, so 2-byte leads start at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 the second byte must be at least A0, which rules out overlong forms; after ED it
    // must be at most 9F, which rules out the surrogates D800–DFFF.
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After F0 the second byte must be at least 90, which rules out overlong forms; after F4 it
    // must be at most 8F, which keeps the code point at or below U+10FFFF.
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    // A stray continuation byte, C0, C1 or F5–FF is invalid on its own: invalid stays 1.
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= s.size()) {
      // A sequence cut by the end is replaced as a whole: "E2 82" at the end gives invalid = 2 and
      // a single U+FFFD.
      invalid = i;
      return 0;
    }
    const unsigned char c = byte(at + i);
    const bool in_range = i == 1 ? (c >= low && c <= high) : is_continuation(c);
    if (!in_range) {
      // Only the bytes before the bad one are replaced. For "ED A0 80", A0 fails at i = 1, so ED
      // alone is replaced; A0 and 80 then fail as leads, giving three replacements.
      invalid = i;
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string to_valid_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t invalid = 0;
    const std::size_t length = sequence_length(bytes, at, invalid);
    if (length == 0) {
      text += kReplacement;
      at += invalid;
    } else {
      text.append(bytes.substr(at, length));
      at += length;
    }
  }
  return text;
}

}  // namespace nuvro
