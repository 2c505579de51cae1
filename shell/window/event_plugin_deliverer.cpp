#include "window/event_plugin_deliverer.hpp"

#include <nlohmann/json.hpp>

namespace nuvro {

void EventPluginDeliverer::deliver(const WindowEvent& event) {
  // Payloads are made by the window layer itself, so they always parse.
  events_->emit_window_event(event.window_label, event.name,
                             nlohmann::json::parse(event.payload_json, nullptr, false));
}

bool EventPluginDeliverer::page_listens(std::string_view event_name,
                                        std::string_view window_label) const {
  return events_->has_window_listener(window_label, event_name);
}

}  // namespace nuvro
