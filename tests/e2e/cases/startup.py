"""Starting the program: one running program per user; a later start hands over to it."""
import os
import re
import subprocess
import signal
import time

from vmdesk import need, wait_for, xdo


def _stacking(desk):
    """The top-level windows from the bottom up, as the X server stacks them."""
    out = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True, env=desk.env).stdout
    # xwininfo lists them from the top down
    return [int(m, 16) for m in re.findall(r"^\s+(0x[0-9a-f]+)", out, re.M)][::-1]


def _above(desk, a, b):
    order = _stacking(desk)
    return a in order and b in order and order.index(a) > order.index(b)


def test_a_second_start_brings_the_running_program_up_and_writes_nothing(desk):
    need("xmessage", "xwininfo")
    app, win = desk.start_typing("first start")
    settings = desk.home / ".config" / "Velmarine" / "Velmarine.json"
    # another program's window lies over the document window
    other = desk._spawn(["xmessage", "-geometry", "600x400+100+100", "another program"], "xmessage.log")
    owin = int(wait_for(lambda: (xdo(desk, "search", "--onlyvisible", "--class", "Xmessage", check=False).split()
                                 or [None])[0], 10, desc="the other program's window"))
    xdo(desk, "windowraise", owin)
    wait_for(lambda: _above(desk, owin, win.id), 5, desc="the other window to lie on top")

    second = desk.start(wait=False)
    code = second.proc.wait(timeout=30)
    assert code == 0, f"the second start ended with {code}"
    assert not settings.exists(), "the second start wrote the settings"
    wait_for(lambda: _above(desk, win.id, owin), 10, desc="the running program's window to come up")
    assert app.alive and len(app.document_windows()) == 1
    win.screenshot("handed-over.png")

    # A crash leaves its socket behind; the next start runs normally all the same.
    socket = desk.tmp / "run" / "velmarine" / "velmarine.socket"
    assert socket.exists()
    os.kill(app.proc.pid, signal.SIGKILL)
    app.proc.wait(timeout=10)
    third = desk.start()
    assert third.alive and third.document_window()
    third.quit()
    wait_for(lambda: not third.alive, 20, desc="the program to quit")
    assert settings.exists(), "the normal start wrote no settings at quit"
    assert not socket.exists(), "the socket stays after a normal quit"
