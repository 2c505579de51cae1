/*
 * Gives one call a single answer however many copies of its resolver exist. The constructor puts
 * the call's identity and answer function in a shared slot. Each resolve takes the function out
 * under the slot's lock, so only the first caller finds it. The other answer methods only wrap
 * their input before calling resolve.
 */
#include "bridge/bridge_resolver.hpp"

#include <nlohmann/json.hpp>
#include <utility>

namespace nuvro {

BridgeResolver::BridgeResolver(std::string cmd, std::uint32_t callback, std::uint32_t error,
                               AnswerFunction answer)
    : slot_(std::make_shared<Slot>()) {
  slot_->cmd = std::move(cmd);
  slot_->callback = callback;
  slot_->error = error;
  slot_->answer = std::move(answer);
}

bool BridgeResolver::resolve(BridgeAnswer answer) const {
  AnswerFunction deliver;
  {
    std::lock_guard guard(slot_->lock);
    // Emptying the slot here is what makes every later resolve return false.
    deliver = std::exchange(slot_->answer, nullptr);
  }
  if (!deliver) return false;
  // Delivered outside the lock: the route may take its own locks.
  deliver(std::move(answer));
  return true;
}

bool BridgeResolver::resolve_json(std::string json_text) const {
  return resolve(BridgeAnswer::json(std::move(json_text)));
}

bool BridgeResolver::resolve_value(const nlohmann::json& value) const {
  return resolve(BridgeAnswer::json_value(value));
}

bool BridgeResolver::reject(std::string_view message) const {
  return resolve(BridgeAnswer::error(message));
}

}  // namespace nuvro
