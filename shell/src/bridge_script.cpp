/*
 * Renders the page bridge script by filling the template's placeholders. The OS name, the fetch
 * command and the invoke key each pass through templated_value, which makes them a JSON.parse call
 * over a single-quoted literal. The IPC function is inserted raw.
 */
#include "src/bridge_script.hpp"

#include <nlohmann/json.hpp>

#include "common/fill_template.hpp"

namespace halvik {

nuvro::Result<std::string> templated_value(std::string_view value) {
  std::string json;
  try {
    // Dumping throws type_error when the text is not valid UTF-8.
    json = nlohmann::json(value).dump();
  } catch (const nlohmann::json::type_error& failure) {
    // Text that is not UTF-8 has no JSON form.
    return nuvro::fail(std::string("templated value is not valid JSON: ") + failure.what());
  }
  if (!nlohmann::json::accept(json)) return nuvro::fail("templated value is not valid JSON");
  std::string out = "JSON.parse('";
  // The JSON text already escapes double quotes and control characters, so only the literal's own
  // specials are escaped here. For example, it's becomes "it's" and then JSON.parse('"it\'s"').
  for (const char c : json) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  out += "')";
  return out;
}

nuvro::Result<std::string> render_bridge_script(const BridgeScriptInputs& inputs) {
  auto os_name = templated_value(inputs.os_name);
  if (!os_name) return std::unexpected(os_name.error());
  auto fetch_command = templated_value(inputs.fetch_channel_data_command);
  if (!fetch_command) return std::unexpected(fetch_command.error());
  auto key = templated_value(inputs.invoke_key);
  if (!key) return std::unexpected(key.error());

  // The replacements run in this order: the raw function first and the key last, so placeholder
  // text brought in by the function is filled, while text inside the key stays as it is.
  return nuvro::fill_template(inputs.script_template,
                              {{"__RAW_process_ipc_message_fn__", inputs.process_ipc_message_fn},
                               {"__TEMPLATE_os_name__", *os_name},
                               {"__TEMPLATE_fetch_channel_data_command__", *fetch_command},
                               {"__TEMPLATE_invoke_key__", *key}});
}

}  // namespace halvik
