#!/usr/bin/env bash
# Installs a build into a temporary folder and uses it from there alone.
set -euo pipefail
cmake=$1 ctest=$2 compiler=$3 build=$4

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

# A CMake host finds all of it through the package file.
"$cmake" -S examples/installed_host -B "$prefix/host" -G Ninja -D CMAKE_CXX_COMPILER="$compiler" \
  -D CMAKE_PREFIX_PATH="$prefix" >/dev/null
"$cmake" --build "$prefix/host" >/dev/null
"$ctest" --test-dir "$prefix/host" --output-on-failure

# The guide names every library that the installed programs need at run time, but for the C and C++ run time.
readelf -d "$lib"/*.so "$lib"/*_host | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u |
  grep -v -E '^(libzor_.*|libc|libm|libstdc\+\+|libgcc_s|ld-linux.*)\.so' | while read -r needed; do
  grep -q -F "\`$needed\`" docs/embedding-plugin.md || { echo "docs/embedding-plugin.md does not name $needed"; exit 1; }
done

echo 'get help' | "$lib/plugin_host" - | grep -F "$lib/resources"
