# Emscripten's clang 14 has coroutines only under std::experimental, which it calls deprecated;
# engine/routine/Coroutine.h picks them on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# A broken scene file is reported by the exceptions its reader throws. WebAssembly's own
# exceptions catch them for a few kilobytes, where Emscripten's JavaScript ones cost tens.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# What the web build links instead of the desktop's system libraries: Bullet compiled from its
# three all-in-one sources (from Debian's source package, fetched by scripts/build-web), and the
# header-only JSON library copied out of the build machine's include folder, since Emscripten
# looks only inside its own sysroot.
set(HOPSTACK_BULLET_SOURCE "" CACHE PATH "The src folder of Debian's bullet source package")
if(NOT EXISTS "${HOPSTACK_BULLET_SOURCE}/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "HOPSTACK_BULLET_SOURCE=${HOPSTACK_BULLET_SOURCE} has no Bullet sources "
                      "(scripts/build-web fetches them)")
endif()
add_library(hopstack_bullet STATIC
  ${HOPSTACK_BULLET_SOURCE}/btLinearMathAll.cpp
  ${HOPSTACK_BULLET_SOURCE}/btBulletCollisionAll.cpp
  ${HOPSTACK_BULLET_SOURCE}/btBulletDynamicsAll.cpp)
# Bullet's own warnings are not ours to fix; its headers are included as system headers.
target_compile_options(hopstack_bullet PRIVATE -w)
target_include_directories(hopstack_bullet SYSTEM PUBLIC ${HOPSTACK_BULLET_SOURCE})
add_library(PkgConfig::BULLET ALIAS hopstack_bullet)

set(HOPSTACK_JSON_HEADERS /usr/include/nlohmann CACHE PATH "The nlohmann JSON headers")
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(COPY ${HOPSTACK_JSON_HEADERS} DESTINATION ${WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_INCLUDE})

# The font baker runs on the build machine, so it is compiled by the machine's own compiler.
find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
