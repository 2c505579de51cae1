#include "opener/open_url_command.hpp"

#include <vector>

#include "capability/read_global_scope.hpp"
#include "opener/open_target.hpp"
#include "opener/read_opener_args.hpp"

namespace nuvro {
namespace {

// A program named only to ask for the default browser.
constexpr std::string_view in_app_browser = "inAppBrowser";

}  // namespace

BridgeAnswer run_open_url(const CapabilitySet* capabilities,
                          std::span<const std::shared_ptr<const UrlScopeLists>> command_scopes,
                          const BridgePayload& payload, OpenerSystem& system) {
  std::vector<std::shared_ptr<const UrlScopeLists>> scopes(command_scopes.begin(), command_scopes.end());
  if (capabilities != nullptr) {
    auto global = read_global_scope<UrlScopeEntry>(*capabilities, "opener");
    if (!global) return BridgeAnswer::error(global.error().message);
    scopes.push_back(std::move(*global));
  }

  Result<OpenUrlArgs> args = read_open_url_args(payload);
  if (!args) return BridgeAnswer::error(args.error().message);

  if (Result<void> allowed = check_url_access(scopes, args->url, args->with); !allowed) {
    return BridgeAnswer::error(allowed.error().message);
  }
  if (args->with == in_app_browser) args->with.reset();

  Result<void> opened = open_target(system, args->url, args->with);
  if (!opened) return BridgeAnswer::error(opened.error().message);
  return BridgeAnswer::json("null");
}

}  // namespace nuvro
