# Generated content. The sounds, the music and the scenes are made at build
# time by our own tools (the synthesiser and the scene generators) into the
# build tree's assets folder, GH_ASSETS_DIR, where the game, the tests, the
# install and the page read them; the checkout keeps the recipes and the
# hand-made files only, and stays as it was after a build.
#
# GH_ASSETS_DIR is one folder with everything the game reads: the generated
# folders beside a link to each hand-made folder of assets/ (the sprites), so
# an edited sprite is seen without a copy step.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(GH_CONTENT_STAMPS ${CMAKE_BINARY_DIR}/content)
set(GH_GENERATED_ASSET_FOLDERS scenes sounds music)
file(GLOB GH_SCENEGEN_INPUTS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tools/scenegen/*.py ${CMAKE_SOURCE_DIR}/tools/scenegen/*.json)
file(GLOB_RECURSE GH_SPRITE_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)

file(MAKE_DIRECTORY ${GH_CONTENT_STAMPS} ${GH_ASSETS_DIR})
file(GLOB GH_HANDMADE_ASSET_FOLDERS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/assets
     ${CMAKE_SOURCE_DIR}/assets/*)
foreach(folder ${GH_HANDMADE_ASSET_FOLDERS})
  # A checkout built before the content moved may still hold generated folders.
  if(NOT folder IN_LIST GH_GENERATED_ASSET_FOLDERS AND IS_DIRECTORY ${CMAKE_SOURCE_DIR}/assets/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets/${folder} ${GH_ASSETS_DIR}/${folder} SYMBOLIC)
  endif()
endforeach()

add_custom_command(OUTPUT ${GH_CONTENT_STAMPS}/sounds.stamp
  COMMAND gh_synth ${GH_ASSETS_DIR} > ${GH_CONTENT_STAMPS}/sounds.log
  COMMAND ${CMAKE_COMMAND} -E touch ${GH_CONTENT_STAMPS}/sounds.stamp
  DEPENDS gh_synth
  COMMENT "Rendering the sounds and music")
# -B: the generators' modules leave no byte code in the checkout. The maps'
# courses come from the course tool, the game's own course generator.
add_custom_command(OUTPUT ${GH_CONTENT_STAMPS}/scenes.stamp
  COMMAND ${CMAKE_COMMAND} -E env GH_COURSE_TOOL=$<TARGET_FILE:gh_course>
          ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/scenegen/build_scenes.py ${GH_ASSETS_DIR}/scenes
          2> ${GH_CONTENT_STAMPS}/scenes.log
  COMMAND ${CMAKE_COMMAND} -E touch ${GH_CONTENT_STAMPS}/scenes.stamp
  DEPENDS ${GH_SCENEGEN_INPUTS} ${GH_SPRITE_INPUTS} gh_course
  COMMENT "Generating the scenes")
add_custom_target(gravehill_content ALL
  DEPENDS ${GH_CONTENT_STAMPS}/sounds.stamp ${GH_CONTENT_STAMPS}/scenes.stamp)
