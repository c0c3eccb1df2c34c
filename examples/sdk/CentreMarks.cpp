//===- examples/sdk/CentreMarks.cpp - A point on every centre -------------===//
//
// A second external command for the host, built on the k726 SDK: it marks
// the centre of every selected circle and arc (ellipses and elliptic arcs
// too) with a point, in the order the host selected them.
//
// The run is the one every external command makes: the host writes
// JWC_TEMP.TXT beside the executable and starts it; the command reads the
// file, sends its drawing commands into the buffer and writes the buffer
// back over the same file, in the encoding the host used.
//
//===----------------------------------------------------------------------===//
#include "common/FileName.h"
#include "common/NativePath.h"
#include "exchange/JwwGaibu.h"
#include "exchange/ListCount.h"

#include <cstdio>
#include <string>

namespace {

/// Says on stderr what happened to the host's file; the host shows nothing
/// of it, but a developer running the command by hand sees it.
void Say(const char *what, const TempFileResult &r) {
  std::fprintf(stderr, "centre-marks: %s %s: %s\n", what,
               k726::PathForMessage(r.file).c_str(), r.reason.c_str());
}

} // namespace

int main(int argc, char **argv) {
  // The host's file lies beside the executable, whatever the working
  // directory.
  const std::u16string exe = k726::ExecutablePath(argc > 0 ? argv[0] : nullptr);
  if (exe.empty())
    return 1;
  const std::u16string file = k726::ExtractFilePath(exe) + u"JWC_TEMP.TXT";

  TJGdata jg;
  // A file that is missing or cannot be read leaves the model empty: the
  // command still answers, with nothing to draw.
  if (const TempFileResult r = jg.ReadTempFile(file); !r)
    Say("cannot read", r);
  jg.S_Init(); // the answer starts from the default attributes

  // EntNo keeps the order of arrival across the typed lists.
  for (const TJwwEntNo &e : jg.EntNo) {
    if (e.yn == kEntCirc && k726::InList(jg.EntCirc, e.no))
      jg.S_Ten(jg.EntCirc[e.no].cx, jg.EntCirc[e.no].cy);
    else if (e.yn == kEntArc && k726::InList(jg.EntArc, e.no))
      jg.S_Ten(jg.EntArc[e.no].cx, jg.EntArc[e.no].cy);
  }

  // "hq" (nothing to draw) when no point was sent.
  if (const TempFileResult r = jg.WriteTempFile(file); !r) {
    Say("cannot write", r);
    return 1;
  }
  return 0;
}
