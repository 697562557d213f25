# What both Windows cross builds share; the toolchain file of each machine sets
# CMAKE_SYSTEM_PROCESSOR and FWK_MINGW_TRIPLE, then includes this. The -posix
# compilers are used because only they provide std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${FWK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FWK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FWK_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${FWK_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${FWK_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${FWK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Makes Debian's header-only libraries visible to the cross build.
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/../FwkWindows.cmake)

# Every binary carries its own C and C++ runtime, so a DLL or program needs
# nothing beyond the system DLLs of a stock Windows installation.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
