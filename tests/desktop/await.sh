# Sourced by the desktop tests: what they share.

# Polls every 50 ms, for up to 30 seconds, until the
# command given succeeds; fails when it never does.
await() {
  for _ in $(seq 600); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# Ends the test as skipped (status 77) unless every tool named is on the PATH.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is missing (scripts/install-dependencies.sh test installs it)"
      exit 77
    fi
  done
}
