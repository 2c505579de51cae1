#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace nuvro {

// The value as compact JSON text, which is also a script literal. Bytes in its strings
// that are not UTF-8 (a path, text from a page) become U+FFFD rather than failing.
std::string json_text(const nlohmann::json& value);

}  // namespace nuvro
