#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it without installing it: unpacked into
# a read-only root, the programs run from there as an ordinary user with a fresh home; the desktop
# entry, the metainfo and the whole package go through Debian's own checkers.
# Usage: package_test.sh BUILD_DIR [CPACK]        (exit 77: skipped)
set -euo pipefail
build=$(cd "$1" && pwd)
cpack=${2:-cpack}

skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root to run the programs as the user nobody"
command -v runuser >/dev/null || skip "runuser is missing"
command -v dpkg-deb >/dev/null || skip "dpkg-deb is missing"

tmp=$(mktemp -d)
cleanup() { chmod -R u+w "$tmp" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
chmod 755 "$tmp"

echo "== cpack"
"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/out/*.deb)
dpkg-deb --field "$deb"
dpkg-deb --contents "$deb" | awk '{print $6}' >"$tmp/contents"
for f in ./usr/bin/cfg4k21 ./usr/bin/cfg4k21-cli ./usr/lib/cfg4k21/Ethernet_Update.exe \
         ./usr/share/cfg4k21/LANGUAGE/Deutsch.lng ./usr/share/cfg4k21/LANGUAGE/Italiano.bmp \
         ./usr/share/applications/com.velmorin.cfg4k21.desktop ./usr/share/metainfo/com.velmorin.cfg4k21.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/cfg4k21.png ./usr/share/icons/hicolor/128x128/apps/cfg4k21.png \
         ./usr/share/icons/hicolor/256x256/apps/cfg4k21.png ./usr/share/icons/hicolor/scalable/apps/cfg4k21.svg \
         ./usr/share/man/man1/cfg4k21-cli.1.gz ./usr/share/doc/cfg4k21/copyright; do
  grep -qx "$f" "$tmp/contents" || { echo "FAIL: the package lacks $f"; exit 1; }
done
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libqt6widgets6 libpugixml1v5 libcurl4 libc6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || { echo "FAIL: Depends lacks $lib: $depends"; exit 1; }
done

echo "== unpacked read-only, run as nobody"
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
chmod -R a-w "$root"
home="$tmp/home"
mkdir "$home"
chown nobody "$home"
as_nobody() { runuser -u nobody -- env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "$@"; }
work="$home/.local/share/cfg4k21"

version=$(as_nobody "$root/usr/bin/cfg4k21-cli" --version)
echo "$version"
grep -q "^cfg4k21-cli [0-9]" <<<"$version" || { echo "FAIL: no version line"; exit 1; }
grep -qx "Workspace: $work (per user)" <<<"$version" || { echo "FAIL: not the per-user workspace"; exit 1; }

# The configurator's first start: it is stopped once its workspace is complete (or after 60 s).
as_nobody QT_QPA_PLATFORM=offscreen "$root/usr/bin/cfg4k21" >"$tmp/gui.log" 2>&1 &
gui=$!
for _ in $(seq 600); do
  [ -f "$work/LANGUAGE/Italiano.bmp" ] && [ -d "$work/PROFINET_Catalog" ] && break
  kill -0 $gui 2>/dev/null || break
  sleep 0.1
done
sleep 0.5  # a crash right after the start would show now
if ! kill -0 $gui 2>/dev/null; then
  echo "FAIL: the configurator ended at its first start"; cat "$tmp/gui.log"; exit 1
fi
kill $gui; wait $gui 2>/dev/null || true
for d in MASTER PROJECTS LANGUAGE PROFINET_Catalog; do
  [ -d "$work/$d" ] || { echo "FAIL: $work/$d was not made"; exit 1; }
done
listed=$(cd "$work/LANGUAGE" && find . -maxdepth 1 -name '*.lng' -type f -perm -u+w -user nobody -printf '%f\n' | sort | tr '\n' ' ')
echo "languages the Options page lists: $listed"
[ "$listed" = "Deutsch.lng English.lng Italiano.lng " ] || { echo "FAIL: language files: '$listed'"; exit 1; }

echo "== desktop entry, metainfo"
desktop-file-validate "$root/usr/share/applications/com.velmorin.cfg4k21.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.velmorin.cfg4k21.metainfo.xml"

echo "== lintian"
if command -v lintian >/dev/null; then
  lintian --fail-on error --tag-display-limit 0 "$deb"
else
  echo "lintian is missing: the package was not checked by it (scripts/install-deps.sh installs it)"
fi
echo "package checks passed"
