/*
 * Decides whether an address stays on the private origin, and builds the one-line message for a
 * refused navigation of the main view.
 */
#include "window/main_view_navigation.hpp"

#include <cstdio>

#include "capability/page_url.hpp"

namespace nuvro {

bool stays_on_private_origin(std::string_view address, const PrivateOrigin& origin) {
  const auto url = parse_page_url(address);
  // An address that fails to parse, has a non-domain host or names any port of its own is refused,
  // even the origin's default one.
  return url && url->scheme == origin.scheme && url->host_is_domain && url->host == origin.host &&
         !url->port;
}

std::string refused_navigation_line(std::string_view address, std::string_view private_origin) {
  std::string shown;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    // C0 controls and DEL become %XX, so a newline is written as %0A. Bytes from 0x80 upward are
    // kept as they are. The four-byte buffer holds "%0A" plus its terminator.
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return "navigation refused: " + shown + " is not on the private origin " +
         std::string(private_origin);
}

}  // namespace nuvro
