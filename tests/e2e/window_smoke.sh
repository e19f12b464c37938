#!/usr/bin/env bash
# Windowed smoke test: starts tarmiva in a real X window under Xvfb, runs it a few seconds,
# writes a screenshot of the window and expects exit status 0.
# Usage: window_smoke.sh TARMIVA_EXE ASSETS_DIR SCRATCH_DIR
set -u
exe="$1"; assets="$2"; dir="$3"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (Debian package xvfb; scripts/setup installs it)"
  exit 77
fi
rm -rf "$dir" && mkdir -p "$dir/data"
# A real window: the X11 video driver on the virtual display, not the offscreen one.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 120 \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$exe" --assets "$assets" --data-dir "$dir/data" --window 1136x640 --frames 240 \
         --screenshot "$dir/window.png" >"$dir/stdout.txt" 2>"$dir/stderr.txt"
status=$?
cat "$dir/stderr.txt"
if [ "$status" -ne 0 ]; then
  echo "FAILED: tarmiva exited with status $status in the window"
  exit 1
fi
if [ ! -s "$dir/window.png" ]; then
  echo "FAILED: no screenshot written ($dir/window.png)"
  exit 1
fi
# A PNG of the window's size: width and height stand in the IHDR chunk.
size=$(od -An -tu1 -j16 -N8 "$dir/window.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
if [ "$size" != "1136x640" ]; then
  echo "FAILED: screenshot is $size, expected 1136x640"
  exit 1
fi
echo "window run: exit 0, screenshot $dir/window.png ($size)"

# A recorded run plays again in the window: the same final line as the recording made on the
# null renderer (five seconds of the pilot on level 1).
"$exe" --assets "$assets" --null-renderer --level 1 --difficulty 0 --autoplay --seed 2 \
       --frames 300 --record "$dir/short.replay" >"$dir/record.txt" 2>&1
recorded=$(grep '^final' "$dir/record.txt")
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 60 \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$exe" --assets "$assets" --replay "$dir/short.replay" >"$dir/replay.txt" 2>"$dir/replay-err.txt"
status=$?
cat "$dir/replay-err.txt"
replayed=$(grep '^final' "$dir/replay.txt")
if [ "$status" -ne 0 ] || [ -z "$recorded" ] || [ "$replayed" != "$recorded" ]; then
  echo "FAILED: the replay in a window (status $status) ended with '$replayed', the recording with '$recorded'"
  exit 1
fi
echo "window replay: $replayed"
