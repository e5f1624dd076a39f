# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows build (cmake/mingw64.cmake, tools/build_windows.sh): every
# program links the C and C++ runtimes statically, so that SDL2.dll is the one
# library shipped beside them.
add_link_options(-static -static-libgcc -static-libstdc++)
# Paths are UTF-8 in std::string and UTF-16 in the file system: the narrow C
# runtime calls that take or make paths are wrapped (programs/windows/utf8_runtime.cpp),
# also where libstdc++ itself calls them (std::filesystem::path from a string,
# std::fstream).
add_link_options(-Wl,--wrap=mbrtowc,--wrap=fopen,--wrap=fopen64,--wrap=getenv)
# localtime_r as a form of localtime_s (MinGW-w64's time.h).
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 _POSIX_THREAD_SAFE_FUNCTIONS)

# What every program does first on Windows (korv_programs is made by then).
function(korv_windows_programs)
  target_sources(korv_programs PRIVATE ${CMAKE_SOURCE_DIR}/programs/windows/windows_start.cpp)
  target_link_libraries(korv_programs PUBLIC shell32)
  target_link_libraries(korv_hostcommon PUBLIC shell32 ole32)
endfunction()

# Linked into every executable, after the libraries are made (korv_windows_runtime()).
add_library(korv_utf8_runtime OBJECT ${CMAKE_SOURCE_DIR}/programs/windows/utf8_runtime.cpp)

# The desktop host is linked into the programs; SDL2.dll is loaded only when
# the first SDL function is called (a delay-load import library made from the
# DLL's own exports), so that --help, --version and headless runs never load it.
function(korv_windows_sdl)
  find_package(SDL2 CONFIG REQUIRED)
  get_target_property(sdl_dll SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
  get_target_property(sdl_includes SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
  set(def ${CMAKE_BINARY_DIR}/sdl2-delay/SDL2.def)
  set(delay_lib ${CMAKE_BINARY_DIR}/sdl2-delay/libSDL2-delay.a)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sdl2-delay)
  add_custom_command(OUTPUT ${delay_lib}
    COMMAND gendef - ${sdl_dll} > ${def}
    COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --dllname SDL2.dll --output-delaylib ${delay_lib}
    DEPENDS ${sdl_dll} VERBATIM)
  add_custom_target(korv_sdl2_delay_lib DEPENDS ${delay_lib})
  # Beside the programs and the tests, as in the release.
  file(COPY ${sdl_dll} DESTINATION ${CMAKE_BINARY_DIR})

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/hosts/sdl/*.cpp)
  foreach(source ${sources})
    if(source MATCHES "^(.*)_windows\\.cpp$")
      list(REMOVE_ITEM sources "${CMAKE_MATCH_1}.cpp")
    endif()
  endforeach()
  add_library(korv_sdl STATIC ${sources})
  add_dependencies(korv_sdl korv_sdl2_delay_lib)
  target_include_directories(korv_sdl PUBLIC ${CMAKE_SOURCE_DIR} ${sdl_includes})
  target_compile_definitions(korv_sdl PUBLIC SDL_MAIN_HANDLED)
  include(${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake)
  korv_embed_file(korv_sdl ${CMAKE_SOURCE_DIR}/desktop/icons/64x64/korvanto.png korv_game_icon_png)
  target_link_libraries(korv_sdl PUBLIC korv_hostcommon korv_pc ${delay_lib})
  target_compile_definitions(korv_sdl INTERFACE KORV_HAVE_SDL=1)

  target_sources(korv_programs PRIVATE ${CMAKE_SOURCE_DIR}/programs/windows/window_module_windows.cpp)
  target_compile_definitions(korv_programs PUBLIC KORV_HAVE_SDL=1)
  target_link_libraries(korv_programs PUBLIC korv_sdl)
endfunction()

# Test files that need what Windows lacks; the Linux build runs them. Each
# with its reason:
#   hosts/option_files_test.cpp      FIFOs, run bits and killing a hung child by signal
#   pc/dos_files_test.cpp            FIFOs, links and files the owner cannot read (root-aware)
#   screen/picture_files_test.cpp    a FIFO where a picture should be
#   editor/saving_test.cpp           the immutable and append-only flags of Linux file systems
#   editor/save_race_test.cpp        editors as forked processes held and killed by signals
#   pc/copy_up_kill_test.cpp         the same for the copy-up of an installed file
#   setup/setup_race_test.cpp        the same for two set-up programs
#   questions/question_text_tool_test.cpp  korvtool through a POSIX shell's redirections
#   questions/worksheet_tool_test.cpp       the same (korvtool is an authoring tool of the Linux build)
#   tools/check_layers_test.cpp      the layer check is a bash script
#   tools/check_symbols_test.cpp     so is the symbol check, over nm of the Linux objects
#   setup/launchers_test.cpp         the POSIX shell launchers and their run bits
#   hosts/launcher_files_test.cpp    the POSIX shell launchers' text (the .bat form: windows_files_windows_test)
#   records/trip_log_test.cpp        the programs through POSIX shell command lines and pipes
#   programs/read_aloud_test.cpp     the same (and the Windows programs only say they cannot read aloud)
set(KORV_POSIX_ONLY_TESTS hosts/launcher_files_test.cpp records/trip_log_test.cpp programs/read_aloud_test.cpp setup/launchers_test.cpp hosts/option_files_test.cpp pc/dos_files_test.cpp screen/picture_files_test.cpp
    editor/saving_test.cpp editor/save_race_test.cpp pc/copy_up_kill_test.cpp setup/setup_race_test.cpp
    questions/question_text_tool_test.cpp questions/worksheet_tool_test.cpp tools/check_layers_test.cpp
    tools/check_symbols_test.cpp)
