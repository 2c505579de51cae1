#include "bridge/large_answer_queue.hpp"

#include <utility>

namespace nuvro {

std::uint32_t LargeAnswerQueue::store(BridgeAnswer answer) {
  const std::scoped_lock held(mutex_);
  while (answers_.contains(next_)) ++next_;
  const std::uint32_t id = next_++;
  answers_.emplace(id, std::move(answer));
  return id;
}

std::optional<BridgeAnswer> LargeAnswerQueue::take(std::uint32_t id) {
  const std::scoped_lock held(mutex_);
  const auto found = answers_.find(id);
  if (found == answers_.end()) return std::nullopt;
  BridgeAnswer answer = std::move(found->second);
  answers_.erase(found);
  return answer;
}

}  // namespace nuvro
