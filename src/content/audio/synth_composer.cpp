/*
 * Turns a SongStyle into a flat list of timed notes. Compose walks the form letter by letter, lays
 * the pass's chords out as slots counted in steps, and lets the bass, comp, pad, drum and lead
 * writers append notes at the running cursor; Add turns steps into seconds. Small variations in
 * timing and loudness come from one shared random stream, so the order of the writer calls is part
 * of the result. The lead picks its pitches from a separate stream seeded by the letter. Notes end
 * up grouped by writer, not sorted by time.
 */
#include "content/audio/synth_composer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "content/audio/synth_random.h"

namespace kelpa {
namespace {

int PitchClass(int note) {
  // The % operator keeps the sign of its left side, so a note of -1 gives -1 first and 11 after
  // the correction.
  return ((note % 12) + 12) % 12;
}

// Semitones above the root, in an order other code relies on: WriteBass reads entry 1 and, if
// present, 3, and WriteLead lands on 0, 1 or 2. A new kind therefore needs at least three entries.
std::vector<int> Intervals(ChordKind kind) {
  switch (kind) {
    case ChordKind::Major:
      return {0, 4, 7};
    case ChordKind::Minor:
      return {0, 3, 7};
    case ChordKind::Dom7:
      return {0, 4, 7, 10};
    case ChordKind::Maj7:
      return {0, 4, 7, 11};
    case ChordKind::Min7:
      return {0, 3, 7, 10};
    case ChordKind::Sus4:
      return {0, 5, 7};
    case ChordKind::Sus2:
      return {0, 2, 7};
    case ChordKind::Power:
      return {0, 7, 12};
    case ChordKind::Dim:
      return {0, 3, 6};
    case ChordKind::Maj9:
      return {0, 4, 7, 11, 14};
    case ChordKind::Min9:
      return {0, 3, 7, 10, 14};
    case ChordKind::Add9:
      return {0, 4, 7, 14};
  }
  return {0, 4, 7};
}

// Melody rhythms, one bar each: 'x' onset, '-' held, '.' rest. Index 0..2 by density, 3 cadences.
const std::array<std::vector<std::string>, 4>& Cells(int stepsPerBar) {
  static const std::array<std::vector<std::string>, 4> common = {{
      {"x-------x---x---", "x-----x-x-------", "x---x---x-------", "..x-x---x---x---", "x-----x-----x---"},
      {"x-x-x---x-x-x---", "x---x-x-x---x---", "..x-x-x-x---x-x-", "x--x--x-x-x-----", "x-x---x-x-x-x---",
       "x---x-x---x-x---"},
      {"x-xxx-x-x-xxx-x-", "xxx-x-x-xxx-x---", "x-x-xx-xx-x-x---", "x-xx-xx-x-x-x-x-"},
      {"x-x-x--------...", "x---x-------....", "x-----x-------..", "x-x-x-x-------.."},
  }};
  static const std::array<std::vector<std::string>, 4> compound = {{
      {"x-----x-----", "x---x-x-----", "x-----x---x-"},
      {"x-x-x-x-x-x-", "x---x-x---x-", "x-x-x-x-----", "x---x-x-x-x-"},
      {"x-xxx-x-xxx-", "xxx-x-xxx-x-", "x-x-xxx-x-x-"},
      {"x---x-x-----", "x-----x-----", "x-x-x-x-----"},
  }};
  return stepsPerBar == 12 ? compound : common;
}

// One chord's stretch of a pass. The end step is not part of it: at four steps per beat, chords of
// 4 and 2 beats take steps 0 to 15 and 16 to 23.
struct Slot {
  int start, end;  // steps from the pass's start
  SynthChord chord;
};

// Meant for one Compose call: feel_ moves on with use, so a second call would vary the notes
// differently. The style is held by reference and must outlive the object.
class Composer {
 public:
  explicit Composer(const SongStyle& style)
      : s_(style),
        stepSeconds_(60.0 / style.bpm / style.stepsPerBeat),
        barSteps_(style.beatsPerBar * style.stepsPerBeat),
        feel_(style.seed * 977u + 5u) {}

  SynthScore Compose() {
    SynthScore score;
    score.reverbSeconds = s_.reverbSeconds;
    int cursor = 0;
    for (size_t p = 0; p < s_.form.size(); ++p) {
      const char letter = s_.form[p];
      const auto& chords = (letter == 'c' || letter == 'b') ? s_.chorus : s_.verse;
      std::vector<Slot> slots;
      int at = 0;
      for (const SynthChord& c : chords) {
        slots.push_back({at, at + c.beats * s_.stepsPerBeat, c});
        at += c.beats * s_.stepsPerBeat;
      }
      // The chord of the pass after this one, for the bass's lead-in on the last beat.
      const char nextLetter = s_.form[(p + 1) % s_.form.size()];
      const auto& nextChords = (nextLetter == 'c' || nextLetter == 'b') ? s_.chorus : s_.verse;
      // This extra slot lies past the end of the pass. It lets the bass look up the following
      // chord from the last slot, and WritePad leaves it out. The last pass looks round to the
      // first, as the song loops.
      slots.push_back({at, at + barSteps_, nextChords.front()});

      const bool full = letter == 'v' || letter == 'c';
      WriteBass(score, slots, cursor, at);
      WriteComp(score, slots, cursor, at);
      if (s_.hasPad && letter != 'v') WritePad(score, slots, cursor, letter == 'c' ? 0.8f : 1.0f);
      WriteDrums(score, full ? s_.groove : s_.lightGroove, cursor, at, full);
      // The test for p == 0 comes first so that form[p - 1] is never read before the start. In a
      // run such as cc only the first pass gets the crash.
      if (s_.crash && letter == 'c' && (p == 0 || s_.form[p - 1] != 'c')) {
        Add(score, SynthVoice::Crash, 0, cursor, 0.5, 0.9f, 0.3f, 0.2f);
      }
      if (full) WriteLead(score, slots, cursor, at, letter, Occurrence(p));
      cursor += at;
    }
    // The length is the plain step count without swing or ringing tails, so it matches
    // SongSeconds.
    score.seconds = cursor * stepSeconds_;
    return score;
  }

 private:
  // How many passes of the same letter came before pass p.
  int Occurrence(size_t p) const {
    return static_cast<int>(std::count(s_.form.begin(), s_.form.begin() + static_cast<long>(p), s_.form[p]));
  }

  double Time(double step) const {
    // Odd steps are delayed by swing, a fraction of a step: with 0.125 s steps and swing 0.2, step
    // 3 sounds at 3.2 * 0.125 = 0.4 s. The floor lets a fractional step, such as an echo's, swing
    // with the step it falls in.
    const long whole = static_cast<long>(std::floor(step));
    const double late = (whole % 2 != 0) ? s_.swing : 0.0;
    return (step + late) * stepSeconds_;
  }

  void Add(SynthScore& score, SynthVoice voice, int pitch, double step, double steps, float gain, float pan,
           float send, double nudgeSeconds = 0) const {
    // The start swings, the length does not. A nudged note on step 0 can start a few milliseconds
    // before zero.
    score.notes.push_back({voice, pitch, Time(step) + nudgeSeconds, steps * stepSeconds_, gain, pan, send});
  }

  // A few milliseconds early or late and a little softer or louder, as a player is.
  double Nudge() { return (feel_.Unit() - 0.5) * 0.006; }
  float Touch() { return 0.92f + 0.08f * feel_.Unit(); }

  const Slot& SlotAt(const std::vector<Slot>& slots, int step) const {
    // Relies on the slots being in time order without gaps. A step equal to an end belongs to the
    // following slot, which WriteBass uses to reach the next chord.
    for (const Slot& slot : slots) {
      if (step < slot.end) return slot;
    }
    return slots.back();
  }

  std::vector<int> ChordPitchClasses(const SynthChord& chord) const {
    std::vector<int> pcs;
    for (int iv : Intervals(chord.kind)) pcs.push_back(PitchClass(s_.tonic + chord.root + iv));
    return pcs;
  }

  // The key's scale bent to the chord: a chord tone outside the key replaces its neighbours,
  // so a borrowed or secondary chord does not clash with the melody.
  std::vector<int> ChordScale(const SynthChord& chord) const {
    std::vector<int> pcs;
    for (int iv : s_.scale) pcs.push_back(PitchClass(s_.tonic + iv));
    for (int tone : ChordPitchClasses(chord)) {
      // In C major under D7 the tone F sharp (6) is missing, so F (5) and G (7) go out and 6 comes
      // in; D, A and C are already there.
      if (std::find(pcs.begin(), pcs.end(), tone) != pcs.end()) continue;
      pcs.erase(
          std::remove_if(pcs.begin(), pcs.end(),
                         [&](int pc) { return PitchClass(pc - tone) == 1 || PitchClass(tone - pc) == 1; }),
          pcs.end());
      pcs.push_back(tone);
    }
    return pcs;
  }

  static bool Has(const std::vector<int>& pcs, int note) {
    return std::find(pcs.begin(), pcs.end(), PitchClass(note)) != pcs.end();
  }

  // The note nearest to target whose pitch class is in pcs, within lo..hi.
  static int Nearest(int target, const std::vector<int>& pcs, int lo, int hi) {
    // The search widens by a semitone at a time and tries upward first, so a tie goes up: from 62
    // with classes 0 and 4 the answer is 64, not 60. If nothing in the range matches, the clamped
    // target comes back although it is not in pcs. The caller must keep lo at or below hi.
    target = std::clamp(target, lo, hi);
    for (int d = 0; d < 12; ++d) {
      if (target + d <= hi && Has(pcs, target + d)) return target + d;
      if (target - d >= lo && Has(pcs, target - d)) return target - d;
    }
    return target;
  }

  // Moves by scale steps (negative down) from a note.
  static int Step(int from, int steps, const std::vector<int>& pcs, int lo, int hi) {
    // The start is first snapped onto pcs. At a limit of the range the walk stops on the last
    // fitting note.
    int note = Nearest(from, pcs, lo, hi);
    const int dir = steps > 0 ? 1 : -1;
    for (int k = 0; k != steps; k += dir) {
      int next = note + dir;
      while (next >= lo && next <= hi && !Has(pcs, next)) next += dir;
      if (next < lo || next > hi) break;
      note = next;
    }
    return note;
  }

  // Close position around centre; a distorted guitar plays root, fifth and octave whatever the
  // chord, as thirds turn to mud through distortion.
  std::vector<int> Voicing(const SynthChord& chord, int centre, SynthVoice voice) const {
    std::vector<int> notes;
    if (chord.kind == ChordKind::Power || voice == SynthVoice::PowerGuitar) {
      const int root = Nearest(centre - 3, {PitchClass(s_.tonic + chord.root)}, centre - 9, centre + 3);
      return {root, root + 7, root + 12};
    }
    // The window is twelve semitones wide, so each pitch class has one place in it. Around 60, C
    // major becomes 55, 60, 64: G goes below because 67 is outside 54 to 65.
    for (int pc : ChordPitchClasses(chord)) notes.push_back(Nearest(centre, {pc}, centre - 6, centre + 5));
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
  }

  int BassRoot(const SynthChord& chord) const {
    // Puts the root between bassLow and bassLow + 11. With bassLow 28 and a root of class 0,
    // PitchClass(-28) is 8 and the note is 36.
    return s_.bassLow + PitchClass(s_.tonic + chord.root - s_.bassLow);
  }

  // Onsets of a figure within [0, steps): (step, length in steps, onset character).
  struct Onset {
    int step, length;
    char what;
  };
  static std::vector<Onset> Onsets(const std::string& figure, int steps) {
    std::vector<Onset> out;
    // The figure repeats until steps is reached, so it must not be empty. A held note may run on
    // over the repeat but is cut at steps: x---x- over 6 steps gives lengths 4 and 2. A '-' with
    // no onset before it is silent.
    const int n = static_cast<int>(figure.size());
    for (int st = 0; st < steps; ++st) {
      const char c = figure[static_cast<size_t>(st % n)];
      if (c == '-' || c == '.') continue;
      int length = 1;
      while (st + length < steps && figure[static_cast<size_t>((st + length) % n)] == '-') ++length;
      out.push_back({st, length, c});
    }
    return out;
  }

  void WriteBass(SynthScore& score, const std::vector<Slot>& slots, int cursor, int steps) {
    for (const Onset& o : Onsets(s_.bassFigure, steps)) {
      const Slot& slot = SlotAt(slots, o.step);
      const SynthChord& chord = slot.chord;
      const std::vector<int> iv = Intervals(chord.kind);
      const int root = BassRoot(chord);
      int note = root;
      // A 3 takes the chord's second entry, which is 5 semitones in a Sus4; a 7 falls back to the
      // octave when the chord has only three entries. Onset characters without a case play the
      // root.
      switch (o.what) {
        case '3':
          note = root + iv[1];
          break;
        case '5':
          note = root + (chord.kind == ChordKind::Dim ? 6 : 7);
          break;
        case '7':
          note = root + (iv.size() > 3 ? iv[3] : 12);
          break;
        case '8':
          note = root + 12;
          break;
        case 'A':
          // A semitone below the next slot's root, to lead into it; over the last chord that is
          // the extra slot Compose adds. The note can lie one below bassLow.
          note = BassRoot(SlotAt(slots, slot.end).chord) - 1;
          break;
        default:
          break;
      }
      const float accent = o.step % s_.stepsPerBeat == 0 ? 1.0f : 0.85f;
      Add(score, s_.bass, note, cursor + o.step, o.length * 0.9, accent * Touch(), 0.0f, 0.0f);
    }
  }

  void WriteComp(SynthScore& score, const std::vector<Slot>& slots, int cursor, int steps) {
    int arp = 0;
    for (const Onset& o : Onsets(s_.compFigure, steps)) {
      const SynthChord& chord = SlotAt(slots, o.step).chord;
      const std::vector<int> notes = Voicing(chord, s_.compCentre, s_.comp);
      const float accent = (o.step % s_.stepsPerBeat == 0 ? 1.0f : 0.8f) * s_.compGain;
      // One nudge for the whole chord keeps its notes together; the loudness still varies note by
      // note.
      const double nudge = Nudge();
      switch (s_.compMode) {
        case CompMode::Block:
          for (size_t k = 0; k < notes.size(); ++k) {
            const float pan = -0.3f + 0.6f * static_cast<float>(k) / static_cast<float>(notes.size());
            Add(score, s_.comp, notes[k], cursor + o.step, o.length * 0.95, accent * Touch(), pan, 0.25f,
                nudge);
          }
          break;
        case CompMode::Strum: {
          // A down stroke sweeps low to high over every string, an up stroke the top three, lighter.
          const bool up = o.what == 'U';
          std::vector<int> strings = notes;
          const int low = s_.compCentre - 12;
          // The added root lies between centre - 18 and centre - 7, below a close voicing, which
          // starts no lower than centre - 6, so those strings stay in order from low to high.
          strings.insert(strings.begin(),
                         Nearest(low, {PitchClass(s_.tonic + chord.root)}, low - 6, low + 5));
          if (up)
            strings.erase(strings.begin(),
                          strings.end() - std::min<long>(3, static_cast<long>(strings.size())));
          for (size_t k = 0; k < strings.size(); ++k) {
            // Four strings on a down stroke start at 0, 11, 22 and 33 ms; on an up stroke the
            // highest string starts first.
            const size_t order = up ? strings.size() - 1 - k : k;
            const double lag = 0.011 * static_cast<double>(order);
            Add(score, s_.comp, strings[k], cursor + o.step, o.length, accent * (up ? 0.7f : 1.0f) * Touch(),
                -0.35f + 0.15f * static_cast<float>(k) / static_cast<float>(strings.size()), 0.25f,
                nudge + lag);
          }
          break;
        }
        case CompMode::Arpeggio: {
          const size_t count = notes.size();
          // With three notes, arp 0 to 2 plays them as voiced, 3 to 5 an octave higher, then the
          // pattern starts over.
          const int note =
              notes[static_cast<size_t>(arp) % count] + 12 * ((arp / static_cast<int>(count)) % 2);
          Add(score, s_.comp, note, cursor + o.step, o.length * 1.5, accent * Touch(),
              (arp % 2) ? 0.35f : -0.35f, 0.3f, nudge);
          ++arp;
          break;
        }
      }
    }
  }

  void WritePad(SynthScore& score, const std::vector<Slot>& slots, int cursor, float gain) {
    // Stops before the last slot, which holds the next pass's chord.
    for (size_t k = 0; k + 1 < slots.size(); ++k) {
      const Slot& slot = slots[k];
      const std::vector<int> notes = Voicing(slot.chord, s_.compCentre + 5, s_.pad);
      for (size_t n = 0; n < notes.size(); ++n) {
        Add(score, s_.pad, notes[n], cursor + slot.start, slot.end - slot.start, gain, n % 2 ? 0.5f : -0.5f,
            0.45f);
      }
    }
  }

  static bool IsBackbeat(SynthVoice v) {
    return v == SynthVoice::Snare || v == SynthVoice::Clap || v == SynthVoice::Rim ||
           v == SynthVoice::TomLow || v == SynthVoice::TomHigh;
  }

  static float SendOf(SynthVoice v) {
    switch (v) {
      case SynthVoice::Kick:
        return 0.0f;
      case SynthVoice::HatClosed:
      case SynthVoice::Shaker:
        return 0.05f;
      default:
        return 0.18f;
    }
  }

  void WriteDrums(SynthScore& score, const std::vector<SynthDrumLane>& lanes, int cursor, int steps,
                  bool full) {
    const int fillFrom = steps - s_.stepsPerBeat;  // the pass's last beat
    for (const SynthDrumLane& lane : lanes) {
      const int n = static_cast<int>(lane.hits.size());
      for (int st = 0; st < steps; ++st) {
        // A lane repeats at its own length, so lanes of different lengths shift against each
        // other; hits must not be empty.
        const char c = lane.hits[static_cast<size_t>(st % n)];
        if (c != 'x' && c != 'o') continue;
        // Snare-like voices and toms make room for the fill below, while kick, hats and the other
        // lanes play on.
        if (st >= fillFrom && IsBackbeat(lane.voice)) continue;
        const float gain = lane.gain * (c == 'x' ? 1.0f : 0.55f) * Touch();
        const bool loose = lane.voice == SynthVoice::HatClosed || lane.voice == SynthVoice::Shaker ||
                           lane.voice == SynthVoice::Tambourine;
        Add(score, lane.voice, 0, cursor + st, 1, gain, lane.pan, SendOf(lane.voice), loose ? Nudge() : 0.0);
      }
    }
    // The fill: a roll over the last beat, growing louder into the next pass.
    const int every = s_.stepsPerBeat == 6 ? 2 : 1;
    const int hits = s_.stepsPerBeat / every;
    for (int h = 0; h < hits; ++h) {
      SynthVoice voice = s_.fill;
      if (voice == SynthVoice::TomHigh && h >= hits / 2) voice = SynthVoice::TomLow;
      const float gain =
          (0.5f + 0.5f * static_cast<float>(h + 1) / static_cast<float>(hits)) * (full ? 0.9f : 0.55f);
      Add(score, voice, 0, cursor + fillFrom + h * every, 1, gain, h % 2 ? 0.15f : -0.15f, 0.2f);
    }
  }

  // A note of the tune before it is performed. Pitches are settled first with the letter's dice;
  // loudness, timing, tremolo and echo follow afterwards.
  struct Drafted {
    int step, length, pitch;
  };

  void WriteLead(SynthScore& score, const std::vector<Slot>& slots, int cursor, int steps, char letter,
                 int occurrence) {
    // Every pass of a letter sings the same tune; only the last cadence changes, a question the
    // first time and an answer the second.
    SynthRandom dice(s_.seed * 131u + static_cast<uint64_t>(letter));
    const auto& cells = Cells(barSteps_);
    const int density = std::clamp(s_.leadDensity, 0, 2);
    const std::string& cellA = cells[static_cast<size_t>(density)][static_cast<size_t>(
        dice.Range(0, static_cast<int>(cells[static_cast<size_t>(density)].size()) - 1))];
    // Half the time the second bar is one density thinner; density 0 stays at 0.
    const int lighter = std::max(0, density - (dice.Chance(0.5f) ? 1 : 0));
    const std::string& cellB = cells[static_cast<size_t>(lighter)][static_cast<size_t>(
        dice.Range(0, static_cast<int>(cells[static_cast<size_t>(lighter)].size()) - 1))];
    const std::string& cadence =
        cells[3][static_cast<size_t>(dice.Range(0, static_cast<int>(cells[3].size()) - 1))];

    const int lo = s_.leadLow;
    const int hi = s_.leadHigh;
    const int centre = (lo + hi) / 2 + (letter == 'c' ? 2 : -2);  // the chorus sings higher
    const int span = std::max(3, (hi - lo) / 3);
    const int bars = steps / barSteps_;
    int prev = Nearest(centre, ChordPitchClasses(slots.front().chord), lo, hi);
    int repeats = 0;
    std::vector<int> motif;  // the first bar's moves, replayed in the third bar of each phrase
    std::vector<Drafted> tune;

    for (int bar = 0; bar < bars; ++bar) {
      const int pos = bar % 4;
      const bool lastBar = bar == bars - 1;
      // The first and third bars of a phrase share cellA, unless the pass ends there, so the
      // replayed motif meets the rhythm it was recorded with.
      const std::string& cell = (pos == 3 || lastBar) ? cadence : (pos == 1 ? cellB : cellA);
      const std::vector<Onset> onsets = Onsets(cell, barSteps_);
      for (size_t k = 0; k < onsets.size(); ++k) {
        const Onset& o = onsets[k];
        const int at = bar * barSteps_ + o.step;
        const SynthChord& chord = SlotAt(slots, at).chord;
        const std::vector<int> tones = ChordPitchClasses(chord);
        const std::vector<int> scale = ChordScale(chord);
        // At four steps per beat, strong means step 0 or 8, or a length of 4 or more. Strong notes
        // aim for chord tones, the others may pass through the scale.
        const bool strong = o.step % (2 * s_.stepsPerBeat) == 0 || o.length >= s_.stepsPerBeat;
        int pitch;
        if (pos == 2 && k < motif.size()) {
          // Replays the move, not the pitch, and snaps it to the chord of this bar. An onset
          // beyond the recorded moves takes the arch instead.
          pitch = Nearest(prev + motif[k], strong ? tones : scale, lo, hi);
        } else {
          // An arch over each four-bar phrase: up from below the centre, a peak in the second
          // bar, down into the cadence.
          const float phase = (static_cast<float>(pos) + static_cast<float>(o.step) / barSteps_) / 4.0f;
          // With centre 70 and span 8 this runs from 66 at phase 0 to 79 at phase 0.5 and back. It
          // only sets the direction, so it may pass the top of the range.
          const int want =
              centre - span / 2 + static_cast<int>(std::lround(span * 1.6f * std::sin(3.1416f * phase)));
          int heading = want > prev ? 1 : (want < prev ? -1 : (dice.Chance(0.5f) ? 1 : -1));
          // One time in four the line goes against the arch. The edge tests come after this, so
          // they have the last word.
          if (dice.Chance(0.25f)) heading = -heading;
          if (prev >= hi - 2) heading = -1;  // turn back at the edges of the range
          if (prev <= lo + 2) heading = 1;
          if (strong) {
            pitch = Nearest(prev + heading * dice.Range(1, 4), tones, lo, hi);
          } else if (repeats == 0 && dice.Chance(0.12f)) {
            pitch = Nearest(prev, scale, lo, hi);
          } else {
            pitch = Step(prev, heading * (dice.Chance(0.8f) ? 1 : 2), scale, lo, hi);
          }
          // Three of the same in a row is a drone, not a tune.
          if (pitch == prev && repeats >= 1) pitch = Step(prev, heading, strong ? tones : scale, lo, hi);
        }
        // Replaces the pitch after its random draws are done, so the passes of a letter differ in
        // this last pitch alone.
        if (lastBar && k + 1 == onsets.size()) {
          // The root settles; the third or the fifth leaves the phrase open.
          const bool answer = occurrence % 2 == 1 || letter == 'c';
          // A chorus always answers; a verse asks in its passes 0 and 2 and answers in 1 and 3. Of
          // third and fifth, the nearer to the previous note is taken.
          const std::vector<int> landing =
              answer ? std::vector<int>{tones[0]} : std::vector<int>{tones[1], tones[2]};
          pitch = Nearest(prev, landing, lo, hi);
        }
        if (pos == 0) motif.push_back(pitch - prev);
        // A value of 1 means the last two notes were equal, which makes the check above move a
        // third. Replayed moves and the final landing are not held to this.
        repeats = pitch == prev ? repeats + 1 : 0;
        tune.push_back({at, o.length, pitch});
        prev = pitch;
      }
    }

    for (const Drafted& d : tune) {
      const bool strong = d.step % s_.stepsPerBeat == 0;
      const float gain = s_.leadGain * (strong ? 1.0f : 0.85f) * Touch();
      const double nudge = Nudge();
      if (s_.leadTremolo && d.length >= 2) {
        for (int r = 0; r < d.length; ++r) {
          Add(score, s_.lead, d.pitch, cursor + d.step + r, 0.9, gain * (r == 0 ? 1.0f : 0.8f), 0.1f, 0.35f,
              nudge);
        }
      } else {
        Add(score, s_.lead, d.pitch, cursor + d.step, d.length * 0.92, gain, 0.1f, 0.35f, nudge);
      }
      if (s_.leadEcho > 0) {
        // With four steps per beat the echo comes 3 steps later, with six 4.5. Its length is
        // capped so that long notes do not blur.
        const double echo = 0.75 * s_.stepsPerBeat;  // a dotted eighth in 4/4
        Add(score, s_.lead, d.pitch, cursor + d.step + echo, std::min<double>(d.length, 2) * 0.9,
            gain * s_.leadEcho, -0.5f, 0.5f, nudge);
      }
    }
  }

  const SongStyle& s_;
  double stepSeconds_;
  int barSteps_;
  SynthRandom feel_;
};

}  // namespace

double SongSeconds(const SongStyle& style) {
  // Letters choose their chords by the same rule as in Compose, and both must change together. For
  // the form vc with 16 beats each at 120 bpm, 32 * 60 / 120 = 16 s.
  int beats = 0;
  for (char letter : style.form) {
    for (const SynthChord& c : (letter == 'c' || letter == 'b') ? style.chorus : style.verse)
      beats += c.beats;
  }
  return beats * 60.0 / style.bpm;
}

SynthScore ComposeSong(const SongStyle& style) {
  // Compose takes the front of the next pass's chord list, so a list the form uses must hold a
  // chord.
  assert(!style.verse.empty() && !style.chorus.empty() && !style.form.empty());
  return Composer(style).Compose();
}

}  // namespace kelpa
