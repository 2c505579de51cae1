/*
 * Implements the event plug-in's commands. listen stores the listener in the table and runs a
 * script in the calling page that registers its callback under the new number. emit and emit_to
 * ask the table which listeners hear the target, grouped by web view. They then run one script per
 * web view that calls those listeners with the payload. Native window events go through the same
 * delivery path.
 */
#include "bridge/plugins/event_plugin.hpp"

#include <map>
#include <optional>
#include <string>

#include "bridge/plugins/event_scripts.hpp"
#include "bridge/read_arg.hpp"
#include "bridge/resolve_with.hpp"

namespace nuvro {

EventPlugin::EventPlugin(ScriptRunner run_script, EventPluginScripts scripts)
    : run_script_(std::move(run_script)), scripts_(std::move(scripts)) {}

bool EventPlugin::handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) {
  using Command = Result<nlohmann::json> (EventPlugin::*)(const BridgeCall&);
  // Member-function pointers dispatched by command name. Each command's Result, value or error,
  // reaches the page through resolve_with.
  static const std::map<std::string_view, Command> commands{
      {"listen", &EventPlugin::listen},
      {"unlisten", &EventPlugin::unlisten},
      {"emit", &EventPlugin::emit},
      {"emit_to", &EventPlugin::emit_to},
  };
  const auto found = commands.find(command);
  if (found == commands.end()) return false;
  resolve_with(resolver, (this->*found->second)(call));
  return true;
}

Result<nlohmann::json> EventPlugin::listen(const BridgeCall& call) {
  auto event = read_arg<std::string>(call, "event", "listen");
  // Arguments are read in order, and the first one that read_arg fails on ends the call with that
  // error.
  if (!event) return std::unexpected(event.error());
  auto target = read_arg<EventTarget>(call, "target", "listen");
  if (!target) return std::unexpected(target.error());
  const auto handler = read_arg<std::uint32_t>(call, "handler", "listen");
  if (!handler) return std::unexpected(handler.error());

  const std::uint32_t id = listeners_.add(*event, std::move(*target), *handler, call.webview_label);
  // In the page before the answer, so that an event sent right after finds it.
  run_script_(call.webview_label, register_listener_script(scripts_.register_listener_template, *event, id, *handler));
  return id;
}

Result<nlohmann::json> EventPlugin::unlisten(const BridgeCall& call) {
  const auto event = read_arg<std::string_view>(call, "event", "unlisten");
  if (!event) return std::unexpected(event.error());
  const auto id = read_arg<std::uint32_t>(call, "eventId", "unlisten");
  if (!id) return std::unexpected(id.error());
  // Removing an unknown number is not an error; the call still answers null.
  listeners_.remove(*event, *id);
  return nullptr;
}

Result<nlohmann::json> EventPlugin::emit(const BridgeCall& call) {
  const auto event = read_arg<std::string_view>(call, "event", "emit");
  if (!event) return std::unexpected(event.error());
  // The payload may be absent, and then listeners receive null.
  const auto payload = read_arg<std::optional<nlohmann::json>>(call, "payload", "emit");
  if (!payload) return std::unexpected(payload.error());
  deliver(*event, EventTarget::any(), payload->value_or(nullptr));
  return nullptr;
}

Result<nlohmann::json> EventPlugin::emit_to(const BridgeCall& call) {
  // Unlike emit, this reads the target before the event, so a call wrong in both reports the
  // target's error.
  const auto target = read_arg<EventTarget>(call, "target", "emit_to");
  if (!target) return std::unexpected(target.error());
  const auto event = read_arg<std::string_view>(call, "event", "emit_to");
  if (!event) return std::unexpected(event.error());
  const auto payload = read_arg<std::optional<nlohmann::json>>(call, "payload", "emit_to");
  if (!payload) return std::unexpected(payload.error());
  deliver(*event, *target, payload->value_or(nullptr));
  return nullptr;
}

void EventPlugin::emit_window_event(std::string_view window_label, std::string_view event,
                                    const nlohmann::json& payload) {
  // A native window event reaches every listener whose target hears that window, the same way a
  // page's emit_to does.
  deliver(event, EventTarget::window(std::string(window_label)), payload);
}

bool EventPlugin::has_window_listener(std::string_view window_label, std::string_view event) const {
  return listeners_.has_listener_aimed_at(event, EventTarget::window(std::string(window_label)));
}

void EventPlugin::deliver(std::string_view event, const EventTarget& sent, const nlohmann::json& payload) {
  // One script per web view, carrying all of its listener numbers in registration order.
  for (const auto& [webview_label, ids] : listeners_.recipients(event, sent)) {
    run_script_(webview_label, run_listeners_script(event, payload, ids));
  }
}

}  // namespace nuvro
