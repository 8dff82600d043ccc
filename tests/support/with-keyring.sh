#!/bin/sh
# Runs a command inside a private D-Bus session with its own unlocked gnome-keyring Secret Service,
# so secret-store tests never touch the user's own keyring. Usage: with-keyring.sh CMD [ARGS...]
set -eu

if [ "$#" -eq 0 ]; then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi

for tool in dbus-run-session gnome-keyring-daemon dbus-send; do
  command -v "$tool" >/dev/null 2>&1 || { echo "with-keyring: $tool is not installed" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantoro-keyring.XXXXXX")
# Chromium may start the document portal, which mounts a FUSE folder under the runtime dir:
# unmount it before removing the scratch folder, and never let cleanup change the exit status.
cleanup() {
  fusermount -u -z "$scratch/runtime/doc" 2>/dev/null || umount -l "$scratch/runtime/doc" 2>/dev/null || true
  rm -rf "$scratch" 2>/dev/null || true
}
trap cleanup EXIT INT TERM
mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"

# The keyring files land in the scratch folder; a session bus from the caller is never used.
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/data"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"
unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
# Tells the secret-store tests that writing real entries is safe here.
export VANTORO_TEST_KEYRING=1

# Inside the session: start the daemon with a throwaway password (an empty one does not
# create the "login" collection), wait until it owns the Secret Service name, then run CMD.
status=0
dbus-run-session -- sh -c '
  printf "%s" "vantoro-test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
          org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "with-keyring: the Secret Service did not start" >&2; exit 2; fi
    sleep 0.05
  done
  exec "$@"
' with-keyring "$@" || status=$?
exit "$status"
