#pragma once

#include <memory>

#include "bridge/plugin.hpp"
#include "capability/capability_set.hpp"
#include "opener/opener_system.hpp"
#include "opener/task_runner.hpp"

namespace nuvro {

// What the link opener runs on; every part is required.
struct OpenerPluginParts {
  // Holds the opener's URL scope; without one, every URL is refused.
  std::shared_ptr<const CapabilitySet> capabilities;
  std::shared_ptr<OpenerSystem> system;
  // Runs the commands, which block, off the main thread.
  TaskRunner run_task;
};

// The link opener: its page script hands clicks on outside links to `open_url`,
// which opens URLs that its scope allows with the system's default handler;
// `reveal_item_in_dir` shows files selected in the file manager.
std::unique_ptr<Plugin> make_opener_plugin(OpenerPluginParts parts);

// The link opener on this desktop's handlers and file manager, with a pool of
// worker threads of its own.
std::unique_ptr<Plugin> make_opener_plugin(std::shared_ptr<const CapabilitySet> capabilities = nullptr);

}  // namespace nuvro
