# SPDX-License-Identifier: GPL-2.0-or-later
# korv_library(NAME DIR): a static library of every .cpp in DIR except the
# program entry points (*_program.cpp).
function(korv_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_program\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
