#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/content_security_policy.hpp"
#include "assets/http_header.hpp"

namespace nuvro {

// Extra headers that asset answers carry when configured.
struct SecurityHeaders {
  std::optional<std::string> access_control_allow_credentials;
  std::optional<std::string> access_control_allow_headers;
  std::optional<std::string> access_control_allow_methods;
  std::optional<std::string> access_control_expose_headers;
  std::optional<std::string> access_control_max_age;
  std::optional<std::string> cross_origin_embedder_policy;
  std::optional<std::string> cross_origin_opener_policy;
  std::optional<std::string> cross_origin_resource_policy;
  std::optional<std::string> permissions_policy;
  std::optional<std::string> service_worker_allowed;
  std::optional<std::string> timing_allow_origin;
  std::optional<std::string> x_content_type_options;
  std::optional<std::string> nuvro_custom_header;

  // The configured headers, in the order answers carry them.
  std::vector<HttpHeader> listed() const;
};

// What the context's security settings say about asset answers.
struct AssetSecuritySettings {
  SecurityHeaders headers;
  std::optional<CspPolicy> content_security_policy;
  CspExemption csp_exemption;
};

}  // namespace nuvro
