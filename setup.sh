#!/bin/sh
# Installs what the game needs on Debian 12 (as root), then configures and builds it in build/.
set -e
cd "$(dirname "$0")"
apt-get update
apt-get install -y --no-install-recommends \
    g++ cmake ninja-build pkg-config python3 \
    libsdl2-dev libsdl2-image-dev libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0 \
    libopenal-dev libopenal1 libvorbis-dev libogg-dev libdeflate-dev \
    libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev \
    clang libclang-rt-14-dev clang-format \
    python3-pil python3-numpy python3-mido librsvg2-bin fonts-dejavu-core fonts-ipafont-gothic \
    sox vorbis-tools fluidsynth fluid-soundfont-gm
# Warnings are errors where CI builds.
werror=OFF
if [ -n "$CI" ]; then werror=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKARO_WERROR=$werror
cmake --build build
