#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bridge/bridge_call.hpp"
#include "common/result.hpp"

namespace nuvro {

struct OpenUrlArgs {
  std::string url;
  // The program to open with; none when absent or null.
  std::optional<std::string> with;
};

// The arguments of `open_url` and `reveal_item_in_dir` from the call's payload. A
// failure is the whole answer text: "invalid args `<key>` for command `<command>`: "
// and the reason.
Result<OpenUrlArgs> read_open_url_args(const BridgePayload& payload);
Result<std::vector<std::string>> read_reveal_item_in_dir_args(const BridgePayload& payload);

}  // namespace nuvro
