/*
 * Parses version text in the Semantic Versioning 2.0.0 form into a SemVer, or fails with a message
 * naming the first rule that was broken. parse_semver first cuts the build metadata off at the
 * first '+', then cuts the pre-release off at the first '-' of what remains, and checks both with
 * parse_identifiers. Only after that does it split the core into exactly three numbers for
 * parse_number. The order matters because a '-' may sit inside build metadata, as in
 * "1.1.2+meta-valid", and cutting at '-' first would misread it.
 */
#include "context/semver.hpp"

#include <algorithm>
#include <charconv>
#include <ranges>

namespace nuvro {
namespace {

bool is_identifier_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         c == '-';
}

bool is_numeric(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Refuses empty or non-digit text, and a '0' followed by more digits, before converting.
// from_chars then fails past 18446744073709551615, so "18446744073709551616" is reported as too
// large.
Result<std::uint64_t> parse_number(std::string_view text, std::string_view what) {
  if (!is_numeric(text)) return fail(std::string(what) + " version is not a number");
  if (text.size() > 1 && text[0] == '0')
    return fail(std::string(what) + " version has a leading zero");
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return fail(std::string(what) + " version is too large");
  return value;
}

// Dot-separated identifiers; numeric ones in a pre-release may not have leading zeros.
Result<std::string> parse_identifiers(std::string_view text, bool pre_release) {
  const std::string_view part = pre_release ? "pre-release" : "build metadata";
  if (text.empty()) return fail(std::string("empty ") + std::string(part));
  // split yields an empty piece for a leading, trailing or doubled dot, so "alpha..1" and ".123"
  // fail at the empty-identifier check.
  for (const auto piece : std::views::split(text, '.')) {
    const std::string_view id(piece.begin(), piece.end());
    if (id.empty()) return fail(std::string("empty identifier in ") + std::string(part));
    if (!std::ranges::all_of(id, is_identifier_char))
      return fail(std::string("invalid character in ") + std::string(part));
    // Only pre-release numbers obey the leading-zero rule, and only when every character is a
    // digit. "0123" fails, "0A" passes, and build metadata may hold "001".
    if (pre_release && is_numeric(id) && id.size() > 1 && id[0] == '0')
      return fail("numeric pre-release identifier has a leading zero");
  }
  return std::string(text);
}

}  // namespace

Result<SemVer> parse_semver(std::string_view text) {
  SemVer version;
  std::string_view core = text;
  // find takes the first '+', so in "9.8.7+meta+meta" the second '+' stays in the build text,
  // where is_identifier_char refuses it.
  if (const auto plus = core.find('+'); plus != std::string_view::npos) {
    auto build = parse_identifiers(core.substr(plus + 1), false);
    if (!build) return std::unexpected(build.error());
    version.build = std::move(*build);
    core = core.substr(0, plus);
  }
  // The first '-' ends the core and later dashes belong to the pre-release. In
  // "1.2.3----RC-SNAPSHOT.12.9.1--.12" the pre-release is "---RC-SNAPSHOT.12.9.1--.12".
  if (const auto dash = core.find('-'); dash != std::string_view::npos) {
    auto pre = parse_identifiers(core.substr(dash + 1), true);
    if (!pre) return std::unexpected(pre.error());
    version.pre_release = std::move(*pre);
    core = core.substr(0, dash);
  }
  std::string_view parts[3];
  std::size_t count = 0;
  // Counting stops at a fourth piece, so "1.2.3.DEV" fails here. "1.2" and the empty text fail the
  // count check below.
  for (const auto piece : std::views::split(core, '.')) {
    if (count == 3) return fail("version has more than three numbers");
    parts[count++] = std::string_view(piece.begin(), piece.end());
  }
  if (count != 3) return fail("version needs major, minor and patch numbers");
  auto major = parse_number(parts[0], "major");
  if (!major) return std::unexpected(major.error());
  auto minor = parse_number(parts[1], "minor");
  if (!minor) return std::unexpected(minor.error());
  auto patch = parse_number(parts[2], "patch");
  if (!patch) return std::unexpected(patch.error());
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

}  // namespace nuvro
