#include "opener/opener_plugin.hpp"

#include <utility>

#include "nuvro_opener_scripts.hpp"
#include "opener/open_url_command.hpp"
#include "opener/read_opener_args.hpp"
#include "opener/reveal_item_in_dir_command.hpp"

namespace nuvro {
namespace {

class OpenerPlugin final : public Plugin {
 public:
  explicit OpenerPlugin(OpenerPluginParts parts) : parts_(std::move(parts)) {}

  std::string_view name() const override { return "opener"; }
  std::string_view page_script() const override { return open_links_js; }

  bool handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) override {
    if (command == "open_url") {
      parts_.run_task([capabilities = parts_.capabilities, system = parts_.system, payload = call.payload, resolver] {
        // The gate hands plug-ins no command scopes yet; none are granted here.
        resolver.resolve(run_open_url(capabilities.get(), {}, payload, *system));
      });
      return true;
    }
    if (command == "reveal_item_in_dir") {
      parts_.run_task([system = parts_.system, payload = call.payload, resolver] {
        Result<std::vector<std::string>> paths = read_reveal_item_in_dir_args(payload);
        if (!paths) {
          resolver.reject(paths.error().message);
          return;
        }
        resolver.resolve(run_reveal_item_in_dir(*paths, *system, current_working_directory));
      });
      return true;
    }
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
