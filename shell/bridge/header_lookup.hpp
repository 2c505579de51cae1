#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuvro {

// Header names compare without regard to ASCII case; the first match wins.
const std::string* find_header(const std::vector<std::pair<std::string, std::string>>& headers,
                               std::string_view name);
const std::string* find_header(const std::map<std::string, std::string>& headers,
                               std::string_view name);

// A header value that is text: visible ASCII, blanks and tabs.
bool is_visible_ascii(std::string_view value);

}  // namespace nuvro
