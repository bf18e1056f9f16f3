#!/usr/bin/env bash
# The decisions of scripts/start.sh, test.sh and deps.sh: sudo or not, as
# whom the build runs, where the program folder goes, the menu entry. apt-get,
# dpkg-query, sudo, runuser, getent, id, cmake and ctest are fakes that record
# their calls, so this needs no root, no network and no build.
#   bash scripts_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(cd "$1" && pwd -P)
T=$(mktemp -d)
trap 'chmod -R u+w "$T"; rm -rf "$T"' EXIT
T=$(cd "$T" && pwd -P)
failures=0

fail() {
    echo "FAIL [$scenario]: $*"
    failures=$((failures + 1))
}
expect() { # expect DESCRIPTION COMMAND... : the command succeeds
    "${@:2}" >/dev/null 2>&1 || fail "$1"
}
expect_not() {
    ! "${@:2}" >/dev/null 2>&1 || fail "$1"
}
has() { grep -qF -- "$2" "$1"; }

# --- the fakes -------------------------------------------------------------
mkdir -p "$T/bin" "$T/sudo-bin"
# Only these real tools are reachable, so no real sudo or apt-get can run.
for tool in bash sh env cat cut dirname realpath mkdir mktemp cmp rm mv chmod find grep \
    awk sed tail date test touch seq nproc; do
    ln -s "$(type -P "$tool")" "$T/bin/$tool"
done
fake() { # fake NAME BODY: a script on the fakes' PATH
    printf '#!/bin/bash\n%s\n' "$2" >"$T/$3/$1"
    chmod +x "$T/$3/$1"
}
fake id 'case $1 in -u) echo "$FAKE_UID" ;; -un) [[ $FAKE_UID == 0 ]] && echo root || echo student ;; esac' bin
fake getent '[[ $2 == student ]] && echo "student:x:1000:1000::$FAKE_STUDENT_HOME:/bin/bash"' bin
fake dpkg-query 'grep -qx -- "${@: -1}" "$T/installed" && echo "install ok installed"' bin
fake apt-get '
echo "apt-get uid=$FAKE_UID LC_ALL=${LC_ALL:-} $*" >>"$T/calls"
if [[ $FAKE_UID != 0 ]]; then echo "E: Could not open lock file - are you root?" >&2; exit 100; fi
case "$*" in
  update) for i in $(seq 40); do echo "Get:$i http://deb.debian.org/debian bookworm/main"; done ;;
  *--assume-no*) echo "0 upgraded, 42 newly installed, 0 to remove and 0 not upgraded."
                 echo "Need to get 12.3 MB of archives."
                 echo "After this operation, 45.6 MB of additional disk space will be used."
                 echo "Abort."; exit 1 ;;
  *install\ -y*) for p in "$@"; do [[ $p == -* || $p == install ]] || echo "$p" >>"$T/installed"; done
                 echo "Setting up many things" ;;
esac' bin
fake runuser '
echo "runuser $2" >>"$T/calls"
shift 3
FAKE_UID=1000 exec "$@"' bin
fake chown 'echo "chown $*" >>"$T/calls"' bin
fake cmake '
echo "cmake uid=$FAKE_UID HOME=$HOME $*" >>"$T/calls"
case $1 in
  -S) mkdir -p "$4"; touch "$4/build.ninja" ;;
  --install) mkdir -p "$4"
             printf "#!/bin/sh\nprintf \"%%s\\\\n\" \"\$0\" >>\"%s/started\"\n" "$T" >"$4/velmora"
             chmod +x "$4/velmora" ;;
esac' bin
fake ctest 'echo "ctest uid=$FAKE_UID $*" >>"$T/calls"' bin
fake sudo '
echo "sudo $*" >>"$T/calls"
FAKE_UID=0 exec "$@"' sudo-bin

all_packages=$(bash "$source_dir/scripts/deps.sh" --list)

make_clone() { # make_clone DIR: the scripts and the icon, as a clone has them
    mkdir -p "$1/resources"
    cp -r "$source_dir/scripts" "$1/"
    cp "$source_dir/resources/velmora.svg" "$1/resources/"
}
# run SCRIPT VAR=VALUE...: runs a clone's script with only these variables
# (and PATH), from $cwd; output in $T/out, $T/err, status in $rc.
run() {
    local script=$1
    shift
    : >"$T/calls"
    rm -f "$T/started"
    (cd "${cwd:-$T}" && env -i PATH="${fake_path:-$T/sudo-bin:$T/bin}" T="$T" FAKE_UID=1000 \
        FAKE_STUDENT_HOME="$T/home" HOME="$T/home" "$@" bash "$script" >"$T/out" 2>"$T/err")
    rc=$?
}
missing() { # missing PACKAGE...: every package installed but these
    grep -vxF -f <(printf '%s\n' "$@") <<<"$all_packages" >"$T/installed"
}
fresh() { # fresh: a new home and a new clone at $T/src
    rm -rf "$T/home" "$T/roothome" "$T/src"
    mkdir -p "$T/home" "$T/roothome"
    make_clone "$T/src"
}
menu_entry=$T/home/.local/share/applications/velmora.desktop

# --- the package groups ----------------------------------------------------
scenario=lists
build=$(bash "$source_dir/scripts/deps.sh" --list build)
tests=$(bash "$source_dir/scripts/deps.sh" --list test)
for p in qt6-base-dev cmake qt6-qpa-plugins; do expect "$p is a build package" grep -qx "$p" <<<"$build"; done
for p in clang-format desktop-file-utils xvfb libgtest-dev; do
    expect "$p is a test package" grep -qx "$p" <<<"$tests"
    expect_not "$p is not a build package" grep -qx "$p" <<<"$build"
done
expect "the groups do not overlap" test -z "$(comm -12 <(sort <<<"$build") <(sort <<<"$tests"))"
expect "--list gives both groups" test "$all_packages" = "$(printf '%s\n%s' "$build" "$tests")"

# --- a desktop user with sudo, two packages missing ------------------------
scenario="user with sudo"
fresh
missing qt6-base-dev clang-format
run "$T/src/scripts/start.sh"
expect "start.sh succeeds ($(cat "$T/err"))" test $rc = 0
expect "apt runs through sudo" has "$T/calls" "sudo env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get update"
expect "the missing build package is installed as root" \
    grep -q "^apt-get uid=0 .*install -y --no-install-recommends qt6-base-dev$" "$T/calls"
expect_not "a test package is not installed by start.sh" grep -q "apt-get.*clang-format" "$T/calls"
expect "one line says what is installed and how big" \
    grep -q "^Installing qt6-base-dev (42 packages .*12.3 MB to download, 45.6 MB on disk" "$T/out"
expect_not "apt's output stays off the screen" grep -q "Get:" "$T/out" "$T/err"
expect "apt's output is in the log" has "$T/src/build/packages.log" "Get:40"
expect_not "nothing but apt runs as root" grep -q "^cmake uid=0" "$T/calls"
expect "configured once" test "$(grep -c '^cmake .* -S ' "$T/calls")" = 1
expect "installed into ~/velmora" has "$T/calls" "--install $T/src/build/release --prefix $T/home/velmora"
expect "the program is started" test "$(cat "$T/started")" = "$T/home/velmora/velmora"
expect "says how to start it next time" grep -q "^Next time, start Velmora from the desktop menu" "$T/out"
expect "with the installed path" grep -qx "    $T/home/velmora/velmora" "$T/out"
expect "the menu entry is written" test -f "$menu_entry"
if command -v desktop-file-validate >/dev/null; then
    expect "the menu entry is valid: $(desktop-file-validate "$menu_entry" 2>&1)" \
        desktop-file-validate "$menu_entry"
else
    fail "desktop-file-validate is missing (package desktop-file-utils)"
fi
for line in "Name=Velmora" "GenericName=Planning étudiant" "Categories=Office;Calendar;Education;" \
    "Icon=velmora" "StartupWMClass=velmora" "Exec=\"$T/home/velmora/velmora\"" "Type=Application"; do
    expect "the menu entry has $line" grep -qxF "$line" "$menu_entry"
done
expect "the icon is in the hicolor theme" \
    cmp "$T/home/.local/share/icons/hicolor/scalable/apps/velmora.svg" "$source_dir/resources/velmora.svg"

scenario="second start"
touch -d 2001-01-01 "$menu_entry"
run "$T/src/scripts/start.sh"
expect "start.sh succeeds again ($(cat "$T/err"))" test $rc = 0
expect_not "no sudo when nothing is missing" grep -q "^sudo" "$T/calls"
expect_not "no apt when nothing is missing" grep -q "^apt-get" "$T/calls"
expect_not "not configured again" grep -q "^cmake .* -S " "$T/calls"
expect "only built (ninja does nothing when nothing changed)" has "$T/calls" "--build $T/src/build/release"
expect "the unchanged menu entry is not rewritten" test "$(date -r "$menu_entry" +%Y)" = 2001
expect "started again" test -s "$T/started"

scenario="test.sh as the user"
missing clang-format desktop-file-utils
run "$T/src/scripts/test.sh"
expect "test.sh succeeds ($(cat "$T/err"))" test $rc = 0
expect "the test packages come through sudo" \
    grep -q "^apt-get uid=0 .*install -y --no-install-recommends clang-format desktop-file-utils$" "$T/calls"
expect "then the tests run as the user" grep -q "^ctest uid=1000 " "$T/calls"

# --- without sudo ----------------------------------------------------------
scenario="user without sudo"
fresh
missing qt6-base-dev
fake_path=$T/bin run "$T/src/scripts/start.sh"
expect "fails" test $rc != 0
expect "names the packages and the command" grep -q "apt-get install --no-install-recommends qt6-base-dev" "$T/err"
expect_not "builds nothing" grep -q "^cmake" "$T/calls"
expect_not "runs no apt" grep -q "^apt-get" "$T/calls"

# --- as root ---------------------------------------------------------------
scenario="root"
fresh
missing qt6-base-dev
run "$T/src/scripts/start.sh" FAKE_UID=0 HOME="$T/roothome"
expect "succeeds ($(cat "$T/err"))" test $rc = 0
expect "apt runs directly" grep -q "^apt-get uid=0 .*install -y --no-install-recommends qt6-base-dev$" "$T/calls"
expect_not "without sudo" grep -q "^sudo" "$T/calls"
expect_not "without handing over" grep -q "^runuser" "$T/calls"
expect "root's own program folder" has "$T/calls" "--prefix $T/roothome/velmora"

# --- sudo bash scripts/start.sh ---------------------------------------------
scenario="sudo start.sh"
fresh
missing qt6-base-dev
run "$T/src/scripts/start.sh" FAKE_UID=0 SUDO_USER=student HOME="$T/roothome"
expect "succeeds ($(cat "$T/err"))" test $rc = 0
expect "the packages as root" grep -q "^apt-get uid=0 .*install -y --no-install-recommends qt6-base-dev$" "$T/calls"
expect "then hands over to the user who called sudo" has "$T/calls" "runuser student"
expect "who builds" grep -q "^cmake uid=1000 HOME=$T/home .*--build" "$T/calls"
expect_not "nothing builds as root" grep -q "^cmake uid=0" "$T/calls"
expect "into the user's program folder" has "$T/calls" "--prefix $T/home/velmora"
expect "the menu entry is the user's" test -f "$menu_entry"
expect_not "nothing lands in root's home" test -e "$T/roothome/velmora" -o -e "$T/roothome/.local"

scenario="sudo test.sh"
missing clang-format
run "$T/src/scripts/test.sh" FAKE_UID=0 SUDO_USER=student HOME="$T/roothome"
expect "succeeds ($(cat "$T/err"))" test $rc = 0
expect "the packages as root" grep -q "^apt-get uid=0 .*install -y --no-install-recommends clang-format$" "$T/calls"
expect "the tests as the user" grep -q "^ctest uid=1000 " "$T/calls"

# --- the program folder ----------------------------------------------------
scenario="PREFIX inside the clone"
fresh
missing qt6-base-dev
ln -s "$T/src" "$T/link"
mkdir -p "$T/src/sub"
for prefix in "$T/src" "$T/src/" "$T/src/build/x" "$T/link/sub/" "$T/src/../src/y" "sub" "./"; do
    cwd=$T/src run "$T/src/scripts/start.sh" PREFIX="$prefix"
    expect "PREFIX=$prefix is refused" test $rc != 0
    expect "PREFIX=$prefix: says why" grep -q "lies inside the source tree $T/src" "$T/err"
    expect "PREFIX=$prefix: suggests a folder" grep -qx "    PREFIX=$T/home/velmora bash scripts/start.sh" "$T/err"
    expect "PREFIX=$prefix: before any package or build" test ! -s "$T/calls"
done
missing
for prefix in "$T/src-other" "$T/link-x" "~/progs"; do
    run "$T/src/scripts/start.sh" PREFIX="$prefix"
    expect "PREFIX=$prefix is accepted ($(cat "$T/err"))" test $rc = 0
done
expect "~/ is the home" has "$T/calls" "--prefix $T/home/progs"

scenario="clone at ~/velmora"
for clone in "$T/home/velmora" "$T/home/velmora/src"; do
    rm -rf "$T/home" && mkdir -p "$T/home" && make_clone "$clone"
    ln -sfn "$T/home" "$T/homelink"
    # HOME through a symlink and with a trailing slash still finds the clone.
    run "$clone/scripts/start.sh" HOME="$T/homelink/" FAKE_STUDENT_HOME="$T/homelink/"
    expect "succeeds ($(cat "$T/err"))" test $rc = 0
    expect "$clone: another default" has "$T/calls" "--prefix $T/home/velmora-programme"
    expect "$clone: said on screen" grep -q "so the program folder is $T/home/velmora-programme" "$T/out"
done

scenario="a folder name that needs quoting"
fresh
odd="$T/home/Mes \"progs\" \$HOME \`x\` 100% a\\b"
run "$T/src/scripts/start.sh" PREFIX="$odd"
expect "succeeds ($(cat "$T/err"))" test $rc = 0
expected_exec="Exec=\"$T/home/Mes \\\\\"progs\\\\\" \\\\\$HOME \\\\\`x\\\\\` 100%% a\\\\\\\\b/velmora\""
expect "Exec quotes and escapes the path: $(grep ^Exec "$menu_entry")" grep -qxF -- "$expected_exec" "$menu_entry"
expect "the menu entry is valid: $(desktop-file-validate "$menu_entry" 2>&1)" desktop-file-validate "$menu_entry"
expect "the program is started from there" test "$(cat "$T/started")" = "$odd/velmora"

# --- build/ left to root by an earlier run -----------------------------------
scenario="build folder of root's"
if [[ $(id -u) != 0 ]]; then
    fresh
    missing
    mkdir -p "$T/src/build/release" && chmod a-w "$T/src/build/release"
    run "$T/src/scripts/start.sh"
    expect "refused" test $rc != 0
    expect "says how to give it back" grep -q "sudo chown -R student: $T/src/build" "$T/err"
    chmod u+w "$T/src/build/release"
fi # root may write anything: nothing to see when the suite runs as root

if ((failures)); then
    echo "$failures failed"
    exit 1
fi
echo "all passed"
