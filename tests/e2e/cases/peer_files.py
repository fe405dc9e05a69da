"""Files other programs wrote, opened in Velmarine as a user opens them."""
import re

from vmdesk import Peers, file_dialog, need, wait_for

_HTML = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>From LibreOffice</title></head><body>
<p>Plain x<sup>superword</sup> <span style="text-transform:uppercase">capsword</span>
<span lang="ja" style="font-family:'Noto Sans CJK JP'">日本語の文</span> “quoted”</p>
<ul><li>bulletone</li><li>bullettwo</li></ul>
<p>Body text<a class="sdfootnoteanc" name="sdfootnote1anc" href="#sdfootnote1sym"><sup>1</sup></a> goes on.</p>
<div id="sdfootnote1"><p><a class="sdfootnotesym" name="sdfootnote1sym" href="#sdfootnote1anc">1</a>Footnote words here.</p></div>
</body></html>
"""


def test_rtf_written_by_libreoffice_opens_with_its_text_and_footnote(desk):
    need("soffice")
    html = desk.home / "peer.html"
    html.write_text(_HTML, encoding="utf-8")
    Peers(desk).soffice(html, "rtf:Rich Text Format")
    rtf = desk.tmp / "soffice-out" / "peer.rtf"
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), rtf)
    wait_for(lambda: win.name.startswith("peer"), 10, desc="the window to show the opened file")
    win.screenshot("opened.png")
    # What the window holds, as the program saves it for others to read.
    out = desk.home / "opened.txt"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), out)
    wait_for(lambda: out.exists() and out.stat().st_size > 0, 10, desc=f"{out} to be written")
    text = out.read_text(encoding="utf-8")
    for words in ("superword", "capsword", "日本語の文", "“quoted”", "bulletone", "Body text1 goes on.",
                  "1 Footnote words here."):
        assert words in text, f"{words!r} is not in the opened document: {text!r}"
    assert "HYPERLINK" not in text and "\ufffd" not in text
    assert text.index("1 Footnote words here.") > text.index("goes on."), "the footnote is not after the body"
    assert app.alive


def test_rtf_written_by_libreoffice_keeps_its_text_size_when_saved_again(desk):
    # LibreOffice writes no size for 12-point text: it is not the window's 14 points.
    need("soffice")
    html = desk.home / "sized.html"
    html.write_text('<html><head><meta charset="utf-8"></head><body><p>Twelve words '
                    '<span style="font-size:20pt">Twenty</span></p></body></html>', encoding="utf-8")
    peers = Peers(desk)
    peers.soffice(html, "rtf:Rich Text Format")
    rtf = desk.tmp / "soffice-out" / "sized.rtf"
    app = desk.start()
    win = app.document_window()
    file_dialog(app, lambda: app.key("ctrl+o"), rtf)
    wait_for(lambda: win.name.startswith("sized"), 10, desc="the window to show the opened file")
    attrs = str(app.editor().queryText().getAttributes(0)[0]).replace(" ", "")
    assert "size:12" in attrs, f"the text is not shown at 12 points: {attrs}"
    out = desk.home / "again.rtf"
    file_dialog(app, lambda: app.key("ctrl+shift+s"), out)
    wait_for(lambda: out.exists() and out.stat().st_size > 0, 10, desc=f"{out} to be written")
    back = peers.soffice(out, "html")
    sizes = re.findall(r'font-size: ?(\d+)pt[^>]*>\s*(?:<[^>]+>\s*)*(Twelve|Twenty)', back)
    assert ("12", "Twelve") in sizes and ("20", "Twenty") in sizes, f"LibreOffice reads other sizes: {sizes}"
    assert app.alive
