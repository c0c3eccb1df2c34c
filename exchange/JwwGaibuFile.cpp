//===- exchange/JwwGaibuFile.cpp - Loading and answering the exchange file ===//
//
// OpenTempFile reads the host's "JWC_TEMP.TXT" line by line into the model;
// SaveTempFile writes the outgoing buffer back over it. The answer goes out
// in the encoding the host used: UTF-8 with a mark when the host's file had
// one, the ANSI code page otherwise.
//
// The answer replaces the host's file atomically, or in place where the
// folder takes no new file. When both fail, the file of that name is
// deleted, or emptied if it cannot be, so that neither a partial answer nor
// the host's own file is taken for an answer.
//
//===----------------------------------------------------------------------===//
#include "exchange/JwwGaibu.h"

#include "common/MyFunc.h"
#include "common/TextFile.h"

#include <algorithm>

bool TJGdata::OpenTempFile(const std::u16string &fn) {
  MojiCode = false;
  OpenError.clear();
  if (!FileExistsSafe(fn)) {
    OpenError = "no such file";
    return false;
  }
  std::vector<std::u16string> lines;
  k726::TextEncoding encoding = k726::TextEncoding::Ansi;
  if (!k726::LoadTextLines(fn, lines, encoding)) {
    OpenError = "it cannot be read";
    return false;
  }
  // UTF-8 without a mark is not recognised: it was decoded as ANSI.
  MojiCode = encoding == k726::TextEncoding::Utf8Bom;
  for (const std::u16string &line : lines)
    ReadTempLine(line);
  return false;
}

bool TJGdata::SaveTempFile(const std::u16string &fn) {
  SaveError.clear();
  std::string bytes;
  const size_t count =
      std::min(static_cast<size_t>(std::max(t_MemN, 0)), t_Mem.size());
  if (count == 0)
    bytes = k726::EncodeLines({u"hq"}, 1, MojiCode); // nothing to draw
  else
    bytes = k726::EncodeLines(t_Mem, count, MojiCode);
  SaveError = k726::WriteAnswerFile(fn, bytes);
  return false;
}
