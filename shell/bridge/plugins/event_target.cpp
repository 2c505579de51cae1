/*
 * Reads an EventTarget from a page's JSON argument and decides whether a listener hears an event.
 * hears settles a pair in a fixed order: Any first, then App, then the label, then AnyLabel, then
 * the kind. read checks the object, then the kind tag against a fixed name table, then the label
 * string, but only for kinds that carry one. It returns the text of the first problem it finds.
 */
#include "bridge/plugins/event_target.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <nlohmann/json.hpp>

namespace nuvro {
namespace {

using Kind = EventTarget::Kind;

// Tags as pages write them, one entry per Kind. The lookup is case-sensitive, so "window" is an
// unknown variant.
constexpr std::array<std::pair<std::string_view, Kind>, 6> kind_names{{
    {"Any", Kind::any},
    {"AnyLabel", Kind::any_label},
    {"App", Kind::app},
    {"Window", Kind::window},
    {"Webview", Kind::webview},
    {"WebviewWindow", Kind::webview_window},
}};

// Any and App need no label. For every other kind the label is required.
bool has_label(Kind kind) { return kind != Kind::any && kind != Kind::app; }

// Reached only after both labels have matched. webview_window matches window, webview and itself,
// but window and webview do not match each other.
bool window_or_webview_match(Kind a, Kind b) {
  return a == b || a == Kind::webview_window || b == Kind::webview_window;
}

}  // namespace

bool hears(const EventTarget& listener, const EventTarget& sent) {
  // Any is tested before App, so an Any listener hears App events and an Any event reaches App
  // listeners.
  if (listener.kind == Kind::any || sent.kind == Kind::any) return true;
  if (listener.kind == Kind::app || sent.kind == Kind::app) return listener.kind == sent.kind;
  // The label check runs before the AnyLabel check, so AnyLabel "main" never hears a target
  // labelled "other".
  if (listener.label != sent.label) return false;
  if (listener.kind == Kind::any_label || sent.kind == Kind::any_label) return true;
  return window_or_webview_match(listener.kind, sent.kind);
}

ArgResult<EventTarget> ArgReader<EventTarget>::read(const nlohmann::json& value) {
  if (!value.is_object()) return std::unexpected(invalid_type(value, "internally tagged enum EventTarget"));
  const auto kind_value = value.find("kind");
  if (kind_value == value.end()) return std::unexpected(std::string("missing field `kind`"));
  if (!kind_value->is_string()) return std::unexpected(invalid_type(*kind_value, "variant identifier"));

  const std::string& kind_name = kind_value->get_ref<const std::string&>();
  // A linear search of the six names, comparing each pair's first member.
  const auto known = std::ranges::find(kind_names, std::string_view(kind_name), &std::pair<std::string_view, Kind>::first);
  if (known == kind_names.end()) {
    return std::unexpected("unknown variant `" + kind_name +
                           "`, expected one of `Any`, `AnyLabel`, `App`, `Window`, `Webview`, `WebviewWindow`");
  }
  // The label starts empty. For Any and App the target is returned as is, and any "label" field in
  // the JSON is ignored.
  EventTarget target{known->second, {}};
  if (!has_label(target.kind)) return target;

  const auto label = value.find("label");
  if (label == value.end()) return std::unexpected(std::string("missing field `label`"));
  // For {"label": 1} the message reads "invalid type: integer `1`, expected a string".
  if (!label->is_string()) return std::unexpected(invalid_type(*label, "a string"));
  target.label = label->get<std::string>();
  return target;
}

}  // namespace nuvro
