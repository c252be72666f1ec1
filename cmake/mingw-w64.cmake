# The Windows x64 cross build on Debian: mingw-w64's compilers of the posix thread model (the
# win32 model has no std::mutex or std::future). Qt's own toolchain file (qt.toolchain.cmake
# in the Windows Qt) loads this one through QT_CHAINLOAD_TOOLCHAIN_FILE; scripts/windows-build.sh
# sets both.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Libraries and headers from the mingw sysroot (Qt's toolchain file adds the Windows Qt), the
# programs (moc, rcc, uic of Debian's Qt, gzip, makensis) from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
