/*
 * Starts the program. It draws this run's invoke key, renders the bridge script around it, and
 * loads the builder with the key, the script, the opener plug-in and the command handler. It then
 * builds the context from the embedded asset table on its own thread and hands both to the window
 * layer. The window layer returns only with an error, which ends the process.
 */
#include "src/lib.hpp"

#include "assets/embedded_asset_table.hpp"
#include "bridge/handle_app_command.hpp"
#include "capability/channel_fetch_command.hpp"
#include "common/fatal.hpp"
#include "context/build_app_context.hpp"
#include "nuvro_page_scripts.hpp"
#include "opener/opener_plugin.hpp"
#include "src/bridge_script.hpp"
#include "src/context_thread.hpp"
#include "src/invoke_key.hpp"
#include "window/platform.hpp"
#include "window/run.hpp"

namespace halvik {

// Uses the program's own command handler.
void launch_app() { launch_app(handle_app_command); }

void launch_app(nuvro::AppCommandHandler command_handler) {
  std::string invoke_key = draw_invoke_key();

  auto bridge_script = render_bridge_script({
      .script_template = nuvro::bridge_template_js,
      .process_ipc_message_fn = nuvro::process_ipc_message_js,
      .os_name = nuvro::platform().os_name,
      .fetch_channel_data_command = nuvro::channel_fetch_command,
      .invoke_key = invoke_key,
  });
  // Rendering fails only when a templated value is not UTF-8.
  if (!bridge_script) nuvro::fatal(bridge_script.error().message);

  nuvro::Builder builder;
  // The key is moved only after rendering, because the inputs viewed it through a string_view.
  builder.set_invoke_key(std::move(invoke_key));
  builder.set_bridge_script(std::move(*bridge_script));
  builder.register_plugin(nuvro::make_opener_plugin());
  builder.set_command_handler(std::move(command_handler));

  nuvro::AppContext context = build_context_on_thread(build_app_context, nuvro::embedded_asset_table());

  // run returns only on failure, so any return is reported as fatal.
  const nuvro::Error error = nuvro::run(std::move(builder), std::move(context));
  nuvro::fatal("error while running the Halvik application: " + error.message);
}

}  // namespace halvik
