# cmake -DREADME=<file> -DNAME=<its path in the project> -DOUT=<file.cpp> -P ReadmeSnippets.cmake
#
# Turns the C++ blocks of a README (fenced with ```cpp) into a source file the build compiles,
# so a manual's lines of use keep compiling as the code changes. In a block:
# - #include lines go to the top of the file;
# - "// given: <parameters>" names what the lines use but do not make: they become the
#   parameters of the function the block is put in;
# - "// declared: <declaration>" declares a function or type they call but do not define,
#   before that function;
# - the other lines are the body of that function;
# - a block with the line "// at namespace scope" stands as written in a namespace of its own
#   instead (declarations, a macro that defines them).
# Blocks meant only to be read are fenced with ```text.

file(READ "${README}" text)
# A CMake list splits on ';' and nests on brackets: hide both while the blocks are cut out.
string(REPLACE ";" "@QV_SEMI@" text "${text}")
string(REPLACE "[" "@QV_OPEN@" text "${text}")
string(REPLACE "]" "@QV_CLOSE@" text "${text}")
string(REGEX MATCHALL "```cpp\n[^`]*```" blocks "${text}")

set(includes "")
set(functions "")
set(n 0)
foreach(block IN LISTS blocks)
  math(EXPR n "${n} + 1")
  string(REGEX REPLACE "^```cpp\n" "" block "${block}")
  string(REGEX REPLACE "```$" "" block "${block}")
  string(REGEX MATCHALL "[^\n]*\n" lines "${block}")
  set(params "")
  set(body "")
  set(scope OFF)
  set(declared "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ ]*#include ")
      string(APPEND includes "${line}")
    elseif(line MATCHES "^[ ]*// given: (.*)\n$")
      if(params)
        string(APPEND params ", ")
      endif()
      string(APPEND params "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[ ]*// declared: (.*)\n$")
      string(APPEND declared "${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^[ ]*// at namespace scope")
      set(scope ON)
    else()
      string(APPEND body "  ${line}")
    endif()
  endforeach()
  if(scope)
    string(APPEND functions "namespace snippet${n} {\n${body}}  // namespace snippet${n}\n\n")
  else()
    string(APPEND functions "${declared}[[maybe_unused]] auto Snippet${n}(${params}) {\n${body}}\n\n")
  endif()
endforeach()

set(source "// Made by the build from ${NAME}: its lines of use, compiled and never run.\n")
string(APPEND source "${includes}\nnamespace {\n\n${functions}}  // namespace\n")
string(REPLACE "@QV_SEMI@" ";" source "${source}")
string(REPLACE "@QV_OPEN@" "[" source "${source}")
string(REPLACE "@QV_CLOSE@" "]" source "${source}")

# Rewritten only when it changes, so an edit elsewhere in the README recompiles nothing.
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL source)
  file(WRITE "${OUT}" "${source}")
endif()
