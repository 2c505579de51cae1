#include "assets/requested_asset_path.hpp"

#include "common/percent_decode.hpp"
#include "common/utf8_lossy.hpp"

namespace nuvro {

std::string requested_asset_path(std::string_view uri) {
  const std::size_t cut = uri.find_first_of("?#");
  if (cut != std::string_view::npos) {
    uri = uri.substr(0, cut);
  }
  const std::string host_prefix = std::string(kAssetSchemeName) + "://" + std::string(kLoopbackDomain);
  std::string_view path;
  // A URI on any other host keeps an empty path and so asks for index.html.
  if (uri.starts_with(host_prefix)) {
    path = uri.substr(host_prefix.size());
  }
  if (path.ends_with('/')) {
    path.remove_suffix(1);
  }
  std::string requested = to_valid_utf8(percent_decode(path));
  if (requested.empty()) {
    return "index.html";
  }
  if (requested.starts_with('/')) {
    requested.erase(0, 1);
  }
  return requested;
}

}  // namespace nuvro
