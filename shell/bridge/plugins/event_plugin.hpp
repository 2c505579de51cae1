#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/plugin.hpp"
#include "bridge/plugins/event_listener_table.hpp"
#include "bridge/plugins/script_runner.hpp"
#include "common/result.hpp"

namespace nuvro {

// The event plug-in's page-side scripts, which the window layer keeps as files.
struct EventPluginScripts {
  // Defines `__NUVRO_EVENT_PLUGIN_INTERNALS__` in every document.
  std::string page_script;
  // Records one listener in a page; see register_listener_script.
  std::string register_listener_template;
};

// `event`: the page's listeners and the events sent to them, by page script (`emit`,
// `emit_to`) and by the window layer (a window's own events).
//   listen {event, target, handler} -> listener number
//   unlisten {event, eventId} -> null
//   emit {event, payload?} -> null, to every listener of the event
//   emit_to {target, event, payload?} -> null, to the listeners that hear the target
class EventPlugin final : public Plugin {
 public:
  EventPlugin(ScriptRunner run_script, EventPluginScripts scripts);

  std::string_view name() const override { return "event"; }
  std::string_view page_script() const override { return scripts_.page_script; }
  bool handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) override;

  // A window's own event (`nuvro://resize`, `nuvro://close-requested`, ...) to the
  // listeners that hear that window. Main thread.
  void emit_window_event(std::string_view window_label, std::string_view event, const nlohmann::json& payload);
  // Whether page script listens to the event aimed at that window itself.
  bool has_window_listener(std::string_view window_label, std::string_view event) const;

 private:
  Result<nlohmann::json> listen(const BridgeCall& call);
  Result<nlohmann::json> unlisten(const BridgeCall& call);
  Result<nlohmann::json> emit(const BridgeCall& call);
  Result<nlohmann::json> emit_to(const BridgeCall& call);
  void deliver(std::string_view event, const EventTarget& sent, const nlohmann::json& payload);

  ScriptRunner run_script_;
  EventPluginScripts scripts_;
  EventListenerTable listeners_;
};

}  // namespace nuvro
