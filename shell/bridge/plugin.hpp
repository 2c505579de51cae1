#pragma once

#include <string>
#include <string_view>

#include "bridge/bridge_call.hpp"
#include "bridge/bridge_resolver.hpp"

namespace nuvro {

// A plug-in of the window layer: a name, a page script injected into every document,
// and the commands it takes through the bridge.
class Plugin {
 public:
  virtual ~Plugin() = default;

  virtual std::string_view name() const = 0;
  // The script's body; the window layer wraps it in a function of its own.
  virtual std::string_view page_script() const { return {}; }

  // Takes the call and answers it (now or later, from any thread) through the resolver,
  // returning true; or returns false without touching the resolver when it has no such
  // command. Runs on the main thread; the call carries the grants that admitted it.
  virtual bool handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) = 0;
};

}  // namespace nuvro
