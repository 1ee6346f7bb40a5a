#!/usr/bin/env bash
# Reads each game binary with readelf, which reads an ELF file of any processor,
# and fails unless it carries all the hardening a player's build gets: a
# position-independent executable, relocations read-only (GNU_RELRO) and bound
# at start-up (BIND_NOW), the C library's checked calls (*_chk) and the stack
# protector (__stack_chk_fail). Stripped binaries do: the checks read the
# dynamic symbols and headers, which strip keeps.
# Usage: check-hardening.sh BINARY...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: scripts/check-hardening.sh BINARY..." >&2; exit 2; }
export LC_ALL=C

# Prints "yes" or "no" for one property of the binary whose readelf output is given.
property() {
  local name=$1 pattern=$2 text=$3
  if grep -qE -- "$pattern" <<<"$text"; then
    printf '  %-52s yes\n' "$name"
  else
    printf '  %-52s no\n' "$name"
    return 1
  fi
}

check() {
  local binary=$1 header dynamic symbols missing=0
  header=$(readelf -hlW "$binary") || { echo "FAILED: $binary is not an ELF file readelf can read" >&2; return 1; }
  dynamic=$(readelf -dW "$binary")
  symbols=$(readelf --dyn-syms -W "$binary")
  echo "$binary ($(sed -n 's/^ *Machine: *//p' <<<"$header")):"
  # A program with an interpreter whose type is DYN is position-independent;
  # a shared library has no interpreter.
  property "position-independent (ELF type DYN)" '^ *Type: *DYN' "$header" || missing=1
  property "a program, not a library (INTERP)" '^ *INTERP ' "$header" || missing=1
  property "read-only relocations (GNU_RELRO)" '^ *GNU_RELRO ' "$header" || missing=1
  property "immediate binding (BIND_NOW, FLAGS NOW)" '\(BIND_NOW\)|\(FLAGS(_1)?\).*\b(BIND_NOW|NOW)\b' "$dynamic" || missing=1
  property "checked C library calls (__*_chk)" ' __[a-z0-9_]+_chk(@| |$)' "$symbols" || missing=1
  property "stack protector (__stack_chk_fail)" ' __stack_chk_fail(@| |$)' "$symbols" || missing=1
  if [ "$missing" -ne 0 ]; then
    echo "FAILED: $binary is not hardened (a \"no\" above)" >&2
    return 1
  fi
}

status=0
for binary in "$@"; do
  check "$binary" || status=1
done
exit "$status"
