# The version and the commit the build is made from, written into a header at configure time.
# A tree that is not a git checkout of this project (a source tarball) says "unknown".
set(HOPSTACK_COMMIT unknown)
find_package(Git QUIET)
# A checkout owned by another user (a CI runner's, as root) is still this build's own source.
set(GIT_THIS_CHECKOUT ${GIT_EXECUTABLE} -c safe.directory=${PROJECT_SOURCE_DIR})
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_THIS_CHECKOUT} rev-parse --show-toplevel
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE GIT_TOPLEVEL OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
    RESULT_VARIABLE GIT_TOPLEVEL_FAILED)
  # A tarball unpacked inside some other checkout must not take that checkout's commit.
  if(NOT GIT_TOPLEVEL_FAILED AND GIT_TOPLEVEL)
    file(REAL_PATH "${GIT_TOPLEVEL}" GIT_TOPLEVEL)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" SOURCE_REAL)
  endif()
  if(NOT GIT_TOPLEVEL_FAILED AND GIT_TOPLEVEL STREQUAL SOURCE_REAL)
    execute_process(COMMAND ${GIT_THIS_CHECKOUT} rev-parse --short HEAD
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE GIT_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
      RESULT_VARIABLE GIT_COMMIT_FAILED)
    if(NOT GIT_COMMIT_FAILED AND GIT_COMMIT)
      set(HOPSTACK_COMMIT ${GIT_COMMIT})
    endif()
    # HEAD's log grows with every commit and checkout, so the build configures again then and
    # the commit it reports stays the one built.
    execute_process(
      COMMAND ${GIT_THIS_CHECKOUT} rev-parse --path-format=absolute --git-path logs/HEAD
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE GIT_HEAD_LOG OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(GIT_HEAD_LOG AND EXISTS "${GIT_HEAD_LOG}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${GIT_HEAD_LOG}")
    endif()
  endif()
endif()
message(STATUS "hopstack ${PROJECT_VERSION} (${HOPSTACK_COMMIT})")
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildStamp.h.in
  ${CMAKE_BINARY_DIR}/generated/engine/platform/BuildStamp.h @ONLY)
