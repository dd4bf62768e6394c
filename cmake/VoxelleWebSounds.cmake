# cmake -DSOUNDS=<dir> -DEARLY=<dir> -DLATE=<dir> -P VoxelleWebSounds.cmake
# Splits the synthesised clips for the browser: the effects go into the
# first download (EARLY), the music tracks beside the page (LATE), fetched
# once the game shows, with a list of their names and sizes the page checks
# every download against.
file(REMOVE_RECURSE ${EARLY} ${LATE})
file(MAKE_DIRECTORY ${EARLY} ${LATE})
file(GLOB clips RELATIVE ${SOUNDS} ${SOUNDS}/*.wav)
list(SORT clips)
set(entries "")
foreach(clip IN LISTS clips)
  if(clip MATCHES "^ambient[0-9]+\\.wav$")
    file(COPY ${SOUNDS}/${clip} DESTINATION ${LATE})
    file(SIZE ${SOUNDS}/${clip} bytes)
    list(APPEND entries "{\"name\": \"${clip}\", \"bytes\": ${bytes}}")
  else()
    file(COPY ${SOUNDS}/${clip} DESTINATION ${EARLY})
  endif()
endforeach()
list(JOIN entries ",\n  " body)
file(WRITE ${LATE}/index.json "{\"files\": [\n  ${body}\n]}\n")
