# What the ARM Linux cross builds share (cmake/aarch64-linux-gnu.cmake,
# cmake/arm-linux-gnueabihf.cmake): Debian's cross compiler for KORALOG_CROSS_TRIPLE, the
# target's libraries (ncurses, GoogleTest) from Debian's multiarch folders, a static link, and
# the programs and tests run under qemu-user (KORALOG_CROSS_QEMU), not through a binfmt
# registration of the machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${KORALOG_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KORALOG_CROSS_TRIPLE}-g++)
# Multiarch: the target's libraries are in /usr/lib/<triple>, its headers in /usr/include and
# /usr/include/<triple>, where the cross compiler looks; host programs stay the host's.
set(CMAKE_LIBRARY_ARCHITECTURE ${KORALOG_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${KORALOG_CROSS_TRIPLE} /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Threads started by a dynamically linked program hang under this qemu-user; a static program
# runs, and needs no target libraries at run time (so no -L for qemu).
set(KORALOG_STATIC ON CACHE BOOL "Link the programs statically")
set(CMAKE_CROSSCOMPILING_EMULATOR ${KORALOG_CROSS_QEMU})
# pkg-config (which FindCurses asks) reads the target's .pc files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${KORALOG_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
