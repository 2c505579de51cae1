#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "bridge/arg_reader.hpp"

namespace nuvro {

// Whom an event is for, or which events a listener wants. Pages write it as
// {"kind": "Window", "label": "main"}; `Any` and `App` carry no label.
struct EventTarget {
  enum class Kind { any, any_label, app, window, webview, webview_window };

  Kind kind = Kind::any;
  std::string label;

  static EventTarget any() { return {}; }
  static EventTarget window(std::string label) { return {Kind::window, std::move(label)}; }

  bool operator==(const EventTarget&) const = default;
};

// Whether a listener registered for `listener` hears an event sent to `sent`: either
// side `Any`; or the same label where one side is `AnyLabel`; or both `App`; or the
// same label and kind, a web view window counting as both a window and a web view.
bool hears(const EventTarget& listener, const EventTarget& sent);

template <>
struct ArgReader<EventTarget> {
  static ArgResult<EventTarget> read(const nlohmann::json& value);
};

}  // namespace nuvro
