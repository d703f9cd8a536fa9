# Sourced by the project's scripts: installs the Debian packages the build and the tests need; with the argument
# i386 also those of the 32-bit build, and makes sure that 32-bit programs run on this machine. The drawing tests
# rasterise the vector outputs with rsvg-convert (librsvg2-bin) and pdftoppm (poppler-utils); the test command
# compiles the tree with clang as well (clang).
# As root it runs apt-get; otherwise it prints the line to run and fails.

# openbox: the window manager beside the private X server of the X-server tests, whose own connection to the
# server needs libxcb1-dev.
# qt6-translations-l10n: the texts of Qt's own dialogs in the module's languages (data only; the 32-bit build reads
# the same files).
# exfat-fuse, exfatprogs: the tests that save on an exFAT stick (an image on a loop device, mounted through FUSE; run
# as root only, skipped elsewhere).
# ntfs-3g: the tests that save on an NTFS stick (its driver through FUSE and mkfs.ntfs; alike).
# fusefat, dosfstools: the tests that save on a FAT stick (its driver through FUSE and mkfs.vfat; alike).
JDX_PACKAGES="g++ clang cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev \
qt6-svg-dev qt6-translations-l10n libgl-dev libjpeg62-turbo-dev fonts-dejavu-core xvfb xauth librsvg2-bin \
poppler-utils libxml2-utils openbox libxcb1-dev exfat-fuse exfatprogs ntfs-3g fusefat dosfstools"
# The 32-bit build: the compiler's 32-bit libraries and the i386 forms of the libraries above (the Qt tools of the
# host serve it); qemu-user-static runs its programs where the kernel has no 32-bit support (see jdx_enable_i386).
JDX_PACKAGES_I386="g++-multilib libgtest-dev:i386 libgmock-dev:i386 qt6-base-dev:i386 qt6-svg-dev:i386 \
libgl-dev:i386 libjpeg62-turbo-dev:i386 libxcb1-dev:i386 qemu-user-static"

jdx_install_deps() {
  local missing="" wanted=$JDX_PACKAGES
  [ "${1:-}" = i386 ] && wanted="$wanted $JDX_PACKAGES_I386"
  for p in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "missing packages; run as root:" >&2
      [ "${1:-}" != i386 ] || echo "  dpkg --add-architecture i386" >&2
      echo "  apt-get update && apt-get install -y$missing" >&2
      return 1
    fi
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    [ "${1:-}" != i386 ] || dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing
  fi
  [ "${1:-}" != i386 ] || jdx_enable_i386
}

# A kernel built or booted without 32-bit support cannot start i386 programs itself: the binary format handler of
# the kernel then hands them to the user-mode emulator (flag F: the emulator is opened now, so that it also serves
# programs started in other mount namespaces). Nothing is changed where they already run.
jdx_enable_i386() {
  /lib/ld-linux.so.2 --version >/dev/null 2>&1 && return 0
  local formats=/proc/sys/fs/binfmt_misc
  if [ "$(id -u)" -ne 0 ]; then
    echo "32-bit programs do not run here; as root, register qemu-i386-static for them in $formats" >&2
    return 1
  fi
  [ -e "$formats/register" ] || mount -t binfmt_misc binfmt_misc "$formats"
  [ -e "$formats/qemu-i386" ] && echo -1 >"$formats/qemu-i386"
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:'\
'\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
    >"$formats/register"
  /lib/ld-linux.so.2 --version >/dev/null 2>&1 || { echo "32-bit programs still do not run" >&2; return 1; }
}
