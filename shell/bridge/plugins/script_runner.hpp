#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nuvro {

// Evaluates a script in the page of the web view with that label; does nothing when
// the web view has gone. Main thread only; the web view backend implements it.
using ScriptRunner = std::function<void(std::string_view webview_label, std::string script)>;

}  // namespace nuvro
