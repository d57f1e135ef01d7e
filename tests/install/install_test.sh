#!/bin/sh
# Installs the build into a scratch prefix and runs the installed viewer headless on the
# installed gallery, started from elsewhere with the gallery named on the command line; the
# desktop is told of the viewer and its art types as a file manager asks for them.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
for tool in desktop-file-validate xdg-mime gio update-mime-database update-desktop-database; do
  command -v $tool >/dev/null || { echo "no $tool: scripts/install-deps installs it"; exit 1; }
done
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/brisenview share/man/man1/brisenview.1 share/applications/brisenview.desktop \
            share/icons/hicolor/scalable/apps/brisenview.svg share/brisenview/gallery/BRI-VIEW.DSC \
            share/mime/packages/brisenview.xml share/mime/mime.cache share/applications/mimeinfo.cache; do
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

# The help and the man page name the gallery where it now lies.
"$prefix/bin/brisenview" --help | grep -qx "Example art: $prefix/share/brisenview/gallery" ||
  { echo "the help does not name the installed gallery:"; "$prefix/bin/brisenview" --help | grep Example; exit 1; }
grep -q "^\\.I $prefix/share/brisenview/gallery\$" "$prefix/share/man/man1/brisenview.1" ||
  { echo "the man page does not name the installed gallery:"; grep -A1 '^\.SH FILES' "$prefix/share/man/man1/brisenview.1"; exit 1; }

# What a file manager sees, through the desktop's own lookup (GNOME's, with no desktop running):
# the types by name in any case, an ANSI file by its first bytes, and the viewer offered for each.
desktop-file-validate "$prefix/share/applications/brisenview.desktop"
mkdir "$prefix/art"
printf 'plain words\r\n' > "$prefix/art/piece.ans"
printf '\026\001\017MENU' > "$prefix/art/MENU.AVT"
printf '\033[0;1;33mno name tells\r\n' > "$prefix/art/LOGO"
cp "$prefix/share/brisenview/gallery/AURORA.GIF" "$prefix/art/aurora.gif"
desktop() { XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$prefix/home" XDG_CURRENT_DESKTOP=GNOME "$@"; }
for expected in piece.ans=text/x-ansi MENU.AVT=text/x-avatar LOGO=text/x-ansi aurora.gif=image/gif; do
  type=$(desktop xdg-mime query filetype "$prefix/art/${expected%%=*}")
  [ "$type" = "${expected#*=}" ] || { echo "${expected%%=*} is $type, not ${expected#*=}"; exit 1; }
  grep -qx "${expected#*=}=brisenview.desktop;" "$prefix/share/applications/mimeinfo.cache" ||
    { echo "the viewer is not offered for ${expected#*=}"; exit 1; }
done

# A staged install (for a package) leaves the caches to the package manager, and its man page names
# the gallery where the package puts it.
staged=$prefix/staged
DESTDIR=$staged cmake --install "$build" --prefix /opt/brisen >/dev/null
test -f "$staged/opt/brisen/share/mime/packages/brisenview.xml" && ! test -e "$staged/opt/brisen/share/mime/mime.cache" ||
  { echo "a staged install built the MIME cache"; exit 1; }
grep -q '^\.I /opt/brisen/share/brisenview/gallery$' "$staged/opt/brisen/share/man/man1/brisenview.1" ||
  { echo "the staged man page does not name the package's gallery"; exit 1; }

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

# "Open with" as the desktop entry's command runs it: a file is shown at once, a folder listed.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/brisenview.desktop")
open_with() { BRISEN_DISPLAY=headless BRISEN_SCRIPT="$prefix/open.script" PATH="$prefix/bin:$PATH" sh -c "${exec_line%\%f}\"\$1\"" sh "$1"; }
printf 'wait 3\nshot opened\n' > "$prefix/open.script"
open_with "$prefix/art/piece.ans"
grep -q 'plain words' "$prefix/opened.txt" || { echo "Open with did not show the file:"; cat "$prefix/opened.txt"; exit 1; }
open_with "$prefix/art"
grep -q 'PIECE.ANS' "$prefix/opened.txt" || { echo "Open with did not list the folder:"; cat "$prefix/opened.txt"; exit 1; }
