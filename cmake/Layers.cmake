# The walls between the layers, which the build keeps whatever a source writes:
#
# - An include names its folder ("foundation/clsFile.h"), and a layer's include path is
#   build/layers/<folder>: links to the layer and the layers below it, nothing else (the
#   source root itself is on no layer's path). An include of a layer above finds no file:
#     foundation/clsWEB.cpp: fatal error: engine/Program.h: No such file or directory
# - An include that climbs out of the include path ("../engine/X.h", or a path from "/")
#   stops the build before the layer compiles (cmake/CheckIncludes.cmake).
# - Each layer is linked, with the layers below it and nothing else, into a shared library
#   that may leave no symbol undefined: a call into a higher layer through a declaration a
#   source writes itself fails that link ("undefined reference to ..."). These libraries are
#   also what each layer's test program links. (Sanitized builds skip the check: their
#   runtime is found only when a program is linked.)

# kb_layer(<target> <folder> [BELOW <folder>...] [EXCEPT <file>...] [LIBRARY <name>])
#
# One layer: the object library <target> of every .cpp under <folder> but the EXCEPT ones,
# and the shared library <name> (default kbcore_<folder>) of its objects and those of the
# BELOW layers, each of which is the target kb_<folder>. The object library carries no
# include path to its users, so linking a lower layer never opens a higher one.
function(kb_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "LIBRARY" "BELOW;EXCEPT")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(except ${arg_EXCEPT})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/${except})
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PUBLIC kb_options)
  kb_layer_include_path(${target} ${folder} ${folder} ${arg_BELOW})
  kb_check_includes(${target} ${folder})

  set(library ${arg_LIBRARY})
  if(NOT library)
    set(library kbcore_${folder})
  endif()
  set(layers ${target})
  foreach(below ${arg_BELOW})
    list(APPEND layers kb_${below})
  endforeach()
  # Linking an object library directly takes its objects (and what they need from outside
  # the project, such as libdl).
  add_library(${library} SHARED)
  target_link_libraries(${library} PRIVATE ${layers})
  target_link_libraries(${library} PUBLIC kb_options)
  if(NOT KESTRELBAY_SANITIZE AND NOT KESTRELBAY_FUZZ)
    target_link_options(${library} PRIVATE -Wl,--no-undefined)
  endif()
  # The core's calls to its own functions bind inside it when it is linked, so the dynamic
  # loader resolves far fewer symbols at every start. Its data is not bound so: executables
  # and tests share the module state through the usual relocations.
  target_link_options(${library} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()

# Gives <target> the include path build/layers/<name>, holding links to exactly <folders>.
function(kb_layer_include_path target name)
  set(dir ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${dir})
  file(GLOB stale LIST_DIRECTORIES true ${dir}/*)
  if(stale)
    file(REMOVE ${stale})  # the links only, never what they point at
  endif()
  foreach(visible ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${visible} ${dir}/${visible} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

# Before <target> compiles: no source or header under <folder> (a folder of the source
# tree) may include by a path that climbs out of the include path.
function(kb_check_includes target folder)
  string(MAKE_C_IDENTIFIER ${folder} id)
  set(check kb_includes_${id})
  if(NOT TARGET ${check})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    set(stamp ${CMAKE_BINARY_DIR}/layers/${id}.includes-checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DFOLDER=${folder} -DSTAMP=${stamp}
              -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      COMMENT "Checking the includes of ${folder}/"
      VERBATIM)
    add_custom_target(${check} DEPENDS ${stamp})
  endif()
  add_dependencies(${target} ${check})
endfunction()
