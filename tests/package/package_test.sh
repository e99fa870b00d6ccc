#!/usr/bin/env bash
# The Debian package as a user's machine meets it: installed with dpkg into a fresh root, its
# files where Debian puts them, its control fields, and its desktop entry and AppStream metainfo
# passing their validators.
#   package_test.sh PACKAGE_DIR VERSION SOURCE_DIR
set -uo pipefail

package_dir="$1" version="$2" source_dir="$3"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect_eq() {  # what, got, expected
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

shopt -s nullglob
debs=("$package_dir"/tessal_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one tessal_${version}_*.deb in $package_dir, found ${#debs[@]}" >&2; exit 1; }
deb="${debs[0]}"
expect_eq "file name" "$(basename "$deb")" "tessal_${version}_$(dpkg --print-architecture).deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
expect_eq Package "$(field Package)" tessal
expect_eq Version "$(field Version)" "$version"
expect_eq Architecture "$(field Architecture)" "$(dpkg --print-architecture)"
expect_eq Section "$(field Section)" games
expect_eq Priority "$(field Priority)" optional
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
description=$(field Description)
synopsis=$(head -n 1 <<<"$description")
[ -n "$synopsis" ] && [ ${#synopsis} -le 80 ] || fail "synopsis '$synopsis' is empty or longer than 80 characters"
grep -q "Every square shows how many" <<<"$description" || fail "the long description does not say what the squares show"
[ "$(grep -c '^ \.$' <<<"$description")" -ge 1 ] || fail "the long description has no paragraph break"

# Depends, as dpkg-shlibdeps computes it: every library the program loads comes from a package
# named there, with a version.
depends=$(field Depends)
dpkg-deb -x "$deb" "$work/extracted"
binary="$work/extracted/usr/games/tessal"
needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for soname in libSDL2-2.0.so.0 libpng16.so.16 libsqlite3.so.0 libc.so.6; do
  grep -qx "$soname" <<<"$needed" || fail "the program does not load $soname"
done
resolved=$(ldd "$binary" | awk '$2 == "=>" {print $1, $3}')
for soname in $needed; do
  library=$(awk -v s="$soname" '$1 == s {print $2}' <<<"$resolved")
  [ -n "$library" ] || { fail "$soname: not found by the dynamic loader"; continue; }
  owner=$(dpkg -S "$library" 2>/dev/null || dpkg -S "$(realpath "$library")" 2>/dev/null)
  owner=$(head -n 1 <<<"$owner" | cut -d: -f1)
  named=no
  IFS=',' read -ra relations <<<"$depends"
  for relation in "${relations[@]}"; do
    [[ "${relation# }" == "$owner (>= "*")" ]] && named=yes
  done
  [ "$named" = yes ] ||
    fail "$soname comes from '$owner', which Depends ($depends) does not name with a version"
done

# Every file, its owner and mode, exactly: Debian's places, nothing more.
listing=$(dpkg-deb --contents "$deb")
files=$(awk '$1 ~ /^-/ {print $1, $2, $6}' <<<"$listing" | sort)
expected="-rw-r--r-- root/root ./usr/share/applications/io.github.tessal.Tessal.desktop
-rw-r--r-- root/root ./usr/share/doc/tessal/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/tessal/copyright
-rw-r--r-- root/root ./usr/share/man/man6/tessal.6.gz
-rw-r--r-- root/root ./usr/share/metainfo/io.github.tessal.Tessal.metainfo.xml
-rwxr-xr-x root/root ./usr/games/tessal"
for size in 16 32 48 64 128 256; do
  expected+=$'\n'"-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x${size}/apps/tessal.png"
done
expect_eq "files" "$files" "$(sort <<<"$expected")"
odd_entries=$(awk '$1 !~ /^-/ && !($1 == "drwxr-xr-x" && $2 == "root/root")' <<<"$listing")
[ -z "$odd_entries" ] || fail "entries that are neither files nor root's 0755 directories: $odd_entries"

# Installed with dpkg into a fresh root: dpkg takes it and knows its files.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-depends --log=/dev/null --install "$deb" \
  >"$work/dpkg.log" 2>&1 || fail "dpkg --install: $(cat "$work/dpkg.log")"
expect_eq "dpkg status" "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status} ${Version}' tessal)" \
  "install ok installed $version"
usr="$root/usr"

# The program: stripped, and it runs.
sections=$(readelf -S --wide "$usr/games/tessal" 2>&1)
for section in .symtab .debug_info .debug_line; do
  ! grep -q " $section " <<<"$sections" || fail "the program is not stripped: it has $section"
done
expect_eq "tessal --version" "$("$usr/games/tessal" --version 2>&1)" "tessal $version"
(cd "$work" && "$usr/games/tessal" --headless --seed 1 --keys 2 --screenshot board.png) ||
  fail "a headless run of the installed program failed"
[[ "$(file -b "$work/board.png")" == "PNG image data, 320 x 200,"* ]] ||
  fail "the headless run wrote no 320x200 PNG: $(file -b "$work/board.png")"

# The desktop entry starts the program and shows its icon.
desktop="$usr/share/applications/io.github.tessal.Tessal.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
grep -qx 'Exec=tessal' "$desktop" || fail "the desktop entry does not run tessal"
grep -qx 'Icon=tessal' "$desktop" || fail "the desktop entry does not show the tessal icon"
grep -qx 'Categories=Game;LogicGame;.*' "$desktop" || fail "the desktop entry is not in Game;LogicGame;"
for size in 16 32 48 64 128 256; do
  [[ "$(file -b "$usr/share/icons/hicolor/${size}x${size}/apps/tessal.png")" == "PNG image data, $size x $size,"* ]] ||
    fail "the ${size}x${size} icon is not a ${size}x${size} PNG"
done

# The metainfo: valid, named after the desktop entry, pointing at the README's board picture.
metainfo="$usr/share/metainfo/io.github.tessal.Tessal.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
xml() { python3 -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot()
print("\n".join((e.text or "").strip() for e in r.findall(sys.argv[2])))' "$metainfo" "$1"; }
expect_eq "metainfo id" "$(xml id)" io.github.tessal.Tessal
expect_eq "launchable" "$(xml "launchable[@type='desktop-id']")" io.github.tessal.Tessal.desktop
expect_eq "categories" "$(xml categories/category | tr '\n' ';')" "Game;LogicGame;"
expect_eq "project licence" "$(xml project_license)" MIT
expect_eq "release" "$(python3 -c 'import sys, xml.etree.ElementTree as t
print(t.parse(sys.argv[1]).getroot().find("releases/release").get("version"))' "$metainfo")" "$version"
[ -n "$(python3 -c 'import sys, xml.etree.ElementTree as t
print(t.parse(sys.argv[1]).getroot().find("content_rating[@type=\"oars-1.1\"]"))' "$metainfo" | grep -v None)" ] ||
  fail "no OARS content rating"
screenshot=$(xml "screenshots/screenshot/image")
[[ "$screenshot" == https://*/docs/board-class3.png ]] || fail "the screenshot $screenshot is not the README's board picture"
[ -f "$source_dir/docs/board-class3.png" ] || fail "docs/board-class3.png, the screenshot, is missing"

# The man page and the changelog, compressed as Debian does: gzip at its best, no name stored.
for gz in man/man6/tessal.6.gz doc/tessal/changelog.gz; do
  header=$(od -An -tu1 -N10 "$usr/share/$gz" | tr -s ' ')
  read -r id1 id2 _ flags _ _ _ _ xfl _ <<<"$header"
  [ "$id1 $id2" = "31 139" ] || fail "$gz is not gzip"
  [ $((flags & 8)) -eq 0 ] || fail "$gz stores the file's name"
  [ "$xfl" = 2 ] || fail "$gz is not compressed with gzip -9"
done
gzip -dc "$usr/share/man/man6/tessal.6.gz" | grep -q '^\.TH TESSAL 6 ' || fail "the man page is not tessal(6)"
gzip -dc "$usr/share/doc/tessal/changelog.gz" >"$work/changelog"
expect_eq "changelog version" "$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)" "$version"

# The copyright names the program's licence (the LICENSE file's text) and the font's.
copyright="$usr/share/doc/tessal/copyright"
expect_eq "copyright format" "$(head -n 1 "$copyright")" \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
squash() { tr -s ' \n' ' ' | sed 's/ \. / /g'; }
mit=$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | squash)
grep -q 'MIT License' "$source_dir/LICENSE" || fail "LICENSE is not the MIT licence"
[[ "$(sed -n '/^License: Expat$/,/^$/p' "$copyright" | tail -n +2 | squash)" == *"$mit"* ]] ||
  fail "the copyright's Expat licence is not LICENSE's text"
while read -ra patterns; do
  for pattern in "${patterns[@]}"; do
    [ "$pattern" = "*" ] || [ -e "$source_dir/$pattern" ] ||
      fail "the copyright names $pattern, which is not in the sources"
  done
done < <(sed -n 's/^Files: //p' "$copyright")
grep -q '^\(Copyright:\)\? *2012-2014 Andreas Schiffler' "$copyright" || fail "the copyright does not name the font's author"
grep -q '^License: Zlib$' "$copyright" && grep -q "This software is provided 'as-is'" "$copyright" ||
  fail "the copyright does not carry the font's zlib licence"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package $deb: all checks passed"
