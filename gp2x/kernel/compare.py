"""Pictures and sound of the console test, compared with plain Python.

Every picture is brought to the console's RGB565: the framebuffer holds
nothing finer, so the top bits of each channel are what the game drew.
"""
import cmath
import math
import struct

WIDTH, HEIGHT = 320, 240


class Picture:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels  # RGB565 values, row by row


def _rgb565(r, g, b):
    return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    raw = data[at:at + width * height * 3]
    pixels = [_rgb565(raw[i], raw[i + 1], raw[i + 2]) for i in range(0, len(raw), 3)]
    return Picture(width, height, pixels)


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise ValueError(f"{path}: not a BMP")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0:
        raise ValueError(f"{path}: {bits}-bit BMP (compression {compression}), wanted plain 24-bit")
    stride = (width * 3 + 3) & ~3
    rows = []
    for row in range(abs(height)):
        start = offset + row * stride
        raw = data[start:start + width * 3]
        rows.append([_rgb565(raw[i + 2], raw[i + 1], raw[i]) for i in range(0, width * 3, 3)])
    if height > 0:
        rows.reverse()
    return Picture(width, abs(height), [p for row in rows for p in row])


def read_picture(path):
    return read_ppm(path) if path.endswith(".ppm") else read_bmp(path)


def differences(shown, expected):
    """Pixels that differ, and the first of them, as (x, y, shown, expected)."""
    if (shown.width, shown.height) != (expected.width, expected.height):
        return -1, None
    count, first = 0, None
    for i, (a, b) in enumerate(zip(shown.pixels, expected.pixels)):
        if a != b:
            count += 1
            if first is None:
                first = (i % shown.width, i // shown.width, a, b)
    return count, first


def describe_difference(count, first):
    if count < 0:
        return "the sizes differ"
    if count == 0:
        return "every pixel equal"
    x, y, a, b = first
    return f"{count} pixels differ, the first at ({x},{y}): {a:04x} shown, {b:04x} expected"


def same_picture(shown, expected):
    count, first = differences(shown, expected)
    return count == 0, describe_difference(count, first)


# Play cannot be caught at the same frame on both sides (its clock is real
# time, the enemies' fire and the tune random), so play is compared by what
# only play draws: the status bar's pictures, pixel for pixel, and the scenery,
# whose colours are the level's own.
STATUS_ICONS = ((0, 0, 20, 22), (48, 0, 68, 22))  # the heart and the bomb: x0, y0, x1, y1
SCENERY_TOP = 25


def play_like(shown, references):
    if (shown.width, shown.height) != (WIDTH, HEIGHT):
        return False, "not a 320x240 picture"
    first = references[0]
    for x0, y0, x1, y1 in STATUS_ICONS:
        for y in range(y0, y1):
            for x in range(x0, x1):
                if shown.pixels[y * WIDTH + x] != first.pixels[y * WIDTH + x]:
                    return False, f"the status bar differs at ({x},{y})"
    colours = set()
    for reference in references:
        colours.update(reference.pixels[SCENERY_TOP * WIDTH:])
    scenery = shown.pixels[SCENERY_TOP * WIDTH:]
    known = sum(1 for p in scenery if p in colours) / len(scenery)
    black = sum(1 for p in scenery if p == 0) / len(scenery)
    distinct = len(set(scenery))
    verdict = known >= 0.97 and black <= 0.05 and distinct >= 200
    return verdict, (f"status bar icons equal; scenery: {known:.1%} of its pixels in the level's colours, "
                     f"{black:.1%} black, {distinct} colours")


def write_png(picture, path):
    import zlib
    rows = b""
    for y in range(picture.height):
        row = bytearray([0])
        for p in picture.pixels[y * picture.width:(y + 1) * picture.width]:
            row += bytes(((p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3))
        rows += bytes(row)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows)))
        out.write(chunk(b"IEND", b""))


# Sound.

def read_wav(path):
    """Mono samples (the first channel) in -1..1 and the rate, of 16-bit PCM.

    A file whose writer was stopped before it closed has sizes of 0 in its
    header; the data then runs to the end of the file."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    at, channels, rate, bits, samples = 12, 0, 0, 0, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        body = at + 8
        if kind == b"fmt ":
            _, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", data, body)
        elif kind == b"data":
            end = len(data) if size == 0 or body + size > len(data) else body + size
            frame = channels * 2
            count = (end - body) // frame
            if bits != 16:
                raise ValueError(f"{path}: {bits}-bit samples")
            values = struct.unpack_from(f"<{count * channels}h", data, body)
            samples = [v / 32768.0 for v in values[::channels]]
            break
        at = body + size + (size & 1)
    if samples is None:
        raise ValueError(f"{path}: no samples")
    return samples, rate


def resample(samples, rate, new_rate):
    """Linear interpolation: enough for comparing tunes, not for listening."""
    if rate == new_rate:
        return list(samples)
    step = rate / new_rate
    count = int((len(samples) - 1) / step)
    out = []
    for i in range(count):
        position = i * step
        j = int(position)
        f = position - j
        out.append(samples[j] * (1 - f) + samples[j + 1] * f)
    return out


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def lag1_correlation(samples):
    n = len(samples) - 1
    if n < 2:
        return 0.0
    mean = sum(samples) / len(samples)
    a = [s - mean for s in samples]
    top = sum(a[i] * a[i + 1] for i in range(n))
    bottom = sum(v * v for v in a)
    return top / bottom if bottom else 0.0


def pearson(a, b):
    n = min(len(a), len(b))
    if n < 2:
        return 0.0
    ma, mb = sum(a[:n]) / n, sum(b[:n]) / n
    top = sum((a[i] - ma) * (b[i] - mb) for i in range(n))
    da = math.sqrt(sum((a[i] - ma) ** 2 for i in range(n)))
    db = math.sqrt(sum((b[i] - mb) ** 2 for i in range(n)))
    return top / (da * db) if da and db else 0.0


def _fft(values, invert=False):
    n = len(values)
    a = list(values)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            a[i], a[j] = a[j], a[i]
    length = 2
    while length <= n:
        angle = (2 if invert else -2) * math.pi / length
        w_step = cmath.exp(1j * angle)
        half = length // 2
        twiddles = [1.0 + 0j]
        for _ in range(half - 1):
            twiddles.append(twiddles[-1] * w_step)
        for start in range(0, n, length):
            for k in range(half):
                u = a[start + k]
                v = a[start + k + half] * twiddles[k]
                a[start + k] = u + v
                a[start + k + half] = u - v
        length <<= 1
    if invert:
        a = [v / n for v in a]
    return a


def best_lag(signal, template):
    """The offset into `signal` where `template` fits best (cross-correlation)."""
    n = 1
    while n < len(signal) + len(template):
        n <<= 1
    fs = _fft(signal + [0.0] * (n - len(signal)))
    ft = _fft(template + [0.0] * (n - len(template)))
    product = [x * y.conjugate() for x, y in zip(fs, ft)]
    correlation = _fft(product, invert=True)
    # Normalised by the signal's energy under the template, so that a loud
    # passage does not win over a matching one.
    energy = [0.0]
    for value in signal:
        energy.append(energy[-1] + value * value)
    size = len(template)
    limit = max(len(signal) - size, 1)

    def score(i):
        under = energy[i + size] - energy[i]
        return correlation[i].real / math.sqrt(under) if under > 0 else 0.0
    return max(range(limit), key=score)
