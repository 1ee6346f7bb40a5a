// The five tunes, each with its own key, tempo and mood, built from themes and
// an arrangement: an intro, sections that bring the themes back varied, a
// breakdown, and an ending.
#include "tools/music_pieces.h"

#include "tools/composer.h"

// ---- "Echo Hall": D minor, 96 beats a minute. A bell theme drifting through a
// vast echoing space, plucked strings repeating into the distance.
Score composeEchoHall() {
  // The tempo comes first and the band's sound is in the inner braces; the empty braces at the end
  // start the score without notes, and the calls below add them.
  Score score{96.0f, 0.0f, {2400.0f, 10.0f, 700.0f, 1400.0f, 0.9f, 0.8f, 0.75f}, {}};
  const Key key = minorKey(62);
  // One chord to a bar, as degrees of the key counted from 0, so these eight entries last eight
  // bars. The progressions and themes have to agree in length, or the tune would drift off its
  // chords.
  const Progression a{0, 0, 5, 5, 2, 2, 6, 6};
  const Progression b{3, 3, 0, 0, 5, 5, 4, 4};
  const Progression c{5, 6, 0, 0, 3, 4, 0, 0};
  // Each entry is a degree and a length in sixteenths. Degree 7 is the key note an octave above 0,
  // and -1 lies just below it. The lengths add up to 128, which is eight bars of 16, the same as
  // the progression: the first bar is 6 + 2 + 4 + 4.
  const Theme first = theme("4:6 3:2 2:4 0:4 1:8 -1:4 0:4 2:6 4:2 5:4 4:4 2:12 r:4 4:6 5:2 7:4 6:4 5:8 4:4 2:4 3:6 2:2 1:4 -1:4 0:12 r:4");
  const Theme second = theme("7:3 6:3 4:2 5:4 4:4 2:3 3:3 4:2 0:8 7:3 6:3 4:2 5:4 7:4 8:12 r:4 9:3 8:3 7:2 5:4 7:4 4:3 5:3 4:2 2:8 3:4 4:4 5:4 6:4 4:12 r:4");
  // Patterns have sixteen characters, one for each sixteenth of a bar, and are used again for
  // every bar of the progression.
  const char* ripple = "0.2.3.4.3.2.4.2.";
  // A null row leaves that drum out of the groove.
  const Groove soft{"x.........x.....", "........x.......", "..x...x...x...x.", nullptr, nullptr};
  const Groove full{"x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "..............x.", nullptr};
  const char* walk = "r-------r---f---";
  // The first bar of the section being written. The helpers take it as an absolute position and do
  // not move it, so parts that sound together get the same value, and it advances by the section's
  // length only after the last of them.
  int bar = 0;
  pads(score, key, a, bar, -1, 0.7f);
  arpeggio(score, key, a, ripple, bar, 0, Instrument::Pluck, 0.6f);
  bar += 8;
  // Doubled to 16 bars to carry the theme twice, plain and then ornamented.
  const Progression a2 = repeated(a, 2);
  pads(score, key, a2, bar, -1, 0.7f);
  arpeggio(score, key, a2, ripple, bar, 0, Instrument::Pluck, 0.6f);
  bassLine(score, key, a2, walk, bar, -2, 0.8f);
  melody(score, key, joined(first, ornamented(first)), bar, 1, Instrument::Bell, 0.8f);
  bar += 16;
  const Progression b2 = repeated(b, 2);
  pads(score, key, b2, bar, -1, 0.6f);
  arpeggio(score, key, b2, ripple, bar, 0, Instrument::Pluck, 0.5f);
  bassLine(score, key, b2, "r-----r-r---f-o-", bar, -2, 0.85f);
  drums(score, soft, bar, 16, 0.7f);
  melody(score, key, joined(second, ornamented(second)), bar, 0, Instrument::Lead, 0.75f);
  bar += 16;
  // The breakdown: bass, drums and plucks drop out for eight bars, and the bell plays the theme an
  // octave higher than before.
  pads(score, key, a, bar, -1, 0.8f);
  melody(score, key, first, bar, 2, Instrument::Bell, 0.6f);
  bar += 8;
  pads(score, key, a2, bar, -1, 0.6f);
  arpeggio(score, key, a2, "0234320234320234", bar, 0, Instrument::Pluck, 0.55f);
  bassLine(score, key, a2, "r-----r-r---f-o-", bar, -2, 0.85f);
  drums(score, full, bar, 16, 0.8f);
  melody(score, key, joined(ornamented(first), first), bar, 1, Instrument::Lead, 0.75f);
  // Shadows the lead two scale steps lower, which makes thirds that stay within the key, and at
  // about half its level so that the lead still lead.
  melody(score, key, shifted(joined(first, first), -2), bar, 1, Instrument::Bell, 0.4f);
  bar += 16;
  const Progression c2 = repeated(c, 2);
  pads(score, key, c2, bar, -1, 0.6f);
  arpeggio(score, key, c2, ripple, bar, 1, Instrument::Pluck, 0.5f);
  bassLine(score, key, c2, "r---r---f---o---", bar, -2, 0.85f);
  drums(score, full, bar, 16, 0.8f);
  melody(score, key, joined(inverted(second, 4), ornamented(inverted(second, 4))), bar, 1, Instrument::Bell, 0.75f);
  bar += 16;
  // The eight-bar progression and its first half again, 12 bars in all. The melody matches: the
  // full theme takes eight, and the shortened one after it takes four, ending on a whole bar of
  // the upper key note.
  const Progression a3{0, 0, 5, 5, 2, 2, 6, 6, 0, 0, 5, 5};
  pads(score, key, a3, bar, -1, 0.7f);
  arpeggio(score, key, a3, ripple, bar, 0, Instrument::Pluck, 0.6f);
  bassLine(score, key, a3, walk, bar, -2, 0.8f);
  drums(score, soft, bar, 12, 0.7f);
  melody(score, key, joined(first, theme("4:6 3:2 2:4 0:4 1:8 -1:4 0:4 2:6 4:2 5:4 4:4 7:16")), bar, 1, Instrument::Lead, 0.7f);
  bar += 12;
  pads(score, key, a, bar, -1, 0.7f);
  arpeggio(score, key, a, ripple, bar, 0, Instrument::Pluck, 0.5f);
  // The values add up to 128, filling the eight bars that the fade covers. With this the tune is
  // 100 bars long, about 250 seconds at 2.5 seconds a bar.
  melody(score, key, theme("4:16 2:16 0:32 r:32 0:32"), bar, 1, Instrument::Bell, 0.5f);
  fade(score, bar, 8, 0.2f);
  return score;
}

// ---- "Electro": A minor, 128 beats a minute. Four on the floor, a rolling saw
// bass and a hooky lead; a breakdown, then the hook again a minor third higher.
Score composeElectro() {
  Score score{128.0f, 0.0f, {4200.0f, 14.0f, 1100.0f, 2000.0f, 0.45f, 0.35f, 0.75f}, {}};
  const Key low = minorKey(57);
  // Three semitones above the low key, a minor third.
  const Key high = minorKey(60);
  const Progression a{0, 5, 2, 6};
  const Progression b{3, 5, 6, 0};
  // Four bars of 16, one pass of the four-chord progression. The answer has the same length, so
  // either tune fits either progression.
  const Theme hook = theme("4:2 4:2 7:2 4:2 6:3 4:3 3:2 2:2 2:2 4:2 2:2 1:4 -1:4 4:2 4:2 7:2 9:2 8:3 7:3 6:2 7:8 4:4 r:4");
  const Theme answer = theme("0:3 2:3 4:2 7:3 6:3 4:2 5:4 4:4 2:4 r:4 0:3 2:3 4:2 7:3 9:3 7:2 8:6 7:2 6:8");
  // The first row strikes on sixteenths 0, 4, 8 and 12, which is every beat of the bar.
  const Groove beat{"x...x...x...x...", nullptr, "..x...x...x...x.", "..........x.....", "....x.......x..."};
  const Groove drive{"x...x...x...x...", "...............o", "xoxoxoxoxoxoxoxo", "..x...x...x...x.", "....x.......x..."};
  const Groove intro{"x...x...x...x...", nullptr, "..x...x...x...x.", nullptr, nullptr};
  const char* rolling = "r.r.o.r.r.r.o.rf";
  const char* sparkle = "0314031403140314";
  int bar = 0;
  drums(score, intro, bar, 8, 0.9f);
  arpeggio(score, low, repeated(a, 2), sparkle, bar, 1, Instrument::Arp, 0.5f);
  bar += 8;
  // The beat stops after seven bars to leave the eighth to the roll, which leads into the next
  // section. The other build-up below is made the same way.
  drums(score, beat, bar, 7, 0.9f);
  roll(score, bar + 7, 0.7f);
  arpeggio(score, low, repeated(a, 2), sparkle, bar, 1, Instrument::Arp, 0.6f);
  bassLine(score, low, repeated(a, 2), rolling, bar, -2, 0.9f);
  bar += 8;
  // Writes 16 bars and moves bar on itself, because it holds it by reference. The order of the
  // calls is therefore the order of the music, and callers must not advance bar again.
  auto section = [&](const Key& key, const Progression& chords, const Theme& tune, int octave, bool doubled) {
    drums(score, drive, bar, 16, 1.0f);
    bassLine(score, key, repeated(chords, 4), rolling, bar, -2, 0.9f);
    arpeggio(score, key, repeated(chords, 4), sparkle, bar, 1, Instrument::Arp, 0.45f);
    pads(score, key, repeated(chords, 4), bar, -1, 0.45f);
    // Four passes of a four-bar tune to match the four passes of the chords, with the last one
    // ornamented so that the section does not end as it began.
    const Theme four = joined(joined(tune, tune), joined(tune, ornamented(tune)));
    melody(score, key, four, bar, octave, Instrument::Lead, 0.8f);
    // The doubling is an octave above the lead and well below its level, so it adds shine without
    // becoming a second tune.
    if (doubled) melody(score, key, four, bar, octave + 1, Instrument::Bell, 0.35f);
    bar += 16;
  };
  section(low, a, hook, 0, false);
  section(low, b, answer, 0, false);
  // The breakdown has no drums or bass. The hook moves to the bell, twice through for eight bars.
  pads(score, low, repeated(a, 2), bar, -1, 0.8f);
  arpeggio(score, low, repeated(a, 2), "0.3.1.4.2.5.3.6.", bar, 1, Instrument::Pluck, 0.6f);
  melody(score, low, joined(hook, hook), bar, 1, Instrument::Bell, 0.6f);
  bar += 8;
  drums(score, intro, bar, 7, 0.9f);
  roll(score, bar + 7, 0.85f);
  bassLine(score, low, repeated(a, 2), rolling, bar, -2, 0.9f);
  arpeggio(score, low, repeated(a, 2), sparkle, bar, 1, Instrument::Arp, 0.6f);
  bar += 8;
  section(low, a, ornamented(hook), 0, true);
  // The one section in the higher key; the next call returns to the low key.
  section(high, a, inverted(answer, 4), 0, false);
  section(low, b, answer, 0, true);
  section(low, a, hook, 0, true);
  drums(score, intro, bar, 8, 0.9f);
  arpeggio(score, low, repeated(a, 2), sparkle, bar, 1, Instrument::Arp, 0.5f);
  pads(score, low, {0, 0, 5, 5, 2, 2, 0, 0}, bar, -1, 0.6f);
  // Fades across the same eight bars as the ending. The tune comes to 136 bars, 255 seconds at
  // 1.875 seconds a bar.
  fade(score, bar, 8, 0.15f);
  return score;
}

// ---- "Vision": E-flat major, 108 beats a minute. Dreamy and hopeful: shimmering
// bells over warm pads, a soft half-time beat, a gentle singing lead.
Score composeVision() {
  Score score{108.0f, 0.0f, {2600.0f, 7.0f, 800.0f, 1800.0f, 0.8f, 0.55f, 0.5f}, {}};
  const Key key = majorKey(63);
  // Already eight bars long, unlike the four-bar loops of the previous tune, so repeating it twice
  // fills a 16-bar section.
  const Progression a{0, 4, 5, 3, 0, 4, 5, 3};
  const Progression b{3, 4, 2, 5, 3, 4, 0, 0};
  const Progression c{5, 3, 0, 4, 5, 3, 4, 4};
  const Theme first = theme("4:4 2:4 4:4 7:4 6:8 4:8 5:4 4:4 2:4 4:4 1:12 r:4 4:4 2:4 4:4 7:4 9:8 8:4 7:4 5:4 6:4 7:4 8:4 7:12 r:4");
  const Theme second = theme("2:6 4:2 5:8 4:6 2:2 0:8 2:6 4:2 5:4 7:4 6:16 7:6 6:2 5:8 4:6 5:2 4:4 2:4 3:4 4:4 5:4 6:4 7:16");
  const Groove halfTime{"x.........x.....", "........x.......", "o.o.o.o.o.o.o.o.", nullptr, nullptr};
  const Groove lifted{"x.....x...x.....", "........x.......", "o.x.o.x.o.x.o.x.", "..............o.", nullptr};
  const char* shimmer = "0.2.4.3.1.3.5.3.";
  const char* warm = "r-------f---r---";
  int bar = 0;
  pads(score, key, a, bar, -1, 0.8f);
  // One note to a bar, hinting at the melody before the theme enters.
  melody(score, key, theme("4:16 7:16 6:16 5:16 4:16 7:16 9:16 8:16"), bar, 1, Instrument::Bell, 0.45f);
  bar += 8;
  pads(score, key, repeated(a, 2), bar, -1, 0.6f);
  arpeggio(score, key, repeated(a, 2), shimmer, bar, 0, Instrument::Pluck, 0.55f);
  bassLine(score, key, repeated(a, 2), warm, bar, -2, 0.8f);
  melody(score, key, joined(first, ornamented(first)), bar, 1, Instrument::Bell, 0.8f);
  bar += 16;
  pads(score, key, repeated(b, 2), bar, -1, 0.55f);
  arpeggio(score, key, repeated(b, 2), shimmer, bar, 0, Instrument::Pluck, 0.5f);
  bassLine(score, key, repeated(b, 2), "r-----r---f-r---", bar, -2, 0.85f);
  drums(score, halfTime, bar, 16, 0.75f);
  melody(score, key, joined(second, ornamented(second)), bar, 0, Instrument::Lead, 0.7f);
  bar += 16;
  pads(score, key, repeated(a, 2), bar, -1, 0.55f);
  arpeggio(score, key, repeated(a, 2), "0234320234320234", bar, 0, Instrument::Pluck, 0.5f);
  bassLine(score, key, repeated(a, 2), "r-----r---f-r---", bar, -2, 0.85f);
  drums(score, lifted, bar, 16, 0.8f);
  melody(score, key, joined(ornamented(first), first), bar, 0, Instrument::Lead, 0.7f);
  // Two scale steps above the plain theme. While the lead plays its ornamented version first, the
  // bell keeps the simple line, so the two differ in detail before they run in parallel.
  melody(score, key, shifted(joined(first, first), 2), bar, 1, Instrument::Bell, 0.35f);
  bar += 16;
  pads(score, key, b, bar, -1, 0.8f);
  // The phrases take four bars and the closing r:64 another four, so the melody spans the same
  // eight bars as the pads.
  melody(score, key, theme("2:6 4:2 5:8 r:16 2:6 4:2 5:4 7:4 6:16 r:64"), bar, 1, Instrument::Bell, 0.55f);
  bar += 8;
  pads(score, key, repeated(c, 2), bar, -1, 0.6f);
  arpeggio(score, key, repeated(c, 2), shimmer, bar, 1, Instrument::Pluck, 0.5f);
  bassLine(score, key, repeated(c, 2), warm, bar, -2, 0.85f);
  drums(score, lifted, bar, 16, 0.8f);
  // The theme read backwards. Reordering notes leaves their total length at eight bars, so it
  // still fits progression c, played twice.
  melody(score, key, joined(retrograde(first), ornamented(retrograde(first))), bar, 1, Instrument::Bell, 0.75f);
  bar += 16;
  pads(score, key, repeated(b, 2), bar, -1, 0.55f);
  arpeggio(score, key, repeated(b, 2), shimmer, bar, 0, Instrument::Pluck, 0.5f);
  bassLine(score, key, repeated(b, 2), "r-----r---f-r---", bar, -2, 0.85f);
  drums(score, lifted, bar, 16, 0.8f);
  melody(score, key, joined(ornamented(second), second), bar, 1, Instrument::Lead, 0.7f);
  bar += 16;
  pads(score, key, repeated(a, 2), bar, -1, 0.7f);
  arpeggio(score, key, repeated(a, 2), shimmer, bar, 0, Instrument::Pluck, 0.5f);
  // The theme takes eight bars, then its last note is held for four and r:64 fills the remaining
  // four, so the 16-bar fade ends on the pads and plucks alone.
  melody(score, key, joined(first, theme("7:64 r:64")), bar, 1, Instrument::Bell, 0.6f);
  fade(score, bar, 16, 0.15f);
  return score;
}

// ---- "Mirror Image": F-sharp harmonic minor, 140 beats a minute. Tense and
// driving; its theme is answered by its own reflection, upside down and backwards.
Score composeMirrorImage() {
  Score score{140.0f, 0.0f, {3400.0f, 18.0f, 950.0f, 1600.0f, 0.5f, 0.45f, 0.5f}, {}};
  // In harmonic minor the seventh note is raised, so degree 6 is a semitone under degree 7: 65
  // against 66 here. The theme leans on that step for its tension.
  const Key key = harmonicMinorKey(54);
  // Five semitones higher, a perfect fourth, for the one section that uses it.
  const Key raised = harmonicMinorKey(59);
  const Progression a{0, 0, 5, 4};
  const Progression b{3, 4, 0, 0};
  const Theme figure = theme("0:2 2:2 4:2 6:2 7:4 6:2 4:2 5:2 4:2 2:2 3:2 4:8 0:2 2:2 4:2 6:2 7:4 9:2 7:2 6:4 4:4 6:8");
  // The reflections are derived from the figure instead of being written out, so a change to the
  // figure carries through to them. It must stay four bars long, because the sections count on
  // that.
  const Theme mirror = inverted(figure, 4);
  const Theme backwards = retrograde(figure);
  const Groove breaks{"x.....x...x.....", "....x.......x..x", "xoxoxoxoxoxoxoxo", nullptr, nullptr};
  const Groove tight{"x.....x.x.x.....", "....x.......x.o.", "xoxoxoxoxoxoxoxo", ".......x.......x", nullptr};
  const char* ostinato = "rrorrfrorrorrfro";
  const char* ticking = "0.2.1.3.0.2.1.3.";
  int bar = 0;
  // Like the section in the previous dance tune, this writes 16 bars and advances bar itself. A
  // null answer leaves the lead alone; otherwise the answer is laid over it, an octave higher and
  // quieter.
  auto section = [&](const Key& k, const Progression& chords, const Theme& lead, const Theme* answer, const Groove* groove) {
    const Progression four = repeated(chords, 4);
    if (groove != nullptr) drums(score, *groove, bar, 16, 0.95f);
    bassLine(score, k, four, ostinato, bar, -2, 0.85f);
    arpeggio(score, k, four, ticking, bar, 1, Instrument::Arp, 0.45f);
    melody(score, k, joined(joined(lead, lead), joined(lead, ornamented(lead))), bar, 0, Instrument::Lead, 0.8f);
    // The answer is repeated plainly all four times, even when the lead reaches its ornamented
    // pass.
    if (answer != nullptr) melody(score, k, joined(joined(*answer, *answer), joined(*answer, *answer)), bar, 1, Instrument::Bell, 0.45f);
    bar += 16;
  };
  drums(score, {nullptr, nullptr, "xoxoxoxoxoxoxoxo", nullptr, nullptr}, bar, 8, 0.8f);
  arpeggio(score, key, repeated(a, 2), ticking, bar, 1, Instrument::Arp, 0.5f);
  pads(score, key, repeated(a, 2), bar, -1, 0.5f);
  roll(score, bar + 7, 0.7f);
  bar += 8;
  section(key, a, figure, nullptr, &breaks);
  section(key, a, mirror, nullptr, &tight);
  pads(score, key, repeated(a, 2), bar, -1, 0.8f);
  // Figure and reflection are heard one after the other here, four bars each, before later
  // sections sound them together.
  melody(score, key, joined(figure, mirror), bar, 1, Instrument::Bell, 0.55f);
  bar += 8;
  section(key, b, backwards, nullptr, &breaks);
  section(key, a, figure, &mirror, &tight);
  // The roles are swapped: the reflection leads and the original figure answers it.
  section(raised, a, ornamented(mirror), &figure, &tight);
  pads(score, key, repeated(b, 2), bar, -1, 0.7f);
  arpeggio(score, key, repeated(b, 2), ticking, bar, 0, Instrument::Pluck, 0.5f);
  drums(score, {"x...............", nullptr, "x.x.x.x.x.x.x.x.", nullptr, nullptr}, bar, 7, 0.8f);
  roll(score, bar + 7, 0.8f);
  bar += 8;
  section(key, b, inverted(backwards, 4), &backwards, &breaks);
  section(key, a, figure, &mirror, &tight);
  section(key, a, ornamented(figure), &mirror, &tight);
  // Twelve bars, with the last four staying on the home chord. The drums and the melody stop after
  // eight, so the end of the fade is left to the pads and the ticking arpeggio.
  pads(score, key, {0, 0, 5, 4, 0, 0, 5, 4, 0, 0, 0, 0}, bar, -1, 0.6f);
  arpeggio(score, key, {0, 0, 5, 4, 0, 0, 5, 4, 0, 0, 0, 0}, ticking, bar, 1, Instrument::Arp, 0.5f);
  drums(score, {"x.....x...x.....", nullptr, "xoxoxoxoxoxoxoxo", nullptr, nullptr}, bar, 8, 0.8f);
  melody(score, key, joined(mirror, theme("0:64")), bar, 0, Instrument::Lead, 0.6f);
  fade(score, bar, 12, 0.15f);
  return score;
}

// ---- "Trump": B-flat major, 112 beats a minute. A bright march: brass fanfares
// over snare and bass drum, a gentler trio in the subdominant, and a grand return.
Score composeTrump() {
  Score score{112.0f, 0.0f, {2800.0f, 6.0f, 900.0f, 1700.0f, 0.55f, 0.15f, 0.5f}, {}};
  const Key home = majorKey(58);
  // Five semitones above the home key, which makes it the subdominant.
  const Key trio = majorKey(63);
  const Progression a{0, 3, 4, 0};
  const Progression b{5, 3, 4, 4};
  const Progression t{0, 5, 3, 4};
  const Theme call = theme("0:3 0:1 0:2 4:2 4:4 4:3 2:1 4:2 7:2 4:2 2:2 0:8 1:3 1:1 1:2 4:2 6:4 5:3 4:1 4:4 1:4 4:8");
  const Theme reply = theme("7:6 6:2 5:4 4:4 5:6 4:2 3:4 2:4 3:4 4:4 5:4 6:4 7:12 r:4");
  const Theme song = theme("2:8 4:4 2:4 1:8 0:8 2:6 3:2 4:4 5:4 4:16 5:8 4:4 2:4 3:8 2:8 1:6 2:2 3:4 1:4 0:16");
  const Groove march{"x.......x.......", "x..xx.x.x..xx.x.", nullptr, nullptr, nullptr};
  const Groove gentle{"x.......x.......", "....o.......o...", "x.x.x.x.x.x.x.x.", nullptr, nullptr};
  const char* stride = "r---f---r---f---";
  int bar = 0;
  auto brassSection = [&](const Key& key, const Progression& chords, const Theme& tune, bool bells) {
    const Progression four = repeated(chords, 4);
    drums(score, march, bar, 16, 0.85f);
    bassLine(score, key, four, stride, bar, -2, 0.9f);
    // The digits fall on the odd sixteenths, between the bass notes on the beats, which gives the
    // march its off-beat lift.
    arpeggio(score, key, four, ".0.1.2.1.0.1.2.1", bar, 0, Instrument::Brass, 0.35f);
    melody(score, key, joined(joined(tune, tune), joined(tune, ornamented(tune))), bar, 0, Instrument::Brass, 0.85f);
    if (bells) melody(score, key, joined(joined(tune, tune), joined(tune, tune)), bar, 1, Instrument::Bell, 0.4f);
    bar += 16;
  };
  for (int fanfare = 0; fanfare < 4; ++fanfare) {
    // The call lasts 32 sixteenths, two bars, hence the step of fanfare * 2: the four calls start
    // at bars 0, 2, 4 and 6 and fill the eight-bar opening.
    melody(score, home, theme("0:2 0:2 0:2 4:10 r:16"), bar + fanfare * 2, 0, Instrument::Brass, 0.8f);
  }
  drums(score, {"x...............", nullptr, nullptr, nullptr, nullptr}, bar, 7, 0.8f);
  roll(score, bar + 7, 0.8f);
  bar += 8;
  brassSection(home, a, call, false);
  brassSection(home, b, reply, false);
  brassSection(home, a, call, true);
  const Progression trioChords = repeated(t, 4);
  for (int pass = 0; pass < 2; ++pass) {
    pads(score, trio, trioChords, bar, -1, 0.6f);
    bassLine(score, trio, trioChords, "r-------f-------", bar, -2, 0.8f);
    drums(score, gentle, bar, 16, 0.65f);
    arpeggio(score, trio, trioChords, "0.2.4.2.0.2.4.2.", bar, 0, Instrument::Pluck, 0.45f);
    // The second pass is decorated, and the bell below joins it two scale steps up, so the repeat
    // grows without changing its harmony.
    melody(score, trio, pass == 0 ? song : ornamented(song), bar, 0, Instrument::Lead, 0.7f);
    if (pass == 1) melody(score, trio, shifted(song, 2), bar, 1, Instrument::Bell, 0.35f);
    bar += 16;
  }
  // The loop has already moved bar on, so bar - 1 is the trio's last bar. The roll is laid over
  // the gentle beat there to announce the return of the march.
  roll(score, bar - 1, 0.8f);
  brassSection(home, b, ornamented(reply), true);
  brassSection(home, a, call, true);
  pads(score, home, {0, 3, 4, 0}, bar, -1, 0.7f);
  // The drums and the melody both take three bars, leaving the last of the four to the pads and
  // bass on the home chord. This tune closes on that chord without a fade.
  drums(score, march, bar, 3, 0.85f);
  melody(score, home, theme("0:3 0:1 0:2 4:2 7:8 4:4 7:4 9:4 11:4 14:16"), bar, 0, Instrument::Brass, 0.9f);
  bassLine(score, home, {0, 3, 4, 0}, "r-------r-------", bar, -2, 0.9f);
  return score;
}
