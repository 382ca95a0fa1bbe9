# The game's icon, drawn at build time by tools/MakeIcon.cpp on the build machine, in every size
# a desktop or a web page asks for: ${HOPSTACK_ICON_DIR}/hopstack-SIZE.png, made by the target
# hopstack_icons (part of every build, the web one too, so both ship the same picture).
set(HOPSTACK_ICON_SIZES 48 64 128 192 256 512)
set(HOPSTACK_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
if(HOPSTACK_WEB)
  set(MAKE_ICON ${CMAKE_BINARY_DIR}/host/MakeIcon)
  add_custom_command(OUTPUT ${MAKE_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${HOST_CXX} -std=c++20 -O2 -o ${MAKE_ICON} ${PROJECT_SOURCE_DIR}/tools/MakeIcon.cpp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/MakeIcon.cpp)
else()
  add_executable(MakeIcon ${PROJECT_SOURCE_DIR}/tools/MakeIcon.cpp)
  set(MAKE_ICON MakeIcon)
endif()
set(HOPSTACK_ICONS)
foreach(size IN LISTS HOPSTACK_ICON_SIZES)
  set(icon ${HOPSTACK_ICON_DIR}/hopstack-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HOPSTACK_ICON_DIR}
    COMMAND ${MAKE_ICON} ${icon} ${size}
    DEPENDS ${MAKE_ICON})
  list(APPEND HOPSTACK_ICONS ${icon})
endforeach()
add_custom_target(hopstack_icons ALL DEPENDS ${HOPSTACK_ICONS})
