/*
 * Words the argument errors. A JSON value is named by its type, with the value itself for scalars,
 * and then wrapped in an "invalid type" or "invalid value" message. Floating-point numbers are
 * written so that they read back exactly, and strings are quoted with escapes so the message stays
 * on one line.
 */
#include "bridge/json_type_message.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace nuvro {
namespace {

// The shortest text that reads back as the same number, never in exponent form, and
// always with a decimal point ("5.0", "0.0000001").
std::string format_fraction(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::array<char, 400> buffer{};
  // Fixed form with no precision gives the shortest exact text. 400 characters hold the longest
  // fixed text any double can need, including the smallest subnormals.
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  std::string text(buffer.data(), written.ptr);
  // Whole values come out without a point, so 5.0 would read "5"; the added ".0" sets it apart
  // from an integer.
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

// A string as a quoted literal with its quotes, backslashes and control characters
// escaped, so that a message stays on one line.
std::string quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u{%x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::string describe_json_value(const nlohmann::json& value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    // A discarded value is named as null, the same as null itself.
    case Type::null:
    case Type::discarded:
      return "null";
    case Type::boolean:
      return value.get<bool>() ? "boolean `true`" : "boolean `false`";
    case Type::number_integer:
      return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    case Type::number_unsigned:
      return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case Type::number_float:
      return "floating point `" + format_fraction(value.get<double>()) + "`";
    case Type::string:
      return "string " + quote(value.get_ref<const std::string&>());
    case Type::binary:
      return "byte array";
    case Type::array:
      return "sequence";
    case Type::object:
      return "map";
  }
  return "null";
}

std::string invalid_type(const nlohmann::json& found, std::string_view expected) {
  return "invalid type: " + describe_json_value(found) + ", expected " + std::string(expected);
}

std::string invalid_value(const nlohmann::json& found, std::string_view expected) {
  return "invalid value: " + describe_json_value(found) + ", expected " + std::string(expected);
}

}  // namespace nuvro
