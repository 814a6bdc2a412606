# IBM Z Linux, a big-endian machine.
set(ceglista_triple s390x-linux-gnu)
set(ceglista_qemu qemu-s390x)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
