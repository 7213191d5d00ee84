# The two editions are built from the same sources; only the edition header
# looks at FINDER_EDITION_LEGACY. Every edition-dependent library and test
# exists twice, NAME_finder and NAME_legacy.
set(FINDER_EDITIONS finder legacy)

function(finder_edition_definitions target edition)
  if(edition STREQUAL "legacy")
    target_compile_definitions(${target} PUBLIC FINDER_EDITION_LEGACY=1)
  endif()
endfunction()

# The editions a target is built for, into OUT: both, or ONLY's one.
function(finder_target_editions out only)
  if(only)
    set(${out} ${only} PARENT_SCOPE)
  else()
    set(${out} ${FINDER_EDITIONS} PARENT_SCOPE)
  endif()
endfunction()

# finder_edition_target(TARGET EDITION SCOPE [LINKS ...] [EDITION_LINKS ...])
# What every per-edition target gets: the source root on its include path, the
# edition's definitions, LINKS as they are and EDITION_LINKS with the edition
# suffix, linked with SCOPE (PUBLIC for a library, PRIVATE for a program).
function(finder_edition_target target edition scope)
  cmake_parse_arguments(ARG "" "" "LINKS;EDITION_LINKS" ${ARGN})
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
  finder_edition_definitions(${target} ${edition})
  foreach(dep IN LISTS ARG_EDITION_LINKS)
    target_link_libraries(${target} ${scope} ${dep}_${edition})
  endforeach()
  target_link_libraries(${target} ${scope} ${ARG_LINKS})
endfunction()

# finder_add_library(NAME SOURCES ... [LINKS ...] [EDITION_LINKS ...] [ONLY edition])
# LINKS are linked as they are; EDITION_LINKS get the edition suffix.
# ONLY finder (or legacy) builds the library for that edition alone.
function(finder_add_library name)
  cmake_parse_arguments(ARG "" "ONLY" "SOURCES;LINKS;EDITION_LINKS" ${ARGN})
  finder_target_editions(editions "${ARG_ONLY}")
  foreach(edition IN LISTS editions)
    set(target ${name}_${edition})
    add_library(${target} STATIC ${ARG_SOURCES})
    finder_edition_target(${target} ${edition} PUBLIC LINKS ${ARG_LINKS} EDITION_LINKS ${ARG_EDITION_LINKS})
  endforeach()
endfunction()

# finder_add_test(NAME SOURCES ... [LINKS ...] [EDITION_LINKS ...] [ONLY edition] [LABELS ...])
# One test program per edition; each GoogleTest case becomes a ctest test
# named after the edition, so both editions run under one ctest. Every test
# program is also listed in the build's test_programs.txt (tests/CMakeLists.txt). LABELS are
# ctest labels of every case ("session": the scripted sessions, which
# scripts/test also runs under a memory checker).
function(finder_add_test name)
  cmake_parse_arguments(ARG "" "ONLY" "SOURCES;LINKS;EDITION_LINKS;LABELS" ${ARGN})
  finder_target_editions(editions "${ARG_ONLY}")
  foreach(edition IN LISTS editions)
    set(target ${name}_${edition})
    add_executable(${target} ${ARG_SOURCES})
    finder_edition_target(${target} ${edition} PRIVATE
                          LINKS ${ARG_LINKS} test_support GTest::gtest GTest::gtest_main GTest::gmock
                          EDITION_LINKS ${ARG_EDITION_LINKS})
    gtest_discover_tests(${target} TEST_PREFIX "${edition}." DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS "${ARG_LABELS}")
    set_property(GLOBAL APPEND PROPERTY FINDER_TEST_PROGRAMS ${target})
  endforeach()
endfunction()

# An edition-independent test program (host and platform code).
function(finder_add_host_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} test_support GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} TEST_PREFIX "host." DISCOVERY_MODE PRE_TEST)
  set_property(GLOBAL APPEND PROPERTY FINDER_TEST_PROGRAMS ${name})
endfunction()
