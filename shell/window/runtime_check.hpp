#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace nuvro {

// The web engine's helper programs; without them no web view can run.
inline constexpr std::array<std::string_view, 2> runtime_helper_names{"WebKitWebProcess",
                                                                      "WebKitNetworkProcess"};

// The folder in which the installed engine looks for its helpers.
std::filesystem::path default_runtime_folder();

// True when every helper is an executable file in the folder.
bool runtime_present(const std::filesystem::path& folder);

// Where the runtime can be installed from; shown as a link by the missing-runtime dialog.
inline constexpr std::string_view runtime_install_url =
    "https://packages.debian.org/bookworm/libwebkit2gtk-4.1-0";
inline constexpr std::string_view missing_runtime_title = "Error";
inline constexpr std::string_view missing_runtime_error =
    "Could not find the webview runtime, make sure it is installed";

// The dialog's text as Pango markup, the install address being the link's target and text.
std::string missing_runtime_markup();

}  // namespace nuvro
