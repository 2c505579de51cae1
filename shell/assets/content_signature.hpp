#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace nuvro {

// One known file format: its content type, its usual extension and a test
// over the file's leading bytes.
struct ContentSignature {
  std::string_view content_type;
  std::string_view extension;
  bool (*matches)(std::span<const std::uint8_t> bytes);
};

// The binary formats first, then HTML, XML and shell scripts; the first
// match in this order decides.
std::span<const ContentSignature> content_signatures();

// The first signature that the bytes match, if any.
const ContentSignature* match_content_signature(std::span<const std::uint8_t> bytes);

}  // namespace nuvro
