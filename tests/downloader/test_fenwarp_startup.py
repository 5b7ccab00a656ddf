"""fenwarp's start-up: banner, settings, competition, target folder, client
search and the both-jobs-off end. Nothing here starts the client."""
import pytest

import harness
from fenwarp_e2e import (FTP_INI, MISSING_CLIENT, MISSING_FTP, NO_COMPETITION, NOTHING_TO_DO,
                         Site, native)

BOTH_OFF = "[options]\ndownload_rosters = no\ndownload_sheets = OFF\n"


def check(result, stdout, stderr, status):
    assert result.stdout == harness.console(stdout)
    assert result.stderr == harness.console(stderr)
    assert result.status == status


def test_missing_settings_file(tmp_path):
    site = Site(tmp_path)
    site.install_client()
    check(site.run(), site.banner(), MISSING_FTP, 1)


@pytest.mark.parametrize("ini", [
    pytest.param("", id="empty_file"),
    pytest.param("[ftp]\nhost = h\nusername = u\n", id="password_missing"),
    pytest.param("[ftp]\nhost = h\nusername = u\npassword =\n", id="password_empty"),
    pytest.param("[ftp]\nhost = \nusername = u\npassword = p\n", id="host_blank"),
    pytest.param("[options]\nhost = h\nusername = u\npassword = p\n", id="wrong_section"),
    pytest.param("[ftp] ; server\nhost = h\nusername = u\npassword = p\n", id="header_with_remark"),
])
def test_missing_ftp_settings(tmp_path, ini):
    site = Site(tmp_path)
    site.write({"prematch.ini": ini})
    site.install_client()
    check(site.run(), site.banner(), MISSING_FTP, 1)


def test_ftp_lines_come_before_competition_lines(tmp_path):
    site = Site(tmp_path, "tools")
    site.write({"prematch.ini": "[ftp]\nhost = h\n"})
    check(site.run(["nokey"]), site.banner(), MISSING_FTP, 1)


def test_settings_with_crlf_line_ends(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI.replace("\n", "\r\n") + "[OPTIONS]\r\nDOWNLOAD_ROSTERS=0\r\n"
                "download_sheets = False\r\n"})
    site.install_client()
    check(site.run(), site.banner() + NOTHING_TO_DO, "", 0)


def saved(text, mark=b"", line_end=b"\n", tail=b""):
    """`text` (LF lines) as an editor saves it: a leading mark, its line ends
    and whatever it appends at the end."""
    return mark + text.encode("utf-8").replace(b"\n", line_end) + tail


BOM = b"\xef\xbb\xbf"

# How Windows editors save a text file: each reads as plain LF lines.
AS_EDITORS_SAVE = [
    pytest.param({"mark": BOM}, id="byte_order_mark"),
    pytest.param({"mark": BOM, "line_end": b"\r\n"}, id="byte_order_mark_crlf"),
    pytest.param({"line_end": b"\r"}, id="lone_cr"),
    pytest.param({"mark": BOM, "line_end": b"\r"}, id="byte_order_mark_lone_cr"),
    pytest.param({"line_end": b"\r\n", "tail": b"\x1a"}, id="copy_a_ctrl_z"),
]


@pytest.mark.parametrize("form", AS_EDITORS_SAVE)
def test_settings_as_windows_editors_save_them(tmp_path, form):
    site = Site(tmp_path)
    site.write({"prematch.ini": saved(FTP_INI + BOTH_OFF, **form)})
    site.install_client()
    check(site.run(), site.banner() + NOTHING_TO_DO, "", 0)


UTF16 = [
    pytest.param("utf-16-le", b"\xff\xfe", id="utf16_le"),
    pytest.param("utf-16-be", b"\xfe\xff", id="utf16_be"),
]


@pytest.mark.parametrize("encoding,mark", UTF16)
def test_settings_in_utf16_are_refused(tmp_path, encoding, mark):
    site = Site(tmp_path)
    site.write({"prematch.ini": mark + (FTP_INI + BOTH_OFF).encode(encoding)})
    site.install_client()
    check(site.run(), site.banner(), "Fatal error: The config file is in UTF-16; save it as "
          f"UTF-8: {native(site.dir / 'prematch.ini')}\n", 1)
    assert not (site.dir / "_runtime").exists()


@pytest.mark.parametrize("folder,args", [
    pytest.param("tools/bin", [], id="no_key_anywhere"),
    pytest.param("tools/bin", ["test"], id="argument_no_key"),
    pytest.param("tools/bin", ["fa cup"], id="argument_inner_blank"),
    pytest.param("FACUP/bin/x", [], id="key_three_levels_up"),
])
def test_no_competition(tmp_path, folder, args):
    site = Site(tmp_path, folder)
    site.write({"prematch.ini": FTP_INI})
    site.install_client()
    check(site.run(args), site.banner(), NO_COMPETITION, 1)
    assert not (site.dir / "_runtime").exists()


def test_target_folder_that_is_a_file(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + "[paths]\ntarget_dir = games\n", "games": "not a folder"})
    site.install_client()
    check(site.run(), site.banner(),
          f"Fatal error: Failed to create directory: {native(site.dir / 'games')}\n", 1)
    assert not (site.dir / "_runtime").exists()


@pytest.mark.parametrize("options", [
    pytest.param("", id="both_jobs_on"),
    pytest.param(BOTH_OFF, id="both_jobs_off"),
])
def test_missing_client(tmp_path, options):
    site = Site(tmp_path)
    # The target folder is made before the client is looked for.
    site.write({"prematch.ini": FTP_INI + options + "[paths]\ntarget_dir = down/loads\n"
                "winscp_com = missing/WinSCP.com\n"})
    site.install_client("WinSCP", mode=0o755)  # a file named like the folder
    check(site.run(), site.banner(), MISSING_CLIENT, 1)
    assert (site.dir / "down" / "loads").is_dir()
    assert not (site.dir / "_runtime").exists()


def test_client_in_the_current_folder_is_not_used(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + BOTH_OFF})
    elsewhere = site.root / "elsewhere"
    harness.write_files(elsewhere, {"WinSCP/WinSCP.com": "x", "WinSCP.com": "x"})
    check(site.run(cwd=elsewhere, env={"ProgramFiles": ""}), site.banner(), MISSING_CLIENT, 1)


@pytest.mark.parametrize("place,extra", [
    pytest.param("WinSCP/WinSCP.com", "", id="winscp_folder_beside"),
    pytest.param("WinSCP.com", "", id="beside"),
    pytest.param("tools/client.com", "[paths]\nwinscp_com = tools/client.com\n", id="setting"),
])
def test_both_jobs_off(tmp_path, place, extra):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + BOTH_OFF + extra})
    site.install_client(place, content="not even a program", mode=0o644)
    # No club list: with the rosters job off it is never read.
    check(site.run(), site.banner() + NOTHING_TO_DO, "", 0)
    assert not (site.dir / "_runtime").exists()


@pytest.mark.skipif(harness.WINE, reason="Wine sets the Program Files variables of a Windows "
                    "process itself, so a test cannot point them elsewhere")
def test_both_jobs_off_with_client_in_program_files(tmp_path):
    site = Site(tmp_path)
    site.write({"prematch.ini": FTP_INI + BOTH_OFF})
    program_files = site.root / "pf"
    harness.write_files(program_files, {"WinSCP/WinSCP.com": "x"})
    env = {"ProgramFiles(x86)": native(program_files)}
    check(site.run(env=env), site.banner() + NOTHING_TO_DO, "", 0)


def padded_folder(base, total):
    """A folder below `base` whose copy of fenwarp has a path of `total`
    characters in the program's own form, made of names of at most 200."""
    exe_name = "fenwarp" + harness.EXE_SUFFIX
    sep = "\\" if harness.WINDOWS else "/"
    room = total - len(native(base)) - 2 * len(sep) - len(exe_name)
    parts = []
    while room > 200:
        parts.append("p" * 199)  # and its separator: 200 characters
        room -= 200
    parts.append("p" * room)
    return "/".join(parts)


# 259 characters fill the first buffer and need the doubled one; 600 need
# two doublings.
@pytest.mark.parametrize("length", [258, 259, 600])
def test_long_executable_path(tmp_path, length):
    folder = padded_folder(tmp_path, length)
    site = Site(tmp_path, folder)
    assert len(native(site.exe)) == length
    check(site.run(), site.banner(), MISSING_FTP, 1)
