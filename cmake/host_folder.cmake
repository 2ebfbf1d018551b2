# Lays out the stand-in host's folder (build/fs) with the files the module
# looks for there.
set(VELTRA_HOST_FOLDER ${CMAKE_BINARY_DIR}/fs)

# The navigation database, built from the navigation data in data/navdata.
set(VELTRA_NAVDATA_DIR ${CMAKE_SOURCE_DIR}/data/navdata)
set(VELTRA_NAV_DATABASE ${VELTRA_HOST_FOLDER}/Lumavesta/Nd/nd.mdb)
add_custom_command(
  OUTPUT ${VELTRA_NAV_DATABASE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELTRA_HOST_FOLDER}/Lumavesta/Nd
  COMMAND build_navdb ${VELTRA_NAVDATA_DIR} ${VELTRA_NAV_DATABASE}
  DEPENDS build_navdb
          ${VELTRA_NAVDATA_DIR}/apt.dat ${VELTRA_NAVDATA_DIR}/nav.dat ${VELTRA_NAVDATA_DIR}/fix.dat
          ${VELTRA_NAVDATA_DIR}/awy.dat ${VELTRA_NAVDATA_DIR}/terminals.txt
  COMMENT "Building the navigation database"
  VERBATIM)
add_custom_target(veltra_nav_database ALL DEPENDS ${VELTRA_NAV_DATABASE})
