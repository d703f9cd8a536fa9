# Toolchain of the 32-bit build (i386) on a 64-bit Debian machine: the host's compiler with -m32 (g++-multilib),
# the libraries of the i386 multiarch folders (qt6-base-dev:i386 and the others) and the host's own Qt tools.
#
# Floating point goes through SSE2 in double precision, as in the 64-bit build: the x87 unit's 80-bit registers
# would round sums and products differently, and the files the two builds write must be the same byte for byte.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(jdx_i386_flags "-m32 -msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "${jdx_i386_flags}")
set(CMAKE_CXX_FLAGS_INIT "${jdx_i386_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# pkg-config finds the i386 libraries' files, not the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
