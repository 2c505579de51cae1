#include "opener/opener_plugin.hpp"

namespace nuvro {
namespace {

class OpenerPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "opener"; }
  bool handle(std::string_view, BridgeCall&, const BridgeResolver&) override { return false; }
};

}  // namespace

std::unique_ptr<Plugin> make_opener_plugin() { return std::make_unique<OpenerPlugin>(); }

}  // namespace nuvro
