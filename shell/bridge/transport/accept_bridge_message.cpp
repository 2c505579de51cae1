/*
 * Turns a text posted on the message channel into a dispatched call. The text is parsed first. The
 * origin and the labels then come from the engine's description of the posting document and from
 * the route, never from the text. The dispatcher's answer is turned into a script that runs in
 * that same document.
 */
#include "bridge/transport/accept_bridge_message.hpp"

#include <nlohmann/json.hpp>

#include "bridge/transport/message_answer_script.hpp"
#include "bridge/transport/parse_bridge_message.hpp"
#include "common/json_text.hpp"

namespace nuvro {

void accept_bridge_message(std::string_view text, PostingDocument document, const BridgeRoute& route,
                           ScriptReply reply) {
  auto message = parse_bridge_message(text);
  if (!message) {
    // A text that does not parse is only logged on the page's console; nothing is dispatched, so
    // no page callback runs.
    reply("console.error(" + json_text(message.error().message) + ")");
    return;
  }
  BridgeCall& call = message->call;
  call.origin_url = document.url;
  call.caller_origin = document.origin;
  call.window_label = route.window_label;
  call.webview_label = route.webview_label;
  // What the answer needs is copied out before the call is moved into dispatch, because the answer
  // may come later, after call is gone.
  MessageCall answered{call.cmd, call.callback, call.error, message->custom_protocol_ipc_blocked,
                       call.caller_origin};
  // The lambda owns everything it uses, since dispatch may answer from any thread after this
  // function has returned.
  route.dispatch(std::move(call), [answered = std::move(answered), store = route.store_large_answer,
                                   reply = std::move(reply)](BridgeAnswer answer) {
    reply(message_answer_script(answered, answer, store));
  });
}

}  // namespace nuvro
