# One library per source folder: every .cpp/.h below it, picked up at configure time.
function(vh_add_library target dir)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
        "${dir}/*.cpp" "${dir}/*.h")
    if(_sources)
        add_library(${target} STATIC ${_sources})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} ${ARGN})
    else()
        # Folder still empty: an interface target keeps its users linking.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    endif()
endfunction()

# Paths a test program reaches at run time, passed relative to its own folder
# (see tests/common/VHTest.h): absolute paths in the compile line would make
# every clone of the checkout miss the compiler cache.
function(vh_add_test_paths target)
    file(RELATIVE_PATH _source "${CMAKE_CURRENT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}")
    file(RELATIVE_PATH _data "${CMAKE_CURRENT_BINARY_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/data")
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${target} PRIVATE Qt6::Test)
    target_compile_definitions(${target} PRIVATE
        VH_SOURCE_DIR_REL="${_source}" VH_TEST_DATA_DIR_REL="${_data}")
    # Qt Test would bake the absolute build and source folders into every
    # test's main(); nothing here looks test data up through them.
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()

# A Qt Test executable registered with CTest, headless and with its own config home.
# It runs through run-qtest.sh, which turns a program that passed with skipped
# tests into a CTest skip and keeps the reasons for ./test.sh to list.
function(vh_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    vh_add_test_paths(${name})
    add_test(NAME ${name}
        COMMAND "${PROJECT_SOURCE_DIR}/cmake/run-qtest.sh" "${CMAKE_BINARY_DIR}/test-skips/${name}.txt"
                $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name};XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime"
        SKIP_RETURN_CODE 77
        TIMEOUT 600)
endfunction()
