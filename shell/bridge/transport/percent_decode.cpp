/*
 * Provides percent decoding for URI text and a pass that turns any bytes into valid UTF-8.
 * percent_decode works byte by byte and may yield any bytes. to_valid_utf8 then walks its input
 * one sequence at a time through read_utf8_sequence and puts one U+FFFD in place of each
 * ill-formed part.
 */
#include "bridge/transport/percent_decode.hpp"

#include <cstdint>

namespace nuvro {
namespace {

// Both letter cases count; -1 marks a character that is not hexadecimal.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The UTF-8 bytes of U+FFFD.
constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

// How a UTF-8 sequence at the start of `bytes` reads: its length when well formed,
// else the length of its longest well-formed beginning (at least 1), which one
// replacement character stands for.
struct Utf8Sequence {
  bool valid;
  std::size_t length;
};

// bytes must not be empty, since the first byte is read unconditionally; to_valid_utf8 calls this
// only while input remains.
Utf8Sequence read_utf8_sequence(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {true, 1};
  std::size_t needed = 0;
  std::uint8_t second_low = 0x80, second_high = 0xBF;
  // C0, C1, F5 to FF and a lone continuation byte never start a sequence, so each becomes one
  // replacement by itself.
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    if (lead == 0xE0) second_low = 0xA0;   // overlong
    if (lead == 0xED) second_high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    if (lead == 0xF0) second_low = 0x90;   // overlong
    if (lead == 0xF4) second_high = 0x8F;  // above U+10FFFF
  } else {
    return {false, 1};
  }
  // Only the second byte has a narrowed range. For E0 80 80, the check fails at i=1 with length 1,
  // and each of the three bytes becomes its own replacement. A text ending in E2 82 fails at i=2,
  // giving one replacement for both bytes.
  for (std::size_t i = 1; i <= needed; ++i) {
    const bool fits = i < bytes.size() &&
                      (i == 1 ? byte(i) >= second_low && byte(i) <= second_high
                              : (byte(i) & 0xC0) == 0x80);
    if (!fits) return {false, i};
  }
  return {true, needed + 1};
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "%41" gives "A"; "%4" at the end and "%G1" keep their "%". A "%" that comes out of "%25" is
    // not decoded again.
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
        hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      // Skips both digits; the loop's ++i passes the last one.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Sequence sequence = read_utf8_sequence(bytes);
    if (sequence.valid)
      out.append(bytes.substr(0, sequence.length));
    else
      out += replacement_character;
    // Both branches consume the sequence's length, so the loop always moves forward by at least
    // one byte.
    bytes.remove_prefix(sequence.length);
  }
  return out;
}

}  // namespace nuvro
