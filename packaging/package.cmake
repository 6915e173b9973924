# Desktop integration files to install and the Debian package built from them by CPack.
set(VELUNAR_APP_ID org.example.velunar)

configure_file(${CMAKE_CURRENT_LIST_DIR}/${VELUNAR_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VELUNAR_APP_ID}.metainfo.xml @ONLY)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VELUNAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VELUNAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/resources/velunar48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME velunar.png)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velunar.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velunar)
set(CPACK_PACKAGE_VENDOR "The Velunar developers")
set(CPACK_PACKAGE_CONTACT "The Velunar developers <velunar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "symptom test for vitamin deficiency and diet journal")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velunar is a small desktop program, in Russian, for people who want to find out which\n"
    "vitamins they may lack. A questionnaire of 96 symptoms finds which of 13 vitamins are\n"
    "probably lacking and which foods supply them, and saves that as a results file. The\n"
    "same file then becomes a diet journal that rates every vitamin from the foods eaten.\n"
    "The program does not replace a doctor.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY velunar)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELUNAR_WEBSITE})
# The libraries come from dpkg-shlibdeps; the rest are loaded at run time and no linker sees them:
# the X11 platform plugin, Russian texts of Qt's own buttons and dialogs, and the fonts the
# windows ask for (Liberation stands in for Times New Roman).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
include(CPack)
