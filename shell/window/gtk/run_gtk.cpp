/*
 * Starts the GTK window layer and runs its main loop. It checks for the main thread, sets up
 * software painting when compositing is off, opens the display and installs the touch filter. It
 * then builds the process-long WindowLayer record and its bridge: the plug-in table, the event
 * deliverer and the dispatcher. The first loop iteration opens every window marked for creation,
 * and the first of them also makes the data folder, the answers file and the single web context.
 * Callbacks reach the shared layer through raw pointers, and the process exits when the loop ends
 * with the last window.
 */
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>

#include "assets/gtk/private_origin.hpp"
#include "bridge/gtk/bridge_routes_gtk.hpp"
#include "bridge/gtk/main_thread_gtk.hpp"
#include "bridge/parse_private_origin.hpp"
#include "bridge/plugins/register_builtin_plugins.hpp"
#include "common/fatal.hpp"
#include "nuvro_page_scripts.hpp"
#include "window/automation_switch.hpp"
#include "window/compositing_switch.hpp"
#include "window/event_plugin_deliverer.hpp"
#include "window/data_folder.hpp"
#include "window/gtk/automation_gtk.hpp"
#include "window/gtk/hosted_window_gtk.hpp"
#include "window/gtk/main_window_gtk.hpp"
#include "window/gtk/missing_runtime_dialog_gtk.hpp"
#include "window/gtk/position_prompt_gtk.hpp"
#include "window/gtk/software_paint_gtk.hpp"
#include "window/gtk/touch_filter_gtk.hpp"
#include "window/gtk/web_context_gtk.hpp"
#include "window/gtk/webview_gtk.hpp"
#include "window/platform.hpp"
#include "window/scripts/injected_page_scripts.hpp"
#include "window/run.hpp"
#include "window/runtime_check.hpp"
#include "window/window_options.hpp"

namespace nuvro {
namespace {

// The window layer's own class for its windows.
constexpr const char* window_class = "Nuvro Window";

// An unset variable gives nullopt; a set but empty one gives an empty string.
std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string user_locale() {
  // The first name is the user's message locale as the environment sets it.
  const gchar* const* names = g_get_language_names();
  // An empty or missing list gives "".
  return names && names[0] ? names[0] : "";
}

[[noreturn]] void setup_failed(const std::string& message) {
  fatal("Failed to setup app: " + message);
}

// Records the window in its hosted record before it is shown, so file drops can be attached to it.
void before_show(GtkWindow* window, void* data) {
  auto* hosted = static_cast<HostedWindow*>(data);
  hosted->window = window;
  take_file_drops(hosted);
}

AssetSecuritySettings asset_security(const SecuritySettings& security) {
  AssetSecuritySettings settings;
  settings.headers = security.headers;
  // Headers are always copied; a policy is parsed only when one is configured.
  if (security.csp) settings.content_security_policy = CspPolicy::parse(*security.csp);
  return settings;
}

// The data folder and the web context are made with the first web view.
void prepare_web_context(WindowLayer* layer, const WindowSettings& settings,
                         const WebviewOptions& options, const std::string& page) {
  // Only the first window's settings shape the context. Later windows reuse it, and their own data
  // directory, incognito and language settings do not reach it.
  if (layer->web_context) return;
  layer->data_folder = data_folder_path({
      .data_directory_setting = settings.data_directory,
      .xdg_data_home = environment("XDG_DATA_HOME"),
      .home = std::string(g_get_home_dir()),
      .identifier = layer->context.identity.identifier,
  });
  // Without a data folder there is no answers file, so every position request is asked of the user
  // and no choice is saved.
  if (layer->data_folder) {
    auto created = create_data_folder(*layer->data_folder);
    if (!created) setup_failed(created.error().message);
    layer->position_file =
        std::make_unique<PositionPermissionsFile>(*layer->data_folder / position_permissions_file_name);
    // The read completes on the main loop; until then, position requests are queued on the layer.
    layer->position_file->load(
        [layer](PositionPermissions read) { position_permissions_read(layer, std::move(read)); });
  }
  // The runtime check happens after the data folder is created, and it ends the process.
  if (!layer->runtime_present) {
    show_missing_runtime_dialog();
    setup_failed("runtime error: " + std::string(missing_runtime_error));
  }
  auto origin = gtk::window_origin(page);
  if (!origin) setup_failed(origin.error().message);
  layer->web_context = create_web_context({
      .data_folder = layer->data_folder,
      .incognito = options.incognito,
      .language = options.language,
      .assets = layer->context.assets,
      .window_origin = *origin,
      .asset_security = asset_security(layer->context.security),
  });
  if (auto bridge = prepare_bridge_context(layer->web_context); !bridge)
    setup_failed(bridge.error().message);
  // Automation is allowed once, on the one context.
  if (layer->automation) allow_automation(layer);
}

// Gives nullptr for a label with no open window.
HostedWindow* hosted_window(WindowLayer* layer, std::string_view label) {
  const auto found = layer->hosted_windows.find(label);
  return found == layer->hosted_windows.end() ? nullptr : found->second;
}

// The script's result is ignored. A script for a closed window, or for one whose page has closed
// its view, is dropped.
void run_script(WindowLayer* layer, std::string_view webview_label, const std::string& script) {
  HostedWindow* hosted = hosted_window(layer, webview_label);
  if (hosted == nullptr || hosted->webview == nullptr) return;
  webkit_web_view_evaluate_javascript(hosted->webview, script.c_str(),
                                      static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

// Gives null for an unknown label.
std::shared_ptr<WindowHandle> find_window(WindowLayer* layer, std::string_view label) {
  HostedWindow* hosted = hosted_window(layer, label);
  return hosted == nullptr ? nullptr : hosted->handle;
}

// The window layer's plug-ins join the program's, and one dispatcher takes every call.
Result<void> prepare_bridge(WindowLayer* layer) {
  // A bad private origin makes run return the error before any window opens.
  auto private_origin = parse_private_origin(platform().private_origin);
  if (!private_origin) return std::unexpected(private_origin.error());
  layer->plugins = std::make_shared<PluginTable>(layer->builder.take_plugins());
  const WindowLookup windows = [layer](std::string_view label) { return find_window(layer, label); };
  layer->events = register_builtin_plugins(
      *layer->plugins,
      {
          .path_script = path_plugin_script(platform().path_separator, platform().path_delimiter),
          .run_script = [layer](std::string_view label,
                                std::string script) { run_script(layer, label, script); },
          .find_window = windows,
          .event_scripts = {.page_script = std::string(event_plugin_js),
                            .register_listener_template = std::string(register_listener_js)},
          .drag_region_script = std::string(drag_region_js),
          .identity = layer->context.identity,
          .package = layer->context.package,
          .large_answers =
              [layer](std::string_view label) -> std::shared_ptr<LargeAnswerQueue> {
            HostedWindow* hosted = hosted_window(layer, label);
            return hosted == nullptr ? nullptr : hosted->large_answers;
          },
      });
  // Each plug-in is set up once, with the capabilities, before the dispatcher can route calls to
  // it.
  for (const std::string& name : layer->plugins->names())
    layer->plugins->find(name)->set_up({.capabilities = layer->context.capabilities});
  window_event_queue().attach(std::make_shared<EventPluginDeliverer>(layer->events));
  layer->dispatcher = std::make_unique<Dispatcher>(DispatcherSetup{
      .invoke_key = layer->builder.invoke_key(),
      .capabilities = layer->context.capabilities,
      .private_origin = *private_origin,
      .plugins = layer->plugins,
      .command_handler = layer->builder.command_handler(),
      .find_window = windows,
      .main_thread = std::make_shared<GlibMainThread>(),
  });
  return {};
}

// The hosted record is registered and counted before the web view exists, so lookups by label and
// the destroy handler's count already cover it. On a window failure the record is freed before the
// fatal exit.
void open_window(WindowLayer* layer, const WindowSettings& settings) {
  auto* hosted = new HostedWindow{};
  hosted->layer = layer;
  hosted->label = settings.label;
  const WindowOptions window_options = window_options_from(settings);
  auto window =
      create_main_window(window_options, layer->context.default_window_icon, before_show, hosted);
  if (!window) {
    delete hosted;
    setup_failed("runtime error: " + window.error().message);
  }
  hosted->window = *window;
  hosted->handle = std::make_shared<GtkWindowHandle>(settings.label, *window);
  layer->hosted_windows[settings.label] = hosted;
  ++layer->open_windows;
  watch_window(hosted);

  // The web view options also take the user's message locale.
  const WebviewOptions options = webview_options_from(settings, user_locale());
  auto page = gtk::app_page_address(settings.url);
  if (!page) setup_failed(page.error().message);
  prepare_web_context(layer, settings, options, *page);
  // Fixed for the web view's life: every document it shows runs the same list.
  const std::vector<std::string> own_scripts = layer->plugins->page_scripts();
  const std::vector<std::string> scripts = injected_page_scripts({
      .bridge_script = layer->builder.bridge_script(),
      .window_label = settings.label,
      .webview_label = settings.label,
      .private_origin = platform().private_origin,
      .asset_scheme = platform().asset_scheme,
      .plugin_scripts = {own_scripts.begin(), own_scripts.end()},
  });
  // Bridge calls go to the layer's dispatcher. Large answers go to this window's queue, which the
  // lambda keeps alive through its shared pointer.
  BridgeRoute route{
      .window_label = settings.label,
      .webview_label = settings.label,
      .dispatch =
          [layer](BridgeCall call, AnswerFunction answer) {
            layer->dispatcher->dispatch_bridge_call(std::move(call), std::move(answer));
          },
      .store_large_answer =
          [answers = hosted->large_answers](BridgeAnswer answer, std::string origin) {
            return answers->store(std::move(answer), std::move(origin));
          },
  };
  create_webview(hosted, options, scripts, std::move(route), *page, window_options.focus);
}

// Runs once, on the first loop iteration. Windows not marked create are left closed.
gboolean on_loop_start(gpointer data) {
  auto* layer = static_cast<WindowLayer*>(data);
  for (const WindowSettings& settings : layer->context.windows)
    if (settings.create) open_window(layer, settings);
  return G_SOURCE_REMOVE;
}

}  // namespace

// Uses the default runtime folder.
Error run(Builder builder, AppContext context) {
  return run(std::move(builder), std::move(context), {.runtime_folder = default_runtime_folder()});
}

Error run(Builder builder, AppContext context, const RunOptions& options) {
  // On Linux the thread id equals the process id only on the main thread.
  if (gettid() != getpid()) fatal("the event loop must be created on the main thread");
  const bool accelerated_compositing = compositing_switch_on(std::getenv(compositing_switch_name));
  // Must come before the toolkit starts, while only one thread exists.
  if (!accelerated_compositing) paint_in_software();
  // A missing display is returned as an error; failures later in setup end the process.
  if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open the display"};
  // Set after the toolkit's start, which names the class after the program otherwise.
  gdk_set_program_class(window_class);
  admit_single_touch_only();

  // Lives until the process ends, like the loop it serves.
  auto* layer = new WindowLayer{};
  layer->builder = std::move(builder);
  layer->context = std::move(context);
  layer->runtime_present = runtime_present(options.runtime_folder);
  layer->automation = automation_switch_on(std::getenv(automation_switch_name));
  layer->accelerated_compositing = accelerated_compositing;

  if (auto bridge = prepare_bridge(layer); !bridge) return bridge.error();

  // High priority makes the windows open before other idle work once the loop starts.
  g_idle_add_full(G_PRIORITY_HIGH, on_loop_start, layer, nullptr);
  gtk_main();
  // The layer is never freed; the process ends when the loop returns.
  std::exit(0);
}

}  // namespace nuvro
