//===- tests/fault/FaultInjection.h - Failing file operations on demand ---===//
//
// Puts functions into the platform layer's table of file operations
// (common/SystemCalls.h) that make the n-th call of one operation fail the
// way a full or broken disk makes it fail, and that can log every call.
// Linked only into tests: the unit tests arm it directly, the fault
// programs (FaultEntry.cpp) from their environment before the run.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>

namespace k726::fault {

/// The operations counted. Open counts only opens for writing (a failed
/// open for reading is a file that is not there); Read counts every read;
/// Stat the questions about an open file (its type and size: fstat,
/// GetFileInformationByHandle, GetFileSizeEx); Chmod and Chown the
/// permissions and owner a replacement takes over (POSIX only); Flush
/// counts the flushes of a file and of a folder alike; Close counts every
/// close.
enum class Op {
  Open,
  Read,
  Stat,
  Chmod,
  Chown,
  Write,
  Flush,
  Rename,
  Delete,
  Close
};

/// How the chosen call fails: the disk is full, an I/O error, or (for a
/// write) half the bytes are written and the next write finds the disk
/// full. For the other operations ShortWrite fails as DiskFull.
enum class Kind { DiskFull, IoError, ShortWrite };

struct Plan {
  Op op = Op::Write;
  long n = 0; // which call fails, from 1; 0: none (tracing only)
  Kind kind = Kind::DiskFull;
  std::string firedFile; // created when the fault is injected (UTF-8),
                         // holding the name of the file it hit, if known
  std::string traceFile; // every call appended as a line (UTF-8)
};

/// Installs the plan, counting from zero again.
void Arm(const Plan &plan);

/// Puts the system's own functions back.
void Disarm();

/// True once the armed fault has been injected.
bool Fired();

/// Arms from K726_FAULT_OP (open, read, stat, chmod, chown, write, flush,
/// rename, delete, close),
/// K726_FAULT_N, K726_FAULT_KIND (enospc, eio, short), K726_FAULT_FIRED and
/// K726_FAULT_TRACE. Nothing is armed unless K726_FAULT_OP or
/// K726_FAULT_TRACE is set; a malformed setting ends the process with
/// status 3, so that a typing error cannot pass for a run without faults.
void ArmFromEnvironment();

} // namespace k726::fault
