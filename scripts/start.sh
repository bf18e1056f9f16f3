#!/usr/bin/env bash
# Installs the packages that are missing, builds, lays out the program folder,
# adds the desktop menu entry and starts the program.
#
# PREFIX is the program folder (default ~/velmora, or ~/velmora-programme when
# the clone itself is ~/velmora). It may not lie inside the clone. The
# student's tables, settings, photos and notes there are never overwritten.
# Run as the user; see scripts/deps.sh for the packages and sudo.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
src=$velmora_src

# Whether path $1 is $2 or lies inside it (both canonical).
inside() { [[ $1 == "$2" || $1 == "$2"/* ]]; }

# The program folder, checked before anything is installed or built.
user_home=$(velmora_user_home)
home=$(realpath -m -- "$user_home")
default=""
for candidate in "$home/velmora" "$home/velmora-programme"; do
    if ! inside "$candidate" "$src" && ! inside "$src" "$candidate"; then
        default=$candidate
        break
    fi
done
suggestion=${default:-/some/folder/outside/the/clone}
if [[ -n ${PREFIX:-} ]]; then
    case $PREFIX in
        "~") PREFIX=$user_home ;;
        "~/"*) PREFIX=$user_home/${PREFIX#"~/"} ;;
    esac
    prefix=$(realpath -m -- "$PREFIX")
    if inside "$prefix" "$src"; then
        echo "PREFIX=$PREFIX lies inside the source tree $src: 'git clean' or a fresh clone" \
            "would delete the program and the student's tables with it." >&2
        echo "Choose a folder outside the clone, for example:" >&2
        echo "    PREFIX=$(printf '%q' "$suggestion") bash scripts/start.sh" >&2
        exit 1
    fi
elif [[ -n $default ]]; then
    prefix=$default
    if [[ $prefix != "$home/velmora" ]]; then
        echo "The clone is $home/velmora or inside it, so the program folder is $prefix" \
            "(PREFIX=... chooses another)."
    fi
else
    echo "The clone $src holds $home/velmora: set the program folder, for example" >&2
    echo "    PREFIX=/some/folder/outside/the/clone bash scripts/start.sh" >&2
    exit 1
fi
if [[ $prefix == *$'\n'* ]]; then
    echo "The program folder may not have a line break in its name: $prefix" >&2
    exit 1
fi
export PREFIX=$prefix

velmora_hand_over build "$src/scripts/start.sh" "$@"
velmora_check_build_folder
bash "$src/scripts/deps.sh" build

# Configured once; later runs only build what changed (nothing, usually).
build=$src/build/release
if [[ ! -f $build/build.ninja ]]; then
    mkdir -p "$src/build"
    if ! cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DVELMORA_BUILD_TESTS=OFF >"$src/build/release-configure.log" 2>&1; then
        cat "$src/build/release-configure.log" >&2
        exit 1
    fi
fi
cmake --build "$build"
if ! cmake --install "$build" --prefix "$prefix" >"$build/install.log" 2>&1; then
    cat "$build/install.log" >&2
    exit 1
fi
echo "Velmora is installed in $prefix (tables, settings and photos already there are kept)."

# The desktop menu entry and its icon, rewritten only when they change.
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home=$HOME/.local/share
put() { # put FILE: stdin becomes FILE unless FILE already holds exactly that
    local file=$1 tmp
    mkdir -p "$(dirname "$file")"
    tmp=$(mktemp "$file.XXXXXX")
    cat >"$tmp"
    if cmp -s "$tmp" "$file"; then
        rm -f "$tmp"
    else
        chmod 644 "$tmp"
        mv -f "$tmp" "$file"
    fi
}
# Exec holds one quoted argument: \ " ` $ escaped for the quotes, % doubled,
# then every backslash doubled again for the string value.
quoted=$prefix/velmora
quoted=${quoted//\\/\\\\}
quoted=${quoted//\"/\\\"}
quoted=${quoted//\`/\\\`}
quoted=${quoted//\$/\\\$}
quoted=${quoted//%/%%}
quoted=${quoted//\\/\\\\}
plain=${prefix//\\/\\\\}/velmora
put "$data_home/applications/velmora.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Velmora
GenericName=Planning étudiant
Comment=Devoirs, emploi du temps, notes et agenda de l'élève
Exec="$quoted"
TryExec=$plain
Icon=velmora
Terminal=false
StartupWMClass=velmora
Categories=Office;Calendar;Education;
Keywords=agenda;devoirs;emploi du temps;notes;école;
EOF
put "$data_home/icons/hicolor/scalable/apps/velmora.svg" <"$src/resources/velmora.svg"

echo "Next time, start Velmora from the desktop menu (Velmora, under Office), or with:"
echo "    $(printf '%q' "$prefix/velmora")"
echo "Starting Velmora ..."
exec "$prefix/velmora"
