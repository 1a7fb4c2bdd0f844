#!/usr/bin/env python3
"""Copies the game's assets for the page, with the music as 22050 Hz mono IMA ADPCM: a
sixteenth of the desktop's 44100 Hz stereo PCM, and the game's WAV loader decodes it. The
desktop build keeps its PCM."""
import os
import shutil
import struct
import sys
import warnings
import wave

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop

RATE = 22050
# Samples per block are chosen per track so the blocks hold it exactly: a last block cut short
# is dropped by the decoder, which would shorten the loop.
BLOCK_SAMPLES = range(1017, 2042, 2)
IMA_ADPCM = 0x0011


def read_mono(src):
    with wave.open(src, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        frames = w.readframes(w.getnframes())
    if width != 2:
        frames = audioop.lin2lin(frames, width, 2)
    if channels == 2:
        frames = audioop.tomono(frames, 2, 0.5, 0.5)
    if rate != RATE:
        frames, _ = audioop.ratecv(frames, 2, 1, rate, RATE, None)
    return frames


def fit_blocks(count):
    """(samples per block, blocks) whose product is nearest to count."""
    best = None
    for per in BLOCK_SAMPLES:
        blocks = max(1, round(count / per))
        miss = abs(blocks * per - count)
        if best is None or miss < best[0]:
            best = (miss, per, blocks)
    return best[1], best[2]


def swap_nibbles(data):
    # The codec packs the first sample of a byte high; the WAV format packs it low.
    return bytes(((b & 0x0F) << 4) | (b >> 4) for b in data)


def ima_adpcm(pcm):
    """The WAV file bytes of 16-bit mono PCM as IMA ADPCM."""
    samples = len(pcm) // 2
    per, blocks = fit_blocks(samples)
    total = per * blocks
    # The track is padded or trimmed by the few samples the block fit misses.
    pcm = (pcm + bytes(2 * max(0, total - samples)))[: 2 * total]
    data_bytes = (per - 1 + 7) // 8 * 4
    align = 4 + data_bytes
    index = 0
    out = bytearray()
    for b in range(blocks):
        block = pcm[2 * b * per : 2 * (b + 1) * per]
        first = struct.unpack_from("<h", block)[0]
        out += struct.pack("<hBB", first, index, 0)
        packed, (_, index) = audioop.lin2adpcm(block[2:], 2, (first, index))
        out += swap_nibbles(packed).ljust(data_bytes, b"\0")
    fmt = struct.pack("<HHIIHHHH", IMA_ADPCM, 1, RATE, RATE * align // per, align, 4, 2, per)
    chunks = (b"fmt " + struct.pack("<I", len(fmt)) + fmt
              + b"fact" + struct.pack("<II", 4, total)
              + b"data" + struct.pack("<I", len(out)) + bytes(out))
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def shrink(src, dst):
    tmp = dst + ".tmp"
    with open(tmp, "wb") as f:
        f.write(ima_adpcm(read_mono(src)))
    os.replace(tmp, dst)


def main(src_root, dst_root):
    # What is gone from the assets goes from the page's copy too.
    for folder, _, files in os.walk(dst_root):
        for name in files:
            if not os.path.exists(os.path.join(src_root, os.path.relpath(folder, dst_root), name)):
                os.remove(os.path.join(folder, name))
    for folder, _, files in os.walk(src_root):
        rel = os.path.relpath(folder, src_root)
        out = os.path.join(dst_root, rel)
        os.makedirs(out, exist_ok=True)
        for name in files:
            src, dst = os.path.join(folder, name), os.path.join(out, name)
            if os.path.exists(dst) and os.path.getmtime(dst) >= max(os.path.getmtime(src), os.path.getmtime(__file__)):
                continue
            if rel.split(os.sep)[0] == "bgm" and name.endswith(".wav"):
                shrink(src, dst)
            else:
                shutil.copy2(src, dst)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: pack_assets.py ASSETS_DIR OUT_DIR")
    main(sys.argv[1], sys.argv[2])
