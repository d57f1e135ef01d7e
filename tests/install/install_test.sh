#!/bin/sh
# Installs the build into a scratch prefix and runs the installed viewer headless on the
# installed gallery, started from elsewhere with the gallery named on the command line.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/brisenview share/man/man1/brisenview.1 share/applications/brisenview.desktop \
            share/icons/hicolor/scalable/apps/brisenview.svg share/brisenview/gallery/BRI-VIEW.DSC; do
  test -f "$prefix/$file" || { echo "not installed: $file"; exit 1; }
done
# The splash programs, where this build has them, with their man pages.
for program in gifloader modloader; do
  if [ -x "$build/$program/$program" ]; then
    for file in bin/$program share/man/man1/$program.1; do
      test -f "$prefix/$file" || { echo "not installed: $file"; exit 1; }
    done
    "$prefix/bin/$program" --version | grep -q "^$program (BrisenView) "
  fi
done
"$prefix/bin/brisenview" --version | grep -q '^brisenview (BrisenView) '
# Each installed program carries the description record of its build behind its image.
for program in viewer/brisenview gifloader/gifloader modloader/modloader; do
  [ -x "$build/$program" ] || continue
  installed="$prefix/bin/${program#*/}"
  [ "$(tail -c 129 "$installed" | od -An -tx1)" = "$(tail -c 129 "$build/$program" | od -An -tx1)" ] &&
    tail -c 128 "$installed" | head -c 7 | grep -q '^SAUCE00$' || { echo "no SAUCE record: $installed"; exit 1; }
done

# The window module beside the programs, which find it from where they are installed: a window on
# SDL's dummy driver opens (the program then waits in it until ended).
if [ -f "$build/platform/brisen-window.so" ]; then
  find "$prefix" -name brisen-window.so | grep -q . || { echo "not installed: brisen-window.so"; exit 1; }
  BRISEN_DISPLAY=window SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s TERM 3 "$prefix/bin/brisenview" \
    2> "$prefix/window.err" || true
  if grep -q . "$prefix/window.err"; then echo "the installed viewer opened no window:"; cat "$prefix/window.err"; exit 1; fi
fi

printf 'wait 5\nshot menu\nkey Down\nkey Down\nkey Down\nwait 1\nshot down\n' > "$prefix/look.script"
cd /
BRISEN_DISPLAY=headless BRISEN_SCRIPT="$prefix/look.script" "$prefix/bin/brisenview" "$prefix/share/brisenview/gallery"
grep -q 'MINIS\\' "$prefix/menu.txt" || { echo "the gallery is not listed:"; cat "$prefix/menu.txt"; exit 1; }
grep -q 'BRISEN.ANS' "$prefix/down.txt" || { echo "the gallery's art is not listed:"; cat "$prefix/down.txt"; exit 1; }
