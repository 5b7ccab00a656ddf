#!/usr/bin/python3
"""Times marlisk's batch check and a fenwarp download run against their floors,
and one check of the costliest sheet that marlisk accepts.

Batch check: for each league size N, marlisk in batch mode over a generated
league folder against `cat` of every input file of that folder to /dev/null;
and the system calls that the batch check makes a sheet, counted by strace
over a league of 300 clubs.
Download: fenwarp with our POSIX FTP client, fetching the rosters and the
cup's team sheets from a real FTP server on 127.0.0.1, against one `curl`
process fetching the same files over one connection; with archiving off,
and with it on against a curl that also moves each sheet into the archive
folder.
Worst-case sheet: one single-sheet check of a sheet at marlisk's size bound
made of the costliest orders (see worst_sheet.py), with its time and peak
memory, and of a far larger sheet, which marlisk refuses.

Every measurement is a whole process; each pair is run once to warm up and
then side by side, alternately, for several rounds; the tables show medians.

    bench.py --bin-dir BUILD/bin [--sizes 100,1000,5000] [--files 50,500]
             [--runs 5] [--cpus 0,1] [--calls-clubs 300] [--smoke]
             [--skip batch|download|worst]
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "tests" / "downloader" / "client"))

import gen_league  # noqa: E402
import local_ftp  # noqa: E402
import worst_sheet  # noqa: E402

FTP_USER = "league"
FTP_PASSWORD = "bench-pass"
ROSTER_DIR = "public_html/text_files/prem/roster"
SHEETS_DIR = "public_html/submitter/FACUP"
ARCHIVE_DIR = SHEETS_DIR + "/arch"
SUMMARY = "1errors.txt"


class BenchError(Exception):
    pass


def pinned(cpus):
    """A preexec function that keeps a child process on the given CPUs."""
    if not cpus:
        return None
    return lambda: os.sched_setaffinity(0, cpus)


class Timing:
    """Wall time of one whole process and the CPU time (user and system)
    that it and the children it waited for spent."""

    def __init__(self, wall, cpu):
        self.wall = wall
        self.cpu = cpu


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command, cwd, cpus):
    """Times one whole process, its output discarded."""
    cpu_before = children_cpu()
    start = time.perf_counter()
    result = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            preexec_fn=pinned(cpus))
    elapsed = time.perf_counter() - start
    if result.returncode != 0:
        raise BenchError("%s ended with %d: %s" % (Path(command[0]).name, result.returncode,
                                                   result.stderr.decode(errors="replace")))
    return Timing(elapsed, children_cpu() - cpu_before)


def side_by_side(first, second, runs, before=(None, None)):
    """Runs the two measurements alternately: one warm-up, then `runs`
    rounds. before[i] (untimed) runs ahead of every run of measurement i.
    Gives the median Timing of each."""
    timings = ([], [])
    for round_no in range(runs + 1):
        for index, measure in enumerate((first, second)):
            if before[index]:
                before[index]()
            timing = measure()
            if round_no > 0:
                timings[index].append(timing)
    return tuple(Timing(statistics.median(t.wall for t in runs_of),
                        statistics.median(t.cpu for t in runs_of)) for runs_of in timings)


def summary_sheet_count(folder):
    lines = (folder / SUMMARY).read_text().split("\n")
    if lines[0] != "NUMBER OF SHEETS":
        raise BenchError("unexpected summary in %s" % folder)
    return int(lines[1])


def batch_benchmark(bin_dir, work, sizes, runs, cpus):
    marlisk = str(bin_dir / "marlisk")
    rows = []
    for clubs in sizes:
        folder = work / ("league%d" % clubs)
        sheets, faulty, missing = gen_league.generate(folder, clubs)
        inputs = ["league.dat"] + sorted(p.name for p in folder.iterdir()
                                         if p.name.endswith(".txt") and p.name != SUMMARY)
        cat = ["cat"] + inputs
        median_marlisk, median_cat = side_by_side(
            lambda: timed([marlisk], folder, cpus),
            lambda: timed(cat, folder, cpus), runs)
        counted = summary_sheet_count(folder)
        if counted != sheets:
            raise BenchError("marlisk counted %d sheets of %d" % (counted, sheets))
        failed = sum(1 for line in (folder / SUMMARY).read_text().split("\n")
                     if line.startswith("Error"))
        rows.append({"clubs": clubs, "sheets": sheets, "faulty": faulty, "missing": missing,
                     "reported": failed, "marlisk": median_marlisk, "floor": median_cat})
        shutil.rmtree(folder)
    return rows


def batch_system_calls(bin_dir, work, clubs):
    """System calls of one batch check of a generated league of `clubs` clubs
    (strace -c -f), all of the run's calls over its number of sheets; None
    when strace is not installed."""
    if shutil.which("strace") is None:
        return None
    folder = work / ("calls%d" % clubs)
    sheets, _, _ = gen_league.generate(folder, clubs)
    report = work / "strace.txt"
    # A sanitizer build's leak check cannot run traced; the calls are counted
    # all the same.
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    # Only the count and the name of each call: "  9856 total" at the end.
    result = subprocess.run(["strace", "-f", "-c", "-U", "calls,name", "-o", str(report),
                             str(bin_dir / "marlisk")],
                            cwd=folder, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise BenchError("strace of marlisk ended with %d: %s" % (
            result.returncode, result.stderr.decode(errors="replace")))
    totals = [line.split()[0] for line in report.read_text().splitlines()
              if line.split()[1:] == ["total"]]
    if not totals:
        raise BenchError("no total in the strace report")
    calls = int(totals[0])
    shutil.rmtree(folder)
    report.unlink()
    return {"clubs": clubs, "sheets": sheets, "calls": calls}


def ftp_files(work, count):
    """count small files, half rosters and half team sheets, as the server
    holds them: {remote path: bytes}."""
    rosters = (count + 1) // 2
    sheets = count - rosters
    league = work / "ftpleague"
    gen_league.generate(league, max(rosters, sheets) * 2 + 5)
    roster_files = sorted(p for p in league.iterdir()
                          if len(p.name) == 7 and p.name.endswith(".txt"))[:rosters]
    sheet_files = sorted(league.glob("*sht.txt"))[:sheets]
    if len(roster_files) < rosters or len(sheet_files) < sheets:
        raise BenchError("generated league too small")
    files = {ROSTER_DIR + "/" + p.name: p.read_bytes() for p in roster_files}
    files.update({SHEETS_DIR + "/" + p.name: p.read_bytes() for p in sheet_files})
    shutil.rmtree(league)
    return files


def write_tree(root, files):
    for relative, data in files.items():
        path = root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def fenwarp_folder(work, bin_dir, port, roster_codes, archive):
    """The admin's FACUP folder: fenwarp, its client, prematch.ini, club list.
    With archiving on, the sheets must be put back before every run."""
    facup = work / "FACUP"
    facup.mkdir(parents=True)
    shutil.copy2(bin_dir / "fenwarp", facup / "fenwarp")
    (facup / "WinSCP").mkdir()
    shutil.copy2(bin_dir / "WinSCP" / "WinSCP.com", facup / "WinSCP" / "WinSCP.com")
    (facup / "prematch.ini").write_text(
        "[ftp]\nhost = 127.0.0.1:%d\nusername = %s\npassword = %s\n"
        "[options]\narchive_sheets = %d\n[paths]\ntarget_dir = downloads\n"
        % (port, FTP_USER, FTP_PASSWORD, 1 if archive else 0))
    (facup / "rosters.txt").write_text("".join("prem/%s\n" % code for code in roster_codes))
    return facup


def empty_folder(folder):
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)


def download_benchmark(bin_dir, work, counts, runs, cpus):
    rows = []
    for count in counts:
        root = work / ("ftp%d" % count)
        files = ftp_files(work, count)
        write_tree(root / "ftproot", files)
        (root / "ftproot" / ARCHIVE_DIR).mkdir()
        server = local_ftp.pyftpdlib_server(root / "ftproot", FTP_USER, FTP_PASSWORD,
                                            root / "server.log")
        server.start()
        try:
            for archive in (False, True):
                rows.append(download_round(bin_dir, root, files, server.port, runs, cpus,
                                           archive))
        finally:
            server.stop()
        shutil.rmtree(root)
    return rows


def curl_command(port, files, target, archive):
    """One curl process, one connection: several URLs in one call reuse it,
    across --next too. With archive, each sheet is fetched and then renamed
    into the archive folder (-Q "-..." runs after the transfer), as fenwarp's
    sheets job moves it."""
    # Active mode, since Debian 12's curl in passive mode now and then waits
    # a whole second before a data connection, which no floor should hold.
    common = ["--silent", "--show-error", "--fail", "--ftp-method", "nocwd",
              "--ftp-port", "127.0.0.1", "--user", "%s:%s" % (FTP_USER, FTP_PASSWORD),
              "--output-dir", str(target)]

    def url(path):
        return "ftp://127.0.0.1:%d/%s" % (port, path)

    moved = sorted(p for p in files if p.startswith(SHEETS_DIR + "/")) if archive else []
    command = ["curl"] + common + ["--remote-name-all"] + [
        url(p) for p in sorted(files) if p not in moved]
    for path in moved:
        name = Path(path).name
        command += ["--next"] + common + [
            "-Q", "-RNFR /%s" % path, "-Q", "-RNTO /%s/%s" % (ARCHIVE_DIR, name),
            "--remote-name", url(path)]
    return command


def put_back_sheets(ftproot, moved_counts):
    """Moves the archived sheets back where the next run finds them, and
    notes how many the run before had archived."""
    archive = ftproot / ARCHIVE_DIR
    names = [p.name for p in archive.iterdir()]
    for name in names:
        os.replace(archive / name, ftproot / SHEETS_DIR / name)
    moved_counts.append(len(names))


def download_round(bin_dir, root, files, port, runs, cpus, archive):
    codes = [Path(p).stem for p in files if p.startswith(ROSTER_DIR)]
    facup = fenwarp_folder(root / ("archive-on" if archive else "archive-off"), bin_dir, port,
                           codes, archive)
    fenwarp_target = facup / "downloads"
    curl_target = root / "curl"
    curl = curl_command(port, files, curl_target, archive)
    sheets = sum(1 for p in files if p.startswith(SHEETS_DIR + "/"))
    moved_counts = []

    def fresh(target):
        empty_folder(target)
        if target == fenwarp_target:
            empty_folder(facup / "_runtime")
        if archive:
            put_back_sheets(root / "ftproot", moved_counts)

    median_fenwarp, median_curl = side_by_side(
        lambda: timed([str(facup / "fenwarp")], root, cpus),
        lambda: timed(curl, root, cpus), runs,
        before=(lambda: fresh(fenwarp_target), lambda: fresh(curl_target)))
    # Both runs of the last round must have fetched every file, byte for byte,
    # and, with archiving on, every run must have archived every sheet.
    for target in (fenwarp_target, curl_target):
        got = {p.name: p.read_bytes() for p in target.iterdir()}
        want = {Path(p).name: data for p, data in files.items()}
        if got != want:
            raise BenchError("%s did not fetch the %d files" % (target.name, len(files)))
    if archive:
        put_back_sheets(root / "ftproot", moved_counts)
        if moved_counts[1:] != [sheets] * (2 * (runs + 1)):
            raise BenchError("not every run archived the %d sheets: %s" % (sheets,
                                                                          moved_counts[1:]))
    return {"files": len(files), "archive": archive, "fenwarp": median_fenwarp,
            "floor": median_curl}


# GNU time reports the peak resident memory of the one process it starts.
# A process that Python starts itself would report Python's own size: the
# kernel keeps the larger peak across the exec.
TIME = "/usr/bin/time"


def measured(command, cwd, cpus):
    """Runs one whole process under GNU time; gives its Timing, its peak
    resident memory in KiB, its status and its output."""
    with tempfile.TemporaryDirectory(prefix="league-measure.") as tmp:
        report = Path(tmp) / "time"
        with open(Path(tmp) / "output", "w+b") as output:
            cpu_before = children_cpu()
            start = time.perf_counter()
            status = subprocess.run([TIME, "-f", "%M", "-o", str(report), "--"] + command,
                                    cwd=cwd, stdin=subprocess.DEVNULL, stdout=output,
                                    stderr=subprocess.STDOUT, preexec_fn=pinned(cpus)).returncode
            elapsed = time.perf_counter() - start
            output.seek(0)
            text = output.read().decode(errors="replace")
        # A status other than 0 makes time write a line of its own first.
        peak = int(report.read_text().split()[-1])
    return Timing(elapsed, children_cpu() - cpu_before), peak, status, text


def worst_sheet_benchmark(bin_dir, work, sheet_bytes, over_bytes, runs, cpus):
    """One check of the costliest accepted sheet and one of a sheet over the
    bound, each run once to warm up and then `runs` times."""
    folder = work / "worst"
    worst_sheet.write_league(folder)
    text, orders = worst_sheet.worst_sheet_text(sheet_bytes)
    (folder / "worstsht.txt").write_text(text)
    with open(folder / "largesht.txt", "wb") as large:
        large.write(b"\n" * over_bytes)
    cases = [("worstsht.txt", "%d bytes, %d SUB orders" % (sheet_bytes, orders), 0,
              "The teamsheet worstsht.txt is correct\n"),
             ("largesht.txt", "%d bytes of blank lines" % over_bytes, 1,
              "Error: teamsheet file is larger than %d bytes - largesht.txt\n"
              % worst_sheet.SHEET_BOUND)]
    rows = []
    for name, label, status, output in cases:
        results = [measured([str(bin_dir / "marlisk"), name], folder, cpus)
                   for _ in range(runs + 1)][1:]
        for _, _, got_status, got_output in results:
            if (got_status, got_output) != (status, output):
                raise BenchError("marlisk on %s ended with %d: %s" % (label, got_status,
                                                                     got_output))
        rows.append({"sheet": label, "result": "checked" if status == 0 else "refused",
                     "time": Timing(statistics.median(r[0].wall for r in results),
                                    statistics.median(r[0].cpu for r in results)),
                     "peak": max(r[1] for r in results)})
    shutil.rmtree(folder)
    return rows


def ms(seconds):
    return "%.1f ms" % (seconds * 1000)


def print_batch(rows):
    print("Batch check: marlisk (batch mode) against cat of every input file")
    print("%7s %7s %7s %8s %12s %12s %7s %10s" % ("clubs", "sheets", "faulty", "reported",
                                                "marlisk", "floor (cat)", "ratio", "CPU ratio"))
    for row in rows:
        print("%7d %7d %7d %8d %12s %12s %7.2f %10.2f" % (
            row["clubs"], row["sheets"], row["faulty"], row["reported"], ms(row["marlisk"].wall),
            ms(row["floor"].wall), row["marlisk"].wall / row["floor"].wall,
            row["marlisk"].cpu / max(row["floor"].cpu, 1e-6)))
    if len(rows) >= 2:
        small, large = rows[-2], rows[-1]
        print("Growth of marlisk from N = %d to N = %d: %.2f (linear is %.1f; CPU time %.2f)" % (
            small["clubs"], large["clubs"], large["marlisk"].wall / small["marlisk"].wall,
            large["clubs"] / small["clubs"],
            large["marlisk"].cpu / max(small["marlisk"].cpu, 1e-6)))


def print_system_calls(count):
    if count is None:
        print("System calls of the batch check: not counted (strace is not installed)")
        return
    print("System calls of the batch check: %.1f a sheet (%d calls, %d clubs, %d sheets)" % (
        count["calls"] / count["sheets"], count["calls"], count["clubs"], count["sheets"]))


def print_download(rows):
    print("Download: fenwarp with the POSIX client against one curl process")
    print("(archiving on: fenwarp checks and moves each sheet, curl moves it unchecked)")
    print("%7s %9s %12s %12s %7s" % ("files", "archiving", "fenwarp", "floor (curl)", "ratio"))
    for row in sorted(rows, key=lambda r: (r["archive"], r["files"])):
        print("%7d %9s %12s %12s %7.2f" % (row["files"], "on" if row["archive"] else "off",
                                           ms(row["fenwarp"].wall), ms(row["floor"].wall),
                                           row["fenwarp"].wall / row["floor"].wall))


def print_worst(rows):
    print("Worst-case sheet: one check by marlisk (bound %d bytes)" % worst_sheet.SHEET_BOUND)
    print("%-34s %8s %12s %12s %12s" % ("sheet", "result", "time", "CPU time", "peak memory"))
    for row in rows:
        print("%-34s %8s %12s %12s %9.1f MiB" % (row["sheet"], row["result"],
                                                ms(row["time"].wall), ms(row["time"].cpu),
                                                row["peak"] / 1024))


def numbers(text):
    return [int(part) for part in text.split(",") if part.strip()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", required=True, type=Path,
                        help="folder of the built marlisk, fenwarp and WinSCP/WinSCP.com")
    parser.add_argument("--sizes", type=numbers, default=[100, 1000, 5000],
                        help="league sizes (clubs) of the batch check")
    parser.add_argument("--files", type=numbers, default=[50, 500],
                        help="file counts of the download run")
    parser.add_argument("--runs", type=int, default=7, help="timed rounds after the warm-up")
    parser.add_argument("--cpus", type=numbers, default=None,
                        help="CPUs the measured processes run on, e.g. 0,1 (default: any)")
    parser.add_argument("--calls-clubs", type=int, default=300,
                        help="league size (clubs) of the batch check's system-call count")
    parser.add_argument("--smoke", action="store_true",
                        help="a tiny round that only shows the benchmark works")
    parser.add_argument("--worst-bytes", type=int, default=worst_sheet.SHEET_BOUND,
                        help="size of the worst-case sheet (default: the bound)")
    parser.add_argument("--over-bytes", type=int, default=16 * 1024 * 1024,
                        help="size of the sheet over the bound")
    parser.add_argument("--skip", choices=["batch", "download", "worst"], action="append",
                        default=[], help="leave out one benchmark (may be repeated)")
    args = parser.parse_args()
    if args.smoke:
        args.sizes, args.files, args.runs, args.calls_clubs = [5], [3], 1, 5
        args.worst_bytes, args.over_bytes = 8 * 1024, worst_sheet.SHEET_BOUND + 1
    bin_dir = args.bin_dir.resolve()
    for program in ("marlisk", "fenwarp", "WinSCP/WinSCP.com"):
        if not (bin_dir / program).is_file():
            parser.error("%s is not built in %s" % (program, bin_dir))
    if "download" not in args.skip and shutil.which("curl") is None:
        parser.error("curl is not installed")
    if "worst" not in args.skip and not os.access(TIME, os.X_OK):
        parser.error("%s (GNU time) is not installed" % TIME)

    with tempfile.TemporaryDirectory(prefix="league-bench.") as tmp:
        work = Path(tmp)
        try:
            if "batch" not in args.skip:
                print_batch(batch_benchmark(bin_dir, work, args.sizes, args.runs, args.cpus))
                print_system_calls(batch_system_calls(bin_dir, work, args.calls_clubs))
                print()
            if "download" not in args.skip:
                print_download(download_benchmark(bin_dir, work, args.files, args.runs,
                                                  args.cpus))
                print()
            if "worst" not in args.skip:
                print_worst(worst_sheet_benchmark(bin_dir, work, args.worst_bytes,
                                                  args.over_bytes, args.runs, args.cpus))
        except BenchError as error:
            print("Benchmark failed: %s" % error, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
