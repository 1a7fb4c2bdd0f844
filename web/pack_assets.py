#!/usr/bin/env python3
"""Copies the game's assets for the page, with the music as 22050 Hz mono: a quarter of the
download, and the game converts any WAV to the device's format as it loads it."""
import os
import shutil
import sys
import warnings
import wave

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop

RATE = 22050


def shrink(src, dst):
    with wave.open(src, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        frames = w.readframes(w.getnframes())
    if channels == 2:
        frames = audioop.tomono(frames, width, 0.5, 0.5)
    if rate != RATE:
        frames, _ = audioop.ratecv(frames, width, 1, rate, RATE, None)
    tmp = dst + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(width)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, dst)


def main(src_root, dst_root):
    for folder, _, files in os.walk(src_root):
        rel = os.path.relpath(folder, src_root)
        out = os.path.join(dst_root, rel)
        os.makedirs(out, exist_ok=True)
        for name in files:
            src, dst = os.path.join(folder, name), os.path.join(out, name)
            if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
                continue
            if rel.split(os.sep)[0] == "bgm" and name.endswith(".wav"):
                shrink(src, dst)
            else:
                shutil.copy2(src, dst)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: pack_assets.py ASSETS_DIR OUT_DIR")
    main(sys.argv[1], sys.argv[2])
