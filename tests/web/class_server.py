"""`kalvemont-class serve` as the browser tests start it: on a free port of loopback, its
SQLite database and key file in a folder of the test's, stopped (SIGTERM) and started again
on the same port and database; the first teacher set up through the address it prints, and
the teacher's and a student's API spoken as the pages speak them. Also the programs of the
native build run headless, for the files a user would make with them."""

import base64
import json
import os
import re
import signal
import socket
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.request

SEED = "1"
# Ann Smith's trials in dravimor's run mode on her ASMITH.SIM (the L8, three replications,
# exported as ASMITH.DES).
RUN_TRIALS = "<wait 7000>ASMITH.SIM<Enter><Space>2<Enter>YASMITH.DES<Enter>3<Enter><Space>N<Enter>5<Enter>"


def script(scripts, name):
    with open(os.path.join(scripts, name), encoding="utf-8") as f:
        return f.read()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def headless(bin_folder, program, keys, folder, args=()):
    """The program of the native build typing `keys` in `folder`; its exit status."""
    with open(os.path.join(folder, "run.keys"), "w", encoding="utf-8") as f:
        f.write(keys)
    env = dict(os.environ, PCSIM_VIDEO="headless", PCSIM_KEYS="run.keys", PCSIM_SEED=SEED, PCSIM_PRINTER="lpt1.txt")
    return subprocess.run([os.path.join(bin_folder, program), *args], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, timeout=120).returncode


def tool(bin_folder, *args, cwd):
    run = subprocess.run([os.path.join(bin_folder, "kalvemont-class"), *args], cwd=cwd, capture_output=True, text=True,
                         timeout=120)
    assert run.returncode == 0, f"kalvemont-class {' '.join(args)}: {run.stderr}"
    return run.stdout


def has_serve(bin_folder):
    """Whether the tool's usage (its own, or its serve command's) names `kalvemont-class serve`."""
    said = ""
    for args in (["--help"], ["serve", "--help"]):
        run = subprocess.run([os.path.join(bin_folder, "kalvemont-class"), *args], capture_output=True, text=True,
                             timeout=30)
        said += run.stdout + run.stderr
    return "kalvemont-class serve" in said


def require_serve(bin_folder, what):
    """Exit status 77 (skipped), saying so, when kalvemont-class has no `serve` command."""
    if not has_serve(bin_folder):
        print(f"This kalvemont-class has no serve command (no class server built): {what} is skipped.")
        sys.exit(77)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def until(found, timeout, what):
    """found()'s first true value, asked again and again until `timeout` seconds have passed."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = found()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(what)


class Answer:
    def __init__(self, status, headers, body):
        self.status, self.headers, self.body = status, headers, body

    def json(self):
        return json.loads(self.body)


def request(url, method="GET", body=None, headers=None, timeout=30):
    """The server's answer, whatever its status."""
    data = json.dumps(body).encode() if isinstance(body, (dict, list)) else body
    all_headers = dict(headers or {})
    if isinstance(body, (dict, list)):
        all_headers.setdefault("Content-Type", "application/json")
    try:
        with urllib.request.urlopen(urllib.request.Request(url, data=data, method=method, headers=all_headers),
                                    timeout=timeout) as answer:
            return Answer(answer.status, answer.headers, answer.read())
    except urllib.error.HTTPError as refused:
        return Answer(refused.code, refused.headers, refused.read())


class ClassServer:
    """kalvemont-class serve on a port of loopback, its key file in `folder` and its database
    there too (or the one `database` names); it can be stopped (SIGTERM) and started again on
    the same port and database."""

    def __init__(self, bin_folder, web, folder, database=None):
        self.bin_folder, self.web, self.folder = bin_folder, web, folder
        self.database = database or "sqlite:" + os.path.join(folder, "class.db")
        self.port = free_port()
        self.url = f"http://127.0.0.1:{self.port}"
        self.process = None
        self.lines = []

    def start(self, timeout=60):
        self.lines = []
        self.process = subprocess.Popen(
            [os.path.join(self.bin_folder, "kalvemont-class"), "serve", "--listen", f"127.0.0.1:{self.port}",
             "--database", self.database,
             "--key-file", os.path.join(self.folder, "class.key"), "--web", self.web],
            cwd=self.folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        threading.Thread(target=self.read_output, args=(self.process.stdout, self.lines), daemon=True).start()

        def answers():
            assert self.process.poll() is None, "the server ended: " + "".join(self.lines)
            try:
                urllib.request.urlopen(self.url + "/", timeout=5).close()
                return True
            except OSError:
                return False

        until(answers, timeout, "the server did not answer: " + "".join(self.lines))
        return self

    @staticmethod
    def read_output(stream, lines):
        for line in stream:
            lines.append(line)

    def setup_address(self, timeout=30):
        def printed():
            for line in list(self.lines):
                found = re.search(r"http://\S+/setup/[A-Za-z0-9_-]+", line)
                if found:
                    return found.group(0)
            return None

        return until(printed, timeout, "no set-up address printed: " + "".join(self.lines))

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        status = self.process.wait(timeout=60)
        self.process.stdout.close()
        self.process = None
        return status

    def close(self):
        if self.process:
            self.stop()

    def get(self, path):
        with urllib.request.urlopen(self.url + path, timeout=30) as answer:
            return answer.read()


class Teacher:
    """The teacher's session, begun on the set-up address: its cookie and CSRF token."""

    def __init__(self, server, name, password):
        self.server = server
        answer = request(server.setup_address() + "/api", "POST", {"name": name, "password": password})
        assert answer.status == 200, f"the set-up answered {answer.status}: {answer.body!r}"
        self.cookie = answer.headers["Set-Cookie"].split(";")[0]
        self.csrf = answer.json()["csrf"]

    def call(self, method, path, body=None):
        answer = request(self.server.url + "/teacher/api/" + path, method, body,
                         {"Cookie": self.cookie, "X-CSRF-Token": self.csrf})
        assert answer.status in (200, 201), f"{method} {path} answered {answer.status}: {answer.body!r}"
        return answer.json()

    def student_addresses(self, name, template, roster, seed):
        """A class made from the template's bytes: its students' addresses by DOS name."""
        made = self.call("POST", "classes", {"name": name, "roster": roster, "seed": seed,
                                              "template_base64": base64.b64encode(template).decode()})
        students = self.call("GET", f"classes/{made['id']}")["students"]
        return {s["dos_name"]: s["address"] for s in students}


class Student:
    """A student's folder on the server, through the routes of the student's address."""

    def __init__(self, address):
        self.api = address + "api/"

    def files(self):
        """The folder: name -> (version, bytes)."""
        listing = request(self.api + "files")
        assert listing.status == 200, listing.body
        folder = {}
        for entry in listing.json():
            got = request(self.api + "files/" + entry["name"])
            if got.status == 200:
                folder[entry["name"]] = (int(got.headers["X-Version"]), got.body)
        return folder

    def put(self, name, data, base_version):
        """A save as another tab or device makes it, naming the version it replaced."""
        answer = request(self.api + "files/" + name, "PUT", data,
                         {"X-Base-Version": str(base_version), "Content-Type": "application/octet-stream"})
        assert answer.status == 200, f"PUT {name} answered {answer.status}: {answer.body!r}"
        return answer.json()

    def status(self):
        return request(self.api + "status").json()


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
