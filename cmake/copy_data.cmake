# Copies data/ into the program folder. Files the game itself writes (the settings) are only
# copied when missing, so a player's choices survive a rebuild.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  set(dst ${DST}/${f})
  if(f MATCHES "^Ini/")
    if(NOT EXISTS ${dst})
      configure_file(${SRC}/${f} ${dst} COPYONLY)
    endif()
  else()
    configure_file(${SRC}/${f} ${dst} COPYONLY)
  endif()
endforeach()
foreach(d Data Ini SoundFX Musix Buildings Worlds Character)
  file(MAKE_DIRECTORY ${DST}/${d})
endforeach()

# The game font: a TrueType font of the system under the game's own name.
if(FONT AND EXISTS ${FONT})
  configure_file(${FONT} ${DST}/Data/Verfont.g2f COPYONLY)
endif()
