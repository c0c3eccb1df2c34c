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
#include "exchange/JwwGaibu.h"
#include "exchange/ListCount.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The host starts the command by its full path, so argv[0] names the
// folder that holds the host's file.
std::u16string ExchangeFileBeside(const char *argv0) {
  std::error_code ec;
  auto exe = std::filesystem::absolute(argv0, ec);
  if (ec)
    return {};
  return (exe.parent_path() / "JWC_TEMP.TXT").u16string();
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 1)
    return 1;
  const std::u16string file = ExchangeFileBeside(argv[0]);
  if (file.empty())
    return 1;

  TJGdata jg;
  jg.OpenTempFile(file); // a missing file leaves the model empty
  jg.S_Init();           // the answer starts from the default attributes

  // EntNo keeps the order of arrival across the typed lists.
  for (const TJwwEntNo &e : jg.EntNo) {
    if (e.yn == kEntCirc && k726::InList(jg.EntCirc, e.no))
      jg.S_Ten(jg.EntCirc[e.no].cx, jg.EntCirc[e.no].cy);
    else if (e.yn == kEntArc && k726::InList(jg.EntArc, e.no))
      jg.S_Ten(jg.EntArc[e.no].cx, jg.EntArc[e.no].cy);
  }

  jg.SaveTempFile(file); // "hq" (nothing to draw) when no point was sent
  return 0;
}
