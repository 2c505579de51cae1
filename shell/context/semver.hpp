#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.hpp"

namespace nuvro {

// A Semantic Versioning 2.0.0 version. Pre-release and build metadata are kept as
// their dot-separated text (empty when absent).
struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre_release;
  std::string build;

  bool operator==(const SemVer&) const = default;
};

Result<SemVer> parse_semver(std::string_view text);

}  // namespace nuvro
