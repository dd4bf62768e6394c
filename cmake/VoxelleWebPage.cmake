# The browser build of the game: the same program as the window build, linked
# into a page (index.html, .js, .wasm) with the game's data and effects
# preloaded (index.data); the music waits in music/ until the game shows.
# Included from src/game when building with emscripten.
set_target_properties(voxelle PROPERTIES OUTPUT_NAME index SUFFIX ".html")
add_dependencies(voxelle voxelle_sounds)
# Only what the game reads goes into the page's files.
set(VOXELLE_WEB_DATA ${CMAKE_BINARY_DIR}/web-data)
add_custom_command(TARGET voxelle PRE_LINK
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VOXELLE_WEB_DATA}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${VOXELLE_WEB_DATA}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VOXELLE_WEB_DATA}/desktop
  COMMAND ${CMAKE_COMMAND} -DSOUNDS=${CMAKE_BINARY_DIR}/sounds -DEARLY=${CMAKE_BINARY_DIR}/web-sounds
          -DLATE=${CMAKE_BINARY_DIR}/music -P ${CMAKE_SOURCE_DIR}/cmake/VoxelleWebSounds.cmake
  VERBATIM)
# The interface's font, where the game looks for it on a Debian desktop.
find_file(VOXELLE_WEB_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
target_link_options(voxelle PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The renderer needs nothing beyond WebGL 2 itself; turning on every
  # extension the browser offers would cost start-up time for nothing.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMINIFY_HTML=0  # its minifier is not packaged with Debian's emscripten
  # SDL's audio calls these from JavaScript; a file keeps the $ away from make.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/engine/platform/web/page/library-funcs.json
  "SHELL:--preload-file ${VOXELLE_WEB_DATA}@/data"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-sounds@/sounds"
  "SHELL:--preload-file ${VOXELLE_WEB_FONT}@${VOXELLE_WEB_FONT}"
  "SHELL:--shell-file ${VOXELLE_WEB_SHELL}"
  "SHELL:--pre-js ${VOXELLE_WEB_PRE_JS}")
set_property(TARGET voxelle APPEND PROPERTY LINK_DEPENDS ${VOXELLE_WEB_SHELL} ${VOXELLE_WEB_PRE_JS})
