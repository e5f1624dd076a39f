# SPDX-License-Identifier: GPL-2.0-or-later
# korv_embed_file(TARGET FILE SYMBOL): compiles FILE's bytes into TARGET as
# `extern const unsigned char SYMBOL[]` and `extern const size_t SYMBOL_size`.
function(korv_embed_file target file symbol)
  set(out ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  file(CONFIGURE OUTPUT ${out} CONTENT
"// Made by cmake/embed_file.cmake from ${file}.
#include <cstddef>
extern const unsigned char ${symbol}[] = {${bytes}};
extern const size_t ${symbol}_size = ${size};
")
  target_sources(${target} PRIVATE ${out})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()
