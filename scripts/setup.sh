#!/usr/bin/env bash
# Installs what the project needs from Debian's packages. Idempotent: does nothing when all is present.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config git clang-format ccache
    clang-16 libclang-rt-16-dev
    qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
    libcurl4-openssl-dev nlohmann-json3-dev libqrencode-dev libsqlite3-dev libcpp-httplib-dev libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    openssl curl
    zbar-tools poppler-utils cups cups-bsd printer-driver-cups-pdf
    fonts-dejavu-core xvfb xauth woff2
    dpkg-dev file desktop-file-utils appstream lintian
    hunspell hunspell-kk hunspell-ru python3
    clang-16 libclang-rt-16-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

# Node.js may come from elsewhere than Debian (its own npm beside it); only add Debian's when none is there.
if ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
    SUDO=""
    if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
    echo "setup: installing ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
