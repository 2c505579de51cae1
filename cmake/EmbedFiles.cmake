# Turns files into C++ byte constants, so page scripts and images stay files of their
# own in the tree and never become string literals in the code.
#
# halvik_embed_files(<target> NAMESPACE <ns> HEADER <name.hpp> FILES <symbol>=<path>...)
# makes a static library <target> whose header <name.hpp> declares
# `extern const std::string_view <symbol>;` for each file.
function(halvik_embed_files target)
  cmake_parse_arguments(ARG "" "NAMESPACE;HEADER" "FILES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
  set(header ${out_dir}/${ARG_HEADER})
  set(source ${out_dir}/${target}.cpp)
  set(symbols "")
  set(paths "")
  foreach(entry IN LISTS ARG_FILES)
    string(FIND "${entry}" "=" eq)
    string(SUBSTRING "${entry}" 0 ${eq} symbol)
    math(EXPR rest "${eq} + 1")
    string(SUBSTRING "${entry}" ${rest} -1 path)
    get_filename_component(path "${path}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND symbols ${symbol})
    list(APPEND paths ${path})
  endforeach()
  add_custom_command(
    OUTPUT ${header} ${source}
    COMMAND ${CMAKE_COMMAND}
      -DOUT_HEADER=${header} -DOUT_SOURCE=${source} -DNAMESPACE=${ARG_NAMESPACE}
      "-DSYMBOLS=${symbols}" "-DPATHS=${paths}"
      -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesGenerate.cmake
    DEPENDS ${paths} ${PROJECT_SOURCE_DIR}/cmake/EmbedFilesGenerate.cmake
    COMMENT "Embedding files for ${target}"
    VERBATIM)
  add_library(${target} STATIC ${source} ${header})
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
