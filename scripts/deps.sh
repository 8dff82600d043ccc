#!/usr/bin/env bash
# Installs the Debian packages and npm modules the build and the tests need (only what is missing).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev sqlite3 libcurl4-openssl-dev libcurl3-gnutls libssl-dev nlohmann-json3-dev libsecret-1-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  nodejs npm
  gnome-keyring dbus dbus-x11 xvfb xauth x11-utils xdotool imagemagick chromium
  openbox notification-daemon
  postgresql-15 postgresql-15-pgtap libtap-parser-sourcehandler-pgtap-perl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node may come from elsewhere than Debian; what matters is that node and npm run.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}"); missing=("${missing[@]/npm/}")
fi
missing=($(printf '%s\n' "${missing[@]}" | sed '/^$/d'))
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci only when the lock file changed since the last install.
npm_ci() {
  local stamp="$1/node_modules/.vantoro-lock"
  if [ ! -f "$stamp" ] || ! cmp -s "$1/package-lock.json" "$stamp"; then
    (cd "$1" && npm ci --no-audit --no-fund)
    cp "$1/package-lock.json" "$stamp"
  fi
}
npm_ci "$here/web"
npm_ci "$here/tests/backend-stand-in"
