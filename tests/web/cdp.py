"""A small driver of headless Chromium through the DevTools protocol, over the pipe the
browser opens with --remote-debugging-pipe (file descriptors 3 and 4, messages ended by a
NUL byte), with nothing but Python's standard library. Also a static web server for the
pages, on a free port of localhost."""

import base64
import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

CHROMIUM_CANDIDATES = ("chromium", "chromium-browser")


def find_chromium():
    for name in CHROMIUM_CANDIDATES:
        path = shutil.which(name)
        if path:
            return path
    return None


class ProtocolError(Exception):
    pass


class Browser:
    """One headless Chromium with a fresh profile, ended (and its profile removed) on close."""

    def __init__(self, executable=None, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="kalvemont-chromium-")
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + self.profile,
                 "--remote-debugging-pipe", "--autoplay-policy=no-user-gesture-required",
                 # Pages in tabs behind the front one run as fast as the front one.
                 "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                 "--disable-backgrounding-occluded-windows"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        commands_read, commands_write = os.pipe()
        answers_read, answers_write = os.pipe()

        def onto_3_and_4():
            # The pipe ends may themselves be 3 or 4: move them out of the way first.
            a, b = os.dup(commands_read), os.dup(answers_write)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.process = subprocess.Popen(
            [executable or find_chromium(), *flags, *extra_flags, "about:blank"],
            pass_fds=(3, 4), preexec_fn=onto_3_and_4,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(commands_read)
        os.close(answers_write)
        self.commands = os.fdopen(commands_write, "wb")
        self.answers = os.fdopen(answers_read, "rb")
        self.lock = threading.Lock()
        self.next_id = 0
        self.waiting = {}
        self.events = {}
        self.reader = threading.Thread(target=self.read_messages, daemon=True)
        self.reader.start()

    def read_messages(self):
        pending = b""
        while True:
            chunk = self.answers.read1(1 << 16)
            if not chunk:
                break
            pending += chunk
            while b"\0" in pending:
                message, _, pending = pending.partition(b"\0")
                self.route(json.loads(message))
        with self.lock:
            for answer in self.waiting.values():
                answer.put({"error": {"message": "the browser has gone"}})

    def route(self, message):
        if "id" in message:
            with self.lock:
                answer = self.waiting.pop(message["id"], None)
            if answer:
                answer.put(message)
        else:
            with self.lock:
                self.events.setdefault(message.get("sessionId"), queue.Queue()).put(message)

    def call(self, method, params=None, session=None, timeout=60):
        with self.lock:
            self.next_id += 1
            number = self.next_id
            answer = self.waiting[number] = queue.Queue()
        message = {"id": number, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.commands.write(json.dumps(message).encode() + b"\0")
        self.commands.flush()
        try:
            reply = answer.get(timeout=timeout)
        except queue.Empty:
            raise ProtocolError(f"{method}: no answer in {timeout} s") from None
        if "error" in reply:
            raise ProtocolError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def event_queue(self, session):
        with self.lock:
            return self.events.setdefault(session, queue.Queue())

    def new_context(self):
        """A browser context of its own (as another person's browser: its own cookies and
        storage); pass it to open()."""
        return self.call("Target.createBrowserContext")["browserContextId"]

    def allow_downloads(self, folder, context=None):
        """Downloads of the context's pages go into `folder`."""
        params = {"behavior": "allow", "downloadPath": folder}
        if context:
            params["browserContextId"] = context
        self.call("Browser.setDownloadBehavior", params)

    def open(self, url, width=1280, height=900, context=None):
        """A new page (tab) showing `url`, once it has loaded (in `context`, else the
        browser's first)."""
        params = {"url": "about:blank"}
        if context:
            params["browserContextId"] = context
        target = self.call("Target.createTarget", params)["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        page.navigate(url)
        return page

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except ProtocolError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.commands.close()
        self.reader.join(timeout=10)  # ends with the browser's end of the pipe
        self.answers.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# The DevTools names of the keys a test types: key, code and Windows key code.
NAMED_KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"), "Esc": ("Escape", "Escape", 27, ""),
    "Tab": ("Tab", "Tab", 9, ""), "BS": ("Backspace", "Backspace", 8, ""),
    "Up": ("ArrowUp", "ArrowUp", 38, ""), "Down": ("ArrowDown", "ArrowDown", 40, ""),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""), "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "Home": ("Home", "Home", 36, ""), "End": ("End", "End", 35, ""),
    "PgUp": ("PageUp", "PageUp", 33, ""), "PgDn": ("PageDown", "PageDown", 34, ""),
    "Ins": ("Insert", "Insert", 45, ""), "Del": ("Delete", "Delete", 46, ""),
    **{f"F{n}": (f"F{n}", f"F{n}", 111 + n, "") for n in range(1, 13)},
}


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.console = []

    def call(self, method, params=None, timeout=60):
        return self.browser.call(method, params, self.session, timeout)

    def take_events(self, wanted=None, timeout=0):
        """Events that arrived (console lines are kept in self.console); returns the first
        event named `wanted`, waiting up to `timeout` seconds for it."""
        events = self.browser.event_queue(self.session)
        deadline = time.monotonic() + timeout
        while True:
            try:
                event = events.get(timeout=max(0, deadline - time.monotonic()))
            except queue.Empty:
                return None
            if event["method"] == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"]))
            elif event["method"] == "Runtime.exceptionThrown":
                self.console.append("exception: " + json.dumps(event["params"]["exceptionDetails"])[:2000])
            if wanted and event["method"] == wanted:
                return event

    def navigate(self, url, timeout=60):
        self.call("Page.navigate", {"url": url})
        if not self.take_events("Page.loadEventFired", timeout):
            raise ProtocolError(f"{url} did not load in {timeout} s")

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression, awaited when it is a promise."""
        reply = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                               "returnByValue": True, "timeout": timeout * 1000},
                          timeout=timeout + 5)
        self.take_events()
        if "exceptionDetails" in reply:
            raise ProtocolError(f"{expression[:80]}: {json.dumps(reply['exceptionDetails'])[:1500]}")
        return reply["result"].get("value")

    def wait_for(self, expression, timeout=60, interval=0.05):
        """Waits until the expression is true; its last value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression, timeout=timeout)
            if value or time.monotonic() > deadline:
                return value
            time.sleep(interval)

    def run_to_end(self, timeout=90):
        """The program's exit status once its run in the page ended; AssertionError, with the
        page's last console lines, when it has not ended within `timeout` seconds."""
        status = self.evaluate("Promise.race([Kalvemont.whenEnded(), new Promise(r => setTimeout(() => r('timeout'), "
                               f"{timeout * 1000}))])", timeout=timeout + 5)
        if status == "timeout":
            raise AssertionError("the page's run did not end: " + "\n".join(self.console[-20:]))
        return status

    def framebuffer(self):
        """(width, height, colour numbers as bytes) of the program's screen."""
        fb = self.evaluate("Kalvemont.framebuffer()")
        return fb["width"], fb["height"], base64.b64decode(fb["pixels"])

    def press(self, name=None, text=None, modifiers=0):
        """One key pressed and released: a named key (Enter, F9, Left ...) or a character."""
        if name:
            key, code, vk, typed = NAMED_KEYS[name]
        else:
            key, typed = text, text
            code = ("Key" + text.upper()) if text.isalpha() and text.isascii() else (
                "Digit" + text if text.isdigit() else "")
            vk = ord(text.upper()) if text.isascii() and text.isalnum() else 0
        down = {"type": "keyDown" if typed and not modifiers & 2 else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": vk, "modifiers": modifiers}
        if typed and not modifiers & 2:
            down["text"] = typed
        self.call("Input.dispatchKeyEvent", down)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": vk, "modifiers": modifiers})

    def choose_files(self, selector, paths):
        """The files a user would pick in the file input `selector`."""
        root = self.call("DOM.getDocument")["root"]["nodeId"]
        node = self.call("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        self.call("DOM.setFileInputFiles", {"nodeId": node, "files": list(paths)})
        self.evaluate(f"document.querySelector({json.dumps(selector)}).dispatchEvent(new Event('change'))")

    def screenshot(self, path):
        self.call("Page.bringToFront")  # only the front tab draws frames to capture
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        # Pages always load the latest build.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class StaticServer:
    """The folder `root` served on http://127.0.0.1:PORT/ from a thread."""

    def __init__(self, root):
        handler = functools.partial(QuietHandler, directory=root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def test_folders(doc):
    """The browser tests' WEB_FOLDER NATIVE_BIN SCRIPTS from the command line (absolute) and the
    arguments after them for unittest; the usage (`doc`) without them, and exit status 77
    (skipped) when no Chromium is installed."""
    if len(sys.argv) < 4:
        sys.exit(doc)
    if not find_chromium():
        print("Chromium is not installed: the browser tests are skipped.")
        sys.exit(77)
    return tuple(os.path.abspath(a) for a in sys.argv[1:4]) + (sys.argv[4:],)
