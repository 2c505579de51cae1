#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace nuvro {

// The page object that holds every listener of a document: event name, then listener
// number, to {handlerId}. The core bundle's event part reads it; the native side adds
// to it on `listen`.
inline constexpr std::string_view listeners_object_name = "__internal_unstable_listeners_object_id__";
// The core bundle's function that runs a document's listeners for one event.
inline constexpr std::string_view listeners_function_name = "__internal_unstable_listeners_function_id__";

// Records a listener in the page's listener object, creating what is missing.
std::string register_listener_script(std::string_view event, std::uint32_t id, std::uint32_t handler_id);

// Runs the listed listeners of a page with the event {event, payload}.
std::string run_listeners_script(std::string_view event, const nlohmann::json& payload,
                                 std::span<const std::uint32_t> ids);

}  // namespace nuvro
