# The cockpit's data file, enciphered from its profile text into the host folder.
set(VELTRA_DATA_FILE ${CMAKE_BINARY_DIR}/fs/Lumavesta/Veltra/Data/T610KTR.bin)
set(VELTRA_DATA_TEXT ${CMAKE_SOURCE_DIR}/data/datafile/T610KTR.ini)
add_custom_command(
  OUTPUT ${VELTRA_DATA_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fs/Lumavesta/Veltra/Data
  COMMAND make_data_file ${VELTRA_DATA_TEXT} ${VELTRA_DATA_FILE}
  DEPENDS make_data_file ${VELTRA_DATA_TEXT}
  COMMENT "Enciphering the data file"
  VERBATIM)
add_custom_target(veltra_data_file ALL DEPENDS ${VELTRA_DATA_FILE})
