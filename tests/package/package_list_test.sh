#!/usr/bin/env bash
# The package list against what reads it: the README's install lines are
# the list's own, and .ci/needs, for each make target, with one of the
# commands it checks taken off the PATH at a time, names that command and
# asks for the packages of the lines that it shows, and of no other line;
# a command that the target does not use, taken off, is not asked for.
# package_list_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
list=$source_dir/.ci/packagelist
needs=$source_dir/.ci/needs
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The README gives the quick start's line, make package's beyond it, and
# the line that brings all that make test can run, wrapped as text is.
readme=$(tr -s ' \n' '  ' < "$source_dir/README.md")
for expected in "Prerequisites (Debian 12): \`apt-get update && $("$list" install run)\`" \
                "$("$list" install package run)" "on Debian 12: \`$("$list" install test)\`"; do
  [[ $readme == *"$expected"* ]] || fail "the README lacks the line: $expected"
done

# A folder of stand-ins for every command that the list names, and for
# what .ci/needs itself runs, as a PATH of its own.
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
commands=$("$list" lines | cut -f 3 | tr ' ' '\n' | grep -v '^/' | grep -v '^$' | sort -u)
for tool in $commands; do
  printf '#!/bin/sh\n' > "$scratch/$tool"
  chmod +x "$scratch/$tool"
done
for helper in bash dirname; do
  ln -s "$(command -v $helper)" "$scratch/$helper"
done

targets=$(sed -n 's/^[^#|][^|]*|\([^|]*\)|.*/\1/p' "$source_dir/.ci/packages" | tr ' ' '\n' | grep -v '^$' | sort -u)
for target in $targets; do
  while IFS=$'\t' read -r kind names tools; do
    for tool in $tools; do
      [[ $tool == /* ]] && continue
      mv "$scratch/$tool" "$scratch/.hidden"
      output=$(PATH=$scratch "$needs" "$target" 2>&1)
      status=$?
      mv "$scratch/.hidden" "$scratch/$tool"
      [ $status -eq 1 ] || fail "make $target without $tool: exit $status"
      first=$(head -n 1 <<< "$output")
      [[ " ${first#*installed: } " == *" $tool "* ]] || fail "make $target without $tool names: $first"
      install=$(sed -n 's/^install it with: //p' <<< "$output")
      for package in $names; do
        [[ " $install " == *" $package "* ]] || fail "make $target without $tool does not ask for $package: $install"
      done
      # Every other package asked for is of a line whose file is missing here.
      while IFS=$'\t' read -r _ other otherTools; do
        [ "$other" = "$names" ] && continue
        absent=false
        for file in $otherTools; do
          [[ $file == /* && ! -e $file ]] && absent=true
        done
        $absent && continue
        for package in $other; do
          [[ " $install " == *" $package "* ]] && fail "make $target without $tool asks for $package too: $install"
        done
      done < <("$list" lines "$target")
    done
  done < <("$list" lines "$target")
done
# A command of a line that the target does not need is not asked for.
for target in $targets; do
  used=$("$list" lines "$target" | cut -f 3 | tr "\n" " ")
  for tool in $commands; do
    [[ " $used " == *" $tool "* ]] && continue
    mv "$scratch/$tool" "$scratch/.hidden"
    output=$(PATH=$scratch "$needs" "$target" 2>&1)
    status=$?
    mv "$scratch/.hidden" "$scratch/$tool"
    if [[ $output == *" $tool"* ]]; then fail "make $target asks for $tool, which it does not use: $output"; fi
  done
done
[ $failures -eq 0 ] && echo "the package list agrees with the README and with .ci/needs"
exit $((failures > 0))
