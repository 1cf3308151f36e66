# The engine's string tables: UTF-8 files compiled at build time into the RT_STRING blocks
# of the platform library. The compiler refuses a translation whose printf conversions
# differ from the French table's, so a mismatch fails the build rather than a report.
set(NUV_STRING_TABLE_DIR ${CMAKE_SOURCE_DIR}/platform/win/strings)
set(NUV_STRING_TABLES 1036 2055) # the first is the reference language

add_executable(nuv_strtable
  ${CMAKE_SOURCE_DIR}/tools/strtable/StringTableCompiler.cpp
  ${CMAKE_SOURCE_DIR}/platform/codepages/CodePages.cpp
  ${CMAKE_SOURCE_DIR}/platform/win/StringBlock.cpp
  ${CMAKE_SOURCE_DIR}/platform/win/StringTableText.cpp)
target_include_directories(nuv_strtable PRIVATE ${CMAKE_SOURCE_DIR})

set(table_args "")
set(table_files "")
foreach(lang IN LISTS NUV_STRING_TABLES)
  list(APPEND table_args ${lang}=${NUV_STRING_TABLE_DIR}/${lang}.txt)
  list(APPEND table_files ${NUV_STRING_TABLE_DIR}/${lang}.txt)
endforeach()

set(NUV_ENGINE_STRINGS ${CMAKE_BINARY_DIR}/generated/EngineStrings.cpp)
add_custom_command(OUTPUT ${NUV_ENGINE_STRINGS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND nuv_strtable ${NUV_ENGINE_STRINGS} ${table_args}
  DEPENDS nuv_strtable ${table_files}
  COMMENT "Compiling the string tables"
  VERBATIM)
target_sources(nuv_platform PRIVATE ${NUV_ENGINE_STRINGS})

# The compiler's own refusals, on small tables written for them.
set(fixtures ${CMAKE_SOURCE_DIR}/tests/fixtures/strtable)
foreach(case
    "ConversionsDiffer|2055=${fixtures}/conversions-differ.txt|has the conversions \\(%d %s\\) but .* has \\(%s %d\\)"
    "MissingFromReference|2055=${fixtures}/not-in-reference.txt|string 200 is missing from"
    "OutsideCodePage1252|2055=${fixtures}/outside-cp1252.txt|is not in code page 1252"
    "DefinedTwice|2055=${fixtures}/defined-twice.txt|string 100 is defined twice")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 table)
  list(GET parts 2 expected)
  add_test(NAME StringTableCompiler.Refuses${name}
    COMMAND nuv_strtable ${CMAKE_BINARY_DIR}/generated/refused.cpp 1036=${fixtures}/reference.txt ${table})
  set_tests_properties(StringTableCompiler.Refuses${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endforeach()
add_test(NAME StringTableCompiler.AcceptsReorderedInserts
  COMMAND nuv_strtable ${CMAKE_BINARY_DIR}/generated/accepted.cpp 1036=${fixtures}/reference.txt
          2055=${fixtures}/reordered-inserts.txt)

# Dialogs, menus and accelerator tables: UTF-8 resource scripts compiled the same way. The
# neutral script (language 0) holds what has no language.
add_executable(nuv_rescomp
  ${CMAKE_SOURCE_DIR}/tools/rescomp/ResourceCompiler.cpp
  ${CMAKE_SOURCE_DIR}/platform/codepages/CodePages.cpp
  ${CMAKE_SOURCE_DIR}/platform/win/ResourceScript.cpp)
target_include_directories(nuv_rescomp PRIVATE ${CMAKE_SOURCE_DIR})
set(NUV_RESOURCE_DIR ${CMAKE_SOURCE_DIR}/platform/win/resources)
set(resource_args 1036=${NUV_RESOURCE_DIR}/1036.txt 2055=${NUV_RESOURCE_DIR}/2055.txt 0=${NUV_RESOURCE_DIR}/neutral.txt)
set(NUV_ENGINE_RESOURCES ${CMAKE_BINARY_DIR}/generated/EngineResources.cpp)
add_custom_command(OUTPUT ${NUV_ENGINE_RESOURCES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND nuv_rescomp ${NUV_ENGINE_RESOURCES} ${resource_args}
  DEPENDS nuv_rescomp ${NUV_RESOURCE_DIR}/1036.txt ${NUV_RESOURCE_DIR}/2055.txt ${NUV_RESOURCE_DIR}/neutral.txt
          ${NUV_RESOURCE_DIR}/countries.txt ${NUV_RESOURCE_DIR}/civilities.txt
  COMMENT "Compiling the resource scripts"
  VERBATIM)
target_sources(nuv_platform PRIVATE ${NUV_ENGINE_RESOURCES})
