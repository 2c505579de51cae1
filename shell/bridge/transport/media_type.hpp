#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvro {

// The "type/subtype" of a media type in lower case, its parameters dropped; none
// when the text is no valid media type.
std::optional<std::string> media_type_essence(std::string_view text);

}  // namespace nuvro
