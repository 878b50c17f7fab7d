# Cross build for Linux on 32-bit ARM with hardware floating point (armhf, the 32-bit
# Raspberry Pi OS) with Debian's g++-arm-linux-gnueabihf (`make armhf`); tests and tools run
# under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(KORALOG_CROSS_TRIPLE arm-linux-gnueabihf)
set(KORALOG_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
