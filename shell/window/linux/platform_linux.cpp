/*
 * Supplies the Linux backend's platform values as one constant, built once and returned by
 * reference.
 */
#include "window/platform.hpp"

namespace nuvro {

const Platform& platform() {
  static constexpr Platform linux_platform{
      .private_origin = "nuvro://localhost",
      .asset_scheme = "nuvro",
      .os_name = "linux",
      .path_separator = "/",
      .path_delimiter = ":",
  };
  return linux_platform;
}

}  // namespace nuvro
