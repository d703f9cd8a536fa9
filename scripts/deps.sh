# Sourced by the project's scripts: installs the Debian packages the build and the tests need.
# As root it runs apt-get; otherwise it prints the line to run and fails.

JDX_PACKAGES="g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-svg-dev \
libgl-dev libjpeg62-turbo-dev fonts-dejavu-core xvfb xauth"

jdx_install_deps() {
  local missing=""
  for p in $JDX_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing
  else
    echo "missing packages; run as root:" >&2
    echo "  apt-get update && apt-get install -y$missing" >&2
    return 1
  fi
}
