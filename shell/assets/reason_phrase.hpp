#pragma once

#include <string_view>

namespace nuvro {

// The standard reason phrase of the status code, "OK" for one without.
std::string_view reason_phrase(int status);

}  // namespace nuvro
