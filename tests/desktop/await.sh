# Sourced by the desktop tests. Polls every 50 ms, for up to 30 seconds, until the
# command given succeeds; fails when it never does.
await() {
  for _ in $(seq 600); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}
