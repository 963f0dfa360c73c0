#!/usr/bin/env bash
# Sets up and builds the program, starts the cash core simulator with its demo data on 127.0.0.1:8080 (unless
# something already listens there), names the demo operators and their PINs, and opens the configurator. Closing the
# window stops the simulator started here. The simulator's ledger stays in build/run/ between runs;
# `bash scripts/run.sh --reset` starts it again from the demo data.
set -euo pipefail
cd "$(dirname "$0")/.."

SIM_ARGS=()
for arg in "$@"; do
    case "$arg" in
    --reset) SIM_ARGS+=(--reset) ;;
    *)
        echo "usage: bash scripts/run.sh [--reset]" >&2
        exit 2
        ;;
    esac
done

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

SIM=./build/src/vantorix-core-sim
if ! (exec 3<>/dev/tcp/127.0.0.1/8080) 2>/dev/null; then
    mkdir -p build/run
    # The simulator's first lines name its address and the demo operators with their PINs, all written at once; they
    # are shown here before the window opens, where a newcomer looks for a PIN.
    OUT=build/run/vantorix-core-sim.out
    "$SIM" --host 127.0.0.1 --port 8080 --db build/run/vantorix-core.db "${SIM_ARGS[@]}" >"$OUT" &
    SIM_PID=$!
    for _ in $(seq 200); do
        grep -q '^listening on' "$OUT" && break
        if ! kill -0 "$SIM_PID" 2>/dev/null; then
            SIM_PID=""
            echo "run: the simulator did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    cat "$OUT"
else
    echo "run: something already listens on 127.0.0.1:8080; using it"
    [ ${#SIM_ARGS[@]} -eq 0 ] || echo "run: --reset does nothing to a simulator this script did not start" >&2
    echo "run: if it is vantorix-core-sim on its demo data, its operators (name, role, PIN) are:"
    "$SIM" --help | sed -n '/^  --seed demo:$/,/^  --seed empty:$/{/^    /p}'
fi
echo "run: to start, type the administrator's PIN into \"ПИН-код\", press \"Подключиться\", then open \"Кассы\""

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
