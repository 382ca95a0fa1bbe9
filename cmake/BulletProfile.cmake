# Bullet compiled with a profile of the game's own physics. Bullet's source never changes, so
# its profile, made once by the trainer build (scripts/prepare-bullet), stays good for as long
# as the source and the compiler stay the same; it is kept in a folder named after both, and the
# game's code, which changes, is never compiled with a profile that could go stale. Without a
# profile Bullet is compiled without one.
option(HOPSTACK_BULLET_TRAINER "Instrument Bullet to write its profile (the trainer build)" OFF)
if(NOT HOPSTACK_BULLET_PROFILE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()
endif()

# scripts/fetch-bullet names the source package it unpacked (its Debian version) here.
set(source_name "${HOPSTACK_BULLET_SOURCE}/../.hopstack-source")
if(NOT EXISTS "${source_name}")
  message(STATUS "Bullet: ${HOPSTACK_BULLET_SOURCE} does not say which source it is; no profile")
  return()
endif()
file(STRINGS "${source_name}" source LIMIT_COUNT 1)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} --version OUTPUT_VARIABLE compiler)
string(REGEX MATCH "^[^\n]*" compiler "${compiler}")
string(MAKE_C_IDENTIFIER "${source} ${compiler}" key)
set(HOPSTACK_BULLET_PROFILE_DIR "${HOPSTACK_BULLET_PROFILE}/${key}" CACHE INTERNAL "")
set(stamp "${HOPSTACK_BULLET_PROFILE_DIR}/trained")

# The profile's files are named after the objects' paths inside the build folder, so the
# trainer's profile fits any other build folder.
set(profile_names -fprofile-prefix-path=${CMAKE_BINARY_DIR})
if(HOPSTACK_BULLET_TRAINER)
  target_compile_options(hopstack_bullet PRIVATE
    -fprofile-generate=${HOPSTACK_BULLET_PROFILE_DIR} ${profile_names})
  target_link_options(hopstack_bullet INTERFACE -fprofile-generate)
elseif(EXISTS "${stamp}")
  # Partial training: what the trainer never ran is optimised as without a profile.
  target_compile_options(hopstack_bullet PRIVATE
    -fprofile-use=${HOPSTACK_BULLET_PROFILE_DIR} -fprofile-partial-training ${profile_names})
  get_target_property(bullet_sources hopstack_bullet SOURCES)
  set_source_files_properties(${bullet_sources} PROPERTIES OBJECT_DEPENDS "${stamp}")
  message(STATUS "Bullet: compiled with its profile ${HOPSTACK_BULLET_PROFILE_DIR}")
else()
  message(STATUS "Bullet: no profile in ${HOPSTACK_BULLET_PROFILE_DIR} (scripts/prepare-bullet "
                 "makes it); compiled without")
endif()
