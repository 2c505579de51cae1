/*
 * Wraps the opener's two commands as a bridge plug-in. `handle` matches the command name, copies
 * the call, resolver and shared parts into a task, and gives it to the runner so the blocking work
 * leaves the calling thread. Capabilities given at construction win over those from `set_up`.
 */
#include "opener/opener_plugin.hpp"

#include <utility>

#include "bridge/read_arg.hpp"
#include "nuvro_opener_scripts.hpp"
#include "opener/open_url_command.hpp"
#include "opener/reveal_item_in_dir_command.hpp"

namespace nuvro {
namespace {

class OpenerPlugin final : public Plugin {
 public:
  explicit OpenerPlugin(OpenerPluginParts parts) : parts_(std::move(parts)) {}

  std::string_view name() const override { return "opener"; }
  std::string_view page_script() const override { return open_links_js; }

  // The plug-in is registered before the context exists; its scopes come with the start.
  void set_up(const PluginSetup& setup) override {
    if (!parts_.capabilities) parts_.capabilities = setup.capabilities;
  }

  bool handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) override {
    if (command == "open_url") {
      // Capturing the shared pointers by value keeps the system and capability set alive until the
      // task finishes.
      parts_.run_task([capabilities = parts_.capabilities, system = parts_.system, call, resolver] {
        resolver.resolve(run_open_url(capabilities.get(), call, *system));
      });
      return true;
    }
    if (command == "reveal_item_in_dir") {
      parts_.run_task([system = parts_.system, call, resolver] {
        // Arguments are read on the worker; a bad `paths` rejects the call instead of resolving
        // it.
        auto paths = read_arg<std::vector<std::filesystem::path>>(call, "paths", "reveal_item_in_dir");
        if (!paths) {
          resolver.reject(paths.error().message);
          return;
        }
        resolver.resolve(run_reveal_item_in_dir(*paths, *system, current_working_directory));
      });
      return true;
    }
    // Any other command is reported as not handled.
    return false;
  }

 private:
  OpenerPluginParts parts_;
};

}  // namespace

std::unique_ptr<Plugin> make_opener_plugin(OpenerPluginParts parts) {
  return std::make_unique<OpenerPlugin>(std::move(parts));
}

}  // namespace nuvro
