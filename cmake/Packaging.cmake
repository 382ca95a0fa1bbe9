# Installs the desktop game where a system keeps such things (GNUInstallDirs), and packs that
# install as a Debian package (cpack -G DEB, run by scripts/package).
set(HOPSTACK_APP_ID io.github.hopstack.hopstack)
set(HOPSTACK_RELEASE_DATE 2026-12-25)

# hopstack runs play, shot and sounds through hopstack-window, which it finds beside itself.
install(TARGETS hopstack hopstack-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The executables find these from where they are: ../share/hopstack (src/app/common/AppFiles.cpp).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hopstack)
foreach(size IN LISTS HOPSTACK_ICON_SIZES)
  install(FILES ${HOPSTACK_ICON_DIR}/hopstack-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${HOPSTACK_APP_ID}.png)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/hopstack.desktop.in
  ${CMAKE_BINARY_DIR}/packaging/${HOPSTACK_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/hopstack.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${HOPSTACK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${HOPSTACK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${HOPSTACK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hopstack)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Tap to drop the sliding block on the tower, keep your army of \
stick figures on top, then march them into battle.")
set(CPACK_PACKAGE_CONTACT "hopstack maintainers <maintainers@hopstack.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the executables link to become the package's dependencies, as dpkg-shlibdeps
# finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The GL driver is loaded at run time, so no linked library names it; every desktop has one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libgl1-mesa-dri)
include(CPack)
