"""The real installer in a terminal (tmux), beside a copy of the game: the
terminal handed back on every signal that ends it, single keys again after
it is stopped (Ctrl+Z, SIGTSTP) and brought back with fg, and the game
named as busy while it runs."""

import os
import shutil
import signal
import subprocess
import unittest

from quorvel_play import ENDINGS, Terminal, game_copy, install_bytes, scratch_folder, tmux_socket, wait_until

INSTALLER = os.environ.get("QUORVEL_INSTALL", "")
MENU = "4) to exit, without saving changes"


class InstallerGame(unittest.TestCase):
    def folder_with_game(self):
        folder = scratch_folder(self)
        game_copy(folder, "n", "n")
        shutil.copy(INSTALLER, os.path.join(folder, "install"))
        return folder


class LeavingTheTerminalAsFound(InstallerGame):
    def test_every_signal_that_ends_the_installer(self):
        for name, how, number in ENDINGS:
            with self.subTest(name):
                folder = self.folder_with_game()
                terminal = Terminal(folder, program="./install")
                self.addCleanup(terminal.close)
                terminal.wait_for_text(MENU)
                if isinstance(how, str):
                    terminal.keys(how)
                else:
                    os.kill(terminal.game_pid(), how)
                self.assertEqual(terminal.exit_status(), 128 + number)
                terminal.assert_left_as_found(self)
                self.assertEqual(install_bytes(os.path.join(folder, "QUORVEL.EXE")), "nn")


class WhileTheGamePlays(InstallerGame):
    def test_the_game_is_named_as_in_use_and_left_alone(self):
        folder = self.folder_with_game()
        game_copy(folder, "y", "n")  # the text display, in the terminal below
        terminal = Terminal(folder)
        self.addCleanup(terminal.close)
        terminal.wait_for_text("Press any key to start game")
        run = subprocess.run(["./install"], cwd=folder, input="13", capture_output=True, text=True,
                             timeout=60)
        self.assertEqual((run.returncode, run.stdout),
                         (1, "QUORVEL.EXE is in use: quit the game first\n"))
        self.assertEqual(install_bytes(os.path.join(folder, "QUORVEL.EXE")), "yn")
        terminal.keys("C-c")
        terminal.exit_status()


class StoppedAndContinued(InstallerGame):
    def test_single_keys_again_after_a_stop_and_fg(self):
        for how in ["Ctrl+Z", "SIGTSTP"]:
            with self.subTest(how):
                folder = self.folder_with_game()
                shell = Shell(folder)
                self.addCleanup(shell.close)
                shell.keys("sh -c 'echo $$ > install.pid; exec ./install'", "Enter")
                shell.wait_for_text(MENU)
                pid = int(wait_until("the installer's process id",
                                     lambda: shell.file("install.pid")))
                if how == "Ctrl+Z":
                    shell.keys("C-z")
                else:
                    os.kill(pid, signal.SIGTSTP)
                shell.wait_for_text("Stopped")
                shell.keys("fg", "Enter")
                # No Enter after the key: the menu follows it at once.
                shell.keys("1")
                shell.wait_for_text("currently ascii")
                shell.keys("3")
                shell.wait_for_text("Changes saved")
                self.assertEqual(install_bytes(os.path.join(folder, "QUORVEL.EXE")), "yn")


class Shell(Terminal):
    """An interactive shell with job control in tmux, in folder."""

    def __init__(self, folder):
        self.folder = folder
        self.socket = tmux_socket()
        self.env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", PS1="$ ", HOME=folder)
        self.env.pop("TMUX", None)
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "24", "-s", "game",
                  "-c", folder, "bash --norc --noprofile -i")


if __name__ == "__main__":
    unittest.main()
