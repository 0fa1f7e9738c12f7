# Helpers that turn folders into targets.

set(QUILLMERE_FLAGS -std=c++20 -pthread -fPIE -D_GLIBCXX_ASSERTIONS -DGLM_FORCE_CTOR_INIT -DFMT_SHARED
    -DGTEST_HAS_PTHREAD=1)
set(QUILLMERE_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -Wno-missing-designated-field-initializers -Wno-overloaded-virtual -ferror-limit=12)
# libstdc++ 12 calls a function that it has deprecated itself, inside std::stable_sort.
list(APPEND QUILLMERE_WARNINGS -Wno-deprecated-declarations)

if(DEFINED ENV{XDG_CACHE_HOME})
  set(QUILLMERE_CACHE "$ENV{XDG_CACHE_HOME}/quillmere")
elseif(DEFINED ENV{HOME})
  set(QUILLMERE_CACHE "$ENV{HOME}/.cache/quillmere")
else()
  set(QUILLMERE_CACHE "${CMAKE_BINARY_DIR}/cache")
endif()

# Compiles cmake/pch.h for a set of flags. A precompiled header records where it was built, which
# would make every checkout miss the compiler cache, so it lives outside the tree under a name
# made from its contents.
function(quillmere_pch result)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  list(APPEND flags ${QUILLMERE_FLAGS} ${ARGN})
  string(SHA1 variant "${flags}")
  get_property(pch GLOBAL PROPERTY pch_${variant})
  if(NOT pch)
    set(header ${PROJECT_SOURCE_DIR}/cmake/pch.h)
    file(READ ${header} text)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -x c++ -E -P - COMMAND sha1sum
                    INPUT_FILE ${header} OUTPUT_VARIABLE expanded)
    string(SHA1 key "${variant}${text}${expanded}${CMAKE_CXX_COMPILER_VERSION}")
    set(folder ${QUILLMERE_CACHE}/pch/${key})
    set(pch ${folder}/pch.h.pch)
    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS ${pch})
      file(WRITE ${folder}/pch.h "${text}")
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -x c++-header ${folder}/pch.h -o ${pch}
                              -fpch-instantiate-templates -Xclang -fno-pch-timestamp
                      WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(GLOBAL PROPERTY pch_${variant} ${pch})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header} ${pch})
  endif()
  set(${result} ${pch} PARENT_SCOPE)
endfunction()

# quillmere_library(name FOLDERS ... [FLAGS ...]): every source below the folders, but main.cpp.
# These are object libraries because components register themselves, and a linker would drop a
# file from an archive when only templates name what is in it.
function(quillmere_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;FLAGS" ${ARGN})
  list(TRANSFORM ARG_FOLDERS APPEND "/*.cpp")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDERS})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} OBJECT ${sources})
    quillmere_compile(${name} ${ARG_FLAGS})
  else()
    add_library(${name} INTERFACE)
  endif()
endfunction()

# quillmere_program(name MAIN file LINK ... [FLAGS ...])
function(quillmere_program name)
  cmake_parse_arguments(ARG "" "MAIN" "LINK;FLAGS" ${ARGN})
  file(GLOB main CONFIGURE_DEPENDS ${ARG_MAIN})
  if(main)
    add_executable(${name} ${main})
    quillmere_compile(${name} ${ARG_FLAGS})
    target_link_libraries(${name} PRIVATE ${ARG_LINK})
  endif()
endfunction()

function(quillmere_compile target)
  quillmere_pch(pch ${ARGN})
  target_compile_options(${target} PRIVATE ${QUILLMERE_FLAGS} ${QUILLMERE_WARNINGS} ${ARGN}
                         "SHELL:-Xclang -fno-pch-timestamp" "SHELL:-include-pch ${pch}")
  target_include_directories(${target} PRIVATE src . tests)
  target_link_libraries(${target} PRIVATE PkgConfig::libraries)
endfunction()

# quillmere_tests(floor FOLDERS ... LINK ...): one test program, run by ctest in one shard for each
# core of the machine that configures the build.
cmake_host_system_information(RESULT QUILLMERE_SHARDS QUERY NUMBER_OF_LOGICAL_CORES)
if(NOT QUILLMERE_SHARDS GREATER 0)
  set(QUILLMERE_SHARDS 1)
endif()

function(quillmere_tests floor)
  cmake_parse_arguments(ARG "" "" "FOLDERS;LINK" ${ARGN})
  quillmere_library(${floor}_cases FOLDERS ${ARG_FOLDERS} FLAGS -DQUILLMERE_TESTS)
  quillmere_program(${floor}_tests MAIN tests/main.cpp FLAGS -DQUILLMERE_TESTS
                    LINK ${floor}_cases ${ARG_LINK} PkgConfig::gmock)
  math(EXPR last "${QUILLMERE_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${floor}.${shard} COMMAND ${floor}_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${floor}.${shard} PROPERTIES TIMEOUT 1200
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${QUILLMERE_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
