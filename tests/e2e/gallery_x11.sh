#!/usr/bin/env bash
# The gallery on a real X server (Xvfb), driven as a person would drive it:
#   1. the window shows exactly the pixels the same page renders headless;
#   2. a picture and a value typed with xdotool change the display form,
#      which the gallery copies to the clipboard and xclip reads back;
#   3. text put on the clipboard by xclip is pasted into the value field;
#   4. every other page, reached with Ctrl+PgDn, shows its headless pixels.
#
#   gallery_x11.sh KVGALLERY KV_X11PROBE KVFMT WORKDIR
#
# Exits 77 (CTest's "skipped", listed in the summary) when Xvfb, xdotool or
# xclip is missing, saying which; .ci/run installs them, so CI never skips.
set -euo pipefail

gallery=$1 probe=$2 kvfmt=$3 work=$4

missing=()
for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: the X11 end-to-end test needs ${missing[*]} (apt-get install xvfb xdotool xclip)"
    exit 77
fi

rm -rf "$work"
mkdir -p "$work"
pids=()
cleanup() {
    # Newest first: the programs before the server they are connected to.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Waits up to $1 tenths of a second for the command that follows to succeed.
retry() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    "$@"
}

# The page as it renders without a display: the reference for the window.
env -u DISPLAY "$gallery" --snapshot "$work/headless" >/dev/null
reference=$work/headless/01-values.png
[ -f "$reference" ] || fail "the headless run wrote no $reference"

# A server of our own on a free display number.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 number <"$work/display" || fail "Xvfb did not start (see $work/xvfb.log)"
export DISPLAY=:$number

"$gallery" >"$work/gallery.log" 2>&1 &
gallery_pid=$!
pids+=("$gallery_pid")
window=$(timeout 10 xdotool search --sync --name '^KVLB16 Gallery$' | head -n 1) ||
    fail "the gallery's window did not appear (see $work/gallery.log)"
xdotool windowfocus --sync "$window"

shot() { "$probe" shot "$window" "$work/$1.png"; }
same_as_reference() {
    shot live && "$probe" same "$work/live.png" "$reference"
}

# 1. What the window shows is the screen the platform drew. The caret
#    blinks, so the comparison is repeated until it is in its shown phase.
retry 50 same_as_reference || fail "the window does not show the headless rendering"
caption=$("$probe" pixel "$work/live.png" 400 8)
[ "$caption" != "$("$probe" pixel "$work/live.png" 400 300)" ] ||
    fail "the caption and the page have one colour: the shot shows nothing"
red_before=$("$probe" count "$work/live.png" FF0000)
[ "$red_before" -gt 0 ] || fail "the opening example's negative value is not drawn in red"

# 2. Type a picture and a value; the display form goes to the clipboard.
xdotool type --delay 15 -- '%nd#,##0.00'
xdotool key Tab
xdotool type --delay 15 -- '-9876.5'
xdotool key alt+c
expected=$("$kvfmt" format '%nd#,##0.00' -9876.5)
copied() { [ "$(xclip -o -selection clipboard)" = "$expected" ]; }
retry 30 copied || fail "the clipboard holds '$(xclip -o -selection clipboard 2>&1)', not '$expected'"
shot typed
[ "$("$probe" count "$work/typed.png" FF0000)" -eq 0 ] ||
    fail "the display form is still red after a picture without colours"

# 3. Paste what another program copied into the value field, and copy the
#    display form again.
printf '42' | xclip -selection clipboard
xdotool key alt+v ctrl+v alt+c
expected=$("$kvfmt" format '%nd#,##0.00' 42)
retry 30 copied || fail "after pasting 42 the clipboard holds '$(xclip -o -selection clipboard 2>&1)', not '$expected'"

# 4. Every other page, reached with Ctrl+PgDn, shows what it renders headless.
for reference in "$work"/headless/*.png; do
    [ "$reference" = "$work/headless/01-values.png" ] && continue
    xdotool key ctrl+Next
    retry 50 same_as_reference || fail "the window does not show $(basename "$reference") as rendered headless"
done

kill -0 "$gallery_pid" 2>/dev/null || fail "the gallery ended early (see $work/gallery.log)"
echo "PASSED: window pixels of every page, typing, copying and pasting"
