# s390x, a big-endian machine, with Debian's cross compiler (tools/cross-s390x.sh). The
# libraries come from Debian's s390x packages unpacked in LIRN_S390X_ROOT; everything is
# linked statically, so that qemu-s390x runs the programs and the tests without an s390x
# system around them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)

# The compiler checks build in folders of their own, which see only what is listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LIRN_S390X_ROOT)
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu ${LIRN_S390X_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest and gtest_discover_tests run every test binary through it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x)
