# The browser build's libraries: static builds in GH_WEB_PREFIX (made by
# tools/web/libs.sh) and the browser's own OpenAL. Defines the same targets
# the desktop build finds on the system.
set(GH_WEB_PREFIX "" CACHE PATH "Static libraries built for the browser")
set(GH_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/web-cache/assets" CACHE PATH "The assets the page ships (./web stages them)")
if(NOT EXISTS "${GH_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "GH_WEB_PREFIX must name the prefix tools/web/libs.sh built (no libSDL2.a in \"${GH_WEB_PREFIX}\")")
endif()

# Exceptions are off by default in the browser; the game uses them. The
# compiler's own SDL 1 port would shadow the real SDL headers.
add_compile_options(-fexceptions -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0)

function(gh_web_library target)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(f ${ARG_FILES})
    list(APPEND libs "${GH_WEB_PREFIX}/lib/${f}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_LINK}")
endfunction()

set(include "${GH_WEB_PREFIX}/include")
gh_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES "${include}/SDL2;${include}")
gh_web_library(PkgConfig::SDL2_IMAGE FILES libSDL2_image.a INCLUDES "${include}/SDL2" LINK SDL2::SDL2)
gh_web_library(PkgConfig::SDL2_TTF FILES libSDL2_ttf.a libfreetype.a INCLUDES "${include}/SDL2" LINK SDL2::SDL2)
gh_web_library(box2d::box2d FILES libbox2d.a INCLUDES "${include}")
gh_web_library(SQLite::SQLite3 FILES libsqlite3.a INCLUDES "${include}")
gh_web_library(nlohmann_json::nlohmann_json INCLUDES "${include}")
gh_web_library(OpenAL::OpenAL LINK -lopenal)

# The page (gravehill.html with its .js, .wasm and .data) and a build for
# node that reads the files of this machine, for comparing runs with the
# desktop build.
function(gh_web_targets)
  set(web "${CMAKE_SOURCE_DIR}/tools/web")
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
  target_link_options(gravehill PRIVATE ${common}
    -sENVIRONMENT=web -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['_main','_gh_dump','_gh_control_box','_gh_page_cover','_gh_language','_gh_world_scale','_gh_calm_frames','_gh_run_link_done','_emscripten_set_main_loop_timing']" "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
    --shell-file "${web}/shell.html" --pre-js "${web}/page.js"
    --preload-file "${GH_WEB_ASSETS}@/assets")
  set_target_properties(gravehill PROPERTIES SUFFIX ".html")
  set_property(TARGET gravehill APPEND PROPERTY LINK_DEPENDS "${web}/shell.html" "${web}/page.js")
  if(EXISTS "${GH_WEB_ASSETS}.stamp")  # tools/web/stage.sh touches it when the assets change
    set_property(TARGET gravehill APPEND PROPERTY LINK_DEPENDS "${GH_WEB_ASSETS}.stamp")
  endif()

  get_target_property(app_sources gravehill SOURCES)
  add_executable(gravehill_node ${app_sources})
  gh_link(gravehill_node ${ARGN})
  target_compile_definitions(gravehill_node PRIVATE GH_GAME_VERSION="${PROJECT_VERSION}")
  target_link_options(gravehill_node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  set_target_properties(gravehill_node PROPERTIES SUFFIX ".js")

  # The shared table of number texts, on this C library.
  add_executable(number_check "${web}/number_check.cpp")
  target_include_directories(number_check PRIVATE "${CMAKE_SOURCE_DIR}/tests/platform/text")
  gh_link(number_check text)
  target_link_options(number_check PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  set_target_properties(number_check PROPERTIES SUFFIX ".js")
endfunction()
