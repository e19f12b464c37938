# Shared build settings and helpers for every target of the project.

# Warnings and sanitizers for our own targets (not for third-party code).
function(tarmiva_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TARMIVA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(TARMIVA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow analysis gives false "may be used uninitialized" reports inside the standard
    # library (<regex>, <functional>) once the sanitizers instrument the code.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

if(TARMIVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TARMIVA_FUZZ)
  # Undefined behaviour stops the run like a crash, so that it counts as a finding.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Collects the `*/sources.cmake` files of a library folder. Each module folder lists its own
# sources by name in a `sources.cmake` that appends to the variable named by `var`, so that
# modules can be added without touching a shared list.
macro(tarmiva_collect_sources var dir)
  file(GLOB _tarmiva_source_lists CONFIGURE_DEPENDS "${dir}/*/sources.cmake")
  list(SORT _tarmiva_source_lists)
  foreach(_list IN LISTS _tarmiva_source_lists)
    get_filename_component(MODULE_DIR "${_list}" DIRECTORY)
    include("${_list}")
  endforeach()
endmacro()

# tarmiva_add_test(NAME name LABEL label SOURCES a.cpp b.cpp [LIBS extra...] [ENV VAR=value...])
# One GoogleTest executable, registered test by test with CTest under the given label.
# Tests run headless: SDL's offscreen video driver and dummy audio driver, the source tree's
# assets, and a scratch data folder per executable; ENV adds variables of its own.
function(tarmiva_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE tarmiva_game tarmiva_engine GTest::gtest GTest::gtest_main ${T_LIBS})
  target_compile_definitions(${T_NAME} PRIVATE
    TARMIVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARMIVA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TARMIVA_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    TARMIVA_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TARMIVA_TEST_TMP="${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}.tmp")
  tarmiva_target_settings(${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
  # The discovery hands its properties on as one flat list, which keeps only the first entry of
  # a list value; the environment goes on the discovered tests from a file of its own, read by
  # CTest after the discovery (which names the tests in ${T_NAME}_TESTS).
  set(_env_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_env.cmake")
  set(_env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TARMIVA_ASSETS=${PROJECT_SOURCE_DIR}/assets ${T_ENV})
  file(WRITE "${_env_file}"
       "set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT [==[${_env}]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_env_file}")
endfunction()
