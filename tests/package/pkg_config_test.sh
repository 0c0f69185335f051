#!/bin/sh
# The installed library found by pkg-config alone: the example consumer
# built with a plain compiler command line against the installed tree, run.
# pkg_config_test.sh PKG_CONFIG CXX PC_DIR SOURCE WORK
set -eu
pkgconfig=$1 compiler=$2 folder=$3 source=$4 work=$5
mkdir -p "$work"
flags=$(PKG_CONFIG_PATH="$folder" "$pkgconfig" --cflags --libs postfix-generator)
# shellcheck disable=SC2086 # the flags are words
"$compiler" -std=c++17 "$source" $flags -o "$work/convert_one"
output=$("$work/convert_one" "a+b*c")
[ "$output" = "abc*+" ] || { echo "the consumer printed '$output', not 'abc*+'" >&2; exit 1; }
echo "ok: built with $flags"
