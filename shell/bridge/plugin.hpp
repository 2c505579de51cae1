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
  virtual std::string_view page_script() const { return {}; }

  // Takes the call and answers it (now or later) through the resolver, returning true;
  // or returns false without touching the resolver when it has no such command.
  virtual bool handle(std::string_view command, BridgeCall& call,
                      const BridgeResolver& resolver) = 0;
};

}  // namespace nuvro
