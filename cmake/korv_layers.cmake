# SPDX-License-Identifier: GPL-2.0-or-later
# korv_layer_libraries(PREFIX ROOT): one static library per folder of the
# system below the hosts (PREFIX_pc, PREFIX_states ...), each linked to the
# layers under it that it uses, as docs/DESIGN.md draws them. The desktop
# and the web build both make theirs here, so the layers are written once.
# Program entry points (*_program.cpp) and the per-program destination
# switch (destinations_config.cpp) are left to the programs.
function(korv_layer_libraries prefix root)
  foreach(layer IN ITEMS
      "pc"
      "states pc"
      "sound states pc"
      "screen sound states pc"
      "journey_clock screen sound states"
      "map journey_clock screen states"
      "questions map screen sound states"
      "game questions map journey_clock screen sound states"
      "editor questions screen states"
      "setup screen pc"
      "records states pc")
    separate_arguments(parts UNIX_COMMAND "${layer}")
    list(POP_FRONT parts dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "_program\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "destinations_config\\.cpp$")
    add_library(${prefix}_${dir} STATIC ${sources})
    target_include_directories(${prefix}_${dir} PUBLIC ${root})
    list(TRANSFORM parts PREPEND ${prefix}_)
    target_link_libraries(${prefix}_${dir} PUBLIC ${parts})
  endforeach()
endfunction()
