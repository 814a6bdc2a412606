# Cross-compiling for another Linux machine with clang and Debian's cross
# libraries (libstdc++-12-dev-ARCH-cross), the programs run under
# qemu-user. Included by a file that sets `ceglista_triple` (such as
# aarch64-linux-gnu) and `ceglista_qemu` (such as qemu-aarch64).
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${ceglista_triple}")
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET "${ceglista_triple}")
set(CMAKE_LIBRARY_ARCHITECTURE "${ceglista_triple}")
set(CMAKE_CROSSCOMPILING_EMULATOR "${ceglista_qemu};-L;/usr/${ceglista_triple}")
