#!/usr/bin/env bash
# Renews the README's pictures in docs/images/ from the program itself: builds the picture tool
# (tests/pictures/readme_pictures.cpp), which starts the simulator on fresh demo data, opens the configurator on the
# offscreen platform, connects as the administrator, opens "Кассы" and issues a receipt, and grabs the window and the
# receipt's viewer. Run it after a change to the looks and commit the pictures with that change.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target readme_pictures vantorix-core-sim

mkdir -p docs/images
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ./build/tests/readme_pictures docs/images
