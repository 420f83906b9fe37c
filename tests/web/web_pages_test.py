"""The five programs in a real browser (headless Chromium): each page, given the key script
and seed of a headless run and the virtual clock, ends on the very screen the headless run
ends on, colour number for colour number; keys typed as real keyboard events reach the
program as the window's do; and files pass between pages through the shared folder, also
while two pages are open at once, and stay there across a reload; a page never keeps or
writes back an older copy of a file another page saved or removed.

  web_pages_test.py WEB_FOLDER NATIVE_BIN SCRIPTS [unittest arguments]

WEB_FOLDER holds the built pages, NATIVE_BIN the programs built for Linux (the headless runs
to compare with), SCRIPTS the key scripts (tests/scripts). Exits with 77 (skipped) when no
Chromium is installed."""

import base64
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

WEB, BIN, SCRIPTS = None, None, None
SEED = "1"


def script(name):
    with open(os.path.join(SCRIPTS, name), encoding="utf-8") as f:
        return f.read()


def png_colour_numbers(path):
    """(width, height, pixel bytes) of an 8-bit palette PNG: the colour numbers."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.setdefault(kind, []).append(data[pos + 8:pos + 8 + length])
        pos += 12 + length
    width, height, depth, colour_type = struct.unpack(">IIBB", chunks[b"IHDR"][0][:10])
    assert (depth, colour_type) == (8, 3), "an 8-bit palette PNG"
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    rows, previous = [], bytearray(width)
    for y in range(height):
        kind, line = raw[y * (width + 1)], bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            left = line[x - 1] if x else 0
            up, corner = previous[x], previous[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                best = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                line[x] = (line[x] + best) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, b"".join(rows)


def headless_screen(program, keys, folder, args=(), status=3, printer="lpt1.txt", settings=None):
    """The screen a headless run of the program ends on, in `folder`; `settings` as the page's
    address takes them ({"mouse": "1"})."""
    with open(os.path.join(folder, "run.keys"), "w", encoding="utf-8") as f:
        f.write(keys)
    env = dict(os.environ, PCSIM_VIDEO="headless", PCSIM_KEYS="run.keys", PCSIM_SEED=SEED,
               PCSIM_SCREENSHOT="end.png", PCSIM_PRINTER=printer,
               **{"PCSIM_" + name.upper(): value for name, value in (settings or {}).items()})
    run = subprocess.run([os.path.join(BIN, program), *args], cwd=folder, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
    assert run.returncode == status, f"{program}: status {run.returncode}: {run.stderr.decode()[-2000:]}"
    return png_colour_numbers(os.path.join(folder, "end.png"))


def page_url(server, program, keys=None, virtual=True, args=(), settings=None):
    query = {"seed": SEED, **(settings or {})}
    if keys is not None:
        query["keys"] = keys
    if virtual:
        query["virtual"] = "1"
    if args:
        query["args"] = " ".join(args)
    return server.url + program + ".html?" + urllib.parse.urlencode(query, quote_via=urllib.parse.quote)


class PageTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = cdp.StaticServer(WEB)
        cls.browser = cdp.Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="kalvemont-web-")
        self.pages = []

    def tearDown(self):
        for page in self.pages:
            page.close()
        self.folder.cleanup()

    def open(self, url):
        page = self.browser.open(url)
        self.pages.append(page)
        return page

    def type_keys(self, page, keys):
        """Real keyboard events, each once the program waits for input."""
        for key in keys:
            page.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
            if len(key) > 1:
                page.press(name=key)
            else:
                page.press(text=key)

    def assertSameScreen(self, expected, page):
        width, height, pixels = page.framebuffer()
        self.assertEqual((width, height), expected[:2], "the screen's size")
        if pixels == expected[2]:
            return
        differ = [i for i in range(len(pixels)) if pixels[i] != expected[2][i]]
        xs, ys = [i % width for i in differ], [i // width for i in differ]
        shot = os.path.join(tempfile.gettempdir(), f"kalvemont-web-{page.target[:8]}.png")
        page.screenshot(shot)
        self.fail(f"{len(differ)} pixels differ, within x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)} "
                  f"(the page as shown: {shot})")


class SameScreensAsHeadless(PageTestCase):
    """One road of each program, typed from its key script on the virtual clock."""

    # program, key script, exit status (3: the script was used up)
    ROADS = [
        ("vantor", "vantor/typical_road.keys", 3),
        ("dravimor", "dravimor/template_k2.keys", 3),
        ("arbelune", "arbelune/doe_half_fraction_saved.keys", 3),
        ("tolmeric", "tolmeric/one_chart.keys", 3),
        ("ostrane", "ostrane/one_piece.keys", 3),
    ]

    def test_each_page_ends_on_the_headless_screen(self):
        for program, road, status in self.ROADS:
            with self.subTest(program=program, road=road):
                keys = script(road)
                folder = tempfile.mkdtemp(dir=self.folder.name)
                expected = headless_screen(program, keys, folder, status=status)
                page = self.open(page_url(self.server, program, keys))
                self.assertEqual(page.run_to_end(), status)
                self.assertSameScreen(expected, page)

    def test_a_scripts_screenshot_is_the_headless_runs_picture(self):
        # vantor's road takes one (<shot alias.png>): the same colour numbers in the same
        # kind of file, a palette PNG, in the page's folder.
        program, road, status = self.ROADS[0]
        keys = script(road)
        folder = tempfile.mkdtemp(dir=self.folder.name)
        headless_screen(program, keys, folder, status=status)
        page = self.open(page_url(self.server, program, keys))
        self.assertEqual(page.run_to_end(), status)
        shot = os.path.join(folder, "page-alias.png")
        with open(shot, "wb") as f:
            f.write(base64.b64decode(page.evaluate(
                "(() => { const b = Module.FS.readFile('/files/alias.png'); let s = '';"
                " for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode(...b.subarray(i, i + 8192));"
                " return btoa(s); })()")))
        self.assertEqual(png_colour_numbers(shot), png_colour_numbers(os.path.join(folder, "alias.png")))


class RefusedSettings(PageTestCase):
    def test_a_setting_the_layer_refuses_ends_the_page_with_its_message(self):
        page = self.open(self.server.url + "tolmeric.html?seed=ten")
        self.assertEqual(page.run_to_end(timeout=30), 2)
        self.assertIn("PCSIM_SEED must be a whole number", page.evaluate("document.getElementById('messages').textContent"))


class Printouts(PageTestCase):
    def test_a_printout_reaches_the_printer_panel_as_text(self):
        keys = script("vantor/typical_road.keys") + "<F9>/px<wait 100>x"
        headless_screen("vantor", keys, self.folder.name, printer="text:printout.txt")
        with open(os.path.join(self.folder.name, "printout.txt"), encoding="utf-8") as f:
            printed = f.read()
        self.assertIn("Ybar", printed)
        page = self.open(page_url(self.server, "vantor", keys))
        self.assertEqual(page.run_to_end(), 3)
        self.assertEqual(page.evaluate("Kalvemont.printer.printouts"), [printed])


class FilesBetweenPages(PageTestCase):
    """dravimor's pages write a simulation and its design while vantor's page is open; vantor,
    driven by real keyboard events, opens the design, shows what the headless vantor shows,
    and saves a file of its own; nothing is lost, and a reload finds it all."""

    def test_a_design_from_dravimor_opens_in_vantor(self):
        define, export = script("dravimor/define_from_scratch.keys"), script("dravimor/l8_export_three_reps.keys")
        typed = ["x", "6", "Enter", *"widgets.des", "Enter", "F9"]
        saved = ["/", "f", "s", *"road.des", "Enter"]
        vantor_keys = "<wait 3000>x<wait 100>6<Enter><wait 100>widgets.des<Enter><F9>"

        native = self.folder.name
        headless_screen("dravimor", define, native, status=0)
        headless_screen("dravimor", export, native, args=("--run",), status=0)
        expected = headless_screen("vantor", vantor_keys, native)
        headless_screen("vantor", vantor_keys + "/fsroad.des<Enter>", native)

        vantor = self.open(page_url(self.server, "vantor", virtual=False))
        vantor.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
        for keys, args in ((define, ()), (export, ("--run",))):
            dravimor = self.open(page_url(self.server, "dravimor", keys, args=args))
            self.assertEqual(dravimor.run_to_end(), 0)

        self.type_keys(vantor, typed)
        vantor.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
        self.assertSameScreen(expected, vantor)

        self.type_keys(vantor, saved)
        vantor.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
        with open(os.path.join(native, "road.des"), "rb") as f:
            road = f.read()
        stored = vantor.evaluate("Kalvemont.folder.read('road.des').then(d => d && btoa(String.fromCharCode(...d)))")
        self.assertIsNotNone(stored, "vantor's save is in the shared folder")
        self.assertEqual(base64.b64decode(stored), road)

        later = self.open(page_url(self.server, "tolmeric", virtual=False))
        later.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
        names = later.evaluate("Kalvemont.folder.list().then(files => files.map(f => f.name))")
        self.assertEqual(names, ["road.des", "widgets.des", "widgets.sim"])
        copy = later.evaluate("Module.FS.readdir('/files').filter(n => !n.startsWith('.')).sort()")
        self.assertEqual(copy, ["road.des", "widgets.des", "widgets.sim"])


class FolderKeptUpToDate(PageTestCase):
    """Two pages open at once share the folder: what one page saves or removes is what the
    other finds when it next opens, looks for or lists a file, and no page's older copy ever
    goes back to the storage. The pages' saves and removals take the layer's own steps (the
    folder brought up to date, the program's file written or removed, the storage told)."""

    OPEN_DESIGN = ["x", "6", "Enter", *"widgets.des", "Enter", "F9"]
    OPEN_DESIGN_KEYS = "<wait 3000>x<wait 100>6<Enter><wait 100>widgets.des<Enter><F9>"

    def setUp(self):
        super().setUp()
        self.browser = cdp.Browser()  # a fresh profile: each case starts with an empty folder

    def tearDown(self):
        super().tearDown()
        self.browser.close()

    def design(self, name):
        with open(os.path.join(SCRIPTS, "vantor", name), "rb") as f:
            return f.read()

    def waiting_page(self, program):
        page = self.open(page_url(self.server, program, virtual=False))
        page.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
        return page

    def save(self, page, name, data):
        encoded = base64.b64encode(data).decode()
        page.evaluate(f"""(async () => {{
            const path = '/files/{name}';
            await Kalvemont.folder.refresh();
            Module.FS.writeFile(path, Uint8Array.from(atob('{encoded}'), (c) => c.charCodeAt(0)));
            await Kalvemont.folder.keep(path);
        }})()""")

    def remove(self, page, name):
        page.evaluate(f"""(async () => {{
            const path = '/files/{name}';
            await Kalvemont.folder.refresh();
            Module.FS.unlink(path);
            await Kalvemont.folder.forget(path);
        }})()""")

    def stored(self, page, name):
        data = page.evaluate(f"Kalvemont.folder.read('{name}').then(d => d && btoa(String.fromCharCode(...d)))")
        return None if data is None else base64.b64decode(data)

    def stored_names(self, page):
        return page.evaluate("Kalvemont.folder.list().then(files => files.map(f => f.name))")

    def copy(self, page, name):
        data = page.evaluate(f"btoa(String.fromCharCode(...Module.FS.readFile('/files/{name}')))")
        return base64.b64decode(data)

    def copy_names(self, page):
        return page.evaluate("Module.FS.readdir('/files').filter(n => !n.startsWith('.')).sort()")

    def test_a_file_saved_on_another_page_replaces_this_pages_older_copy(self):
        old, new = self.design("dravimor_k3.des"), self.design("dravimor_k5.des")
        with open(os.path.join(self.folder.name, "widgets.des"), "wb") as f:
            f.write(new)
        expected = headless_screen("vantor", self.OPEN_DESIGN_KEYS, self.folder.name)

        other = self.waiting_page("tolmeric")
        self.save(other, "widgets.des", old)
        vantor = self.waiting_page("vantor")
        self.assertEqual(self.copy(vantor, "widgets.des"), old, "vantor's page starts with the first version")

        self.save(other, "widgets.des", new)
        self.save(vantor, "notes.des", b"vantor's own")
        self.assertEqual(self.stored(other, "widgets.des"), new,
                         "a save of another file keeps the other page's version")
        vantor.evaluate("Kalvemont.folder.refresh()")
        self.assertEqual(self.stored(other, "widgets.des"), new, "a refresh keeps the other page's version")
        self.assertEqual(self.copy(vantor, "widgets.des"), new)

        self.type_keys(vantor, self.OPEN_DESIGN)
        vantor.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
        self.assertSameScreen(expected, vantor)
        self.assertEqual(self.stored_names(other), ["notes.des", "widgets.des"])

    def test_a_file_removed_on_one_page_is_gone_for_the_other_pages(self):
        kept, notes = self.design("dravimor_k5.des"), b"vantor's own"
        for name, data in (("kept.des", kept), ("notes.des", notes)):
            with open(os.path.join(self.folder.name, name), "wb") as f:
                f.write(data)
        # The load screen lists the other two designs and finds no widgets.des.
        expected = headless_screen("vantor", self.OPEN_DESIGN_KEYS, self.folder.name)

        other = self.waiting_page("tolmeric")
        self.save(other, "widgets.des", self.design("dravimor_k3.des"))
        self.save(other, "kept.des", kept)
        vantor = self.waiting_page("vantor")
        self.assertEqual(self.copy_names(vantor), ["kept.des", "widgets.des"])

        self.remove(other, "widgets.des")
        self.assertIsNone(self.stored(other, "widgets.des"))
        self.save(other, "notes.des", notes)
        self.assertEqual(self.stored_names(vantor), ["kept.des", "notes.des"])

        # vantor's page still holds the file: its program's listing and load bring the copy
        # up to date first.
        self.type_keys(vantor, self.OPEN_DESIGN)
        vantor.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
        self.assertSameScreen(expected, vantor)
        self.assertEqual(self.copy_names(vantor), ["kept.des", "notes.des"])

        # Neither a save nor a refresh on a page that held the file brings it back.
        self.save(vantor, "later.des", notes)
        vantor.evaluate("Kalvemont.folder.refresh()")
        self.assertEqual(self.stored_names(other), ["kept.des", "later.des", "notes.des"])
        other.evaluate("Kalvemont.folder.refresh()")
        self.assertEqual(self.copy_names(other), ["kept.des", "later.des", "notes.des"])


class UnreadScriptEvents(PageTestCase):
    """A script whose next event the program does not take (a key while arbelune waits for
    the mouse button's release) ends the run by the idle limit, as headless does."""

    def test_a_key_the_program_does_not_read_ends_the_run_as_headless(self):
        keys, settings = "<press 581 146>x", {"mouse": "1", "idle_ms": "3000"}
        expected = headless_screen("arbelune", keys, self.folder.name, settings=settings)
        page = self.open(page_url(self.server, "arbelune", keys, settings=settings))
        self.assertEqual(page.run_to_end(timeout=60), 3)
        self.assertSameScreen(expected, page)


def main():
    global WEB, BIN, SCRIPTS
    WEB, BIN, SCRIPTS, rest = cdp.test_folders(__doc__)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
