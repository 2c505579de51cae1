/*
 * Checks a Content-Type value and returns its lowered type/subtype. Both halves of the essence
 * must be tokens. Then each parameter is consumed in turn by consume_parameter until nothing is
 * left. One malformed parameter rejects the whole value.
 */
#include "bridge/transport/media_type.hpp"

#include <algorithm>
#include <cctype>

namespace nuvro {
namespace {

// These are the HTTP token characters: letters, digits and the listed symbols. The cast keeps
// isalnum defined for bytes above 0x7F.
bool is_token_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool is_token(std::string_view text) { return !text.empty() && std::ranges::all_of(text, is_token_char); }

// Only spaces and tabs count as whitespace here.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Reads "name=value" (value a token or a quoted string) at the start of `rest` and
// consumes it up to the next ";" or the end.
bool consume_parameter(std::string_view& rest) {
  // A missing '=' or an empty or non-token name fails the whole media type.
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos || !is_token(trim(rest.substr(0, equals)))) return false;
  rest.remove_prefix(equals + 1);
  rest = trim(rest);
  std::size_t end = 0;
  if (rest.starts_with('"')) {
    // A backslash skips the character after it, so "a\"b" ends only at its last quote.
    for (end = 1; end < rest.size() && rest[end] != '"'; ++end)
      if (rest[end] == '\\') ++end;
    // An unterminated quoted string fails.
    if (end >= rest.size()) return false;
    ++end;
  } else {
    while (end < rest.size() && is_token_char(rest[end])) ++end;
    // An empty unquoted value, as in "charset=;", fails.
    if (end == 0) return false;
  }
  // After a value only ';' or the end may follow, so "charset=utf-8 x" fails.
  rest = trim(rest.substr(end));
  if (rest.empty()) return true;
  if (!rest.starts_with(';')) return false;
  // Nothing left after the ';' ends the caller's loop, so a trailing ";" is accepted.
  rest = trim(rest.substr(1));
  return true;
}

}  // namespace

std::optional<std::string> media_type_essence(std::string_view text) {
  text = trim(text);
  // Without a ';', end is npos, and substr(0, npos) keeps the whole text.
  const std::size_t end = text.find(';');
  const std::string_view essence = trim(text.substr(0, end));
  const std::size_t slash = essence.find('/');
  // "Application/JSON; charset=UTF-8" gives "application/json"; "text/" fails because its subtype
  // is empty.
  if (slash == std::string_view::npos || !is_token(essence.substr(0, slash)) ||
      !is_token(essence.substr(slash + 1)))
    return std::nullopt;
  if (end != std::string_view::npos) {
    std::string_view rest = trim(text.substr(end + 1));
    while (!rest.empty())
      if (!consume_parameter(rest)) return std::nullopt;
  }
  // Only the essence is lowered; the parameters were checked and are dropped.
  std::string lower(essence);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace nuvro
