#pragma once

#include <string>
#include <string_view>

#include "common/result.hpp"

namespace halvik {

// A value written into page script as JSON.parse('<JSON string>'), the JSON text's
// backslashes and apostrophes escaped for the single-quoted literal. Fails on text
// that is not UTF-8.
nuvro::Result<std::string> templated_value(std::string_view value);

struct BridgeScriptInputs {
  std::string_view script_template;
  std::string_view process_ipc_message_fn;
  std::string_view os_name;
  std::string_view fetch_channel_data_command;
  std::string_view invoke_key;
};

// Replaces the template's placeholders one after the other, each in the whole text.
// Fails when a templated value is not UTF-8.
nuvro::Result<std::string> render_bridge_script(const BridgeScriptInputs& inputs);

}  // namespace halvik
