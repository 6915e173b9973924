# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer (CPack's NSIS generator) and the portable zip: the program with its icon
# and version, its console launcher velunar.com, the Qt DLLs and plugins it loads, the MinGW
# runtime and Qt's Russian texts, all in one folder that qt.conf makes Qt's prefix.
set(VELUNAR_PACKAGE_NAME velunar)
set(CPACK_PACKAGE_VENDOR "The Velunar developers")

# The icon of the program, its Start-menu entry and the installer, made from the window's PNG.
find_program(MAGICK_CONVERT convert REQUIRED)
set(VELUNAR_ICO ${CMAKE_BINARY_DIR}/packaging/velunar.ico)
add_custom_command(OUTPUT ${VELUNAR_ICO}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${MAGICK_CONVERT} ${PROJECT_SOURCE_DIR}/src/gui/resources/velunar48.png
            -define icon:auto-resize=48,32,16 ${VELUNAR_ICO}
    DEPENDS ${PROJECT_SOURCE_DIR}/src/gui/resources/velunar48.png
    COMMENT "Making the Windows icon"
    VERBATIM)
# The manifest of both programs: long paths, Windows 10 and 11, the rights of whoever starts it.
set(VELUNAR_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/windows/velunar.exe.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/velunar.rc.in
               ${CMAKE_BINARY_DIR}/packaging/velunar.rc @ONLY)
add_custom_target(velunar_icon DEPENDS ${VELUNAR_ICO})
add_dependencies(velunar velunar_icon)
set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/velunar.rc TARGET_DIRECTORY velunar
    PROPERTIES OBJECT_DEPENDS "${VELUNAR_ICO};${VELUNAR_MANIFEST}")
target_sources(velunar PRIVATE ${CMAKE_BINARY_DIR}/packaging/velunar.rc)
set_target_properties(velunar PROPERTIES WIN32_EXECUTABLE ON)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/velunar-console.rc.in
               ${CMAKE_BINARY_DIR}/packaging/velunar-console.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/velunar-console.rc
    TARGET_DIRECTORY velunar_console PROPERTIES OBJECT_DEPENDS ${VELUNAR_MANIFEST})
target_sources(velunar_console PRIVATE ${CMAKE_BINARY_DIR}/packaging/velunar-console.rc)

# Everything in the installation folder itself, beside velunar.exe.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/windows/qt.conf DESTINATION .)
foreach(module Core Gui Widgets)
    install(IMPORTED_RUNTIME_ARTIFACTS Qt6::${module} DESTINATION .)
endforeach()
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_prefix "${qt_core_dll}/../.." ABSOLUTE)
# Fusion and PNG are built into Qt; the platform plugin is all the program loads.
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION plugins/platforms)
find_file(VELUNAR_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${VELUNAR_QTBASE_RU} DESTINATION translations)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    find_file(runtime_${dll} ${dll} PATHS ${VELUNAR_MINGW_RUNTIME_DIRS} NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    install(FILES ${runtime_${dll}} DESTINATION .)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME ${VELUNAR_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "symptom test for vitamin deficiency and diet journal")
set(CPACK_PACKAGE_FILE_NAME ${VELUNAR_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velunar)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velunar)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The Start-menu entry: velunar.exe lies in the installation folder itself.
set(CPACK_PACKAGE_EXECUTABLES velunar Велунар)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The installer's script is windows/NSIS.template.in: for all users or only for the one who runs
# it, each in its own folder and registry hive, with "Open with" for results files.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
set(CPACK_NSIS_PACKAGE_NAME Велунар)
set(CPACK_NSIS_DISPLAY_NAME Велунар)
set(CPACK_NSIS_INSTALLED_ICON_NAME velunar.exe)
set(CPACK_NSIS_MUI_ICON ${VELUNAR_ICO})
set(CPACK_NSIS_MUI_UNIICON ${VELUNAR_ICO})
set(CPACK_NSIS_URL_INFO_ABOUT ${VELUNAR_WEBSITE})
# A 64-bit installer for the 64-bit program, Unicode for the Cyrillic names in the installer, its
# shortcuts and "Programs and Features".
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# The installer is named apart from the zip.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows/cpack-config.cmake)
include(CPack)
