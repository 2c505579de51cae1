#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace halvik {

// Z85 (ZeroMQ RFC 32) of 16 bytes: 20 characters, no padding.
std::string z85_encode(const std::array<std::uint8_t, 16>& bytes);

}  // namespace halvik
