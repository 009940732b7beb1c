#include "SynthSounds.h"

#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wm::synth {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = float(kSampleRate);

using Buffer = std::vector<float>;

float midiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

Buffer silence(float seconds) {
    return Buffer(std::size_t(seconds * kRate), 0.0f);
}

/// Attack then exponential decay (time constant `decay`), in seconds.
float pluckEnv(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

/// Attack, hold at 1, release to 0: a pad's envelope.
float padEnv(float t, float length, float attack, float release) {
    if (t < 0 || t > length) return 0;
    return std::min({1.0f, t / attack, (length - t) / release});
}

/// One-pole low-pass; `hz` is the cut-off.
struct LowPass {
    float state = 0;
    float step(float x, float hz) {
        const float a = 1.0f - std::exp(-kTau * hz / kRate);
        state += a * (x - state);
        return state;
    }
};

/// Adds `voice(t)` for `seconds` from `start` seconds; samples past the end wrap to the start
/// when `wrap` is set (so a loop's tails carry over its seam).
template <class F> void add(Buffer& out, float start, float seconds, bool wrap, F voice) {
    const auto first = std::size_t(start * kRate);
    const auto count = std::size_t(seconds * kRate);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        out[at] += voice(float(i) / kRate);
    }
}

/// A bell-like tone: a few inharmonic partials with their own decays.
void bell(Buffer& out, float start, float note, float gain, float decay, bool wrap = false) {
    const float f = midiHz(note);
    add(out, start, decay * 6, wrap, [=](float t) {
        const float e = pluckEnv(t, 0.004f, decay);
        return gain * e *
               (std::sin(kTau * f * t) +
                0.4f * std::sin(kTau * f * 2.01f * t) * std::exp(-t / (decay * 0.5f)) +
                0.2f * std::sin(kTau * f * 3.02f * t) * std::exp(-t / (decay * 0.3f)));
    });
}

/// A soft plucked tone (sine with a decaying second harmonic).
void pluck(Buffer& out, float start, float note, float gain, float decay, bool wrap = false) {
    const float f = midiHz(note);
    add(out, start, decay * 6, wrap, [=](float t) {
        return gain * pluckEnv(t, 0.005f, decay) *
               (std::sin(kTau * f * t) + 0.3f * std::sin(2 * kTau * f * t) * std::exp(-t / decay));
    });
}

/// A low drum: a sine whose pitch falls from `fromHz` to `toHz`.
void thud(Buffer& out, float start, float fromHz, float toHz, float gain, float decay, bool wrap = false) {
    add(out, start, decay * 6, wrap, [=, phase = 0.0f](float t) mutable {
        const float f = toHz + (fromHz - toHz) * std::exp(-t / 0.03f);
        phase += kTau * f / kRate;
        return gain * pluckEnv(t, 0.002f, decay) * std::sin(phase);
    });
}

/// Low-passed noise under an envelope; the cut-off moves from `fromHz` to `toHz`.
void noise(Buffer& out, float start, float seconds, float gain, float fromHz, float toHz, Random& rng,
           float attack, float decay, bool wrap = false) {
    add(out, start, seconds, wrap, [=, &rng, lp = LowPass{}, lp2 = LowPass{}](float t) mutable {
        const float hz = fromHz + (toHz - fromHz) * (t / seconds);
        const float x = lp2.step(lp.step(rng.range(-1.0f, 1.0f), hz), hz);
        return gain * pluckEnv(t, attack, decay) * x * std::min(1.0f, (seconds - t) * 50.0f);
    });
}

/// Scales to the given peak and turns into 16-bit samples, with 3 ms fades at the ends
/// (skipped for loops, whose ends meet).
AudioClip finish(Buffer b, float peak, bool loop = false) {
    float top = 0;
    for (float x : b)
        top = std::max(top, std::fabs(x));
    const float scale = top > 0 ? peak / top : 0;
    const std::size_t fade = loop ? 0 : std::min<std::size_t>(b.size() / 2, std::size_t(0.003f * kRate));
    AudioClip clip;
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    clip.samples.resize(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        float g = scale;
        if (i < fade) g *= float(i) / float(fade);
        if (b.size() - i <= fade) g *= float(b.size() - 1 - i) / float(fade);
        clip.samples[i] = std::int16_t(std::lround(std::clamp(b[i] * g, -1.0f, 1.0f) * 32767.0f));
    }
    return clip;
}

AudioClip footstep() {
    Random rng(11);
    Buffer b = silence(0.14f);
    thud(b, 0, 150, 60, 1.0f, 0.035f);
    noise(b, 0, 0.08f, 0.5f, 1800, 600, rng, 0.002f, 0.02f);
    return finish(b, 0.45f);
}

AudioClip collectChime() { // a quick rising arpeggio
    Buffer b = silence(0.6f);
    const float notes[] = {84, 88, 91}; // C6 E6 G6
    for (int i = 0; i < 3; ++i)
        bell(b, 0.055f * float(i), notes[i], 1.0f - 0.15f * float(i), 0.12f);
    return finish(b, 0.6f);
}

AudioClip buildingFall() { // a crash that settles into a rumble
    Random rng(23);
    Buffer b = silence(1.6f);
    noise(b, 0, 1.6f, 1.0f, 3000, 200, rng, 0.005f, 0.45f);
    thud(b, 0, 90, 35, 0.9f, 0.35f);
    for (int i = 0; i < 5; ++i)
        noise(b, 0.15f + 0.17f * float(i), 0.2f, 0.35f, 2500, 900, rng, 0.002f, 0.05f);
    return finish(b, 0.75f);
}

AudioClip splash() {
    Random rng(37);
    Buffer b = silence(0.45f);
    noise(b, 0, 0.45f, 1.0f, 4500, 900, rng, 0.015f, 0.12f);
    add(b, 0.02f, 0.2f, false, [](float t) { // the bubble: a quickly rising blip
        return 0.25f * pluckEnv(t, 0.003f, 0.05f) * std::sin(kTau * (500.0f + 2400.0f * t) * t);
    });
    return finish(b, 0.5f);
}

AudioClip attackSwish() { // a swish ending in a hit
    Random rng(41);
    Buffer b = silence(0.3f);
    noise(b, 0, 0.16f, 0.8f, 800, 5000, rng, 0.08f, 0.05f);
    thud(b, 0.12f, 180, 70, 1.0f, 0.05f);
    return finish(b, 0.7f);
}

AudioClip monsterShout() { // a growl: a falling, wobbling buzz
    Random rng(53);
    Buffer b = silence(1.0f);
    add(b, 0, 1.0f, false, [lp = LowPass{}, phase = 0.0f](float t) mutable {
        const float f = 120.0f - 40.0f * t + 6.0f * std::sin(kTau * 7.0f * t);
        phase += f / kRate;
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        return padEnv(t, 1.0f, 0.08f, 0.35f) * lp.step(saw, 900.0f);
    });
    noise(b, 0, 1.0f, 0.25f, 1500, 500, rng, 0.08f, 0.4f);
    return finish(b, 0.7f);
}

AudioClip flyingWind() { // wind rising and falling
    Random rng(67);
    Buffer b = silence(0.9f);
    add(b, 0, 0.9f, false, [&rng, lp = LowPass{}](float t) mutable {
        const float hz = 400.0f + 1600.0f * std::sin(std::numbers::pi_v<float> * t / 0.9f);
        return padEnv(t, 0.9f, 0.3f, 0.4f) * lp.step(rng.range(-1.0f, 1.0f), hz);
    });
    return finish(b, 0.45f);
}

AudioClip buttonClick() {
    Buffer b = silence(0.07f);
    add(b, 0, 0.07f, false, [](float t) {
        return pluckEnv(t, 0.001f, 0.012f) *
               (std::sin(kTau * 1700.0f * t) + 0.5f * std::sin(kTau * 2600.0f * t));
    });
    return finish(b, 0.5f);
}

AudioClip explosion() { // a boom with a hiss of debris
    Random rng(79);
    Buffer b = silence(0.9f);
    thud(b, 0, 120, 40, 1.0f, 0.18f);
    noise(b, 0, 0.9f, 0.9f, 5000, 300, rng, 0.003f, 0.2f);
    return finish(b, 0.8f);
}

AudioClip upgrade() { // four rising notes, the last held
    Buffer b = silence(0.8f);
    const float notes[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        pluck(b, 0.07f * float(i), notes[i], 0.8f, i == 3 ? 0.2f : 0.07f);
    bell(b, 0.21f, 96, 0.15f, 0.15f);
    return finish(b, 0.6f);
}

AudioClip unlockFanfare() { // a short call, then a held major chord
    Buffer b = silence(1.6f);
    const float call[] = {67, 72, 76}; // G4 C5 E5
    for (int i = 0; i < 3; ++i)
        pluck(b, 0.12f * float(i), call[i], 0.7f, 0.09f);
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        const float f = midiHz(note);
        add(b, 0.36f, 1.2f, false, [f](float t) {
            return 0.3f * padEnv(t, 1.2f, 0.02f, 0.8f) *
                   (std::sin(kTau * f * t) + 0.35f * std::sin(kTau * 2 * f * t) +
                    0.15f * std::sin(kTau * 3 * f * t));
        });
    }
    bell(b, 0.36f, 88, 0.3f, 0.3f);
    return finish(b, 0.7f);
}

/// 12 bars at 120 beats a minute, 24 s, in A minor: Am F C G three times, a melody over the
/// last two rounds. Tails wrap over the seam, so the track loops without a gap or click.
AudioClip backgroundMusic() {
    constexpr float kBeat = 0.5f;
    constexpr int kBars = 12;
    Random rng(97);
    Buffer b = silence(kBars * 4 * kBeat);
    const float roots[4] = {57, 53, 48, 55}; // A3 F3 C3 G3
    const float chords[4][3] = {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74}};
    const float melody[8][8] = {// eighth notes; 0 = rest
                                {76, 0, 74, 76, 0, 72, 74, 0}, {72, 0, 69, 0, 72, 74, 76, 0},
                                {79, 0, 76, 0, 74, 72, 74, 0}, {74, 0, 71, 0, 74, 0, 0, 0},
                                {81, 0, 79, 76, 0, 76, 79, 0}, {77, 0, 76, 72, 0, 72, 69, 0},
                                {76, 0, 79, 0, 84, 0, 79, 76}, {74, 0, 0, 71, 74, 0, 0, 0}};
    for (int bar = 0; bar < kBars; ++bar) {
        const int c = bar % 4;
        const float t0 = float(bar) * 4 * kBeat;
        for (float note : chords[c]) { // pad
            const float f = midiHz(note - 12);
            add(b, t0, 4 * kBeat + 0.3f, true, [f](float t) {
                return 0.07f * padEnv(t, 4 * kBeat + 0.3f, 0.25f, 0.4f) *
                       (std::sin(kTau * f * t) + 0.5f * std::sin(kTau * f * 1.003f * 2 * t));
            });
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float t = t0 + float(eighth) * kBeat / 2;
            if (eighth % 4 == 0 || eighth == 7) pluck(b, t, roots[c] - 12, 0.35f, 0.18f, true);    // bass
            pluck(b, t, chords[c][eighth % 3] + (eighth >= 4 ? 12.0f : 0.0f), 0.07f, 0.09f, true); // arpeggio
            if (eighth % 4 == 0) thud(b, t, 110, 45, 0.45f, 0.09f, true);                          // kick
            if (eighth % 2 == 1) noise(b, t, 0.05f, 0.05f, 9000, 7000, rng, 0.001f, 0.015f, true); // hat
            if (eighth % 4 == 2) noise(b, t, 0.15f, 0.12f, 4000, 1500, rng, 0.002f, 0.05f, true);  // snare
            if (bar >= 4 && melody[bar - 4][eighth] > 0)
                bell(b, t, melody[bar - 4][eighth], 0.16f, 0.22f, true);
        }
    }
    return finish(b, 0.7f, true);
}

} // namespace

std::vector<NamedClip> synthesiseAll() {
    return {{"Run", footstep()},
            {"Collect", collectChime()},
            {"Building_Fall_Down", buildingFall()},
            {"Swimming_Sound", splash()},
            {"Attack", attackSwish()},
            {"Monster_Shout", monsterShout()},
            {"Flying_Sound", flyingWind()},
            {"ButtonClick", buttonClick()},
            {"Strike", explosion()},
            {"Upgrade", upgrade()},
            {"Unlock", unlockFanfare()},
            {"bg_music", backgroundMusic()}};
}

} // namespace wm::synth
