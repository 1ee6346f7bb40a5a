#!/usr/bin/env bash
# Checks that programs built for the GP2X can run on its kernel (Linux 2.4,
# old ARM ABI) on its ARM920T: a static ELF executable (no interpreter, no
# dynamic section, no thread-local storage), system calls only as
# `swi 0x9000NN` with calls that 2.4 has (N < 226), never the new ABI's
# `swi 0`, and no instruction beyond ARMv4T.
# Usage: scripts/check-gp2x-binary.sh BINARY...
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: scripts/check-gp2x-binary.sh BINARY..." >&2
  exit 2
fi

checks=$(mktemp)
trap 'rm -f "$checks"' EXIT
cat >"$checks" <<'AWK'
# Instructions of ARMv5 and later that objdump still prints for a v4T file.
BEGIN {
  newer = "^(blx|clz|ldrd|strd|pld|pli|ldrexd?[bh]?|strexd?[bh]?|clrex|dmb|dsb|isb|rev|rev16|revsh|" \
    "[su]xta?b|[su]xta?h|[su]xta?b16|movw|movt|smul[bt][bt]|smla[bt][bt]|smulw[bt]|smlaw[bt]|" \
    "smlal[bt][bt]|qd?add|qd?sub|bxj|wfi|wfe|sev|bkpt|cps[a-z]*|srs[a-z]*|rfe[a-z]*|ldc2l?|stc2l?|" \
    "mcr2|mrc2|cdp2|mcrr2?|mrrc2?|v[a-z]+|sdiv|udiv)(eq|ne|cs|hs|cc|lo|mi|pl|vs|vc|hi|ls|ge|lt|gt|le|al)?(\\.[a-z0-9.]+)?$"
}
# The unwinder's VFP and iWMMXt register save and restore run only for frames
# that saved those registers, which no code for this core (no FPU) has.
function allowed(where) { return where ~ /^<__gnu_Unwind_(Save|Restore)_(WMMX[CD]|VFP(_D|_D_16_to_31)?)>:$/ }
/^[0-9a-f]+ <.*>:$/ { where = $0; sub(/^[0-9a-f]+ /, "", where); next }
NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/ {
  address = $1; gsub(/[ :]/, "", address)
  mnemonic = $2; operands = $3
  if (mnemonic ~ /^(svc|swi)/) {
    calls++
    if (operands !~ /^0x009000[0-9a-f][0-9a-f]$/) {
      print "system call '" mnemonic " " operands "' at " address " " where " is not the old ABI's swi 0x9000NN"
    } else {
      number = 0
      digits = substr(operands, 9, 2)
      for (i = 1; i <= 2; i++) number = number * 16 + index("0123456789abcdef", substr(digits, i, 1)) - 1
      if (number >= 226) print "system call " number " at " address " " where " did not exist in Linux 2.4"
    }
  }
  if (mnemonic ~ newer && !allowed(where)) {
    print "'" mnemonic " " operands "' at " address " " where " is beyond ARMv4T"
  }
}
END { print "calls " calls + 0 }
AWK

failures=0
fail() {
  echo "FAILED: $1: $2"
  failures=$((failures + 1))
}

check_binary() {
  local binary=$1 header segments
  header=$(arm-none-eabi-readelf -h "$binary")
  grep -Eq '^\s*Type:\s+EXEC ' <<<"$header" || fail "$binary" "not an ELF executable (EXEC)"
  grep -Eq '^\s*Machine:\s+ARM$' <<<"$header" || fail "$binary" "not an ARM program"
  segments=$(arm-none-eabi-readelf -lW "$binary")
  local kind
  for kind in INTERP DYNAMIC TLS; do
    ! grep -Eq "^\s*$kind\s" <<<"$segments" || fail "$binary" "has a $kind segment"
  done
  arm-none-eabi-readelf -A "$binary" | grep -Eq 'Tag_CPU_arch: v4T$' ||
    fail "$binary" "is not built for ARMv4T: $(arm-none-eabi-readelf -A "$binary" | grep Tag_CPU_arch: || echo 'no Tag_CPU_arch')"

  local report
  report=$(arm-none-eabi-objdump -d --no-show-raw-insn "$binary" | awk -F'\t' -f "$checks")
  local line calls=0
  while IFS= read -r line; do
    case "$line" in
      calls\ *) calls=${line#calls } ;;
      ?*) fail "$binary" "$line" ;;
    esac
  done <<<"$report"
  [ "$calls" -gt 0 ] || fail "$binary" "makes no system call at all: not linked with gp2x_runtime?"
}

for binary in "$@"; do
  if [ ! -f "$binary" ]; then
    fail "$binary" "no such file"
    continue
  fi
  check_binary "$binary"
done
if [ "$failures" -gt 0 ]; then
  exit 1
fi
echo "GP2X binary check passed: $*"
