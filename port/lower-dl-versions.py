#!/usr/bin/env python3
"""Lets a library built against a C library of 2.34 or newer load on an older one
when all it takes from the newer one is the dynamic loader's interface.

Since 2.34 dlopen, dlsym and their kin live in libc.so.6 under the version
GLIBC_2.34; before, they lived in libdl.so.2 under the processor's first GLIBC
version, which the newer C library still serves. This points every version such a
library needs from libc.so.6 that is newer than the given one at that first
version instead, and fails if any other function needs it.

Usage: lower-dl-versions.py <shared library> <highest version, e.g. 2.31>
"""
import struct
import sys

SHT_DYNSYM = 11
SHT_GNU_VERNEED = 0x6FFFFFFE
SHT_GNU_VERSYM = 0x6FFFFFFF
LOADER_FUNCTIONS = {b"dlopen", b"dlsym", b"dlclose", b"dlerror", b"dladdr", b"dlvsym", b"dlinfo", b"dladdr1"}


def elf_hash(name):
    h = 0
    for byte in name:
        h = ((h << 4) + byte) & 0xFFFFFFFF
        g = h & 0xF0000000
        if g:
            h ^= g >> 24
        h &= ~g & 0xFFFFFFFF
    return h


def version_number(name):
    return tuple(int(part) for part in name[len(b"GLIBC_"):].split(b"."))


def c_string(data, offset):
    return bytes(data[offset:data.index(b"\0", offset)])


def sections(data):
    is64 = data[4] == 2
    if is64:
        shoff, = struct.unpack_from("<Q", data, 0x28)
        shentsize, shnum = struct.unpack_from("<HH", data, 0x3A)
        layout = "<IIQQQQIIQQ"
    else:
        shoff, = struct.unpack_from("<I", data, 0x20)
        shentsize, shnum = struct.unpack_from("<HH", data, 0x2E)
        layout = "<IIIIIIIIII"
    result = []
    for index in range(shnum):
        name, kind, _, _, offset, size, link, _, _, entsize = struct.unpack_from(layout, data, shoff + index * shentsize)
        result.append({"type": kind, "offset": offset, "size": size, "link": link, "entsize": entsize})
    return is64, result


def needed_versions(data, verneed, dynstr):
    """Yields (file, version name, offset of the Vernaux entry)."""
    entry = verneed["offset"]
    while True:
        _, count, file_name, aux, following = struct.unpack_from("<HHIII", data, entry)
        position = entry + aux
        for _ in range(count):
            _, _, _, name, next_aux = struct.unpack_from("<IHHII", data, position)
            yield c_string(data, dynstr["offset"] + file_name), c_string(data, dynstr["offset"] + name), position
            position += next_aux
        if following == 0:
            return
        entry += following


def symbols_of_version(data, is64, dynsym, versym, dynstr, index):
    count = dynsym["size"] // dynsym["entsize"]
    for symbol in range(count):
        if struct.unpack_from("<H", data, versym["offset"] + 2 * symbol)[0] & 0x7FFF == index:
            name, = struct.unpack_from("<I", data, dynsym["offset"] + symbol * dynsym["entsize"])
            yield c_string(data, dynstr["offset"] + name)


def main(path, highest):
    data = bytearray(open(path, "rb").read())
    is64, table = sections(data)
    verneed = next(s for s in table if s["type"] == SHT_GNU_VERNEED)
    versym = next(s for s in table if s["type"] == SHT_GNU_VERSYM)
    dynsym = next(s for s in table if s["type"] == SHT_DYNSYM)
    dynstr = table[verneed["link"]]
    limit = version_number(b"GLIBC_" + highest.encode())

    libc = [(name, position) for file_name, name, position in needed_versions(data, verneed, dynstr)
            if file_name == b"libc.so.6" and name.startswith(b"GLIBC_2")]
    first_name, first_position = min(libc, key=lambda item: version_number(item[0]))
    first_name_offset, = struct.unpack_from("<I", data, first_position + 8)
    for name, position in libc:
        if version_number(name) <= limit:
            continue
        index, = struct.unpack_from("<H", data, position + 6)
        users = set(symbols_of_version(data, is64, dynsym, versym, dynstr, index))
        others = users - LOADER_FUNCTIONS
        if others:
            sys.exit(f"{path}: {name.decode()} is needed by more than the loader's interface: "
                     + ", ".join(sorted(o.decode() for o in others)))
        struct.pack_into("<I", data, position, elf_hash(first_name))
        struct.pack_into("<I", data, position + 8, first_name_offset)
        print(f"{path}: {', '.join(sorted(u.decode() for u in users))} now need {first_name.decode()}, "
              f"not {name.decode()}")
    open(path, "wb").write(data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
