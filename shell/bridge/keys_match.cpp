#include "bridge/keys_match.hpp"

namespace nuvro {

bool keys_match(std::string_view expected, std::string_view received) {
  // The length is no secret: every key has 20 characters.
  if (expected.size() != received.size()) return false;
  volatile unsigned char difference = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    difference = difference | static_cast<unsigned char>(expected[i] ^ received[i]);
  }
  return difference == 0;
}

}  // namespace nuvro
