#!/usr/bin/env bash
# The whole road in a real X window: starts a virtual screen with a small window manager, starts
# the built program in a fresh program folder with a fresh home, and walks it as a user does, with
# key presses and clicks only, from the first start to the exported package. The written package is
# then compared with the expected files beside this script. Each window is kept as a screenshot in
# BUILD/window-road; a failing step is named and the screen of that moment kept as failed.png.
#
# Usage: tests/window/road.sh BUILD_FOLDER
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: road.sh BUILD_FOLDER}" && pwd)"
out="$build/window-road"
program="$build/darvenk"

step="setting up"
# Only the virtual screen started here is used, never the caller's.
unset DISPLAY
pids=()
cleanup() {
  local p
  for ((p = ${#pids[@]} - 1; p >= 0; p--)); do
    kill "${pids[p]}" 2>/dev/null || true
    wait "${pids[p]}" 2>/dev/null || true
  done
}
trap cleanup EXIT

fail() {
  echo "window road: step \"$step\" failed: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    import -display "$DISPLAY" -window root "$out/failed.png" 2>/dev/null &&
      echo "window road: the screen of that moment is $out/failed.png" >&2
  fi
  if [ -f "$out/prog/DVL.txt" ]; then
    echo "window road: the program's last log lines:" >&2
    log_text | tail -n 8 | sed 's/^/  /' >&2
  fi
  exit 1
}

# The program's log as UTF-8 lines, whatever the file's encoding.
log_text() {
  local f="$out/prog/DVL.txt"
  [ -f "$f" ] || return 0
  if head -c 2 "$f" | cmp -s - <(printf '\xff\xfe'); then
    iconv -f UTF-16 -t UTF-8 "$f" | tr -d '\r'
  else
    tr -d '\r' <"$f"
  fi
}

# Waits until a line holding TEXT (a fixed text) follows the lines the log held at the last
# wait, at most SECONDS.
log_seen=0
wait_log() {
  local text="$1" seconds="${2:-20}" i n
  for ((i = 0; i < seconds * 10; i++)); do
    n="$(log_text | tail -n +$((log_seen + 1)) | grep -nF -- "$text" | head -n 1 | cut -d: -f1)"
    if [ -n "$n" ]; then
      log_seen=$((log_seen + n))
      return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended while waiting for the log line \"$text\""
    sleep 0.1
  done
  fail "no log line \"$text\" within ${seconds}s"
}

# Prints the id of the shown window titled exactly TITLE that is none of the ids after it,
# waiting at most 20 seconds.
wait_window() {
  local title="$1" i id
  shift
  for ((i = 0; i < 200; i++)); do
    for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
      case " $* " in *" $id "*) ;; *)
        echo "$id"
        return 0
        ;;
      esac
    done
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended while waiting for the window \"$title\""
    sleep 0.1
  done
  fail "no window \"$title\" shown within 20s"
}

# Waits until the window ID is no longer shown.
wait_gone() {
  local id="$1" i
  for ((i = 0; i < 200; i++)); do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id" || return 0
    sleep 0.1
  done
  fail "the window $id is still shown after 20s"
}

# Gives the window the keyboard, as a click on its title bar would.
activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" ||
    fail "the window $1 cannot be activated"
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window $1 did not become the active window"
}

# A click at X,Y of the window's client area (pixels), with the left button or the one named.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}" || fail "cannot click at $2,$3 of window $1"
}

keys() { xdotool key --clearmodifiers --delay 40 "$@" || fail "cannot press $*"; }
# Types TEXT, a key each DELAY milliseconds. A letter that the keyboard map lacks (a Persian one
# on this screen's map) is typed through a key mapped for it a moment: the program reads that key
# after the map has changed again unless it is given time, so such a text takes a longer delay.
type_text() { xdotool type --clearmodifiers --delay "${2:-20}" -- "$1" || fail "cannot type $1"; }

# Lets the program take in what it was given: the window's content no longer changes.
settle() {
  local id="$1" a b i
  a="$(import -window "$id" -depth 8 rgb:- 2>/dev/null | md5sum)"
  for ((i = 0; i < 20; i++)); do
    sleep 0.15
    b="$(import -window "$id" -depth 8 rgb:- 2>/dev/null | md5sum)"
    [ "$a" = "$b" ] && return 0
    a="$b"
  done
}

# A window's frame: its ancestor among the root's children, which the window manager drew.
frame_of() {
  local id parent root
  root="$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
  id="$(printf '0x%x' "$1")"
  while parent="$(xwininfo -tree -id "$id" 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')" &&
    [ -n "$parent" ] && [ "$parent" != "$root" ]; do
    id="$parent"
  done
  echo "$id"
}

# The place of a window in the stacking order as the X server keeps it, topmost first. The window
# manager's own list (_NET_CLIENT_LIST_STACKING) is written before a raise takes effect and then
# lags behind it.
stacked() { xwininfo -root -children | grep -n "^ *$(frame_of "$1") " | cut -d: -f1; }

# Keeps the window as a screenshot NAME, numbered in the order of the road; its file is $shown.
shots=0
shot() {
  settle "$1"
  shots=$((shots + 1))
  shown="$out/$(printf '%02d' $shots)-$2.png"
  import -window "$1" "$shown" || fail "cannot take the screenshot $2"
}
# The same with the window manager's frame: its title bar shows whether the title fits.
shot_framed() {
  settle "$1"
  shots=$((shots + 1))
  shown="$out/$(printf '%02d' $shots)-$2.png"
  import -window "$(frame_of "$1")" "$shown" || fail "cannot take the screenshot $2"
}
# The place and size of a window on the screen: "X Y WIDTH HEIGHT".
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# The screen over the window's frame, with what lies above it there (a pop-up menu).
shot_screen() {
  local x y w h
  sleep 0.5
  read -r x y w h <<<"$(geometry_of "$(frame_of "$1")")"
  local geometry="${w}x${h}+${x}+${y}"
  shots=$((shots + 1))
  shown="$out/$(printf '%02d' $shots)-$2.png"
  import -window root -crop "$geometry" +repage "$shown" || fail "cannot take the screenshot $2"
}

# --- the virtual screen -------------------------------------------------------------------------

for tool in Xvfb xdotool icewm import iconv xprop xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup --window installs it)"
done
[ -x "$program" ] || fail "no program at $program: build it first"

rm -rf "$out"
mkdir -p "$out/prog" "$out/home" "$out/run"
chmod 700 "$out/run"

step="starting Xvfb"
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$out/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for ((i = 0; i < 100; i++)); do
  [ -s "$out/display" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || fail "Xvfb ended at its start: $(tail -n 3 "$out/xvfb.log")"
  sleep 0.1
done
[ -s "$out/display" ] || fail "Xvfb named no display within 10s: $(tail -n 3 "$out/xvfb.log")"
DISPLAY=":$(head -n 1 "$out/display")"
export DISPLAY
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/run"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

step="starting the window manager"
icewm >"$out/icewm.log" 2>&1 &
pids+=($!)
for ((i = 0; i < 100; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "${pids[1]}" 2>/dev/null || fail "icewm ended at its start: $(tail -n 3 "$out/icewm.log")"
  sleep 0.1
done

# --- a fresh program folder ---------------------------------------------------------------------

step="making a fresh program folder"
cp "$program" "$out/prog/darvenk" || fail "cannot copy the program"
cp -r "$(dirname "$program")/Resources" "$out/prog/Resources" || fail "cannot copy Resources"
cp -r "$here/Texts" "$out/prog/Texts" || fail "cannot copy the input texts"
# The picture the author puts into a text, kept beside the program.
cp "$here/Road.jpg" "$out/prog/Road.jpg" || fail "cannot copy the picture"

step="starting the program"
(cd "$out/home" && exec "$out/prog/darvenk") >"$out/program.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
main="$(wait_window Darvenk)" || exit 1
shot "$main" main

# --- the main window: the input texts folder and Next -------------------------------------------

step="naming the input texts folder"
activate "$main"
# The input texts box has the keyboard at the start, its whole text selected.
type_text "Texts"
step="Next"
# The places of controls below are their places in their windows, in pixels.
click "$main" 155 524 # Next
format="$(wait_window "Format data")" || exit 1
wait_log "Geting files in the directory..."
shot "$format" format

# --- both windows side by side ------------------------------------------------------------------

step="the Format data window beside the main window"
# A window of its own: no owner that the window manager would keep it above, no task-bar button,
# and a border that can be resized, minimised and maximised.
transient="$(xprop -id "$format" WM_TRANSIENT_FOR 2>&1)"
case "$transient" in *"window id"*) fail "the Format data window is transient for a window: $transient" ;; esac
xprop -id "$format" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the Format data window has a task-bar button of its own"
allowed="$(xprop -id "$format" _NET_WM_ALLOWED_ACTIONS)"
for action in RESIZE MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
  case "$allowed" in *"_NET_WM_ACTION_$action"*) ;; *) fail "the Format data window cannot $action: $allowed" ;; esac
done
# Activated, a window comes above the other.
comes_above() {
  local top="$1" under="$2" what="$3" i
  activate "$top"
  for ((i = 0; i < 50; i++)); do
    [ "$(stacked "$top")" -lt "$(stacked "$under")" ] 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the activated $what stays under the other: $(xwininfo -root -children | grep -F Frame)"
}
comes_above "$main" "$format" "main window"
comes_above "$format" "$main" "Format data window"

# --- the Format data window: a text opened and marked -------------------------------------------

step="opening the sample text"
activate "$format"
click "$format" 732 45 # the first line of the input texts
wait_log "Opening a text file..."
# Into the working text, to its start.
click "$format" 400 400 # the working text
keys ctrl+Home
shot "$format" format-text
step="marking the collection title"
# The first line, without its line break; the empty line it leaves is deleted by hand.
keys shift+End F5
wait_log "Format number 0 clicked."
keys Delete
step="marking the identity page"
keys shift+Down shift+Down F6
wait_log "Format number 1 clicked."
step="opening a main title"
keys shift+End F1
wait_log "Format number 9 clicked."
keys Delete
step="marking the first title and its text"
keys shift+End F2
wait_log "Format number 2 clicked."
keys Delete shift+Down shift+Down shift+Down F3
wait_log "Format number 3 clicked."
step="marking the second title and its text"
keys shift+End F2
wait_log "Format number 2 clicked."
keys Delete shift+Down F3
step="closing the main title"
keys F4
wait_log "Format number 10 clicked."
step="closing a main title where none is open"
keys F4
box="$(wait_window Darvenk "$main")" || exit 1
shot_framed "$box" box-no-title-to-close
keys Return
wait_gone "$box"
shot "$format" format-marked
marked="$shown"

# --- a real desktop: the window drawn again after it was minimised and after it was covered ------

# The number of pixels in which two screenshots differ (a blinking caret is a few).
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
same_picture() {
  local n
  n="$(differing "$1" "$2")"
  [ "${n%.*}" -le 40 ] 2>/dev/null || fail "$3: $n pixels differ between $(basename "$1") and $(basename "$2")"
}

# The two windows minimise and come back together.
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
wait_state() {
  local id="$1" state="$2" what="$3" i
  for ((i = 0; i < 100; i++)); do
    [ "$(wm_state "$id")" = "$state" ] && return 0
    sleep 0.1
  done
  fail "$what is $(wm_state "$id"), not $state, after 10s"
}
step="minimising the Format data window"
xdotool windowminimize --sync "$format" || fail "cannot minimise the Format data window"
wait_state "$main" Iconic "the main window"
step="restoring the main window"
# As a click on its task bar button does; the Format data window then comes back and may take
# the keyboard.
xdotool windowactivate "$main" 2>/dev/null || fail "cannot restore the main window"
wait_state "$main" Normal "the main window"
wait_state "$format" Normal "the Format data window"
activate "$format"
shot "$format" format-restored
same_picture "$marked" "$shown" "not drawn again after restoring"

step="uncovering the Format data window"
xdotool windowmove --sync "$main" 100 150 || fail "cannot move the main window over it"
activate "$main"
settle "$main"
activate "$format"
shot "$format" format-uncovered
same_picture "$marked" "$shown" "not drawn again after uncovering"

step="the collection caption following the main window's choice"
# The caption strip of the Format data window.
caption() { convert "$1" -crop 180x16+345+16 +repage "$2"; }
caption "$marked" "$out/caption-first.png"
activate "$main"
click "$main" 98 237 # the selection combo
keys Down Return
activate "$format"
shot "$format" format-second-collection
caption "$shown" "$out/caption-second.png"
[ "$(differing "$out/caption-first.png" "$out/caption-second.png")" != 0 ] ||
  fail "the caption still names the first collection"
activate "$main"
click "$main" 98 237 # the selection combo
keys Up Return
activate "$format"
shot "$format" format-first-again
caption "$shown" "$out/caption-again.png"
same_picture "$out/caption-first.png" "$out/caption-again.png" "the caption does not name the first collection again"

# Fails unless the window's frame is centred on the screen less the task bar (within a pixel),
# waiting for the window manager's last move.
expect_centred() {
  local x y w h ax ay aw ah dx=0 dy=0 i
  for ((i = 0; i < 50; i++)); do
    read -r x y w h <<<"$(geometry_of "$(frame_of "$1")")"
    read -r ax ay aw ah <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)"
    # Twice the distance between the centre of its frame and that of the screen.
    dx=$((2 * x + w - 2 * ax - aw)) dy=$((2 * y + h - 2 * ay - ah))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && return 0
    sleep 0.1
  done
  fail "$2's frame is $((dx / 2)),$((dy / 2)) pixels off the centre of the screen"
}

# --- the Edit paragraph window: an entry edited, with an inline picture -------------------------

step="opening the second title in the Edit paragraph window"
activate "$format"
click "$format" 300 84 # the fourth line of the index list
editor="$(wait_window "Edit paragraph")" || exit 1
wait_log "Opening an Onvan..."
expect_centred "$editor" "the Edit paragraph window"
shot "$editor" editor
step="inserting an inline picture"
click "$editor" 321 214 # the text
keys ctrl+End
# The text's menu; its first item inserts a picture.
click "$editor" 200 300 3
shot_screen "$editor" editor-menu
keys Down Return
picker="$(wait_window "Select file")" || exit 1
shot "$picker" file-picker
# The file list shows the pictures of the program's folder: the one there, and OK.
click "$picker" 270 33 # the first line of the file list
shot "$picker" file-picker-chosen
click "$picker" 175 222 # OK
wait_gone "$picker"
shot "$editor" editor-picture
step="editing the title and saving the entry"
click "$editor" 500 18 # the title box
keys End
type_text " ويرايش شده" 150
shot "$editor" editor-edited
click "$editor" 321 564 # save
wait_gone "$editor"
wait_log "Editing an Onvan..."
shot "$format" format-edited

# --- make file ----------------------------------------------------------------------------------

step="make file (F12)"
activate "$format"
click "$format" 400 400 # the working text
keys F12
box="$(wait_window Darvenk "$main")" || exit 1
shot_framed "$box" box-collection-written
keys Return
wait_gone "$box"
wait_log "Payam number 4 displayed."
wait_gone "$format"
shot "$main" main-after-make-file

# --- Output with printing on --------------------------------------------------------------------

step="Output with printing on"
activate "$main"
click "$main" 272 463 # printing
click "$main" 52 524 # Output
box="$(wait_window Darvenk "$main")" || exit 1
shot_framed "$box" box-exported
keys Return
wait_gone "$box"
wait_log "Files exported."

# --- the help window: centred on the screen by its frame ----------------------------------------

step="the help window centred on the screen"
activate "$main"
click "$main" 256 524 # Help
help="$(wait_window Help)" || exit 1
expect_centred "$help" "the help window"
shot_framed "$help" help
keys alt+F4
wait_gone "$help"

# --- the end: the main window closed by the window manager ends the program ----------------------

step="closing the main window"
activate "$main"
keys alt+F4
wait_log "Darvenk ended."
for ((i = 0; i < 100; i++)); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program still runs 10s after its main window was closed"
wait "$app_pid" || fail "the program ended with status $?"

# --- the package --------------------------------------------------------------------------------

step="comparing the written package with the expected files"
"$here/compare.sh" "$here/expected" "$out/prog" || fail "the package is not the expected one"
step="reading the log"
errors="$(log_text | grep -F "Error occurred")" && fail "the log holds errors: $errors"
echo "window road: passed; screenshots in $out"
