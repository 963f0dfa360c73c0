# Installation layout and the Debian package:
#     cmake --build build && cpack --config build/CPackConfig.cmake -B build/package   # vantorix_<version>_amd64.deb
# The package holds the configurator, the command-line tool and the simulator, the desktop entry, the icon (SVG and a
# 256 px PNG rendered from it at build time), the AppStream metadata, the man pages, the tool's bash completion, the
# systemd user units of the simulator and of the nightly Z report (neither enabled), and in /usr/share/doc/vantorix the
# machine-readable copyright (with the full text of the fonts' licence) and the changelog.
include(GNUInstallDirs)

set(VANTORIX_APP_ID kz.vantorix.Configurator)
set(_vx_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(_vx_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_vx_out})

add_executable(vantorix-render-icon ${_vx_pkg}/render_icon.cpp)
target_link_libraries(vantorix-render-icon PRIVATE Qt6::Gui Qt6::Svg)

configure_file(${_vx_pkg}/${VANTORIX_APP_ID}.metainfo.xml.in ${_vx_out}/${VANTORIX_APP_ID}.metainfo.xml @ONLY)
set(_vx_manpages vantorix vantorix-cli vantorix-core-sim)
set(_vx_gzipped)
foreach(page ${_vx_manpages})
    configure_file(${_vx_pkg}/${page}.1.in ${_vx_out}/${page}.1 @ONLY)
    list(APPEND _vx_gzipped ${_vx_out}/${page}.1)
endforeach()
# Debian names a native package's changelog changelog.gz (changelog.Debian.gz belongs to versions with a revision).
configure_file(${_vx_pkg}/changelog.in ${_vx_out}/changelog @ONLY)
list(APPEND _vx_gzipped ${_vx_out}/changelog)

find_program(VANTORIX_GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT ${_vx_out}/${VANTORIX_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:vantorix-render-icon>
            ${_vx_pkg}/${VANTORIX_APP_ID}.svg ${_vx_out}/${VANTORIX_APP_ID}.png 256
    DEPENDS vantorix-render-icon ${_vx_pkg}/${VANTORIX_APP_ID}.svg
    COMMENT "Rendering the 256 px icon"
    VERBATIM)
set(_vx_gz_outputs)
foreach(file ${_vx_gzipped})
    add_custom_command(
        OUTPUT ${file}.gz
        COMMAND ${VANTORIX_GZIP} -9 -n -f -k ${file}
        DEPENDS ${file}
        VERBATIM)
    list(APPEND _vx_gz_outputs ${file}.gz)
endforeach()
add_custom_target(vantorix_package_files ALL DEPENDS ${_vx_out}/${VANTORIX_APP_ID}.png ${_vx_gz_outputs})

install(FILES ${_vx_pkg}/${VANTORIX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_vx_out}/${VANTORIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_vx_pkg}/${VANTORIX_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_vx_out}/${VANTORIX_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
foreach(page ${_vx_manpages})
    install(FILES ${_vx_out}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# systemd looks for user units under lib/, never under the multiarch library folder.
install(FILES ${_vx_pkg}/vantorix-core-sim.service ${_vx_pkg}/vantorix-z-report.service
              ${_vx_pkg}/vantorix-z-report.timer
        DESTINATION lib/systemd/user)
install(FILES ${_vx_pkg}/vantorix-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vantorix-cli)
install(FILES ${_vx_pkg}/copyright ${_vx_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantorix)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantorix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vantorix Systems")
set(CPACK_PACKAGE_CONTACT "Vantorix Systems <support@vantorix.kz>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator of the Vantorix cash core, with a local simulator")
# Debian's tools show the extended description in 80 columns: no line may be longer.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Desktop configurator of the Vantorix cash core, the local service that runs\n"
    "online cash registers for retailers in Kazakhstan: cash boxes, operators and\n"
    "fiscal documents. vantorix-cli does the daily work (reports, cash in and out,\n"
    "receipts) from scripts. vantorix-core-sim, a local simulator of the cash core\n"
    "with an SQLite ledger, serves training machines.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # vantorix_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The HTTP client loads libcurl at its first request, the document journal SQLite at its first use, receipts
# libqrencode for their QR code, and the Russian interface loads Qt's Russian translation of its own texts
# (qtbase_ru.qm) at start: no linked library names any of them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsqlite3-0, libqrencode4, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantorix.kz/")
include(CPack)

if(VANTORIX_TESTS AND NOT VANTORIX_SANITIZE)
    # Builds the package from this build folder, installs it into a scratch root and starts what it installed.
    add_test(NAME package_deb
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/check_deb.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
    set_tests_properties(package_deb PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()
