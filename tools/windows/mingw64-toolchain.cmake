# Cross-building the program for 64-bit Windows with Debian's MinGW-w64 and the
# Qt that tools/windows/build-qt.sh builds:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw64-toolchain.cmake
# QT_WIN_PREFIX (a cache variable, or the environment variable of that name)
# says where that Qt is. Test programs and programs run during the build are
# run under Wine (tools/windows/wine-run.sh), with a Wine prefix of their own
# in the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The compilers with POSIX threads: Qt and the program use std::thread.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT QT_WIN_PREFIX)
    if(DEFINED ENV{QT_WIN_PREFIX})
        set(QT_WIN_PREFIX "$ENV{QT_WIN_PREFIX}")
    else()
        set(QT_WIN_PREFIX "$ENV{HOME}/.cache/computer-architecture/qt5-mingw64")
    endif()
endif()
set(QT_WIN_PREFIX "${QT_WIN_PREFIX}" CACHE PATH "Qt 5.15 built for Windows by tools/windows/build-qt.sh")

# Libraries, headers and CMake packages for Windows only; programs (Qt's moc,
# rcc and uic among them) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${QT_WIN_PREFIX}")
set(CMAKE_PREFIX_PATH "${QT_WIN_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Qt's translation tools are programs of the build machine too (Debian's
# qttools5-dev), and so is Qt's own translation they take texts from.
set(Qt5LinguistTools_DIR /usr/lib/x86_64-linux-gnu/cmake/Qt5LinguistTools CACHE PATH
    "Qt 5's translation tools of the build machine")

set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;--prefix;${CMAKE_BINARY_DIR}/wine;--qt;${QT_WIN_PREFIX}")
