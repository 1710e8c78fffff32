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

# A Qt Test executable registered with CTest, headless and with its own config home.
function(vh_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    target_compile_definitions(${name} PRIVATE
        VH_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        VH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        VH_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/../shared/fixtures")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name};XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime"
        TIMEOUT 600)
endfunction()
