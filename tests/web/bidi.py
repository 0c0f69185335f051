"""Firefox driven over WebDriver BiDi, the protocol that Firefox speaks
itself, behind the part of Selenium's WebDriver interface that the page's
tests use: open an address, find elements, run scripts, click and type,
size the view, read the console. No geckodriver is needed.

The connection lives on an asyncio loop of its own thread; each command
waits for its answer from the test's thread.
"""
import asyncio
import itertools
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time

import websockets
from selenium.common.exceptions import JavascriptException, NoSuchElementException, TimeoutException, WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

# Selenium's modifier keys stay down until the text sent ends.
MODIFIERS = {"\ue008", "\ue009", "\ue00a", "\ue03d", "\ue050", "\ue051", "\ue052", "\ue053"}
# The WebDriver element click's and get_attribute's view of an element,
# as Selenium's own atoms see it, reduced to what a page can show.
ATTRIBUTE = """function (element, name) {
  const lower = name.toLowerCase();
  if (lower === 'style') return element.style.cssText;
  if ((lower === 'checked' || lower === 'selected') && lower in element) return element[lower] ? 'true' : null;
  const booleans = ['async', 'autofocus', 'autoplay', 'checked', 'controls', 'default', 'defer', 'disabled',
    'hidden', 'indeterminate', 'loop', 'multiple', 'muted', 'novalidate', 'open', 'readonly', 'required',
    'reversed', 'selected'];
  const property = {class: 'className', readonly: 'readOnly'}[lower] || name;
  if (booleans.includes(lower)) return element.hasAttribute(name) || element[property] === true ? 'true' : null;
  const value = element[property];
  if (value === undefined || value === null || typeof value === 'object' || typeof value === 'function')
    return element.getAttribute(name);
  return String(value);
}"""
SHOWN = """function (element) {
  if (!element.isConnected || element.getClientRects().length === 0) return false;
  return element.checkVisibility({visibilityProperty: true, opacityProperty: true});
}"""
# Scrolls the element into view as WebDriver's click does and gives the
# centre of its first box within the view, once it stands still there and
# a press at its centre reaches it, as a user sees it before pressing:
# Firefox scrolls a field just typed into back into view a frame or so
# after the keys, and a press at the place the element had would reach
# what scrolled there instead. Where the element stays covered (by a bar
# kept in view), it is brought to the middle of the view.
CENTRE = """async function (element) {
  const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
  const centre = () => {
    const box = element.getClientRects()[0];
    if (!box) return null;
    const left = Math.max(box.left, 0), right = Math.min(box.right, window.innerWidth);
    const top = Math.max(box.top, 0), bottom = Math.min(box.bottom, window.innerHeight);
    return [Math.floor((left + right) / 2), Math.floor((top + bottom) / 2)];
  };
  let point = null;
  for (let tries = 0; tries < 20; tries++) {
    element.scrollIntoView({block: tries % 2 ? 'center' : 'end', inline: 'nearest'});
    const before = centre();
    await frame();
    await frame();
    point = centre();
    if (!point) return null;
    if (before && before[0] === point[0] && before[1] === point[1]) {
      const reached = document.elementFromPoint(point[0], point[1]);
      if (reached && (reached === element || element.contains(reached))) return point;
    }
  }
  return point;
}"""
# Focuses the element as WebDriver's send keys does, the caret at the end.
FOCUS = """function (element) {
  if (document.activeElement !== element) {
    element.focus();
    if (typeof element.setSelectionRange === 'function' && /^(text|search|url|tel|password|)$/.test(element.type ?? ''))
      element.setSelectionRange(element.value.length, element.value.length);
  }
}"""
FIND = {
    By.ID: "(root, value) => root === document ? [document.getElementById(value)].filter(Boolean) : "
    "[...root.querySelectorAll('#' + CSS.escape(value))]",
    By.CSS_SELECTOR: "(root, value) => [...root.querySelectorAll(value)]",
    By.TAG_NAME: "(root, value) => [...root.getElementsByTagName(value)]",
    By.CLASS_NAME: "(root, value) => [...root.getElementsByClassName(value)]",
}


class Connection:
    def __init__(self, address):
        self.loop = asyncio.new_event_loop()
        self.thread = threading.Thread(target=self.loop.run_forever, daemon=True)
        self.thread.start()
        self.numbers = itertools.count(1)
        self.waiting = {}
        self.events = []
        self.socket = self.call(self.connect(address))
        self.reader = asyncio.run_coroutine_threadsafe(self.read(), self.loop)

    @staticmethod
    async def connect(address):
        return await websockets.connect(address, max_size=None, ping_interval=None)

    def call(self, coroutine, timeout=None):
        return asyncio.run_coroutine_threadsafe(coroutine, self.loop).result(timeout)

    async def read(self):
        try:
            async for text in self.socket:
                message = json.loads(text)
                if "id" in message and message["id"] in self.waiting:
                    self.waiting.pop(message["id"]).set_result(message)
                elif message.get("type") == "event":
                    self.events.append(message)
        finally:
            for future in self.waiting.values():
                if not future.done():
                    future.set_exception(WebDriverException("the browser's connection closed"))

    async def send(self, method, params):
        number = next(self.numbers)
        future = self.loop.create_future()
        self.waiting[number] = future
        await self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        return await future

    def command(self, method, params, timeout=None):
        try:
            message = self.call(self.send(method, params), timeout)
        except TimeoutError:
            raise TimeoutException("%s took longer than %s s" % (method, timeout))
        if message.get("type") == "error":
            raise WebDriverException("%s: %s: %s" % (method, message.get("error"), message.get("message")))
        return message["result"]

    def close(self):
        try:
            self.call(self.socket.close(), 5)
        except Exception:
            pass
        self.loop.call_soon_threadsafe(self.loop.stop)


class Element:
    def __init__(self, driver, reference):
        self.driver = driver
        self.reference = reference

    def __eq__(self, other):
        return isinstance(other, Element) and other.reference == self.reference

    def __hash__(self):
        return hash(self.reference)

    def call(self, function, *arguments):
        return self.driver.callfunction(function, [self, *arguments])

    def get_attribute(self, name):
        return self.call(ATTRIBUTE, name)

    def get_dom_attribute(self, name):
        return self.call("(element, name) => element.getAttribute(name)", name)

    def get_property(self, name):
        return self.call("(element, name) => element[name]", name)

    @property
    def tag_name(self):
        return self.call("(element) => element.tagName.toLowerCase()")

    @property
    def text(self):
        return self.call("(element) => element.innerText.replace(/\\u00a0/g, ' ').trim()")

    def is_displayed(self):
        return self.call(SHOWN)

    def is_enabled(self):
        return self.call("(element) => !element.matches(':disabled')")

    def is_selected(self):
        return self.call("(element) => !!(element.checked || element.selected)")

    def click(self):
        # WebDriver clicks an option by choosing it in its list.
        if self.call(
            """(option) => {
            if (option.localName !== 'option') return false;
            const list = option.closest('select');
            if (!option.selected && !option.disabled) {
              option.selected = true;
              list?.dispatchEvent(new Event('input', {bubbles: true}));
              list?.dispatchEvent(new Event('change', {bubbles: true}));
            }
            return true;
        }"""
        ):
            return
        centre = self.driver.callfunction(CENTRE, [self], promise=True)
        if centre is None:
            raise WebDriverException("element not interactable: it has no box")
        x, y = centre
        self.driver.perform(
            [
                {
                    "type": "pointer",
                    "id": "mouse",
                    "parameters": {"pointerType": "mouse"},
                    "actions": [
                        {"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0},
                    ],
                }
            ]
        )

    def clear(self):
        self.call(
            """(element) => {
            element.focus();
            element.value = '';
            element.dispatchEvent(new Event('input', {bubbles: true}));
            element.dispatchEvent(new Event('change', {bubbles: true}));
            element.blur();
        }"""
        )

    def send_keys(self, *values):
        text = "".join(str(value) for value in values)
        if self.call("(element) => element.localName === 'input' && element.type === 'file'"):
            self.driver.command(
                "input.setFiles", {"context": self.driver.context, "element": self.reference, "files": text.split("\n")}
            )
            return
        self.call(FOCUS)
        actions, held = [], []
        # A line feed in the text is typed as Enter, as ChromeDriver types it.
        for key in text.replace("\r\n", "\ue007").replace("\n", "\ue007").replace("\r", "\ue007"):
            if key == "\ue000":
                actions += [{"type": "keyUp", "value": down} for down in reversed(held)]
                held = []
            elif key in MODIFIERS:
                if key not in held:
                    held.append(key)
                    actions.append({"type": "keyDown", "value": key})
            else:
                actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        actions += [{"type": "keyUp", "value": down} for down in reversed(held)]
        self.driver.perform([{"type": "key", "id": "keyboard", "actions": actions}])

    def find_element(self, by, value):
        return self.driver.find_element(by, value, self)

    def find_elements(self, by, value):
        return self.driver.find_elements(by, value, self)


class Firefox:
    """The page's tests' view of a headless Firefox that `binary` starts
    with the profile folder `profile`, and the preferences `more` beside
    those of every test, (name, value) pairs, its tab at `start`."""

    def __init__(self, binary, profile, more=(), start="about:blank"):
        os.makedirs(profile, exist_ok=True)
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for name, value in (
                ("browser.shell.checkDefaultBrowser", False),
                ("app.update.disabledForTesting", True),
                ("datareporting.policy.dataSubmissionEnabled", False),
                ("toolkit.telemetry.reportingpolicy.firstRun", False),
                ("browser.startup.homepage_override.mstone", "ignore"),
                ("network.captive-portal-service.enabled", False),
                ("browser.safebrowsing.update.enabled", False),
                ("extensions.update.enabled", False),
                ("remote.prefs.recommended", True),
                ("dom.disable_open_during_load", False),
                # The clipboard read without a prompt, as a test reads it.
                ("dom.events.testing.asyncClipboard", True),
                *more,
            ):
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.errors = os.path.join(profile, "firefox.log")
        with open(self.errors, "wb") as log:
            self.process = subprocess.Popen(
                [binary, "--headless", "--no-remote", "--profile", profile, "--remote-debugging-port", "0", start],
                stdout=log,
                stderr=log,
                stdin=subprocess.DEVNULL,
                start_new_session=True,
            )
        self.connection = Connection(self.address())
        self.script_timeout = 30
        self.logs = []
        self.command(
            "session.new",
            {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True, "unhandledPromptBehavior": "ignore"}}},
        )
        self.command("session.subscribe", {"events": ["log.entryAdded"]})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]

    def address(self):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            with open(self.errors, "rb") as log:
                found = re.search(rb"WebDriver BiDi listening on (ws://\S+)", log.read())
            if found:
                return found.group(1).decode() + "/session"
            if self.process.poll() is not None:
                break
            time.sleep(0.1)
        self.process.kill()
        with open(self.errors, "rb") as log:
            raise WebDriverException(
                "Firefox did not start WebDriver BiDi: %s" % log.read()[-2000:].decode(errors="replace")
            )

    def command(self, method, params, timeout=None):
        return self.connection.command(method, params, timeout)

    def perform(self, actions):
        self.command("input.performActions", {"context": self.context, "actions": actions})
        self.command("input.releaseActions", {"context": self.context})

    # Python's values as BiDi's local values, and its remote values back.
    def local(self, value):
        if isinstance(value, Element):
            return value.reference
        if value is None:
            return {"type": "null"}
        if isinstance(value, bool):
            return {"type": "boolean", "value": value}
        if isinstance(value, (int, float)):
            return {"type": "number", "value": value}
        if isinstance(value, str):
            return {"type": "string", "value": value}
        if isinstance(value, (list, tuple)):
            return {"type": "array", "value": [self.local(item) for item in value]}
        if isinstance(value, dict):
            return {"type": "object", "value": [[str(key), self.local(item)] for key, item in value.items()]}
        raise TypeError("no BiDi value for %r" % (value,))

    def remote(self, value):
        kind = value["type"]
        if kind in ("undefined", "null"):
            return None
        if kind == "number":
            number = value["value"]
            special = {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"), "-Infinity": float("-inf")}
            return special[number] if isinstance(number, str) else number
        if kind in ("string", "boolean"):
            return value["value"]
        if kind == "bigint":
            return int(value["value"])
        if kind in ("array", "nodelist", "htmlcollection", "set"):
            return [self.remote(item) for item in value.get("value", [])]
        if kind in ("object", "map"):
            return {
                key if isinstance(key, str) else self.remote(key): self.remote(item)
                for key, item in value.get("value", [])
            }
        if kind == "node":
            return Element(self, {"sharedId": value["sharedId"]})
        if kind == "window":
            return None
        return value.get("value")

    def callfunction(self, function, arguments, promise=False, timeout=None):
        result = self.command(
            "script.callFunction",
            {
                "functionDeclaration": function,
                "arguments": [self.local(item) for item in arguments],
                "target": {"context": self.context},
                "awaitPromise": promise,
                "resultOwnership": "none",
                "serializationOptions": {"maxDomDepth": 0},
            },
            timeout,
        )
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise JavascriptException("javascript error: %s" % details.get("text"))
        return self.remote(result["result"])

    def execute_script(self, script, *arguments):
        return self.callfunction("function () {\n%s\n}" % script, arguments)

    def execute_async_script(self, script, *arguments):
        return self.callfunction(
            """function (...given) {
            return new Promise((done) => { (function () {
%s
            }).apply(this, [...given, done]); });
        }"""
            % script,
            arguments,
            promise=True,
            timeout=self.script_timeout + 5,
        )

    def set_script_timeout(self, seconds):
        self.script_timeout = seconds

    # Firefox now and then loses a navigation, more often under load: the
    # tab keeps its document and the command never answers. One that has
    # not begun in 20 s is asked for again, three times at most; one that
    # has begun must end within a minute. Either way the page still has to
    # get ready for the test.
    def get(self, address):
        self.callfunction("() => { window.postfixLeaving = true; }", [], timeout=10)
        for _ in range(3):
            try:
                self.command(
                    "browsingContext.navigate", {"context": self.context, "url": address, "wait": "complete"}, 20
                )
                return
            except TimeoutException:
                if not self.stillhere():
                    break
                print("Firefox lost the navigation to %s; asking again" % address, file=sys.stderr, flush=True)
        WebDriverWait(self, 60, ignored_exceptions=(WebDriverException,)).until(
            lambda driver: driver.callfunction(
                "() => !window.postfixLeaving && document.readyState === 'complete'", [], timeout=10
            ),
            "the navigation to %s did not end within a minute" % address,
        )

    # Whether the document that get() set out to leave is still the tab's.
    def stillhere(self):
        try:
            return self.callfunction("() => window.postfixLeaving === true", [], timeout=10)
        except WebDriverException:
            return False

    def set_window_size(self, width, height):
        self.command(
            "browsingContext.setViewport", {"context": self.context, "viewport": {"width": width, "height": height}}
        )

    def find_elements(self, by, value, root=None):
        return self.callfunction("(root, value) => (%s)(root ?? document, value)" % FIND[by], [root, value])

    def find_element(self, by, value, root=None):
        found = self.find_elements(by, value, root)
        if not found:
            raise NoSuchElementException("no element %s %r" % (by, value))
        return found[0]

    # Runs `source` in every document before its own scripts.
    def preload(self, source):
        self.command("script.addPreloadScript", {"functionDeclaration": "() => {\n%s\n}" % source})

    # The console's messages and the uncaught errors since the last call.
    def get_log(self, kind):
        entries = [event["params"] for event in self.connection.events if event["method"] == "log.entryAdded"]
        self.connection.events.clear()
        return [{"level": entry.get("level"), "message": entry.get("text")} for entry in entries]

    def quit(self):
        try:
            self.command("session.end", {}, 10)
        except Exception:
            pass
        self.connection.close()
        # Firefox's content processes are in its session.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
