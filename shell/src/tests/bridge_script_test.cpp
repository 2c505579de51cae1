/*
 * Tests templated_value's escaping and UTF-8 checks, and checks that render_bridge_script fills
 * every placeholder in a fixed order across the whole text.
 */
#include "src/bridge_script.hpp"

#include <gtest/gtest.h>

#include "nuvro_page_scripts.hpp"

namespace halvik {
namespace {

TEST(TemplatedValue, WrapsJsonInAParseCall) {
  struct Case {
    std::string_view value;
    std::string_view rendered;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"linux", R"(JSON.parse('"linux"'))"},
           {"plugin:__NUVRO_CHANNEL__|fetch", R"(JSON.parse('"plugin:__NUVRO_CHANNEL__|fetch"'))"},
           {"it's", R"(JSON.parse('"it\'s"'))"},
           {R"(a\b)", R"(JSON.parse('"a\\\\b"'))"},
           {"say \"hi\"", R"(JSON.parse('"say \\"hi\\""'))"},
           {"tab\there\n", R"(JSON.parse('"tab\\there\\n"'))"},
           {std::string_view("\x01", 1), R"(JSON.parse('"\\u0001"'))"},
           {"Jambo – ü", R"(JSON.parse('"Jambo – ü"'))"},
       }) {
    const auto rendered = templated_value(c.value);
    ASSERT_TRUE(rendered) << c.value;
    EXPECT_EQ(*rendered, c.rendered) << c.value;
  }
}

TEST(TemplatedValue, FailsOnTextThatIsNotUtf8) {
  // Each of these byte strings breaks UTF-8: a lone high byte, a sequence cut off at the end, and
  // forms the encoding forbids.
  for (const std::string_view value : {std::string_view("\xff"), std::string_view("key\xc3"),
                                       std::string_view("\xed\xa0\x80"), std::string_view("a\xc0\xaf" "b")}) {
    const auto rendered = templated_value(value);
    ASSERT_FALSE(rendered) << value;
    EXPECT_TRUE(rendered.error().message.starts_with("templated value is not valid JSON")) << rendered.error().message;
  }
}

TEST(BridgeScript, FailsWhenAValueIsNotUtf8) {
  const BridgeScriptInputs valid{
      .script_template = "__TEMPLATE_os_name__ __TEMPLATE_fetch_channel_data_command__ __TEMPLATE_invoke_key__",
      .process_ipc_message_fn = "",
      .os_name = "linux",
      .fetch_channel_data_command = "plugin:__NUVRO_CHANNEL__|fetch",
      .invoke_key = "HelloWorldHelloWorld",
  };
  // The baseline renders, so each failure below comes only from the spoiled field.
  ASSERT_TRUE(render_bridge_script(valid));
  using Field = std::string_view BridgeScriptInputs::*;
  // A pointer to member spoils each templated field in turn.
  for (const Field field : {&BridgeScriptInputs::os_name, &BridgeScriptInputs::fetch_channel_data_command,
                            &BridgeScriptInputs::invoke_key}) {
    BridgeScriptInputs inputs = valid;
    inputs.*field = "bad \xfe byte";
    EXPECT_FALSE(render_bridge_script(inputs));
  }
}

TEST(BridgeScript, ReplacesEveryPlaceholder) {
  const auto script = render_bridge_script({
      .script_template = nuvro::bridge_template_js,
      .process_ipc_message_fn = nuvro::process_ipc_message_js,
      .os_name = "linux",
      .fetch_channel_data_command = "plugin:__NUVRO_CHANNEL__|fetch",
      .invoke_key = "HelloWorldHelloWorld",
  });
  ASSERT_TRUE(script);
  for (const char* placeholder :
       {"__TEMPLATE_invoke_key__", "__RAW_process_ipc_message_fn__", "__TEMPLATE_os_name__",
        "__TEMPLATE_fetch_channel_data_command__"})
    EXPECT_EQ(script->find(placeholder), std::string::npos) << placeholder;
  EXPECT_NE(script->find(R"(JSON.parse('"linux"'))"), std::string::npos);
  EXPECT_NE(script->find(R"(JSON.parse('"plugin:__NUVRO_CHANNEL__|fetch"'))"), std::string::npos);
  EXPECT_NE(script->find(R"(JSON.parse('"HelloWorldHelloWorld"'))"), std::string::npos);
  // The raw function appears verbatim, without the JSON.parse wrapping.
  EXPECT_NE(script->find(nuvro::process_ipc_message_js), std::string::npos);
}

TEST(BridgeScript, ReplacementsRunInOrderOverTheWholeText) {
  // The raw function goes in first, so a placeholder it carried would be filled too;
  // the key goes in last, so text inside the key is never touched again.
  const auto script = render_bridge_script({
      .script_template = "A __RAW_process_ipc_message_fn__ B __TEMPLATE_invoke_key__",
      .process_ipc_message_fn = "f(__TEMPLATE_os_name__)",
      .os_name = "linux",
      .fetch_channel_data_command = "x",
      .invoke_key = "__TEMPLATE_os_name__",
  });
  ASSERT_TRUE(script);
  // The raw step brings in f(__TEMPLATE_os_name__), which the OS-name step then fills. The key's
  // copy of the same placeholder arrives after that step, so it stays literal inside its
  // JSON.parse.
  EXPECT_EQ(*script,
            R"(A f(JSON.parse('"linux"')) B JSON.parse('"__TEMPLATE_os_name__"'))");
}

}  // namespace
}  // namespace halvik
