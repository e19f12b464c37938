#!/usr/bin/env bash
# Desktop install check: `cmake --install` into a scratch prefix puts the binary, the assets,
# the .desktop entry and the icon there, and the installed binary (started from another
# folder, with no asset hint) finds its assets and runs a level headless.
# Usage: install_check.sh BUILD_DIR SCRATCH_DIR
set -u
build="$1"; dir="$2"
rm -rf "$dir" && mkdir -p "$dir/data"
prefix="$dir/prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$dir/install.txt" 2>&1; then
  cat "$dir/install.txt"; echo "FAILED: cmake --install"; exit 1
fi
for f in bin/tarmiva share/tarmiva/assets/2.0/levels/groups.xml share/applications/tarmiva.desktop \
         share/icons/hicolor/scalable/apps/tarmiva.svg; do
  if [ ! -e "$prefix/$f" ]; then echo "FAILED: $prefix/$f was not installed"; exit 1; fi
done
grep -q '^Exec=tarmiva$' "$prefix/share/applications/tarmiva.desktop" || { echo "FAILED: Exec line"; exit 1; }
grep -q '^Icon=tarmiva$' "$prefix/share/applications/tarmiva.desktop" || { echo "FAILED: Icon line"; exit 1; }
cd "$dir/data"
env -u TARMIVA_ASSETS SDL_AUDIODRIVER=dummy "$prefix/bin/tarmiva" --headless --frames 200 --data-dir "$dir/data" \
  --screenshot "$dir/installed.png" >"$dir/stdout.txt" 2>"$dir/stderr.txt"
status=$?
cat "$dir/stderr.txt"
[ "$status" -eq 0 ] || { echo "FAILED: installed tarmiva exited with $status"; exit 1; }
if grep -q "no asset folder found\|asset folder" "$dir/stderr.txt"; then
  echo "FAILED: the installed binary did not find its assets"; exit 1
fi
[ -s "$dir/installed.png" ] || { echo "FAILED: no screenshot"; exit 1; }
echo "install: $prefix holds the binary, assets, desktop entry and icon; the installed binary runs"
