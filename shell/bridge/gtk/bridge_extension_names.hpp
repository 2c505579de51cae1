#pragma once

// Names shared by the program and the bridge's web-process extension. Plain C++:
// the extension includes it too.
namespace nuvro::bridge_extension {

// A document's text for the message channel: (document URL, document origin, text),
// both as the document had them when its window was set up.
inline constexpr const char* message_name = "nuvro-bridge-message";
// The reply to it: the script that the posting document evaluates, as bytes.
inline constexpr const char* answer_name = "nuvro-bridge-answer";
// Where the extension puts each document's posting function until the message-
// channel writer takes it.
inline constexpr const char* post_function = "__NUVRO_IPC_POST__";
// The extension, in a folder of its own beside the program.
inline constexpr const char* folder = "nuvro-web-extension";
inline constexpr const char* library_file = "libnuvro_bridge_web_extension.so";

}  // namespace nuvro::bridge_extension
