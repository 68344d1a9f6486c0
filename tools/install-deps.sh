#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those that are missing), in three groups:
#   run    what the built game needs at run time: Mesa's GL drivers and the fonts it draws with;
#   build  the compiler, CMake and the libraries the game is built on;
#   test   what only the test command needs: GoogleTest, Xvfb and Mesa's software renderer
#          (llvmpipe) for the window tests and busline-bench's start-up figures, clang and its
#          runtime libraries (libFuzzer, the sanitizers) for the fuzz targets, clang-format for the
#          format check, the desktop's validators for the installed desktop entry and metainfo,
#          setpriv (util-linux) to run the store's read-only test as an unprivileged user, and xdotool,
#          with which busline-bench minimises the game's window.
# help2man is a build package: the install writes the manual page from --help. CMakeLists.txt names the
# oldest version of each library it needs in its find_package calls; Bullet's find module reports no
# version, so here: libbullet-dev 2.88 or newer (Debian 12 has 3.24).
# With no arguments all three groups are installed; ./tools/play.sh asks for run and build only.
set -euo pipefail

RUN_PACKAGES=(libgl1-mesa-dri fonts-dejavu-core)
BUILD_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config help2man
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libbullet-dev libsqlite3-dev
  libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev libfmt-dev libspdlog-dev libfontconfig-dev
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev
  xvfb xauth
  clang libclang-rt-dev clang-format
  desktop-file-utils appstream util-linux xdotool
)

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(run build test)
wanted=()
for g in "${groups[@]}"; do
  case "$g" in
    run) wanted+=("${RUN_PACKAGES[@]}") ;;
    build) wanted+=("${BUILD_PACKAGES[@]}") ;;
    test) wanted+=("${TEST_PACKAGES[@]}") ;;
    *)
      echo "install-deps.sh: unknown group '$g' (run, build, test)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# sudo resets the environment: the frontend setting is passed on as one of apt-get's own variables.
APT=(env DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root, or install sudo, to install them." >&2
    exit 1
  fi
  APT=(sudo "${APT[@]}")
fi
echo "Installing: ${missing[*]}"
"${APT[@]}" update
"${APT[@]}" install -y --no-install-recommends "${missing[@]}"
