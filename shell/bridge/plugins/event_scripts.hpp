#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace nuvro {

// The core bundle's function that runs a document's listeners for one event.
inline constexpr std::string_view listeners_function_name = "__internal_unstable_listeners_function_id__";

// The script that records a listener in the page's listener table: the template with
// `__TEMPLATE_listener_id__`, `__TEMPLATE_handler_id__` and, last, so that text in the
// event's name is never taken for a placeholder, `__TEMPLATE_event__` filled in.
std::string register_listener_script(std::string_view script_template, std::string_view event, std::uint32_t id,
                                     std::uint32_t handler_id);

// Runs the listed listeners of a page with the event {event, payload}.
std::string run_listeners_script(std::string_view event, const nlohmann::json& payload,
                                 std::span<const std::uint32_t> ids);

}  // namespace nuvro
