"""Benchmarks of the browser pages in headless Chromium (figures, not a test):

- the size of each program's .wasm and .js, as served and gzip-compressed;
- the time from opening the page on localhost to its first frame (the title screen),
  the best of three loads;
- the main thread's processor time while the page waits for a key (the program's first
  waiting screen), over five seconds;
- the replay of a key script on the virtual clock in the page against the native headless
  run of the same script and seed.

  measure_web.py WEB_FOLDER NATIVE_BIN SCRIPTS"""

import gzip
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import cdp  # noqa: E402
import web_pages_test as pages  # noqa: E402

ROADS = [(program, road) for program, road, _ in pages.SameScreensAsHeadless.ROADS]


def task_seconds(page):
    metrics = {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}
    return metrics["TaskDuration"]


def main():
    web, native, scripts = (os.path.abspath(a) for a in sys.argv[1:4])
    pages.SCRIPTS = scripts

    print(f"{'program':10} {'wasm KiB':>9} {'gzip':>6} {'js KiB':>7} {'gzip':>6}")
    for program, _ in ROADS:
        sizes = []
        for suffix in (".wasm", ".js"):
            with open(os.path.join(web, program + suffix), "rb") as f:
                data = f.read()
            sizes += [len(data) / 1024, len(gzip.compress(data, 9)) / 1024]
        print(f"{program:10} {sizes[0]:9.0f} {sizes[1]:6.0f} {sizes[2]:7.0f} {sizes[3]:6.0f}")

    with cdp.StaticServer(web) as server, cdp.Browser() as browser:
        print(f"\n{'program':10} {'first frame ms':>15} {'idle main thread':>17}")
        for program, _ in ROADS:
            loads = []
            for _ in range(3):
                page = browser.open(server.url + program + ".html?seed=1")
                loads.append(page.wait_for("Kalvemont.screen.firstFrameMs", timeout=30))
                page.close()
            page = browser.open(server.url + program + ".html?seed=1")
            page.call("Performance.enable")
            page.evaluate("Promise.race([Kalvemont.whenWaitingForInput(), new Promise(r => setTimeout(r, 8000))])", timeout=15)
            time.sleep(1)
            busy, start = task_seconds(page), time.monotonic()
            time.sleep(5)
            share = (task_seconds(page) - busy) / (time.monotonic() - start)
            page.close()
            print(f"{program:10} {min(loads):15.0f} {100 * share:16.1f}%")

        print(f"\n{'replay':52} {'page ms':>8} {'native ms':>10} {'ratio':>6}")
        for program, road in ROADS:
            keys = pages.script(road)
            page = browser.open(pages.page_url(server, program, keys))
            page.evaluate("Kalvemont.whenEnded()", timeout=120)
            in_page = page.evaluate("Kalvemont.endedMs - Kalvemont.startedMs")
            page.close()
            with tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, "run.keys"), "w", encoding="utf-8") as f:
                    f.write(keys)
                env = dict(os.environ, PCSIM_VIDEO="headless", PCSIM_KEYS="run.keys", PCSIM_SEED=pages.SEED)
                best = None
                for _ in range(3):
                    start = time.monotonic()
                    subprocess.run([os.path.join(native, program)], cwd=folder, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    took = (time.monotonic() - start) * 1000
                    best = took if best is None else min(best, took)
            print(f"{program + ' ' + road:52} {in_page:8.0f} {best:10.0f} {in_page / best:6.1f}")


if __name__ == "__main__":
    main()
