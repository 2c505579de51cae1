#include "bridge/plugins/event_scripts.hpp"

#include <vector>

#include <nlohmann/json.hpp>

namespace nuvro {
namespace {

// JSON is a script literal too; text from the page is never spliced in raw.
std::string literal(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string register_listener_script(std::string_view event, std::uint32_t id, std::uint32_t handler_id) {
  // Own-property checks and defineProperty: an event may be named "__proto__".
  return "(function () {"
         " var has = Object.prototype.hasOwnProperty;"
         " var name = " + literal(listeners_object_name) + ";"
         " if (!has.call(window, name)) window[name] = Object.create(null);"
         " var listeners = window[name];"
         " var event = " + literal(event) + ";"
         " if (!has.call(listeners, event))"
         " Object.defineProperty(listeners, event, { value: Object.create(null), enumerable: true, writable: true, configurable: true });"
         " listeners[event][" + std::to_string(id) + "] = { handlerId: " + std::to_string(handler_id) + " };"
         " })();";
}

std::string run_listeners_script(std::string_view event, const nlohmann::json& payload,
                                 std::span<const std::uint32_t> ids) {
  const nlohmann::json event_object{{"event", event}, {"payload", payload}};
  const nlohmann::json numbers = std::vector<std::uint32_t>(ids.begin(), ids.end());
  return "window[" + literal(listeners_function_name) + "](" + literal(event_object) + ", " + literal(numbers) + ");";
}

}  // namespace nuvro
