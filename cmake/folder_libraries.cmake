# One static library per folder, linked with exactly the folders it may use as
# tools/folder_graph.txt lists them (tools/check_includes.sh checks the includes
# against the same file). veltra_<folder with _ for />: veltra_platform,
# veltra_frame_base, veltra_systems, ..., veltra_frame_wiring, veltra_host.
set(VELTRA_FOLDER_GRAPH ${CMAKE_SOURCE_DIR}/tools/folder_graph.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELTRA_FOLDER_GRAPH})

# The module's folders, bottom up; each becomes a library of the module.
set(VELTRA_MODULE_FOLDERS frame/base resources hardware systems ecam fm display efis mcdu panels frame/wiring)

function(veltra_folder_target folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} veltra_${name} PARENT_SCOPE)
endfunction()

# A folder's library from all of its sources but those named in ARGN (programs' mains).
function(veltra_folder_library folder)
  veltra_folder_target(${folder} target)
  veltra_sources(sources ${folder})
  foreach(excluded ${ARGN})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# Links every folder library with the libraries of the folders the graph lets it use.
function(veltra_link_folder_graph)
  file(STRINGS ${VELTRA_FOLDER_GRAPH} lines)
  foreach(line ${lines})
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(NOT line MATCHES "->")
      continue()
    endif()
    string(REGEX REPLACE "^[ \t]*([^ \t]+)[ \t]*->.*$" "\\1" folder "${line}")
    string(REGEX REPLACE "^[^>]*->" "" uses "${line}")
    string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
    veltra_folder_target(${folder} target)
    if(NOT TARGET ${target})
      continue()
    endif()
    foreach(use ${uses})
      veltra_folder_target(${use} used)
      if(TARGET ${used} AND NOT used STREQUAL target)
        target_link_libraries(${target} PUBLIC ${used})
      endif()
    endforeach()
  endforeach()
endfunction()
