/*
 * Turns an app-relative page name into the address the web view opens on the private origin.
 */
#include "window/page_address.hpp"

#include "window/platform.hpp"

namespace nuvro {

std::string page_address(std::string_view app_relative_page) {
  std::string address = std::string(platform().private_origin) + "/";
  while (app_relative_page.starts_with('/')) app_relative_page.remove_prefix(1);
  // Leading slashes are stripped first, so "/index.html" yields just the root and "a/b.html"
  // yields root + "a/b.html".
  if (app_relative_page != "index.html") address += app_relative_page;
  return address;
}

}  // namespace nuvro
