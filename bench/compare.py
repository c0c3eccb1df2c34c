#!/usr/bin/env python3
"""Measures k726 against its floors; run through bench/compare.sh.

Each pair of programs runs alternately as whole processes (A B A B ...);
wall times are taken around the process, peak memory from the kernel's
accounting of that process (wait4). The machine may be busy: medians and
ratios count, not single times.

  compare.py BUILD_DIR WORK_DIR
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

MB = 1000 * 1000


def spawn(cmd, cwd=None):
    """Runs cmd once; returns (seconds, peak bytes, exit status)."""
    devnull = os.open(os.devnull, os.O_RDWR)
    old = os.getcwd()
    if cwd:
        os.chdir(cwd)
    try:
        start = time.perf_counter()
        pid = os.posix_spawn(cmd[0], cmd, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1),
                                           (os.POSIX_SPAWN_DUP2, devnull, 2)])
        _, status, usage = os.wait4(pid, 0)
        seconds = time.perf_counter() - start
    finally:
        os.chdir(old)
        os.close(devnull)
    return seconds, usage.ru_maxrss * 1024, os.waitstatus_to_exitcode(status)


def pair(a, b, runs, prepare_a=None, prepare_b=None):
    """Alternate runs of a and b; returns per-program lists of results."""
    ra, rb = [], []
    for _ in range(runs):
        if prepare_a:
            prepare_a()
        ra.append(spawn(a))
        if prepare_b:
            prepare_b()
        rb.append(spawn(b))
    return ra, rb


def med(results, k=0):
    return statistics.median(r[k] for r in results)


def ratio_line(name, ra, rb, goal):
    ta, tb = med(ra), med(rb)
    pairs = statistics.median(x[0] / y[0] for x, y in zip(ra, rb))
    verdict = "met" if pairs <= goal else "MISSED"
    print("%-34s %9.1f ms  floor %9.1f ms  ratio %5.2f (goal <= %.1f: %s)"
          % (name, ta * 1000, tb * 1000, pairs, goal, verdict))
    return pairs


def memory_line(name, results, size, factor, allowance):
    peak = max(r[1] for r in results)
    limit = factor * size + allowance
    verdict = "met" if peak <= limit else "MISSED"
    print("%-34s peak %7.1f MB = %4.2f x %.1f MB (goal <= %.1f x + %d MB: %s)"
          % (name, peak / MB, peak / size, size / MB, factor,
             allowance // MB, verdict))


def main(build, work):
    k726 = os.path.join(build, "app", "k726")
    bench = os.path.join(build, "bench")
    run = os.path.join(work, "run")
    os.makedirs(run, exist_ok=True)
    shutil.copy(k726, os.path.join(run, "k726"))
    exe = os.path.join(run, "k726")
    host = os.path.join(run, "JWC_TEMP.TXT")
    floor_answer = os.path.join(work, "floor-answer.txt")

    def host_file(path):
        return lambda: shutil.copyfile(path, host)

    def check(results, what):
        bad = [r[2] for r in results if r[2] != 0]
        if bad:
            sys.exit("%s failed with exit status %s" % (what, bad[0]))

    files = {name: os.path.join(work, name + ".txt")
             for name in ("host-1m", "small", "blank-100mb", "spaces-100mb",
                          "spaces-64mb", "spaces16-64mb")}

    print("== reading the host file")
    size = os.path.getsize(files["host-1m"])
    ra, rb = pair([exe, "/R6"], [os.path.join(bench, "floor-read"),
                                 files["host-1m"], floor_answer], 5,
                  prepare_a=host_file(files["host-1m"]))
    check(ra, "k726")
    check(rb, "floor-read")
    ratio_line("/R6, 1M records (%.0f MB)" % (size / MB), ra, rb, 1.5)
    memory_line("  its peak memory", ra, size, 1.5, 8 * MB)
    for name in ("blank-100mb", "spaces-100mb"):
        size = os.path.getsize(files[name])
        ra, rb = pair([exe, "/R6"], [os.path.join(bench, "floor-read"),
                                     files[name], floor_answer], 3,
                      prepare_a=host_file(files[name]))
        ratio_line("/R6, %s" % name, ra, rb, 1.5)
        memory_line("  its peak memory", ra, size, 1.5, 8 * MB)

    print("== one long line")
    # The waiting line is scanned once however its bytes arrive: as UTF-16,
    # decoded piece by piece, it costs about what the same line in UTF-8
    # costs, not its length squared (short reads: k726_bench).
    size = os.path.getsize(files["spaces-64mb"])
    ra, rb = pair([exe, "/R6"], [exe, "/R6"], 3,
                  prepare_a=host_file(files["spaces16-64mb"]),
                  prepare_b=host_file(files["spaces-64mb"]))
    ratio_line("/R6, one 64 MB line in UTF-16", ra, rb, 3.0)

    print("== writing a large answer")
    answer = os.path.join(work, "answer.txt")
    ra, rb = pair([os.path.join(bench, "write-answer"), "1000000", answer],
                  [os.path.join(bench, "floor-write"), "1000000",
                   floor_answer], 5)
    check(ra, "write-answer")
    ratio_line("1M S_Line + SaveTempFile", ra, rb, 1.3)
    memory_line("  its peak memory", ra, os.path.getsize(answer), 1.5, 0)

    print("== start of an immediate run")
    ra, rb = pair([exe, "/R6"], [os.path.join(bench, "empty-main")], 300,
                  prepare_a=host_file(files["small"]))
    check(ra, "k726")
    ratio_line("/R6, %d-byte host file" % os.path.getsize(files["small"]),
               ra, rb, 2.0)

    print("== S_EntAllp")
    resend = os.path.join(bench, "resend-time")
    small, large = [], []
    for _ in range(3):
        for n, out in ((100000, small), (1000000, large)):
            text = subprocess.run([resend, str(n), "5"], check=True,
                                  capture_output=True, text=True).stdout
            out.append(float(text))
    ts, tl = statistics.median(small), statistics.median(large)
    growth = tl / ts
    print("%-34s %9.1f ms -> %9.1f ms  x%5.2f (goal <= 11: %s)"
          % ("100k -> 1M entities", ts, tl, growth,
             "met" if growth <= 11 else "MISSED"))

    print("== trigonometry")
    # The construction calls the correctly rounded functions; the C
    # library's would save the difference of the two sine-and-cosine
    # loops over the same 10 000 angles.
    runs = []
    for _ in range(3):
        text = subprocess.run([os.path.join(bench, "trig-time"), "101"],
                              check=True, capture_output=True,
                              text=True).stdout
        runs.append([float(v) for v in text.split()])
    build_ms, cr_sc, std_sc, cr_at, std_at = (
        statistics.median(r[k] for r in runs) for k in range(5))
    today = build_ms - cr_sc + std_sc
    slower = build_ms / today
    print("%-34s %9.3f ms  with the C library's %7.3f ms  ratio %5.2f "
          "(goal <= 1.05: %s)" % ("/R11, 10 000 points on a circle",
                                  build_ms, today, slower,
                                  "met" if slower <= 1.05 else "MISSED"))
    print("%-34s %9.3f ms  C library %9.3f ms  ratio %5.2f"
          % ("  sin + cos, 10 000 angles", cr_sc, std_sc, cr_sc / std_sc))
    print("%-34s %9.3f ms  C library %9.3f ms  ratio %5.2f"
          % ("  atan2, 10 000 directions", cr_at, std_at, cr_at / std_at))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
