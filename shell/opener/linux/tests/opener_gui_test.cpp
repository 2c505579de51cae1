// The link opener end to end on this desktop: its click script in a real web
// view, its commands behind the real capability gate, and the system's default
// handlers through GIO. A stand-in handler, registered for the https, mailto and
// tel schemes (and for folders) in a temporary data folder, writes what it gets
// to a file, so nothing real opens. A stand-in file manager on a private session
// bus takes the reveal requests. Exit code 77: no display or no dbus-daemon.

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "capability/build_capability_set.hpp"
#include "capability/check_command_access.hpp"
#include "common/own_environment.hpp"
#include "opener/opener_plugin.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// 77 is the exit code that test runners such as Meson treat as skipped.
constexpr int kSkipped = 77;
// Every wait on the main loop gives up after this long, so a missing answer fails a check instead
// of hanging the run.
constexpr auto kPatience = std::chrono::seconds(30);

// Counts failed checks; main turns any nonzero count into exit code 1, but only after all checks
// have run.
int failures = 0;

// Prints each outcome and keeps going, so a single run reports every failed check.
void check(bool holds, const std::string& what) {
  if (holds) {
    std::printf("ok: %s\n", what.c_str());
  } else {
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    ++failures;
  }
}

template <class T>
std::string text_of(const std::vector<T>& values) {
  std::ostringstream out;
  for (const T& value : values) out << "\n    " << value;
  return out.str();
}

// Runs the main loop until `done` holds or patience runs out.
bool run_until(const std::function<bool()>& done) {
  // Non-blocking iterations with a 1 ms sleep let `done` be polled even when no source is ready.
  // The result is false only on timeout.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
  return true;
}

void write_file(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes, and so flushes the file, at the end of this statement.
  std::ofstream(path) << content;
}

std::vector<std::string> lines_of(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  // A missing file gives an empty list, which the checks read as nothing written yet.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string file_uri(const fs::path& path) {
  // Used only for absolute paths under the temporary home. The result is compared with the URIs
  // the plug-in sends over the bus.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string text = uri;
  g_free(uri);
  return text;
}

// The variable that the test sets for its own process alone, as the window layer does
// its painting switches.
constexpr const char* kOwnSwitch = "NUVRO_TEST_OWN_SWITCH";

// The desktop entry mechanism, in a folder of its own: a handler script that
// appends its argument to `opened` (and to `leaked` when it got the test's own
// switch), named the default for the schemes and for folders. Set before anything
// reads the associations.
void register_stand_in_handler(const fs::path& home, const fs::path& opened, const fs::path& leaked) {
  // The script writes each argument on its own line. ${VAR+set} expands to "set" when the variable
  // exists even if empty, so any inherited switch shows up in `leaked`.
  const fs::path handler = home / "handler.sh";
  write_file(handler, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.string() + "'\n[ -z \"${" +
                          kOwnSwitch + "+set}\" ] || printf '%s\\n' \"$1\" >> '" + leaked.string() + "'\n");
  // owner_all makes the script executable, which the desktop entry's Exec needs in order to start
  // it.
  fs::permissions(handler, fs::perms::owner_all);
  write_file(home / "data/applications/halvik-test-handler.desktop",
             "[Desktop Entry]\nType=Application\nName=Halvik test handler\nExec=" + handler.string() +
                 " %u\nNoDisplay=true\n"
                 "MimeType=x-scheme-handler/https;x-scheme-handler/mailto;x-scheme-handler/tel;inode/directory;\n");
  // mimeapps.list under XDG_CONFIG_HOME names the entry as the default, so GIO picks it for these
  // schemes and for folders.
  write_file(home / "config/mimeapps.list",
             "[Default Applications]\n"
             "x-scheme-handler/https=halvik-test-handler.desktop\n"
             "x-scheme-handler/mailto=halvik-test-handler.desktop\n"
             "x-scheme-handler/tel=halvik-test-handler.desktop\n"
             "inode/directory=halvik-test-handler.desktop\n");
  // Pointing both XDG variables at the temporary home keeps the user's own associations out of the
  // run.
  g_setenv("XDG_DATA_HOME", (home / "data").c_str(), TRUE);
  g_setenv("XDG_CONFIG_HOME", (home / "config").c_str(), TRUE);
}

// A file manager on the private bus that writes down what it is asked to show.
struct StandInFileManager {
  // One entry per ShowItems call, each holding the URIs in the order they were sent. ShowFolders
  // calls are answered but not recorded.
  std::vector<std::vector<std::string>> shown_items;
  guint owner = 0;
  guint object = 0;
  GDBusConnection* bus = nullptr;

  // Introspection data for the two methods ask_file_manager calls; both take a string array and a
  // startup id string.
  static constexpr const char* kInterface = R"xml(
    <node>
      <interface name="org.freedesktop.FileManager1">
        <method name="ShowFolders"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
        <method name="ShowItems"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
      </interface>
    </node>)xml";

  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<StandInFileManager*>(data);
    if (g_strcmp0(method, "ShowItems") == 0) {
      GVariantIter* uris = nullptr;
      const gchar* startup_id = nullptr;
      // The array is taken as an iterator and &s borrows the startup id from the variant, so only
      // the iterator needs freeing.
      g_variant_get(parameters, "(as&s)", &uris, &startup_id);
      std::vector<std::string> items;
      for (const gchar* uri = nullptr; g_variant_iter_loop(uris, "&s", &uri);) items.emplace_back(uri);
      g_variant_iter_free(uris);
      self->shown_items.push_back(std::move(items));
    }
    // Every call gets an empty reply, and that reply is what lets ask_file_manager report success.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  // Exports the object before claiming the name, so a call reaching the name finds an object
  // behind it. Returns true once the name is owned, false if patience runs out first.
  bool start() {
    bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return false;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable vtable{on_call, nullptr, nullptr, {}};
    object = g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1", node->interfaces[0], &vtable, this,
                                               nullptr, nullptr);
    g_dbus_node_info_unref(node);
    bool owned = false;
    // The name-acquired callback flips the local `owned`, which run_until then polls.
    owner = g_bus_own_name_on_connection(
        bus, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, gpointer data) { *static_cast<bool*>(data) = true; }, nullptr, &owned,
        nullptr);
    return run_until([&] { return owned; });
  }

  // Drops the name first, so later calls find no owner and ask_file_manager returns false.
  // Flushing sends the release before the connection goes.
  void leave() {
    g_bus_unown_name(owner);
    g_dbus_connection_unregister_object(bus, object);
    g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    g_clear_object(&bus);
  }
};

// What the page sent through the stand-in bridge, and what it was answered.
struct Bridge {
  // The same set is handed to the opener plug-in, so the gate and the plug-in judge by one set.
  std::shared_ptr<const nuvro::CapabilitySet> capabilities;
  std::unique_ptr<nuvro::Plugin> opener;
  // Each open_url argument as the page sent it, in arrival order, recorded before any access
  // check.
  std::vector<std::string> open_urls;
  // calls counts messages received and answers counts replies delivered on the main thread; when
  // the two are equal, no reply is pending.
  int calls = 0;
  int answers = 0;
};

// Everything a reply needs on the main thread. It holds one reference each to the reply and the JS
// context, which deliver_reply releases.
struct PendingReply {
  Bridge* bridge;
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  nuvro::BridgeAnswer answer;
};

gboolean deliver_reply(gpointer data) {
  // Owns and deletes the heap record the resolver allocated, and runs only once because the source
  // is removed.
  std::unique_ptr<PendingReply> pending(static_cast<PendingReply*>(data));
  if (pending->answer.ok()) {
    JSCValue* value = jsc_value_new_from_json(pending->context, pending->answer.body.c_str());
    webkit_script_message_reply_return_value(pending->reply, value);
    g_object_unref(value);
  } else {
    // A failed answer's body is a JSON string, unwrapped to the bare message the page's promise
    // rejects with.
    const std::string message = json::parse(pending->answer.body).get<std::string>();
    webkit_script_message_reply_return_error_message(pending->reply, message.c_str());
  }
  webkit_script_message_reply_unref(pending->reply);
  g_object_unref(pending->context);
  ++pending->bridge->answers;
  return G_SOURCE_REMOVE;
}

// Stands in for the bridge's dispatcher: the capability gate for the local
// page of window `main`, then the opener plug-in. Answers may come from the
// plug-in's workers; they are carried to the main thread.
gboolean on_invoke(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* bridge = static_cast<Bridge*>(data);
  // The page posts each call as JSON text of the form {cmd, args}.
  gchar* text = jsc_value_to_string(value);
  const json message = json::parse(text);
  g_free(text);

  nuvro::BridgeCall call;
  call.cmd = message.at("cmd").get<std::string>();
  // args may be absent, in which case an empty object takes its place.
  call.payload = message.value("args", json::object());
  // open_url arguments are noted before the gate, so a refused call would be listed too.
  if (call.cmd == "plugin:opener|open_url")
    bridge->open_urls.push_back(message.at("args").at("url").get<std::string>());
  ++bridge->calls;

  // Both references are taken because the answer may arrive after this handler returns, possibly
  // from a worker thread.
  webkit_script_message_reply_ref(reply);
  JSCContext* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
  const nuvro::BridgeResolver resolver(call.cmd, 0, 0, [bridge, reply, context](nuvro::BridgeAnswer answer) {
    // With the default context, g_main_context_invoke runs deliver_reply at once on the main
    // thread, or queues it there from any other thread.
    g_main_context_invoke(nullptr, deliver_reply, new PendingReply{bridge, reply, context, std::move(answer)});
  });

  const nuvro::CommandCaller caller{
      {.local = true, .url = "nuvro://localhost/"}, "main", [] { return std::string("main"); }};
  auto access = nuvro::check_command_access(*bridge->capabilities, call.cmd, caller);
  constexpr std::string_view prefix = "plugin:opener|";
  if (!access) {
    // The gate's message goes back unchanged, e.g. "Command plugin:opener|open_path not allowed by
    // ACL", which the direct-calls check expects.
    resolver.reject(access.error().message);
    return TRUE;
  }
  call.allowed_commands = std::move(*access);
  // Commands outside the opener prefix, and opener commands the plug-in does not handle, each get
  // their own rejection text.
  if (!call.cmd.starts_with(prefix)) {
    resolver.reject("plugin not found");
  } else if (const std::string command = call.cmd.substr(prefix.size());
             !bridge->opener->handle(command, call, resolver)) {
    resolver.reject("Command " + command + " not found");
  }
  // TRUE tells WebKit the message is handled and its reply will come, here or later through the
  // resolver.
  return TRUE;
}

// The test page: links for every rule of the click script. A listener of the
// page's own, added after the script's, notes whether the click arrived cancelled.
constexpr const char* kPage = R"html(<!doctype html>
<body>
  <a id="blank" target="_blank" href="https://halvik.test/blank">blank</a>
  <a id="upper" target="_BLANK" href="https://halvik.test/upper">upper</a>
  <a id="empty-target" target="" href="https://halvik.test/empty">empty</a>
  <a id="file" target="_blank" href="file:///etc/hostname">file</a>
  <a id="mailto" href="mailto:help@halvik.test">mail</a>
  <a id="shift" href="https://halvik.test/shift">shift</a>
  <div id="canceller"><a id="cancelled" target="_blank" href="https://halvik.test/cancelled">c</a></div>
  <div id="stopper"><a id="stopped" target="_blank" href="https://halvik.test/stopped">s</a></div>
  <div id="host"></div>
  <iframe id="frame" srcdoc='<base target="_blank"><a id="inherits" href="tel:+255 700 000 000">tel</a>
    <a id="empty-target" target="" href="https://halvik.test/frame-empty">empty</a>
    <script>window.addEventListener("click", (e) => top.observe(e))</script>'></iframe>
  <script>
    document.getElementById('canceller').addEventListener('click', (e) => e.preventDefault())
    document.getElementById('stopper').addEventListener('click', (e) => e.stopPropagation())
    document.getElementById('host').attachShadow({mode: 'open'}).innerHTML =
        '<a id="shadow" target="_blank" href="https://halvik.test/shadow">shadow</a>'
    // Added after the click script's listener, so it sees what the script did; it
    // then keeps the test page where it is.
    window.observe = (event) => {
      window.seen = event.defaultPrevented ? 'cancelled' : 'left'
      event.preventDefault()
    }
    window.addEventListener('click', window.observe)
  </script>
</body>)html";

// Each case clicks one link with the given modifiers and names what observe saw. It is 'cancelled'
// when the click arrived prevented, 'left' when it did not, and 'never seen' when propagation
// stopped first. composed lets the shadow root's click reach window. The script returns the
// mismatches, empty when all cases pass.
constexpr const char* kClicks = R"js(
  const frame = document.getElementById('frame').contentDocument
  const shadow = document.getElementById('host').shadowRoot
  const cases = [
    ['blank', {}, 'cancelled'],
    ['blank', {altKey: true}, 'left'],
    ['blank', {metaKey: true}, 'left'],
    ['blank', {button: 2}, 'left'],
    ['upper', {}, 'left'],
    ['empty-target', {}, 'left'],
    ['file', {}, 'left'],
    ['file', {ctrlKey: true}, 'left'],
    ['mailto', {}, 'left'],
    ['mailto', {ctrlKey: true}, 'cancelled'],
    ['shift', {shiftKey: true}, 'cancelled'],
    ['cancelled', {}, 'cancelled'],
    ['stopped', {}, 'never seen'],
    ['shadow', {}, 'cancelled', shadow],
    ['inherits', {}, 'cancelled', frame],
    ['empty-target', {}, 'left', frame],
  ]
  const wrong = []
  for (const [id, modifiers, expected, root = document] of cases) {
    window.seen = 'never seen'
    root.getElementById(id).dispatchEvent(new MouseEvent('click',
        {bubbles: true, cancelable: true, composed: true, button: 0, ...modifiers}))
    if (window.seen !== expected) wrong.push(`${id} ${JSON.stringify(modifiers)}: ${window.seen}`)
  }
  return wrong.join('\n')
)js";

// Three calls in one run: open_path, which the gate refuses; a reveal over two folders; and a
// reveal naming a missing file. twoFolders and missing arrive as JSON text arguments.
constexpr const char* kDirectCalls = R"js(
  const invoke = window.__NUVRO_INTERNALS__.invoke
  const outcome = (promise) => promise.then((ok) => ({ok}), (error) => ({error: error.message ?? String(error)}))
  return JSON.stringify({
    openPath: await outcome(invoke('plugin:opener|open_path', {path: '/'})),
    twoFolders: await outcome(invoke('plugin:opener|reveal_item_in_dir', {paths: JSON.parse(twoFolders)})),
    missing: await outcome(invoke('plugin:opener|reveal_item_in_dir', {paths: JSON.parse(missing)})),
  })
)js";

// The rejection is caught in the page, so a failed reveal still returns text for the check.
constexpr const char* kRevealWithoutFileManager = R"js(
  try {
    const invoke = window.__NUVRO_INTERNALS__.invoke
    return JSON.stringify({ok: await invoke('plugin:opener|reveal_item_in_dir', {paths: JSON.parse(paths)})})
  } catch (error) {
    return JSON.stringify({error: error.message ?? String(error)})
  }
)js";

// Stands in for the window layer's page scripts: an internals object whose
// `invoke` posts to the stand-in bridge, then the plug-in script, wrapped.
void add_page_scripts(WebKitUserContentManager* content, std::string_view opener_script) {
  // defineProperty without writable or configurable fixes __NUVRO_INTERNALS__ once set. Its invoke
  // posts JSON text to the nuvro handler and returns that post's promise.
  const std::string internals =
      "Object.defineProperty(window, '__NUVRO_INTERNALS__', {value: {invoke: (cmd, args) =>"
      " window.webkit.messageHandlers.nuvro.postMessage(JSON.stringify({cmd, args}))}})";
  // Wrapping keeps the plug-in script's top-level names out of the page's global scope.
  const std::string wrapped = "(function () { " + std::string(opener_script) + " })();";
  for (const std::string& source : {internals, wrapped}) {
    // Injected into all frames at document start, so the srcdoc frame gets them too and they run
    // before any page script.
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
  }
}

// Runs a script body as an async function with arguments; its result as text.
std::string run_in_page(WebKitWebView* view, const char* body, GVariant* arguments = nullptr) {
  // The callback fills text and sets done; run_until waits for that.
  struct Outcome {
    bool done = false;
    std::string text;
  } outcome;
  // -1 reads the body as null-terminated. The arguments become named parameters of the async
  // function.
  webkit_web_view_call_async_javascript_function(
      view, body, -1, arguments, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* outcome = static_cast<Outcome*>(data);
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value == nullptr) {
          outcome->text = std::string("script failed: ") + error->message;
          g_error_free(error);
        } else {
          gchar* text = jsc_value_to_string(value);
          outcome->text = text;
          g_free(text);
          g_object_unref(value);
        }
        outcome->done = true;
      },
      &outcome);
  if (!run_until([&] { return outcome.done; })) return "script did not finish";
  return outcome.text;
}

// A string-to-variant dictionary, the form in which call_async_javascript_function takes its
// arguments. The builder sinks each floating value.
GVariant* arguments(std::initializer_list<std::pair<const char*, GVariant*>> members) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
  for (const auto& [name, value] : members) g_variant_builder_add(&builder, "{sv}", name, value);
  return g_variant_builder_end(&builder);
}

// Lists go to the page as JSON text; a function call takes no arrays.
GVariant* path_list(const std::vector<fs::path>& paths) {
  json list = json::array();
  for (const fs::path& path : paths) list.push_back(path.string());
  return g_variant_new_string(list.dump().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Checked before any setup, so a skip leaves nothing behind.
  if (g_getenv("DISPLAY") == nullptr && g_getenv("WAYLAND_DISPLAY") == nullptr) {
    std::fprintf(stderr, "no display; run under xvfb-run\n");
    return kSkipped;
  }
  if (g_autofree char* bus_daemon = g_find_program_in_path("dbus-daemon"); bus_daemon == nullptr) {
    std::fprintf(stderr, "no dbus-daemon for a private session bus\n");
    return kSkipped;
  }

  // g_mkdtemp replaces the XXXXXX in the string's own buffer, so afterwards home_pattern names the
  // created folder.
  std::string home_pattern = (fs::temp_directory_path() / "opener-gui-XXXXXX").string();
  if (g_mkdtemp(home_pattern.data()) == nullptr) return 1;
  const fs::path home = home_pattern;
  const fs::path opened = home / "opened.txt";
  const fs::path leaked = home / "leaked.txt";
  register_stand_in_handler(home, opened, leaked);
  // Set in this process and registered with keep_from_started_programs. A handler that still
  // receives it means the filtering failed.
  g_setenv(kOwnSwitch, "1", TRUE);
  nuvro::keep_from_started_programs(kOwnSwitch);
  // NO_AT_BRIDGE keeps GTK from contacting the accessibility bus.
  g_setenv("NO_AT_BRIDGE", "1", TRUE);

  // A session bus of our own, so no real file manager is asked or started.
  // Starting it clears the display variables; the web view needs them back.
  const std::string display = g_getenv("DISPLAY") ? g_getenv("DISPLAY") : "";
  const std::string wayland_display = g_getenv("WAYLAND_DISPLAY") ? g_getenv("WAYLAND_DISPLAY") : "";
  // g_test_dbus_up starts a dbus-daemon and points this process's session bus address at it.
  GTestDBus* test_bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(test_bus);
  if (!display.empty()) g_setenv("DISPLAY", display.c_str(), TRUE);
  if (!wayland_display.empty()) g_setenv("WAYLAND_DISPLAY", wayland_display.c_str(), TRUE);
  // gtk_init opens the display, so it comes after the display variables are restored.
  gtk_init(&argc, &argv);

  auto capabilities = nuvro::build_capability_set();
  if (!capabilities) {
    std::fprintf(stderr, "%s\n", capabilities.error().message.c_str());
    return 1;
  }
  Bridge bridge;
  bridge.capabilities = std::make_shared<const nuvro::CapabilitySet>(std::move(*capabilities));
  bridge.opener = nuvro::make_opener_plugin(bridge.capabilities);

  StandInFileManager file_manager;
  // The file manager must own its name before the page runs, or the reveal calls would take the
  // fallback route.
  if (!file_manager.start()) {
    std::fprintf(stderr, "cannot start the stand-in file manager\n");
    return 1;
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The handler name matches window.webkit.messageHandlers.nuvro in the internals script.
  // Registering it with reply makes postMessage return a promise.
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "nuvro", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::nuvro", G_CALLBACK(on_invoke), &bridge);
  add_page_scripts(content, bridge.opener->page_script());

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // The view takes the content manager at construction, so its scripts and message handler apply
  // from the first load.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);

  bool loaded = false;
  // The unary plus turns the capture-less lambda into a plain function pointer for G_CALLBACK.
  g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(data) = true;
                   }),
                   &loaded);
  webkit_web_view_load_html(view, kPage, "https://halvik.test/page");
  if (!run_until([&] { return loaded; })) {
    std::fprintf(stderr, "the test page did not load\n");
    return 1;
  }

  // Clicks: the script cancels the ones it takes and sends only those (the page
  // itself cancelled "cancelled"), and each reaches the handler.
  const std::string wrong_clicks = run_in_page(view, kClicks);
  check(wrong_clicks.empty(),
        "each click is taken or left as expected" + (wrong_clicks.empty() ? "" : ":\n" + wrong_clicks));
  // The five links expected to be taken, in click order: blank unmodified, mailto with ctrl, the
  // shift-click, the shadow root's link, and the frame's link with the inherited _blank.
  const std::vector<std::string> sent{"https://halvik.test/blank", "mailto:help@halvik.test",
                                      "https://halvik.test/shift", "https://halvik.test/shadow", "tel:+255 700 000 000"};
  check(bridge.open_urls == sent, "the script sends exactly the taken links:" + text_of(bridge.open_urls));
  // First wait for every reply, then for every handler line. Handlers start separately and may
  // append in any order, hence the sort below.
  run_until([&] { return bridge.answers == bridge.calls; });
  run_until([&] { return lines_of(opened).size() >= sent.size(); });
  std::vector<std::string> handled = lines_of(opened);
  std::ranges::sort(handled);
  std::vector<std::string> expected_handled = sent;
  std::ranges::sort(expected_handled);
  check(handled == expected_handled, "the default handler got each sent link once:" + text_of(handled));
  // An empty `leaked` shows that no handler saw the test's own variable.
  check(lines_of(leaked).empty(), "the handler started without this process's own switch:" + text_of(lines_of(leaked)));

  // Direct calls: the refused command, and reveal through the file manager.
  fs::create_directories(home / "a");
  fs::create_directories(home / "b");
  for (const char* file : {"a/x", "a/y", "b/z"}) write_file(home / file, "item");
  // y comes after z in a different folder, so grouping must go by folder in first-seen order
  // rather than by adjacency.
  const std::string direct =
      run_in_page(view, kDirectCalls,
                  arguments({{"twoFolders", path_list({home / "a/x", home / "b/z", home / "a/y"})},
                             {"missing", path_list({home / "a/x", home / "a/missing"})}}));
  // ok is null for a command without a value. The missing path fails before anything is shown, so
  // the file manager records only the twoFolders call.
  const json expected_direct = {
      {"openPath", {{"error", "Command plugin:opener|open_path not allowed by ACL"}}},
      {"twoFolders", {{"ok", nullptr}}},
      {"missing", {{"error", "path doesn't exist"}}},
  };
  check(json::parse(direct, nullptr, false) == expected_direct, "direct calls answer as expected: " + direct);
  // One ShowItems call per folder group, with a/x and a/y together.
  const std::vector<std::vector<std::string>> expected_shown{{file_uri(home / "a/x"), file_uri(home / "a/y")},
                                                             {file_uri(home / "b/z")}};
  check(file_manager.shown_items == expected_shown, "the file manager selects each folder's items once");

  // Without a file manager on the bus the folder goes to its default handler.
  file_manager.leave();
  // The reveal still answers ok, since show_items ignores the fallback's outcome.
  const std::string fallback =
      run_in_page(view, kRevealWithoutFileManager, arguments({{"paths", path_list({home / "b/z"})}}));
  check(json::parse(fallback, nullptr, false) == json{{"ok", nullptr}}, "reveal without a file manager: " + fallback);
  // The folder launch finishes on its own schedule, so wait for one more handler line.
  run_until([&] { return lines_of(opened).size() > sent.size(); });
  const std::vector<std::string> after = lines_of(opened);
  // GIO hands a local folder to the handler as its path.
  check(after.size() == sent.size() + 1 &&
            (after.back() == (home / "b").string() || after.back() == file_uri(home / "b")),
        "the folder opened with its default handler:" + text_of(after));

  // Teardown: the window with its view, then the private bus, then the temporary home.
  gtk_widget_destroy(window);
  g_test_dbus_down(test_bus);
  g_object_unref(test_bus);
  fs::remove_all(home);
  // Any failed check makes the exit code 1; a clean run gives 0.
  return failures == 0 ? 0 : 1;
}
