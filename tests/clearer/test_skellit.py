"""skellit end to end: real folders in a temporary league folder.

skellit empties Games, Rosters and Old beneath its current folder: every file
directly in each goes, each sub-folder goes with its contents, the folders
themselves stay, and nothing outside them is touched.
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
from pathlib import Path

import pytest

import harness

FOLDERS = ("Games", "Rosters", "Old")
ALL_CLEARED = "".join(f"[OK] Cleared: {name}\n" for name in FOLDERS) + "\nDone.\n"

WINE_FOR_D = ("Wine's cmd does not expand a wildcard inside quotes in 'for /d', "
              "so sub-folders stay there")
POSIX_ONLY_LINKS = "symbolic links are made with POSIX means"


def skellit():
    return harness.program("skellit")


def fill_league(root):
    """The three folders with plain files and nested sub-folders, plus
    things beside them that must stay."""
    files = {}
    for name in FOLDERS:
        files[f"{name}/sheet.txt"] = "sheet\n"
        files[f"{name}/readonly.txt"] = "locked\n"
        files[f"{name}/round1/day2/deep.txt"] = "deep\n"
        files[f"{name}/empty-later/x.txt"] = "x\n"
    files["league.dat"] = "Bench_Size=5\n"
    files["Keep/keep.txt"] = "keep\n"
    harness.write_files(root, files)
    for name in FOLDERS:
        (root / name / "readonly.txt").chmod(stat.S_IREAD)
        (root / name / "round1" / "ro-inner.txt").write_text("ro\n")
        (root / name / "round1" / "ro-inner.txt").chmod(stat.S_IREAD)
        (root / name / "empty-sub").mkdir()


def files_in(folder):
    return sorted(p.name for p in folder.iterdir() if not p.is_dir())


def dirs_in(folder):
    return sorted(p.name for p in folder.iterdir() if p.is_dir())


def assert_untouched_beside(root):
    assert (root / "league.dat").read_text() == "Bench_Size=5\n"
    assert (root / "Keep" / "keep.txt").read_text() == "keep\n"


def assert_all_cleared(result):
    assert result.stdout == harness.console(ALL_CLEARED)
    assert result.stderr == b""
    assert result.status == 0


def test_files_directly_in_each_folder_go_and_the_folders_stay(tmp_path):
    fill_league(tmp_path)
    result = harness.run(skellit(), cwd=tmp_path)
    assert_all_cleared(result)
    for name in FOLDERS:
        assert (tmp_path / name).is_dir()
        assert files_in(tmp_path / name) == []
    assert_untouched_beside(tmp_path)


@pytest.mark.skipif(harness.WINE, reason=WINE_FOR_D)
def test_sub_folders_go_with_their_contents(tmp_path):
    fill_league(tmp_path)
    result = harness.run(skellit(), cwd=tmp_path)
    assert_all_cleared(result)
    for name in FOLDERS:
        assert list((tmp_path / name).iterdir()) == []
    assert_untouched_beside(tmp_path)


# On Windows a leading dot hides nothing: such entries go like any other, and
# only the dotted sub-folders meet Wine's 'for /d' limit.
@pytest.mark.skipif(harness.WINE, reason=WINE_FOR_D)
def test_hidden_files_and_folders_go(tmp_path):
    harness.write_files(tmp_path, {
        "Games/.hidden": "h\n",
        "Rosters/.cache/.inner": "i\n",
        "Old/.x/y/z.txt": "z\n",
    })
    result = harness.run(skellit(), cwd=tmp_path)
    assert_all_cleared(result)
    for name in FOLDERS:
        assert list((tmp_path / name).iterdir()) == []


@pytest.mark.skipif(harness.WINDOWS, reason=POSIX_ONLY_LINKS)
def test_links_are_removed_and_never_followed(tmp_path):
    outside = tmp_path / "outside"
    harness.write_files(outside, {"keep.txt": "keep\n", "nested/deep.txt": "deep\n"})
    work = tmp_path / "work"
    for name in FOLDERS:
        (work / name).mkdir(parents=True)
    (work / "Games" / "to-outside").symlink_to(outside, target_is_directory=True)
    (work / "Rosters" / "to-file").symlink_to(outside / "keep.txt")
    (work / "Old" / "dangling").symlink_to(tmp_path / "nowhere")
    # A link deeper down, inside a sub-folder that goes.
    (work / "Old" / "sub").mkdir()
    (work / "Old" / "sub" / "to-outside").symlink_to(outside, target_is_directory=True)

    result = harness.run(skellit(), cwd=work)

    assert_all_cleared(result)
    for name in FOLDERS:
        assert list((work / name).iterdir()) == []
    assert (outside / "keep.txt").read_text() == "keep\n"
    assert (outside / "nested" / "deep.txt").read_text() == "deep\n"


@pytest.mark.parametrize("present", [
    (),
    ("Games",),
    ("Rosters", "Old"),
])
def test_missing_folders_report_cleared(tmp_path, present):
    for name in present:
        harness.write_files(tmp_path, {f"{name}/a.txt": "a\n"})
    result = harness.run(skellit(), cwd=tmp_path)
    assert_all_cleared(result)
    for name in FOLDERS:
        assert (tmp_path / name).exists() == (name in present)
        if name in present:
            assert files_in(tmp_path / name) == []


def test_name_that_is_a_file_is_left_alone(tmp_path):
    harness.write_files(tmp_path, {"Old": "not a folder\n", "Games/a.txt": "a\n"})
    result = harness.run(skellit(), cwd=tmp_path)
    assert_all_cleared(result)
    assert (tmp_path / "Old").read_text() == "not a folder\n"
    assert files_in(tmp_path / "Games") == []


@pytest.mark.parametrize("args", [
    ["Keep"],
    ["--help"],
    ["Keep", "league.dat", "two words", "-f"],
])
def test_arguments_change_nothing(tmp_path, args):
    fill_league(tmp_path)
    result = harness.run(skellit(), args, cwd=tmp_path)
    assert_all_cleared(result)
    for name in FOLDERS:
        assert files_in(tmp_path / name) == []
    assert_untouched_beside(tmp_path)


def test_folders_come_from_the_current_folder_not_the_programs(tmp_path):
    exe = harness.copy_program("skellit", tmp_path / "bin")
    beside_exe = {f"{name}/a.txt": "a\n" for name in FOLDERS}
    harness.write_files(tmp_path / "bin", beside_exe)
    work = tmp_path / "work"
    harness.write_files(work, {f"{name}/b.txt": "b\n" for name in FOLDERS})

    result = harness.run(exe, cwd=work)

    assert_all_cleared(result)
    for name in FOLDERS:
        assert files_in(work / name) == []
        assert files_in(tmp_path / "bin" / name) == ["a.txt"]


# An entry that cannot be removed. Root ignores permissions, so as root the
# entry is made immutable; anyone else gets a folder without write permission.
def _make_unremovable(folder):
    """Makes one entry in `folder` unremovable; returns an undo callable."""
    if os.geteuid() != 0:
        locked_dir = folder / "locked"
        harness.write_files(locked_dir, {"stuck.txt": "stuck\n"})
        locked_dir.chmod(stat.S_IRUSR | stat.S_IXUSR)
        return lambda: locked_dir.chmod(stat.S_IRWXU)
    stuck = folder / "stuck.txt"
    stuck.write_text("stuck\n")
    chattr = shutil.which("chattr")
    if chattr is None:
        pytest.skip("running as root without chattr: no entry can be made unremovable")
    made = subprocess.run([chattr, "+i", str(stuck)], capture_output=True)
    if made.returncode != 0:
        pytest.skip("running as root where chattr +i is not allowed: "
                    + made.stderr.decode(errors="replace").strip())
    return lambda: subprocess.run([chattr, "-i", str(stuck)], check=True)


@pytest.mark.skipif(harness.WINDOWS, reason="the unremovable entry is made with POSIX means")
def test_entry_that_cannot_be_removed_gives_the_warning_and_the_run_goes_on(tmp_path):
    fill_league(tmp_path)
    undo = _make_unremovable(tmp_path / "Rosters")
    try:
        result = harness.run(skellit(), cwd=tmp_path)
        left_in_rosters = sorted(p.name for p in (tmp_path / "Rosters").iterdir())
    finally:
        undo()

    assert result.stdout == harness.console(
        "[OK] Cleared: Games\n"
        "[WARN] Command returned non-zero for: Rosters (code 1)\n"
        "[OK] Cleared: Old\n"
        "\nDone.\n")
    assert result.stderr == b""
    assert result.status == 0
    # Everything else in Rosters went; the other folders were emptied.
    assert left_in_rosters in (["stuck.txt"], ["locked"])
    for name in ("Games", "Old"):
        assert list((tmp_path / name).iterdir()) == []


def refused(folders):
    """skellit's whole output when `folders` are refused (code 1)."""
    return "".join(f"[WARN] Command returned non-zero for: {name} (code 1)\n" if name in folders
                   else f"[OK] Cleared: {name}\n" for name in FOLDERS) + "\nDone.\n"


def warned(folder):
    """skellit's whole output when only `folder` is refused."""
    return refused((folder,))


def assert_emptied(folder):
    """Nothing left in folder; under Wine only its files go (see WINE_FOR_D)."""
    if harness.WINE:
        assert files_in(folder) == []
    else:
        assert list(folder.iterdir()) == []


# The links below are made on the POSIX host, so the Windows build meets
# them under Wine too, where they stand for junctions.

# A working folder that is a link to the current folder or to one of its
# ancestors would take the league's own files with it: it is refused and the
# others are cleared. work lies at tmp_path/a/b/work: (folder, link target).
HOLDS_CURRENT_FOLDER = [
    pytest.param("Games", ".", id="Games to ."),
    pytest.param("Games", "..", id="Games to .."),
    pytest.param("Rosters", "ANCESTOR", id="Rosters to an absolute ancestor"),
    pytest.param("Old", "../../b/work", id="Old to the current folder by another road"),
]


@pytest.mark.parametrize("folder, target", HOLDS_CURRENT_FOLDER)
def test_folder_that_holds_the_current_folder_is_refused(tmp_path, folder, target):
    work = tmp_path / "a" / "b" / "work"
    fill_league(work)
    harness.write_files(tmp_path, {"a/beside.txt": "beside\n"})
    shutil.rmtree(work / folder)
    (work / folder).symlink_to(tmp_path / "a" if target == "ANCESTOR" else target,
                               target_is_directory=True)

    result = harness.run(skellit(), cwd=work)

    assert result.stdout == harness.console(warned(folder))
    assert (result.stderr, result.status) == (b"", 0)
    assert_untouched_beside(work)
    assert (tmp_path / "a" / "beside.txt").read_text() == "beside\n"
    assert (work / folder).is_symlink()
    for name in FOLDERS:
        if name != folder:
            assert_emptied(work / name)


@pytest.mark.parametrize("target", ["../elsewhere", "ABSOLUTE"])
def test_link_to_another_folder_is_emptied_through_the_link(tmp_path, target):
    # As del and rd do on Windows: the folder the link points at is emptied,
    # the link and that folder stay.
    work = tmp_path / "work"
    fill_league(work)
    elsewhere = tmp_path / "elsewhere"
    harness.write_files(elsewhere, {"a.txt": "a\n", "deep/b.txt": "b\n"})
    shutil.rmtree(work / "Old")
    (work / "Old").symlink_to(elsewhere if target == "ABSOLUTE" else target,
                              target_is_directory=True)

    result = harness.run(skellit(), cwd=work)

    assert_all_cleared(result)
    assert (work / "Old").is_symlink()
    assert_emptied(elsewhere)
    assert_untouched_beside(work)
    for name in FOLDERS:
        assert_emptied(work / name)


def _nobody():
    """The uid and gid of `nobody`, or None where that user is missing."""
    try:
        import pwd
        entry = pwd.getpwnam("nobody")
    except (ImportError, KeyError):
        return None
    return entry.pw_uid, entry.pw_gid


# The admin stands in the league folder (a/b/c/league, owned by `nobody`)
# when folders above it are closed to him. A folder above that he can reach
# neither by its path nor by climbing with ".." cannot be told apart from the
# working folders, so none of them is emptied.
CLOSED_ABOVE = [
    pytest.param(("c",), ("Games",), id="parent closed"),
    pytest.param(("a", "c"), FOLDERS, id="b unreachable between two closed folders"),
]


@pytest.mark.skipif(harness.WINDOWS, reason="folder permissions and users are POSIX means here")
@pytest.mark.skipif(not hasattr(os, "geteuid") or os.geteuid() != 0 or _nobody() is None,
                    reason="needs root to hand the league to the user nobody")
@pytest.mark.parametrize("closed, refused_folders", CLOSED_ABOVE)
def test_guard_that_cannot_examine_the_folders_above_refuses(closed, refused_folders):
    uid, gid = _nobody()
    # pytest's own temporary folders are closed to other users.
    base = Path(tempfile.mkdtemp(prefix="skellit-guard-"))
    league = base / "a" / "b" / "c" / "league"
    closable = [p for p in league.parents if p.name in ("a", "c")]

    def reopen():
        for folder in closable:
            if folder.exists():
                folder.chmod(0o755)

    try:
        base.chmod(0o755)
        harness.write_files(league, {"league.dat": "Bench_Size=5\n", "ars.txt": "roster\n",
                                     "Rosters/a.txt": "a\n", "Old/sub/b.txt": "b\n"})
        (league / "Games").symlink_to(".", target_is_directory=True)
        # The league is the admin's; the folders above it stay root's.
        for path in [league, *league.rglob("*")]:
            os.lchown(path, uid, gid)
        # The admin enters the league folder while it can still be reached,
        # then folders above it are closed; skellit starts only after that.
        waiter = subprocess.Popen(
            [sys.executable, "-c",
             "import os, sys; sys.stdin.readline(); os.execv(sys.argv[1], sys.argv[1:])",
             str(skellit())],
            cwd=league, user=uid, group=gid, extra_groups=[],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        for folder in closable:
            if folder.name in closed:
                folder.chmod(0o700)
        stdout, stderr = waiter.communicate(b"go\n", timeout=60)
        reopen()

        assert stdout == harness.console(refused(refused_folders))
        assert (stderr, waiter.returncode) == (b"", 0)
        assert (league / "league.dat").read_text() == "Bench_Size=5\n"
        assert (league / "ars.txt").read_text() == "roster\n"
        assert (league / "Games").is_symlink()
        for name in ("Rosters", "Old"):
            assert (list((league / name).iterdir()) == []) == (name not in refused_folders)
    finally:
        reopen()
        shutil.rmtree(base)
