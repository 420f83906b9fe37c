"""The pages on a student's address of `kalvemont-class serve` (headless Chromium, the server
on loopback with a database of its own for each case): the folder is the server's, each save
names the version it replaced, a save over a newer version is kept beside it as NAME~K with a
word on the page, saves made while the server is stopped are kept in the browser and sent once
it is started again, and a design file is handed in from the Files panel with the server's
answer shown.

  server_folder_test.py WEB_FOLDER NATIVE_BIN SCRIPTS [unittest arguments]

WEB_FOLDER holds the built pages, NATIVE_BIN the programs and kalvemont-class built for
Linux, SCRIPTS the key scripts (tests/scripts). Exits with 77 (skipped) when no Chromium is
installed or kalvemont-class has no `serve` command."""

import base64
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from class_server import RUN_TRIALS, ClassServer, Student, Teacher, require_serve, headless, read, script  # noqa: E402

WEB, BIN, SCRIPTS = None, None, None
PASSWORD = "a long enough secret"


class StudentPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        """The template the classes are made from, typed in the native dravimor once."""
        cls.work = tempfile.mkdtemp(prefix="kalvemont-server-folder-")
        template = os.path.join(cls.work, "template")
        os.makedirs(template)
        assert headless(BIN, "dravimor", script(SCRIPTS, "classroom/template_k4.keys"), template) == 0
        cls.template = read(os.path.join(template, "coating.sim"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        # A server and a database of the case's own, the teacher's account, a class of one.
        self.folder = tempfile.mkdtemp(prefix="case-", dir=self.work)
        self.server = ClassServer(BIN, WEB, self.folder)
        self.addCleanup(self.server.close)
        self.server.start()
        teacher = Teacher(self.server, "Ms Example", PASSWORD)
        self.address = teacher.student_addresses("Coating 3B", self.template, "Ann Smith\n", "2024")["ASMITH"]
        self.student = Student(self.address)
        self.browser = cdp.Browser()  # a fresh profile: no copy of the folder yet
        self.addCleanup(self.browser.close)

    def open_page(self, program="tolmeric"):
        page = self.browser.open(self.address + program + ".html")
        page.evaluate("Kalvemont.whenWaitingForInput()", timeout=60)
        return page

    # The program's own steps: the folder read afresh, the file written, the folder told.
    def save(self, page, name, data, meanwhile=lambda: None):
        """`meanwhile` runs between the program's reading the folder and its writing."""
        encoded = base64.b64encode(data).decode()
        page.evaluate("Kalvemont.folder.refresh()")
        meanwhile()
        page.evaluate(f"""(async () => {{
            Module.FS.writeFile('/files/{name}', Uint8Array.from(atob('{encoded}'), (c) => c.charCodeAt(0)));
            await Kalvemont.folder.keep('/files/{name}');
        }})()""")

    def remove(self, page, name):
        page.evaluate(f"""(async () => {{
            await Kalvemont.folder.refresh();
            Module.FS.unlink('/files/{name}');
            await Kalvemont.folder.forget('/files/{name}');
        }})()""")

    def copy(self, page, name):
        return base64.b64decode(page.evaluate(f"btoa(String.fromCharCode(...Module.FS.readFile('/files/{name}')))"))

    def copy_names(self, page):
        return page.evaluate("Module.FS.readdir('/files').filter(n => !n.startsWith('.')).sort()")

    def panel_text(self, page, selector):
        return page.evaluate(f"document.querySelector('{selector}').textContent")

    def wait_for(self, page, expression, what, timeout=30):
        """Waits for the expression to be true; else fails saying what the panels show."""
        if not page.wait_for(expression, timeout=timeout):
            panels = " / ".join(self.panel_text(page, p) for p in ("#files-panel", "#class-panel"))
            self.fail(f"{what} did not happen: {panels}")

    def test_the_folder_is_the_servers_and_each_save_names_the_version_it_replaced(self):
        simulation = self.student.files()["ASMITH.SIM"][1]
        page = self.open_page()
        self.assertEqual(self.copy_names(page), ["ASMITH.SIM"])
        self.assertEqual(self.copy(page, "ASMITH.SIM"), simulation)
        self.assertIn("Your folder on the class server", self.panel_text(page, "#files-panel"))

        for data, version in ((b"first", 1), (b"second", 2)):
            self.save(page, "ASMITH.DES", data)
            self.assertEqual(self.student.files()["ASMITH.DES"], (version, data))
        self.remove(page, "ASMITH.DES")
        self.assertNotIn("ASMITH.DES", self.student.files())
        self.assertEqual(self.panel_text(page, "#files-panel .sync"), "")

    def test_a_save_over_a_newer_version_is_kept_beside_it_with_a_word(self):
        self.student.put("NOTES.DES", b"read by this page", 0)
        page = self.open_page()
        # Another device, which read version 1 as this page did, saves first.
        self.save(page, "NOTES.DES", b"this page's work",
                  meanwhile=lambda: self.student.put("NOTES.DES", b"saved on another device", 1))
        self.assertEqual(self.student.files()["NOTES.DES"], (2, b"saved on another device"))
        self.assertEqual(self.student.files()["NOTES~1.DES"], (1, b"this page's work"))
        self.wait_for(page, "document.querySelector('#files-panel .sync').textContent.includes('kept as NOTES~1.DES')",
                      "the word on the save kept beside")

        page.evaluate("Kalvemont.folder.refresh()")
        self.assertEqual(self.copy(page, "NOTES.DES"), b"saved on another device")
        self.assertEqual(self.copy(page, "NOTES~1.DES"), b"this page's work")

    def test_saves_made_while_the_server_is_away_are_sent_when_it_is_back(self):
        page = self.open_page()
        self.assertEqual(self.server.stop(), 0)
        self.save(page, "LATER.DES", b"work done offline")
        state = "document.querySelector('#files-panel .sync').textContent"
        self.wait_for(page, f"{state}.includes('1 save is kept in this browser')", "the page saying the save waits")
        stored = page.evaluate("Kalvemont.folder.read('LATER.DES').then(d => d && btoa(String.fromCharCode(...d)))")
        self.assertEqual(base64.b64decode(stored), b"work done offline")

        # The same database on the same port: the page's retries reach it.
        self.server.start()
        self.wait_for(page, f"{state} === ''", "the save sent", timeout=60)
        self.assertEqual(self.student.files()["LATER.DES"], (1, b"work done offline"))

    def test_a_design_file_is_handed_in_from_the_files_panel(self):
        # Ann's trials, run in the native dravimor on the simulation of her folder.
        trials = tempfile.mkdtemp(prefix="trials-", dir=self.work)
        with open(os.path.join(trials, "ASMITH.SIM"), "wb") as f:
            f.write(self.student.files()["ASMITH.SIM"][1])
        self.assertEqual(headless(BIN, "dravimor", RUN_TRIALS, trials, args=("--run",)), 0)
        self.student.put("ASMITH.DES", read(os.path.join(trials, "ASMITH.DES")), 0)

        page = self.open_page()
        answer = "#class-panel .answer"
        cases = [("ASMITH.DES", "ASMITH.DES was handed in"),
                 ("ASMITH.SIM", "ASMITH.SIM is not a design file: damaged, or another program's")]
        for name, said in cases:
            with self.subTest(name=name):
                button = f"document.querySelector('#files-panel tr[data-name=\"{name}\"] button.hand-in')"
                self.wait_for(page, f"!!{button}", f"the hand-in button of {name}")
                page.evaluate(f"{button}.click()")
                self.wait_for(page, f"document.querySelector('{answer}').textContent.includes({said!r})",
                              f"the server's answer to handing in {name}")
        self.assertEqual([h["file"] for h in self.student.status()["handins"]], ["ASMITH.DES"])
        self.wait_for(page, "document.querySelector('#class-panel ol').textContent.includes('ASMITH.DES')",
                      "the hand-in listed")
        self.assertIn("this one counts", self.panel_text(page, "#class-panel ol"))


def main():
    global WEB, BIN, SCRIPTS
    WEB, BIN, SCRIPTS, rest = cdp.test_folders(__doc__)
    require_serve(BIN, "the server-folder test")
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
