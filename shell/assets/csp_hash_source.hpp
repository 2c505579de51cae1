#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nuvro {

enum class CspHashKind : std::uint8_t { script = 0, style = 1 };

// A Content-Security-Policy hash source: "'sha256-" + Base64 digest + "'".
struct CspHashSource {
  CspHashKind kind = CspHashKind::script;
  std::string_view text;

  friend bool operator==(const CspHashSource&, const CspHashSource&) = default;
};

// The hash sources that apply to one HTML page only.
struct PageCspHashSources {
  std::string_view path;
  std::span<const CspHashSource> sources;
};

}  // namespace nuvro
