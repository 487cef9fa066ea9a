# The preset sheets are data files (catalogue/sheets/*.txt). They are compiled into the
# core as byte arrays by a generated source in the build folder, never in the source tree.
file(GLOB KB_SHEET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/catalogue/sheets/*.txt)
set(KB_SHEETS_CPP ${CMAKE_BINARY_DIR}/generated/EmbeddedSheets.cpp)
add_custom_command(OUTPUT ${KB_SHEETS_CPP}
  COMMAND ${CMAKE_COMMAND} -DSHEETS_DIR=${CMAKE_SOURCE_DIR}/catalogue/sheets -DOUTPUT=${KB_SHEETS_CPP}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedSheets.cmake
  DEPENDS ${KB_SHEET_FILES} ${CMAKE_SOURCE_DIR}/cmake/EmbedSheets.cmake
  COMMENT "Embedding the preset sheets"
  VERBATIM)
target_sources(kb_catalogue PRIVATE ${KB_SHEETS_CPP})
