/*
 * Builds the opener plug-in for Linux from the given capabilities, the GIO opener, and a worker
 * pool that runs its tasks.
 */
#include <memory>

#include "opener/linux/gio_opener_system.hpp"
#include "opener/linux/worker_pool.hpp"
#include "opener/opener_plugin.hpp"

namespace nuvro {

std::unique_ptr<Plugin> make_opener_plugin(std::shared_ptr<const CapabilitySet> capabilities) {
  return make_opener_plugin(OpenerPluginParts{
      .capabilities = std::move(capabilities),
      .system = std::make_shared<GioOpenerSystem>(),
      .run_task = make_worker_pool(),
  });
}

}  // namespace nuvro
