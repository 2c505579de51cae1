#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bridge/transport/bridge_route.hpp"

namespace nuvro::testing {

// A small dispatcher behind the routes, for programs that exercise them: the key
// check, a local-page gate, the large-answer queue with its fetch, the program's
// `greet`, and a few commands of its own:
//   where         answers the origin URL that the route reported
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
  std::uint32_t store(BridgeAnswer answer);

  const std::string invoke_key_;
  mutable std::mutex lock_;
  std::vector<Seen> calls_;
  std::map<std::uint32_t, BridgeAnswer> large_answers_;
  std::uint32_t next_large_answer_ = 0;
  std::size_t large_answers_stored_ = 0;
  std::set<std::uint32_t> broken_calls_;
};

}  // namespace nuvro::testing
