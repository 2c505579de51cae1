#pragma once

#include <string_view>

#include "bridge/bridge_call.hpp"
#include "bridge/bridge_resolver.hpp"
#include "bridge/dispatcher_setup.hpp"
#include "capability/scheme_registry.hpp"

namespace nuvro {

// The line written for a call whose invoke key is wrong. It names the key's constant
// but neither key: the run's key is a secret.
inline constexpr std::string_view invoke_key_mismatch_line =
    "bridge call dropped: its __NUVRO_INVOKE_KEY__ does not match this run's invoke key";

// Takes every bridge call of both routes, on the main thread, one at a time.
class Dispatcher {
 public:
  explicit Dispatcher(DispatcherSetup setup);

  // Returns once the call is handed on or refused, not when it is answered. Each call
  // whose key is right gets exactly one answer, through `answer`, on the main thread;
  // a call whose key is wrong gets none.
  void dispatch_bridge_call(BridgeCall call, AnswerFunction answer) const;

  // URI schemes that the application registers; none in this program.
  SchemeRegistry& schemes() { return schemes_; }

 private:
  DispatcherSetup setup_;
  SchemeRegistry schemes_;
};

}  // namespace nuvro
