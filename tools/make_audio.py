#!/usr/bin/env python3
"""Synthesise the game's sound effects and background music from scratch.

Writes 16-bit mono 22050 Hz WAV files into assets/audio/ (relative to the
repository root, so the script can be run from any directory). Everything is
generated with the standard library and a fixed random seed, so re-running
produces byte-identical files.

Usage: python3 tools/make_audio.py
"""

import math
import os
import random
import struct
import wave

SR = 22050
TAU = 2.0 * math.pi
SEED = 0xC0F1A1  # fixed so every run yields identical bytes

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "assets", "audio")


# ---------------------------------------------------------------- helpers

def n_samples(seconds):
    return int(round(seconds * SR))


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def db_to_amp(db):
    return 10.0 ** (db / 20.0)


def fade(buf, fade_in, fade_out):
    """Raised-cosine fades so clips start and end at silence (no clicks)."""
    n = len(buf)
    a = min(n_samples(fade_in), n)
    for i in range(a):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    b = min(n_samples(fade_out), n)
    for i in range(b):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return buf


def normalise(buf, peak_db):
    peak = max(abs(x) for x in buf) or 1.0
    g = db_to_amp(peak_db) / peak
    return [x * g for x in buf]


def biquad(buf, kind, f0, q):
    """RBJ cookbook biquad; used to colour noise for clicks and claps."""
    w0 = TAU * f0 / SR
    cw, alpha = math.cos(w0), math.sin(w0) / (2.0 * q)
    if kind == "bandpass":
        b0, b1, b2 = alpha, 0.0, -alpha
    elif kind == "lowpass":
        b0 = b2 = (1.0 - cw) / 2.0
        b1 = 1.0 - cw
    elif kind == "highpass":
        b0 = b2 = (1.0 + cw) / 2.0
        b1 = -(1.0 + cw)
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1.0 + alpha, -2.0 * cw, 1.0 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    out = [0.0] * len(buf)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(buf):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def write_wav(name, buf):
    path = os.path.join(OUT_DIR, name)
    frames = struct.pack(
        "<%dh" % len(buf),
        *(max(-32767, min(32767, int(round(x * 32767.0)))) for x in buf))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(frames)
    return path


def tone(buf, start, dur, freq, amp, partials=((1, 1.0),), attack=0.003,
         decay=None, freq_end=None):
    """Add a tone with optional exponential decay and a linear pitch glide."""
    s0 = n_samples(start)
    n = n_samples(dur)
    a = max(1, n_samples(attack))
    phase = 0.0
    for i in range(n):
        j = s0 + i
        if j >= len(buf):
            break
        t = i / SR
        f = freq if freq_end is None else freq + (freq_end - freq) * i / n
        env = 1.0 if i >= a else 0.5 - 0.5 * math.cos(math.pi * i / a)
        if decay:
            env *= math.exp(-t / decay)
        v = 0.0
        for k, pa in partials:
            if k * f < SR * 0.45:  # keep harmonics below Nyquist
                v += pa * math.sin(k * phase)
        buf[j] += amp * env * v
        phase += TAU * f / SR


# ---------------------------------------------------------------- clips

def btn_press(rng):
    # A muted "tock": a damped mid sine plus a puff of low-passed noise.
    buf = [0.0] * n_samples(0.040)
    tone(buf, 0.0, 0.040, 1150.0, 0.8, attack=0.0008, decay=0.007,
         freq_end=900.0)
    noise = [rng.uniform(-1, 1) * math.exp(-i / (SR * 0.004))
             for i in range(len(buf))]
    noise = biquad(noise, "lowpass", 3000.0, 0.7)
    buf = [b + 0.5 * x for b, x in zip(buf, noise)]
    return normalise(fade(buf, 0.0008, 0.010), -9.0)


def levelup(rng):
    # Major arpeggio climbing an octave, soft triangle-like timbre.
    buf = [0.0] * n_samples(0.50)
    timbre = ((1, 1.0), (2, 0.15), (3, 0.11), (5, 0.04))
    for k, m in enumerate((72, 76, 79, 84)):
        start = 0.09 * k
        tone(buf, start, 0.50 - start, midi_hz(m), 0.5, timbre,
             attack=0.004, decay=0.12 if k < 3 else 0.16)
    return normalise(fade(buf, 0.002, 0.040), -4.0)


def wrong(rng):
    # Two slightly detuned low tones that beat gently and sag in pitch;
    # few harmonics and a soft attack keep it from sounding harsh.
    dur = 0.40
    buf = [0.0] * n_samples(dur)
    timbre = ((1, 1.0), (2, 0.35), (3, 0.18), (4, 0.06))
    tone(buf, 0.0, dur, 165.0, 0.5, timbre, attack=0.015, freq_end=140.0)
    tone(buf, 0.0, dur, 158.0, 0.4, timbre, attack=0.015, freq_end=133.0)
    n = len(buf)
    for i in range(n):  # hold, then ease out over the back half
        t = i / n
        buf[i] *= 1.0 if t < 0.45 else math.cos(0.5 * math.pi * (t - 0.45) / 0.55)
    buf = biquad(buf, "lowpass", 1200.0, 0.7)
    return normalise(fade(buf, 0.004, 0.030), -5.0)


def input_blip(rng):
    buf = [0.0] * n_samples(0.060)
    tone(buf, 0.0, 0.060, 880.0, 0.7, ((1, 1.0), (2, 0.1)), attack=0.002,
         decay=0.02, freq_end=1320.0)
    return normalise(fade(buf, 0.002, 0.012), -7.0)


def input_revert(rng):
    buf = [0.0] * n_samples(0.080)
    tone(buf, 0.0, 0.080, 1100.0, 0.7, ((1, 1.0), (2, 0.1)), attack=0.002,
         decay=0.03, freq_end=550.0)
    return normalise(fade(buf, 0.002, 0.015), -7.0)


def bell(buf, start, dur, freq, amp):
    # Inharmonic bell partials; higher ones die away faster, as in real bells.
    for ratio, pa, dec in ((1.0, 1.0, 0.55), (2.0, 0.45, 0.35),
                           (2.76, 0.30, 0.22), (5.40, 0.12, 0.10),
                           (8.93, 0.05, 0.05)):
        tone(buf, start, dur, freq * ratio, amp * pa, attack=0.002, decay=dec)


def level_complete(rng):
    dur = 1.20
    buf = [0.0] * n_samples(dur)
    for k, m in enumerate((76, 79, 84, 88)):
        start = 0.11 * k
        bell(buf, start, dur - start, midi_hz(m), 0.35 if k < 3 else 0.45)
    return normalise(fade(buf, 0.002, 0.080), -4.0)


def coin(rng):
    # Quick two-note step up with a bright, band-limited square-ish tone.
    dur = 0.35
    buf = [0.0] * n_samples(dur)
    square = tuple((k, 1.0 / k) for k in (1, 3, 5, 7))
    tone(buf, 0.0, 0.07, midi_hz(83), 0.4, square, attack=0.001)
    tone(buf, 0.07, dur - 0.07, midi_hz(88), 0.4, square, attack=0.001,
         decay=0.09)
    buf = biquad(buf, "lowpass", 7000.0, 0.7)
    return normalise(fade(buf, 0.001, 0.030), -5.0)


def clap(rng):
    # Applause: many individual claps (each a few rapid band-passed noise
    # spikes) scattered with a density that swells and then thins out.
    dur = 1.0
    n = n_samples(dur)
    buf = [0.0] * n
    for c in range(46):
        u = rng.random()
        t0 = 0.9 * (u ** 1.6)  # more claps early, fewer later
        loud = rng.uniform(0.5, 1.0) * (1.0 - 0.6 * t0)
        centre = rng.uniform(900.0, 2200.0)
        m = n_samples(0.06)
        burst = [0.0] * m
        for s in range(3):  # a clap is a short flurry of spikes
            off = n_samples(s * rng.uniform(0.006, 0.011))
            tau = SR * (0.004 if s < 2 else 0.012)
            for i in range(off, m):
                burst[i] += rng.uniform(-1, 1) * math.exp(-(i - off) / tau)
        burst = biquad(burst, "bandpass", centre, 1.2)
        s0 = n_samples(t0)
        for i, x in enumerate(burst):
            if s0 + i < n:
                buf[s0 + i] += loud * x
    buf = biquad(buf, "highpass", 400.0, 0.7)
    return normalise(fade(buf, 0.002, 0.150), -5.0)


def remove_letter(rng):
    buf = [0.0] * n_samples(0.050)
    tone(buf, 0.0, 0.050, 1900.0, 0.5, attack=0.0006, decay=0.005)
    noise = [rng.uniform(-1, 1) * math.exp(-i / (SR * 0.003))
             for i in range(len(buf))]
    noise = biquad(noise, "bandpass", 2500.0, 1.0)
    buf = [b + 0.6 * x for b, x in zip(buf, noise)]
    return normalise(fade(buf, 0.0006, 0.012), -12.0)


# ---------------------------------------------------------------- music

BEAT = 1.0            # 60 bpm: slow and calm
LOOP_BEATS = 16
LOOP = n_samples(BEAT * LOOP_BEATS)

# A minor: Am | F | Dm | E, voiced for smooth motion between chords.
CHORDS = (
    (45, (57, 60, 64)),
    (41, (57, 60, 65)),
    (38, (57, 62, 65)),
    (40, (56, 59, 64)),
)

MELODY = (  # (beat, midi note, length in beats)
    (0.0, 76, 1.5), (1.5, 74, 0.5), (2.0, 72, 2.0),
    (4.0, 72, 1.0), (5.0, 69, 1.0), (6.0, 76, 2.0),
    (8.0, 74, 1.5), (9.5, 72, 0.5), (10.0, 69, 2.0),
    (12.0, 71, 1.0), (13.0, 68, 1.0), (14.0, 71, 2.0),
)


def wavetable(partials, size=4096):
    tab = [sum(a * math.sin(TAU * k * i / size) for k, a in partials)
           for i in range(size)]
    peak = max(abs(x) for x in tab)
    return [x / peak for x in tab] + [tab[0] / peak]


def add_circular(buf, start, env_fn, length, freq, table, amp, lfo=None):
    """Mix a wavetable note into a loop buffer, wrapping past the end.

    Wrapping lets notes that ring over the loop point continue at the start,
    which is what makes the loop seamless without a fade.
    """
    size = len(table) - 1
    s0 = n_samples(start)
    step = freq * size / SR
    ph = 0.0
    for i in range(length):
        e = env_fn(i)
        if lfo:
            e *= lfo(i)
        k = int(ph)
        frac = ph - k
        v = table[k] + (table[k + 1] - table[k]) * frac
        buf[(s0 + i) % LOOP] += amp * e * v
        ph += step
        if ph >= size:
            ph -= size


def music(rng):
    buf = [0.0] * LOOP
    chord_len = 4 * BEAT

    # Soft pad: few harmonics falling off steeply, two detuned voices.
    pad_tab = wavetable([(k, 1.0 / k ** 1.8) for k in range(1, 7)])
    bass_tab = wavetable([(1, 1.0), (2, 0.3), (3, 0.08)])
    att, rel = n_samples(1.2), n_samples(1.6)
    hold = n_samples(chord_len)
    pad_len = hold + rel

    def pad_env(i):
        if i < att:
            return 0.5 - 0.5 * math.cos(math.pi * i / att)
        if i < hold:
            return 1.0
        return 0.5 + 0.5 * math.cos(math.pi * (i - hold) / rel)

    for c, (bass, pad) in enumerate(CHORDS):
        start = c * chord_len
        for m in pad:
            f = midi_hz(m)
            for cents in (-4.0, 4.0):
                rate = rng.uniform(0.15, 0.3)
                off = rng.uniform(0, TAU)
                add_circular(
                    buf, start, pad_env, pad_len,
                    f * 2.0 ** (cents / 1200.0), pad_tab, 0.055,
                    lfo=lambda i, r=rate, o=off:
                        0.85 + 0.15 * math.sin(TAU * r * i / SR + o))

        # Simple bass: root on beat 1, fifth on beat 3, round and short.
        blen = n_samples(1.9)
        b_att, b_rel = n_samples(0.012), n_samples(0.25)

        def bass_env(i):
            e = math.exp(-i / (SR * 0.9))
            if i < b_att:
                e *= i / b_att
            if i > blen - b_rel:
                e *= 0.5 + 0.5 * math.cos(math.pi * (i - (blen - b_rel)) / b_rel)
            return e

        for beat, note in ((0, bass), (2, bass + 7)):
            add_circular(buf, start + beat * BEAT, bass_env, blen,
                         midi_hz(note), bass_tab, 0.30)

    # Sparse music-box melody with a circular echo for a little space.
    mel = [0.0] * LOOP
    mel_tab = wavetable([(1, 1.0), (2, 0.18), (3, 0.05), (4, 0.02)])
    for beat, note, length in MELODY:
        mlen = n_samples(length * BEAT + 0.8)
        m_att, m_rel = n_samples(0.015), n_samples(0.3)

        def mel_env(i, mlen=mlen, m_att=m_att, m_rel=m_rel):
            e = math.exp(-i / (SR * 0.8))
            if i < m_att:
                e *= 0.5 - 0.5 * math.cos(math.pi * i / m_att)
            if i > mlen - m_rel:
                e *= 0.5 + 0.5 * math.cos(math.pi * (i - (mlen - m_rel)) / m_rel)
            return e

        add_circular(mel, beat * BEAT, mel_env, mlen, midi_hz(note),
                     mel_tab, 0.16)

    # Feedback echo run around the loop several times so its tail wraps too.
    delay, fb = n_samples(0.75 * BEAT), 0.32
    wet = [0.0] * LOOP
    for _ in range(4):
        for i in range(LOOP):
            wet[i] = mel[(i - delay) % LOOP] + fb * wet[(i - delay) % LOOP]
    for i in range(LOOP):
        buf[i] += mel[i] + 0.35 * wet[i]

    return normalise(buf, -6.0)


CLIPS = (
    ("btnPress.wav", btn_press),
    ("levelupSound.wav", levelup),
    ("wrongSound.wav", wrong),
    ("inputSound.wav", input_blip),
    ("inputRevertSound.wav", input_revert),
    ("levelCompleteSound.wav", level_complete),
    ("coinRewardSound.wav", coin),
    ("clapSound.wav", clap),
    ("removeLetterSound.wav", remove_letter),
    ("music.wav", music),
)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for i, (name, fn) in enumerate(CLIPS):
        # Per-clip seed so editing one clip never changes another.
        buf = fn(random.Random(SEED + i))
        path = write_wav(name, buf)
        print("%-24s %6.3f s  %7d bytes" % (
            name, len(buf) / SR, os.path.getsize(path)))


if __name__ == "__main__":
    main()
