/*
 * Test helper that hands a plug-in one BridgeCall and reports whether handle took it and what, if
 * anything, it answered.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/plugin.hpp"

namespace nuvro::testing_support {

// taken is the return value of handle. answer stays empty unless the resolver was called.
struct PluginOutcome {
  bool taken = false;
  std::optional<BridgeAnswer> answer;
};

// Hands the plug-in one call from web view and window `main` of the private origin
// unless said otherwise.
inline PluginOutcome call_plugin(Plugin& plugin, std::string_view command, BridgePayload payload = nlohmann::json::object(),
                                 std::map<std::string, std::string> headers = {}, std::string webview = "main",
                                 std::string caller_origin = "nuvro://localhost") {
  BridgeCall call;
  // The command uses the form plugin:<name>|<command>; for example plugin:event|listen.
  call.cmd = "plugin:" + std::string(plugin.name()) + "|" + std::string(command);
  call.payload = std::move(payload);
  call.headers = std::move(headers);
  call.webview_label = webview;
  // The window label is set equal to the web view label, so the web view and window `main` are the
  // same caller.
  call.window_label = webview;
  call.caller_origin = std::move(caller_origin);
  PluginOutcome outcome;
  // The resolver's callback writes into outcome by reference, so only answers given before handle
  // returns are captured.
  outcome.taken = plugin.handle(command, call, BridgeResolver(call.cmd, 1, 2, [&](BridgeAnswer answer) {
                                  outcome.answer = std::move(answer);
                                }));
  return outcome;
}

}  // namespace nuvro::testing_support
