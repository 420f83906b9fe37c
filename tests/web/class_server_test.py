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
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

WEB, BIN, SCRIPTS = None, None, None
SEED = "1"
ROSTER = "# Coating, class 3B\nAnn Smith\nBen Okafor\nChloé Martin\n"
CLASS_SEED = "2024"
TEACHER, PASSWORD = "Ms Example", "a long enough secret"

# Ann's trials in dravimor's run mode (the L8, three replications, exported), and their
# analysis in vantor (loaded, Analyze / Ybar Anova, the line left where it is, saved over).
RUN_TRIALS = "<wait 7000>ASMITH.SIM<Enter><Space>2<Enter>YASMITH.DES<Enter>3<Enter><Space>N<Enter>5<Enter>"
ANALYSE = "<wait 3000>x<wait 100>6<Enter><wait 100>ASMITH.DES<Enter><F9>/ay<Enter><Esc><Esc><F9>/fsASMITH.DES<Enter>y<Enter>"
# The same analysis saved under another name, typed as real keys into a waiting vantor.
SAVE_AS_OFFLINE = ["x", "6", "Enter", *"ASMITH.DES", "Enter", "F9", "/", "f", "s", *"OFFLINE.DES", "Enter"]


def script(name):
    with open(os.path.join(SCRIPTS, name), encoding="utf-8") as f:
        return f.read()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def headless(program, keys, folder, args=()):
    with open(os.path.join(folder, "run.keys"), "w", encoding="utf-8") as f:
        f.write(keys)
    env = dict(os.environ, PCSIM_VIDEO="headless", PCSIM_KEYS="run.keys", PCSIM_SEED=SEED, PCSIM_PRINTER="lpt1.txt")
    return subprocess.run([os.path.join(BIN, program), *args], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, timeout=120).returncode


def tool(*args, cwd):
    run = subprocess.run([os.path.join(BIN, "kalvemont-class"), *args], cwd=cwd, capture_output=True, text=True,
                         timeout=120)
    assert run.returncode == 0, f"kalvemont-class {' '.join(args)}: {run.stderr}"
    return run.stdout


def has_serve():
    """Whether the tool's usage (its own, or its serve command's) names `kalvemont-class serve`."""
    said = ""
    for args in (["--help"], ["serve", "--help"]):
        run = subprocess.run([os.path.join(BIN, "kalvemont-class"), *args], capture_output=True, text=True, timeout=30)
        said += run.stdout + run.stderr
    return "kalvemont-class serve" in said


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ClassServer:
    """kalvemont-class serve on a port of loopback, its database in `folder` (or the one
    `database` names); it can be stopped (SIGTERM) and started again on the same port and
    database."""

    def __init__(self, folder, database=None):
        self.folder = folder
        self.database = database or "sqlite:" + os.path.join(folder, "class.db")
        self.port = free_port()
        self.url = f"http://127.0.0.1:{self.port}"
        self.process = None

    def start(self, timeout=60):
        self.lines = []
        self.process = subprocess.Popen(
            [os.path.join(BIN, "kalvemont-class"), "serve", "--listen", f"127.0.0.1:{self.port}",
             "--database", self.database, "--web", WEB],
            cwd=self.folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        threading.Thread(target=self.read_output, args=(self.process.stdout, self.lines), daemon=True).start()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            assert self.process.poll() is None, "the server ended: " + "".join(self.lines)
            try:
                urllib.request.urlopen(self.url + "/", timeout=5).close()
                return
            except OSError:
                time.sleep(0.1)
        raise AssertionError("the server did not answer: " + "".join(self.lines))

    @staticmethod
    def read_output(stream, lines):
        for line in stream:
            lines.append(line)

    def setup_address(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in self.lines:
                found = re.search(r"http://\S+/setup/[A-Za-z0-9_-]+", line)
                if found:
                    return found.group(0)
            time.sleep(0.05)
        raise AssertionError("no set-up address printed: " + "".join(self.lines))

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        status = self.process.wait(timeout=60)
        self.process.stdout.close()
        self.process = None
        return status

    def get(self, path):
        with urllib.request.urlopen(self.url + path, timeout=30) as answer:
            return answer.read()


class TestPostgresql:
    """A new database on the throwaway PostgreSQL cluster of the tests (the ctest fixture's,
    named by KALVEMONT_TEST_POSTGRESQL), dropped again; `why` says why there is none."""

    def __init__(self):
        self.url, self.why = None, None
        state_file = os.environ.get("KALVEMONT_TEST_POSTGRESQL")
        state = {}
        if state_file and os.path.exists(state_file):
            with open(state_file, encoding="utf-8") as f:
                state = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        if "conninfo" not in state:
            self.why = state.get("skip", "no test cluster: run the tests through ctest, whose fixture starts one")
            return
        self.psql = os.path.join(state["bin"], "psql")
        self.admin = state["conninfo"]
        self.name = f"kalvemont_web_{os.getpid()}"
        self.command(f"CREATE DATABASE {self.name}")
        self.url = f"host={state['folder']} user=postgres dbname={self.name}"

    def command(self, sql):
        subprocess.run([self.psql, self.admin, "-q", "-c", sql], check=True, stdout=subprocess.DEVNULL)

    def drop(self):
        if self.url:
            self.command(f"DROP DATABASE IF EXISTS {self.name} WITH (FORCE)")


class AWholeClass(unittest.TestCase):
    """On a SQLite file; AWholeClassOnPostgresql below runs it all again on PostgreSQL."""

    def database(self):
        return None

    def setUp(self):
        database = self.database()
        self.work = tempfile.mkdtemp(prefix="kalvemont-class-web-")
        self.server = ClassServer(self.make_folder("server"), database)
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

    def run_to_end(self, page, timeout=120):
        status = page.evaluate(f"Promise.race([Kalvemont.whenEnded(), new Promise(r => setTimeout(() => r('timeout'), {timeout * 1000}))])",
                               timeout=timeout + 5)
        self.assertNotEqual(status, "timeout", "the page's run did not end: " + "\n".join(page.console[-20:]))
        return status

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
        self.assertEqual(headless("dravimor", script("classroom/template_k4.keys"), native), 0)
        with open(os.path.join(native, "roster.txt"), "w", encoding="utf-8") as f:
            f.write(ROSTER)
        tool("make", "coating.sim", "roster.txt", "class", "--seed", CLASS_SEED, cwd=native)
        ann = self.make_folder("ann")
        shutil.copy(os.path.join(native, "class", "ASMITH.SIM"), ann)
        self.assertEqual(headless("dravimor", RUN_TRIALS, ann, args=("--run",)), 0)
        headless("vantor", ANALYSE, ann)
        submissions = self.make_folder("submissions")
        shutil.copy(os.path.join(ann, "ASMITH.DES"), submissions)
        tool("grade", "class", submissions, cwd=native)
        return read(os.path.join(ann, "ASMITH.DES")), read(os.path.join(native, "class", "grades.csv"))

    @staticmethod
    def grades_without_file(data):
        """grades.csv's rows, but for where each hand-in was read from (grade names the
        submission's path, the server its own)."""
        rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))
        column = rows[0].index("file")
        for row in rows[1:]:
            if row[column]:
                row[column] = os.path.basename(row[column].replace("\\", "/"))
        return rows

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
        dravimor = self.open(self.page_url(self.server.url + "/teacher/suite/", "dravimor", script("classroom/template_k4.keys")))
        self.assertEqual(self.run_to_end(dravimor), 0)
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
        self.assertEqual(self.run_to_end(run), 0)
        vantor = self.open(self.page_url(address, "vantor", ANALYSE), context=ann)
        self.assertEqual(self.run_to_end(vantor), 3)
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
        self.assertEqual(self.grades_without_file(read(downloaded)), self.grades_without_file(grades))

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
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    WEB, BIN, SCRIPTS = (os.path.abspath(a) for a in sys.argv[1:4])
    if not cdp.find_chromium():
        print("Chromium is not installed: the browser tests are skipped.")
        sys.exit(77)
    if not has_serve():
        print("This kalvemont-class has no serve command (no class server built): the class walk-through is skipped.")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)


if __name__ == "__main__":
    main()
