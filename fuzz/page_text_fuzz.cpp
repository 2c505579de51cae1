// The text helpers that build page script and read request paths: template filling,
// bridge-script rendering, percent-decoding and UTF-8 repair. An input is lines: a
// placeholder, its value, then the rest as the template (and as raw bytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/fill_template.hpp"
#include "common/percent_decode.hpp"
#include "common/utf8_lossy.hpp"
#include "fuzz/bridge_fixture.hpp"
#include "nuvro_page_scripts.hpp"
#include "src/bridge_script.hpp"

namespace {

using halvik::fuzz::require;

// Well-formed UTF-8 as Unicode defines it: shortest forms, no surrogates, at most U+10FFFF.
bool well_formed_utf8(std::string_view text) {
  // Walks one sequence at a time. The lead byte fixes the length and the allowed range of the
  // second byte: E0 needs A0–BF (no overlong forms), ED needs 80–9F (no surrogates), F0 needs
  // 90–BF, and F4 needs 80–8F (nothing above U+10FFFF).
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Checks the length before any continuation byte is read, so a sequence cut off at the end is
    // rejected instead of read past.
    if (i + length > text.size()) return false;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return false;
    // Bytes after the second must all lie in 80–BF.
    for (std::size_t k = 2; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < 0x80 || next > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

void check_utf8_repair(std::string_view bytes) {
  const std::string repaired = nuvro::to_valid_utf8(bytes);
  require(well_formed_utf8(repaired), "repaired text is UTF-8");
  // Repair must be idempotent: repairing already repaired text changes nothing.
  require(nuvro::to_valid_utf8(repaired) == repaired, "repair leaves UTF-8 alone");
  if (well_formed_utf8(bytes)) require(repaired == bytes, "valid UTF-8 is kept as it is");
}

void check_percent_decode(std::string_view bytes) {
  static constexpr char upper[] = "0123456789ABCDEF";
  static constexpr char lower[] = "0123456789abcdef";
  std::string encoded;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Even positions use uppercase hex and odd ones lowercase, so both cases are decoded; "ab"
    // becomes "%61%62" with the two halves in different cases, and bytes with letter digits
    // exercise both.
    const char* digits = i % 2 == 0 ? upper : lower;
    encoded += '%';
    encoded += digits[byte >> 4];
    encoded += digits[byte & 0xF];
  }
  require(nuvro::percent_decode(encoded) == bytes, "percent-decoding undoes percent-encoding");
  const std::string decoded = nuvro::percent_decode(bytes);
  // Every escape turns three characters into one byte, and other characters pass through one for
  // one.
  require(decoded.size() <= bytes.size(), "decoding never lengthens");
  if (bytes.find('%') == std::string_view::npos) require(decoded == bytes, "text without % stays as it is");
}

void check_fill_template(std::string_view placeholder, std::string_view value, std::string_view text) {
  const std::string filled = nuvro::fill_template(text, {{placeholder, value}});
  // An empty placeholder has no well-defined occurrences, so only the call itself is exercised.
  if (placeholder.empty()) return;
  std::size_t occurrences = 0;
  for (std::size_t at = text.find(placeholder); at != std::string_view::npos;
       at = text.find(placeholder, at + placeholder.size()))
    ++occurrences;
  // Text "a__X__b", placeholder "__X__" and value "yy" give 7 + 2 − 5 = 4, which is "ayyb". The
  // unsigned wrap cancels out because the true size is never negative.
  require(filled.size() == text.size() + occurrences * value.size() - occurrences * placeholder.size(),
          "each occurrence is replaced once");
  // With no occurrence, or a value equal to its placeholder, the output must equal the input.
  if (occurrences == 0 || value == placeholder) require(filled == text, "nothing else changes");
}

// Reads the JSON text back out of JSON.parse('…').
std::string literal_json(std::string_view script) {
  // Safe only because check_bridge_script has already required the prefix and suffix before
  // calling this.
  script.remove_prefix(std::string_view("JSON.parse('").size());
  script.remove_suffix(std::string_view("')").size());
  std::string json;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '\\' && i + 1 < script.size()) ++i;
    json += script[i];
  }
  return json;
}

void check_bridge_script(std::string_view os_name, std::string_view key) {
  const auto value = halvik::templated_value(key);
  require(value.has_value(), "a UTF-8 value is written", key);
  require(value->starts_with("JSON.parse('") && value->ends_with("')"), "a value is one JSON.parse call");
  const nlohmann::json read = nlohmann::json::parse(literal_json(*value), nullptr, false);
  require(read.is_string() && read.get<std::string>() == key, "the page reads the value back as it was", key);

  const auto script = halvik::render_bridge_script({
      .script_template = nuvro::bridge_template_js,
      .process_ipc_message_fn = nuvro::process_ipc_message_js,
      .os_name = os_name,
      .fetch_channel_data_command = "plugin:__NUVRO_CHANNEL__|fetch",
      .invoke_key = key,
  });
  require(script.has_value(), "the bridge script renders");
  // A value holding "__" could bring placeholder-like text into the script, so the two checks
  // below would not hold for it.
  const bool values_name_placeholders = os_name.find("__") != std::string_view::npos || key.find("__") != std::string_view::npos;
  if (!values_name_placeholders) {
    require(script->find("__TEMPLATE_") == std::string::npos, "no placeholder is left");
    // The rendered script must contain the exact JSON.parse literal that templated_value produced
    // for the key.
    require(script->find(*value) != std::string::npos, "the key is written into the script");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Both of these checks see the whole input, line breaks included; the line split below applies
  // only to the template check.
  check_utf8_repair(bytes);
  check_percent_decode(bytes);

  std::string_view input = bytes;
  const std::string_view placeholder = halvik::fuzz::take_line(input);
  const std::string_view value = halvik::fuzz::take_line(input);
  // The template is everything after the second line, newlines included.
  check_fill_template(placeholder, value, input);
  // Text that is not UTF-8 is refused as a value, never by an exception.
  require(halvik::templated_value(value).has_value() == (nuvro::to_valid_utf8(value) == value),
          "exactly the UTF-8 values are written", value);
  // The renderer's values are the program's own texts, which are UTF-8.
  check_bridge_script(nuvro::to_valid_utf8(placeholder), nuvro::to_valid_utf8(value));
  return 0;
}
