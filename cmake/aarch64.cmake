# 64-bit ARM Linux.
set(ceglista_triple aarch64-linux-gnu)
set(ceglista_qemu qemu-aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
