# Shared helpers: every module declares its library, tests and benchmarks through these,
# so warnings, sanitizers and test labels stay the same everywhere.

set(QV_WARNINGS -Wall -Wextra -Wpedantic)

if(QV_SANITIZE)
  set(QV_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Debian's RapidJSON offsets a null stack pointer on its first push; clang reports it. The
    # check stays on (halt_on_error) and only that header is suppressed, in cmake/ubsan.supp.
    list(APPEND QV_SAN_FLAGS -fsanitize-recover=pointer-overflow)
  endif()
  add_compile_options(${QV_SAN_FLAGS})
  add_link_options(${QV_SAN_FLAGS})
endif()

if(QV_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(STATUS "QV_FUZZ: fuzz targets need clang; skipped")
  set(QV_FUZZ OFF)
endif()

# glm: zero/identity default constructors, radians everywhere.
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

# qv_library(<target> SOURCES ... [PUBLIC deps...] [PRIVATE deps...])
function(qv_library target)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${target} STATIC ${A_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${target} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  set_property(GLOBAL APPEND PROPERTY QV_LIBRARIES ${target})
endfunction()

# qv_readme_snippets(<target> <README.md>)
# Compiles the README's C++ blocks into <target> (see cmake/ReadmeSnippets.cmake), so the
# manual's lines of use build against the code they describe.
function(qv_readme_snippets target readme)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${readme})
  string(MAKE_C_IDENTIFIER "${rel}" id)
  set(out ${PROJECT_BINARY_DIR}/readme_snippets/${id}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DREADME=${readme} -DNAME=${rel} -DOUT=${out} -P ${PROJECT_SOURCE_DIR}/cmake/ReadmeSnippets.cmake
    DEPENDS ${readme} ${PROJECT_SOURCE_DIR}/cmake/ReadmeSnippets.cmake
    COMMENT "README snippets of ${rel}")
  target_sources(${target} PRIVATE ${out})
  # A line of use may name a value, a parameter or a function that nothing then uses.
  # A block's declared functions are never defined: the block is compiled, never linked.
  set_source_files_properties(${out} PROPERTIES COMPILE_OPTIONS
    "-Wno-unused-variable;-Wno-unused-but-set-variable;-Wno-unused-function;-Wno-unused-parameter;$<$<CXX_COMPILER_ID:Clang>:-Wno-undefined-internal>")
  set_property(GLOBAL APPEND PROPERTY QV_README_SNIPPETS ${readme})
endfunction()

# qv_tests(<executable> LABEL <label> SOURCES ... LIBS ...)
# One executable per module; every test case becomes a CTest test carrying the label
# and the executable's name.
function(qv_tests target)
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  # engine_files_testing holds main: the test process plays in a scratch data folder.
  target_link_libraries(${target} PRIVATE ${A_LIBS} engine_files_testing)
  # The module's README (beside its tests' folder, or one up from a folder named tests) is
  # compiled with its first test executable, which links what the README's lines use.
  get_directory_property(readme_done QV_README_DONE)
  if(NOT readme_done)
    set(readme ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
    get_filename_component(dir_name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    if(NOT EXISTS ${readme} AND dir_name STREQUAL "tests")
      get_filename_component(readme ${CMAKE_CURRENT_SOURCE_DIR}/../README.md ABSOLUTE)
    endif()
    if(EXISTS ${readme})
      qv_readme_snippets(${target} ${readme})
    endif()
    set_directory_properties(PROPERTIES QV_README_DONE ON)
  endif()
  string(REGEX REPLACE "_tests$" "" module_label ${target})
  # The area label ("engine", "kits", ...) goes on the folder: a discovered test takes only
  # one label of its own.
  set_property(DIRECTORY APPEND PROPERTY LABELS ${A_LABEL})
  # A windowed test plays whole scenes under a virtual display and reads frames back.
  set(timeout 60)
  if(A_LABEL STREQUAL "window")
    set(timeout 300)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${module_label} TIMEOUT ${timeout}
    TEST_PREFIX "${module_label}.")
endfunction()

# qv_executable(<target> SOURCES ... LIBS ...)
function(qv_executable target)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
endfunction()
