# cmake --install: the binary in bin/, the assets in share/gravehill (the
# binary finds them from its own place), a desktop entry and the icon, whose
# PNG sizes are rendered from sprites/icon.svg at build time.
include(GNUInstallDirs)

add_executable(gh_render_icon ${CMAKE_SOURCE_DIR}/tools/icon/render_icon.cpp)
target_link_libraries(gh_render_icon PRIVATE SDL2::SDL2 PkgConfig::SDL2_IMAGE)

set(GH_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/sprites/icon.svg)
set(GH_ICON_SIZES 16 24 32 48 64 128 256 512)
set(GH_ICON_PNGS "")
foreach(size ${GH_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/gravehill-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND gh_render_icon ${GH_ICON_SVG} ${size} ${png}
    DEPENDS gh_render_icon ${GH_ICON_SVG}
    COMMENT "Rendering the ${size} px icon")
  list(APPEND GH_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME gravehill.png)
endforeach()
add_custom_target(gravehill_icons ALL DEPENDS ${GH_ICON_PNGS})

install(TARGETS gravehill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The generated folders from the build tree, the sprites from the checkout.
foreach(folder scenes sounds music)
  install(DIRECTORY ${GH_ASSETS_DIR}/${folder} DESTINATION ${CMAKE_INSTALL_DATADIR}/gravehill)
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/sprites DESTINATION ${CMAKE_INSTALL_DATADIR}/gravehill)
install(FILES ${GH_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME gravehill.svg)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/gravehill.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

include(cmake/package.cmake)
