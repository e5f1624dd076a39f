# SPDX-License-Identifier: GPL-2.0-or-later
# What a desktop needs of an installed game: menu entries, icons, the
# AppStream description, the man pages and the documentation.
install(FILES desktop/org.korvanto.Korvanto.desktop desktop/org.korvanto.Korvanto.QuestionEditor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/org.korvanto.Korvanto.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES desktop/icons/${size}x${size}/korvanto.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The man pages are committed, made from each program's --help by
# tools/make_man_pages.py (the "man_pages" test keeps them in step), so that
# building them never runs the programs (a cross-build cannot); installing
# them puts the real data directory in.
foreach(page korvplay.6 korvplay-free.6 quizmake.6 korvset.6 korvtool.1)
  string(REGEX REPLACE ".*\\." "" section ${page})
  set(KORV_DATADIR ${CMAKE_INSTALL_FULL_DATADIR})
  configure_file(desktop/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
if(KORV_TESTS AND Python3_FOUND)
  add_test(NAME man_pages COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_man_pages.py
                                  --build ${CMAKE_BINARY_DIR} --check)
endif()

# The README (how to play, the options, the credits) beside the licence.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
