#!/usr/bin/env bash
# Checks the built packages: unpacks the program's .deb into a scratch root,
# runs the installed program on the installed example and compares the
# report, checks the declared dependencies, the manual page and what each
# .deb holds, file by file (the library, headers, CMake package and
# pkg-config file in -dev alone, in Debian's multiarch layout), runs lintian
# on both; checks what the Windows zip holds and, where Wine is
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
# What each .deb holds, file by file, in Debian's layout: the library and
# its pkg-config file in the architecture's folder, the CMake package
# beside them.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
contents() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort; }
expected_program=$(sort <<LIST
usr/bin/postfix-generator
usr/share/doc/postfix-generator/README.md
usr/share/doc/postfix-generator/changelog.gz
usr/share/doc/postfix-generator/copyright
usr/share/doc/postfix-generator/infix.txt
usr/share/lintian/overrides/postfix-generator
usr/share/man/man1/postfix-generator.1.gz
usr/share/postfix-generator/postfix-generator.html
LIST
)
expected_dev=$(sort <<LIST
usr/include/postfix-generator/conversion.h
usr/include/postfix-generator/conversion_result.h
usr/include/postfix-generator/conversion_steps.h
usr/include/postfix-generator/expression.h
usr/include/postfix-generator/postfix_form.h
usr/include/postfix-generator/stack.h
usr/include/postfix-generator/standard_check.h
usr/include/postfix-generator/step_rules.h
usr/lib/$multiarch/libpostfix-engine.a
usr/lib/$multiarch/pkgconfig/postfix-generator.pc
usr/lib/$multiarch/cmake/postfix-generator/postfix-generator-config.cmake
usr/lib/$multiarch/cmake/postfix-generator/postfix-generator-config-version.cmake
usr/lib/$multiarch/cmake/postfix-generator/postfix-generator-targets.cmake
usr/lib/$multiarch/cmake/postfix-generator/postfix-generator-targets-release.cmake
usr/share/doc/postfix-generator-dev/changelog.gz
usr/share/doc/postfix-generator-dev/copyright
LIST
)
[ "$(contents "$deb")" = "$expected_program" ] ||
  fail "the program's .deb holds: $(contents "$deb" | tr '\n' ' '), not $(echo "$expected_program" | tr '\n' ' ')"
[ "$(contents "$devdeb")" = "$expected_dev" ] ||
  fail "the -dev .deb holds: $(contents "$devdeb" | tr '\n' ' '), not $(echo "$expected_dev" | tr '\n' ' ')"
# The pkg-config file names /usr and its folders, which the compiler and
# the linker search anyway, so that pkg-config gives the library alone.
pc=$scratch/dev/usr/lib/$multiarch/pkgconfig/postfix-generator.pc
grep -qx 'prefix=/usr' "$pc" || fail "the pkg-config file does not name the prefix /usr: $(cat "$pc")"
flags=$(PKG_CONFIG_LIBDIR="$scratch/dev/usr/lib/$multiarch/pkgconfig" pkg-config --cflags --libs postfix-generator |
  sed 's/ *$//')
[ "$flags" = "-lpostfix-engine" ] || fail "pkg-config gives '$flags' for the packaged library, not -lpostfix-engine"
# No object of the library carries GCC's optimiser form.
lto=$(objdump -h "$scratch/dev/usr/lib/$multiarch/libpostfix-engine.a" | grep -c '\.gnu\.lto_' || true)
[ "$lto" -eq 0 ] || fail "the packaged library's objects carry $lto LTO sections"
# Lintian, its informational tags too. As root, it warns of that on every
# run; that says nothing of the packages.
lintian --display-info --fail-on error,warning,info "$deb" "$devdeb" \
  2> >(grep -v '^running with root privileges is not recommended!$' >&2) ||
  fail "lintian found faults in the packages"
mkdir "$scratch/run"
cp "$scratch/root/usr/share/doc/postfix-generator/infix.txt" "$scratch/run/"
(cd "$scratch/run" && "$scratch/root/usr/bin/postfix-generator" > stdout) || fail "the installed program failed"
checkreport "$scratch/run/stdout"
man -l "$scratch/root/usr/share/man/man1/postfix-generator.1.gz" > /dev/null 2> "$scratch/man.err" || fail "man -l failed"
[ ! -s "$scratch/man.err" ] || fail "man -l warned: $(cat "$scratch/man.err")"
echo "ok: $(basename "$deb") installs and runs the example; $(basename "$devdeb") holds the library in $multiarch; lintian is clean, its informational tags too"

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
