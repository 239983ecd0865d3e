# Generated content. The sounds, the music and the scenes are made at build
# time by our own tools (the synthesiser and the scene generators) into
# assets/, where the game, the tests, the install and the page all read them;
# git keeps the recipes and ignores what they make.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(GH_CONTENT_STAMPS ${CMAKE_BINARY_DIR}/content)
file(GLOB GH_SCENEGEN_INPUTS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tools/scenegen/*.py ${CMAKE_SOURCE_DIR}/tools/scenegen/*.json)
file(GLOB_RECURSE GH_SPRITE_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)

add_custom_command(OUTPUT ${GH_CONTENT_STAMPS}/sounds.stamp
  COMMAND gh_synth ${CMAKE_SOURCE_DIR}/assets > ${GH_CONTENT_STAMPS}/sounds.log
  COMMAND ${CMAKE_COMMAND} -E touch ${GH_CONTENT_STAMPS}/sounds.stamp
  DEPENDS gh_synth
  COMMENT "Rendering the sounds and music")
add_custom_command(OUTPUT ${GH_CONTENT_STAMPS}/scenes.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GH_CONTENT_STAMPS}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/scenegen/build_scenes.py 2> ${GH_CONTENT_STAMPS}/scenes.log
  COMMAND ${CMAKE_COMMAND} -E touch ${GH_CONTENT_STAMPS}/scenes.stamp
  DEPENDS ${GH_SCENEGEN_INPUTS} ${GH_SPRITE_INPUTS}
  COMMENT "Generating the scenes")
file(MAKE_DIRECTORY ${GH_CONTENT_STAMPS})
add_custom_target(gravehill_content ALL
  DEPENDS ${GH_CONTENT_STAMPS}/sounds.stamp ${GH_CONTENT_STAMPS}/scenes.stamp)
