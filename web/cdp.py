"""A small client of the browser's DevTools protocol: starts headless Chromium with a fresh
profile, talks to its page and collects what the page writes to its console."""
import base64
import itertools
import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class Browser:
    def __init__(self, width=540, height=960, scale=1):
        self.profile = tempfile.mkdtemp(prefix="pinboard-browser-")
        self.proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--mute-audio", "--autoplay-policy=user-gesture-required",
             f"--window-size={width},{height}", "--remote-debugging-port=0",
             f"--user-data-dir={self.profile}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 30
        while port is None and time.time() < deadline:
            line = self.proc.stderr.readline()
            if not line and self.proc.poll() is not None:
                raise RuntimeError("chromium exited before it listened")
            m = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if m:
                port = int(m.group(1))
        if port is None:
            raise RuntimeError("chromium did not start its DevTools endpoint")
        # Drain the rest of its chatter so the pipe never fills.
        self.proc.stderr.close()
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self.ids = itertools.count(1)
        self.console = []  # (level, text)
        self.width, self.height = width, height
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(domain + ".enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.kill()
            self.proc.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def _event(self, msg):
        method, params = msg.get("method"), msg.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append((params["type"], text))
        elif method == "Runtime.exceptionThrown":
            d = params["exceptionDetails"]
            self.console.append(("exception", d.get("exception", {}).get("description", d["text"])))
        elif method == "Log.entryAdded":
            e = params["entry"]
            self.console.append((e["level"], e["text"] + " " + e.get("url", "")))

    def call(self, method, **params):
        mid = next(self.ids)
        self.ws.send(json.dumps({"id": mid, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == mid:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self._event(msg)

    def pump(self, seconds):
        """Lets the page run, collecting its console."""
        end = time.time() + seconds
        while time.time() < end:
            self.ws.settimeout(max(0.01, end - time.time()))
            try:
                self._event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(60)

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def wait_for(self, expression, timeout, step=0.1):
        end = time.time() + timeout
        while time.time() < end:
            try:
                value = self.eval(expression)
            except RuntimeError as e:
                # A page mid-navigation has no context to evaluate in yet.
                if "navigated or closed" not in str(e) and "context" not in str(e).lower():
                    raise
                value = None
            if value:
                return value
            self.pump(step)
        raise TimeoutError(f"waited {timeout} s for {expression}")

    def _leave(self, method, **params):
        # A mark on the old document tells it from the new one.
        self.eval("window.pinboardOldPage = true")
        self.call(method, **params)
        self.wait_for("!window.pinboardOldPage && document.readyState != 'loading'", 30)

    def navigate(self, url):
        self._leave("Page.navigate", url=url)

    def reload(self):
        self._leave("Page.reload", ignoreCache=True)

    def screenshot(self, path=None, box=None):
        """PNG of the page, or of the box (x0, y0, x1, y1) of it."""
        params = {"format": "png"}
        if box:
            x0, y0, x1, y1 = box
            params["clip"] = {"x": x0, "y": y0, "width": x1 - x0, "height": y1 - y0, "scale": 1}
        data = base64.b64decode(self.call("Page.captureScreenshot", **params)["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(x, y), ...] with ids in order."""
        pts = [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=[] if kind == "touchEnd" else pts)

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.pump(0.1)
        self.touch("touchEnd", [])
        self.pump(0.1)

    def drag(self, path, steps=12, hold=0.05):
        """One finger along the points of path."""
        self.touch("touchStart", [path[0]])
        self.pump(hold)
        for (x0, y0), (x1, y1) in zip(path, path[1:]):
            for k in range(1, steps + 1):
                t = k / steps
                self.touch("touchMove", [(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)])
                self.pump(1 / 60)
        self.pump(hold)
        self.touch("touchEnd", [])
        self.pump(0.1)
