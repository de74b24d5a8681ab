# Helpers shared by every folder: one static library per folder, tests mirrored
# under tests/, and the headless check.

set(KL_WARNINGS -Wall -Wextra)

# kl_add_library(<name> SOURCES ... [DEPS ...] [PCH])
function(kl_add_library name)
  cmake_parse_arguments(A "PCH" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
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

# kl_add_test(<name> SOURCES ... LIBS ...)
# Every test runs with the pinned time zone; widget tests run offscreen.
function(kl_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${KL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_LIBS} kltestmain GTest::gtest)
  if(TARGET kl_pch)
    target_precompile_headers(${name} REUSE_FROM kl_pch)
  endif()
  gtest_discover_tests(${name}
    TEST_LIST ${name}_TESTS
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120)
  _kl_set_discovered_test_properties(${name}_TESTS "${KL_TEST_ENVIRONMENT}" "")
endfunction()

# kl_add_db_test(<name> SOURCES ... LIBS ...)
# One test program whose tests are registered once per server type, each
# registration with KL_TEST_DB naming its server, the server as a suffix of the
# test name and as a label: "Suite.Case@postgresql", ctest -L mariadb.
set(KL_DB_TEST_SERVERS sqlite postgresql mariadb firebird)
function(kl_add_db_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${KL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_LIBS} kltestdb kltestmain GTest::gtest)
  if(TARGET kl_pch)
    target_precompile_headers(${name} REUSE_FROM kl_pch)
  endif()
  foreach(server IN LISTS KL_DB_TEST_SERVERS)
    gtest_discover_tests(${name}
      TEST_SUFFIX "@${server}"
      TEST_LIST ${name}_TESTS_${server}
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 120)
    _kl_set_discovered_test_properties(${name}_TESTS_${server}
      "${KL_TEST_ENVIRONMENT};KL_TEST_DB=${server}" "db;${server}")
  endforeach()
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
