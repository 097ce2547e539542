#!/usr/bin/env bash
# The game in the browser (WebAssembly + WebGL2), with Debian's packages and the npm registry.
#   bash scripts/web.sh         installs what is missing, builds into build/web/ and serves it on
#                               127.0.0.1 (PORT, default 8640), printing the address
#   bash scripts/web.sh test    builds it and runs the browser tests in headless chromium
#   bash scripts/web.sh bench   builds it and runs bench/web.mjs
#   bash scripts/web.sh build   builds only
# The libraries (SDL2, SDL2_ttf, freetype, libpng, zlib, SQLite) are built once from Debian's
# source packages into build/web-libs/, which later runs reuse.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
MODE=${1:-serve}
PORT=${PORT:-8640}
JOBS=${JOBS:-$(nproc)}
LIBS=$ROOT/build/web-libs
PREFIX=$LIBS/prefix
OUT=$ROOT/build/web
mkdir -p "$LIBS/src" "$LIBS/build" "$PREFIX/lib" "$PREFIX/include"

say() { printf '== %s\n' "$*"; }
timed() { # timed NAME command...: runs it, and says how long it took
  local name=$1 t0=$SECONDS
  shift
  "$@"
  say "$name: $((SECONDS - t0)) s"
}
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# ---- packages ----
# `apt-get source` needs a deb-src entry. Only bookworm and bookworm-updates: a mirror may not
# serve the security suite's source indexes, and one missing index makes it fetch nothing.
have_deb_src() {
  grep -rqsE '^Types:.*deb-src' /etc/apt/sources.list.d/ ||
    grep -rqsE '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/
}
install_packages() {
  local need_update=0 missing=() p uri
  if ! have_deb_src; then
    uri=$(awk '/^URIs:/ {u = $2} /^Suites:/ && / bookworm( |$)/ {print u; exit}' \
      /etc/apt/sources.list.d/debian.sources 2> /dev/null || true)
    [ -n "$uri" ] || uri=$(awk '$1 == "deb" && $3 == "bookworm" {print $2; exit}' \
      /etc/apt/sources.list 2> /dev/null || true)
    [ -n "$uri" ] || { echo "web.sh: no bookworm archive among the apt sources" >&2; exit 1; }
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$uri" | as_root tee /etc/apt/sources.list.d/tessera-src.sources > /dev/null
    need_update=1
  fi
  # python3-munkres stands in for scipy among fonttools' dependencies, a tenth of its size.
  # tcl and gcc make SQLite's single-file source from Debian's full tree; the desktop build's
  # own packages (its asset generator, cmake, ninja) come from deps.sh.
  for p in emscripten chromium python3 python3-fonttools python3-munkres optipng dpkg-dev xz-utils tcl gcc make; do
    dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # A node from elsewhere brings its own npm, which Debian's package would conflict with.
  command -v node > /dev/null || missing+=(nodejs)
  command -v npm > /dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] || need_update=1
  if [ $need_update -eq 1 ]; then as_root apt-get update -qq; fi
  if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y \
      --no-install-recommends -qq "${missing[@]}" > "$LIBS/apt-install.log"
  fi
}

# emscripten's JS tools need Debian's node modules (acorn ...), which only Debian's node finds
# by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# ---- the libraries, from Debian's sources ----
src_of() { ls -d "$LIBS/src/$1"-[0-9]*/ | head -1; }
fetch_source() { # fetch_source PACKAGE: unpacks Debian's source once
  if ! ls -d "$LIBS/src/$1"-[0-9]*/ > /dev/null 2>&1; then
    (cd "$LIBS/src" && apt-get source -q "$1" > "$1.log" 2>&1) ||
      { tail -20 "$LIBS/src/$1.log"; return 1; }
  fi
}
cmake_lib() { # cmake_lib NAME SOURCE ARGS...: configures, builds and installs one CMake library
  local name=$1 src=$2
  shift 2
  rm -rf "$LIBS/build/$name" && mkdir -p "$LIBS/build/$name" && cd "$LIBS/build/$name"
  # A try-compile that links is an emcc link of a few seconds; compiling the checks into a
  # static library instead answers the same questions for headers, types and declarations.
  emcmake cmake "$src" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-O2" "$@" > configure.log 2>&1 || { tail -30 configure.log; return 1; }
  ninja -j"$JOBS" > build.log 2>&1 || { tail -30 build.log; return 1; }
  ninja install > install.log 2>&1
}
build_zlib() {
  [ -f "$PREFIX/lib/libz.a" ] && return 0
  fetch_source zlib
  # zlib's CMake file wants win32/zlib1.rc, which Debian's source leaves out: its own configure.
  rm -rf "$LIBS/build/zlib" && cp -r "$(src_of zlib)" "$LIBS/build/zlib" && cd "$LIBS/build/zlib"
  emconfigure ./configure --static --prefix="$PREFIX" > configure.log 2>&1
  emmake make -j"$JOBS" libz.a > build.log 2>&1 && make install > install.log 2>&1
}
build_png() {
  [ -f "$PREFIX/lib/libpng.a" ] && return 0
  fetch_source libpng1.6
  cmake_lib png "$(src_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}
build_freetype() {
  [ -f "$PREFIX/lib/libfreetype.a" ] && return 0
  fetch_source freetype
  cmake_lib freetype "$(src_of freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}
build_sdl() {
  [ -f "$PREFIX/lib/libSDL2.a" ] && return 0
  fetch_source libsdl2
  # No threads: they need cross-origin isolation on the page; the game makes none on the web.
  cmake_lib sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY
}
build_ttf() {
  [ -f "$PREFIX/lib/libSDL2_ttf.a" ] && return 0
  fetch_source libsdl2-ttf
  cmake_lib ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
}
build_sqlite() {
  [ -f "$PREFIX/lib/libsqlite3.a" ] && return 0
  fetch_source sqlite3
  # Debian's source is the full tree: its single-file form is made on the host (gcc, tclsh).
  rm -rf "$LIBS/build/sqlite" && mkdir -p "$LIBS/build/sqlite" && cd "$LIBS/build/sqlite"
  "$(src_of sqlite3)/configure" > configure.log 2>&1
  make sqlite3.c > amalgamation.log 2>&1
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
  emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$PREFIX/include/"
}
build_libs() {
  [ -f "$PREFIX/lib/libSDL2_ttf.a" ] && [ -f "$PREFIX/lib/libpng.a" ] &&
    [ -f "$PREFIX/lib/libsqlite3.a" ] && return 0
  # SDL's configure is the long one: the others build beside it.
  local pids=()
  (timed sdl2 build_sdl) & pids+=($!)
  (timed zlib+png+freetype eval 'build_zlib && build_png && build_freetype') & pids+=($!)
  (timed sqlite build_sqlite) & pids+=($!)
  local p status=0
  for p in "${pids[@]}"; do wait "$p" || status=1; done
  [ $status -eq 0 ] || { echo "web.sh: a library failed to build (logs in $LIBS/build)" >&2; exit 1; }
  timed sdl2_ttf build_ttf
}

# ---- the files the page loads: the generated assets and the fonts, cut to what is drawn ----
FILES=$ROOT/build/web-files
FILES_ZH=$ROOT/build/web-files-zh
build_assets() {
  cmake -S tools/assetgen -B build/web-assetgen -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build build/web-assetgen --target tessera_assets > build/web-assetgen/build.log 2>&1 ||
    { tail -30 build/web-assetgen/build.log; exit 1; }
  rm -rf "$FILES" && mkdir -p "$FILES/fonts"
  cp -r build/web-assetgen/assets "$FILES/assets"
  rm -f "$FILES/assets/gallery.png"
  # Every character in the game's sources, printable ASCII among them: a font drawn from
  # these alone is a few hundred kilobytes where the whole collection is twenty megabytes.
  python3 - "$FILES/chars.txt" app board levels menus platform play scenes shell assets << 'PY'
import pathlib, sys
chars = {chr(c) for c in range(0x20, 0x7f)}
for folder in sys.argv[2:]:
    for f in pathlib.Path(folder).rglob('*'):
        if f.suffix in ('.cpp', '.h') and f.is_file():
            chars.update(c for c in f.read_text(encoding='utf-8', errors='ignore') if ord(c) > 0x7f)
pathlib.Path(sys.argv[1]).write_text(''.join(sorted(chars)), encoding='utf-8')
PY
  local noto=/usr/share/fonts/opentype/noto dejavu=/usr/share/fonts/truetype/dejavu
  # Debian's python, which has the fonttools package, whatever python3 is first on PATH.
  cut_font() { # cut_font SOURCE OUT [FACE]
    /usr/bin/python3 -m fontTools.subset "$1" --font-number="${3:-0}" --text-file="$FILES/chars.txt" --output-file="$2" \
      --layout-features='*' --no-hinting --desubroutinize
  }
  cut_font $noto/NotoSansCJK-Regular.ttc "$FILES/fonts/cjk-regular.otf" 2
  cut_font $noto/NotoSansCJK-Bold.ttc "$FILES/fonts/cjk-bold.otf" 2
  cut_font $dejavu/DejaVuSans.ttf "$FILES/fonts/latin-regular.ttf"
  cut_font $dejavu/DejaVuSans-Bold.ttf "$FILES/fonts/latin-bold.ttf"
  rm "$FILES/chars.txt"
  # Smaller pictures, the same pixels: the generator writes them as they come.
  find "$FILES/assets" -name '*.png' -print0 | xargs -0 -n 8 -P "$JOBS" optipng -quiet -o1 -strip all
  # The Chinese pictures go in a package of their own, which only a Chinese page loads; the
  # list the game checks its files against names the others.
  rm -rf "$FILES_ZH" && mkdir -p "$FILES_ZH/assets"
  (cd "$FILES/assets" && find . -name '*_zh.*' | while read -r f; do
    mkdir -p "$FILES_ZH/assets/$(dirname "$f")" && mv "$f" "$FILES_ZH/assets/$f"
  done)
  # The sizes are the recompressed ones.
  python3 - "$FILES/assets" << 'PY'
import os, sys
folder = sys.argv[1]
path = os.path.join(folder, 'manifest.txt')
lines = []
for line in open(path, encoding='utf-8'):
    name = line.rstrip('\n').split(' ', 1)[1]
    if '_zh.' not in name:
        lines.append(f'{os.path.getsize(os.path.join(folder, name))} {name}\n')
open(path, 'w', encoding='utf-8').writelines(lines)
PY
}

# ---- the game ----
build_game() {
  emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTESSERA_WEB_PREFIX="$PREFIX" -DTESSERA_WEB_FILES="$FILES" > build/web-cmake.log 2>&1 ||
    { tail -30 build/web-cmake.log; exit 1; }
  cmake --build build/web-cmake --target tessera -j"$JOBS"
  rm -rf "$OUT" && mkdir -p "$OUT"
  cp build/web-cmake/tessera.js build/web-cmake/tessera.wasm build/web-cmake/tessera.data "$OUT/"
  /usr/share/emscripten/tools/file_packager "$OUT/tessera-zh.data" --preload "$FILES_ZH@/" \
    --js-output="$OUT/tessera-zh.js" > /dev/null
  cp web/index.html web/manifest.webmanifest "$OUT/"
  cp "$FILES/assets/App/icon.png" "$OUT/icon.png"
  # The service worker's cache is named by what it holds, so that a new build replaces it.
  local version
  version=$(cd "$OUT" && cat ./* | sha256sum | cut -c1-16)
  sed "s/@VERSION@/$version/" web/sw.js > "$OUT/sw.js"
  # The server sends these compressed to a browser that takes it.
  (cd "$OUT" && for f in tessera.js tessera.wasm tessera.data tessera-zh.js tessera-zh.data index.html; do
    gzip -9kn "$f"
  done)
}

node_modules() {
  local dir=build/web-node
  if ! cmp -s web/package-lock.json $dir/package-lock.json || [ ! -d $dir/node_modules ]; then
    mkdir -p $dir && cp web/package.json web/package-lock.json $dir/
    (cd $dir && npm ci --no-audit --no-fund --loglevel=error > npm.log 2>&1) ||
      { tail -20 $dir/npm.log; exit 1; }
  fi
  export TESSERA_NODE_MODULES=$ROOT/$dir/node_modules
}

install_packages
bash scripts/deps.sh
timed libraries build_libs
cd "$ROOT"
timed files build_assets
timed game build_game
ls -l "$OUT"
case "$MODE" in
  build) ;;
  test)
    node_modules
    node web/tests/run.mjs "$OUT"
    ;;
  bench)
    node_modules
    node bench/web.mjs "$OUT"
    ;;
  serve)
    echo "Tessera: http://127.0.0.1:$PORT/"
    exec node web/serve.mjs "$OUT" "$PORT"
    ;;
  *)
    echo "usage: bash scripts/web.sh [serve|test|bench|build]" >&2
    exit 2
    ;;
esac
