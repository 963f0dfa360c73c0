#!/usr/bin/env bash
# Sets up and builds the program, starts the cash core simulator with its demo data on 127.0.0.1:8080 (unless
# something already listens there) and opens the configurator. Closing the window stops the simulator started here.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vantorix vantorix-core-sim

SIM_PID=""
cleanup() {
    if [ -n "$SIM_PID" ]; then
        kill "$SIM_PID" 2>/dev/null || true
        wait "$SIM_PID" 2>/dev/null || true
    fi
}
trap cleanup EXIT

if ! (exec 3<>/dev/tcp/127.0.0.1/8080) 2>/dev/null; then
    mkdir -p build/run
    ./build/src/vantorix-core-sim --host 127.0.0.1 --port 8080 --db build/run/vantorix-core.db &
    SIM_PID=$!
else
    echo "run: something already listens on 127.0.0.1:8080; using it"
fi

# The demo shows the whole program: the receipt, cash operation and report pages are offered too. The settings
# file beside the executable keeps whatever else a user has put there; only this one key is set.
SETTINGS=build/src/settings.config
if [ ! -s "$SETTINGS" ]; then
    cat > "$SETTINGS" <<'JSON'
{
  "host": "127.0.0.1",
  "port": 8080,
  "HTTPScheme": "http://",
  "ShowOperationsPages": true
}
JSON
elif grep -q '"ShowOperationsPages"' "$SETTINGS"; then
    perl -0pi -e 's/("ShowOperationsPages"\s*:\s*)(true|false|[^,}\s]+)/${1}true/' "$SETTINGS"
else
    perl -0pi -e 's/\s*\}\s*\z/,\n  "ShowOperationsPages": true\n}\n/' "$SETTINGS"
fi

./build/src/vantorix
