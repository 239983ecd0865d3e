# Run by cpack between the install and the packing: Debian keeps games in
# /usr/games and their data in /usr/share/games/<name>. The game finds its
# assets beside it in either layout (share/gravehill or share/games/gravehill).
file(GLOB_RECURSE gh_staged_binaries LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/bin/gravehill")
if(NOT gh_staged_binaries)
  message(FATAL_ERROR "deb_layout: no bin/gravehill under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
list(GET gh_staged_binaries 0 gh_binary)
get_filename_component(gh_bin "${gh_binary}" DIRECTORY)
get_filename_component(gh_usr "${gh_bin}" DIRECTORY)
file(MAKE_DIRECTORY "${gh_usr}/games" "${gh_usr}/share/games")
file(RENAME "${gh_binary}" "${gh_usr}/games/gravehill")
file(RENAME "${gh_usr}/share/gravehill" "${gh_usr}/share/games/gravehill")
file(REMOVE_RECURSE "${gh_bin}")
