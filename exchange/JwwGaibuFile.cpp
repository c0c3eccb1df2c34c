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
#include "exchange/TempLineReader.h"

#include <algorithm>
#include <new>

bool TJGdata::OpenTempFile(const std::u16string &fn) {
  MojiCode = false;
  OpenError.clear();
  if (!FileExistsSafe(fn)) {
    OpenError = "no such file";
    return false;
  }
  // The file is read in pieces and each line interpreted as it is found, so
  // memory holds the model and one piece, not the file. A file that cannot
  // be read to its end, or whose model does not fit in memory, is a failed
  // read: the model goes back to its defaults.
  bool read = false;
  TempLineReader reader(*this);
  try {
    read = k726::ForEachLine(fn, reader);
    if (!read)
      OpenError = "it cannot be read";
    // UTF-8 without a mark is not recognised: it was read as ANSI.
    MojiCode = read && reader.Utf8();
  } catch (const std::bad_alloc &) {
    read = false;
    OpenError = "it does not fit in memory";
  }
  if (!read && reader.Started())
    DataInit();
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
