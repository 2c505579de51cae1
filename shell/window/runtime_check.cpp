/*
 * Checks that the web engine's helper programs exist in a folder as executable files. It also
 * builds the Pango markup for the dialog shown when they do not.
 */
#include "window/runtime_check.hpp"

namespace nuvro {

bool runtime_present(const std::filesystem::path& folder) {
  using std::filesystem::perms;
  // The loop stops at the first helper that is missing or not executable.
  for (const std::string_view name : runtime_helper_names) {
    std::error_code error;
    const auto status = std::filesystem::status(folder / name, error);
    // A status error, such as a file that does not exist, counts the same as a file that is not
    // regular.
    if (error || !std::filesystem::is_regular_file(status)) return false;
    // Any one of the owner, group or other execute bits is enough.
    if ((status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) ==
        perms::none)
      return false;
  }
  return true;
}

std::string missing_runtime_markup() {
  // The address holds no markup characters, so it goes in unescaped.
  const std::string url(runtime_install_url);
  return "Could not find the WebKitGTK runtime.\n\nMake sure it is installed or download it from "
         "<a href=\"" +
         url + "\">" + url +
         "</a>\n\nYou may have it installed on another user account, but it is not available "
         "for this one.\n";
}

}  // namespace nuvro
