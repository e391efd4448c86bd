# GLM and nlohmann-json for the wasm build, from the host's Debian packages. They are header-only,
# so the wasm compiler can use them as they are; a folder of links keeps the host's other headers
# (glibc's, which would clash with emscripten's libc) off the include path.
set(FS_HOST_INCLUDE /usr/include CACHE PATH "Where the host's glm/ and nlohmann/ headers are")
set(fs_host_links ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${fs_host_links})
foreach(lib glm nlohmann)
  if(NOT EXISTS ${FS_HOST_INCLUDE}/${lib})
    message(FATAL_ERROR "web build: ${FS_HOST_INCLUDE}/${lib} is missing (scripts/ensure-deps.sh installs it)")
  endif()
  if(NOT EXISTS ${fs_host_links}/${lib})
    file(CREATE_LINK ${FS_HOST_INCLUDE}/${lib} ${fs_host_links}/${lib} SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${fs_host_links})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${fs_host_links})
