/*
 * Turns a voice, a note number and a length into a buffer of mono samples. RenderVoice is the
 * entry: it settles the length from the voice's traits, sends drums to RenderDrum and other voices
 * through RenderPitched to a renderer, then passes the result to Finish. The renderers keep no
 * state between calls; each builds its own oscillators, filters and decays and steps them once per
 * sample. Their raw levels differ widely, and Finish is what brings them to a common peak. The
 * order of the voice enumerators matters, because both the drum test and the traits table depend
 * on it.
 */
#include "content/audio/synth_voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "content/audio/synth_drums.h"
#include "content/audio/synth_envelope.h"
#include "content/audio/synth_filter.h"
#include "content/audio/synth_oscillator.h"
#include "content/audio/synth_random.h"

namespace kelpa {
namespace {

using Buffer = std::vector<float>;
constexpr float kTwoPi = 6.28318530718f;

// What every pitched renderer is given.
struct Note {
  float hz;
  float sampleRate;
  size_t frames;
  // Only seeds the noise in the plucked string and the flute; the pitch comes from hz.
  int midi;
};

// Negative times are raised to zero first, since converting a negative float to size_t is
// undefined. The fraction is dropped: 0.005 s at 44100 Hz is 220.5, so 220 frames.
size_t Frames(float seconds, float sampleRate) {
  return static_cast<size_t>(std::max(0.0f, seconds) * sampleRate);
}

// A vibrato that sets in after `delay` seconds and grows over as long again, as a player's does.
struct Vibrato {
  // The rate is in cycles per second and the depth is a fraction of the pitch, so 0.006 swings it
  // by 0.6% each way.
  float rate, depth, delay, sampleRate;
  float phase = 0;
  // Call once per sample: the phase moves on by one sample per call, while t only decides how deep
  // the vibrato is.
  float Next(float t) {
    phase += rate / sampleRate;
    if (phase >= 1.0f) phase -= 1.0f;
    // With a delay of 0.25 the amount is 0 up to 0.25 s, 0.5 at 0.375 s and 1 from 0.5 s on. The
    // floor of 0.01 avoids a division by zero when there is no delay.
    const float amount = std::clamp((t - delay) / std::max(delay, 0.01f), 0.0f, 1.0f);
    return 1.0f + depth * amount * SynthSine(phase);
  }
};

// Two-operator FM: a sine carrier whose phase is pushed by a sine modulator at ratio x pitch.
// index(t) = indexEnd + (indexStart - indexEnd) * exp(-t / indexTime), in radians.
Buffer Fm(const Note& n, float ratio, float indexStart, float indexEnd, float indexTime, float ampTime) {
  Buffer out(n.frames);
  const float step = n.hz / n.sampleRate;
  float carrier = 0, modulator = 0;
  SynthDecay index(indexTime, n.sampleRate), amp(ampTime, n.sampleRate);
  const float attack = 0.002f * n.sampleRate;
  for (size_t i = 0; i < n.frames; ++i) {
    // Phases here count cycles, not radians, so the index is divided by two pi. An index of 2.5
    // pushes the carrier by about 0.4 of a cycle.
    const float depth = (indexEnd + (indexStart - indexEnd) * index.Next()) / kTwoPi;
    const float ramp = std::min(1.0f, static_cast<float>(i) / attack);
    // The pushed phase can fall below 0 or rise above 1, so SynthSine has to accept phases outside
    // one cycle.
    out[i] = SynthSine(carrier + depth * SynthSine(modulator)) * amp.Next() * ramp;
    carrier += step;
    modulator += step * ratio;
    if (carrier >= 1.0f) carrier -= 1.0f;
    // A high ratio can advance the modulator by more than one cycle per sample, so all whole
    // cycles are removed, not just one.
    if (modulator >= 1.0f) modulator -= std::floor(modulator);
  }
  return out;
}

// Adds a sine partial at `ratio` x pitch fading with its own time constant; skipped above Nyquist.
void AddPartial(Buffer& out, const Note& n, float ratio, float gain, float time) {
  const float hz = n.hz * ratio;
  // The limit sits a little under half the sample rate: at 44100 Hz it is 19845 Hz, so a partial
  // at ratio 10 is dropped for notes above 1984.5 Hz.
  if (hz > 0.45f * n.sampleRate) return;
  SynthDecay decay(time, n.sampleRate);
  const float step = hz / n.sampleRate;
  float phase = 0;
  // After seven time constants a decay is down to about 0.0009, so the rest is not worth
  // computing. The minimum with out.size() keeps short notes inside the buffer.
  const size_t frames = std::min(out.size(), Frames(time * 7.0f, n.sampleRate));
  for (size_t i = 0; i < frames; ++i) {
    // Adds to what is there, so the caller must pass a buffer that is zeroed or already holds a
    // tone.
    out[i] += gain * SynthSine(phase) * decay.Next();
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
  }
}

// Plucked string (Karplus-Strong): a burst of filtered noise circulating in a delay of one period,
// losing a little brightness and level each round trip. pickPosition thins the burst as a pick
// near the bridge does; t60 is the time to fall by 60 dB.
Buffer PluckedString(const Note& n, float brightnessHz, float t60, float pickPosition) {
  Buffer y(n.frames, 0.0f);
  const float period = n.sampleRate / n.hz;
  const float delay = period - 0.5f;  // the two-point average adds half a sample
  // The string makes t60 * hz round trips in t60 seconds, and this factor multiplied that many
  // times gives 0.001, which is -60 dB. For 440 Hz and 3 s that is 1320 trips at about 0.9948
  // each.
  const float loss = std::pow(10.0f, -3.0f / (t60 * n.hz));
  SynthRandom rng(static_cast<uint64_t>(n.midi) * 7919u + 17u);
  SynthFilter tone(SynthFilterMode::LowPass, n.sampleRate);
  tone.SetCutoff(brightnessHz);
  // Rounded up so the burst fills the whole first period, and cut short if the note itself is
  // shorter.
  const size_t burst = std::min(n.frames, static_cast<size_t>(std::ceil(period)));
  Buffer excite(burst);
  for (auto& e : excite) e = tone.Process(rng.Bipolar());
  const size_t pick = static_cast<size_t>(pickPosition * period);
  if (pick > 0) {
    // Runs backwards so that excite[i - pick] is still the untouched noise; going forwards would
    // feed changed samples back in. Subtracting the copy 0.2 of a period earlier, for instance,
    // cancels every fifth harmonic.
    for (size_t i = burst; i-- > pick;) excite[i] -= excite[i - pick];
  }

  // Reads y between samples by linear interpolation, because the delay is rarely a whole number.
  // It also touches y[i + 1], so the delay must be at least one sample to keep reads inside the
  // buffer.
  auto at = [&](float t) {
    if (t < 0.0f) return 0.0f;
    const size_t i = static_cast<size_t>(t);
    const float f = t - static_cast<float>(i);
    return y[i] + (y[i + 1] - y[i]) * f;
  };
  for (size_t i = 0; i < n.frames; ++i) {
    const float t = static_cast<float>(i) - delay;
    // Nothing is fed back until both reads lie in the written part. At 440 Hz and 44100 Hz the
    // delay is about 99.73, so feedback starts at sample 101. Averaging two neighbours dulls high
    // harmonics faster than low ones, and its half sample completes the period of 100.23.
    const float fed = t >= 1.0f ? 0.5f * (at(t) + at(t - 1.0f)) : 0.0f;
    y[i] = (i < burst ? excite[i] : 0.0f) + loss * fed;
  }
  return y;
}

// Two saws 0.35% above and below the pitch drift against each other, which at 440 Hz gives a beat
// of about 3 Hz.
Buffer Pad(const Note& n) {
  Buffer out(n.frames);
  SynthOscillator a(SynthWave::Saw, n.sampleRate), b(SynthWave::Saw, n.sampleRate);
  a.SetFrequency(n.hz * 1.0035f);
  b.SetFrequency(n.hz * 0.9965f);
  // Starts the second saw elsewhere in its cycle so the two do not jump together at the onset.
  b.SetPhase(0.37f);
  SynthFilter lp(SynthFilterMode::LowPass, n.sampleRate);
  SynthEnvelope env(0.35f, 1.2f, 0.75f, n.sampleRate);
  // The cutoff rises with the pitch, 1160 Hz for a 220 Hz note, and stops at 3000 Hz from about
  // 833 Hz up.
  const float cutoff = std::min(500.0f + n.hz * 3.0f, 3000.0f);
  for (size_t i = 0; i < n.frames; ++i) {
    // The sweep takes five seconds per cycle, so updating the filter every 64 samples is fine
    // enough. Sample 0 is included, which sets the cutoff before the first Process call.
    if (i % 64 == 0) {
      const float t = static_cast<float>(i) / n.sampleRate;
      lp.SetCutoff(cutoff * (1.0f + 0.25f * SynthSine(0.2f * t)), 0.8f);
    }
    out[i] = lp.Process(0.5f * (a.Next() + b.Next())) * env.Next();
  }
  return out;
}

Buffer PowerGuitar(const Note& n) {
  Buffer out(n.frames);
  SynthOscillator a(SynthWave::Saw, n.sampleRate), b(SynthWave::Saw, n.sampleRate),
      c(SynthWave::Pulse, n.sampleRate);
  a.SetFrequency(n.hz * 1.006f);
  b.SetFrequency(n.hz * 0.994f);
  c.SetFrequency(n.hz * 0.5f);
  SynthFilter cab(SynthFilterMode::LowPass, n.sampleRate), cab2(SynthFilterMode::LowPass, n.sampleRate);
  cab.SetCutoff(2600.0f, 0.9f);
  cab2.SetCutoff(3600.0f);
  SynthEnvelope env(0.004f, 1.5f, 0.7f, n.sampleRate);
  for (size_t i = 0; i < n.frames; ++i) {
    const float raw = 0.4f * (a.Next() + b.Next()) + 0.3f * c.Next();
    // The voices are mixed before saturation so that they distort together, and both low-passes
    // come after it to tame the harmonics it adds.
    out[i] = cab2.Process(cab.Process(SynthSaturate(5.0f * raw))) * env.Next();
  }
  return out;
}

Buffer SquareLead(const Note& n) {
  Buffer out(n.frames);
  SynthOscillator osc(SynthWave::Pulse, n.sampleRate);
  osc.SetPulseWidth(0.35f);
  Vibrato vib{5.5f, 0.006f, 0.25f, n.sampleRate};
  SynthFilter lp(SynthFilterMode::LowPass, n.sampleRate);
  lp.SetCutoff(std::min(n.hz * 6.0f, 5000.0f));
  SynthEnvelope env(0.01f, 0.3f, 0.8f, n.sampleRate);
  for (size_t i = 0; i < n.frames; ++i) {
    // Set on each sample because the vibrato keeps moving the pitch.
    osc.SetFrequency(n.hz * vib.Next(static_cast<float>(i) / n.sampleRate));
    out[i] = lp.Process(osc.Next()) * env.Next();
  }
  return out;
}

// Brass: the filter opens with the breath and settles half way, the bite of a horn section.
Buffer BrassLead(const Note& n) {
  Buffer out(n.frames);
  SynthOscillator a(SynthWave::Saw, n.sampleRate), b(SynthWave::Saw, n.sampleRate);
  Vibrato vib{5.0f, 0.005f, 0.3f, n.sampleRate};
  SynthFilter lp(SynthFilterMode::LowPass, n.sampleRate);
  SynthEnvelope env(0.04f, 0.6f, 0.85f, n.sampleRate);
  SynthEnvelope bite(0.06f, 0.35f, 0.45f, n.sampleRate);
  for (size_t i = 0; i < n.frames; ++i) {
    const float v = vib.Next(static_cast<float>(i) / n.sampleRate);
    a.SetFrequency(n.hz * 1.003f * v);
    b.SetFrequency(n.hz * 0.997f * v);
    // Advanced on each sample although the cutoff uses it only every 16th; moving it inside the
    // condition would make the envelope run 16 times slower.
    const float open = bite.Next();
    // The cutoff is a multiple of the pitch, so low and high notes open alike: 1.5 times when bite
    // is 0, 4.2 times at 0.45 and 7.5 times at 1.
    if (i % 16 == 0) lp.SetCutoff(n.hz * (1.5f + 6.0f * open), 1.1f);
    out[i] = lp.Process(0.5f * (a.Next() + b.Next())) * env.Next();
  }
  return out;
}

Buffer Flute(const Note& n) {
  Buffer out(n.frames);
  Vibrato vib{5.0f, 0.004f, 0.2f, n.sampleRate};
  SynthFilter breath(SynthFilterMode::BandPass, n.sampleRate);
  breath.SetCutoff(n.hz * 2.0f, 2.0f);
  SynthRandom rng(static_cast<uint64_t>(n.midi) + 101u);
  SynthEnvelope env(0.06f, 0.5f, 0.85f, n.sampleRate);
  float phase = 0;
  for (size_t i = 0; i < n.frames; ++i) {
    const float e = env.Next();
    phase += n.hz * vib.Next(static_cast<float>(i) / n.sampleRate) / n.sampleRate;
    if (phase >= 1.0f) phase -= 1.0f;
    // The three harmonics share one phase. Wrapping it by a whole cycle shifts them by 1, 2 and 3
    // cycles, so none of them jumps.
    const float tone = SynthSine(phase) + 0.12f * SynthSine(2.0f * phase) + 0.04f * SynthSine(3.0f * phase);
    out[i] = (tone + 0.35f * breath.Process(rng.Bipolar())) * e;
  }
  return out;
}

// Accordion: two reeds tuned a little apart (the "musette" beat) and a bellows swell.
Buffer Accordion(const Note& n) {
  Buffer out(n.frames);
  SynthOscillator a(SynthWave::Pulse, n.sampleRate), b(SynthWave::Pulse, n.sampleRate),
      c(SynthWave::Pulse, n.sampleRate);
  a.SetPulseWidth(0.4f);
  b.SetPulseWidth(0.4f);
  c.SetPulseWidth(0.3f);
  a.SetFrequency(n.hz * 1.004f);
  b.SetFrequency(n.hz * 0.996f);
  // A third, quieter reed sounds an octave above the detuned pair.
  c.SetFrequency(n.hz * 2.0f);
  SynthFilter lp(SynthFilterMode::LowPass, n.sampleRate);
  lp.SetCutoff(std::min(n.hz * 5.0f, 4500.0f), 0.8f);
  SynthEnvelope env(0.03f, 0.5f, 0.9f, n.sampleRate);
  for (size_t i = 0; i < n.frames; ++i) {
    const float t = static_cast<float>(i) / n.sampleRate;
    const float bellows = 1.0f + 0.06f * SynthSine(2.5f * t);
    out[i] = lp.Process(0.4f * (a.Next() + b.Next()) + 0.2f * c.Next()) * env.Next() * bellows;
  }
  return out;
}

// Synth bass: a saw through a low-pass that snaps shut after the attack.
Buffer SynthBass(const Note& n) {
  Buffer out(n.frames);
  SynthOscillator saw(SynthWave::Saw, n.sampleRate), sine(SynthWave::Sine, n.sampleRate);
  saw.SetFrequency(n.hz);
  sine.SetFrequency(n.hz);
  SynthFilter lp(SynthFilterMode::LowPass, n.sampleRate);
  SynthDecay sweep(0.12f, n.sampleRate);
  SynthEnvelope env(0.004f, 0.6f, 0.6f, n.sampleRate);
  for (size_t i = 0; i < n.frames; ++i) {
    const float s = sweep.Next();
    // The cutoff falls from about 1550 Hz towards 150 Hz and is near 665 Hz after 0.12 s. The sine
    // bypasses the filter, so the fundamental stays strong once it has closed.
    if (i % 16 == 0) lp.SetCutoff(150.0f + 1400.0f * s, 1.1f);
    out[i] = (lp.Process(saw.Next()) + 0.5f * sine.Next()) * env.Next();
  }
  return out;
}

// Built from the first three harmonics alone, so it needs no filter.
Buffer SubBass(const Note& n) {
  Buffer out(n.frames);
  SynthEnvelope env(0.015f, 0.8f, 0.8f, n.sampleRate);
  float phase = 0;
  const float step = n.hz / n.sampleRate;
  for (size_t i = 0; i < n.frames; ++i) {
    const float tone = SynthSine(phase) + 0.18f * SynthSine(2.0f * phase) + 0.06f * SynthSine(3.0f * phase);
    out[i] = tone * env.Next();
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
  }
  return out;
}

Buffer HeavyBass(const Note& n) {
  Buffer out(n.frames);
  SynthOscillator a(SynthWave::Saw, n.sampleRate), b(SynthWave::Saw, n.sampleRate);
  a.SetFrequency(n.hz);
  b.SetFrequency(n.hz * 1.005f);
  SynthFilter lp(SynthFilterMode::LowPass, n.sampleRate);
  lp.SetCutoff(900.0f, 1.0f);
  SynthEnvelope env(0.003f, 1.0f, 0.8f, n.sampleRate);
  for (size_t i = 0; i < n.frames; ++i) {
    // The mean of the two saws is driven three times over, then filtered to soften the added
    // harmonics. Their 0.5% detuning beats slowly, about once in 3.6 s at 55 Hz.
    out[i] = lp.Process(SynthSaturate(3.0f * 0.5f * (a.Next() + b.Next()))) * env.Next();
  }
  return out;
}

Buffer EPiano(const Note& n) {
  // At ratio 1 the FM sidebands fall on whole multiples of the pitch, so the tone stays harmonic
  // while it mellows. Notes below 300 Hz ring longer: note 62 (293.7 Hz) gets 1.8 s, note 63
  // (311.1 Hz) gets 1.1 s.
  Buffer out = Fm(n, 1.0f, 1.8f, 0.2f, 0.45f, n.hz < 300.0f ? 1.8f : 1.1f);
  AddPartial(out, n, 7.0f, 0.12f, 0.04f);  // the tine's bark
  return out;
}

Buffer Bell(const Note& n) {
  // A ratio of 3.5 puts sidebands at 2.5, 4.5 and 8 times the pitch, and those off the harmonic
  // series give the metallic colour.
  Buffer out = Fm(n, 3.5f, 2.5f, 0.35f, 0.2f, 1.0f);
  AddPartial(out, n, 2.76f, 0.2f, 0.4f);
  return out;
}

Buffer Vibes(const Note& n) {
  Buffer out(n.frames, 0.0f);
  AddPartial(out, n, 1.0f, 1.0f, 1.4f);
  AddPartial(out, n, 4.0f, 0.2f, 0.15f);
  const float attack = 0.002f * n.sampleRate;
  for (size_t i = 0; i < n.frames; ++i) {
    const float t = static_cast<float>(i) / n.sampleRate;
    // The tremolo only lowers the level, moving between 0.75 and 1 at 5.5 Hz.
    const float tremolo = 1.0f - 0.25f * (0.5f + 0.5f * SynthSine(5.5f * t));
    out[i] *= tremolo * std::min(1.0f, static_cast<float>(i) / attack);
  }
  return out;
}

Buffer Marimba(const Note& n) {
  Buffer out(n.frames, 0.0f);
  AddPartial(out, n, 1.0f, 1.0f, 0.35f);
  AddPartial(out, n, 4.0f, 0.3f, 0.05f);
  AddPartial(out, n, 10.0f, 0.12f, 0.012f);
  const float attack = 0.0015f * n.sampleRate;
  // Only the ramp itself is visited; at 44100 Hz that is 66 samples, and later ones keep their
  // level.
  for (size_t i = 0; i < std::min(n.frames, static_cast<size_t>(attack)); ++i) {
    out[i] *= static_cast<float>(i) / attack;
  }
  return out;
}

// Steel pan: near-harmonic partials that fade at different rates and a pitch that settles.
Buffer SteelDrum(const Note& n) {
  Buffer out(n.frames);
  constexpr std::array<float, 4> ratios = {1.0f, 2.0f, 2.99f, 4.02f};
  constexpr std::array<float, 4> gains = {1.0f, 0.45f, 0.25f, 0.1f};
  constexpr std::array<float, 4> times = {0.6f, 0.3f, 0.2f, 0.1f};
  std::array<float, 4> phases{};
  std::array<SynthDecay, 4> decays = {SynthDecay(times[0], n.sampleRate), SynthDecay(times[1], n.sampleRate),
                                      SynthDecay(times[2], n.sampleRate), SynthDecay(times[3], n.sampleRate)};
  SynthDecay settle(0.02f, n.sampleRate);
  const float attack = 0.002f * n.sampleRate;
  for (size_t i = 0; i < n.frames; ++i) {
    // The pitch starts about 1% sharp and settles with a time constant of 20 ms.
    const float bend = 1.0f + 0.01f * settle.Next();
    float s = 0;
    for (size_t k = 0; k < ratios.size(); ++k) {
      const float hz = n.hz * ratios[k];
      // The test uses the unbent pitch, so a partial is in or out for the whole note and cannot
      // switch on midway.
      if (hz > 0.45f * n.sampleRate) continue;
      s += gains[k] * SynthSine(phases[k]) * decays[k].Next();
      phases[k] += hz * bend / n.sampleRate;
      if (phases[k] >= 1.0f) phases[k] -= 1.0f;
    }
    out[i] = s * std::min(1.0f, static_cast<float>(i) / attack);
  }
  return out;
}

Buffer SurfGuitar(const Note& n) {
  Buffer out = PluckedString(n, 6000.0f, 2.5f, 0.12f);
  // The tiny starting value keeps the division below valid when the string is silent.
  float peak = 1e-6f;
  for (float s : out) peak = std::max(peak, std::abs(s));
  // Dividing by the peak first gives each note the same drive into the saturation, however loud
  // its noise burst came out.
  for (float& s : out) s = SynthSaturate(2.5f * s / peak);  // a valve amp pushed a little
  return out;
}

Buffer PickBass(const Note& n) {
  Buffer out(n.frames);
  SynthOscillator saw(SynthWave::Saw, n.sampleRate), sine(SynthWave::Sine, n.sampleRate);
  saw.SetFrequency(n.hz);
  sine.SetFrequency(n.hz);
  SynthFilter lp(SynthFilterMode::LowPass, n.sampleRate);
  SynthDecay sweep(0.06f, n.sampleRate), amp(1.0f, n.sampleRate);
  const float attack = 0.002f * n.sampleRate;
  for (size_t i = 0; i < n.frames; ++i) {
    // Reads the decay without advancing it; the separate Next call below moves it once per sample.
    if (i % 16 == 0) lp.SetCutoff(300.0f + 2200.0f * sweep.value, 0.9f);
    sweep.Next();
    out[i] = (lp.Process(saw.Next()) + 0.6f * sine.Next()) * amp.Next() *
             std::min(1.0f, static_cast<float>(i) / attack);
  }
  return out;
}

Buffer UprightBass(const Note& n) {
  Buffer out(n.frames);
  SynthFilter lp(SynthFilterMode::LowPass, n.sampleRate);
  lp.SetCutoff(1200.0f);
  SynthDecay thump(0.02f, n.sampleRate), amp(0.7f, n.sampleRate);
  const float attack = 0.005f * n.sampleRate;
  float phase = 0;
  for (size_t i = 0; i < n.frames; ++i) {
    phase += n.hz * (1.0f + 0.03f * thump.Next()) / n.sampleRate;
    if (phase >= 1.0f) phase -= 1.0f;
    // A triangle made from the same phase: -1 at 0, 0 at 0.25, 1 at 0.5 and back to -1 at the end
    // of the cycle. It begins near -1, and the attack ramp hides that step.
    const float tri = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    const float tone = SynthSine(phase) + 0.3f * tri;
    out[i] = lp.Process(tone) * amp.Next() * std::min(1.0f, static_cast<float>(i) / attack);
  }
  return out;
}

Buffer RenderPitched(SynthVoice voice, const Note& n) {
  switch (voice) {
    case SynthVoice::Pad:
      return Pad(n);
    case SynthVoice::PowerGuitar:
      return PowerGuitar(n);
    case SynthVoice::SquareLead:
      return SquareLead(n);
    case SynthVoice::BrassLead:
      return BrassLead(n);
    case SynthVoice::Flute:
      return Flute(n);
    case SynthVoice::Accordion:
      return Accordion(n);
    case SynthVoice::SynthBass:
      return SynthBass(n);
    case SynthVoice::SubBass:
      return SubBass(n);
    case SynthVoice::HeavyBass:
      return HeavyBass(n);
    case SynthVoice::EPiano:
      return EPiano(n);
    case SynthVoice::Bell:
      return Bell(n);
    case SynthVoice::Vibes:
      return Vibes(n);
    case SynthVoice::Marimba:
      return Marimba(n);
    case SynthVoice::SteelDrum:
      return SteelDrum(n);
    case SynthVoice::Nylon:
      // Nylon and steel strings use the same model; the steel one has a brighter burst, a longer
      // ring and a pick point nearer the bridge.
      return PluckedString(n, 1800.0f, 3.0f, 0.2f);
    case SynthVoice::SteelGuitar:
      return PluckedString(n, 5000.0f, 4.0f, 0.13f);
    case SynthVoice::SurfGuitar:
      return SurfGuitar(n);
    case SynthVoice::PickBass:
      return PickBass(n);
    case SynthVoice::UprightBass:
      return UprightBass(n);
    default:
      // A voice without a case above yields silence of the requested length.
      return Buffer(n.frames, 0.0f);
  }
}

// Peak 1 and a short fade at the end, so a cut-off rendering never clicks.
void Finish(Buffer& out, float sampleRate) {
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  // A silent buffer is left as it is, which avoids dividing by zero.
  if (peak > 0) {
    const float scale = 1.0f / peak;
    for (float& s : out) s *= scale;
  }
  const size_t fade = std::min(out.size(), Frames(0.005f, sampleRate));
  // Counts back from the end: the last sample is multiplied by 0, the one before by 1/220 when the
  // fade is 220 frames. An empty buffer skips the loop.
  for (size_t i = 0; i < fade; ++i)
    out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

// Equal temperament around note 69 at 440 Hz: 12 notes down, note 57, gives 220 Hz. Fractional
// notes work too.
float MidiToHz(float midiNote) {
  return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

// Relies on the drums being declared from Kick to the end of the enum; a new pitched voice must go
// before Kick.
bool IsDrum(SynthVoice voice) {
  return voice >= SynthVoice::Kick;
}

// The enumerator's value is the row index, so the rows must stay in enum order and the array size
// must grow with it. The table is static, so the returned reference stays valid.
const SynthVoiceTraits& VoiceTraits(SynthVoice voice) {
  static const std::array<SynthVoiceTraits, 30> traits = {{
      {0.0f, 0.6f, 0.30f},   // Pad
      {0.0f, 0.06f, 0.30f},  // PowerGuitar
      {0.0f, 0.12f, 0.32f},  // SquareLead
      {0.0f, 0.15f, 0.40f},  // BrassLead
      {0.0f, 0.15f, 0.45f},  // Flute
      {0.0f, 0.10f, 0.35f},  // Accordion
      {0.0f, 0.05f, 0.70f},  // SynthBass
      {0.0f, 0.08f, 0.80f},  // SubBass
      {0.0f, 0.05f, 0.55f},  // HeavyBass
      {3.0f, 0.20f, 0.45f},  // EPiano
      {3.0f, 0.40f, 0.30f},  // Bell
      {3.5f, 0.30f, 0.40f},  // Vibes
      {1.5f, 0.10f, 0.45f},  // Marimba
      {1.8f, 0.15f, 0.45f},  // SteelDrum
      {3.0f, 0.08f, 0.40f},  // Nylon
      {4.0f, 0.08f, 0.35f},  // SteelGuitar
      {3.0f, 0.06f, 0.35f},  // SurfGuitar
      {2.5f, 0.05f, 0.75f},  // PickBass
      {2.0f, 0.06f, 0.85f},  // UprightBass
      {0.6f, 0.0f, 0.90f},   // Kick
      {0.4f, 0.0f, 0.55f},   // Snare
      {0.4f, 0.0f, 0.45f},   // Clap
      {0.15f, 0.0f, 0.18f},  // HatClosed
      {0.8f, 0.0f, 0.15f},   // HatOpen
      {0.12f, 0.0f, 0.14f},  // Shaker
      {0.08f, 0.0f, 0.25f},  // Rim
      {0.8f, 0.0f, 0.55f},   // TomLow
      {0.6f, 0.0f, 0.50f},   // TomHigh
      {3.0f, 0.0f, 0.18f},   // Crash
      {0.3f, 0.0f, 0.16f},   // Tambourine
  }};
  return traits[static_cast<size_t>(voice)];
}

std::vector<float> RenderVoice(SynthVoice voice, int midiNote, float seconds, float sampleRate) {
  const SynthVoiceTraits& traits = VoiceTraits(voice);
  Buffer out;
  if (IsDrum(voice)) {
    // Drums ignore the note number and the requested seconds.
    out = RenderDrum(voice, sampleRate);
  } else {
    // A voice that dies away by itself is never rendered past its natural length: Nylon asked for
    // 5 s gives 3 s, asked for 1 s gives 1 s. Zero marks a sustained voice, which lasts as long as
    // asked.
    const float length = traits.naturalSeconds > 0 ? std::min(traits.naturalSeconds, seconds) : seconds;
    const Note note{MidiToHz(static_cast<float>(midiNote)), sampleRate, Frames(length, sampleRate), midiNote};
    out = RenderPitched(voice, note);
  }
  Finish(out, sampleRate);
  return out;
}

}  // namespace kelpa
