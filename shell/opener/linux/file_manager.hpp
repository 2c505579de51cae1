#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvro {

// Asks the desktop's file manager, over the session bus, to show the folders
// (`ShowFolders`) or the items selected in their folders (`ShowItems`), all given
// as file URIs. False when no file manager answered in time.
bool ask_file_manager(std::string_view method, const std::vector<std::string>& uris);

}  // namespace nuvro
