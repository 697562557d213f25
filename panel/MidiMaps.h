#pragma once
// The incoming-value maps a panel row can carry. Each takes the received data
// byte already divided by 127 (x) and returns the normalised value to set;
// the control clamps anything above 1. Rows name the function itself, so an
// unknown map is a compile error, not a missing map.

// A map as the layout tables hold it; null for none.
using MidiValueMapFn = double (*)(double x);

// data / 24: a bend range of 0 to 24 semitones.
inline double BendRangeMidiMap(double x) { return x * 127.0 / 24.0; }
// data / 18: the 19 note values 0 to 18.
inline double NoteValueMidiMap(double x) { return x * 127.0 / 18.0; }
// data / 110: data 0, 22, 44, 66, 88 and 110 are positions 0 to 5.
inline double SixPositionMidiMap(double x) { return x * 127.0 / 110.0; }
// data / 2: data 0, 1 and 2 are the octave settings -1, 0 and +1.
inline double OctaveMidiMap(double x) { return x * 63.5; }
// Data 0 switches off, any other data byte on.
inline double OnOffMidiMap(double x) { return x * 127.0 >= 1.0 ? 1.0 : 0.0; }
