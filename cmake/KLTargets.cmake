# Helpers shared by every folder: one static library per folder, tests mirrored
# under tests/, and the headless check.

set(KL_WARNINGS -Wall -Wextra)

# Link with lld (package lld) when the compiler takes it: the tests alone are
# a dozen large programs, and lld links them several times faster than ld.bfd.
# KL_LINKER=bfd keeps the default linker. (Projects without C++, such as the
# layering check's test project, skip this.)
set(KL_LINKER lld CACHE STRING "Linker for every program: lld or bfd (the default linker)")
if(KL_LINKER STREQUAL "lld" AND CMAKE_CXX_COMPILER_LOADED)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld KL_HAVE_LLD)
  if(KL_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  else()
    message(STATUS "lld not found: linking with the default linker")
  endif()
endif()

# How much debug information the code gets in RelWithDebInfo: "full" (-g, a
# developer's build), "lines" (-g1: file, line and function names for
# backtraces, about a quarter less compile time) or "none" (-g0). Unset, it is
# "lines" when the environment has CI set at the first configure step (the
# checks of a submission build a fresh clone so) and "full" otherwise. The
# test code always has line tables only (KL_TEST_COMPILE_OPTIONS).
set(KL_DEBUG_INFO "" CACHE STRING "Debug information in RelWithDebInfo: full, lines or none (empty: lines under CI)")
if(KL_DEBUG_INFO STREQUAL "")
  if(DEFINED ENV{CI} AND NOT "$ENV{CI}" MATCHES "^(|0|[Ff]alse|[Nn]o)$")
    set(KL_DEBUG_INFO lines CACHE STRING "" FORCE)
  else()
    set(KL_DEBUG_INFO full CACHE STRING "" FORCE)
  endif()
endif()
if(KL_DEBUG_INFO STREQUAL "lines")
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
elseif(KL_DEBUG_INFO STREQUAL "none")
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g0>)
elseif(NOT KL_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "KL_DEBUG_INFO is \"${KL_DEBUG_INFO}\": full, lines or none")
endif()
message(STATUS "debug information: ${KL_DEBUG_INFO}")

# Debug information stays in a .dwo file beside each object (gdb reads it from
# there), so links no longer copy and relocate it.
option(KL_SPLIT_DWARF "Keep debug information in .dwo files beside the objects" ON)
if(KL_SPLIT_DWARF AND NOT KL_DEBUG_INFO STREQUAL "none" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
endif()

# kl_add_library(<name> SOURCES ... [DEPS ...] [PCH])
function(kl_add_library name)
  cmake_parse_arguments(A "PCH" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  set_property(GLOBAL APPEND PROPERTY KL_LIBRARY_TARGETS ${name})
  target_compile_options(${name} PRIVATE ${KL_WARNINGS})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  if(TARGET kl_pch)
    target_precompile_headers(${name} REUSE_FROM kl_pch)
  endif()
endfunction()

# The environment of every test: pinned time zone, offscreen widgets, UTF-8.
set(KL_TEST_ENVIRONMENT "TZ=Europe/Berlin;QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")

# gtest_discover_tests (CMake 3.25) flattens list-valued PROPERTIES, so only
# the first variable of an ENVIRONMENT list would arrive. The environment and
# labels are set instead by a small CTest include file read right after the
# discovered tests of one registration (named by its TEST_LIST variable).
function(_kl_set_discovered_test_properties list_var environment labels)
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${list_var}_properties.cmake")
  file(WRITE "${file}"
    "foreach(t IN LISTS ${list_var})\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"${environment}\" LABELS \"${labels}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# Discovery at test time: ctest lists a program's tests when it starts (and
# again only after the program was rebuilt), so building runs no test program.
set(KL_TEST_DISCOVERY DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

# Test code is compiled for a short build: in RelWithDebInfo with -Og and
# line tables only (-g1; backtraces keep file and line), which compiles a test
# file about twice as fast as -O2 -g. The code under test keeps the build's
# own flags.
set(KL_TEST_COMPILE_OPTIONS $<$<CONFIG:RelWithDebInfo>:-Og> $<$<CONFIG:RelWithDebInfo>:-g1>)

# The compile settings of every test program: warnings, the test code's
# options, and the precompiled headers of the tests (GoogleTest and Qt) when
# tests/ made them.
function(_kl_test_program name)
  target_compile_options(${name} PRIVATE ${KL_WARNINGS} ${KL_TEST_COMPILE_OPTIONS})
  if(TARGET kl_test_pch)
    # The headers were compiled with Qt Sql's definitions, which must match.
    target_link_libraries(${name} PRIVATE Qt6::Sql)
    target_precompile_headers(${name} REUSE_FROM kl_test_pch)
  elseif(TARGET kl_pch)
    target_precompile_headers(${name} REUSE_FROM kl_pch)
  endif()
endfunction()

# kl_add_test(<name> SOURCES ... LIBS ...)
# Every test runs with the pinned time zone; widget tests run offscreen.
# WIDGETS: the program runs with an application object (kltestmainwidgets).
function(kl_add_test name)
  cmake_parse_arguments(A "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_WIDGETS)
    target_link_libraries(${name} PRIVATE ${A_LIBS} kltestmainwidgets GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${A_LIBS} kltestmain GTest::gtest)
  endif()
  _kl_test_program(${name})
  gtest_discover_tests(${name}
    TEST_LIST ${name}_TESTS
    ${KL_TEST_DISCOVERY}
    PROPERTIES TIMEOUT 120)
  _kl_set_discovered_test_properties(${name}_TESTS "${KL_TEST_ENVIRONMENT}" "")
endfunction()

# kl_add_db_test(<name> [WIDGETS [SQLITE_ONLY]] SOURCES ... LIBS ...)
# One test program whose tests are registered once per server type, each
# registration with KL_TEST_DB naming its server, the server as a suffix of the
# test name and as a label: "Suite.Case@postgresql", ctest -L mariadb.
# WIDGETS: the program runs with an application object (kltestmainwidgets),
# for desktop code that needs the test database; otherwise the plain main.
# SQLITE_ONLY (with WIDGETS): the tests of menus, dialogs, lists and views
# with a database, registered on SQLite only ("Suite.Case@sqlite", labels db
# and sqlite as every server test); the statements they send run on every
# server in the headless server tests (scripts/uidb-coverage.py shows it).
set(KL_DB_TEST_SERVERS sqlite postgresql mariadb firebird)
function(kl_add_db_test name)
  cmake_parse_arguments(A "WIDGETS;SQLITE_ONLY" "" "SOURCES;LIBS" ${ARGN})
  if(A_SQLITE_ONLY AND NOT A_WIDGETS)
    message(FATAL_ERROR "kl_add_db_test(${name}): SQLITE_ONLY is for widget tests (WIDGETS)")
  endif()
  add_executable(${name} ${A_SOURCES})
  if(A_WIDGETS)
    target_link_libraries(${name} PRIVATE ${A_LIBS} kltestdb kltestmainwidgets GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${A_LIBS} kltestdb kltestmain GTest::gtest)
  endif()
  _kl_test_program(${name})
  add_dependencies(${name} kl_libraries_stamp)
  set(servers ${KL_DB_TEST_SERVERS})
  if(A_SQLITE_ONLY)
    set(servers sqlite)
  endif()
  foreach(server IN LISTS servers)
    gtest_discover_tests(${name}
      TEST_SUFFIX "@${server}"
      TEST_LIST ${name}_TESTS_${server}
      ${KL_TEST_DISCOVERY}
      PROPERTIES TIMEOUT 120)
    _kl_set_discovered_test_properties(${name}_TESTS_${server}
      "${KL_TEST_ENVIRONMENT};KL_TEST_DB=${server}" "db;${server}")
  endforeach()
endfunction()

# kl_add_folder_tests(<folder> <prefix> LIBS ...)
# One test program per test folder and kind, so that each folder links once
# per kind: all its *_test.cpp files make <prefix>_tests, all its *_dbtest.cpp
# files make <prefix>_dbtests (run once per server type). A new test file
# joins its folder's program at the next build.
# WIDGETS: the programs of the folder run with an application object, and
# its *_uidbtest.cpp files (widget tests with a database) make
# <prefix>_uidbtests, linked as the server tests and run on SQLite only (see
# kl_add_db_test's SQLITE_ONLY).
function(kl_add_folder_tests folder prefix)
  cmake_parse_arguments(A "WIDGETS" "" "LIBS" ${ARGN})
  set(widgets "")
  if(A_WIDGETS)
    set(widgets WIDGETS)
  endif()
  file(GLOB unit CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  if(unit)
    kl_add_test(${prefix}_tests ${widgets} SOURCES ${unit} LIBS ${A_LIBS})
  endif()
  file(GLOB server CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_dbtest.cpp)
  if(server)
    kl_add_db_test(${prefix}_dbtests ${widgets} SOURCES ${server} LIBS ${A_LIBS})
  endif()
  file(GLOB desktop CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_uidbtest.cpp)
  if(desktop)
    if(NOT A_WIDGETS)
      message(FATAL_ERROR "${folder}: *_uidbtest.cpp files belong in a folder of widget tests (WIDGETS)")
    endif()
    kl_add_db_test(${prefix}_uidbtests WIDGETS SQLITE_ONLY SOURCES ${desktop} LIBS ${A_LIBS})
  endif()
endfunction()

# Walks the link closure of each target and fails the configure step when a
# headless library reaches Qt Widgets (or Qt Gui, which would need a display).
function(_kl_collect_links target out)
  set(seen ${${out}})
  if(target IN_LIST seen)
    return()
  endif()
  list(APPEND seen ${target})
  if(TARGET ${target})
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      _kl_collect_links(${aliased} seen)
    endif()
    get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(plibs ${target} LINK_LIBRARIES)
      if(plibs)
        list(APPEND libs ${plibs})
      endif()
    endif()
    foreach(l IN LISTS libs)
      if(l AND NOT l MATCHES "^\\$<")
        _kl_collect_links(${l} seen)
      endif()
    endforeach()
  endif()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(kl_check_headless)
  foreach(t IN LISTS ARGN)
    set(closure "")
    _kl_collect_links(${t} closure)
    foreach(l IN LISTS closure)
      if(l MATCHES "Qt6?::(Widgets|Gui|PrintSupport|Svg|Charts)$")
        message(FATAL_ERROR "Headless library ${t} links ${l}")
      endif()
    endforeach()
  endforeach()
endfunction()

# kl_check_links_only(<target> <library>...)
# The layering check: fails the configure step when the link closure of the
# target holds a library of this project (a target named kl...) that is not
# one of the given ones, i.e. a library above the target's layer.
function(kl_check_links_only target)
  set(closure "")
  _kl_collect_links(${target} closure)
  list(REMOVE_ITEM closure ${target})
  foreach(l IN LISTS closure)
    if(TARGET ${l} AND l MATCHES "^kl" AND NOT l IN_LIST ARGN)
      message(FATAL_ERROR "${target} links ${l}, which is above its layer (it may link: ${ARGN})")
    endif()
  endforeach()
endfunction()

# Unity builds: the sources of a target are compiled in batches, each batch one
# translation unit that includes its sources, so the headers every source
# includes (Qt, GoogleTest, the project's own) are parsed and their templates
# instantiated once a batch instead of once a file. The batch files include
# their sources by paths relative to themselves, so a second clone in another
# folder makes the very same batch files and finds their objects in the
# compiler cache. A source keeps a translation unit of its own with
#   set_source_files_properties(x.cpp PROPERTIES KL_OWN_UNIT ON)
# KL_UNITY_BUILD=OFF compiles every source on its own (the sources must build
# both ways: names local to a file stay distinct within its target).
option(KL_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(KL_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")

function(kl_unity_build target size)
  get_target_property(sources ${target} SOURCES)
  get_target_property(srcdir ${target} SOURCE_DIR)
  get_target_property(bindir ${target} BINARY_DIR)
  set(units "")
  foreach(s IN LISTS sources)
    if(s MATCHES "^\\$<" OR NOT s MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY "${srcdir}" NORMALIZE OUTPUT_VARIABLE abs)
    get_source_file_property(own "${abs}" TARGET_DIRECTORY ${target} KL_OWN_UNIT)
    get_source_file_property(generated "${abs}" TARGET_DIRECTORY ${target} GENERATED)
    if(own OR generated)
      continue()
    endif()
    list(APPEND units "${abs}")
  endforeach()
  list(LENGTH units count)
  if(count LESS 2)
    return()
  endif()
  set(folder "${bindir}/kl_unity")
  set(batch_files "")
  math(EXPR last "${count} - 1")
  foreach(first RANGE 0 ${last} ${size})
    list(SUBLIST units ${first} ${size} chunk)
    set(content "// Generated: one batch of ${target}.\n")
    foreach(abs IN LISTS chunk)
      file(RELATIVE_PATH rel "${folder}" "${abs}")
      string(APPEND content "#include \"${rel}\"\n")
    endforeach()
    math(EXPR batch "${first} / ${size}")
    # Written only when the text changes, so a configure step rebuilds nothing.
    file(CONFIGURE OUTPUT "${folder}/${target}_${batch}.cpp" CONTENT "${content}" @ONLY)
    list(APPEND batch_files "${folder}/${target}_${batch}.cpp")
  endforeach()
  # The sources stay in the target (AUTOMOC still scans them) but are compiled
  # through their batch only.
  set_source_files_properties(${units} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batch_files})
  # GCC warns of a class whose member or base is local to its file only when
  # the class sits in an included file, which every source of a batch now is;
  # compiled on their own these sources never drew it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Applies the unity build to every library and program below `dir` (called
# once, at the end of the top-level CMakeLists).
function(kl_unity_build_all dir)
  if(NOT KL_UNITY_BUILD)
    return()
  endif()
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    kl_unity_build(${t} ${KL_UNITY_BATCH})
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    kl_unity_build_all("${d}")
  endforeach()
endfunction()

# kl_program_path_header(<target> <macro> <header>)
# A header for the tests that run a program of the build: <macro> is the
# program's path as a QString, found from the top of the build tree at run
# time, so the header reads the same in every clone (and a compiler cache
# serves a second clone in another folder).
function(kl_program_path_header target macro header)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/generated/${header}
       CONTENT "#pragma once\n#include \"kl_testlocations.h\"\n#define ${macro} ::kl::test::buildPath(\"$<PATH:RELATIVE_PATH,$<TARGET_FILE:${target}>,${CMAKE_BINARY_DIR}>\")\n")
endfunction()
