#!/usr/bin/env bash
# The LibreOffice checks of "Rich text" in README.md, on every RTF fixture:
#  - reader: the text LibreOffice shows for the fixture (PDF, then pdftotext)
#    is the text our reader finds;
#  - writer: our RTF of the fixture (read, then written by us) opens in
#    LibreOffice with that same text; its pages are left as PNG for a look.
# Words are compared, so line breaks, list labels and table borders do not
# count. Needs LibreOffice Writer and poppler-utils (Debian:
# libreoffice-writer-nogui poppler-utils); not run by CI.
# Usage: scripts/rtf-check.sh [OUTPUT_DIR]   (default build/rtf-check)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/rtf-check}")
tool=build/test/tools/velmora-rtf
command -v soffice >/dev/null || { echo "soffice not found: apt-get install libreoffice-writer-nogui" >&2; exit 2; }
command -v pdftotext >/dev/null || { echo "pdftotext not found: apt-get install poppler-utils" >&2; exit 2; }
[[ -x $tool ]] || cmake --build build/test --target velmora-rtf >/dev/null
rm -rf "$out" && mkdir -p "$out"/{lo,ours,png,text}
profile="$out/profile"  # a LibreOffice profile of its own: never the user's
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$out/runtime}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

pdf() {  # pdf FILE OUTDIR
    soffice -env:UserInstallation="file://$profile" --headless --convert-to pdf --outdir "$2" "$1" \
        >/dev/null 2>&1 || true
}

for f in tests/fixtures/rtf/*.rtf; do
    name=$(basename "$f" .rtf)
    "$tool" text "$f" >"$out/text/$name.ours.txt"
    "$tool" resave "$f" "$out/ours/$name.rtf"
    pdf "$f" "$out/lo"
    pdf "$out/ours/$name.rtf" "$out/ours"
    for side in lo ours; do
        if [[ -f $out/$side/$name.pdf ]]; then
            pdftotext -enc UTF-8 "$out/$side/$name.pdf" "$out/text/$name.$side-pdf.txt"
        else
            echo "LibreOffice could not open $side/$name.rtf" >"$out/text/$name.$side-pdf.txt"
        fi
    done
    [[ -f $out/ours/$name.pdf ]] && pdftoppm -png -r 70 "$out/ours/$name.pdf" "$out/png/$name"
done

python3 - "$out/text" <<'PY'
import collections, pathlib, re, sys
text = pathlib.Path(sys.argv[1])
# A list label LibreOffice draws at the start of an item: a bullet (symbol
# fonts use private code points), a number, a letter or a roman numeral.
label = re.compile(r"^(?:[\u2022\u25e6\u25aa\u25a0\u00b7o\ue000-\uf8ff]"
                   r"|(?:\d+|[ivxlcdm]+|[IVXLCDM]+|[a-zA-Z])[.)])(?:\s+|$)")
# What LibreOffice shows and our reader leaves out on purpose (headers,
# footnote bodies and their numbers, pictures): (words only LibreOffice
# shows, words only we show).
expected = {
    "lo_notes": ("1 2 Chapitre trois. Page douze.", ""),
    "word": ("En-tête de page 1 Note de bas de page.", ""),
    "wordpad": ("Avant après", "Avantaprès"),
}
def words(path):
    out = []
    for line in path.read_text(encoding="utf-8").replace("\f", "\n").splitlines():
        out += label.sub("", line.strip()).split()
    return collections.Counter(out)
failed = 0
for ours in sorted(text.glob("*.ours.txt")):
    name = ours.name[: -len(".ours.txt")]
    mine = words(ours)
    for side, what in (("lo", "reader"), ("ours", "writer")):
        shown = words(text / f"{name}.{side}-pdf.txt")
        only_shown, only_mine = shown - mine, mine - shown
        if side == "lo" and name in expected:
            only_shown -= collections.Counter(expected[name][0].split())
            only_mine -= collections.Counter(expected[name][1].split())
        if not only_shown and not only_mine:
            print(f"same    {what}  {name}")
            continue
        failed += 1
        print(f"DIFFERS {what}  {name}")
        print("          only in LibreOffice: " + " ".join(sorted(only_shown.elements())))
        print("          only in ours:        " + " ".join(sorted(only_mine.elements())))
sys.exit(1 if failed else 0)
PY
