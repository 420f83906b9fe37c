"""A whole class on the class server, in headless Chromium: the teacher sets the password
from the set-up address the server prints, logs in, is refused a roster as make refuses it,
types the template in dravimor's page on their own folder and makes a class of three from
it; Ann opens her address in a browser of
her own, runs dravimor in run mode, exports the trials, analyses them in vantor, saves and
hands the file in. The teacher's dashboard shows the mark `kalvemont-class grade` gives for
the same file, and grades.csv, downloaded from the dashboard, is the file grade writes; once
revealed to her, Ann's page shows her process and the report. Then
the server stops while Ann saves: the page keeps the save and says so, and once the server
is started again the file arrives.

  class_server_test.py WEB_FOLDER NATIVE_BIN SCRIPTS [unittest arguments]

WEB_FOLDER holds the built pages, NATIVE_BIN the programs and kalvemont-class built for
Linux, SCRIPTS the key scripts (tests/scripts). Exits with 77 (skipped) when no Chromium is
installed or kalvemont-class has no `serve` command."""

import base64
import csv
import io
import json
import os
import re
import shutil
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from class_server import RUN_TRIALS, SEED, ClassServer, TestPostgresql, require_serve, headless, read, script, tool  # noqa: E402

WEB, BIN, SCRIPTS = None, None, None
ROSTER = "# Coating, class 3B\nAnn Smith\nBen Okafor\nChloé Martin\n"
CLASS_SEED = "2024"
TEACHER, PASSWORD = "Ms Example", "a long enough secret"

# Ann's analysis in vantor of her trials (RUN_TRIALS: loaded, Analyze / Ybar Anova, the line
# left where it is, saved over).
ANALYSE = "<wait 3000>x<wait 100>6<Enter><wait 100>ASMITH.DES<Enter><F9>/ay<Enter><Esc><Esc><F9>/fsASMITH.DES<Enter>y<Enter>"
# The same analysis saved under another name, typed as real keys into a waiting vantor.
SAVE_AS_OFFLINE = ["x", "6", "Enter", *"ASMITH.DES", "Enter", "F9", "/", "f", "s", *"OFFLINE.DES", "Enter"]


class AWholeClass(unittest.TestCase):
    """On a SQLite file; AWholeClassOnPostgresql below runs it all again on PostgreSQL."""

    def database(self):
        return None

    def setUp(self):
        database = self.database()
        self.work = tempfile.mkdtemp(prefix="kalvemont-class-web-")
        self.server = ClassServer(BIN, WEB, self.make_folder("server"), database)
        self.server.start()
        self.browser = cdp.Browser()
        self.pages = []

    def tearDown(self):
        for page in self.pages:
            page.close()
        self.browser.close()
        if self.server.process:
            self.server.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def make_folder(self, name):
        path = os.path.join(self.work, name)
        os.makedirs(path)
        return path

    def open(self, url, context=None):
        page = self.browser.open(url, context=context)
        self.pages.append(page)
        return page

    def wait_until(self, page, expression, timeout=60, what=""):
        """Waits for the expression to be true, also across the page's own navigations."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                if page.evaluate(expression, timeout=30):
                    return
            except cdp.ProtocolError:
                pass  # the page is changing to another
            time.sleep(0.1)
        self.fail(f"{what or expression} did not happen: " + "\n".join(page.console[-20:]))

    def fill(self, page, values):
        for element, value in values.items():
            page.evaluate(f"document.getElementById({json.dumps(element)}).value = {json.dumps(value)}")

    def click_when_ready(self, page, button):
        """Clicks the button once the page's script has made it work."""
        found = f"document.getElementById({json.dumps(button)})"
        self.wait_until(page, f"{found} && !{found}.disabled", what=f"the button {button} working")
        page.evaluate(f"{found}.click()")

    def page_url(self, base, program, keys=None, args=()):
        query = {"seed": SEED}
        if keys is not None:
            query.update(keys=keys, virtual="1")
        if args:
            query["args"] = " ".join(args)
        return base + program + ".html?" + urllib.parse.urlencode(query, quote_via=urllib.parse.quote)

    def expected_results(self):
        """What the teacher's tool gives on this machine for the same template, roster and
        seed, and for Ann's work typed headless: her analysed file and grades.csv."""
        native = self.make_folder("native")
        self.assertEqual(headless(BIN, "dravimor", script(SCRIPTS, "classroom/template_k4.keys"), native), 0)
        with open(os.path.join(native, "roster.txt"), "w", encoding="utf-8") as f:
            f.write(ROSTER)
        tool(BIN, "make", "coating.sim", "roster.txt", "class", "--seed", CLASS_SEED, cwd=native)
        ann = self.make_folder("ann")
        shutil.copy(os.path.join(native, "class", "ASMITH.SIM"), ann)
        self.assertEqual(headless(BIN, "dravimor", RUN_TRIALS, ann, args=("--run",)), 0)
        headless(BIN, "vantor", ANALYSE, ann)
        submissions = self.make_folder("submissions")
        shutil.copy(os.path.join(ann, "ASMITH.DES"), submissions)
        tool(BIN, "grade", "class", submissions, cwd=native)
        return read(os.path.join(ann, "ASMITH.DES")), read(os.path.join(native, "class", "grades.csv"))

    def test_a_class_of_three_from_the_set_up_address_to_grades(self):
        analysed, grades = self.expected_results()
        ann_mark = next(row for row in csv.DictReader(io.StringIO(grades.decode("utf-8-sig"))) if row["name"] == "Ann Smith")["mark"]

        # The teacher: the set-up address, then out and in again through the log-in page.
        teacher = self.open(self.server.setup_address())
        self.fill(teacher, {"name": TEACHER, "password": PASSWORD, "again": PASSWORD})
        self.click_when_ready(teacher, "submit")
        self.wait_until(teacher, f"document.getElementById('teacher-name')?.textContent === {json.dumps(TEACHER)}",
                        what="the dashboard after the set-up")
        self.click_when_ready(teacher, "logout")
        self.wait_until(teacher, "location.pathname === '/teacher/login' && !!document.getElementById('login-form')")
        self.fill(teacher, {"name": TEACHER, "password": PASSWORD})
        self.click_when_ready(teacher, "submit")
        self.wait_until(teacher, f"document.getElementById('teacher-name')?.textContent === {json.dumps(TEACHER)}",
                        what="the dashboard after the log-in")

        # The template, typed in dravimor's page on the teacher's own folder.
        dravimor = self.open(self.page_url(self.server.url + "/teacher/suite/", "dravimor", script(SCRIPTS, "classroom/template_k4.keys")))
        self.assertEqual(dravimor.run_to_end(timeout=120), 0)
        self.assertEqual(dravimor.evaluate("Kalvemont.folder.stateText()"), "")

        # An uploaded template with a roster make refuses: make's words, and no class.
        self.fill(teacher, {"class-name": "Coating 3B", "roster": ROSTER + "Ann Smith\n"})
        teacher.choose_files("#template-file", [os.path.join(self.work, "native", "coating.sim")])
        self.click_when_ready(teacher, "create")
        self.wait_until(teacher, "document.getElementById('create-message').textContent.includes('\"Ann Smith\" is on the roster twice')",
                        what="make's refusal of the roster (" + str(teacher.evaluate(
                            "document.getElementById('create-message').textContent")) + ")")
        self.assertEqual(teacher.evaluate("document.querySelectorAll('#classes tbody tr').length"), 0)

        # A class of three from the template of the teacher's folder.
        teacher.evaluate("document.querySelector('input[name=template-from][value=folder]').click()")
        self.wait_until(teacher, "[...document.querySelectorAll('#template-select option')].some(o => o.value === 'coating.sim')",
                        what="coating.sim offered from the teacher's folder")
        self.fill(teacher, {"class-name": "Coating 3B", "template-select": "coating.sim", "roster": ROSTER,
                            "seed": CLASS_SEED})
        self.click_when_ready(teacher, "create")
        self.wait_until(teacher, "document.querySelectorAll('#students tbody tr').length === 3",
                        what="the class's three students (" + str(teacher.evaluate(
                            "document.getElementById('create-message').textContent")) + ")")
        self.assertIn("seed " + CLASS_SEED, teacher.evaluate("document.getElementById('class-facts').textContent"))
        address = teacher.evaluate("document.querySelector('#students tr[data-student=ASMITH] td.address a').href")
        self.assertRegex(address, "^" + re.escape(self.server.url) + "/s/[A-Za-z0-9_-]{22,}/$")

        # Ann, in a browser of her own: her trials, their analysis, the hand-in.
        ann = self.browser.new_context()
        run = self.open(self.page_url(address, "dravimor", RUN_TRIALS, args=("--run",)), context=ann)
        self.assertEqual(run.run_to_end(timeout=120), 0)
        vantor = self.open(self.page_url(address, "vantor", ANALYSE), context=ann)
        self.assertEqual(vantor.run_to_end(timeout=120), 3)
        self.assertEqual(self.server.get(urllib.parse.urlparse(address).path + "api/files/ASMITH.DES"), analysed)
        vantor.evaluate("document.querySelector('#files-panel tr[data-name=\"ASMITH.DES\"] button.hand-in').click()")
        self.wait_until(vantor, "document.querySelector('#class-panel .answer').textContent.includes('ASMITH.DES was handed in')",
                        what="the hand-in's answer")

        # The teacher sees the mark grade gives, and downloads grades.csv.
        self.wait_until(teacher, f"document.querySelector('#students tr[data-student=ASMITH] td.mark').textContent === {json.dumps(ann_mark)}",
                        what=f"Ann's mark {ann_mark} on the dashboard")
        downloads = self.make_folder("downloads")
        self.browser.allow_downloads(downloads)
        teacher.evaluate("document.getElementById('grades-link').click()")
        downloaded = os.path.join(downloads, "grades.csv")
        deadline = time.monotonic() + 30
        while not os.path.exists(downloaded) and time.monotonic() < deadline:
            time.sleep(0.1)
        # Both name a hand-in by its file name alone: the same bytes.
        self.assertEqual(read(downloaded), grades)

        # Revealed to Ann: her page shows her process and the report on her hand-in.
        teacher.evaluate("[...document.querySelectorAll('#students tr[data-student=ASMITH] button')].find(b => b.textContent === 'Reveal').click()")
        self.wait_until(teacher, "document.querySelector('#students tr[data-student=ASMITH]').textContent.includes('revealed')",
                        what="Ann's row marked revealed")
        later = self.open(self.page_url(address, "vantor"), context=ann)
        later.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
        self.wait_until(later, "!document.querySelector('#class-panel .revealed').hidden", what="the reveal on Ann's page")
        self.assertIn("Report for Ann Smith", later.evaluate("document.querySelector('#class-panel pre.report').textContent"))
        self.assertNotEqual(later.evaluate("document.querySelector('#class-panel pre.model').textContent").strip(), "")

        # The server goes away while Ann saves; it comes back, and so does her file.
        self.assertEqual(self.server.stop(), 0)
        for key in SAVE_AS_OFFLINE:
            later.evaluate("Kalvemont.whenWaitingForInput()", timeout=30)
            if len(key) > 1:
                later.press(name=key)
            else:
                later.press(text=key)
        self.wait_until(later, "document.querySelector('#files-panel .sync').textContent.includes('1 save is kept in this browser')",
                        what="the page saying the save waits")
        self.server.start()
        self.wait_until(later, "document.querySelector('#files-panel .sync').textContent === ''", what="the save sent")
        saved = later.evaluate("btoa(String.fromCharCode(...Module.FS.readFile('/files/OFFLINE.DES')))")
        self.assertEqual(self.server.get(urllib.parse.urlparse(address).path + "api/files/OFFLINE.DES"),
                         base64.b64decode(saved))


class AWholeClassOnPostgresql(AWholeClass):
    def database(self):
        self.postgresql = TestPostgresql()
        if not self.postgresql.url:
            self.skipTest("PostgreSQL: " + self.postgresql.why)
        self.addCleanup(self.postgresql.drop)
        return self.postgresql.url


def main():
    global WEB, BIN, SCRIPTS
    WEB, BIN, SCRIPTS, rest = cdp.test_folders(__doc__)
    require_serve(BIN, "the class walk-through")
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
