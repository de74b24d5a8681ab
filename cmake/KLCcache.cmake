# Use ccache when it is installed. The sloppiness settings let it cache
# translation units that use precompiled headers.
find_program(KL_CCACHE ccache)
if(KL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${KL_CCACHE})
  message(STATUS "ccache: ${KL_CCACHE}")
endif()
