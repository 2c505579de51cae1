#include "src/invoke_key.hpp"

#include <sys/random.h>

#include "src/z85.hpp"

namespace halvik {

std::string draw_invoke_key() {
  std::array<std::uint8_t, 16> bytes{};
  // 16 bytes never come short from getrandom once the pool is ready; it blocks until then.
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) filled += static_cast<std::size_t>(got);
  }
  return z85_encode(bytes);
}

}  // namespace halvik
