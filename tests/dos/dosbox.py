"""Running DOS programs in DOSBox without a person: a folder mounted as drive
C:, an [autoexec] that runs the given commands and leaves, and the dummy SDL
drivers when there is no display to show it on."""

import os
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile

# The install block's bytes are read and set as in the end-to-end tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from quorvel_play import MARKER, XServer, install_bytes, wait_until, with_install_bytes  # noqa: E402,F401

DOS_DIST = os.environ.get("QUORVEL_DOS_DIST", "")
DOS_TEST = os.environ.get("QUORVEL_DOS_TEST", "")


def config(folder, commands, cycles="max", extra="", machine="svga_s3"):
    """A DOSBox configuration: folder as C:, then the commands, then exit."""
    lines = ["[sdl]", "output=surface", "autolock=false",
             "[dosbox]", f"machine={machine}", "memsize=4",
             "[render]", "aspect=false", "scaler=none",
             "[cpu]", "core=normal", f"cycles={cycles}",
             "[mixer]", "nosound=true",
             "[speaker]", "pcspeaker=false",
             "[dos]", "xms=false", "ems=false", "umb=false",
             extra,
             "[autoexec]", f'mount c "{folder}"', "c:", *commands, "exit", ""]
    return "\n".join(lines)


def run(folder, commands, cycles="max", env=None, timeout=120, wait=True, machine="svga_s3",
        user=None, no_room=False):
    """Runs the commands in DOSBox with folder as C:. DOSBox keeps its own
    settings under HOME, so it gets a scratch one. user: run as that user
    (the test runs as root, for whom no permission bit counts); no_room: no
    file may grow (a file-size limit of 0, its signal ignored), as on a
    full disk, where DOSBox takes every write and loses it at the close."""
    home = tempfile.mkdtemp(prefix="quorvel-dosbox-home-")
    conf = os.path.join(home, "quorvel.conf")
    with open(conf, "w") as out:
        out.write(config(folder, commands, cycles, machine=machine))
    environment = dict(os.environ, HOME=home)
    if env is None:
        environment.update(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    else:
        environment.update(env)
    command = ["dosbox", "-conf", conf, "-noconsole"]
    if user is not None:
        os.chmod(home, 0o777)
        os.chmod(conf, 0o644)
        command = ["runuser", "-u", user, "--", *command]

    def no_file_may_grow():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))
    process = subprocess.Popen(command, env=environment, preexec_fn=no_file_may_grow if no_room else None,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    if not wait:
        process.home = home
        return process
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise AssertionError(f"DOSBox did not finish {commands} within {timeout} s")
    finally:
        shutil.rmtree(home, True)
    return process.returncode


def key_script(keys, time_limit_ms=3_600_000):
    """The test build's SCRIPT.KEY: keys as (time in ms, text, bytes or one byte)."""
    records = b""
    count = 0
    for at_ms, typed in keys:
        if isinstance(typed, str):
            typed = typed.encode("latin-1")
        elif isinstance(typed, int):
            typed = bytes([typed])
        for byte in typed:
            records += struct.pack("<IB", at_ms, byte)
            count += 1
    return struct.pack("<IH", time_limit_ms, count) + records


def copy_program(source, folder, name, display=None, sound="n"):
    with open(source, "rb") as original:
        image = original.read()
    if display is not None:
        image = with_install_bytes(image, display, sound)
    path = os.path.join(folder, name)
    with open(path, "wb") as out:
        out.write(image)
    return path


def run_in_window(folder, commands, cycles, add_cleanup, env=None, timeout=30):
    """Runs the commands in DOSBox on an X server of its own, as run does;
    add_cleanup is given the steps that end both, in the order of their
    starting (run them last first). Returns the server, DOSBox's process and
    its window, once the window is there."""
    x = XServer()
    add_cleanup(x.close)
    process = run(folder, commands, cycles=cycles, env=dict(env or {}, DISPLAY=x.display), wait=False)

    def stop():
        if process.poll() is None:
            process.kill()
        process.wait()
        shutil.rmtree(process.home, True)
    add_cleanup(stop)

    def find():
        found = subprocess.run(["xdotool", "search", "--name", "^DOSBox"], env=x.env,
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None
    return x, process, wait_until("DOSBox's window", find, timeout=timeout)


def mode6_screen(x, window):
    """DOSBox's window sampled back to the CGA's 640 x 200 (it shows mode 6
    at 640 x 400, each line twice), a row of '#' and '.' per line; None
    while the window is smaller than that."""
    picture = x.screenshot(window)
    if not picture or len(picture) < 400 or len(picture[0]) < 640:
        return None
    return ["".join("#" if picture[2 * y][column] > 127 else "." for column in range(640))
            for y in range(200)]
