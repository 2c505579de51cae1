#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nuvro {

// Decodes one complete Brotli stream; nothing when the stream is malformed
// or ends early.
std::optional<std::vector<std::uint8_t>> decode_brotli_stream(
    std::span<const std::uint8_t> stream);

}  // namespace nuvro
