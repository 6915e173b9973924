# SPDX-License-Identifier: GPL-3.0-or-later
# A build for Windows: the program without a console window, and, when cross-built on Linux, every
# test run under Wine through the build's wine-run.
# The program, its DLLs and its plugins all in the installation folder itself, as on Windows.
set(CMAKE_INSTALL_BINDIR .)

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_HOST_WIN32)
    find_program(WINE_EXECUTABLE wine REQUIRED)
    get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
    get_filename_component(qt_bin_dir "${qt_core_dll}" DIRECTORY)
    # Windows paths of the Linux folders through Wine's drive Z:.
    set(wine_path_dirs ${qt_bin_dir} ${VELUNAR_MINGW_RUNTIME_DIRS})
    list(TRANSFORM wine_path_dirs PREPEND "Z:")
    list(JOIN wine_path_dirs ";" VELUNAR_WINEPATH)
    string(REPLACE "/" "\\" VELUNAR_WINEPATH "${VELUNAR_WINEPATH}")
    set(VELUNAR_WINE_FONTDIR "Z:\\usr\\share\\fonts\\truetype\\liberation2")
    set(VELUNAR_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE @ONLY)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
