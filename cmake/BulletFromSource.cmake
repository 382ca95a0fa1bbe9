# Bullet compiled from its three all-in-one sources (Debian's source package, fetched by
# scripts/fetch-bullet) into a static library: the web build's Bullet, and the desktop release
# build's in place of the system's shared one: called directly rather than through the PLT, and
# compiled with its own profile (cmake/BulletProfile.cmake).
if(NOT EXISTS "${HOPSTACK_BULLET_SOURCE}/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "HOPSTACK_BULLET_SOURCE=${HOPSTACK_BULLET_SOURCE} has no Bullet sources "
                      "(scripts/fetch-bullet fetches them)")
endif()
add_library(hopstack_bullet STATIC
  ${HOPSTACK_BULLET_SOURCE}/btLinearMathAll.cpp
  ${HOPSTACK_BULLET_SOURCE}/btBulletCollisionAll.cpp
  ${HOPSTACK_BULLET_SOURCE}/btBulletDynamicsAll.cpp)
# Bullet's own warnings are not ours to fix; its headers are included as system headers.
target_compile_options(hopstack_bullet PRIVATE -w)
target_include_directories(hopstack_bullet SYSTEM PUBLIC ${HOPSTACK_BULLET_SOURCE})
add_library(PkgConfig::BULLET ALIAS hopstack_bullet)
