#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bridge/transport/bridge_route.hpp"

namespace nuvro {

// Evaluates a script in the document that posted the message; called at most once.
using ScriptReply = std::function<void(std::string script)>;

// The document that wrote a text to the message channel, as the engine described it
// when the document's window was set up; never what the text or the page says.
struct PostingDocument {
  std::string_view url;
  // Serialised by the engine; "null" for an opaque origin.
  std::string_view origin;
};

// Takes one text that a document wrote to the message channel. A text that does not
// read as a call is reported on the document's console and gets no answer.
void accept_bridge_message(std::string_view text, PostingDocument document, const BridgeRoute& route,
                           ScriptReply reply);

}  // namespace nuvro
