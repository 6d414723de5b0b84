#!/usr/bin/env python3
"""Generate bell.wav: a ring bell struck twice ("ding ding").

Standard library only; the output is fully deterministic, so running the
script again reproduces the committed file byte for byte.

Usage: python3 make_bell.py [output.wav]   (default: bell.wav beside this script)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050            # samples per second
LENGTH = 1.35           # seconds of audio
STRIKES = (0.0, 0.36)   # the two hammer blows, in seconds
FUNDAMENTAL = 1040.0    # Hz; a small brass ring bell is bright
PEAK = 0.85             # final peak level, as a fraction of full scale
FADE_OUT = 0.08         # seconds of linear fade at the very end

# Inharmonic partials of a struck metal dome:
# (frequency ratio, relative amplitude, decay time constant in seconds)
PARTIALS = (
    (1.000, 1.00, 0.75),
    (1.006, 0.45, 0.70),   # near twin of the fundamental: slow shimmer
    (2.160, 0.55, 0.45),
    (2.740, 0.42, 0.35),
    (3.950, 0.28, 0.22),
    (5.420, 0.18, 0.14),
    (6.810, 0.10, 0.09),
)

CLICK_TIME = 0.006      # seconds of hammer click at each strike
CLICK_LEVEL = 0.35


def noise():
    """Deterministic white noise in [-1, 1) from a small linear congruential generator."""
    state = 12345
    while True:
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        yield state / 0x40000000 - 1.0


def strike(t):
    """One blow of the hammer, t seconds after it lands (t >= 0)."""
    attack = min(1.0, t / 0.002)          # 2 ms rise avoids a hard click
    value = 0.0
    for ratio, amp, tau in PARTIALS:
        value += amp * math.exp(-t / tau) * math.sin(2.0 * math.pi * FUNDAMENTAL * ratio * t)
    return attack * value


def render():
    count = int(RATE * LENGTH)
    rng = noise()
    samples = []
    for n in range(count):
        t = n / RATE
        value = 0.0
        for start in STRIKES:
            if t >= start:
                dt = t - start
                value += strike(dt)
                if dt < CLICK_TIME:
                    shape = min(1.0, dt / 0.0005) * (1.0 - dt / CLICK_TIME)
                    value += CLICK_LEVEL * next(rng) * shape
        remaining = LENGTH - t
        if remaining < FADE_OUT:
            value *= remaining / FADE_OUT
        samples.append(value)
    top = max(abs(v) for v in samples) or 1.0
    scale = PEAK * 32767.0 / top
    return [int(round(v * scale)) for v in samples]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "bell.wav")
    data = render()
    with wave.open(out, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)       # 16-bit PCM
        wav.setframerate(RATE)
        wav.writeframes(struct.pack("<%dh" % len(data), *data))
    print("wrote %s (%d samples, %.2f s)" % (out, len(data), len(data) / RATE))


if __name__ == "__main__":
    main()
