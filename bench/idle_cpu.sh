#!/usr/bin/env bash
# CPU use of the game's window on screens that wait for the player, drawing only what changed
# beside drawing every frame in full (--full-redraw), and the frame rate of a full-screen
# animation. Runs under its own Xvfb; not part of `make test`.
#
#   bench/idle_cpu.sh [VORNA] [DISPLAY_NUMBER]
#
# VORNA defaults to build/release/main/vorna (else build/relwithtests, else build/debug).
# Prints one line per screen, size and mode: CPU % of one core over 10 s, three runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
vorna="${1:-}"
if [[ -z "$vorna" ]]; then
  for b in release relwithtests debug; do
    if [[ -x "$root/build/$b/main/vorna" ]]; then vorna="$root/build/$b/main/vorna"; break; fi
  done
fi
[[ -x "$vorna" ]] || { echo "no vorna binary (build one, or pass its path)" >&2; exit 2; }
display=":${2:-13}"
runs="${RUNS:-3}"
warmup="${WARMUP:-5}"
window="${WINDOW:-10}"
scenes="${SCENES:-Settings Home Game Calendar}"
sizes="${SIZES:-540x960 1080x1920}"
for tool in Xvfb xdotool; do
  command -v "$tool" > /dev/null || { echo "needs $tool" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'kill "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT
Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display"
export SDL_AUDIODRIVER=dummy
tck="$(getconf CLK_TCK)"

# utime + stime of a process, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One run: CPU % over the window, after the warm-up.
measure() {
  local scene="$1" size="$2" mode="$3" data="$work/data-$RANDOM"
  local flags=()
  [[ "$mode" == full ]] && flags+=(--full-redraw)
  "$vorna" --scene "$scene" --data-dir "$data" --seconds $((warmup + window + 2)) "${flags[@]}" \
    > "$work/run.log" 2>&1 &
  local pid=$!
  sleep 1
  if [[ "$size" != 540x960 ]]; then
    local id
    id="$(xdotool search --sync --name '^Vorna$' | head -1)"
    xdotool windowmove "$id" 0 0 windowsize "$id" "${size%x*}" "${size#*x}"
  fi
  sleep $((warmup - 1))
  # SHOTS=DIR keeps a picture of the screen measured.
  if [[ -n "${SHOTS:-}" ]] && command -v import > /dev/null; then
    mkdir -p "$SHOTS"
    import -window root "$SHOTS/$scene-$size-$mode.png" 2> /dev/null || true
  fi
  local t0 t1
  t0="$(ticks "$pid")"
  sleep "$window"
  t1="$(ticks "$pid")"
  wait "$pid" || true
  awk -v d=$((t1 - t0)) -v tck="$tck" -v w="$window" 'BEGIN { printf "%.1f", 100 * d / tck / w }'
}

printf "%-10s %-10s %-8s %s\n" screen size mode "CPU % of a core (runs)"
for scene in $scenes; do
  for size in $sizes; do
    for mode in changed full; do
      results=()
      for ((r = 0; r < runs; ++r)); do results+=("$(measure "$scene" "$size" "$mode")"); done
      printf "%-10s %-10s %-8s %s\n" "$scene" "$size" "$mode" "${results[*]}"
    done
  done
done

# A full-screen animation keeps its 60 frames a second while it moves (the window logs the rate
# of the frames run at the full rate one after another; a still moment between flights dozes).
for mode in changed full; do
  flags=()
  [[ "$mode" == full ]] && flags+=(--full-redraw)
  "$vorna" --scene "${ANIMATION:-Flyby}" --data-dir "$work/anim" --seconds 10 "${flags[@]}" > "$work/anim.log" 2>&1
  rate="$(sed -n 's/.*Render - \(.*\) s at the full rate, \(.*\) frames a second.*/\2 fps over \1 s/p' "$work/anim.log")"
  printf "%-10s %-10s %-8s %s\n" "${ANIMATION:-Flyby}" 540x960 "$mode" "${rate:-no frames at the full rate}"
done
