/*
 * Exercises the opener plug-in from make_opener_plugin, built with the program's capabilities, a
 * shared FakeOpenerSystem and a task runner that only queues tasks. call() passes a command to the
 * plug-in along with a resolver that stores its answer. This lets tests compare the state before
 * and after run_tasks() drains the queue. The tests check the plug-in's name and page script, that
 * opening and reading reveal arguments wait for a task, and that names other than the exact
 * command names are declined.
 */
#include "opener/opener_plugin.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "capability/build_capability_set.hpp"
#include "fake_opener_system.hpp"

namespace nuvro {
namespace {

using nlohmann::json;
using testing::FakeOpenerSystem;

// Runs the plug-in with tasks held until the test lets them run.
class OpenerPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto capabilities = build_capability_set();
    ASSERT_TRUE(capabilities) << capabilities.error().message;
    // Tasks are only stored here, so nothing the plug-in queues runs until run_tasks.
    plugin_ = make_opener_plugin(OpenerPluginParts{
        .capabilities = std::make_shared<const CapabilitySet>(std::move(*capabilities)),
        .system = system_,
        .run_task = [this](std::function<void()> task) { tasks_.push_back(std::move(task)); },
    });
  }

  // Hands the call to the plug-in; true when it took it.
  bool call(std::string_view command, BridgePayload payload) {
    BridgeCall bridge_call;
    bridge_call.cmd = "plugin:opener|" + std::string(command);
    bridge_call.payload = std::move(payload);
    // The answer callback overwrites answer_, so tests reset it between calls to see a fresh
    // result.
    const BridgeResolver resolver(bridge_call.cmd, 1, 2, [this](BridgeAnswer answer) { answer_ = std::move(answer); });
    return plugin_->handle(command, bridge_call, resolver);
  }
  void run_tasks() {
    // Loops until the queue is empty, so tasks queued by other tasks also run, first in first out.
    while (!tasks_.empty()) {
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      task();
    }
  }

  std::shared_ptr<FakeOpenerSystem> system_ = std::make_shared<FakeOpenerSystem>();
  std::deque<std::function<void()>> tasks_;
  std::optional<BridgeAnswer> answer_;
  std::unique_ptr<Plugin> plugin_;
};

TEST_F(OpenerPluginTest, NamesItselfAndCarriesTheClickScript) {
  EXPECT_EQ(plugin_->name(), "opener");
  EXPECT_TRUE(plugin_->page_script().starts_with("'use strict'"));
  EXPECT_NE(plugin_->page_script().find("'plugin:opener|open_url'"), std::string_view::npos);
  EXPECT_TRUE(plugin_->page_script().ends_with("\n"));
}

TEST_F(OpenerPluginTest, OpensOffTheCallingThreadAndAnswersNull) {
  ASSERT_TRUE(call("open_url", json{{"url", "https://halvik.test/"}}));
  // Before the queued task runs there is neither an answer nor an open request, which shows the
  // work was deferred.
  EXPECT_FALSE(answer_);
  EXPECT_TRUE(system_->opened().empty());

  run_tasks();
  EXPECT_EQ(answer_, BridgeAnswer::json("null"));
  const FakeOpenerSystem::Opened opened{"default", "https://halvik.test/", std::nullopt};
  EXPECT_EQ(system_->opened(), std::vector{opened});
}

TEST_F(OpenerPluginTest, RefusedUrlAnswersTheRefusal) {
  ASSERT_TRUE(call("open_url", json{{"url", "file:///etc/passwd"}}));
  run_tasks();
  EXPECT_EQ(answer_, BridgeAnswer::error("Not allowed to open url file:///etc/passwd"));
}

TEST_F(OpenerPluginTest, RevealReadsItsArgumentsOffTheCallingThread) {
  // Even missing or ill-typed arguments are reported only by the task, never during the call
  // itself.
  ASSERT_TRUE(call("reveal_item_in_dir", json::object()));
  EXPECT_FALSE(answer_);
  run_tasks();
  EXPECT_EQ(answer_, BridgeAnswer::error("invalid args `paths` for command `reveal_item_in_dir`: command "
                                         "reveal_item_in_dir missing required key paths"));

  answer_.reset();
  ASSERT_TRUE(call("reveal_item_in_dir", json{{"paths", {"/", 1}}}));
  run_tasks();
  EXPECT_EQ(answer_, BridgeAnswer::error("invalid args `paths` for command `reveal_item_in_dir`: invalid type: "
                                         "integer `1`, expected a path string"));

  answer_.reset();
  // An empty list is accepted and shows nothing.
  ASSERT_TRUE(call("reveal_item_in_dir", json{{"paths", json::array()}}));
  run_tasks();
  EXPECT_EQ(answer_, BridgeAnswer::json("null"));
  EXPECT_TRUE(system_->shown().empty());
}

TEST_F(OpenerPluginTest, LeavesOtherCommandsUntouched) {
  // Matching is exact: a different case, a trailing blank, dashes, the empty name and an unhandled
  // command all decline, and nothing is queued.
  for (const char* command : {"open_path", "Open_url", "open_url ", "reveal-item-in-dir", ""}) {
    EXPECT_FALSE(call(command, json{{"url", "https://halvik.test/"}, {"path", "/"}})) << command;
  }
  EXPECT_TRUE(tasks_.empty());
  EXPECT_FALSE(answer_);
}

}  // namespace
}  // namespace nuvro
