# The cockpit's sounds, generated into the host folder from data/sounds/sounds.txt:
# tones and noises with sox, spoken callouts with espeak-ng.
find_program(VELTRA_SOX sox)
find_program(VELTRA_ESPEAK espeak-ng)
if(NOT VELTRA_SOX OR NOT VELTRA_ESPEAK)
  message(STATUS "sox or espeak-ng missing: the cockpit's sounds are not generated")
  return()
endif()

set(VELTRA_SOUND_DIR ${CMAKE_BINARY_DIR}/fs/Lumavesta/Veltra/Sounds)
set(VELTRA_SOUND_TABLE ${CMAKE_SOURCE_DIR}/data/sounds/sounds.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELTRA_SOUND_TABLE})
file(STRINGS ${VELTRA_SOUND_TABLE} sound_lines REGEX "^[^#].*\\|")
set(sound_files)
foreach(line ${sound_lines})
  string(REPLACE "|" ";" fields "${line}")
  list(GET fields 0 name)
  list(GET fields 1 kind)
  list(GET fields 2 what)
  set(out ${VELTRA_SOUND_DIR}/${name}.wav)
  if(kind STREQUAL "speech")
    set(spoken ${CMAKE_BINARY_DIR}/sounds/${name}.spoken.wav)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELTRA_SOUND_DIR} ${CMAKE_BINARY_DIR}/sounds
      COMMAND ${VELTRA_ESPEAK} -v en-us -s 165 -w ${spoken} "${what}"
      COMMAND ${VELTRA_SOX} ${spoken} -r 22050 -b 16 -c 1 ${out}
      DEPENDS ${VELTRA_SOUND_TABLE} VERBATIM)
  else()
    separate_arguments(synth UNIX_COMMAND "${what}")
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VELTRA_SOUND_DIR}
      COMMAND ${VELTRA_SOX} -n -r 22050 -b 16 -c 1 ${out} synth ${synth}
      DEPENDS ${VELTRA_SOUND_TABLE} VERBATIM)
  endif()
  list(APPEND sound_files ${out})
endforeach()
add_custom_target(veltra_sounds ALL DEPENDS ${sound_files})
