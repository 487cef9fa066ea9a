# kb_layer(<target> <folder> [BELOW <folder>...] [EXCEPT <file>...])
#
# One layer of the core: an object library of every .cpp in <folder> but the EXCEPT
# ones. Its include path is build/layers/<folder>, a folder of links to <folder> and to
# the folders named after BELOW and to nothing else; the source root itself is on no
# layer's path. Every include in the core names its folder ("foundation/clsFile.h"), so
# an include of a layer above or beside finds no file and the compilation fails:
#   foundation/clsWEB.cpp: fatal error: engine/Program.h: No such file or directory
# The target carries no include path to its users, so linking a lower layer never opens
# a higher one.
function(kb_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "BELOW;EXCEPT")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(except ${arg_EXCEPT})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/${except})
  endforeach()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PUBLIC kb_options)
  kb_layer_include_path(${target} ${folder} ${folder} ${arg_BELOW})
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
