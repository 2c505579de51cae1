#include "bridge/plugins/event_scripts.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "common/fill_template.hpp"

namespace nuvro {
namespace {

// JSON is a script literal too; text from the page is never spliced in raw.
std::string literal(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string register_listener_script(std::string_view script_template, std::string_view event, std::uint32_t id,
                                     std::uint32_t handler_id) {
  return fill_template(script_template, {{"__TEMPLATE_listener_id__", std::to_string(id)},
                                         {"__TEMPLATE_handler_id__", std::to_string(handler_id)},
                                         {"__TEMPLATE_event__", literal(event)}});
}

std::string run_listeners_script(std::string_view event, const nlohmann::json& payload,
                                 std::span<const std::uint32_t> ids) {
  const nlohmann::json event_object{{"event", event}, {"payload", payload}};
  const nlohmann::json numbers = std::vector<std::uint32_t>(ids.begin(), ids.end());
  return "window[" + literal(listeners_function_name) + "](" + literal(event_object) + ", " + literal(numbers) + ");";
}

}  // namespace nuvro
