"""The host's side of the console test: follows the kernel's serial console,
takes the screen dumps the button feeder asks for through QEMU's monitor and
checks them, notes where play starts and ends in the captured sound, and at
the end checks that sound and the hand-over to the menu.

Usage: drive.py SETTINGS.json (written by scripts/gp2x-kernel-test.sh)
"""
import json
import os
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare  # noqa: E402

SHOT_PATIENCE = 25.0  # seconds a screen may take to settle (its fade, a load)
RATE = 24000  # the game's own mixing rate


class Monitor:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.sock.settimeout(30)
        self._until_prompt()

    def _until_prompt(self):
        seen = b""
        while not seen.endswith(b"(qemu) "):
            part = self.sock.recv(4096)
            if not part:
                raise RuntimeError("the QEMU monitor closed")
            seen += part
        return seen

    def command(self, line):
        self.sock.sendall(line.encode() + b"\n")
        return self._until_prompt()


class Session:
    def __init__(self, settings):
        self.s = settings
        self.failures = []
        self.passes = []
        self.marks = {}
        self.menu_directory = None
        self.game_processes_left = None
        self.work = settings["work"]

    def fail(self, what):
        print(f"FAILED: {what}", flush=True)
        self.failures.append(what)

    def passed(self, what):
        print(f"ok: {what}", flush=True)
        self.passes.append(what)

    def connect(self):
        deadline = time.time() + 30
        while True:
            try:
                self.monitor = Monitor(self.s["monitor"])
                self.control = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.control.connect(self.s["control"])
                return
            except OSError:
                if time.time() > deadline:
                    raise
                time.sleep(0.2)

    def dump(self, name):
        path = os.path.join(self.work, f"{name}.ppm")
        if os.path.exists(path):
            os.remove(path)
        self.monitor.command(f"screendump {path}")
        deadline = time.time() + 10
        while not os.path.exists(path) and time.time() < deadline:
            time.sleep(0.05)
        return compare.read_ppm(path)

    # What each screen must be. Each returns (verdict, how it compares).
    def expected(self, name):
        refs = self.s["references"]
        if name == "play":
            pictures = [compare.read_picture(p) for p in refs["play"]]
            return lambda shown: compare.play_like(shown, pictures), "the level's play under the dummy driver"
        sources = {"title": [refs["title"], refs["title-dummy"]], "instructions": [refs["instructions"]],
                   "profiles": [refs["profiles"]], "levels": [refs["levels"]],
                   "profiles-again": [refs["profiles-again"]]}[name]
        pictures = [compare.read_picture(p) for p in sources]

        def check(shown):
            verdicts = [compare.same_picture(shown, p) for p in pictures]
            return all(v for v, _ in verdicts), "; ".join(
                f"against {os.path.basename(p)}: {why}" for p, (_, why) in zip(sources, verdicts))
        return check, " and ".join(os.path.basename(p) for p in sources)

    def shoot(self, name):
        check, against = self.expected(name)
        deadline = time.time() + SHOT_PATIENCE
        while True:
            shown = self.dump(name)
            verdict, why = check(shown)
            if verdict or time.time() > deadline:
                break
            time.sleep(0.3)
        compare.write_png(shown, os.path.join(self.work, f"{name}.png"))
        if verdict:
            self.passed(f"{name} screen: {why}")
        else:
            self.fail(f"{name} screen ({name}.ppm) is not {against}: {why}")
        self.control.sendall(b"go\n")

    def follow(self):
        deadline = time.time() + self.s["timeout"]
        console = open(self.s["console"], "rb")
        pending = b""
        while time.time() < deadline:
            part = console.read()
            if not part:
                if self.menu_directory is not None or self.s_finished():
                    return
                time.sleep(0.05)
                continue
            pending += part
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                if not self.handle(line.decode(errors="replace").rstrip("\r")):
                    return
        self.fail(f"the walk did not end within {self.s['timeout']}s")

    def s_finished(self):
        return os.path.exists(self.s["qemu_exited"])

    def handle(self, line):
        at = line.find("@")
        if at < 0:
            if "Kernel panic" in line:
                self.fail(f"the kernel panicked: {line}")
                return False
            return True
        word = line[at:]
        if word.startswith("@shot "):
            self.shoot(word[6:].strip())
        elif word.startswith("@mark "):
            self.marks[word[6:].strip()] = os.path.getsize(self.s["wav"])
        elif word.startswith("@menu left "):
            self.game_processes_left = int(word[len("@menu left "):].strip())
        elif word.startswith("@menu ran in "):
            self.menu_directory = word[len("@menu ran in "):].strip()
            return False
        elif word.startswith("@feed failed") or word.startswith("@init missing") or "ended without" in word:
            self.fail(word)
            if not word.startswith("@init missing"):
                return False
        return True

    def finish_qemu(self):
        time.sleep(1)
        try:
            self.monitor.command("quit")
        except (OSError, RuntimeError):
            pass

    def check_hand_over(self):
        if self.game_processes_left:
            self.fail(f"{self.game_processes_left} of the game's processes outlived the hand-over to the menu")
        elif self.menu_directory == "/usr/gp2x":
            self.passed("the game handed over to the menu, which ran in /usr/gp2x, with none of its processes left")
        elif self.menu_directory is None:
            self.fail("the stand-in menu never ran")
        else:
            self.fail(f"the stand-in menu ran in {self.menu_directory}, not /usr/gp2x")

    def check_music(self):
        if "play-start" not in self.marks or "play-end" not in self.marks:
            self.fail("play was never reached, so there is no music to check")
            return
        deadline = time.time() + 30
        while time.time() < deadline:  # QEMU writes the header's sizes as it closes the file
            try:
                samples, rate = compare.read_wav(self.s["wav"])
                break
            except (ValueError, OSError, EOFError):
                time.sleep(0.5)
        else:
            self.fail("no readable WAV from QEMU")
            return
        header = 44
        data = open(self.s["wav"], "rb").read(header)
        channels = int.from_bytes(data[22:24], "little")
        frame = 2 * channels
        start = max((self.marks["play-start"] - header) // frame - rate, 0)
        end = (self.marks["play-end"] - header) // frame
        played = samples[start:end]
        print(f"captured sound: {rate} Hz, {channels} channels, {len(samples) / rate:.1f}s in all, "
              f"{len(played) / rate:.1f}s in play", flush=True)
        if len(played) < 3 * rate:
            self.fail(f"only {len(played) / rate:.1f}s of sound captured in play")
            return
        lag1 = compare.lag1_correlation(played)
        loudness = compare.rms(played)
        captured = compare.resample(played, rate, RATE)
        best, fits = None, []
        for path in self.s["tunes"]:
            tune, tune_rate = compare.read_wav(path)
            tune = compare.resample(tune, tune_rate, RATE)
            fit = fit_tune(captured, tune)
            print(f"  {os.path.basename(path)}: correlation {fit[0]:.3f} at {fit[1] / RATE:.2f}s, "
                  f"loudness ratio {fit[2]:.3f}", flush=True)
            fits.append(fit + (os.path.basename(path),))
            if best is None or fit[0] > best[0]:
                best = fits[-1]
        correlation, offset, ratio, name = best
        runner_up = max((f[0] for f in fits if f[3] != name), default=0.0)
        verdicts = [
            (lag1 > 0.8, f"lag-1 autocorrelation {lag1:.3f} (noise gives about 0)"),
            (0.01 < loudness < 0.7, f"RMS {loudness:.4f} of full scale"),
            (correlation > 0.5 and correlation - runner_up > 0.15,
             f"the opening of {name} is in the captured play at {offset / RATE:.2f}s with correlation "
             f"{correlation:.3f} (the best other tune {runner_up:.3f})"),
            (0.3 < ratio < 0.7, f"loudness there against the host's decode {ratio:.3f} (the game plays music at 60/128)"),
        ]
        for verdict, why in verdicts:
            (self.passed if verdict else self.fail)(f"music: {why}")


# The tune's opening is looked for in the capture: under emulation the sound
# has gaps (the game's mixer is not always fed in time) and soon the play's own
# effects are mixed in, so only the first moments match sample for sample.
WINDOW = 0.25


def fit_tune(captured, tune):
    """(correlation, where in the capture, loudness ratio) of the tune's opening."""
    length = min(int(WINDOW * RATE), len(captured) // 2)
    opening = tune[:length]
    step = 2  # a first look at half the rate, each sample the mean of two
    coarse = [sum(captured[i:i + step]) / step for i in range(0, len(captured) - step, step)]
    template = [sum(opening[i:i + step]) / step for i in range(0, len(opening) - step, step)]
    around = compare.best_lag(coarse, template) * step
    best = (-2.0, around, 0.0)
    for offset in range(max(around - 8, 0), min(around + 9, len(captured) - length + 1)):
        piece = captured[offset:offset + length]
        correlation = compare.pearson(piece, opening)
        if correlation > best[0]:
            loud = compare.rms(opening)
            best = (correlation, offset, compare.rms(piece) / loud if loud else 0.0)
    return best


def main():
    settings = json.load(open(sys.argv[1]))
    session = Session(settings)
    session.connect()
    session.follow()
    session.finish_qemu()
    session.check_hand_over()
    session.check_music()
    return 1 if session.failures else 0


if __name__ == "__main__":
    sys.exit(main())
