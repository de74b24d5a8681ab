# Use ccache when it is installed. The sloppiness settings let it cache
# translation units that use precompiled headers.
#
# The cache's base folder is the source root and the working folder stays out
# of the hash, so a second clone of the same commit in another folder (the
# checks of a submission build in one) finds what the first clone compiled.
# The price: the debug information of a cached object may name the folders of
# the clone that compiled it first.
#
# ccache never fails the build for its own sake: when the cache folder cannot
# be written or the disk is full it compiles without caching (the launcher
# falls back to the plain compiler when ccache itself cannot run).
find_program(KL_CCACHE ccache)
option(KL_USE_CCACHE "Compile through ccache when it is installed" ON)
if(KL_CCACHE AND KL_USE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_SOURCE_DIR}/cmake/kl-ccache-launch
      ${KL_CCACHE}
      ${CMAKE_SOURCE_DIR})
  message(STATUS "ccache: ${KL_CCACHE}")
elseif(NOT KL_CCACHE)
  message(STATUS "ccache not found: compiling without a compiler cache")
endif()
