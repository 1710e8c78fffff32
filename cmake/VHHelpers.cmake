# One library per source folder: every .cpp/.h below it, picked up at configure time.
# A subfolder with a CMakeLists.txt of its own is a library of its own and is
# left out.
function(vh_add_library target dir)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
        "${dir}/*.cpp" "${dir}/*.h")
    file(GLOB_RECURSE _own_lists CONFIGURE_DEPENDS "${dir}/*/CMakeLists.txt")
    set(_own_dirs)
    foreach(_list ${_own_lists})
        get_filename_component(_own_dir "${_list}" DIRECTORY)
        list(APPEND _own_dirs "${_own_dir}")
    endforeach()
    get_property(_claimed GLOBAL PROPERTY VH_CLAIMED_DIRS)
    foreach(_own_dir ${_own_dirs} ${_claimed})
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

# One library over several sibling folders whose code calls each other both
# ways, so that no folder could link the others beneath it. The folders are
# claimed: a library of a folder above them leaves them out.
function(vh_add_library_over_folders target)
    cmake_parse_arguments(L "" "" "DIRS;LINK" ${ARGN})
    set(_sources)
    foreach(_dir ${L_DIRS})
        get_filename_component(_dir "${_dir}" ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY VH_CLAIMED_DIRS "${_dir}")
        file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${_dir}/*.cpp" "${_dir}/*.h")
        list(APPEND _sources ${_found})
    endforeach()
    if(_sources)
        add_library(${target} STATIC ${_sources})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} ${L_LINK})
        vh_precompile_qt_headers_for_library(${target} ${L_LINK})
    else()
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
    # What the library hands its users besides: the compiled-in resources of
    # a static library come this way.
    get_target_property(_interface ${library} INTERFACE_LINK_LIBRARIES)
    add_library(${_target} OBJECT ${_sources})
    target_include_directories(${_target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${_target} PUBLIC ${_libs})
    if(_interface)
        target_link_libraries(${_target} INTERFACE ${_interface})
    endif()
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
# Qt Test's own watchdog would end a function after five minutes, which a
# sanitized test on a loaded machine can need: CTest's timeout governs alone.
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
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name};XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime;QTEST_FUNCTION_TIMEOUT=600000"
        SKIP_RETURN_CODE 77
        TIMEOUT 600)
endfunction()

# A test on a real X display under a window manager (label xvfb), run through
# run-xvfb.sh, which starts both and skips (fails under CI) without them.
#   vh_add_xvfb_test(name SOURCES ... LIBS ... [ENVIRONMENT VAR=value ...])
function(vh_add_xvfb_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    vh_add_test_paths(${name})
    add_test(NAME ${name}
        COMMAND "${PROJECT_SOURCE_DIR}/tests/kavrin/frame/run-xvfb.sh" $<TARGET_FILE:${name}>)
    set(_environment ${T_ENVIRONMENT} "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}"
        "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime" "QTEST_FUNCTION_TIMEOUT=600000")
    set_tests_properties(${name} PROPERTIES
        LABELS xvfb
        ENVIRONMENT "${_environment}"
        SKIP_RETURN_CODE 77
        TIMEOUT 600)
endfunction()

# The links of a target, its own and those it passes to its users, with the
# link-only wrapper taken off; other generator expressions name no library.
function(vh_link_items target out)
    set(_items)
    foreach(_property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(_links ${target} ${_property})
        if(NOT _links)
            continue()
        endif()
        foreach(_link ${_links})
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _link "${_link}")
            if(_link MATCHES "\\$<" OR NOT TARGET "${_link}")
                continue()
            endif()
            get_target_property(_aliased ${_link} ALIASED_TARGET)
            if(_aliased)
                set(_link ${_aliased})
            endif()
            list(APPEND _items ${_link})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES _items)
    set(${out} ${_items} PARENT_SCOPE)
endfunction()

# The shortest chain of links from a target to one whose name matches pattern,
# as "a -> b -> c"; the target itself counts only when its links lead back to
# it. Empty when there is none. Imported targets end a chain.
function(vh_link_chain from pattern out)
    set(_queue ${from})
    set(_seen)
    string(MAKE_C_IDENTIFIER "${from}" _key)
    set(_chain_${_key} ${from})
    while(_queue)
        list(POP_FRONT _queue _node)
        string(MAKE_C_IDENTIFIER "${_node}" _key)
        set(_chain ${_chain_${_key}})
        get_target_property(_imported ${_node} IMPORTED)
        if(_imported)
            continue()
        endif()
        vh_link_items(${_node} _items)
        foreach(_item ${_items})
            if(_item MATCHES "${pattern}")
                list(JOIN _chain " -> " _text)
                set(${out} "${_text} -> ${_item}" PARENT_SCOPE)
                return()
            endif()
            if(NOT _item IN_LIST _seen)
                list(APPEND _seen ${_item})
                list(APPEND _queue ${_item})
                string(MAKE_C_IDENTIFIER "${_item}" _key)
                set(_chain_${_key} ${_chain} ${_item})
            endif()
        endforeach()
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

function(vh_collect_targets dir out)
    get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(_subdir ${_subdirs})
        vh_collect_targets("${_subdir}" _more)
        list(APPEND _targets ${_more})
    endforeach()
    set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# The libraries stand in layers, each linking only those beneath it: the
# family's base, its style engine, the widgets and the frame above it, and so
# on up. Run once every target exists (the end of the root CMakeLists); stops
# the configuration at the first link that breaks the order.
function(vh_check_link_layers)
    vh_collect_targets("${PROJECT_SOURCE_DIR}" _targets)
    foreach(_target ${_targets})
        if(NOT _target MATCHES "^(kavrin|design)_")
            continue()
        endif()
        vh_link_chain(${_target} "^${_target}$" _cycle)
        if(_cycle)
            message(FATAL_ERROR "Libraries link each other in a cycle: ${_cycle}. "
                "Each library may link only libraries beneath it.")
        endif()
        if(_target MATCHES "^kavrin_")
            vh_link_chain(${_target} "^design_" _chain)
            if(_chain)
                message(FATAL_ERROR "The widget family reaches the design code: ${_chain}.")
            endif()
        endif()
    endforeach()
    # The converter is a console program: no widget code.
    foreach(_target converter_cli VHMake)
        vh_link_chain(${_target} "^(Qt6::Widgets|Qt6::WidgetsPrivate|kavrin_(base|styles|widgets|frame|ribbon))$" _chain)
        if(_chain)
            message(FATAL_ERROR "The converter links widget code: ${_chain}.")
        endif()
    endforeach()
endfunction()

# A library's translations: every <language>.ts of ts_dir compiled with
# lrelease at build time and compiled in as ":<prefix>/<language>.qm". Debian
# ships lrelease (qt6-l10n-tools) without a CMake package, so it is called
# directly; without it the library is built untranslated.
function(vh_add_translations target name ts_dir prefix)
    find_program(VH_LRELEASE NAMES lrelease lrelease-qt6
        HINTS /usr/lib/qt6/bin "${QT6_INSTALL_PREFIX}/bin" "${QT6_INSTALL_PREFIX}/libexec")
    file(GLOB _ts CONFIGURE_DEPENDS "${ts_dir}/*.ts")
    if(NOT VH_LRELEASE)
        message(WARNING "lrelease not found (Debian: qt6-l10n-tools): ${target} is built without translations")
        return()
    endif()
    if(NOT _ts)
        return()
    endif()
    set(_qm_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    set(_qm_files)
    foreach(_file ${_ts})
        get_filename_component(_lang "${_file}" NAME_WE)
        set(_qm "${_qm_dir}/${_lang}.qm")
        add_custom_command(OUTPUT "${_qm}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${_qm_dir}"
            COMMAND "${VH_LRELEASE}" -silent "${_file}" -qm "${_qm}"
            DEPENDS "${_file}"
            COMMENT "Compiling the ${name} translation ${_lang}"
            VERBATIM)
        list(APPEND _qm_files "${_qm}")
    endforeach()
    qt_add_resources(${target} ${name}
        PREFIX "${prefix}"
        BASE "${_qm_dir}"
        FILES ${_qm_files})
endfunction()
