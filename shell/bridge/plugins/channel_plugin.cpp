#include "bridge/plugins/channel_plugin.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "bridge/parse_decimal_u32.hpp"

namespace nuvro {
namespace {

// Header names compare without regard to case, however the route spelt them.
std::optional<std::string_view> header(const BridgeCall& call, std::string_view name) {
  for (const auto& [key, value] : call.headers) {
    if (std::ranges::equal(key, name, [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); })) {
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace

ChannelPlugin::ChannelPlugin(LargeAnswerLookup large_answers) : large_answers_(std::move(large_answers)) {}

bool ChannelPlugin::handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) {
  if (command != "fetch") return false;
  const auto text = header(call, channel_id_header);
  const auto id = text ? parse_decimal_u32(*text) : std::nullopt;
  if (!id) {
    resolver.reject("missing channel id header");
    return true;
  }
  const std::shared_ptr<LargeAnswerQueue> queue = large_answers_(call.webview_label);
  std::optional<BridgeAnswer> stored = queue ? queue->take(*id) : std::nullopt;
  if (!stored) {
    resolver.reject("data not found");
    return true;
  }
  resolver.resolve(std::move(*stored));
  return true;
}

}  // namespace nuvro
