#!/usr/bin/env bash
# Checks the built packages: unpacks the program's .deb into a scratch root,
# runs the installed program on the installed example and compares the
# report, checks the declared dependencies, the manual page and what each
# .deb holds (the library, headers and CMake package in -dev alone), runs
# lintian on both; checks what the Windows zip holds and, where Wine is
# installed, runs the zipped program where the zip unpacks.
# Usage: check_packages.sh PROGRAM_DEB DEV_DEB [ZIP]
set -euo pipefail
deb=$1
devdeb=$2
zip=${3:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
expected=$root/tests/fixtures/bundled_example.report
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "package check failed: $*" >&2; exit 1; }

# The report must end with the expected bytes, after the banner.
checkreport() {
  local output=$1
  head -c 200 "$output" | grep -q 'Velmorn Postfix Generator' || fail "no banner in $output"
  cmp -s <(tail -c "$(stat -c %s "$expected")" "$output") "$expected" || fail "the report in $output differs"
}

command -v lintian > /dev/null || fail "lintian is not installed"
dpkg-deb -x "$deb" "$scratch/root"
dpkg-deb -x "$devdeb" "$scratch/dev"
# The declared dependencies follow from the program: none for a static one.
depends=$(dpkg-deb -f "$deb" Depends || true)
if readelf -d "$scratch/root/usr/bin/postfix-generator" | grep -q NEEDED; then
  echo "$depends" | grep -q 'libc6' || fail "the dynamic program's .deb declares no dependency on libc6"
else
  [ -z "$depends" ] || fail "the static program's .deb declares dependencies: $depends"
fi
for file in usr/bin/postfix-generator usr/share/man/man1/postfix-generator.1.gz \
            usr/share/postfix-generator/postfix-generator.html \
            usr/share/doc/postfix-generator/README.md usr/share/doc/postfix-generator/infix.txt \
            usr/share/doc/postfix-generator/copyright usr/share/doc/postfix-generator/changelog.gz; do
  [ -e "$scratch/root/$file" ] || fail "the program's .deb lacks $file"
done
[ -z "$(cd "$scratch/root" && find usr/include usr/lib -type f 2> /dev/null)" ] ||
  fail "the program's .deb holds the library's files"
for file in usr/include/postfix-generator/expression.h usr/include/postfix-generator/conversion.h \
            usr/include/postfix-generator/conversion_result.h usr/include/postfix-generator/conversion_steps.h \
            usr/include/postfix-generator/stack.h usr/include/postfix-generator/postfix_form.h \
            usr/include/postfix-generator/step_rules.h \
            usr/lib/libpostfix-engine.a usr/lib/x86_64-linux-gnu/pkgconfig/postfix-generator.pc \
            usr/lib/cmake/postfix-generator/postfix-generator-config.cmake \
            usr/share/doc/postfix-generator-dev/copyright; do
  [ -e "$scratch/dev/$file" ] || fail "the -dev .deb lacks $file"
done
# As root, lintian warns of that on every run; that says nothing of the
# packages.
lintian --fail-on error,warning "$deb" "$devdeb" 2> >(grep -v '^running with root privileges is not recommended!$' >&2) ||
  fail "lintian found faults in the packages"
mkdir "$scratch/run"
cp "$scratch/root/usr/share/doc/postfix-generator/infix.txt" "$scratch/run/"
(cd "$scratch/run" && "$scratch/root/usr/bin/postfix-generator" > stdout) || fail "the installed program failed"
checkreport "$scratch/run/stdout"
man -l "$scratch/root/usr/share/man/man1/postfix-generator.1.gz" > /dev/null 2> "$scratch/man.err" || fail "man -l failed"
[ ! -s "$scratch/man.err" ] || fail "man -l warned: $(cat "$scratch/man.err")"
echo "ok: $(basename "$deb") installs and runs the example; $(basename "$devdeb") holds the library; lintian is clean"

if [ -n "$zip" ]; then
  mkdir "$scratch/unpacked"
  (cd "$scratch/unpacked" && cmake -E tar xf "$zip")
  folder=$(basename "$zip" .zip)
  [ "$(ls -A "$scratch/unpacked")" = "$folder" ] || fail "the zip does not unpack into the one folder $folder"
  mv "$scratch/unpacked/$folder" "$scratch/zip"
  for file in postfix-generator.exe README.txt infix.txt postfix-generator.html; do
    [ -e "$scratch/zip/$file" ] || fail "the zip lacks $file"
  done
  [ "$(cd "$scratch/zip" && find . -type f | wc -l)" -eq 4 ] || fail "the zip holds more than the four files"
  [ "$(grep -c $'\r$' "$scratch/zip/README.txt")" -eq "$(wc -l < "$scratch/zip/README.txt")" ] ||
    fail "README.txt in the zip does not end every line with CR LF"
  wine=$(cat "$(dirname "$zip")/wine-program")
  if [ -n "$wine" ] && [ "$wine" != POSTFIX_WINE64-NOTFOUND ]; then
    # Run where the zip unpacks, as a user would, with the Wine settings
    # that the build wrote beside the zip.
    mapfile -t settings < "$(dirname "$zip")/wine-environment"
    mkdir -p "$root/build"
    (cd "$scratch/zip" && env "${settings[@]}" "$wine" ./postfix-generator.exe \
       > stdout.crlf 2> "$scratch/wine.err") ||
      fail "the zipped program failed under Wine: $(cat "$scratch/wine.err")"
    sed 's/\r$//' "$scratch/zip/stdout.crlf" > "$scratch/zip/stdout"
    checkreport "$scratch/zip/stdout"
    echo "ok: $(basename "$zip") runs the example under Wine"
  else
    echo "ok: $(basename "$zip") holds the program, README.txt and the example (Wine not installed: not run)"
  fi
fi
