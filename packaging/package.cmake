# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration files, the manual page and the Debian documents to install, and the
# Debian package built from them by CPack.
set(VELUNAR_APP_ID org.example.velunar)
set(VELUNAR_PACKAGE_NAME velunar)
set(VELUNAR_MAINTAINER "The Velunar developers <velunar@example.org>")
# The Debian revision counts the packagings of one version; version and revision together are
# what the top entry of packaging/changelog must carry.
set(VELUNAR_DEBIAN_REVISION 1)
set(VELUNAR_DEBIAN_VERSION ${PROJECT_VERSION}-${VELUNAR_DEBIAN_REVISION})

configure_file(${CMAKE_CURRENT_LIST_DIR}/${VELUNAR_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VELUNAR_APP_ID}.metainfo.xml @ONLY)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VELUNAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VELUNAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/src/gui/resources/velunar48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME velunar.png)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velunar.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# A changelog whose top entry names another version or maintainer than the package would make
# a package that contradicts itself, so it stops the configuration instead.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_top LIMIT_COUNT 1)
file(STRINGS ${changelog} changelog_signatures REGEX "^ -- ")
list(GET changelog_signatures 0 changelog_signature)
if(NOT changelog_top MATCHES "^${VELUNAR_PACKAGE_NAME} \\(([^)]*)\\) "
   OR NOT CMAKE_MATCH_1 STREQUAL VELUNAR_DEBIAN_VERSION)
    message(FATAL_ERROR "packaging/changelog: the top entry must be for version "
                        "${VELUNAR_DEBIAN_VERSION}, not \"${changelog_top}\"")
endif()
string(FIND "${changelog_signature}" " -- ${VELUNAR_MAINTAINER}  " signature_at)
if(NOT signature_at EQUAL 0)
    message(FATAL_ERROR "packaging/changelog: the top entry must be signed by "
                        "${VELUNAR_MAINTAINER}, not \"${changelog_signature}\"")
endif()

# The manual page and the changelog are installed compressed as Debian wants them, with gzip -9n
# so that neither a file name nor a time stamp ends up in the package.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${packaging_out}/velunar.1.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/velunar.1 ${packaging_out}/velunar.1
    COMMAND ${GZIP_EXECUTABLE} -9nf ${packaging_out}/velunar.1
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/velunar.1
    COMMENT "Compressing the manual page"
    VERBATIM)
add_custom_command(OUTPUT ${packaging_out}/changelog.Debian.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${changelog} ${packaging_out}/changelog.Debian
    COMMAND ${GZIP_EXECUTABLE} -9nf ${packaging_out}/changelog.Debian
    DEPENDS ${changelog}
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
add_custom_target(velunar_packaging_docs ALL
    DEPENDS ${packaging_out}/velunar.1.gz ${packaging_out}/changelog.Debian.gz)

install(FILES ${packaging_out}/velunar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${packaging_out}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VELUNAR_PACKAGE_NAME})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velunar.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${VELUNAR_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VELUNAR_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Velunar developers")
set(CPACK_PACKAGE_CONTACT ${VELUNAR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "symptom test for vitamin deficiency and diet journal")
# Lines of at most 80 characters, as Debian's tools expect.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velunar is a small desktop program, in Russian, for people who want to\n"
    "find out which vitamins they may lack. A questionnaire of 96 symptoms\n"
    "finds which of 13 vitamins are probably lacking and which foods supply\n"
    "them, and saves that as a results file. The same file then becomes a\n"
    "diet journal that rates every vitamin from the foods eaten.\n"
    "The program does not replace a doctor.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY velunar)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELUNAR_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELUNAR_WEBSITE})
# The libraries come from dpkg-shlibdeps; the rest are loaded at run time and no linker sees them:
# the X11 platform plugin, Russian texts of Qt's own buttons and dialogs, and the fonts the
# windows ask for (Liberation Serif and Sans stand in for Times New Roman and MS Sans Serif, the
# program names them itself: see Look::useProportionalFaces).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
include(CPack)
