#!/bin/sh
# The installed library found by pkg-config alone: its file names the
# prefix that it was installed under and the folders as they are, and the
# example consumer, built with a plain compiler command line against the
# installed tree, runs.
# pkg_config_test.sh PKG_CONFIG CXX PREFIX PC_DIR SOURCE WORK
set -eu
pkgconfig=$1 compiler=$2 prefix=$3 folder=$4 source=$5 work=$6
mkdir -p "$work"
export PKG_CONFIG_PATH="$folder"
# (pkgconf ends each list of flags with a blank.)
cflags=$("$pkgconfig" --cflags postfix-generator | sed 's/ *$//')
libs=$("$pkgconfig" --libs postfix-generator | sed 's/ *$//')
libdir=$(cd "$folder/.." && pwd)
[ "$cflags" = "-I$prefix/include" ] || { echo "pkg-config gives the flags '$cflags', not '-I$prefix/include'" >&2; exit 1; }
[ "$libs" = "-L$libdir -lpostfix-engine" ] || { echo "pkg-config gives the libraries '$libs', not '-L$libdir -lpostfix-engine'" >&2; exit 1; }
# shellcheck disable=SC2086 # the flags are words
"$compiler" -std=c++17 "$source" $cflags $libs -o "$work/convert_one"
output=$("$work/convert_one" "a+b*c")
[ "$output" = "abc*+" ] || { echo "the consumer printed '$output', not 'abc*+'" >&2; exit 1; }
echo "ok: built with $cflags $libs"
