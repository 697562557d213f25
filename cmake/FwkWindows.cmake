# Settings for the mingw-w64 cross builds. The toolchain files in
# cmake/toolchains name this file in CMAKE_PROJECT_INCLUDE, so it runs right
# after project() and before any find_package() of the project.
#
# Header-only libraries come from Debian's native packages under /usr, which a
# cross build must not search as a whole: glibc's headers there would shadow
# mingw's. A small root in the build folder shows just those libraries (by
# symbolic links), and the find commands search it besides the mingw root.
include_guard(GLOBAL)
if(CMAKE_IN_TRY_COMPILE)
  return()
endif()

# Folders under /usr/include, and CMake package folders under /usr/share/cmake
# or /usr/lib/cmake, of header-only libraries.
set(FWK_NATIVE_HEADER_DIRS nlohmann stb)
set(FWK_NATIVE_HEADER_PACKAGES nlohmann_json)

set(_fwk_native_root ${CMAKE_BINARY_DIR}/native-headers)
file(MAKE_DIRECTORY ${_fwk_native_root}/usr/include ${_fwk_native_root}/usr/share/cmake)
foreach(dir IN LISTS FWK_NATIVE_HEADER_DIRS)
  if(EXISTS /usr/include/${dir} AND NOT EXISTS ${_fwk_native_root}/usr/include/${dir})
    file(CREATE_LINK /usr/include/${dir} ${_fwk_native_root}/usr/include/${dir} SYMBOLIC)
  endif()
endforeach()
foreach(pkg IN LISTS FWK_NATIVE_HEADER_PACKAGES)
  foreach(base /usr/share/cmake /usr/lib/cmake)
    if(EXISTS ${base}/${pkg} AND NOT EXISTS ${_fwk_native_root}/usr/share/cmake/${pkg})
      # The package's own files locate the headers relative to themselves,
      # so through the link they find the folders linked above.
      file(CREATE_LINK ${base}/${pkg} ${_fwk_native_root}/usr/share/cmake/${pkg} SYMBOLIC)
    endif()
  endforeach()
endforeach()
list(APPEND CMAKE_FIND_ROOT_PATH ${_fwk_native_root})
