#!/usr/bin/env python3
"""The browser build played in headless Chromium through touch events: the start page, the
first puzzle solved by dragging, the solve in IndexedDB at once (decoded by the desktop's
pinsave) and found again after a reload, the browser's back as the back key, a two-finger
pinch zooming the editor, a tall phone filled, and the bad cases (no IndexedDB, a refused
quota, a failed data download). Prints the figures it measures; any console error or music that cannot be read
fails the run.

usage: browser_test.py BUILD_WEB_DIR PINSAVE [SHOT_DIR]
"""
import base64
import functools
import http.server
import json
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from serve import Handler  # noqa: E402

SAVE = "/persistent/pinboard/crash_log.dat"
READY = "!!(window.Module && Module.pinboardReady && Module._pinboard_frame_count() > 2)"
# Page coordinates of the 540x960 portrait layout.
START_BUTTON = (270, 785)
FIRST_LEVEL = (200, 245)
PLAY_FIRST = (443, 276)
DISMISS_TUTORIAL = (270, 755)
# 1-1: the bottom rope of a 3x3 board bent onto the middle pin.
ROPE_MIDDLE, MIDDLE_PIN = (270, 700), (270, 563)
SECOND_ROW = (20, 355, 520, 450)  # the 1-2 row of the sub-level list: locked, then open
QUIT_TOAST = (50, 735, 490, 795)
EDITOR_BOARD = (40, 300, 500, 700)
# The IndexedDB copy of the save, as Base64, or null.
STORED_SAVE = f"""new Promise(done => {{
    const open = indexedDB.open('/persistent');
    open.onsuccess = () => {{
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('{SAVE}');
      get.onsuccess = () => {{
        const c = get.result && get.result.contents;
        done(c ? btoa(String.fromCharCode.apply(null, c)) : null);
      }};
      get.onerror = () => done(null);
    }};
    open.onerror = () => done(null);
  }})"""


def decode_png(data):
    """RGBA or RGB rows of an 8-bit PNG, as (width, height, channels, bytes)."""
    pos, chunks = 8, {}
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.setdefault(kind, []).append(data[pos + 8:pos + 8 + n])
        pos += 12 + n
    w, h, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][0][:10])
    assert depth == 8 and colour in (2, 6), "unexpected PNG format"
    ch = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride, out, prev = w * ch, bytearray(), bytearray(w * ch)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - ch] if i >= ch else 0
            b, c = prev[i], prev[i - ch] if i >= ch else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        prev = line
    return w, h, ch, bytes(out)


def difference(png_a, png_b):
    """Share of pixels that differ clearly between two screenshots of the same box."""
    w, h, ch, a = decode_png(png_a)
    _, _, _, b = decode_png(png_b)
    changed = sum(sum(abs(a[i + k] - b[i + k]) for k in range(3)) > 48 for i in range(0, w * h * ch, ch))
    return changed / (w * h)


def widest_dark(png):
    """The longest run of dark pixels in any row: the width of the largest pin head shown."""
    w, h, ch, px = decode_png(png)
    best = 0
    for y in range(h):
        run = 0
        for i in range(y * w * ch, (y + 1) * w * ch, ch):
            run = run + 1 if px[i] + px[i + 1] + px[i + 2] < 450 else 0
            best = max(best, run)
    return best


def colours(png):
    w, h, ch, px = decode_png(png)
    return len({px[i:i + 3] for i in range(0, len(px), ch * 7)})


class Run:
    def __init__(self, folder, pinsave, shots):
        self.pinsave, self.shots = pinsave, shots
        handler = functools.partial(Handler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/"
        self.failures = []
        self.passed = 0
        self.figures = {}

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failures.append(what)
        return ok

    def shot(self, b, name, box=None):
        return b.screenshot(os.path.join(self.shots, name + ".png") if self.shots else None, box)

    def wait_log(self, b, text, timeout=20, after=0):
        end = time.time() + timeout
        while time.time() < end:
            if any(text in t for _, t in b.console[after:]):
                return True
            b.pump(0.1)
        return False

    def decoded_save(self, b, expression):
        """The save bytes given by a JS expression, decoded by pinsave; None if missing."""
        data = b.eval(expression)
        if not data:
            return None
        with tempfile.NamedTemporaryFile(suffix=".dat", delete=False) as f:
            f.write(base64.b64decode(data))
        try:
            out = subprocess.run([self.pinsave, "decode", f.name], capture_output=True, text=True, timeout=30)
        finally:
            os.unlink(f.name)
        return json.loads(out.stdout) if out.returncode == 0 else None

    def frontier(self, save):
        """The player's next sub-level in a decoded save, or None."""
        for key, value in (save or {}).items():
            if "player" in key.lower():
                record = json.loads(value) if isinstance(value, str) else value
                return record.get("subLevel")
        return None

    def open_first_level(self, b):
        b.tap(*START_BUTTON)
        self.check(self.wait_log(b, "MEvent_LevelUIOpened"), "a tap on the start page opens the level list")
        b.pump(1.0)
        b.tap(*FIRST_LEVEL)
        b.pump(1.5)

    def play(self):
        b = Browser()
        try:
            start = time.time()
            b.call("Page.navigate", url=self.url)
            b.wait_for(READY, 60, step=0.02)
            self.figures["interactive start page (s)"] = round(time.time() - start, 2)
            b.pump(0.5)
            self.check(colours(self.shot(b, "1-start")) > 50, "the start page is drawn")

            self.open_first_level(b)
            before = self.shot(b, "2-sublevels", SECOND_ROW)
            b.tap(*PLAY_FIRST)
            self.check(self.wait_log(b, "Start init pinboard data : 1001"), "Play opens the first puzzle")
            b.pump(2.0)
            b.tap(*DISMISS_TUTORIAL)
            b.pump(1.0)
            b.eval("Module._pinboard_frame_reset()")
            mark = len(b.console)
            b.drag([ROPE_MIDDLE, MIDDLE_PIN], steps=30)
            frames = b.eval("Module._pinboard_frame_count()")
            self.figures["frame time while dragging p50/p99 (ms)"] = (
                round(b.eval("Module._pinboard_frame_time(50)"), 2), round(b.eval("Module._pinboard_frame_time(99)"), 2))
            self.figures["frames while dragging"] = frames
            self.check(self.wait_log(b, "Save completed!", after=mark), "a touch drag makes the move")
            # The solve is written and copied to IndexedDB at once, not in a later save window:
            # the copy is only waited for while it is in flight.
            stored = None
            end = time.time() + 5
            while self.frontier(stored) != 1002 and time.time() < end:
                b.pump(0.1)
                stored = self.decoded_save(b, STORED_SAVE)
            self.check(self.frontier(stored) == 1002,
                       "IndexedDB holds the solve at once, readable by the desktop's pinsave")
            b.pump(1.0)
            self.shot(b, "3-solved")

            # Hidden tab: the game pauses and saves; shown again it resumes.
            saves = b.eval("Module.pinboardSaves")
            b.eval("Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
                   "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                   "document.dispatchEvent(new Event('visibilitychange'))")
            self.check(bool(b.wait_for(f"Module.pinboardSaves > {saves}", 10)), "a hidden tab saves")
            b.pump(0.5)
            b.eval("delete document.hidden; delete document.visibilityState;"
                   "document.dispatchEvent(new Event('visibilitychange'))")
            b.pump(0.5)

            b.reload()
            b.wait_for(READY, 60)
            reloaded = self.decoded_save(
                b, f"Module.FS.analyzePath('{SAVE}').exists ? "
                f"btoa(String.fromCharCode.apply(null, Module.FS.readFile('{SAVE}'))) : null")
            self.check(self.frontier(reloaded) == 1002, "after a reload the game reads the kept progress")
            self.open_first_level(b)
            after = self.shot(b, "4-sublevels-reloaded", SECOND_ROW)
            self.check(difference(before, after) > 0.02,
                       "after a reload the sub-level list shows 1-1 solved and 1-2 open")

            # The back key: the browser's back on the sub-level list asks to press again to
            # quit; a second back within two seconds quits and the page says so.
            b.pump(1.0)
            calm = self.shot(b, "5-sublevels-before-back", QUIT_TOAST)
            b.eval("history.back()")
            b.pump(0.6)
            toast = self.shot(b, "6-back-once", QUIT_TOAST)
            b.eval("history.back()")
            self.check(difference(calm, toast) > 0.02,
                       "the browser's back navigation is the back key (press again to quit)")
            self.check(bool(b.wait_for("!!Module.pinboardEnded", 10)), "a second back quits the game")

            self.check_console(b)
        finally:
            b.close()

    def check_console(self, b):
        errors = [t for level, t in b.console if level in ("error", "exception", "assert") or "audio : cannot" in t]
        self.check(not errors, "no error in the browser console" + (": " + errors[0] if errors else ""))

    def editor(self):
        b = Browser()
        try:
            b.navigate(self.url + "?--editor")
            b.wait_for(READY, 60)
            b.pump(1.0)
            before = self.shot(b, "7-editor", EDITOR_BOARD)
            # Two fingers a frame apart, spread from 100 to 300 pixels about the board's middle.
            (x0, y0, x1, y1) = EDITOR_BOARD
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            b.touch("touchStart", [(cx - 50, cy)])
            b.pump(1 / 30)
            b.touch("touchStart", [(cx - 50, cy), (cx + 50, cy)])
            b.pump(1 / 30)
            for k in range(1, 21):
                half = 50 + 100 * k / 20
                b.touch("touchMove", [(cx - half, cy), (cx + half, cy)])
                b.pump(1 / 60)
            b.touch("touchEnd", [])
            b.pump(0.5)
            zoomed = self.shot(b, "8-editor-pinched", EDITOR_BOARD)
            # Spread to three times the distance, the pins are drawn about three times as wide.
            wide, wider = widest_dark(before), widest_dark(zoomed)
            self.check(wide > 0 and wider >= 2.5 * wide,
                       f"a two-finger pinch zooms the editor's board (pins {wide} then {wider} pixels wide)")
            self.check_console(b)
        finally:
            b.close()

    def tall_phone(self):
        """A phone taller than 9:16 at its pixel ratio is filled: no black band above or below."""
        width, height, scale = 412, 915, 2.6
        b = Browser(width, height, scale)
        try:
            b.navigate(self.url)
            b.wait_for(READY, 60)
            b.pump(1.0)
            buffer = b.eval("[Module.canvas.width, Module.canvas.height]")
            # The buffer is the screen's size rounded down, so at a fractional pixel ratio one
            # device row at an edge may stay black: the bands start a pixel in.
            bands = [self.shot(b, "9-tall-phone-top", (0, 1, width, 41)),
                     self.shot(b, "9-tall-phone-bottom", (0, height - 41, width, height - 1))]
            self.check(abs(buffer[0] - width * scale) <= 1 and abs(buffer[1] - height * scale) <= 1
                       and all(widest_dark(band) < 50 for band in bands),
                       f"a tall phone's whole screen is drawn at its pixel ratio (buffer {buffer[0]}x{buffer[1]})")
            self.check_console(b)
        finally:
            b.close()

    def bad_cases(self):
        b = Browser()
        try:
            b.call("Page.addScriptToEvaluateOnNewDocument",
                   source="Object.defineProperty(window, 'indexedDB', {value: undefined});")
            b.navigate(self.url)
            b.wait_for(READY, 60)
            self.check("progress will not be kept" in b.eval("document.getElementById('notice').textContent"),
                       "without IndexedDB the game plays with a notice")
        finally:
            b.close()
        b = Browser()
        try:
            b.call("Page.addScriptToEvaluateOnNewDocument", source="""
                IDBObjectStore.prototype.put = function () {
                  throw new DOMException('refused', 'QuotaExceededError');
                };""")
            b.navigate(self.url)
            b.wait_for(READY, 60)
            b.pump(1.0)
            self.open_first_level(b)
            warned = sum("Storage refused the save" in t for _, t in b.console)
            notice = b.eval("document.getElementById('notice').textContent")
            self.check(warned == 1 and "full or refused" in notice, "a refused quota is said once, the game goes on")
        finally:
            b.close()
        b = Browser()
        try:
            b.call("Network.setBlockedURLs", urls=["*game.data"])
            b.navigate(self.url)
            b.wait_for("!document.getElementById('error').hidden", 30)
            self.check("could not be loaded" in b.eval("document.getElementById('error').textContent"),
                       "a failed data download shows an error line")
        finally:
            b.close()


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    folder, pinsave = sys.argv[1], sys.argv[2]
    shots = sys.argv[3] if len(sys.argv) == 4 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    run = Run(folder, pinsave, shots)
    run.play()
    run.editor()
    run.tall_phone()
    run.bad_cases()
    sizes = {n: os.path.getsize(os.path.join(folder, n)) for n in ("index.html", "game.js", "game.wasm", "game.data")}
    packed = sum(len(zlib.compress(open(os.path.join(folder, n), "rb").read(), 6)) for n in sizes)
    run.figures["bundle (MB, gzip MB)"] = (round(sum(sizes.values()) / 1e6, 2), round(packed / 1e6, 2))
    for name, value in run.figures.items():
        print(f"figure: {name}: {value}")
    print(f"browser: {run.passed} passed, {len(run.failures)} failed")
    sys.exit(1 if run.failures else 0)


if __name__ == "__main__":
    main()
