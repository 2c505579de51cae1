#include "bridge/large_answer_queue.hpp"

#include <utility>

namespace nuvro {
namespace {

// How the engine writes an opaque origin: every such document reads the same, so
// the text tells no caller apart.
constexpr std::string_view opaque_origin = "null";

}  // namespace

std::uint32_t LargeAnswerQueue::store(BridgeAnswer answer, std::string origin) {
  const std::scoped_lock held(mutex_);
  while (answers_.contains(next_)) ++next_;
  const std::uint32_t id = next_++;
  answers_.emplace(id, Stored{std::move(answer), std::move(origin)});
  return id;
}

std::optional<BridgeAnswer> LargeAnswerQueue::take(std::uint32_t id, std::string_view origin) {
  if (origin.empty() || origin == opaque_origin) return std::nullopt;
  const std::scoped_lock held(mutex_);
  const auto found = answers_.find(id);
  if (found == answers_.end() || found->second.origin != origin) return std::nullopt;
  BridgeAnswer answer = std::move(found->second.answer);
  answers_.erase(found);
  return answer;
}

}  // namespace nuvro
