/*
 * Finds the allowed entries that let a caller run a command, and must be called with the
 * capability lock held. A deny entry whose context matches the page returns an empty list at once.
 * Otherwise each allowed entry must match the page's context and then the web view label or the
 * window label. The window label is fetched lazily, at most once.
 */
#include "capability/resolve_command_access.hpp"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>

namespace nuvro {
namespace {

bool any_matches(const std::vector<GlobPattern>& patterns, std::string_view label) {
  // An empty pattern list matches nothing.
  return std::ranges::any_of(patterns, [label](const GlobPattern& pattern) { return pattern.matches(label); });
}

}  // namespace

std::vector<AllowedCommand> resolve_command_access(const CapabilitySet& capabilities,
                                                   [[maybe_unused]] const CapabilitySet::Lock& held,
                                                   std::string_view command, const CommandCaller& caller) {
  assert(held.guards(capabilities));

  if (const auto denied = capabilities.denied_commands().find(command);
      denied != capabilities.denied_commands().end()) {
    // Deny entries test only the context, so a deny for local pages applies to every window and
    // web view.
    const bool denied_here = std::ranges::any_of(
        denied->second, [&](const AllowedCommand& entry) { return entry.context.matches(caller.origin); });
    if (denied_here) return {};
  }

  const auto allowed = capabilities.allowed_commands().find(command);
  // No entry gives an empty list, and the caller decides whether that means refusal.
  if (allowed == capabilities.allowed_commands().end()) return {};

  std::optional<std::string> window_label;
  std::vector<AllowedCommand> kept;
  for (const AllowedCommand& entry : allowed->second) {
    if (!entry.context.matches(caller.origin)) continue;
    // Web views are tested first because their label is at hand, while reading the window label
    // takes the window's lock.
    if (any_matches(entry.webviews, caller.webview_label)) {
      kept.push_back(entry);
      continue;
    }
    // An entry without window patterns is skipped before any label is fetched.
    if (entry.windows.empty()) continue;
    // A missing callback reads as an empty label, which only a pattern that accepts empty text can
    // match.
    if (!window_label) window_label = caller.window_label ? caller.window_label() : std::string();
    if (any_matches(entry.windows, *window_label)) kept.push_back(entry);
  }
  return kept;
}

}  // namespace nuvro
