#!/usr/bin/env bash
# The Debian packages Velmora needs, in two groups:
#   build  what building and running the program need (scripts/start.sh)
#   test   what the tests add to those (scripts/test.sh)
#
#   bash scripts/deps.sh --list [build|test]   print a group, one package a line
#                                              (both groups without an argument)
#   bash scripts/deps.sh build|test            install what is missing of the group
#                                              (test: both groups)
#
# Run as the user: missing packages are installed through sudo, or directly
# when already root. apt's output goes to build/packages.log; the screen gets
# one line saying what is installed and how big it is.
set -euo pipefail

build_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-tools-dev
    qt6-tools-dev-tools libqt6svg6 qt6-qpa-plugins qt6-translations-l10n libical-dev tzdata
    fonts-liberation fonts-liberation2 fonts-comic-neue fonts-dejavu-core
)
test_packages=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth python3 python3-dbf python3-dbfread shapelib clang-format desktop-file-utils
    poppler-utils python3-icalendar git
)

usage() {
    echo "usage: bash scripts/deps.sh --list [build|test] | build | test" >&2
    exit 2
}

if [[ ${1:-} == --list ]]; then
    case ${2:-all} in
        build) printf '%s\n' "${build_packages[@]}" ;;
        test) printf '%s\n' "${test_packages[@]}" ;;
        all) printf '%s\n' "${build_packages[@]}" "${test_packages[@]}" ;;
        *) usage ;;
    esac
    exit 0
fi

case ${1:-test} in
    build)
        wanted=("${build_packages[@]}")
        purpose="building and running Velmora"
        ;;
    test)
        wanted=("${build_packages[@]}" "${test_packages[@]}")
        purpose="building and testing Velmora"
        ;;
    *) usage ;;
esac

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
manual="apt-get install --no-install-recommends ${missing[*]}"

# Only this step is privileged.
if [[ $(id -u) == 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "Velmora needs these packages, which are not installed: ${missing[*]}" >&2
    echo "sudo is not available: as root (su -), run" >&2
    echo "    $manual" >&2
    echo "then run this command again." >&2
    exit 1
fi

mkdir -p "$src/build"
log=$src/build/packages.log
{
    echo "=== $(date '+%F %T') $purpose: ${missing[*]}"
} >>"$log"
# Run by sudo, the log and the folder go back to the user who called it.
if [[ $(id -u) == 0 && -n ${SUDO_USER:-} && $SUDO_USER != root ]]; then
    chown "$SUDO_USER": "$src/build" "$log"
fi

apt() {
    "${as_root[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" >>"$log" 2>&1
}

failed() {
    echo "Installing the packages failed (apt's output: $log). Its last lines:" >&2
    tail -n 12 "$log" | sed 's/^/    /' >&2
    echo "You may install them yourself as root: $manual" >&2
    exit 1
}

if ((${#as_root[@]})); then
    echo "Packages for $purpose are missing; sudo installs them (it may ask for your password)."
fi
apt update || failed
# apt's own figures, from a dry run that answers no.
apt install --assume-no --no-install-recommends "${missing[@]}" || true
summary=$(awk '
    /newly installed/ { n = $3 }
    /^Need to get/ { get = $4 " " $5 }
    /^After this operation/ { disk = $4 " " $5 }
    /^=== / { n = ""; get = ""; disk = "" }
    END {
        s = n " packages with their dependencies"
        if (get != "") s = s ", " get " to download"
        if (disk != "") s = s ", " disk " on disk"
        print s
    }' "$log")
echo "Installing ${missing[*]} ($summary; log: build/packages.log) ..."
apt install -y --no-install-recommends "${missing[@]}" || failed

for p in "${missing[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || failed
done
echo "Packages installed."
