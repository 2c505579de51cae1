#pragma once

#include <string_view>

#include "capability/private_origin.hpp"
#include "capability/scheme_registry.hpp"

namespace nuvro {

// Whether the page at `page_url` (as the bridge route reports it) is one of the
// application's own pages. Takes and releases the scheme registry's lock; call
// it before taking the capability lock.
bool is_local_page(std::string_view page_url, const PrivateOrigin& origin, const SchemeRegistry& schemes);

}  // namespace nuvro
