/*
 * Runs the internals, core, path plug-in and event plug-in scripts together in node, then checks
 * how event listeners are registered, run and unregistered. It also checks that the path values
 * are frozen and the event internals property is locked down. The page scripts print one JSON
 * summary, which is compared with the expected value. The test is skipped when node is not
 * installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "bridge/plugins/event_scripts.hpp"
#include "common/fill_template.hpp"
#include "common/json_text.hpp"
#include "nuvro_page_scripts.hpp"
#include "window/scripts/injected_page_scripts.hpp"

namespace nuvro {
namespace {

// A page stand-in: the internals and core scripts as the shell fills them in, with
// callbacks under the numbers that the listeners name, recording what they are given.
std::string page_prelude() {
  // Node has no window object, so window is aliased to globalThis, and log collects every callback
  // run.
  std::string prelude = "var window = globalThis;\nvar log = [];\n";
  prelude += internals_js;
  prelude += fill_template(core_js, {{"__TEMPLATE_private_origin__", json_text("nuvro://localhost")},
                                     {"__TEMPLATE_asset_scheme__", json_text("nuvro")}});
  // Callbacks 41 to 43 are the handler ids the registered listeners name. The JSON round trip
  // stores a copy of each value given.
  prelude += R"(
;[41, 42, 43].forEach(function (id) {
  window.__NUVRO_INTERNALS__.callbacks.set(id, function (value) {
    log.push(['run', id, JSON.parse(JSON.stringify(value))]);
  });
});
)";
  return prelude;
}

// The trailing newline keeps the concatenated scripts apart.
std::string as_plugin_script(std::string_view script) { return "(function () { " + std::string(script) + " })();\n"; }

// What the script prints, or none when node is not there to run it.
std::optional<std::string> run_in_node(const std::string& script) {
  // If the probe fails, the function returns none, and the caller skips the test.
  if (std::system("node --version > /dev/null 2>&1") != 0) return std::nullopt;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("nuvro_page_scripts_" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "page.js") << script;
  const std::string command =
      "node '" + (folder / "page.js").string() + "' > '" + (folder / "out.txt").string() + "' 2>&1";
  // The exit status is not checked; a failed run shows up as unparsable output.
  std::ignore = std::system(command.c_str());
  std::string output;
  {
    std::ifstream printed(folder / "out.txt");
    // The whole file is read, including node's error output, because stderr was redirected into
    // it.
    output.assign(std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove_all(folder);
  return output;
}

TEST(PageScripts, ListenersAreRecordedRunAndForgottenInThePage) {
  // Quotes, a line break and a placeholder's name, which stays part of the name.
  const std::string odd_event = "it's \"odd\"\n__TEMPLATE_listener_id__";
  // The payload has a closing script tag, U+2028 and both quote kinds, so the payload's encoding
  // is exercised.
  const nlohmann::json payload{{"text", "</script>\u2028'\""}};
  // Ping is run for ids 1 and 9, but only id 1 was registered, so only one ping run is expected in
  // the log.
  const std::uint32_t ping_ids[] = {1, 9};
  const std::uint32_t odd_ids[] = {2};
  const std::uint32_t proto_ids[] = {3};

  std::string script = page_prelude();
  script += as_plugin_script(path_plugin_script("\\", ";"));
  script += as_plugin_script(event_plugin_js);
  script += register_listener_script(register_listener_js, "ping", 1, 41) + "\n";
  script += register_listener_script(register_listener_js, odd_event, 2, 42) + "\n";
  // An event named __proto__ must be treated as an ordinary key.
  script += register_listener_script(register_listener_js, "__proto__", 3, 43) + "\n";
  script += run_listeners_script("ping", payload, ping_ids) + "\n";
  script += run_listeners_script(odd_event, nullptr, odd_ids) + "\n";
  script += run_listeners_script("__proto__", 5, proto_ids) + "\n";
  // Unregistering ping 1 drops callback 41. Ping 7 and pong 1 were never registered, so they
  // change nothing, and the forgotten list is [41].
  script += R"(
var internals = window.__NUVRO_EVENT_PLUGIN_INTERNALS__;
var before = Array.from(window.__NUVRO_INTERNALS__.callbacks.keys());
internals.unregisterListener('ping', 1);
internals.unregisterListener('ping', 7);
internals.unregisterListener('pong', 1);
var path = window.__NUVRO_INTERNALS__.plugins.path;
var descriptor = Object.getOwnPropertyDescriptor(window, '__NUVRO_EVENT_PLUGIN_INTERNALS__');
console.log(JSON.stringify({
  log: log,
  forgotten: before.filter(function (id) { return !window.__NUVRO_INTERNALS__.callbacks.has(id); }),
  path: path,
  pathFrozen: Object.isFrozen(path),
  internalsReadOnly: !descriptor.writable && !descriptor.configurable && !descriptor.enumerable,
  entryKept: window.__internal_unstable_listeners_object_id__.ping[1].handlerId
}));
)";
  const auto output = run_in_node(script);
  if (!output) GTEST_SKIP() << "node is not installed";

  // The three runs are expected in the order the listeners were run, each with its event, payload
  // and id. The listeners object is still expected to hold ping's entry 1 with handler 41.
  const nlohmann::json expected{
      {"log",
       {{"run", 41, {{"event", "ping"}, {"payload", payload}, {"id", 1}}},
        {"run", 42, {{"event", odd_event}, {"payload", nullptr}, {"id", 2}}},
        {"run", 43, {{"event", "__proto__"}, {"payload", 5}, {"id", 3}}}}},
      {"forgotten", {41}},
      {"path", {{"sep", "\\"}, {"delimiter", ";"}}},
      {"pathFrozen", true},
      {"internalsReadOnly", true},
      {"entryKept", 41},
  };
  // Parsing without exceptions lets a node error show up in the assertion message instead of
  // throwing.
  const auto printed = nlohmann::json::parse(*output, nullptr, false);
  ASSERT_FALSE(printed.is_discarded()) << *output;
  EXPECT_EQ(printed, expected) << *output;
}

}  // namespace
}  // namespace nuvro
