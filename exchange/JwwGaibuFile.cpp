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
  // be read to its end is a failed read: the model goes back to its
  // defaults. (A model that does not fit in memory raises std::bad_alloc
  // to the caller, which drops the object.)
  TempLineReader reader(*this, &TJGdata::ReadTokens<LineTokens<char>>,
                        &TJGdata::ReadTokens<LineTokens<char16_t>>);
  if (!k726::ForEachLine(fn, reader)) {
    OpenError = "it cannot be read";
    if (reader.Started())
      DataInit();
    return false;
  }
  // UTF-8 without a mark is not recognised: it was read as ANSI.
  MojiCode = reader.Utf8();
  return false;
}

TempFileResult TJGdata::ReadTempFile(const std::u16string &fn) {
  TempFileResult r{TempFileStatus::Done, fn, {}};
  try {
    OpenTempFile(fn);
  } catch (const std::bad_alloc &) {
    DataInit(); // frees what was read: the defaults take no memory
    OpenError = "it does not fit in memory";
    r.status = TempFileStatus::TooLarge;
  }
  if (r.status == TempFileStatus::Done && !OpenError.empty())
    r.status = FileExistsSafe(fn) ? TempFileStatus::Unreadable
                                  : TempFileStatus::Absent;
  r.reason = OpenError;
  return r;
}

TempFileResult TJGdata::WriteTempFile(const std::u16string &fn) {
  TempFileResult r{TempFileStatus::Done, fn, {}};
  try {
    SaveTempFile(fn);
    if (!SaveError.empty())
      r.status = TempFileStatus::CannotWrite;
  } catch (const std::bad_alloc &) {
    SaveError = "the answer does not fit in memory";
    r.status = TempFileStatus::TooLarge;
  }
  r.reason = SaveError;
  return r;
}

bool TJGdata::SaveTempFile(const std::u16string &fn) {
  // The buffer holds the answer's bytes already; only a text the code page
  // must convert, or an unpaired surrogate in a UTF-8 answer, needs a copy.
  // The count is the authority: lines beyond it are not written.
  SaveError.clear();
  const size_t count =
      std::min(static_cast<size_t>(std::max(t_MemN, 0)), t_Mem.size());
  std::string scratch;
  std::string_view bytes;
  if (count == 0)
    bytes = MojiCode ? "\xEF\xBB\xBFhq\r\n" : "hq\r\n"; // nothing to draw
  else
    bytes = t_Mem.FileBytes(count, MojiCode, scratch);
  SaveError = k726::WriteAnswerFile(fn, bytes);
  return false;
}
