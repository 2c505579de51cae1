/*
 * Carries out one `open_url` call: it gathers the URL scopes, reads `url` and the optional `with`
 * from the call, checks them against the scopes, then opens the target. Each failure along the way
 * becomes an error answer carrying its message, and success answers JSON null.
 */
#include "opener/open_url_command.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/read_arg.hpp"
#include "capability/read_command_scope.hpp"
#include "capability/read_global_scope.hpp"
#include "opener/check_url_access.hpp"
#include "opener/open_target.hpp"

namespace nuvro {
namespace {

constexpr std::string_view command = "open_url";
// A program named only to ask for the default browser.
constexpr std::string_view in_app_browser = "inAppBrowser";

// The call's command scopes, then the global scope.
Result<std::vector<std::shared_ptr<const UrlScopeLists>>> read_scopes(const CapabilitySet& capabilities,
                                                                      const BridgeCall& call) {
  auto scopes = read_command_scope<UrlScopeEntry>(capabilities, call.allowed_commands);
  if (!scopes) return scopes;
  auto global = read_global_scope<UrlScopeEntry>(capabilities, "opener");
  if (!global) return std::unexpected(std::move(global.error()));
  // The global scope is appended after the command scopes, so it is always the last entry.
  scopes->push_back(std::move(*global));
  return scopes;
}

}  // namespace

BridgeAnswer run_open_url(const CapabilitySet* capabilities, const BridgeCall& call, OpenerSystem& system) {
  std::vector<std::shared_ptr<const UrlScopeLists>> scopes;
  // With no capability set, `scopes` stays empty when handed to the check.
  if (capabilities != nullptr) {
    auto read = read_scopes(*capabilities, call);
    if (!read) return BridgeAnswer::error(read.error().message);
    scopes = std::move(*read);
  }

  Result<std::string> url = read_arg<std::string>(call, "url", command);
  if (!url) return BridgeAnswer::error(url.error().message);
  Result<std::optional<std::string>> with = read_arg<std::optional<std::string>>(call, "with", command);
  if (!with) return BridgeAnswer::error(with.error().message);

  if (Result<void> allowed = check_url_access(scopes, *url, *with); !allowed) {
    return BridgeAnswer::error(allowed.error().message);
  }
  // `with` is checked against the scopes as sent, and only afterwards is `inAppBrowser` dropped,
  // so the URL goes to the default handler rather than to a program by that name.
  if (*with == in_app_browser) with->reset();

  Result<void> opened = open_target(system, *url, *with);
  if (!opened) return BridgeAnswer::error(opened.error().message);
  return BridgeAnswer::json("null");
}

}  // namespace nuvro
