# Qt's headers (cmake/VHPrecompiled.h) are precompiled once for each group of
# targets compiled alike and reused by the rest of the group: the libraries by
# the Qt modules they use, the sanitized libraries, and the tests of each folder
# (whose paths, passed as definitions, differ by folder).

# The compiler cache hands a precompiled header made in one checkout to every
# other. CMake's own clang flags name the header behind -Xclang, where the cache
# cannot make the path relative, so every checkout would miss; they are replaced
# by the driver's -include. A header made elsewhere names that checkout's build
# folder, so clang embeds the text of what it read and leaves out the timestamp.
# The extension is not ".pch", or the driver would take the header named by
# -include for compiled already.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(CMAKE_PCH_EXTENSION .qtpch)
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE> -include <PCH_HEADER>)
    set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -emit-pch -include <PCH_HEADER> -x c++-header
        -Xclang -fno-pch-timestamp -Xclang -fmodules-embed-all-files)
endif()

# The first target of a group compiles the header, the others reuse it; all of a
# group must share their definitions and flags. A library that reused the header
# of one that links it would close a cycle, so the libraries' groups' header is
# compiled by a target of its own, made on first use with the Qt modules and
# options given (DONOR_LIBS, DONOR_OPTIONS).
function(vh_precompile_qt_headers target group)
    # GCC reads its precompiled header (some 200 MB) anew for every source: a
    # cold build of the libraries took 1.6 times the processor time it takes
    # without one.
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        return()
    endif()
    cmake_parse_arguments(P "" "" "DONOR_LIBS;DONOR_OPTIONS" ${ARGN})
    get_property(_first GLOBAL PROPERTY VH_PCH_${group})
    if(NOT _first AND P_DONOR_LIBS)
        set(_first vh_pch_${group})
        set(_source "${PROJECT_BINARY_DIR}/vh_pch_group.cpp")
        file(CONFIGURE OUTPUT "${_source}" CONTENT "// Compiles a group's precompiled Qt headers.\n")
        add_library(${_first} OBJECT EXCLUDE_FROM_ALL "${_source}")
        target_link_libraries(${_first} PRIVATE ${P_DONOR_LIBS})
        target_compile_options(${_first} PRIVATE ${P_DONOR_OPTIONS})
        target_include_directories(${_first} PRIVATE "${PROJECT_SOURCE_DIR}")
        target_precompile_headers(${_first} PRIVATE <cmake/VHPrecompiled.h>)
        set_property(GLOBAL PROPERTY VH_PCH_${group} ${_first})
    endif()
    if(_first)
        target_precompile_headers(${target} REUSE_FROM ${_first})
    else()
        target_precompile_headers(${target} PRIVATE <cmake/VHPrecompiled.h>)
        set_property(GLOBAL PROPERTY VH_PCH_${group} ${target})
    endif()
endfunction()
