/*
 * Serves the channel fetch by reading the number from the call's header and taking the stored
 * answer out through the caller's function.
 */
#include "bridge/transport/fetch_large_answer.hpp"

#include "bridge/header_lookup.hpp"
#include "bridge/parse_decimal_u32.hpp"

namespace nuvro {

BridgeAnswer fetch_large_answer(const BridgeCall& call, const TakeLargeAnswer& take) {
  const std::string* header = find_header(call.headers, "Nuvro-Channel-Id");
  // A missing header and a malformed number give the same error.
  const auto id = header == nullptr ? std::nullopt : parse_decimal_u32(*header);
  if (!id) return BridgeAnswer::error("missing channel id header");
  // take removes the entry, so fetching the same number a second time gets "data not found".
  auto stored = take(*id);
  if (!stored) return BridgeAnswer::error("data not found");
  return std::move(*stored);
}

}  // namespace nuvro
