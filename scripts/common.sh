# shellcheck shell=bash
# Sourced by start.sh and test.sh: who builds, and the clone's build/ folder.
# Sets velmora_src to the clone, without symlinks.
velmora_src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)

velmora_handing_over() {
    [[ $(id -u) == 0 && -n ${SUDO_USER:-} && $SUDO_USER != root ]]
}

# The home of the user the build is for: the caller of sudo, or $HOME.
velmora_user_home() {
    if ! velmora_handing_over; then
        printf '%s\n' "$HOME"
        return
    fi
    local entry
    entry=$(getent passwd "$SUDO_USER") || {
        echo "sudo was called by '$SUDO_USER', who has no account here." >&2
        exit 1
    }
    cut -d: -f6 <<<"$entry"
}

# Run by sudo (or as root with SUDO_USER set), the caller is the user who
# called sudo: only the packages are installed as root, then the script runs
# again as that user, so the build, the program folder and the menu entry are
# theirs and nothing in the clone belongs to root.
#   velmora_hand_over PACKAGE-GROUP SCRIPT [ARGS...]   (returns when no hand-over is due)
velmora_hand_over() {
    local group=$1 script=$2
    shift 2
    velmora_handing_over || return 0
    local user=$SUDO_USER home uid
    home=$(velmora_user_home)
    uid=$(getent passwd "$user" | cut -d: -f3)
    bash "$velmora_src/scripts/deps.sh" "$group"
    # An earlier run as root may have left files of root's in build/.
    if [[ -d $velmora_src/build ]]; then
        find "$velmora_src/build" -xdev -user 0 -exec chown -h "$user": {} +
    fi
    if ! runuser -u "$user" -- test -w "$velmora_src"; then
        echo "$user may not write into the clone $velmora_src; as $user, clone it into your" \
            "own folder, or give it to $user: sudo chown -R $user: $(printf '%q' "$velmora_src")" >&2
        exit 1
    fi
    echo "Packages done; building as $user (the rest needs no sudo)."
    local env=(HOME="$home" USER="$user" LOGNAME="$user")
    # sudo drops the session's runtime folder and bus; the program wants them.
    if [[ -z ${XDG_RUNTIME_DIR:-} && -d /run/user/$uid ]]; then
        env+=(XDG_RUNTIME_DIR="/run/user/$uid")
        [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} && -S /run/user/$uid/bus ]] &&
            env+=(DBUS_SESSION_BUS_ADDRESS="unix:path=/run/user/$uid/bus")
    fi
    exec runuser -u "$user" -- env -u SUDO_USER -u SUDO_UID -u SUDO_GID -u SUDO_COMMAND \
        "${env[@]}" bash "$script" "$@"
}

# Stops with a clear word when build/ holds files the user may not write
# (left by an earlier run as root): CMake would fail on its cache.
velmora_check_build_folder() {
    [[ -d $velmora_src/build ]] || return 0
    local bad
    bad=$(find "$velmora_src/build" ! -writable -print -quit 2>/dev/null || true)
    [[ -z $bad ]] && return 0
    echo "$bad (in the clone's build/ folder) may not be written by $(id -un), probably" \
        "left by an earlier run as root. Give the folder back with:" >&2
    echo "    sudo chown -R $(id -un): $(printf '%q' "$velmora_src/build")" >&2
    echo "or run this command once with sudo in front, which does the same." >&2
    exit 1
}
