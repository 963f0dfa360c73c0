#!/usr/bin/env bash
# Installs what is missing, builds the program and makes the Debian package build/package/vantorix_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vantorix vantorix-core-sim vantorix_package_files
cpack --config build/CPackConfig.cmake -B build/package
ls build/package/*.deb
