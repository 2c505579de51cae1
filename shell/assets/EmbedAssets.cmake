# nuvro_embed_assets(<target> DIST_DIR <dir> FILES <file>... [DEPENDS <target-or-file>...])
#
# Makes the static library <target>, which defines
# `nuvro::AssetTable nuvro::embedded_asset_table()` (assets/embedded_asset_table.hpp)
# over the given files of <dir>, each stored Brotli-compressed under its path
# relative to <dir> ("/index.html"), in the order given. FILES may be absolute
# or relative to DIST_DIR. DEPENDS names the step that writes <dir>, so the
# table is regenerated after it.
function(nuvro_embed_assets target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DIST_DIR" "FILES;DEPENDS")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "nuvro_embed_assets: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_DIST_DIR OR NOT ARG_FILES)
    message(FATAL_ERROR "nuvro_embed_assets: DIST_DIR and FILES are required")
  endif()
  get_filename_component(dist "${ARG_DIST_DIR}" ABSOLUTE)

  set(files)
  foreach(file IN LISTS ARG_FILES)
    if(NOT IS_ABSOLUTE "${file}")
      set(file "${dist}/${file}")
    endif()
    list(APPEND files "${file}")
  endforeach()

  set(output "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_assets.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND nuvro_embed_assets_tool --dist "${dist}" --output "${output}" ${files}
    DEPENDS nuvro_embed_assets_tool ${files} ${ARG_DEPENDS}
    COMMENT "Embedding the page files of ${dist}"
    VERBATIM)
  add_library(${target} STATIC "${output}")
  target_link_libraries(${target} PUBLIC nuvro_assets)
endfunction()
