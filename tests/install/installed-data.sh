#!/usr/bin/env bash
# An installed game reads the data installed with it, wherever the installed tree is moved, and
# never the checkout it was built from. Usage: installed-data.sh BUILD_DIR INSTALLED_DATA_DIR
set -euo pipefail
build="$1"
configured="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
game="$work/moved/bin/hopstack"
scene="$work/moved/share/hopstack/scene.json"

"$game" sim --memory-store --frames 1 --summary >/dev/null
# The commands that need an audio device (or a window) run in hopstack-window, found beside it.
"$game" sounds --out "$work/sounds" >/dev/null
[ -s "$work/sounds/Jump.wav" ] || { echo "installed-data: hopstack sounds wrote no Jump.wav" >&2; exit 1; }
for file in "$work/moved/share/applications/io.github.hopstack.hopstack.desktop" \
    "$work/moved/share/metainfo/io.github.hopstack.hopstack.metainfo.xml" \
    "$work/moved/share/icons/hicolor/256x256/apps/io.github.hopstack.hopstack.png"; do
    [ -s "$file" ] || { echo "installed-data: $file was not installed" >&2; exit 1; }
done

# The installed help names the player's guide installed with it.
guide="$work/moved/share/doc/hopstack/user-guide.md"
"$game" --help | grep -qF "$guide" || {
    echo "installed-data: hopstack --help does not name $guide" >&2
    exit 1
}

# Without its own scene the moved game must fail, naming the file it looked for, rather than
# fall back to the checkout. (A game installed where this build installs to would be found
# instead, rightly: then there is nothing to tell.)
if [ -e "$configured/scene.json" ]; then
    echo "installed-data: $configured holds an installed game; not checking the fallback"
    exit 0
fi
rm "$scene"
if "$game" sim --memory-store --frames 1 2>"$work/err"; then
    echo "installed-data: the moved game played without its scene file" >&2
    exit 1
fi
grep -qF "$scene: cannot open the scene file" "$work/err" || {
    echo "installed-data: expected an error naming $scene, got: $(cat "$work/err")" >&2
    exit 1
}
