"""fenwarp's jobs: competition detection seen in the sheets job, client
scripts, client runs, failures and the final tally, against a fake client."""
import time

import pytest

import harness
from fenwarp_e2e import FTP_INI, HOST, PASSWORD, SEP, USER, Site, native


def posix_only(reason):
    return pytest.mark.skipif(harness.WINDOWS, reason=reason)


def windows_only(reason):
    return pytest.mark.skipif(not harness.WINDOWS, reason=reason)


SHEETS_ONLY = "[options]\ndownload_rosters = off\n"
CLUBS = "# clubs of the cup\nENG / ARS\nesp/rma\neng/ars\n"
ROSTER_SOURCES = ["/public_html/text_files/eng/roster/ars.txt",
                  "/public_html/text_files/esp/roster/rma.txt"]


def script_head(local_dir, user=USER, host=HOST, password=PASSWORD):
    return ("option batch abort\r\noption confirm off\r\noption failonnomatch off\r\n"
            f'open ftp://{user}@{host}/ -password="{password}"\r\n'
            f'lcd "{native(local_dir)}"\r\n').encode()


def rosters_progress():
    return ("Running job: rosters\nSource count: 2\n"
            f"First source: {ROSTER_SOURCES[0]}\n")


def sheets_progress(upper="FACUP", archive=True):
    text = ("Running job: sheets\nSource count: 1\n"
            f"First source: /public_html/submitter/{upper}/*.txt\n")
    if archive:
        text += f"Archive: /public_html/submitter/{upper}/arch/\n"
    return text


def succeeded(site, job):
    log = site.log_path(site.stem(job))
    return f"client ran {job}\nJob succeeded: {job}\nLog: {native(log)}\n\n"


def client_command(site, client, job):
    """How the client saw its command line: on Windows the one text that
    fenwarp built, with its quotes; on POSIX one argument a line."""
    stem = site.stem(job)
    log, script = site.log_path(stem), site.script_path(stem)
    if harness.WINDOWS:
        return [f'"{native(client)}" /ini=nul /log="{native(log)}" /script="{native(script)}"']
    return [str(client), "/ini=nul", f"/log={log}", f"/script={script}"]


def assert_no_scripts_left(site):
    assert list((site.dir / "_runtime" / "scripts").iterdir()) == []


def test_both_jobs_succeed(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI, "rosters.txt": CLUBS})
    client = site.install_client()
    result = site.run()

    assert result.stdout == harness.console(
        site.banner() + site.header() + rosters_progress() + succeeded(site, "rosters")
        + sheets_progress() + succeeded(site, "sheets") + "All jobs completed successfully.\n")
    assert result.stderr == b""
    assert result.status == 0

    for job in ("rosters", "sheets"):
        stem = site.stem(job)
        assert site.recorded(job, "args").splitlines() == client_command(site, client, job)
        assert site.recorded(job, "cwd") == f"{native(site.dir)}\n"
        assert site.log_path(stem).read_bytes() == f"log of {job}\n".encode()
    assert_no_scripts_left(site)

    gets = "".join(f'get "{s}"\r\n' for s in ROSTER_SOURCES).encode()
    assert (site.record / "rosters" / "script").read_bytes() == (
        script_head(site.dir) + gets + b"exit\r\n")
    assert (site.record / "sheets" / "script").read_bytes() == (
        script_head(site.dir) + b'get "/public_html/submitter/FACUP/*.txt"\r\n'
        b'mv "/public_html/submitter/FACUP/*.txt" "/public_html/submitter/FACUP/arch/"\r\n'
        b"exit\r\n")


@posix_only("Windows has no POSIX file modes; the script takes its folder's access rules")
def test_script_is_readable_by_its_owner_alone(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + SHEETS_ONLY})
    site.install_client()
    assert site.run().status == 0
    assert site.recorded("sheets", "mode") == "600\n"


@pytest.mark.parametrize("archive", [True, False], ids=["archive_on", "archive_off"])
def test_sheets_script_with_awkward_credentials(tmp_path, archive):
    user, host, password = 'club@league"x', "ftp.league.example:2121", 'p"w 100% C:\\dir\\'
    site = Site(tmp_path)
    site.write({"prematch.ini":
                f"[ftp]\nhost={host}\nusername={user}\npassword = {password}\n"
                f"[options]\ndownload_rosters=0\narchive_sheets={'yes' if archive else 'no'}\n"
                "[paths]\ntarget_dir=down loads\n"})
    site.install_client()
    result = site.run()
    assert result.status == 0
    assert result.stderr == b""
    assert result.stdout == harness.console(
        site.banner() + site.header(target=site.dir / "down loads")
        + sheets_progress(archive=archive) + succeeded(site, "sheets")
        + "All jobs completed successfully.\n")
    for secret in (user, host, password):
        assert secret.encode() not in result.stdout + result.stderr
    move = (b'mv "/public_html/submitter/FACUP/*.txt" "/public_html/submitter/FACUP/arch/"\r\n'
            if archive else b"")
    assert (site.record / "sheets" / "script").read_bytes() == (
        script_head(site.dir / "down loads", 'club@league""x', host, 'p""w 100% C:\\dir\\')
        + b'get "/public_html/submitter/FACUP/*.txt"\r\n' + move + b"exit\r\n")
    assert (site.dir / "down loads").is_dir()


@pytest.mark.parametrize("folder,args,upper", [
    pytest.param("FACUP", [" \tHnq "], "HNQ", id="padded_argument"),
    pytest.param("FACUP", ["vase", "cl"], "VASE", id="argument_beats_folder"),
    pytest.param("FaCup", ["test"], "FACUP", id="argument_no_key_ignored"),
    pytest.param("VASE/bin", [], "VASE", id="bin_inside_competition_folder"),
    pytest.param("cups/eflcup", [], "EFLCUP", id="lower_case_folder"),
])
def test_competition_detection(tmp_path, folder, args, upper):
    site = Site(tmp_path, folder)
    site.write({"prematch.ini": FTP_INI + SHEETS_ONLY})
    site.install_client()
    result = site.run(args)
    assert result.stdout == harness.console(
        site.banner() + site.header(display=upper) + sheets_progress(upper)
        + succeeded(site, "sheets") + "All jobs completed successfully.\n")
    assert result.status == 0


def test_templates_with_placeholders(tmp_path):
    site = Site(tmp_path, "GVK")
    site.write({"prematch.ini": FTP_INI + SHEETS_ONLY + "[remote]\n"
                "sheets_template = /cup/{competition_lower}/{competition_display}_*.txt\n"
                "sheets_archive_template = /old/{Competition_Upper}/\n"})
    site.install_client()
    result = site.run()
    assert result.status == 0
    assert harness.console("Running job: sheets\nSource count: 1\nFirst source: /cup/gvk/GVK_*.txt\n"
                           "Archive: /old/{Competition_Upper}/\n") in result.stdout


def test_first_job_fails_second_succeeds(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI, "rosters.txt": CLUBS})
    site.install_client()
    site.client_code("rosters", 3)
    result = site.run()
    assert result.stdout == harness.console(
        site.banner() + site.header() + rosters_progress() + "client ran rosters\n"
        + sheets_progress() + succeeded(site, "sheets"))
    rosters_log = native(site.log_path(site.stem("rosters")))
    assert result.stderr == harness.console(
        f"Job failed: rosters (exit code 3)\nCheck log: {rosters_log}\n\n"
        "Finished with 1 failed job(s).\n")
    assert result.status == 1
    assert_no_scripts_left(site)


@pytest.mark.parametrize("sheets_code,shown", [
    pytest.param("signal", 137, id="killed_by_signal",
                 marks=posix_only("only POSIX ends a program by a signal")),
    # Windows exit codes are 32 bits wide; at 2^31 and above they must not
    # come out negative.
    pytest.param(3000000000, 3000000000, id="code_above_2_31",
                 marks=windows_only("a POSIX exit status holds only 8 bits")),
])
def test_both_jobs_fail(tmp_path, sheets_code, shown):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI, "rosters.txt": CLUBS})
    site.install_client()
    site.client_code("rosters", 255)
    site.client_code("sheets", sheets_code)
    result = site.run()
    logs = [native(site.log_path(site.stem(job))) for job in ("rosters", "sheets")]
    assert result.stderr == harness.console(
        f"Job failed: rosters (exit code 255)\nCheck log: {logs[0]}\n\n"
        f"Job failed: sheets (exit code {shown})\nCheck log: {logs[1]}\n\n"
        "Finished with 2 failed job(s).\n")
    assert result.stdout.endswith(harness.console("client ran sheets\n"))
    assert result.status == 1
    assert_no_scripts_left(site)


INTERRUPTS = [
    # name, what the rosters client does, signal, whether it ends on its own
    ("client_ends_on_the_signal", "parent 15", 15, False),
    ("client_ends_on_the_signal_hup", "parent 1", 1, False),
    ("client_finishes_first", "outlast 2", 2, True),
]


@posix_only("POSIX signals")
@pytest.mark.parametrize("name, code, number, finishes", INTERRUPTS,
                         ids=[c[0] for c in INTERRUPTS])
def test_interrupt_while_a_client_runs(tmp_path, name, code, number, finishes):
    # The client signals fenwarp; fenwarp passes the signal on, waits for the
    # client, deletes the script and ends: the sheets job never runs.
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI, "rosters.txt": CLUBS})
    site.install_client()
    site.client_code("rosters", code)
    result = site.run()
    assert result.status == 128 + number
    assert (site.record / "rosters" / "finished").exists() == finishes
    assert not (site.record / "sheets").exists()
    assert_no_scripts_left(site)
    assert result.stdout == harness.console(
        site.banner() + site.header() + rosters_progress() + "client ran rosters\n")
    assert result.stderr == b""


@pytest.mark.parametrize("code", [0, 3])
def test_script_that_cannot_be_deleted_is_reported(tmp_path, code):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + SHEETS_ONLY})
    site.install_client()
    site.client_code("sheets", code)
    site.pin_script("sheets")
    result = site.run()
    stem = site.stem("sheets")
    log = native(site.log_path(stem))
    # The warning names the script, which holds the password; the job's
    # result and the exit status stay what the client made them.
    warning = f"Warning: could not delete script file: {native(site.script_path(stem))}\n"
    head = site.banner() + site.header() + sheets_progress() + "client ran sheets\n"
    if code == 0:
        assert result.stdout == harness.console(head + f"Job succeeded: sheets\nLog: {log}\n\n"
                                                "All jobs completed successfully.\n")
        assert result.stderr == harness.console(warning)
    else:
        assert result.stdout == harness.console(head)
        assert result.stderr == harness.console(
            warning + f"Job failed: sheets (exit code 3)\nCheck log: {log}\n\n"
            "Finished with 1 failed job(s).\n")
    assert result.status == (1 if code else 0)


# errors: (POSIX errno, Windows error code). The unreadable file is given
# by winscp_com under a name of its own: Windows takes a .com file that is
# no program image for an old DOS program instead.
@pytest.mark.parametrize("content,mode,errors", [
    pytest.param("#!/bin/sh\nexit 0\n", 0o644, (13, None), id="no_execute_permission",
                 marks=posix_only("Windows has no execute permission bit")),
    pytest.param(b"\x01\x02 not a program\n", 0o755, (8, 193), id="unknown_format"),
])
def test_client_cannot_be_started(tmp_path, content, mode, errors):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + "[paths]\nwinscp_com = tools/client.bin\n",
                "rosters.txt": CLUBS})
    site.install_client("tools/client.bin", content=content, mode=mode)
    result = site.run()
    assert result.stdout == harness.console(site.banner() + site.header(setting="tools/client.bin")
                                            + rosters_progress())
    error = errors[1] if harness.WINDOWS else errors[0]
    assert result.stderr == harness.console(
        f"Fatal error: Failed to start WinSCP.com. Win32 error: {error}\n")
    assert result.status == 1
    assert_no_scripts_left(site)
    assert list((site.dir / "_runtime" / "logs").iterdir()) == []


def test_rosters_off_needs_no_club_list(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + SHEETS_ONLY + "[paths]\nrosters_file = nowhere.txt\n"})
    site.install_client()
    result = site.run()
    assert result.status == 0
    assert result.stderr == b""
    assert not (site.record / "rosters").exists()


def test_club_list_found_beside_the_executable(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + "[options]\ndownload_sheets=n\n"
                "[paths]\nrosters_file = lists/clubs.txt\nwinscp_com = tools/ftp.com\n",
                "lists/clubs.txt": "ita/JUV\n"})
    site.install_client("tools/ftp.com")
    elsewhere = site.root / "elsewhere"
    harness.write_files(elsewhere, {"lists/clubs.txt": "esp/rma\n"})
    result = site.run(cwd=elsewhere)
    assert result.stdout == harness.console(
        site.banner() + site.header(setting="tools/ftp.com")
        + "Running job: rosters\nSource count: 1\n"
        "First source: /public_html/text_files/ita/roster/juv.txt\n"
        + succeeded(site, "rosters") + "All jobs completed successfully.\n")
    assert result.status == 0


# A club list as Windows editors save it reads as plain LF lines; the mark
# never reaches the server, whether before a pair or before a remote path.
@pytest.mark.parametrize("clubs,line_end,tail", [
    pytest.param(b"\xef\xbb\xbf" + CLUBS.encode(), b"\n", b"", id="byte_order_mark"),
    pytest.param(b"\xef\xbb\xbf/public_html/text_files/eng/roster/ars.txt\nesp/rma\n", b"\r\n",
                 b"", id="byte_order_mark_remote_path_crlf"),
    pytest.param(CLUBS.encode(), b"\r", b"", id="lone_cr"),
    pytest.param(CLUBS.encode(), b"\r\n", b"\x1a", id="copy_a_ctrl_z"),
])
def test_club_list_as_windows_editors_save_it(tmp_path, clubs, line_end, tail):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + "[options]\ndownload_sheets = off\n",
                "rosters.txt": clubs.replace(b"\n", line_end) + tail})
    site.install_client()
    result = site.run()
    assert result.stdout == harness.console(
        site.banner() + site.header() + rosters_progress() + succeeded(site, "rosters")
        + "All jobs completed successfully.\n")
    assert (result.stderr, result.status) == (b"", 0)
    gets = "".join(f'get "{s}"\r\n' for s in ROSTER_SOURCES).encode()
    assert (site.record / "rosters" / "script").read_bytes() == (
        script_head(site.dir) + gets + b"exit\r\n")


@pytest.mark.parametrize("files,extra,message", [
    pytest.param({}, "", "Missing rosters file: {dir}{sep}rosters.txt", id="missing"),
    pytest.param({}, "[paths]\nrosters_file =\n", "Missing rosters file: {dir}{sep}",
                 id="empty_setting"),
    pytest.param({"rosters.txt": "eng/ar\n"}, "", "Invalid club code in rosters.txt line: eng/ar",
                 id="short_code"),
    pytest.param({"clubs.txt": "ENG ARS\n"}, "[paths]\nrosters_file=clubs.txt\n",
                 "Invalid rosters.txt line: eng ars (expected league/code)", id="no_slash"),
    pytest.param({"rosters.txt": "; none\n"}, "", "No roster entries found in rosters.txt",
                 id="no_entries"),
    pytest.param({"rosters.txt": b"\xff\xfe" + "eng/ars\n".encode("utf-16-le")}, "",
                 "The rosters file is in UTF-16; save it as UTF-8: {dir}{sep}rosters.txt",
                 id="utf16_le"),
    pytest.param({"clubs.txt": b"\xfe\xff" + "eng/ars\n".encode("utf-16-be")},
                 "[paths]\nrosters_file=clubs.txt\n",
                 "The rosters file is in UTF-16; save it as UTF-8: {dir}{sep}clubs.txt",
                 id="utf16_be"),
])
def test_club_list_errors_stop_before_any_job(tmp_path, files, extra, message):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + extra, **files})
    site.install_client()
    result = site.run()
    assert result.stdout == harness.console(site.banner())
    assert result.stderr == harness.console(
        f"Fatal error: {message.format(dir=native(site.dir), sep=SEP)}\n")
    assert result.status == 1
    assert not (site.dir / "_runtime").exists()
    assert not (site.record / "rosters").exists()


def test_script_that_cannot_be_written(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + SHEETS_ONLY})
    site.install_client()
    # Folders standing where the script of any nearby second goes (a whole
    # minute, so a slow start on a busy machine still meets one): the run
    # stops before the client.
    scripts = site.dir / "_runtime" / "scripts"
    now = time.time()
    for offset in range(-1, 60):
        stem = time.strftime("%Y%m%d_%H%M%S", time.localtime(now + offset)) + "_sheets"
        (scripts / (stem + ".txt") / "x").mkdir(parents=True)
    result = site.run()
    assert result.stdout == harness.console(site.banner() + site.header())
    assert result.stderr.startswith(
        f"Fatal error: Failed to write script file: {native(scripts)}{SEP}".encode())
    assert result.status == 1
    assert not (site.record / "sheets").exists()
