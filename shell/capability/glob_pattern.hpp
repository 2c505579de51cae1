#pragma once

#include <string>
#include <string_view>

namespace nuvro {

// A glob pattern for window labels, web view labels and remote page URLs,
// prepared once when the capability set is built. A pattern without wildcards
// (like `main`) is compared byte for byte, so the gate parses nothing per call.
class GlobPattern {
 public:
  explicit GlobPattern(std::string pattern);

  bool matches(std::string_view text) const;
  const std::string& text() const { return pattern_; }

  friend bool operator==(const GlobPattern&, const GlobPattern&) = default;

 private:
  std::string pattern_;
  bool literal_;
};

}  // namespace nuvro
