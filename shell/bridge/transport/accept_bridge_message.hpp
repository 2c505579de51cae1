#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bridge/transport/bridge_route.hpp"

namespace nuvro {

// Evaluates a script in the document that posted the message; called at most once.
using ScriptReply = std::function<void(std::string script)>;

// Takes one text that a document wrote to the message channel. `document_url` is the
// URL of that document as the engine reports it, never one that the text names.
// A text that does not read as a call is reported on the document's console and
// gets no answer.
void accept_bridge_message(std::string_view text, std::string_view document_url, const BridgeRoute& route,
                           ScriptReply reply);

}  // namespace nuvro
