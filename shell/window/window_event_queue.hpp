#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nuvro {

// One report of the window layer for the page's listeners of a window.
struct WindowEvent {
  std::string window_label;
  // "nuvro://resize" and the like.
  std::string name;
  // The event's payload as JSON text.
  std::string payload_json;

  bool operator==(const WindowEvent&) const = default;
};

// Takes window events to the page; the event plug-in provides it.
class WindowEventDeliverer {
 public:
  virtual ~WindowEventDeliverer() = default;
  virtual void deliver(const WindowEvent& event) = 0;
  // True when page script listens for the event aimed at the window.
  virtual bool page_listens(std::string_view event_name, std::string_view window_label) const = 0;
};

// Holds window events until a deliverer is attached, then hands them over in order and
// passes later ones on at once. Used on the main thread only.
class WindowEventQueue {
 public:
  void emit(WindowEvent event);
  // Replaces the previous deliverer; held events go to the new one first.
  void attach(std::shared_ptr<WindowEventDeliverer> deliverer);
  // False while no deliverer is attached.
  bool page_listens(std::string_view event_name, std::string_view window_label) const;
  const std::vector<WindowEvent>& held() const { return held_; }

 private:
  std::vector<WindowEvent> held_;
  std::shared_ptr<WindowEventDeliverer> deliverer_;
};

// The process's one queue: every window event of the window layer goes through it.
WindowEventQueue& window_event_queue();

void emit_window_event(std::string_view window_label, std::string_view event_name,
                       std::string payload_json);

}  // namespace nuvro
