#pragma once

#include <string_view>

namespace nuvro {

// Values that differ by platform; each backend defines them.
struct Platform {
  // The origin from which the embedded page is served.
  std::string_view private_origin;
  // The scheme that serves the page (also the private host's first label on Windows).
  std::string_view asset_scheme;
  // The operating system's name as the page sees it.
  std::string_view os_name;
  std::string_view path_separator;
  std::string_view path_delimiter;
};

const Platform& platform();

}  // namespace nuvro
