#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bridge/large_answer_queue.hpp"
#include "bridge/plugins/channel_plugin.hpp"
#include "bridge/transport/bridge_route.hpp"

namespace nuvro::testing {

// A small dispatcher behind the routes, for programs that exercise them: the key
// check, a local-page gate, the large-answer queue with the channel plug-in's fetch,
// the program's `greet`, and a few commands of its own:
//   where         answers the origin URL that the route reported
//   headers       answers the call's headers, their names in lower case
//   big           answers a JSON object of more than 20,000 bytes
//   big_bytes     answers 5,000 raw bytes (byte i is i % 251)
//   break_scheme  answers text that is no JSON the first time it sees a call (which
//                 fails the scheme route in the page) and null when the same call
//                 comes again over the message channel
class StandInBridge {
 public:
  struct Seen {
    std::string cmd;
    std::string origin_url;
  };

  explicit StandInBridge(std::string invoke_key);

  // A route for one web view labelled "main" in the window "main".
  BridgeRoute route();

  std::vector<Seen> calls() const;
  std::size_t large_answers_stored() const;

 private:
  void dispatch(BridgeCall call, AnswerFunction answer);
  std::uint32_t store(BridgeAnswer answer, std::string origin);

  const std::string invoke_key_;
  mutable std::mutex lock_;
  std::vector<Seen> calls_;
  const std::shared_ptr<LargeAnswerQueue> large_answers_ = std::make_shared<LargeAnswerQueue>();
  ChannelPlugin channel_{[answers = large_answers_](std::string_view) { return answers; }};
  std::size_t large_answers_stored_ = 0;
  std::set<std::uint32_t> broken_calls_;
};

}  // namespace nuvro::testing
