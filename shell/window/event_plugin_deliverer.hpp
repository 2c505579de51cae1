#pragma once

#include <memory>

#include "bridge/plugins/event_plugin.hpp"
#include "window/window_event_queue.hpp"

namespace nuvro {

// Hands the window layer's window events to the event plug-in's listeners.
class EventPluginDeliverer final : public WindowEventDeliverer {
 public:
  explicit EventPluginDeliverer(std::shared_ptr<EventPlugin> events) : events_(std::move(events)) {}

  void deliver(const WindowEvent& event) override;
  bool page_listens(std::string_view event_name, std::string_view window_label) const override;

 private:
  std::shared_ptr<EventPlugin> events_;
};

}  // namespace nuvro
