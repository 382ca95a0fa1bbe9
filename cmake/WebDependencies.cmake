# Emscripten's clang 14 has coroutines only under std::experimental, which it calls deprecated;
# engine/routine/Coroutine.h picks them on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# A broken scene file is reported by the exceptions its reader throws. WebAssembly's own
# exceptions catch them for a few kilobytes, where Emscripten's JavaScript ones cost tens.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# What the web build links instead of the desktop's system libraries: Bullet compiled from its
# source, and the header-only JSON library copied out of the build machine's include folder,
# since Emscripten looks only inside its own sysroot.
include(cmake/BulletFromSource.cmake)

set(HOPSTACK_JSON_HEADERS /usr/include/nlohmann CACHE PATH "The nlohmann JSON headers")
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(COPY ${HOPSTACK_JSON_HEADERS} DESTINATION ${WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_INCLUDE})

# The font baker runs on the build machine, so it is compiled by the machine's own compiler.
find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
