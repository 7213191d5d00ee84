#pragma once
// The phone test of the edition with phone kinds: does the device have a
// cellular line?

// True when a line device named "Cellular Line" opens and answers for its
// general information. Everything taken from the telephony library (the
// line, the library itself) is released on every way out.
bool DetectPhone();

// Whether the device has a phone, as the edition decides it: DetectPhone where the edition has phone
// kinds, false in the other.
bool DecideHasPhone();
