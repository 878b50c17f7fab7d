# Cross build for Linux on 64-bit ARM (a Raspberry Pi 3, 4 or 5 with a 64-bit system) with
# Debian's g++-aarch64-linux-gnu (`make aarch64`); tests and tools run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KORALOG_CROSS_TRIPLE aarch64-linux-gnu)
set(KORALOG_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
