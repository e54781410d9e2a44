// The instruments: each renders its part's notes into a looping stem, adding what it plays to what is
// there. Notes that ring past the end of the loop wrap round to its start.
#pragma once

#include "Arranger.h"
#include "Effects.h"
#include "Plan.h"

#include <vector>

namespace songmaker {

void RenderDrums(const std::vector<Hit>& hits, DrumKit kit, double samplesPerBeat, Samples& out);
void RenderBass(const std::vector<Note>& notes, BassSound sound, double samplesPerBeat, Samples& out);
void RenderChords(const std::vector<Note>& notes, ChordSound sound, double samplesPerBeat, Samples& out);
void RenderArpeggio(const std::vector<Note>& notes, ArpSound sound, double samplesPerBeat, Samples& out);
void RenderMelody(const std::vector<Note>& notes, LeadSound sound, double samplesPerBeat, Samples& out);
void RenderBells(const std::vector<Note>& notes, double samplesPerBeat, Samples& out);

}  // namespace songmaker
