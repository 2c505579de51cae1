#pragma once

#include <string_view>

namespace nuvro {

// Where a bridge call comes from: whether the page is local (worked out by
// `is_local_page` before the invoke-key check) and the page URL as the route
// reported it. The view must outlive the access check it is passed to.
struct PageOrigin {
  bool local = false;
  std::string_view url;
};

}  // namespace nuvro
