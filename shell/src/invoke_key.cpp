#include "src/invoke_key.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "common/fatal.hpp"
#include "src/z85.hpp"

namespace halvik {

std::string draw_invoke_key() { return draw_invoke_key(::getrandom); }

std::string draw_invoke_key(KeySource source) {
  std::array<std::uint8_t, 16> bytes{};
  // 16 bytes never come short from getrandom once the pool is ready; it blocks until then.
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = source(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      // Without a key no page could reach the bridge; retrying a refused or missing call would spin forever.
      const int code = errno;
      nuvro::fatal("unable to draw the invoke key: " + std::system_category().message(code) + " (os error " +
                   std::to_string(code) + ")");
    }
  }
  return z85_encode(bytes);
}

}  // namespace halvik
