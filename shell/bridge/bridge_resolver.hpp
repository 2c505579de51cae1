#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "bridge/bridge_answer.hpp"

namespace nuvro {

// Delivers an answer back over the route that brought the call.
using AnswerFunction = std::function<void(BridgeAnswer)>;

// The answer slot of one call. Copies share the slot; the first answer given through
// any copy, from any thread, wins and the others are dropped. The dispatcher's answer
// function carries answers from other threads over to the main thread.
class BridgeResolver {
 public:
  BridgeResolver(std::string cmd, std::uint32_t callback, std::uint32_t error, AnswerFunction answer);

  // True when this answer was the one delivered.
  bool resolve(BridgeAnswer answer) const;
  bool resolve_json(std::string json_text) const;
  bool resolve_value(const nlohmann::json& value) const;
  bool reject(std::string_view message) const;

  const std::string& cmd() const { return slot_->cmd; }
  std::uint32_t callback() const { return slot_->callback; }
  std::uint32_t error() const { return slot_->error; }

 private:
  struct Slot {
    std::string cmd;
    std::uint32_t callback;
    std::uint32_t error;
    std::mutex lock;
    AnswerFunction answer;  // emptied by the first answer
  };
  std::shared_ptr<Slot> slot_;
};

}  // namespace nuvro
