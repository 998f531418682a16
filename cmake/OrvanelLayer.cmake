# orvanel_layer(TARGET FOLDER)
#
# Makes the headers of the library TARGET, whose sources live in FOLDER
# (relative to the source root), reachable as "FOLDER/Name.h" to TARGET and to
# the targets that link it, and to no other. Each library gets an include
# root of its own under the build folder that holds one link, to its folder,
# so a header of a layer that a target does not link is simply not found and
# a wrong-way include fails to build.
function(orvanel_layer target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
