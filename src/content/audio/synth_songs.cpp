/*
 * Holds the musical recipe of each track as plain data: tempo, key, chord progressions, step
 * patterns and instrument choices. MusicStyle builds the whole set on its first call and then
 * hands out references by track number. Chord roots are semitones above the tonic and chord
 * lengths are beats; every verse and chorus here adds up to 16 beats, a whole number of bars.
 * Pattern strings have one character per step, so their length must be beatsPerBar * stepsPerBeat,
 * or twice that for a two-bar figure. Fields a style leaves out keep SongStyle's defaults, and
 * those it sets must follow the struct's declaration order.
 */
#include "content/audio/synth_songs.h"

#include <array>
#include <cassert>

namespace kelpa {
namespace {

using V = SynthVoice;
using K = ChordKind;

// Scales list semitones above the tonic, ascending, without the octave. These vectors are
// initialised at start-up and the styles draw on them, so MusicStyle must not be called from
// another file's static initialiser, which might run first.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
// Third, sixth and seventh sit a semitone below kMajor's: 3, 8 and 10 instead of 4, 9 and 11.
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
// Major with the seventh lowered from 11 to 10, which makes a major chord on root 10 fit: its
// notes 10, 2 and 5 are all in the list.
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
// Minor with the second lowered from 2 to 1, so a major chord one semitone above the tonic (1, 5,
// 8) lies inside the scale.
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
// Phrygian with its third raised from 3 to 4, so the tonic chord is major while the step to the
// chord on 1 stays a semitone.
const std::vector<int> kPhrygianDominant = {0, 1, 4, 5, 7, 8, 10};

// Sunny pop: a bright major key, strummed guitar on the off-beats, steel pan singing on top.
SongStyle SnapperRocks() {
  // With the tonic at 62 (D) the verse reads D, A, B minor, G and the chorus G, A, F sharp minor,
  // then B minor and A sus4 for two beats each. The bass floor of 38 is the tonic two octaves down
  // (62 - 24), so a root position on D is available at the very bottom of its range.
  return {
      .title = "Snapper Rocks",
      .seed = 100,
      .bpm = 120,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 62,  // D major
      .scale = kMajor,
      .verse = {{0, K::Major, 4}, {7, K::Major, 4}, {9, K::Minor, 4}, {5, K::Major, 4}},
      .chorus = {{5, K::Major, 4}, {7, K::Major, 4}, {4, K::Minor, 4}, {9, K::Minor, 2}, {7, K::Sus4, 2}},
      .form = "vvcbc",
      .bass = V::SynthBass,
      .bassFigure = "R--R--R-5--5-A-.",
      .bassLow = 38,
      .comp = V::SteelGuitar,
      .compFigure = "D---D-U---U-D-U-",
      .compMode = CompMode::Strum,
      .compCentre = 62,
      .compGain = 0.75f,
      .lead = V::SteelDrum,
      .leadLow = 66,
      .leadHigh = 83,
      .leadDensity = 1,
      .leadGain = 0.9f,
      .leadEcho = 0.25f,
      .hasPad = true,
      .groove = {{V::Kick, "x.....x.x.....o.", 1.0f, 0.0f},
                 {V::Snare, "....x.......x...", 0.9f, 0.05f},
                 {V::HatClosed, "x.o.x.o.x.o.x.o.", 1.0f, 0.3f},
                 {V::Shaker, ".o.o.o.o.o.o.o.x", 1.0f, -0.4f}},
      .lightGroove = {{V::Kick, "x...............", 0.7f, 0.0f},
                      {V::HatClosed, "x.o.x.o.x.o.x.o.", 0.8f, 0.3f},
                      {V::Shaker, ".o.o.o.o.o.o.o.x", 1.0f, -0.4f}},
      .fill = V::Snare,
      .crash = true,
      .reverbSeconds = 1.4f,
  };
}

// The heaviest wave: half-time drums, low fifths on a distorted guitar, a dark horn over phrygian
// chords.
SongStyle Teahupoo() {
  // In E the verse is E minor, E minor, F, C, D; the two-beat F on root 1 gives the phrygian
  // colour. The D major chord contains semitone 2 (F sharp), which kPhrygian lacks, so chord notes
  // cannot be assumed to lie in the scale. The half-time feel comes from a single snare at step 8,
  // the third beat, where the other rock grooves hit steps 4 and 12. The bass floor of 28 is E
  // three octaves below the tonic.
  return {
      .title = "Teahupoo",
      .seed = 200,
      .bpm = 86,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 64,  // E phrygian
      .scale = kPhrygian,
      .verse = {{0, K::Minor, 4}, {0, K::Minor, 2}, {1, K::Major, 2}, {8, K::Major, 4}, {10, K::Major, 4}},
      .chorus = {{8, K::Major, 4}, {10, K::Major, 4}, {0, K::Minor, 4}, {1, K::Major, 2}, {10, K::Major, 2}},
      .form = "vvcb",
      .bass = V::HeavyBass,
      .bassFigure = "R-R.R-R.R-R.R-A.",
      .bassLow = 28,
      .comp = V::PowerGuitar,
      .compFigure = "x--x--x-x--x--x-",
      .compMode = CompMode::Block,
      .compCentre = 52,
      .compGain = 0.7f,
      .lead = V::BrassLead,
      .leadLow = 59,
      .leadHigh = 74,
      .leadDensity = 0,
      .leadGain = 0.85f,
      .leadEcho = 0.3f,
      .hasPad = true,
      .groove = {{V::Kick, "x......xx.....x.", 1.0f, 0.0f},
                 {V::Snare, "........x.......", 1.0f, 0.0f},
                 {V::HatClosed, "x.x.x.x.x.x.x.x.", 1.0f, 0.25f},
                 {V::TomLow, "..............o.", 0.7f, -0.3f}},
      .lightGroove = {{V::Kick, "x...............", 0.8f, 0.0f},
                      {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.7f, 0.25f},
                      {V::TomLow, "........x.......", 0.6f, -0.3f}},
      .fill = V::TomHigh,
      .crash = true,
      .reverbSeconds = 2.2f,
  };
}

// Long walls to ride: a driving mixolydian rock groove with galloping strums.
SongStyle JeffreysBay() {
  // Chords are A, G, D, A, then D, A, E minor, G, D; all their notes lie in kMixolydian. Each beat
  // of the strum figure is four characters, a long stroke and two short ones, which makes the
  // gallop. The closed hat stops after step 12 to leave step 14 to the open hat, so edit the two
  // strings together.
  return {
      .title = "Jeffreys Bay",
      .seed = 300,
      .bpm = 132,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 57,  // A mixolydian
      .scale = kMixolydian,
      .verse = {{0, K::Major, 4}, {10, K::Major, 4}, {5, K::Major, 4}, {0, K::Major, 4}},
      .chorus = {{5, K::Major, 4}, {0, K::Major, 4}, {7, K::Minor, 4}, {10, K::Major, 2}, {5, K::Major, 2}},
      .form = "vvcbcc",
      .bass = V::PickBass,
      .bassFigure = "R-R-R-R-R-R-5-A-",
      .bassLow = 33,
      .comp = V::SteelGuitar,
      .compFigure = "D-DUD-DUD-DUD-DU",
      .compMode = CompMode::Strum,
      .compCentre = 60,
      .compGain = 0.6f,
      .lead = V::SquareLead,
      .leadLow = 64,
      .leadHigh = 81,
      .leadDensity = 1,
      .leadGain = 0.85f,
      .leadEcho = 0.2f,
      .hasPad = true,
      .groove = {{V::Kick, "x.....x.x.x.....", 1.0f, 0.0f},
                 {V::Snare, "....x.......x...", 1.0f, 0.0f},
                 {V::HatClosed, "x.x.x.x.x.x.x...", 1.0f, 0.3f},
                 {V::HatOpen, "..............x.", 0.8f, 0.3f},
                 {V::Tambourine, "....x.......x...", 0.8f, -0.4f}},
      .lightGroove = {{V::Kick, "x.......x.......", 0.7f, 0.0f},
                      {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.8f, 0.3f},
                      {V::Tambourine, "....x.......x...", 0.8f, -0.4f}},
      .fill = V::Snare,
      .crash = true,
      .reverbSeconds = 1.3f,
  };
}

// Laid back: swung sixteenths, seventh chords on an electric piano, vibes taking their time.
SongStyle LowerTrestles() {
  // The last four verse chords have roots 4, 9, 2 and 7, each a fourth above the one before
  // (modulo 12), and one more fourth lands on 0, so the verse leads back into its own start. In F
  // they are A minor 7, D minor 7, G minor 7 and C7. This is the one style that sets swing; its
  // patterns are still written on the straight 16-step grid.
  return {
      .title = "Lower Trestles",
      .seed = 400,
      .bpm = 90,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 65,  // F major
      .scale = kMajor,
      .swing = 0.3f,
      .verse = {{0, K::Maj7, 4},
                {5, K::Maj7, 4},
                {4, K::Min7, 2},
                {9, K::Min7, 2},
                {2, K::Min7, 2},
                {7, K::Dom7, 2}},
      .chorus = {{5, K::Maj9, 4}, {4, K::Min7, 4}, {2, K::Min9, 4}, {7, K::Sus4, 2}, {7, K::Dom7, 2}},
      .form = "vvcc",
      .bass = V::SubBass,
      .bassFigure = "R-----.R5-----A-",
      .bassLow = 29,
      .comp = V::EPiano,
      .compFigure = "x-----..x-x-....",
      .compMode = CompMode::Block,
      .compCentre = 60,
      .compGain = 0.55f,
      .lead = V::Vibes,
      .leadLow = 65,
      .leadHigh = 81,
      .leadDensity = 0,
      .leadGain = 0.85f,
      .leadEcho = 0.25f,
      .hasPad = true,
      .groove = {{V::Kick, "x......x..x.....", 0.9f, 0.0f},
                 {V::Rim, "....x.......x...", 0.9f, 0.1f},
                 {V::HatClosed, "x.o.x.o.x.o.x.oo", 0.8f, 0.3f},
                 {V::Shaker, ".o.o.o.o.o.o.o.o", 0.9f, -0.4f}},
      .lightGroove = {{V::Rim, "....x.......x...", 0.7f, 0.1f}, {V::Shaker, ".o.o.o.o.o.o.o.o", 0.9f, -0.4f}},
      .fill = V::Snare,
      .reverbSeconds = 1.8f,
  };
}

// Heavy and fast: a galloping minor riff, fifths on distorted guitar, a guitar lead on top.
SongStyle Pipeline() {
  // Verse chords are C minor, A flat, E flat and B flat. The chorus ends on G major, whose third
  // is semitone 11 (B natural) while kMinor has 10; that leading note pulls back to C minor. Comp
  // and lead use the same voice, so register keeps them apart: the comp centres on 52 and the lead
  // starts at 67. At 150 bpm with four steps per beat the hats strike ten times a second.
  return {
      .title = "Pipeline",
      .seed = 500,
      .bpm = 150,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 60,  // C minor
      .scale = kMinor,
      .verse = {{0, K::Minor, 4}, {8, K::Major, 4}, {3, K::Major, 4}, {10, K::Major, 4}},
      .chorus = {{5, K::Minor, 4}, {8, K::Major, 4}, {10, K::Major, 4}, {0, K::Minor, 2}, {7, K::Major, 2}},
      .form = "vvccbc",
      .bass = V::SynthBass,
      .bassFigure = "R-RRR-RRR-RRR-5-",
      .bassLow = 36,
      .comp = V::PowerGuitar,
      .compFigure = "x-.xx-.xx-.xx-x-",
      .compMode = CompMode::Block,
      .compCentre = 52,
      .compGain = 0.55f,
      .lead = V::PowerGuitar,
      .leadLow = 67,
      .leadHigh = 84,
      .leadDensity = 2,
      .leadGain = 0.8f,
      .leadEcho = 0.2f,
      .hasPad = true,
      .groove = {{V::Kick, "x.x...x.x.x...x.", 1.0f, 0.0f},
                 {V::Snare, "....x.......x...", 1.0f, 0.0f},
                 {V::HatClosed, "xoxoxoxoxoxoxoxo", 0.9f, 0.3f}},
      .lightGroove = {{V::Kick, "x.......x.......", 0.8f, 0.0f},
                      {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.8f, 0.3f}},
      .fill = V::TomHigh,
      .crash = true,
      .reverbSeconds = 1.5f,
  };
}

// Menus: bright and light, bell arpeggios and a marimba tune over four-on-the-floor.
SongStyle Menu() {
  // In G the verse is G, E minor, C, D. The kick falls on steps 0, 4, 8 and 12, once per beat, and
  // the open hat halfway between. The bell arpeggio centres on 72, inside the marimba's range of
  // 67 to 84, so the gains of 0.5 and 0.95 are what keep the tune in front. The light groove drops
  // both kick and clap.
  return {
      .title = "menu",
      .seed = 600,
      .bpm = 116,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 67,  // G major
      .scale = kMajor,
      .verse = {{0, K::Major, 4}, {9, K::Minor, 4}, {5, K::Major, 4}, {7, K::Major, 4}},
      .chorus = {{5, K::Add9, 4}, {7, K::Major, 4}, {4, K::Minor, 4}, {9, K::Minor, 2}, {7, K::Sus4, 2}},
      .form = "vvcbc",
      .bass = V::SynthBass,
      .bassFigure = "R--R--R-R--5--A-",
      .bassLow = 31,
      .comp = V::Bell,
      .compFigure = "x-x-x-x-x-x-x-x-",
      .compMode = CompMode::Arpeggio,
      .compCentre = 72,
      .compGain = 0.5f,
      .lead = V::Marimba,
      .leadLow = 67,
      .leadHigh = 84,
      .leadDensity = 1,
      .leadGain = 0.95f,
      .leadEcho = 0.2f,
      .hasPad = true,
      .groove = {{V::Kick, "x...x...x...x...", 0.9f, 0.0f},
                 {V::Clap, "....x.......x...", 0.9f, 0.0f},
                 {V::HatOpen, "..x...x...x...x.", 0.6f, 0.3f},
                 {V::Shaker, "xoxoxoxoxoxoxoxo", 0.8f, -0.4f}},
      .lightGroove = {{V::HatOpen, "..x...x...x...x.", 0.5f, 0.3f},
                      {V::Shaker, "xoxoxoxoxoxoxoxo", 0.8f, -0.4f}},
      .fill = V::Clap,
      .reverbSeconds = 1.5f,
  };
}

// Results: a triumphant anthem, brass over power chords and marching toms.
SongStyle Result() {
  // In B flat the verse is B flat, A flat, E flat, F. The A flat chord on root 10 is borrowed:
  // kMajor has 11 there, so a melody note from the scale can be a semitone away from the chord's
  // root. The chorus closes on F sus4, whose fourth is the tonic itself (7 + 5 = 12), leaving the
  // harmony open for the next section.
  return {
      .title = "result",
      .seed = 700,
      .bpm = 104,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 58,  // B flat major
      .scale = kMajor,
      .verse = {{0, K::Major, 4}, {10, K::Major, 4}, {5, K::Major, 4}, {7, K::Major, 4}},
      .chorus = {{5, K::Major, 4}, {7, K::Major, 4}, {9, K::Minor, 4}, {0, K::Major, 2}, {7, K::Sus4, 2}},
      .form = "vvcbc",
      .bass = V::PickBass,
      .bassFigure = "R---R-5-R---8-5-",
      .bassLow = 34,
      .comp = V::PowerGuitar,
      .compFigure = "x---x---x---x-x-",
      .compMode = CompMode::Block,
      .compCentre = 50,
      .compGain = 0.5f,
      .lead = V::BrassLead,
      .leadLow = 65,
      .leadHigh = 82,
      .leadDensity = 1,
      .leadGain = 0.9f,
      .hasPad = true,
      .groove = {{V::Kick, "x...x...x...x...", 1.0f, 0.0f},
                 {V::Snare, "....x.......x...", 1.0f, 0.0f},
                 {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.8f, 0.3f},
                 {V::TomLow, "x.......x.....oo", 0.6f, -0.3f}},
      .lightGroove = {{V::TomLow, "x.......x.......", 0.7f, -0.3f},
                      {V::Snare, "....o.......o.oo", 0.6f, 0.0f}},
      .fill = V::TomHigh,
      .crash = true,
      .reverbSeconds = 1.8f,
  };
}

// The ending: slow and warm, a piano arpeggio and a music-box bell.
SongStyle Ending() {
  // In E flat the verse is E flat maj7, B flat, C minor 7, A flat maj7. In the chorus B flat sus4
  // resolves to plain B flat within one bar, two beats each. The bass floor of 31 is G, not the
  // tonic as in the other styles, so the lowest E flat at or above it is 39. This is the slowest
  // tempo of the set with the longest reverb.
  return {
      .title = "ending",
      .seed = 800,
      .bpm = 76,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 63,  // E flat major
      .scale = kMajor,
      .verse = {{0, K::Maj7, 4}, {7, K::Major, 4}, {9, K::Min7, 4}, {5, K::Maj7, 4}},
      .chorus = {{5, K::Maj7, 4},
                 {7, K::Sus4, 2},
                 {7, K::Major, 2},
                 {4, K::Min7, 4},
                 {9, K::Min7, 2},
                 {2, K::Min7, 2}},
      .form = "vcvc",
      .bass = V::SubBass,
      .bassFigure = "R-------5-----A-",
      .bassLow = 31,
      .comp = V::EPiano,
      .compFigure = "x-x-x-x-x-x-x-x-",
      .compMode = CompMode::Arpeggio,
      .compCentre = 60,
      .compGain = 0.5f,
      .lead = V::Bell,
      .leadLow = 70,
      .leadHigh = 86,
      .leadDensity = 0,
      .leadGain = 0.8f,
      .leadEcho = 0.3f,
      .hasPad = true,
      .groove = {{V::Kick, "x.......x.......", 0.8f, 0.0f},
                 {V::Rim, "....x.......x...", 0.7f, 0.1f},
                 {V::Shaker, ".o.o.o.o.o.o.o.o", 0.8f, -0.4f}},
      .lightGroove = {{V::Shaker, ".o.o.o.o.o.o.o.o", 0.8f, -0.4f}},
      .fill = V::Rim,
      .reverbSeconds = 2.4f,
  };
}

// Bossa nova: nylon guitar comping a syncopated two-bar figure, a flute, rim clicks and shaker.
SongStyle BarraDaTijuca() {
  // The guitar figure and the rim patterns are 32 characters, two bars, while bass, kick and
  // shaker repeat every 16; a four-bar section therefore holds the long figures exactly twice. In
  // C the verse is C maj7, D7, D minor 7, G7. D7, F minor 7 and A7 bring in notes outside kMajor,
  // for instance F sharp (semitone 6) in D7.
  return {
      .title = "Barra da Tijuca",
      .seed = 900,
      .bpm = 132,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 60,  // C major
      .scale = kMajor,
      .verse = {{0, K::Maj7, 4}, {2, K::Dom7, 4}, {2, K::Min7, 4}, {7, K::Dom7, 4}},
      .chorus = {{5, K::Maj7, 4},
                 {5, K::Min7, 4},
                 {4, K::Min7, 2},
                 {9, K::Dom7, 2},
                 {2, K::Min7, 2},
                 {7, K::Dom7, 2}},
      .form = "vvcvcc",
      .bass = V::UprightBass,
      .bassFigure = "R-----5-R-----5-",
      .bassLow = 36,
      .comp = V::Nylon,
      .compFigure = "x-.x-.x-..x-.x-...x-.x-.x-.x-...",
      .compMode = CompMode::Block,
      .compCentre = 62,
      .compGain = 0.55f,
      .lead = V::Flute,
      .leadLow = 67,
      .leadHigh = 84,
      .leadDensity = 1,
      .leadGain = 0.75f,
      .groove = {{V::Kick, "x..x....x..x....", 0.8f, 0.0f},
                 {V::Rim, "x..x..x...x..x....x..x...x..x...", 0.8f, 0.15f},
                 {V::Shaker, "xoxoxoxoxoxoxoxo", 0.9f, -0.4f}},
      .lightGroove = {{V::Rim, "x..x..x...x..x....x..x...x..x...", 0.6f, 0.15f},
                      {V::Shaker, "xoxoxoxoxoxoxoxo", 0.8f, -0.4f}},
      .fill = V::Rim,
      .reverbSeconds = 1.2f,
  };
}

// Folk in six-eight: an accordion over a strummed guitar and a frame drum.
SongStyle Peniche() {
  // Six-eight is written as two beats of six steps, so a bar and each pattern string have 12
  // characters, not 16. The tempo counts those long beats: at 100 bpm a beat lasts 0.6 s and a
  // step 0.1 s. Each chord lasts two beats, one bar, which makes both sections eight bars long. In
  // D minor the dominant is A7, whose third (semitone 11, C sharp) is not in kMinor.
  return {
      .title = "Peniche",
      .seed = 1000,
      .bpm = 100,
      .beatsPerBar = 2,
      .stepsPerBeat = 6,
      .tonic = 62,  // D minor
      .scale = kMinor,
      .verse = {{0, K::Minor, 2},
                {5, K::Minor, 2},
                {7, K::Dom7, 2},
                {0, K::Minor, 2},
                {8, K::Major, 2},
                {5, K::Minor, 2},
                {7, K::Dom7, 2},
                {0, K::Minor, 2}},
      .chorus = {{8, K::Major, 2},
                 {3, K::Major, 2},
                 {10, K::Major, 2},
                 {0, K::Minor, 2},
                 {8, K::Major, 2},
                 {5, K::Minor, 2},
                 {7, K::Major, 2},
                 {7, K::Dom7, 2}},
      .form = "vvcc",
      .bass = V::UprightBass,
      .bassFigure = "R-----5-----",
      .bassLow = 38,
      .comp = V::SteelGuitar,
      .compFigure = "D-D-U-D-D-U-",
      .compMode = CompMode::Strum,
      .compCentre = 62,
      .compGain = 0.55f,
      .lead = V::Accordion,
      .leadLow = 62,
      .leadHigh = 79,
      .leadDensity = 1,
      .leadGain = 0.75f,
      .groove = {{V::TomLow, "x..o..x..o..", 0.9f, 0.0f},
                 {V::Kick, "x.....x.....", 0.6f, 0.0f},
                 {V::Tambourine, "..o.o...o.x.", 0.9f, -0.4f}},
      .lightGroove = {{V::TomLow, "x.....x.....", 0.6f, 0.0f}, {V::Tambourine, "..o.o...o.o.", 0.8f, -0.4f}},
      .fill = V::TomHigh,
      .reverbSeconds = 1.6f,
  };
}

// The spare spot: surf rock, tremolo-picked guitar on a phrygian-dominant line and spring-like
// reverb.
SongStyle SurfRock() {
  // The verse rocks between E and F, roots 0 and 1, and the chorus steps down A minor, G, F, E to
  // end on the tonic chord. The G chord's root is semitone 3, while kPhrygianDominant has 4 (G
  // sharp), so it too steps outside the scale. This is the fastest style and the one that turns on
  // leadTremolo.
  return {
      .title = "spare",
      .seed = 1100,
      .bpm = 160,
      .beatsPerBar = 4,
      .stepsPerBeat = 4,
      .tonic = 64,  // E phrygian dominant
      .scale = kPhrygianDominant,
      .verse = {{0, K::Major, 4}, {1, K::Major, 4}, {0, K::Major, 4}, {1, K::Major, 2}, {0, K::Major, 2}},
      .chorus = {{5, K::Minor, 4}, {3, K::Major, 4}, {1, K::Major, 4}, {0, K::Major, 4}},
      .form = "vvccvcc",
      .bass = V::PickBass,
      .bassFigure = "R-R-5-R-8-R-5-A-",
      .bassLow = 28,
      .comp = V::SteelGuitar,
      .compFigure = "D---D---D---D-U-",
      .compMode = CompMode::Strum,
      .compCentre = 59,
      .compGain = 0.45f,
      .lead = V::SurfGuitar,
      .leadLow = 64,
      .leadHigh = 83,
      .leadDensity = 1,
      .leadGain = 0.8f,
      .leadTremolo = true,
      .groove = {{V::Kick, "x.......x.x.....", 1.0f, 0.0f},
                 {V::Snare, "....x.......x...", 0.9f, 0.0f},
                 {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.9f, 0.3f},
                 {V::TomLow, "..........o.o...", 0.6f, -0.3f}},
      .lightGroove = {{V::TomLow, "x...x...x...x...", 0.7f, -0.3f},
                      {V::HatClosed, "x.x.x.x.x.x.x.x.", 0.7f, 0.3f}},
      .fill = V::TomHigh,
      .crash = true,
      .reverbSeconds = 2.0f,
  };
}

}  // namespace

// The table is built once, on the first call, and lives until the program exits, so callers may
// keep the reference. Position in the list is the track number: inserting a style in the middle
// renumbers all those after it. More entries than kMusicTrackCount will not compile.
const SongStyle& MusicStyle(int track) {
  // Tracks 0-4 and 8-9 ride the spots 0-6 in order; 10 belongs to no spot yet.
  static const std::array<SongStyle, kMusicTrackCount> styles = {
      SnapperRocks(), Teahupoo(), JeffreysBay(),   LowerTrestles(), Pipeline(), Menu(),
      Result(),       Ending(),   BarraDaTijuca(), Peniche(),       SurfRock()};
  // The range is a precondition on the caller: with NDEBUG defined the assert vanishes and the
  // index below is used unchecked.
  assert(track >= 0 && track < kMusicTrackCount);
  return styles[static_cast<size_t>(track)];
}

}  // namespace kelpa
