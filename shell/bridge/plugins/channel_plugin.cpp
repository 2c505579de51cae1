/*
 * Serves `fetch`. It reads the channel id header, looks up the calling web view's large-answer
 * store and takes the stored answer, which goes out only to the origin it was kept for.
 */
#include "bridge/plugins/channel_plugin.hpp"

#include <optional>

#include "bridge/header_lookup.hpp"
#include "bridge/parse_decimal_u32.hpp"

namespace nuvro {

ChannelPlugin::ChannelPlugin(LargeAnswerLookup large_answers) : large_answers_(std::move(large_answers)) {}

bool ChannelPlugin::handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) {
  if (command != "fetch") return false;
  const std::string* text = find_header(call.headers, channel_id_header);
  // A missing header and an unparseable one get the same rejection.
  const auto id = text == nullptr ? std::nullopt : parse_decimal_u32(*text);
  if (!id) {
    resolver.reject("missing channel id header");
    return true;
  }
  const std::shared_ptr<LargeAnswerQueue> queue = large_answers_(call.webview_label);
  // A web view whose store is gone is answered exactly like a number that was never stored.
  std::optional<BridgeAnswer> stored = queue ? queue->take(*id, call.caller_origin) : std::nullopt;
  if (!stored) {
    resolver.reject("data not found");
    return true;
  }
  resolver.resolve(std::move(*stored));
  return true;
}

}  // namespace nuvro
