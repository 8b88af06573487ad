#!/usr/bin/env bash
# Installs a build into a temporary folder and uses it from there alone.
set -euo pipefail
cmake=$1 compiler=$2 build=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
lib=$prefix/lib/plugin_zor
include=$prefix/include/plugin_zor

# No installed header needs one that stayed behind.
find "$include" -name '*.h' -printf '#include "%P"\n' | "$compiler" -std=c++20 -I "$include" -fsyntax-only -x c++ -

"$compiler" -std=c++20 -I "$include" examples/minimal_host.cpp -o "$prefix/minimal_host" \
  -L "$lib" -lzor_graphics -lzor_windows -Wl,-rpath,"$lib"
"$prefix/minimal_host" "$lib"

echo 'get help' | "$lib/plugin_host" - | grep -F "$lib/resources"
