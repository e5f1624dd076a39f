# SPDX-License-Identifier: GPL-2.0-or-later
# korv_library(NAME DIR): a static library of every .cpp in DIR except the
# program entry points (*_program.cpp).
# A host file with a Windows form (NAME_windows.cpp beside NAME.cpp) is built
# in its place on Windows; elsewhere the Windows forms are left out.
function(korv_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_program\\.cpp$")
  if(WIN32)
    foreach(source ${sources})
      if(source MATCHES "^(.*)_windows\\.cpp$")
        list(REMOVE_ITEM sources "${CMAKE_MATCH_1}.cpp")
      endif()
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
