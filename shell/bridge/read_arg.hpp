#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "bridge/arg_reader.hpp"
#include "bridge/bridge_call.hpp"
#include "common/result.hpp"

namespace nuvro {

namespace detail {

template <class T>
inline constexpr bool is_optional_arg = false;
template <class T>
inline constexpr bool is_optional_arg<std::optional<T>> = true;

// "invalid args `<key>` for command `<command>`: <reason>"
std::string invalid_args(std::string_view key, std::string_view command, std::string_view reason);
std::string missing_key_reason(std::string_view key, std::string_view command);
std::string bytes_payload_reason(std::string_view key, std::string_view command);

}  // namespace detail

// Reads argument `key` of `command` from the call's payload, a JSON object keyed by
// argument name. A missing key (or a payload that is not an object) fails unless T is
// an optional, which then reads as none; a bytes payload always fails.
template <class T>
Result<T> read_arg(const BridgeCall& call, std::string_view key, std::string_view command) {
  const auto* payload = std::get_if<nlohmann::json>(&call.payload);
  if (payload == nullptr) {
    return fail(detail::invalid_args(key, command, detail::bytes_payload_reason(key, command)));
  }
  const auto found = payload->is_object() ? payload->find(key) : payload->end();
  if (found == payload->end()) {
    if constexpr (detail::is_optional_arg<T>) {
      return T();
    } else {
      return fail(detail::invalid_args(key, command, detail::missing_key_reason(key, command)));
    }
  }
  ArgResult<T> value = ArgReader<T>::read(*found);
  if (!value) return fail(detail::invalid_args(key, command, value.error()));
  return std::move(*value);
}

}  // namespace nuvro
