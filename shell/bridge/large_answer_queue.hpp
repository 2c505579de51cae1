#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bridge/bridge_answer.hpp"

namespace nuvro {

// The request header that names a stored answer when the page fetches it.
inline constexpr std::string_view channel_id_header = "Nuvro-Channel-Id";

// Answers too large to go into a script inline, kept for one web view until the page
// fetches them with the channel plug-in's `fetch` (one fetch each). Every frame may
// know the invoke key, so an answer goes only to the origin of the call it answers.
// Safe from any thread.
class LargeAnswerQueue {
 public:
  // The first number handed out; only tests start elsewhere than 0.
  explicit LargeAnswerQueue(std::uint32_t first_id = 0) : next_(first_id) {}

  // Keeps the answer for `origin` (as the engine serialises it) under the next free
  // number; numbers count up, wrap at 2^32, and skip those still held.
  std::uint32_t store(BridgeAnswer answer, std::string origin);
  // Hands out and forgets the answer of that number when `origin` is the one it was
  // kept for. None when there is none, or it is another origin's, which keeps it; an
  // opaque origin ("null") names no one and gets nothing.
  std::optional<BridgeAnswer> take(std::uint32_t id, std::string_view origin);

 private:
  struct Stored {
    BridgeAnswer answer;
    std::string origin;
  };

  std::mutex mutex_;
  std::uint32_t next_;
  std::unordered_map<std::uint32_t, Stored> answers_;
};

}  // namespace nuvro
