#include "bridge/dispatcher.hpp"

#include <string>
#include <utility>

#include "bridge/carry_to_main_thread.hpp"
#include "bridge/keys_match.hpp"
#include "bridge/plugin_command_key.hpp"
#include "capability/check_command_access.hpp"
#include "capability/is_local_page.hpp"

namespace nuvro {

Dispatcher::Dispatcher(DispatcherSetup setup) : setup_(std::move(setup)) {}

void Dispatcher::dispatch_bridge_call(BridgeCall call, AnswerFunction answer) const {
  // Before the capability lock is taken: it takes the scheme registry's lock.
  const bool local = is_local_page(call.origin_url, setup_.private_origin, schemes_);

  if (!keys_match(setup_.invoke_key, call.invoke_key)) {
    setup_.write_error_line(invoke_key_mismatch_line);
    return;
  }

  const BridgeResolver resolver(call.cmd, call.callback, call.error,
                                carry_to_main_thread(std::move(answer), setup_.main_thread));

  // Looked up before the gate, which must only take the window's own lock.
  const std::shared_ptr<WindowHandle> window = setup_.find_window(call.window_label);
  const CommandCaller caller{
      .origin = PageOrigin{.local = local, .url = call.origin_url},
      .webview_label = call.webview_label,
      // A window that has gone has no label, which no pattern admits.
      .window_label = [&window] { return window ? window->label() : std::string(); },
  };
  auto allowed = check_command_access(*setup_.capabilities, call.cmd, caller);
  if (!allowed) {
    resolver.reject(allowed.error().message);
    return;
  }
  call.allowed_commands = std::move(*allowed);

  if (const auto key = split_plugin_command(call.cmd)) {
    // Copied: the handler gets the call to change as it likes.
    const std::string plugin_name(key->plugin);
    const std::string command(key->command);
    const std::shared_ptr<Plugin> plugin = setup_.plugins->find(plugin_name);
    if (!plugin) {
      resolver.reject("plugin " + plugin_name + " not found");
    } else if (!plugin->handle(command, call, resolver)) {
      resolver.reject("Command " + command + " not found");
    }
    return;
  }

  const std::string cmd = call.cmd;
  if (!setup_.command_handler(call, resolver)) resolver.reject("Command " + cmd + " not found");
}

}  // namespace nuvro
