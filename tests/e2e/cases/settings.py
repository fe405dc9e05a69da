"""The settings file as the program leaves it: what is no settings is kept beside, a huge file is not read."""
import json
import time

from vmdesk import menu, need, new_window, wait_for


def _settings_folder(desk):
    folder = desk.home / ".config" / "Velmarine"
    folder.mkdir(parents=True, exist_ok=True)
    return folder


def _written_settings_are_valid(folder):
    text = (folder / "Velmarine.json").read_bytes()
    data = json.loads(text.decode("utf-8"))   # valid UTF-8 JSON, or this raises
    assert data["sysWindowWidth"] == 909 and data["zoomValue"] == 1.0, data
    return data


def test_a_malformed_settings_file_is_kept_as_bad_when_quitting_writes_a_new_one(desk):
    folder = _settings_folder(desk)
    old = b'{"FindFlag":true,"sysFontName":"\xff\xfe broken'
    (folder / "Velmarine.json").write_bytes(old)
    app = desk.start()
    app.quit()
    wait_for(lambda: not app.alive, 10, desc="the program to quit")
    assert (folder / "Velmarine.json.bad").read_bytes() == old
    _written_settings_are_valid(folder)


def test_a_huge_settings_file_is_not_read_the_user_is_told_and_quitting_is_quick(desk):
    folder = _settings_folder(desk)
    huge = folder / "Velmarine.json"
    huge.write_text('{"sysFontName":"' + "x" * (26 * 1024 * 1024) + '","zoomValue":2.0}')
    size = huge.stat().st_size
    app = desk.start(wait=False)
    # the message comes before the document window; Return answers it
    box = wait_for(lambda: next((w for w in app.windows() if w.geometry[2] >= 150), None), 20,
                   desc="the message about the settings file")
    box.screenshot("message.png")
    box.focus()
    app.key("Return")
    app.document_window(timeout=20)
    started = time.monotonic()
    app.quit(timeout=30)
    wait_for(lambda: not app.alive, 30, desc="the program to quit")
    assert time.monotonic() - started < 10, "quitting took too long"
    assert (folder / "Velmarine.json.bad").stat().st_size == size
    data = _written_settings_are_valid(folder)
    assert data["sysFontName"] != "x" * 10, "the huge value was read"


def test_a_5_mb_copy_never_costs_the_other_settings(desk):
    need("xclip")
    stored = {"bookTitles": ["小説", "B", "C", "D", "E", "F", "G", "H", "I", "J"], "selectVoice": "Otoya",
              "zoomValue": 1.5, "RecentOpenFile": [str(desk.home / "memo.rtf")], "RecentOpenTitle": ["memo"]}
    app = desk.start(settings=stored)
    win = app.document_window()
    win.focus()
    big = desk.tmp / "big.txt"
    big.write_text("x" * (5 * 1024 * 1024))
    with open(big, "rb") as f:
        # xclip keeps the selection while it runs; the desk ends it with the rest
        desk._spawn(["xclip", "-quiet", "-selection", "clipboard", "-i"], "xclip.log", stdin=f)
    # the window's clipboard timer takes it into the history, shown cut in the menu
    menu(app, "コピー履歴")
    entry = app.find_accessible(role="menu item", name=r"^x{10}", timeout=15)
    win.screenshot("history.png")
    app.key("Escape")
    app.quit(timeout=30)
    wait_for(lambda: not app.alive, 30, desc="the program to quit")
    folder = desk.home / ".config" / "Velmarine"
    size = (folder / "Velmarine.json").stat().st_size
    assert size < 4 * 1024 * 1024, f"the settings file is {size} bytes, over the read limit"

    # the next start reads everything back: no message, nothing kept as .bad
    app = desk.start()
    app.quit()
    wait_for(lambda: not app.alive, 30, desc="the program to quit")
    assert not (folder / "Velmarine.json.bad").exists()
    data = json.loads((folder / "Velmarine.json").read_text(encoding="utf-8"))
    for key, value in stored.items():
        assert data[key] == value, (key, data[key])
    assert all(len(t) < 1024 * 1024 for t in data["ClipBordTexts"])
