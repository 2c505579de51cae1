#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace nuvro {

// The JSON reader's failure as the page is shown it: the message, then " at line ",
// the line and " column ", the column when the reader knows where it stopped.
std::string json_error_text(const nlohmann::json::exception& error);

}  // namespace nuvro
