#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/plugins/event_target.hpp"

namespace nuvro {

// One listener that page script registered: its number, the page callback that runs
// it, and the web view whose page holds that callback.
struct EventListener {
  std::uint32_t id = 0;
  std::string event;
  EventTarget target;
  std::uint32_t handler_id = 0;
  std::string webview_label;
};

// The listeners of every page, by number. Safe from any thread.
class EventListenerTable {
 public:
  // Numbers count up from 1, skipping 0 and numbers still in use when they wrap.
  std::uint32_t add(std::string event, EventTarget target, std::uint32_t handler_id, std::string webview_label);
  // False when no listener of that event has that number.
  bool remove(std::string_view event, std::uint32_t id);

  // The numbers of the event's listeners that hear an event sent to `sent`, by the
  // web view that holds them, each list in the order of registration.
  std::map<std::string, std::vector<std::uint32_t>, std::less<>> recipients(std::string_view event,
                                                                            const EventTarget& sent) const;

  // Whether a listener aimed at `target` itself (not one for every target) hears it.
  bool has_listener_aimed_at(std::string_view event, const EventTarget& target) const;

 private:
  mutable std::mutex mutex_;
  std::uint32_t next_id_ = 1;
  std::map<std::uint32_t, EventListener> listeners_;
};

}  // namespace nuvro
