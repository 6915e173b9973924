# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC (POSIX threads); the Qt for
# Windows comes in through CMAKE_PREFIX_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VELUNAR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELUNAR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELUNAR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELUNAR_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${VELUNAR_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${VELUNAR_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "Archive indexer")

# Libraries, headers and packages only from the MinGW root and the prefixes given (the Qt for
# Windows); programs such as moc and rcc from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VELUNAR_MINGW_TRIPLET})
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Where the MinGW runtime DLLs lie, for running the programs under Wine and for packaging them.
set(VELUNAR_MINGW_RUNTIME_DIRS /usr/lib/gcc/${VELUNAR_MINGW_TRIPLET}/12-posix
    /usr/${VELUNAR_MINGW_TRIPLET}/lib)
