/*
 * Answers the calls that the routes deliver as a small dispatcher for GUI tests, and records what
 * it saw. `route` gives the routes two callbacks bound to this object: `dispatch` for each call
 * and `store` for large answers parked in the shared queue that the channel plug-in fetches from.
 * The call log, the store count and the set of broken callbacks share one mutex, so the test's
 * readers and the callbacks never touch them at once.
 */
#include "bridge/gtk/tests/stand_in_bridge.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "bridge/handle_app_command.hpp"
#include "bridge/plugin_command_key.hpp"
#include "capability/channel_fetch_command.hpp"
#include "capability/is_local_page.hpp"

namespace nuvro::testing {

StandInBridge::StandInBridge(std::string invoke_key) : invoke_key_(std::move(invoke_key)) {}

// Both callbacks capture `this`, so the bridge must outlive every route made from it.
BridgeRoute StandInBridge::route() {
  return {"main", "main", [this](BridgeCall call, AnswerFunction answer) { dispatch(std::move(call), std::move(answer)); },
          [this](BridgeAnswer answer, std::string origin) { return store(std::move(answer), std::move(origin)); }};
}

std::vector<StandInBridge::Seen> StandInBridge::calls() const {
  std::lock_guard guard(lock_);
  return calls_;
}

std::size_t StandInBridge::large_answers_stored() const {
  std::lock_guard guard(lock_);
  return large_answers_stored_;
}

std::uint32_t StandInBridge::store(BridgeAnswer answer, std::string origin) {
  {
    std::lock_guard guard(lock_);
    ++large_answers_stored_;
  }
  return large_answers_->store(std::move(answer), std::move(origin));
}

void StandInBridge::dispatch(BridgeCall call, AnswerFunction answer) {
  // A call with the wrong key gets no answer at all and is not recorded.
  if (call.invoke_key != invoke_key_) return;
  {
    std::lock_guard guard(lock_);
    calls_.push_back({call.cmd, call.origin_url});
  }
  // The fetch and `break_scheme` are answered before the local-page gate, so any origin that holds
  // the key can reach them.
  if (call.cmd == channel_fetch_command) {
    const BridgeResolver resolver(call.cmd, call.callback, call.error, answer);
    channel_.handle(split_plugin_command(call.cmd)->command, call, resolver);
    return;
  }
  if (call.cmd == "break_scheme") {
    bool first_time = false;
    {
      std::lock_guard guard(lock_);
      // `insert` reports whether this callback number is new: the first sight answers invalid
      // JSON, a repeat of the same call answers null.
      first_time = broken_calls_.insert(call.callback).second;
    }
    answer(BridgeAnswer::json(first_time ? "{broken" : "null"));
    return;
  }
  static const SchemeRegistry no_schemes;
  if (!is_local_page(call.origin_url, PrivateOrigin{"nuvro", "localhost"}, no_schemes)) {
    answer(BridgeAnswer::error("Command " + call.cmd + " not allowed by ACL"));
    return;
  }
  if (call.cmd == "where") {
    answer(BridgeAnswer::json(nlohmann::json(call.origin_url).dump()));
  } else if (call.cmd == "headers") {
    nlohmann::json seen = nlohmann::json::object();
    for (const auto& [name, value] : call.headers) {
      std::string lower = name;
      std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
      seen[lower] = value;
    }
    answer(BridgeAnswer::json(seen.dump()));
  } else if (call.cmd == "big") {
    answer(BridgeAnswer::json(nlohmann::json{{"text", std::string(20000, 'x')}}.dump()));
  } else if (call.cmd == "big_bytes") {
    std::string bytes(5000, '\0');
    // Byte i is i % 251, for example byte 251 is 0 again, so the page can check every byte of the
    // 5,000.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    answer(BridgeAnswer::bytes(std::move(bytes)));
  } else {
    const BridgeResolver resolver(call.cmd, call.callback, call.error, answer);
    // Other commands, such as `greet`, go to the program's own handler; one it does not handle is
    // rejected as not found.
    if (!halvik::handle_app_command(call, resolver)) resolver.reject("Command " + call.cmd + " not found");
  }
}

}  // namespace nuvro::testing
