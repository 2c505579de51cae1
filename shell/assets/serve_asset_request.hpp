#pragma once

#include <string_view>

#include "assets/asset_security_settings.hpp"
#include "assets/asset_table.hpp"
#include "assets/scheme_answer.hpp"
#include "assets/scheme_request.hpp"

namespace nuvro {

// The asset scheme's answer: the file that the path names (else the page
// document), decoded from the table, with the configured security headers,
// the window origin as allowed origin and its content type. Method and
// headers of the request do not matter.
SchemeAnswer serve_asset_request(const AssetTable& table, const SchemeRequest& request,
                                 std::string_view window_origin,
                                 const AssetSecuritySettings& security);

}  // namespace nuvro
