# The gauges' bitmaps, drawn from the artwork table into the build's artwork folder.
set(VELTRA_ARTWORK_DIR ${CMAKE_BINARY_DIR}/artwork)
add_custom_command(
  OUTPUT ${VELTRA_ARTWORK_DIR}/.stamp
  # Fontconfig keeps its font cache until exit; that is not a leak of ours.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:make_artwork> ${VELTRA_ARTWORK_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${VELTRA_ARTWORK_DIR}/.stamp
  DEPENDS make_artwork
  COMMENT "Drawing the gauge artwork"
  VERBATIM)
add_custom_target(veltra_artwork ALL DEPENDS ${VELTRA_ARTWORK_DIR}/.stamp)
