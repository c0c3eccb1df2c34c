//===- tests/fuzz/FuzzTargets.h - Bodies of the fuzz harnesses -*- C++ -*-===//
//
// Each body takes one input of arbitrary bytes, drives the program with it
// and returns what went wrong: empty when every invariant held. The
// libFuzzer entry points abort on a non-empty result; the corpus replay of
// the test command runs the same bodies under GoogleTest, so an input that
// once failed stays a test case once it is added to the corpus.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace k726::fuzz {

/// Byte 0 picks how the rest is offered as a host file (as it is, behind a
/// UTF-8 mark, or behind a UTF-16 mark of either order); bytes 1-8 are the
/// attributes of the entity store and the overrides of the two re-send
/// walks. The file goes through OpenTempFile, the store (which adds copies
/// of the first entities of every kind), both walks and SaveTempFile; every
/// answer line must end in exactly one CR LF, one line per buffered entry.
std::string HostFile(const uint8_t *data, size_t size);

/// Byte 0 picks the command line (every switch, none, near misses), byte 1
/// the second argument, bytes 2-3 the length of the settings file that
/// follows; the rest is the host file. A whole run on the headless backend
/// presses OK when a window waits. Afterwards the answer (in a run with an
/// argument) and the settings file must be whole files of CR LF lines, and
/// nothing else may be left in the folder.
std::string Run(const uint8_t *data, size_t size);

/// The bytes, cut at NUL bytes, are k726-sim's command line. What its
/// parser takes runs on a fixed host file with the script acting on the
/// window (and, with --svg, the answer drawn); the answer must be whole CR
/// LF lines, the picture one SVG document without NaN or infinite numbers,
/// and nothing else may be left in the folder.
std::string SimScript(const uint8_t *data, size_t size);

/// Bytes 0-1 are the length of the host file that follows, the rest is an
/// answer file: both are loaded as k726-sim --view loads them and drawn,
/// with the answer and without; each picture must be one SVG document
/// without NaN or infinite numbers.
std::string Picture(const uint8_t *data, size_t size);

/// Byte 0 picks a row kind (a length, a positive length, a signed length,
/// angles, a span list, a slope, a count, a choice); every further byte is
/// one character of the grammar's alphabet or a slip. ReadRow must agree
/// with a second reading of the documented grammar (MeasureModel.cpp) and
/// keep its promises: finite, never -0, spans above 1E-10 and at most
/// kMaxSpans, a reason exactly when refused.
std::string Measure(const uint8_t *data, size_t size);

/// Byte 0 picks a dialog mode, byte 1 how many values its quiet switch
/// takes (0 to 4), bytes 2-4 the values from a list of texts a drafter
/// might type (in range, beyond it, no number at all, "-"), bytes 5-6 the
/// length of the settings file that follows; the rest is the host file.
/// The settings file after the quiet run must be, byte for byte, the one
/// a run of the mode's window cancelled leaves on the same files: a quiet
/// run never changes the stored inputs.
std::string QuietRun(const uint8_t *data, size_t size);

} // namespace k726::fuzz
