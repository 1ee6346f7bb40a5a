#!/usr/bin/env python3
"""Lets a library built against a C library of 2.34 or newer load on an older one
when all it takes from the newer one is the dynamic loader's interface.

Since 2.34 dlopen, dlsym and their kin live in libc.so.6 under the version
GLIBC_2.34; before, they lived in libdl.so.2 under the processor's first GLIBC
version, which the newer C library still serves. This drops every version such a
library needs from libc.so.6 that is newer than the given one from its table of
needed versions, binds the symbols that needed it to the oldest GLIBC version the
library already needs from libc.so.6, and numbers the remaining versions without
a gap, so the table stays one that the linker could have written. It fails if
any other function needs a dropped version.

Usage: lower-dl-versions.py <shared library> <highest version, e.g. 2.31>
"""
import struct
import sys

SHT_DYNSYM = 11
SHT_GNU_VERNEED = 0x6FFFFFFE
SHT_GNU_VERSYM = 0x6FFFFFFF
VERSYM_HIDDEN = 0x8000
LOADER_FUNCTIONS = {b"dlopen", b"dlsym", b"dlclose", b"dlerror", b"dladdr", b"dlvsym", b"dlinfo", b"dladdr1"}


def version_number(name):
    return tuple(int(part) for part in name[len(b"GLIBC_"):].split(b"."))


def c_string(data, offset):
    return bytes(data[offset:data.index(b"\0", offset)])


def sections(data):
    if data[:4] != b"\x7fELF" or data[5] != 1:
        sys.exit("not a little-endian ELF file")
    is64 = data[4] == 2
    if is64:
        shoff, = struct.unpack_from("<Q", data, 0x28)
        shentsize, shnum = struct.unpack_from("<HH", data, 0x3A)
        layout, size_field = "<IIQQQQIIQQ", 0x20
    else:
        shoff, = struct.unpack_from("<I", data, 0x20)
        shentsize, shnum = struct.unpack_from("<HH", data, 0x2E)
        layout, size_field = "<IIIIIIIIII", 0x14
    result = []
    for index in range(shnum):
        header = shoff + index * shentsize
        _, kind, _, _, offset, size, link, _, _, entsize = struct.unpack_from(layout, data, header)
        result.append({"type": kind, "offset": offset, "size": size, "link": link, "entsize": entsize,
                       "size_at": header + size_field, "size_format": "<Q" if is64 else "<I"})
    return result


def read_needs(data, verneed, dynstr):
    """The table of needed versions: a list of [file name offset, [aux entries]], each
    aux entry a dict with its hash, flags, index ('other') and name."""
    files = []
    entry = verneed["offset"]
    while True:
        version, count, file_name, aux, following = struct.unpack_from("<HHIII", data, entry)
        if version != 1:
            sys.exit(f"unknown version {version} of the table of needed versions")
        entries = []
        position = entry + aux
        for _ in range(count):
            hash_value, flags, other, name, next_aux = struct.unpack_from("<IHHII", data, position)
            entries.append({"hash": hash_value, "flags": flags, "other": other, "name_offset": name,
                            "name": c_string(data, dynstr["offset"] + name)})
            position += next_aux
        files.append({"file_offset": file_name, "file": c_string(data, dynstr["offset"] + file_name),
                      "entries": entries})
        if following == 0:
            return files
        entry += following


def write_needs(data, verneed, files):
    """Writes the table back as the linker lays it out: each file's entry followed by
    its aux entries, nothing between them, the section's tail cleared and its size
    cut to what is used."""
    table = bytearray()
    for file_index, item in enumerate(files):
        count = len(item["entries"])
        following = 0 if file_index == len(files) - 1 else 16 + 16 * count
        table += struct.pack("<HHIII", 1, count, item["file_offset"], 16, following)
        for entry_index, entry in enumerate(item["entries"]):
            next_aux = 0 if entry_index == count - 1 else 16
            table += struct.pack("<IHHII", entry["hash"], entry["flags"], entry["other"], entry["name_offset"],
                                 next_aux)
    start = verneed["offset"]
    data[start:start + verneed["size"]] = bytes(table) + bytes(verneed["size"] - len(table))
    struct.pack_into(verneed["size_format"], data, verneed["size_at"], len(table))


def symbol_names(data, dynsym, versym, dynstr, index):
    count = dynsym["size"] // dynsym["entsize"]
    for symbol in range(count):
        if struct.unpack_from("<H", data, versym["offset"] + 2 * symbol)[0] & ~VERSYM_HIDDEN == index:
            name, = struct.unpack_from("<I", data, dynsym["offset"] + symbol * dynsym["entsize"])
            yield c_string(data, dynstr["offset"] + name)


def main(path, highest):
    data = bytearray(open(path, "rb").read())
    table = sections(data)
    verneed = next(s for s in table if s["type"] == SHT_GNU_VERNEED)
    versym = next(s for s in table if s["type"] == SHT_GNU_VERSYM)
    dynsym = next(s for s in table if s["type"] == SHT_DYNSYM)
    dynstr = table[verneed["link"]]
    limit = version_number(b"GLIBC_" + highest.encode())

    files = read_needs(data, verneed, dynstr)
    libc = next((item for item in files if item["file"] == b"libc.so.6"), None)
    if libc is None:
        return
    glibc = [entry for entry in libc["entries"] if entry["name"].startswith(b"GLIBC_2")]
    newer = [entry for entry in glibc if version_number(entry["name"]) > limit]
    dropped_ids = {id(entry) for entry in newer}
    if not newer:
        return
    kept = [entry for entry in glibc if version_number(entry["name"]) <= limit]
    if not kept:
        sys.exit(f"{path}: needs no version of libc.so.6 of {highest} or older to bind the loader's interface to")
    oldest = min(kept, key=lambda entry: version_number(entry["name"]))

    # Old index -> new index: a dropped version's symbols go to the oldest one, and
    # the indices above a dropped one close up.
    dropped = sorted(entry["other"] for entry in newer)
    renumber = {}
    for item in files:
        for entry in item["entries"]:
            if id(entry) not in dropped_ids:
                renumber[entry["other"]] = entry["other"] - sum(1 for index in dropped if index < entry["other"])
    for entry in newer:
        users = set(symbol_names(data, dynsym, versym, dynstr, entry["other"]))
        others = users - LOADER_FUNCTIONS
        if others:
            sys.exit(f"{path}: {entry['name'].decode()} is needed by more than the loader's interface: "
                     + ", ".join(sorted(o.decode() for o in others)))
        renumber[entry["other"]] = renumber[oldest["other"]]
        print(f"{path}: {', '.join(sorted(u.decode() for u in users))} now need {oldest['name'].decode()}, "
              f"not {entry['name'].decode()}")

    for symbol in range(versym["size"] // 2):
        value, = struct.unpack_from("<H", data, versym["offset"] + 2 * symbol)
        index = value & ~VERSYM_HIDDEN
        if index in renumber:
            struct.pack_into("<H", data, versym["offset"] + 2 * symbol, (value & VERSYM_HIDDEN) | renumber[index])
    libc["entries"] = [entry for entry in libc["entries"] if id(entry) not in dropped_ids]
    for item in files:
        for entry in item["entries"]:
            entry["other"] = renumber[entry["other"]]
    write_needs(data, verneed, files)
    open(path, "wb").write(data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
