/*
 * Serves the `window` bridge commands from two static tables. The query table turns one
 * WindowState snapshot into JSON. The action table calls a WindowHandle member that returns
 * Result<void>. handle first checks both tables and returns false for a command neither holds, so
 * the caller can report it. Otherwise it resolves the target window through the injected lookup
 * and answers once through the resolver: with the query's JSON, with null for a successful action,
 * or with the failure's message.
 */
#include "bridge/plugins/window_plugin.hpp"

#include <functional>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "bridge/read_arg.hpp"

namespace nuvro {
namespace {

using Query = std::function<nlohmann::json(const WindowState&)>;
using Action = Result<void> (WindowHandle::*)();

// Sizes and positions become small objects, e.g. an outer position of -10, 0 gives
// {"x":-10,"y":0}.
nlohmann::json size_value(const PhysicalSize& size) { return {{"width", size.width}, {"height", size.height}}; }
nlohmann::json position_value(const PhysicalPosition& at) { return {{"x", at.x}, {"y", at.y}}; }

// The boolean member is a template argument, so each table entry is a plain function with no
// capture and no runtime member pointer.
template <bool WindowState::*flag>
nlohmann::json flag_value(const WindowState& state) {
  return state.*flag;
}

// Built once on first use. The string_view keys view string literals, which live for the whole
// program. std::map lookup is exact and case-sensitive, so "Title" misses.
const std::map<std::string_view, Query>& queries() {
  static const std::map<std::string_view, Query> table{
      {"title", [](const WindowState& s) -> nlohmann::json { return s.title; }},
      {"inner_size", [](const WindowState& s) { return size_value(s.inner_size); }},
      {"outer_size", [](const WindowState& s) { return size_value(s.outer_size); }},
      {"inner_position", [](const WindowState& s) { return position_value(s.inner_position); }},
      {"outer_position", [](const WindowState& s) { return position_value(s.outer_position); }},
      {"scale_factor", [](const WindowState& s) -> nlohmann::json { return s.scale_factor; }},
      {"is_always_on_top", flag_value<&WindowState::always_on_top>},
      {"is_closable", flag_value<&WindowState::closable>},
      {"is_decorated", flag_value<&WindowState::decorated>},
      {"is_enabled", flag_value<&WindowState::enabled>},
      {"is_focused", flag_value<&WindowState::focused>},
      {"is_fullscreen", flag_value<&WindowState::fullscreen>},
      {"is_maximizable", flag_value<&WindowState::maximizable>},
      {"is_maximized", flag_value<&WindowState::maximized>},
      {"is_minimizable", flag_value<&WindowState::minimizable>},
      {"is_minimized", flag_value<&WindowState::minimized>},
      {"is_resizable", flag_value<&WindowState::resizable>},
      {"is_visible", flag_value<&WindowState::visible>},
  };
  return table;
}

// Member-function pointers let one call path serve both actions. Another action needs only a
// WindowHandle method with the same Result<void>() shape.
const std::map<std::string_view, Action>& actions() {
  static const std::map<std::string_view, Action> table{
      {"internal_toggle_maximize", &WindowHandle::toggle_maximize},
      {"start_dragging", &WindowHandle::start_dragging},
  };
  return table;
}

}  // namespace

WindowPlugin::WindowPlugin(WindowLookup find_window, std::string drag_region_script)
    : find_window_(std::move(find_window)), drag_region_script_(std::move(drag_region_script)) {}

bool WindowPlugin::handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) {
  // Both tables are searched before any argument is read, so an unknown command never reaches the
  // label check or the resolver.
  const auto query = queries().find(command);
  const auto action = actions().find(command);
  if (query == queries().end() && action == actions().end()) return false;

  // A bad label and an unknown window both end in reject with the failure's message.
  const auto window = target_window(call, command);
  if (!window) {
    resolver.reject(window.error().message);
  } else if (query != queries().end()) {
    // A query reads one state() snapshot and changes nothing in the window.
    resolver.resolve_value(query->second((*window)->state()));
  } else {
    // The first dereference opens the Result and the second the shared_ptr; then the member
    // pointer is applied to the handle.
    const Result<void> done = ((**window).*(action->second))();
    if (done) {
      resolver.resolve_value(nullptr);
    } else {
      resolver.reject(done.error().message);
    }
  }
  // Returns true for every command found in a table, whatever the outcome, so the caller never
  // adds a second "not found" answer.
  return true;
}

Result<std::shared_ptr<WindowHandle>> WindowPlugin::target_window(const BridgeCall& call,
                                                                  std::string_view command) const {
  // Reading as an optional string makes an absent key read as none, but a present key of another
  // type fails, e.g. label 3.
  const auto label = read_arg<std::optional<std::string>>(call, "label", command);
  if (!label) return std::unexpected(label.error());
  // With no label, the call's own window_label is looked up.
  std::shared_ptr<WindowHandle> window = find_window_(label->value_or(call.window_label));
  // The lookup signals an unknown label only by returning a null pointer.
  if (!window) return fail("window not found");
  return window;
}

}  // namespace nuvro
