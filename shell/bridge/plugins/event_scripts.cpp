/*
 * Builds the two scripts the event plug-in sends into pages. One fills the listener template with
 * the listener and handler numbers and the event name. The other calls the page's listeners
 * function with one event object and the list of listener numbers to run.
 */
#include "bridge/plugins/event_scripts.hpp"

#include <vector>

#include <nlohmann/json.hpp>

#include "common/fill_template.hpp"
#include "common/json_text.hpp"

namespace nuvro {

std::string register_listener_script(std::string_view script_template, std::string_view event, std::uint32_t id,
                                     std::uint32_t handler_id) {
  // The numbers go in as plain decimal text. The event name goes in through json_text, so it lands
  // in the script as a quoted literal.
  return fill_template(script_template, {{"__TEMPLATE_listener_id__", std::to_string(id)},
                                         {"__TEMPLATE_handler_id__", std::to_string(handler_id)},
                                         {"__TEMPLATE_event__", json_text(event)}});
}

std::string run_listeners_script(std::string_view event, const nlohmann::json& payload,
                                 std::span<const std::uint32_t> ids) {
  // Every listener in the page receives this one object. An emit without a payload arrives here as
  // null.
  const nlohmann::json event_object{{"event", event}, {"payload", payload}};
  // The span is copied into a vector so that nlohmann::json writes it as an array; ids {1, 2}
  // become [1,2].
  const nlohmann::json numbers = std::vector<std::uint32_t>(ids.begin(), ids.end());
  // The result has the form window[<name>]({"event":"ping","payload":{"n":1}}, [1,2]);
  return "window[" + json_text(listeners_function_name) + "](" + json_text(event_object) + ", " + json_text(numbers) +
         ");";
}

}  // namespace nuvro
