#!/usr/bin/env bash
# Installs puppeteer-core, through which tests/web/browser-test.js drives
# Debian's chromium, into build/web-build/node_modules when that version is not
# there yet. puppeteer-core brings no browser, and PUPPETEER_SKIP_DOWNLOAD keeps
# anything it depends on from fetching one. Version 24 is the last that runs on
# Debian 12's node 18.
# Usage: scripts/install-puppeteer.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 0 ] || { echo "usage: scripts/install-puppeteer.sh (it takes no arguments)" >&2; exit 2; }
version=24.43.1
prefix=build/web-build

installed=$(node -p "try { require('./$prefix/node_modules/puppeteer-core/package.json').version } catch { '' }")
[ "$installed" = "$version" ] && exit 0
command -v npm >/dev/null || { echo "npm is needed to install puppeteer-core" >&2; exit 1; }
mkdir -p "$prefix"
PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error "puppeteer-core@$version"
