/*
 * Turns the configured header fields into an ordered list of name and value pairs for an asset
 * answer.
 */
#include "assets/asset_security_settings.hpp"

#include <string_view>
#include <utility>

namespace nuvro {

std::vector<HttpHeader> SecurityHeaders::listed() const {
  // Each row pairs a header name with a pointer to this object's own field, and the row order is
  // the order of the result, so a new field needs a row in the wanted place.
  const std::pair<std::string_view, const std::optional<std::string>*> in_order[] = {
      {"Access-Control-Allow-Credentials", &access_control_allow_credentials},
      {"Access-Control-Allow-Headers", &access_control_allow_headers},
      {"Access-Control-Allow-Methods", &access_control_allow_methods},
      {"Access-Control-Expose-Headers", &access_control_expose_headers},
      {"Access-Control-Max-Age", &access_control_max_age},
      {"Cross-Origin-Embedder-Policy", &cross_origin_embedder_policy},
      {"Cross-Origin-Opener-Policy", &cross_origin_opener_policy},
      {"Cross-Origin-Resource-Policy", &cross_origin_resource_policy},
      {"Permissions-Policy", &permissions_policy},
      {"Service-Worker-Allowed", &service_worker_allowed},
      {"Timing-Allow-Origin", &timing_allow_origin},
      {"X-Content-Type-Options", &x_content_type_options},
      {"Nuvro-Custom-Header", &nuvro_custom_header},
  };
  std::vector<HttpHeader> headers;
  for (const auto& [name, value] : in_order) {
    // Unset fields are skipped, so with nothing configured the list is empty; a field set to an
    // empty string still gives a header.
    if (value->has_value()) {
      headers.push_back({std::string(name), **value});
    }
  }
  return headers;
}

}  // namespace nuvro
