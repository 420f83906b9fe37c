"""The pages on a class server's student address (headless Chromium, against a stand-in of
the server's student routes): the folder is the server's, each save names the version it
replaced, a save over a newer version is kept beside it as NAME~K with a word on the page,
saves made while the server is away are kept in the browser and sent once it is back, and a
design file is handed in from the Files panel with the server's answer shown.

  server_folder_test.py WEB_FOLDER [unittest arguments]

Exits with 77 (skipped) when no Chromium is installed."""

import base64
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import student_api_stub  # noqa: E402

WEB = None


class StudentPage(unittest.TestCase):
    def setUp(self):
        self.stub = student_api_stub.StudentStub(WEB)
        self.browser = cdp.Browser()  # a fresh profile: no copy of the folder yet

    def tearDown(self):
        self.browser.close()
        self.stub.close()

    def server_files(self):
        with self.stub.folder.lock:
            return dict(self.stub.folder.files)

    def open_page(self, program="tolmeric"):
        page = self.browser.open(self.stub.url + program + ".html")
        page.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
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

    def test_the_folder_is_the_servers_and_each_save_names_the_version_it_replaced(self):
        self.stub.folder.files["ASMITH.SIM"] = (1, b"the student's simulation")
        page = self.open_page()
        self.assertEqual(self.copy_names(page), ["ASMITH.SIM"])
        self.assertEqual(self.copy(page, "ASMITH.SIM"), b"the student's simulation")
        self.assertIn("Your folder on the class server", self.panel_text(page, "#files-panel"))

        for data, version in ((b"first", 1), (b"second", 2)):
            self.save(page, "ASMITH.DES", data)
            self.assertEqual(self.server_files()["ASMITH.DES"], (version, data))
        self.remove(page, "ASMITH.DES")
        self.assertNotIn("ASMITH.DES", self.server_files())
        self.assertEqual(self.panel_text(page, "#files-panel .sync"), "")

    def test_a_save_over_a_newer_version_is_kept_beside_it_with_a_word(self):
        self.stub.folder.files["NOTES.DES"] = (1, b"read by this page")
        page = self.open_page()
        self.save(page, "NOTES.DES", b"this page's work",
                  meanwhile=lambda: self.stub.folder.put("NOTES.DES", b"saved on another device", 1))
        self.assertEqual(self.server_files()["NOTES.DES"], (2, b"saved on another device"))
        self.assertEqual(self.server_files()["NOTES~1.DES"], (1, b"this page's work"))
        page.wait_for("document.querySelector('#files-panel .sync').textContent.includes('kept as NOTES~1.DES')", timeout=10)

        page.evaluate("Kalvemont.folder.refresh()")
        self.assertEqual(self.copy(page, "NOTES.DES"), b"saved on another device")
        self.assertEqual(self.copy(page, "NOTES~1.DES"), b"this page's work")

    def test_saves_made_while_the_server_is_away_are_sent_when_it_is_back(self):
        page = self.open_page()
        self.stub.stop()
        self.save(page, "LATER.DES", b"work done offline")
        state = "document.querySelector('#files-panel .sync').textContent"
        self.assertTrue(page.wait_for(f"{state}.includes('1 save is kept in this browser')", timeout=10),
                        self.panel_text(page, "#files-panel"))
        stored = page.evaluate("Kalvemont.folder.read('LATER.DES').then(d => d && btoa(String.fromCharCode(...d)))")
        self.assertEqual(base64.b64decode(stored), b"work done offline")

        self.stub.start()
        self.assertTrue(page.wait_for(f"{state} === ''", timeout=30), self.panel_text(page, "#files-panel"))
        self.assertEqual(self.server_files()["LATER.DES"], (1, b"work done offline"))

    def test_a_design_file_is_handed_in_from_the_files_panel(self):
        self.stub.folder.files["ASMITH.DES"] = (1, b"a design")
        self.stub.folder.files["ASMITH.SIM"] = (1, b"a simulation")
        self.stub.folder.refused_handin["ASMITH.SIM"] = "it is a simulation file"
        page = self.open_page()
        answer = "#class-panel .answer"
        cases = [("ASMITH.DES", "ASMITH.DES was handed in"), ("ASMITH.SIM", "ASMITH.SIM is not a design file: it is a simulation file")]
        for name, said in cases:
            with self.subTest(name=name):
                page.wait_for(f"document.querySelector('#files-panel tr[data-name=\"{name}\"] button.hand-in')", timeout=10)
                page.evaluate(f"document.querySelector('#files-panel tr[data-name=\"{name}\"] button.hand-in').click()")
                self.assertTrue(page.wait_for(f"document.querySelector('{answer}').textContent.includes('{said}')", timeout=10),
                                self.panel_text(page, answer))
        self.assertEqual([h["file"] for h in self.stub.folder.handins], ["ASMITH.DES"])
        self.assertIn("ASMITH.DES", self.panel_text(page, "#class-panel ol"))
        self.assertIn("this one counts", self.panel_text(page, "#class-panel ol"))


def main():
    global WEB
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    WEB = os.path.abspath(sys.argv[1])
    if not cdp.find_chromium():
        print("Chromium is not installed: the browser tests are skipped.")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]], verbosity=2)


if __name__ == "__main__":
    main()
