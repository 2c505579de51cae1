/*
 * Implements the hold-then-forward queue: emit stores events while no deliverer is attached, and
 * attach flushes them to the new deliverer in order. A single function-local static serves as the
 * process's queue.
 */
#include "window/window_event_queue.hpp"

namespace nuvro {

void WindowEventQueue::emit(WindowEvent event) {
  if (deliverer_)
    deliverer_->deliver(event);
  else
    held_.push_back(std::move(event));
}

void WindowEventQueue::attach(std::shared_ptr<WindowEventDeliverer> deliverer) {
  deliverer_ = std::move(deliverer);
  // Attaching null detaches: later events are held again, and events already held stay where they
  // are.
  if (!deliverer_) return;
  // Taking the events out first and clearing held_ (a moved-from vector's contents are
  // unspecified) leaves the queue empty even if delivery calls emit again.
  std::vector<WindowEvent> pending = std::move(held_);
  held_.clear();
  for (const WindowEvent& event : pending) deliverer_->deliver(event);
}

bool WindowEventQueue::page_listens(std::string_view event_name,
                                    std::string_view window_label) const {
  return deliverer_ && deliverer_->page_listens(event_name, window_label);
}

WindowEventQueue& window_event_queue() {
  // Built once on first use, and it lives until the process exits.
  static WindowEventQueue queue;
  return queue;
}

void emit_window_event(std::string_view window_label, std::string_view event_name,
                       std::string payload_json) {
  window_event_queue().emit(
      {std::string(window_label), std::string(event_name), std::move(payload_json)});
}

}  // namespace nuvro
