#pragma once

#include <string>
#include <string_view>

#include "bridge/plugin.hpp"

namespace nuvro {

// `path`: gives the page the platform's path separator and list delimiter as
// `__NUVRO_INTERNALS__.plugins.path`; takes no command.
class PathPlugin final : public Plugin {
 public:
  PathPlugin(std::string_view separator, std::string_view delimiter);

  std::string_view name() const override { return "path"; }
  std::string_view page_script() const override { return page_script_; }
  bool handle(std::string_view, BridgeCall&, const BridgeResolver&) override { return false; }

 private:
  std::string page_script_;
};

}  // namespace nuvro
