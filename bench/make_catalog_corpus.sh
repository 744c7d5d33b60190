#!/bin/sh
# Writes a catalog folder of N generated descriptions of realistic, mixed sizes: half of a few
# hundred kB, a third of about 1 MB, the rest of about 3 MB.
#   make_catalog_corpus.sh GEN_GSDML OUT_DIR N
set -eu
gen=$1 out=$2 n=$3
small=$((n / 2)) medium=$((n * 35 / 100))
large=$((n - small - medium))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"
batch() {  # tag files seed generator-options...
    tag=$1 files=$2 seed=$3
    shift 3
    [ "$files" -gt 0 ] || return 0
    python3 "$gen" --out "$work/$tag" --files "$files" --seed "$seed" "$@" >/dev/null
    # The generator numbers the files of each batch from 1: tag the names so batches do not collide.
    for f in "$work/$tag"/*.xml; do
        base=$(basename "$f" .xml)
        mv "$f" "$out/$base-$tag.xml"
    done
}
batch s "$small" 11 --modules 10 --submodules 40
batch m "$medium" 12 --modules 40 --submodules 170
batch l "$large" 13 --modules 120 --submodules 500
touch "$out/.complete-$n"
