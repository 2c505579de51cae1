#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace nuvro {

// Stand-in for the asset table's scheme handler until it joins: answers every request of
// the page scheme with one small fixed page.
void register_temporary_page_scheme(WebKitWebContext* context, std::string_view scheme,
                                    std::string_view window_origin);

}  // namespace nuvro
