#pragma once

#include <string>
#include <string_view>

namespace nuvro {

// The address the web view opens for an app-relative page: index.html is the private
// origin's root, any other page is joined to the root.
std::string page_address(std::string_view app_relative_page);

}  // namespace nuvro
