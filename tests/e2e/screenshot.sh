#!/usr/bin/env bash
# Starts the program under a virtual X server with its port linked to the simulator and saves
# a screenshot of the window, to compare by eye with the window's layout.
# usage: screenshot.sh VELMORA VELMORA_SIM STARTUP.KRC OUTPUT.png
set -euo pipefail
program=$1 simulator=$2 startup=$3 output=$4
work=$(mktemp -d)
trap 'kill "${sim_pid:-}" "${app_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME/Velmora" "$(dirname "$output")"
cp "$startup" "$XDG_CONFIG_HOME/Velmora/Startup.KRC"
"$simulator" --link "$XDG_CONFIG_HOME/Velmora/COM1" >"$work/sim.log" </dev/null &
sim_pid=$!
for _ in $(seq 50); do grep -q '^PTY ' "$work/sim.log" && break; sleep 0.1; done
"$program" &
app_pid=$!
sleep 6  # past the splash and the first readings
import -window root "$output"
kill -TERM "$app_pid"
wait "$app_pid"
# The picture holds the whole window.
read -r width height < <(identify -format '%w %h\n' "$output")
(( width >= 1020 && height >= 693 ))
echo "screenshot: $output (${width}x${height})"
