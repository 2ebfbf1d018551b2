# With VELTRA_FUZZ, each tests/fuzz/<name>_fuzz.cpp becomes the libFuzzer
# program fuzz_<name>; `veltra_fuzz_targets` builds them all. Without it the
# same files are part of the test program, which runs them over their corpora.
if(NOT VELTRA_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VELTRA_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()
# The pixel loops are not counted for coverage (the list says why).
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/gfx/surface.cpp ${CMAKE_SOURCE_DIR}/platform/gfx/opaque_blend.cpp
             APPEND PROPERTY COMPILE_OPTIONS
             -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/cmake/fuzz_uncounted_pixel_loops.txt)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/gfx/surface.cpp ${CMAKE_SOURCE_DIR}/platform/gfx/opaque_blend.cpp
             APPEND PROPERTY OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/fuzz_uncounted_pixel_loops.txt)
file(GLOB VELTRA_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
add_custom_target(veltra_fuzz_targets)
foreach(src ${VELTRA_FUZZ_SOURCES})
  get_filename_component(stem ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${stem})
  add_executable(fuzz_${name} EXCLUDE_FROM_ALL ${src} ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_support.cpp)
  target_compile_definitions(fuzz_${name} PRIVATE VELTRA_FUZZ_PROGRAM VELTRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  veltra_link_whole_module(fuzz_${name})
  target_link_libraries(fuzz_${name} PRIVATE veltra_host)
  add_dependencies(veltra_fuzz_targets fuzz_${name})
endforeach()
