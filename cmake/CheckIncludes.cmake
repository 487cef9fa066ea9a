# Script mode: fails when a source or header under ROOT/FOLDER includes by a path that
# climbs out of the include path ("../engine/X.h", "a/../../b.h") or starts at the file
# system's root; such an include would reach a higher layer past the include path's wall.
# Writes STAMP when every include names its folder.
file(GLOB_RECURSE files ${ROOT}/${FOLDER}/*.cpp ${ROOT}/${FOLDER}/*.h)
set(found "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH name ${ROOT} ${file})
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")
      set(path "${CMAKE_MATCH_1}")
      if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
        string(APPEND found "${name}: #include \"${path}\" climbs out of the layer's include path; "
                            "name the folder instead (\"foundation/clsFile.h\")\n")
      endif()
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "${found}")
endif()
file(TOUCH ${STAMP})
