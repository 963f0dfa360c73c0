#!/usr/bin/env bash
# Builds the Debian package from a build folder, installs it into a scratch root with dpkg -x and checks it: the
# files, Debian's own lint (lintian: no error, no warning), the desktop entry, the AppStream metadata, the declared
# dependencies, and that the installed configurator starts from a read-only program folder, keeps its settings in the
# user's configuration folder and writes nothing beside itself.
#     check_deb.sh <build folder> <version>
set -euo pipefail

BUILD=$(cd "$1" && pwd)
VERSION=$2
ARCH=$(dpkg --print-architecture)
DEB_NAME="vantorix_${VERSION}_${ARCH}.deb"

SCRATCH=$(mktemp -d)
APP_PID=""
cleanup() {
    if [ -n "$APP_PID" ]; then
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    chmod -R u+w "$SCRATCH" 2>/dev/null || true
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

fail() {
    echo "package check: $*" >&2
    exit 1
}

# --- build ---------------------------------------------------------------------------------------------------------
cpack --config "$BUILD/CPackConfig.cmake" -B "$SCRATCH/out" >"$SCRATCH/cpack.log" 2>&1 || {
    cat "$SCRATCH/cpack.log" >&2
    fail "cpack failed"
}
DEB="$SCRATCH/out/$DEB_NAME"
[ -f "$DEB" ] || fail "no $DEB_NAME among: $(ls "$SCRATCH/out")"

# --- Debian's lint -------------------------------------------------------------------------------------------------
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
# Tags of kind E (error) and W (warning) fail; I (information) and the note about running as root do not.
lintian --no-cfg "$DEB" >"$SCRATCH/lintian.log" 2>&1 || true
if grep -Eq '^[EW]: ' "$SCRATCH/lintian.log"; then
    cat "$SCRATCH/lintian.log" >&2
    fail "lintian reports errors or warnings"
fi
grep -Eq '^(internal error|Cannot|Unable)' "$SCRATCH/lintian.log" && {
    cat "$SCRATCH/lintian.log" >&2
    fail "lintian did not run"
}

# --- control data --------------------------------------------------------------------------------------------------
[ "$(dpkg-deb -f "$DEB" Package)" = vantorix ] || fail "package name"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "package version"
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for dep in libcurl4 qt6-translations-l10n libqt6widgets6 libsqlite3-0 libc6; do
    grep -Eq "(^|, )$dep( |,|$)" <<<"$DEPENDS" || fail "Depends lacks $dep: $DEPENDS"
done

# --- files ---------------------------------------------------------------------------------------------------------
ROOT="$SCRATCH/root"
dpkg -x "$DEB" "$ROOT"
for f in usr/bin/vantorix usr/bin/vantorix-cli usr/bin/vantorix-core-sim usr/libexec/vantorix/vantorix-cli-render \
    usr/share/applications/kz.vantorix.Configurator.desktop \
    usr/share/metainfo/kz.vantorix.Configurator.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/kz.vantorix.Configurator.svg \
    usr/share/icons/hicolor/256x256/apps/kz.vantorix.Configurator.png \
    usr/share/man/man1/vantorix.1.gz usr/share/man/man1/vantorix-cli.1.gz usr/share/man/man1/vantorix-core-sim.1.gz \
    usr/share/bash-completion/completions/vantorix-cli \
    usr/share/doc/vantorix/copyright usr/share/doc/vantorix/changelog.gz \
    usr/lib/systemd/user/vantorix-core-sim.service \
    usr/lib/systemd/user/vantorix-z-report.service usr/lib/systemd/user/vantorix-z-report.timer; do
    [ -f "$ROOT/$f" ] || fail "missing /$f"
done
for program in bin/vantorix bin/vantorix-cli bin/vantorix-core-sim libexec/vantorix/vantorix-cli-render; do
    [ -x "$ROOT/usr/$program" ] || fail "$program not executable"
done
# Only the document painter loads the GUI library; the tool itself starts on Qt Core alone.
objdump -p "$ROOT/usr/bin/vantorix-cli" | grep -q 'NEEDED.*libQt6Gui' && fail "vantorix-cli needs libQt6Gui"
file -b "$ROOT/usr/share/icons/hicolor/256x256/apps/kz.vantorix.Configurator.png" | grep -q "256 x 256" ||
    fail "the PNG icon is not 256 x 256"
# Nothing enables the units: no symlink in a .wants folder, no maintainer script.
[ -z "$(find "$ROOT" -path '*.wants*')" ] || fail "a systemd unit is enabled"
dpkg-deb --ctrl-tarfile "$DEB" | tar -t | grep -Eq 'postinst|prerm' && fail "maintainer scripts present"
for page in vantorix vantorix-cli vantorix-core-sim; do
    zcat "$ROOT/usr/share/man/man1/$page.1.gz" | grep -q "^\\.TH ${page^^} 1" || fail "man page of $page"
done
# The fonts' licence must travel with them: its full text, not a mere name.
grep -q 'SIL OPEN FONT LICENSE Version 1.1' "$ROOT/usr/share/doc/vantorix/copyright" || fail "copyright lacks the OFL"
grep -q 'OnCalendar=\*-\*-\* 23:50:00' "$ROOT/usr/lib/systemd/user/vantorix-z-report.timer" || fail "Z report timer"

desktop-file-validate "$ROOT/usr/share/applications/kz.vantorix.Configurator.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/kz.vantorix.Configurator.metainfo.xml" || fail "metainfo"

# --- the installed programs ----------------------------------------------------------------------------------------
"$ROOT/usr/bin/vantorix" --version | grep -qx "vantorix $VERSION" || fail "vantorix --version"
"$ROOT/usr/bin/vantorix" --help | grep -q -- "--version" || fail "vantorix --help"
"$ROOT/usr/bin/vantorix-core-sim" --help | grep -q -- "--db" || fail "vantorix-core-sim --help"
"$ROOT/usr/bin/vantorix-cli" --help | grep -q -- "z-report" || fail "vantorix-cli --help"

# The program folder read-only as a package leaves it. Permission bits do not hold for root, so as root the
# configurator runs as nobody; either way it must not be able to write beside itself.
HOME_DIR="$SCRATCH/home"
mkdir -p "$HOME_DIR/config" "$HOME_DIR/cache" "$HOME_DIR/data" "$HOME_DIR/runtime"
chmod 0700 "$HOME_DIR/runtime"
chmod -R a-w "$ROOT/usr"
RUN=()
if [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$HOME_DIR"
    chmod 0755 "$SCRATCH"
    RUN=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
BEFORE=$(cd "$ROOT/usr/bin" && ls -A)

env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 HOME="$HOME_DIR" \
    XDG_CONFIG_HOME="$HOME_DIR/config" XDG_CACHE_HOME="$HOME_DIR/cache" XDG_DATA_HOME="$HOME_DIR/data" \
    XDG_RUNTIME_DIR="$HOME_DIR/runtime" \
    "${RUN[@]}" "$ROOT/usr/bin/vantorix" >"$SCRATCH/app.log" 2>&1 &
APP_PID=$!

SETTINGS="$HOME_DIR/config/vantorix/settings.config"
for _ in $(seq 1 300); do
    [ -s "$SETTINGS" ] && break
    kill -0 "$APP_PID" 2>/dev/null || {
        cat "$SCRATCH/app.log" >&2
        fail "the installed configurator ended at start"
    }
    sleep 0.1
done
[ -s "$SETTINGS" ] || {
    cat "$SCRATCH/app.log" >&2
    fail "no settings file in the user's configuration folder"
}
grep -q '"host"' "$SETTINGS" || fail "settings file without host"
[ -d "$HOME_DIR/cache/vantorix" ] || fail "no scratch folder in the user's cache"
kill -0 "$APP_PID" 2>/dev/null || fail "the installed configurator did not keep running"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""

[ "$(cd "$ROOT/usr/bin" && ls -A)" = "$BEFORE" ] || fail "files written beside the executable: $(ls -A "$ROOT/usr/bin")"
echo "package check: $DEB_NAME ok"
