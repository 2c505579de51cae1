/*
 * Keeps page listeners in a mutex-guarded map keyed by number, so iteration runs in ascending
 * number order. add hands out the numbers, and remove checks the event name. The two queries
 * filter by event and by whether the listener's target hears the given one.
 */
#include "bridge/plugins/event_listener_table.hpp"

#include <utility>

namespace nuvro {

std::uint32_t EventListenerTable::add(std::string event, EventTarget target, std::uint32_t handler_id,
                                      std::string webview_label) {
  // Under the lock, the search skips 0 and, after the numbers wrap past 2^32-1, skips any number
  // still held, so numbers stay unique among live listeners.
  const std::scoped_lock held(mutex_);
  while (next_id_ == 0 || listeners_.contains(next_id_)) ++next_id_;
  const std::uint32_t id = next_id_++;
  listeners_.emplace(id, EventListener{id, std::move(event), std::move(target), handler_id, std::move(webview_label)});
  return id;
}

bool EventListenerTable::remove(std::string_view event, std::uint32_t id) {
  const std::scoped_lock held(mutex_);
  const auto found = listeners_.find(id);
  // A number registered under another event stays in place, so unlisten has to name the same event
  // that listen used.
  if (found == listeners_.end() || found->second.event != event) return false;
  listeners_.erase(found);
  return true;
}

std::map<std::string, std::vector<std::uint32_t>, std::less<>> EventListenerTable::recipients(
    std::string_view event, const EventTarget& sent) const {
  const std::scoped_lock held(mutex_);
  std::map<std::string, std::vector<std::uint32_t>, std::less<>> by_webview;
  // Ascending numbers: registration order until the numbers wrap.
  for (const auto& [id, listener] : listeners_) {
    if (listener.event == event && hears(listener.target, sent)) by_webview[listener.webview_label].push_back(id);
  }
  return by_webview;
}

bool EventListenerTable::has_listener_aimed_at(std::string_view event, const EventTarget& target) const {
  const std::scoped_lock held(mutex_);
  for (const auto& [id, listener] : listeners_) {
    if (listener.event == event && listener.target.kind != EventTarget::Kind::any && hears(listener.target, target)) {
      return true;
    }
  }
  return false;
}

}  // namespace nuvro
