# SPDX-License-Identifier: GPL-2.0-or-later
# What a desktop needs of an installed game: menu entries, icons, the
# AppStream description and the man pages (made from each program's --help).
install(FILES desktop/org.korvanto.Korvanto.desktop desktop/org.korvanto.Korvanto.QuestionEditor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/org.korvanto.Korvanto.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES desktop/icons/${size}x${size}/korvanto.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(KORV_MAN_PAGES)
foreach(page korvplay:6 korvplay-free:6 quizmake:6 korvset:6 korvtool:1)
  string(REPLACE ":" ";" parts ${page})
  list(GET parts 0 program)
  list(GET parts 1 section)
  set(description "")
  if(program STREQUAL "korvtool")
    set(description "the authoring tool that makes Korvanto's disks from their sources")
  endif()
  set(out ${CMAKE_BINARY_DIR}/man/${program}.${section})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/make_man_page.sh $<TARGET_FILE:${program}> ${section}
            ${PROJECT_VERSION} ${out} "${description}"
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/tools/make_man_page.sh
    COMMENT "Man page ${program}(${section})" VERBATIM)
  list(APPEND KORV_MAN_PAGES ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${KORV_MAN_PAGES})
