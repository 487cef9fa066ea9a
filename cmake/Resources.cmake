# Data files of the program folder are copied beside the executables.
file(GLOB KB_PROGRAM_FOLDER_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/program/*)
set(KB_PROGRAM_FOLDER_OUTPUTS)
foreach(f ${KB_PROGRAM_FOLDER_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${CMAKE_BINARY_DIR}/${name}
    DEPENDS ${f})
  list(APPEND KB_PROGRAM_FOLDER_OUTPUTS ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(kb_program_folder ALL DEPENDS ${KB_PROGRAM_FOLDER_OUTPUTS})
