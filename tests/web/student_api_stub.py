"""A stand-in for a class server's student address, for the page's own tests: the suite's
pages under /s/TOKEN/ and the student's folder routes as the server answers them (list, get,
put naming the version it replaced, a save over a newer version kept beside it as NAME~K,
delete, hand-in, status). It can be stopped and started again on the same port, as a
server that goes away while a student works."""

import functools
import http.server
import json
import os
import threading
import urllib.parse

import cdp


class StudentFolder:
    """The folder and hand-ins the stub holds: name -> (version, bytes)."""

    def __init__(self, name="Ann Smith", dos_name="ASMITH"):
        self.lock = threading.Lock()
        self.files = {}
        self.handins = []
        self.name, self.dos_name = name, dos_name
        self.refused_handin = {}  # file name -> the reason the hand-in is refused

    def put(self, name, data, base):
        with self.lock:
            version = self.files.get(name, (0, b""))[0]
            if name in self.files and base != version:
                name = self.beside(name)
                version = 0
            self.files[name] = (version + 1, data)
            return name, version + 1

    def beside(self, name):
        stem, dot, extension = name.partition(".")
        k = 1
        while True:
            mark = f"~{k}"
            candidate = stem[:8 - len(mark)] + mark + dot + extension
            if candidate not in self.files:
                return candidate
            k += 1


class StubHandler(cdp.QuietHandler):
    folder = None
    token = None

    def api(self):
        prefix = f"/s/{self.token}/api/"
        path = urllib.parse.urlparse(self.path).path
        return urllib.parse.unquote(path[len(prefix):]) if path.startswith(prefix) else None

    def answer(self, status, body=None, data=None, headers=()):
        payload = data if data is not None else json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream" if data is not None else "application/json")
        self.send_header("Content-Length", str(len(payload)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(payload)

    def body(self):
        return self.rfile.read(int(self.headers.get("Content-Length") or 0))

    def translate_path(self, path):
        # The suite's pages under the student's address as at /.
        prefix = f"/s/{self.token}/"
        if path.startswith(prefix):
            path = "/" + path[len(prefix):]
        return super().translate_path(path)

    def do_GET(self):
        route = self.api()
        if route is None:
            return super().do_GET()
        folder = self.folder
        if route == "files":
            with folder.lock:
                listing = [{"name": n, "version": v, "size": len(d)} for n, (v, d) in sorted(folder.files.items())]
            return self.answer(200, listing)
        if route.startswith("files/"):
            with folder.lock:
                found = folder.files.get(route[6:])
            if not found:
                return self.answer(404, {"error": "No such file."})
            return self.answer(200, data=found[1], headers=[("X-Version", str(found[0]))])
        if route == "status":
            return self.answer(200, {"name": folder.name, "dos_name": folder.dos_name, "deadline": None,
                                     "handins": folder.handins, "revealed": False})
        self.answer(404, {"error": "Not found."})

    def do_PUT(self):
        route = self.api()
        if route is None or not route.startswith("files/"):
            return self.answer(404, {"error": "Not found."})
        name, version = self.folder.put(route[6:], self.body(), int(self.headers.get("X-Base-Version", "0")))
        reply = {"name": name, "version": version}
        if name != route[6:]:
            reply["conflict"] = True
        self.answer(200, reply)

    def do_DELETE(self):
        route = self.api()
        if route is None or not route.startswith("files/"):
            return self.answer(404, {"error": "Not found."})
        with self.folder.lock:
            gone = self.folder.files.pop(route[6:], None)
        self.answer(200 if gone else 404, {} if gone else {"error": "No such file."})

    def do_POST(self):
        if self.api() != "handin":
            return self.answer(404, {"error": "Not found."})
        name = json.loads(self.body())["name"]
        folder = self.folder
        if name in folder.refused_handin:
            return self.answer(400, {"error": f"{name} is not a design file: {folder.refused_handin[name]}"})
        with folder.lock:
            if name not in folder.files:
                return self.answer(400, {"error": f"{name} is not in your folder."})
            for h in folder.handins:
                h["counting"] = False
            handin = {"id": len(folder.handins) + 1, "file": name, "at": "2027-01-04T10:00:00Z", "late": False,
                      "counting": True}
            folder.handins.append(handin)
        self.answer(201, {"id": handin["id"], "at": handin["at"], "late": False})


class StudentStub:
    """The stub serving `web` (the built pages) on a port of its own, as /s/TOKEN/."""

    def __init__(self, web, token="t0k3nOfAnnSmith"):
        self.web, self.token, self.folder = web, token, StudentFolder()
        self.port = 0
        self.start()
        self.url = f"http://127.0.0.1:{self.port}/s/{token}/"

    def start(self):
        handler = type("Handler", (StubHandler,), {"folder": self.folder, "token": self.token})
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port),
                                                     functools.partial(handler, directory=self.web))
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    def close(self):
        self.stop()
