# One library per source folder: every .cpp/.h below it, picked up at configure time.
# A subfolder with a CMakeLists.txt of its own is a library of its own and is
# left out.
function(vh_add_library target dir)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
        "${dir}/*.cpp" "${dir}/*.h")
    file(GLOB_RECURSE _own_lists CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
    foreach(_list ${_own_lists})
        get_filename_component(_own_dir "${_list}" DIRECTORY)
        list(FILTER _sources EXCLUDE REGEX "^${_own_dir}/")
    endforeach()
    if(_sources)
        add_library(${target} STATIC ${_sources})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} ${ARGN})
        vh_precompile_qt_headers_for_library(${target} ${ARGN})
    else()
        # Folder still empty: an interface target keeps its users linking.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    endif()
endfunction()

# A library's precompiled Qt headers, shared with the libraries that use the
# same Qt modules (as far as its own link line tells).
function(vh_precompile_qt_headers_for_library target)
    if("Qt6::Widgets" IN_LIST ARGN)
        vh_precompile_qt_headers(${target} libraries-widgets DONOR_LIBS Qt6::Widgets)
    else()
        vh_precompile_qt_headers(${target} libraries-gui DONOR_LIBS Qt6::Gui)
    endif()
endfunction()

# The sanitizers the fuzz targets and the sanitized test copies run under.
set(VH_SANITIZE_OPTIONS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# A library's sources compiled once more, with libFuzzer's coverage and the
# sanitizers, as <library>_sanitized (clang only): shared by the fuzz targets
# and the sanitized test copies. An object library, so that every user links
# all of its objects and takes nothing of the same folder from the regular one.
function(vh_sanitized_library library)
    set(_target ${library}_sanitized)
    if(TARGET ${_target})
        return()
    endif()
    get_target_property(_dir ${library} SOURCE_DIR)
    get_target_property(_found ${library} SOURCES)
    set(_sources)
    foreach(_source ${_found})
        if(_source MATCHES "\\.(cpp|h)$")
            if(NOT IS_ABSOLUTE "${_source}")
                set(_source "${_dir}/${_source}")
            endif()
            list(APPEND _sources "${_source}")
        endif()
    endforeach()
    get_target_property(_libs ${library} LINK_LIBRARIES)
    add_library(${_target} OBJECT ${_sources})
    target_include_directories(${_target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${_target} PUBLIC ${_libs})
    target_compile_options(${_target} PRIVATE -fsanitize=fuzzer-no-link ${VH_SANITIZE_OPTIONS})
    target_link_options(${_target} INTERFACE -fsanitize=address,undefined)
    vh_precompile_qt_headers(${_target} sanitized-libraries
        DONOR_LIBS Qt6::Gui DONOR_OPTIONS -fsanitize=fuzzer-no-link ${VH_SANITIZE_OPTIONS})
endfunction()

# Paths a test program reaches at run time, passed relative to its own folder
# (see tests/common/VHTest.h): absolute paths in the compile line would make
# every clone of the checkout miss the compiler cache. The test programs of one
# folder share them, and so one precompiled header (group PCH, when their flags
# differ from the folder's others).
function(vh_add_test_paths target)
    cmake_parse_arguments(P "" "PCH" "" ${ARGN})
    file(RELATIVE_PATH _source "${CMAKE_CURRENT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}")
    file(RELATIVE_PATH _data "${CMAKE_CURRENT_BINARY_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/data")
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${target} PRIVATE Qt6::Test)
    target_compile_definitions(${target} PRIVATE
        VH_SOURCE_DIR_REL="${_source}" VH_TEST_DATA_DIR_REL="${_data}")
    # Qt Test would bake the absolute build and source folders into every
    # test's main(); nothing here looks test data up through them.
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/tests/" _in_tests)
    if(_in_tests EQUAL 0)
        if(NOT P_PCH)
            set(P_PCH "${CMAKE_CURRENT_SOURCE_DIR}")
        endif()
        vh_precompile_qt_headers(${target} "tests:${P_PCH}")
    endif()
endfunction()

# A Qt Test executable registered with CTest, headless and with its own config home.
# It runs through run-qtest.sh, which turns a program that passed with skipped
# tests into a CTest skip and keeps the reasons for ./test.sh to list.
function(vh_add_test name)
    cmake_parse_arguments(T "" "PCH" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    vh_add_test_paths(${name} PCH "${T_PCH}")
    add_test(NAME ${name}
        COMMAND "${PROJECT_SOURCE_DIR}/cmake/run-qtest.sh" "${CMAKE_BINARY_DIR}/test-skips/${name}.txt"
                $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name};XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime"
        SKIP_RETURN_CODE 77
        TIMEOUT 600)
endfunction()
