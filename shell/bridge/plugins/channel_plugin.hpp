#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "bridge/large_answer_queue.hpp"
#include "bridge/plugin.hpp"

namespace nuvro {

// The name of the bridge's own plug-in.
inline constexpr std::string_view channel_plugin_name = "__NUVRO_CHANNEL__";

// The large-answer store of the web view with that label, or none once it has gone.
using LargeAnswerLookup = std::function<std::shared_ptr<LargeAnswerQueue>(std::string_view webview_label)>;

// `__NUVRO_CHANNEL__`: `fetch` hands the page the stored answer named by the request
// header `Nuvro-Channel-Id` (decimal, an optional "+"), from the calling web view's
// store, exactly as it was stored, and forgets it; only to the origin of the call
// that the answer answers. Any other caller hears "data not found", as for a number
// that was never given, so numbers cannot be probed.
class ChannelPlugin final : public Plugin {
 public:
  explicit ChannelPlugin(LargeAnswerLookup large_answers);

  std::string_view name() const override { return channel_plugin_name; }
  bool handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) override;

 private:
  LargeAnswerLookup large_answers_;
};

}  // namespace nuvro
