/*
 * Tests Builder's plugin registry and its default command handler. A stub plugin with a fixed name
 * and page script, whose handle never claims a command, lets the registry's order and replacements
 * be read back as "name=script" strings.
 */
#include "window/builder.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

class NamedPlugin : public Plugin {
 public:
  NamedPlugin(std::string name, std::string script)
      : name_(std::move(name)), script_(std::move(script)) {}
  std::string_view name() const override { return name_; }
  std::string_view page_script() const override { return script_; }
  bool handle(std::string_view, BridgeCall&, const BridgeResolver&) override { return false; }

 private:
  std::string name_;
  std::string script_;
};

std::vector<std::string> names_and_scripts(const Builder& builder) {
  std::vector<std::string> out;
  for (const auto& plugin : builder.plugins())
    out.push_back(std::string(plugin->name()) + "=" + std::string(plugin->page_script()));
  return out;
}

TEST(Builder, SameNameReplacesAndMovesToTheEnd) {
  Builder builder;
  builder.register_plugin(std::make_unique<NamedPlugin>("opener", "1"));
  builder.register_plugin(std::make_unique<NamedPlugin>("path", "2"));
  builder.register_plugin(std::make_unique<NamedPlugin>("event", "3"));
  // Registering "opener" again drops the entry with script 1 and appends the new one, so the list
  // reads path, event, opener.
  builder.register_plugin(std::make_unique<NamedPlugin>("opener", "4"));
  EXPECT_EQ(names_and_scripts(builder),
            (std::vector<std::string>{"path=2", "event=3", "opener=4"}));
}

TEST(Builder, DefaultHandlerTakesNothing) {
  Builder builder;
  BridgeCall call;
  call.cmd = "greet";
  bool answered = false;
  // The resolver's callback sets answered, so a handler that declined but still answered would be
  // caught.
  const BridgeResolver resolver("greet", 1, 2, [&](BridgeAnswer) { answered = true; });
  // With no plugins registered, the default handler returns false and leaves the call unclaimed.
  EXPECT_FALSE(builder.command_handler()(call, resolver));
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace nuvro
