# How everything is compiled and linked, and where it lands.

set(TAVO_SANITIZERS "" CACHE STRING "Sanitizers to build the tests with, as -fsanitize= takes them")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# -fPIC for programs too, so that all targets can share one precompiled header.
add_compile_options(-fPIC -fno-semantic-interposition -Wall -Wextra -Wshadow -Wno-missing-field-initializers -Werror)

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1 ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

if(TAVO_SANITIZERS)
    add_compile_options(-fsanitize=${TAVO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer
                        -gline-tables-only -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${TAVO_SANITIZERS})
endif()

# Sanitized builds are unoptimised for a short edit-build-test turn. Code that the tests lean on heavily opts out.
function(tavo_always_optimise target)
    if(TAVO_SANITIZERS)
        target_compile_options(${target} PRIVATE -O1)
    endif()
endfunction()

# Precompiles the standard headers, and any further ones given, for a target.
function(tavo_precompile target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <deque> <filesystem> <functional> <map>
        <memory> <mutex> <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <variant> <vector>
        ${ARGN})
endfunction()

# Every .cpp file below the given folders.
function(tavo_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${files} PARENT_SCOPE)
endfunction()
