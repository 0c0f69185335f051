#!/usr/bin/python3
"""The steps in each browser engine: every row of the step table held against
the data interface run natively, bytes that a slip could corrupt among
them; stepping reveals each row with the symbol at hand and says why; the
keyboard steps, play stops at the end; expressions of 10,000 and 1,000,000
characters; every cell whole at every width; the table ends at its last row
and the rank walk shows in parts.
"""
import os

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import page_driver
from page_driver import PageCase, nativesteps, openpage, releasetryfirst, runnative, WAIT_SECONDS


class StepsTest(PageCase):
    def test_step_rows_are_the_data_interfaces(self):
        expressions = [
            "a",
            "a+b*c-d",
            "a^b^c",
            "(a+b*c)",
            "a+b)",
            "(a+b",
            ")",
            "",
            "a b",
            "a%b",
            "\u00e9",
            "()",
            "a+*b",
            "a" + "+a" * 60,
            "((((((((((((((a",
            "(" * 130 + "a",
            "a" + "+a" * 70,
        ]
        for expression, expected in zip(expressions, nativesteps(expressions)):
            with self.subTest(expression=expression):
                self.typeinto(expression)
                self.last()
                rows = self.allrows()
                self.assertEqual(list(range(len(expected["steps"]))), [index for index, _ in rows])
                self.assertEqual(
                    [
                        [symbol, self.shown(stack), self.shown(output), action, why]
                        for symbol, stack, output, action, why in expected["steps"]
                    ],
                    [cells for _, cells in rows],
                )
                self.assertEqual(expected["verdict"], self.element("verdict").get_attribute("textContent"))
                walk = [
                    item.get_attribute("textContent")
                    for item in self.driver.find_elements(By.CSS_SELECTOR, "#rank-walk li")
                ]
                self.assertEqual(["%s %d" % (character, rank) for character, rank in expected["rank"]], walk)

    # Expressions holding what a slip in the page's data could corrupt:
    # a backslash, a double quote, control bytes, DEL, bytes beyond ASCII.
    AWKWARD = ["a\\b", 'a"b', '"', "a\x01b", "\x1f", "a\x7fb", "\u00e9+a", "a+\u20ac", "x\U0001F600y", "(a\\"]

    def test_every_byte_reaches_the_page_as_the_engine_gives_it(self):
        for expression, expected in zip(self.AWKWARD, nativesteps(self.AWKWARD)):
            with self.subTest(expression=expression):
                self.paste(expression)
                self.assertEqual(expected["result"], self.element("result").get_attribute("textContent"))
                self.assertEqual(str(expected["error"]).lower(), self.element("result").get_attribute("data-error"))
                self.last()
                rows = self.allrows()
                self.assertEqual(
                    [
                        [symbol, self.shown(stack), self.shown(output), action, why]
                        for symbol, stack, output, action, why in expected["steps"]
                    ],
                    [cells for _, cells in rows],
                )
        # And in a file's report, byte for byte.
        path = os.path.join(self.scratch, "awkward.txt")
        with open(path, "wb") as file:
            file.write(("%d\n" % len(self.AWKWARD) + "".join(line + "\n" for line in self.AWKWARD)).encode("utf-8"))
        self.assertEqual(runnative(path), self.runpage(path))

    def test_stepping_reveals_each_row_and_the_symbol_at_hand(self):
        self.typeinto("a+b*c")
        at_hand = lambda: self.driver.find_element(By.CSS_SELECTOR, "#at-hand mark").get_attribute("textContent")
        text = lambda identifier: self.element(identifier).get_attribute("textContent")
        stacked = lambda: [
            item.get_attribute("textContent") for item in self.driver.find_elements(By.CSS_SELECTOR, "#stack-view li")
        ]
        # A new expression stands before its first step: nothing is done,
        # and the line says what to press.
        self.assertEqual(
            ([], "a", "", [], []),
            (
                self.cells("steps"),
                at_hand(),
                text("output-view"),
                stacked(),
                [
                    rule.get_attribute("data-rule")
                    for rule in self.driver.find_elements(By.CSS_SELECTOR, "#rules li[aria-current='true']")
                ],
            ),
        )
        self.assertEqual(
            "Nothing is done yet: the stack and the output are empty. Press Next to take the first "
            "symbol, a at character 1.",
            text("position"),
        )
        self.element("next").click()
        self.assertEqual(
            [["a", "", "a", "to the output", "an operand goes straight to the output, in the order it comes"]],
            self.cells("steps"),
        )
        self.assertEqual("a", at_hand())
        self.assertEqual(
            "Step 1 of 6, a at character 1: to the output. Why: an operand goes straight to the output, "
            "in the order it comes.",
            text("position"),
        )
        for step, (symbol, output, stack) in enumerate(
            [("+", "a", ["+"]), ("b", "ab", ["+"]), ("*", "ab", ["+", "*"]), ("c", "abc", ["+", "*"])], start=1
        ):
            self.element("next").click()
            self.assertEqual(step + 1, len(self.cells("steps")))
            self.assertEqual(symbol, at_hand())
            self.assertEqual(output, text("output-view"))
            self.assertEqual(
                stack,
                [
                    item.get_attribute("textContent")
                    for item in self.driver.find_elements(By.CSS_SELECTOR, "#stack-view li")
                ],
            )
            if symbol == "*":
                self.assertIn("* binds tighter than + below it, so + waits", text("position"))
        # The end is marked after the last character, and every row stands.
        self.element("next").click()
        self.assertEqual("\u00a0", at_hand())
        self.assertEqual(6, len(self.cells("steps")))
        # First goes back to the start, where nothing is done.
        self.element("first").click()
        self.assertEqual((0, "a", "", []), (len(self.cells("steps")), at_hand(), text("output-view"), stacked()))
        self.assertTrue(text("position").startswith("Nothing is done yet"))
        # Asked for, the whole table shows from the first step on.
        self.element("whole").click()
        self.assertEqual("true", self.element("whole").get_attribute("aria-pressed"))
        self.assertEqual(6, len(self.cells("steps")))
        self.typeinto("a^b")
        self.assertEqual(4, len(self.cells("steps")))
        self.element("whole").click()
        self.assertEqual(0, len(self.cells("steps")))

    # The rule in force at each step, and no other, for expressions that
    # take every rule.
    def test_the_rule_in_force_is_marked_at_each_step(self):
        cases = [
            ("a*b+c", ["output", "push", "output", "pop-push", "output", "end"]),
            ("(a)^b", ["push", "output", "close", "push", "output", "end"]),
            ("a+b)", ["output", "push", "output", "error"]),
            ("a b", ["output", "error"]),
        ]
        current = lambda: [
            rule.get_attribute("data-rule")
            for rule in self.driver.find_elements(By.CSS_SELECTOR, "#rules li[aria-current='true']")
        ]
        for expression, rules in cases:
            with self.subTest(expression=expression):
                self.typeinto(expression)
                self.assertEqual([], current(), "the start")
                for index, rule in enumerate(rules):
                    self.element("next").click()
                    self.assertEqual([rule], current(), "step %d" % (index + 1))
        self.assertEqual(
            ["output", "push", "pop-push", "close", "end", "error"],
            [rule.get_attribute("data-rule") for rule in self.driver.find_elements(By.CSS_SELECTOR, "#rules li")],
        )

    # The rules as the engine words them, each its title, then the rule,
    # the characters in it written as code.
    def test_the_rules_read_as_the_engine_words_them(self):
        rules = self.driver.find_elements(By.CSS_SELECTOR, "#rules li")
        self.assertEqual(
            [
                "Output: an operand goes straight to the output.",
                "Push: an operator or ( with nothing to pop before it waits on the stack.",
                "Pop, then push: an operator first sends to the output every waiting operator that binds at least as "
                "tightly as itself (but a ^ over a ^, which groups from the right), then waits itself.",
                "Close: a ) sends out what waits above its (, and drops the (.",
                "End: at the end, all that still waits goes out, top first.",
                "Error: a character that is no token, a blank, or a parenthesis without its partner ends the "
                "conversion.",
            ],
            [rule.get_attribute("textContent") for rule in rules],
        )
        self.assertEqual(
            ["Output", "Push", "Pop, then push", "Close", "End", "Error"],
            [rule.find_element(By.TAG_NAME, "strong").text for rule in rules],
        )
        self.assertEqual(
            [[], ["("], ["^", "^"], [")", "(", "("], [], []],
            [[code.text for code in rule.find_elements(By.TAG_NAME, "code")] for rule in rules],
        )

    # First and Previous do nothing at the start, Next and Last at the last
    # step: they say so.
    def test_the_step_buttons_are_disabled_at_the_ends(self):
        enabled = lambda: [self.element(name).is_enabled() for name in ("first", "previous", "next", "last")]
        self.typeinto("a*b")
        self.assertEqual([False, False, True, True], enabled())
        self.element("next").click()
        self.assertEqual([True, True, True, True], enabled())
        self.element("last").click()
        self.assertEqual([True, True, False, False], enabled())
        self.element("steps-region").send_keys(Keys.HOME)
        self.assertEqual([False, False, True, True], enabled())
        # One step alone is the last, after the start.
        self.typeinto("%")
        self.assertEqual([False, False, True, True], enabled())
        self.element("next").click()
        self.assertEqual([True, True, False, False], enabled())

    def test_the_keyboard_steps_the_table(self):
        self.typeinto("a+b*c")
        region = self.element("steps-region")
        region.click()
        current = lambda: int(
            self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']").get_attribute(
                "data-index"
            )
        )
        # Home goes to the start, where no row is current.
        region.send_keys(Keys.HOME)
        self.assertEqual([], self.driver.find_elements(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']"))
        self.assertTrue(self.element("announce").get_attribute("textContent").startswith("Nothing is done yet"))
        region.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(0, current())
        # The current row alone looks it.
        self.assertEqual(
            ["0"],
            [
                row.get_attribute("data-index")
                for row in self.driver.find_elements(By.CSS_SELECTOR, "#steps tbody tr.current")
            ],
        )
        self.assertTrue(self.element("announce").get_attribute("textContent").startswith("Step 1 of 6,"))
        region.send_keys(Keys.ARROW_RIGHT)
        region.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(2, current())
        region.send_keys(Keys.ARROW_LEFT)
        self.assertEqual(1, current())
        stack = lambda: [
            item.get_attribute("textContent") for item in self.driver.find_elements(By.CSS_SELECTOR, "#stack-view li")
        ]
        self.assertEqual(["+"], stack())
        region.send_keys(Keys.ARROW_RIGHT)
        region.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(["+", "*"], stack())  # bottom to top, as the table's column
        region.send_keys(Keys.END)
        self.assertEqual(5, current())
        self.assertTrue(self.element("announce").get_attribute("textContent").startswith("Step 6 of 6,"))
        region.send_keys(Keys.HOME)
        region.send_keys(Keys.SPACE)
        self.assertEqual("true", self.element("play").get_attribute("aria-pressed"))
        region.send_keys(Keys.SPACE)
        self.assertEqual("false", self.element("play").get_attribute("aria-pressed"))

    def test_the_step_counter_and_play_stop_at_their_ends(self):
        self.typeinto("a*b")
        count = 4
        self.assertTrue(self.element("position").text.startswith("Nothing is done yet"))
        self.driver.execute_script(
            "document.getElementById('speed').value = 10; "
            "document.getElementById('speed').dispatchEvent(new Event('input'))"
        )
        # The timers the page keeps, to see that none is left.
        self.driver.execute_script(
            """
            window.liveTimers = new Set();
            const start = window.setInterval;
            const end = window.clearInterval;
            window.setInterval = (...values) => { const id = start(...values); window.liveTimers.add(id); return id; };
            window.clearInterval = (id) => { window.liveTimers.delete(id); end(id); };"""
        )
        self.driver.execute_script(
            """
            window.played = [];
            new MutationObserver(() => window.played.push(document.getElementById('announce').textContent))
              .observe(document.getElementById('announce'), {childList: true, characterData: true, subtree: true});"""
        )
        self.element("play").click()
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: self.element("position").text.startswith("Step %d of %d," % (count, count))
        )
        # Each step played is told, from the first.
        self.assertEqual(
            ["Step %d of %d," % (step, count) for step in range(1, count + 1)],
            [words[: len("Step 1 of 4,")] for words in self.driver.execute_script("return window.played")],
        )
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: self.element("play").get_attribute("aria-pressed") == "false"
        )
        # A toggle: its name stays as it was while it played.
        self.assertEqual("Play", self.element("play").text)
        # No timer is left: the steps stay where they stopped.
        self.assertEqual(0, self.driver.execute_script("return window.liveTimers.size"))
        self.element("first").click()
        self.assertTrue(self.element("position").text.startswith("Nothing is done yet"))
        # Played from the step before the last, only the last is left.
        self.element("last").click()
        self.element("previous").click()
        self.driver.execute_script("window.played = []")
        self.element("play").click()
        WebDriverWait(self.driver, WAIT_SECONDS).until(
            lambda driver: self.element("play").get_attribute("aria-pressed") == "false"
        )
        self.assertEqual(
            ["Step %d of %d," % (count, count)],
            [words[: len("Step 1 of 4,")] for words in self.driver.execute_script("return window.played")],
        )

    def test_long_expressions_convert_whole(self):
        for length in (10000, 1000000):
            with self.subTest(length=length):
                chain = "a" + "+a" * (length // 2)
                self.paste(chain)
                self.assertEqual(
                    "aa" + "+a" * (length // 2 - 1) + "+", self.element("result").get_attribute("textContent")
                )
                count = len(chain) + 1
                self.last()
                self.assertTrue(
                    self.element("position")
                    .get_attribute("textContent")
                    .startswith("Step %d of %d, end at the end: pop + to the output." % (count, count))
                )
                last = self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']")
                self.assertEqual(str(count - 1), last.get_attribute("data-index"))
                self.assertEqual(
                    [
                        "end",
                        "",
                        self.shown("aa" + "+a" * (length // 2 - 1) + "+"),
                        "pop + to the output",
                        "at the end every operator still waiting goes to the output, top first",
                    ],
                    [cell.get_attribute("textContent") for cell in last.find_elements(By.TAG_NAME, "td")],
                )
                # The view is covered at the end, and half-way down, where
                # the rows drawn are those half-way through.
                self.rowgeometry("steps-region", here=True)
                self.driver.execute_script(
                    "const region = document.getElementById('steps-region');"
                    "region.scrollTop = (region.scrollHeight - region.clientHeight) / 2;"
                )
                middle = [index for index, _ in self.rowgeometry("steps-region", here=True)]
                self.assertLessEqual(abs(middle[len(middle) // 2] - count // 2), 20 + count // 1000, middle)
                nested = "(" * (length // 2) + "a" + ")" * (length // 2)
                self.paste(nested)
                self.assertEqual("a", self.element("result").get_attribute("textContent"))
                # The first step of the deepest is reached from the end.
                self.element("first").click()
                self.element("next").click()
                first = self.driver.find_element(By.CSS_SELECTOR, "#steps tbody tr[aria-current='step']")
                self.assertEqual("0", first.get_attribute("data-index"))
                self.rowgeometry("steps-region", here=True)
                self.assertEqual(
                    ["(", "(", "", "push (", "a ( opens a group: it waits on the stack for its )"],
                    [cell.get_attribute("textContent") for cell in first.find_elements(By.TAG_NAME, "td")],
                )

    # The current row, its index and its place against the region's view
    # below the head: [[index, top, bottom], [top, bottom]].
    def currentplace(self):
        return self.driver.execute_script(
            """
            const region = document.getElementById('steps-region');
            const row = region.querySelector('tbody tr[aria-current=step]');
            const head = region.querySelector('thead').getBoundingClientRect();
            const box = region.getBoundingClientRect();
            const top = box.top + region.clientTop + (head.height > 1 ? head.height : 0);
            const shown = row.getBoundingClientRect();
            return [[Number(row.dataset.index), shown.top, shown.bottom],
                    [top, box.top + region.clientTop + region.clientHeight]];"""
        )

    def assertcurrentinview(self, index):
        row, view = self.currentplace()
        self.assertEqual(index, row[0])
        self.assertGreaterEqual(row[1], view[0] - 1, (row, view))
        self.assertLessEqual(row[2], view[1] + 1, (row, view))
        self.rowgeometry("steps-region", here=True)

    # With the whole table shown, the last step and then the first are each
    # brought into view, drawn; the start shows the table from its top.
    def test_the_whole_table_brings_the_current_row_into_view(self):
        self.paste("a+b*" * 30 + "c")
        self.element("whole").click()
        try:
            self.last()
            self.assertcurrentinview(121)
            self.element("first").click()
            self.assertEqual(0, self.driver.execute_script("return document.getElementById('steps-region').scrollTop"))
            self.rowgeometry("steps-region", here=True)
            self.last()
            self.element("steps-region").send_keys(Keys.HOME, Keys.ARROW_RIGHT)
            self.assertcurrentinview(0)
            self.assertEqual(0, self.driver.execute_script("return document.getElementById('steps-region').scrollTop"))
        finally:
            self.element("whole").click()

    # A stack or an output longer than a file's line shows "…" and exactly
    # its last 99 characters.
    def test_a_long_cell_shows_its_last_99_characters(self):
        self.paste("(" * 130 + "a")
        self.last()
        rows = dict(self.allrows())
        self.assertEqual("(" * 100, rows[99][1])
        self.assertEqual("\u2026" + "(" * 99, rows[100][1])
        self.assertEqual("\u2026" + "(" * 99, rows[129][1])
        self.paste("a" + "+b" * 70)
        self.last()
        output = dict(self.allrows())[141][2]
        self.assertEqual("\u2026" + ("a" + "b+" * 70)[-99:], output)
        self.assertEqual(100, len(output))

    # Narrowed, the table is laid out for the new width: its height is
    # what its rows take there, and rows drawn at a place scrolled to
    # cover the view.
    def test_the_table_follows_the_width(self):
        expression = "a^" * 40 + "a"
        try:
            self.driver.set_window_size(1280, 800)
            self.paste(expression)
            self.last()
            self.rowgeometry("steps-region")
            wide = self.driver.execute_script("return document.getElementById('steps-region').scrollHeight")
            self.driver.set_window_size(360, 740)
            WebDriverWait(self.driver, WAIT_SECONDS).until(
                lambda driver: driver.execute_script("return document.getElementById('steps-region').scrollHeight")
                != wide
            )
            narrowed = self.driver.execute_script(
                """
                const region = document.getElementById('steps-region');
                region.scrollTop = (region.scrollHeight - region.clientHeight) / 2;
                return region.scrollHeight;"""
            )
            self.rowgeometry("steps-region", here=True)
            self.rowgeometry("steps-region")
            measured = self.driver.execute_script("return document.getElementById('steps-region').scrollHeight")
            # Each row stands as a block of five lines, several times as
            # tall as a row across; the guess before every row is measured
            # is near the whole.
            self.assertGreater(measured, 2 * wide)
            self.assertLess(abs(narrowed - measured), measured / 4, (wide, narrowed, measured))
        finally:
            self.driver.set_window_size(1200, 900)

    # A step opened from a link stands in the table's view, at each width,
    # however tall the rows above it are.
    def test_a_step_opened_from_a_link_stands_in_view(self):
        expression = "a+b*" * 30 + "c"
        try:
            for width, height in ((1280, 800), (360, 740)):
                self.driver.set_window_size(width, height)
                for step in (5, 60, 100, 122):
                    with self.subTest(width=width, step=step):
                        page_driver.openpage(
                            self.driver, "#e=%s&step=%d&try=0" % (expression.replace("+", "%2B"), step)
                        )
                        self.assertcurrentinview(step - 1)
        finally:
            self.driver.set_window_size(1200, 900)
            openpage(self.driver)
            releasetryfirst(self.driver)

    # Every step's reason and every evaluation row read whole at a wide, a
    # middling and a narrow width, and as they stand when the width
    # changes: no cell holds more than its box shows, no stretch of the view
    # is left bare, nothing scrolls sideways, and each head's words stay
    # whole. At the
    # narrow width a row stands as a block, its cells one under another,
    # each value after its column's name.
    WHOLE = ["a+b*" * 30 + "c", "((a+b)*(c-d))/e^f^g", "a+(b*c", "a+%", "a^" * 40 + "a"]

    def test_every_cell_reads_whole_at_every_width(self):
        expected = nativesteps(self.WHOLE)
        try:
            for width, height in ((1280, 800), (600, 800), (360, 740)):
                # The tables standing when the window changes size are laid
                # out anew, then each expression's.
                standing = [(None, expected[-1])] if width != 1280 else []
                self.driver.set_window_size(width, height)
                for expression, steps in standing + list(zip(self.WHOLE, expected)):
                    with self.subTest(width=width, expression=expression):
                        if expression is not None:
                            self.paste(expression)
                            self.last()
                        for region in ("steps-region", "evaluation-region"):
                            if expression is None:
                                # Laid out anew where it stands, before any scroll.
                                self.rowgeometry(region, here=True)
                            rows = self.rowgeometry(region)
                            if region == "steps-region":
                                self.assertEqual(
                                    [
                                        [symbol, self.shown(stack), self.shown(output), action, why]
                                        for symbol, stack, output, action, why in steps["steps"]
                                    ],
                                    [[cell["text"] for cell in cells] for _, cells in rows],
                                )
                            else:
                                self.assertEqual(len(steps["rank"]) if not steps["error"] else 0, len(rows))
                            for index, cells in rows:
                                for column, cell in enumerate(cells):
                                    self.assertLessEqual(cell["wider"], 0, (region, index, column, cell))
                                    self.assertLessEqual(cell["taller"], 0, (region, index, column, cell))
                                    if width == 360 and cell["text"]:
                                        self.assertTrue(
                                            cell["right"] > 4 or cell["down"] > 4, (region, index, column, cell)
                                        )
                                    if width == 360 and column > 0:
                                        self.assertGreaterEqual(cell["top"], cells[column - 1]["bottom"] - 1)
                            sideways = self.driver.execute_script(
                                "const region = document.getElementById(arguments[0]);"
                                "return [region.scrollWidth - region.clientWidth,"
                                " document.documentElement.scrollWidth - innerWidth];",
                                region,
                            )
                            self.assertEqual([0, 0], [max(0, extra) for extra in sideways], region)
                # The heads, in words, each on one line and inside its cell.
                broken = self.driver.execute_script(
                    """
                    const broken = [];
                    for (const head of document.querySelectorAll('#steps th, #evaluation th')) {
                      if (head.getBoundingClientRect().width <= 1) continue;
                      if (head.scrollWidth > head.clientWidth) broken.push(head.textContent);
                      const text = head.firstChild;
                      for (const word of text.data.matchAll(/\\S+/g)) {
                        const range = document.createRange();
                        range.setStart(text, word.index);
                        range.setEnd(text, word.index + word[0].length);
                        if (range.getClientRects().length !== 1) broken.push(word[0]);
                      }
                    }
                    return broken;"""
                )
                self.assertEqual([], broken, width)
                # At the narrow width the heads give the labels.
                if width == 360:
                    labels = self.driver.execute_script(
                        """
                        return Array.from(document.querySelectorAll('#steps tbody tr[data-index] td'),
                                          (cell) => cell.dataset.label);"""
                    )
                    self.assertTrue(labels)
                    self.assertEqual(
                        ["symbol", "stack, bottom \u2192 top", "output", "action", "why"] * (len(labels) // 5), labels
                    )
        finally:
            self.driver.set_window_size(1200, 900)

    # The tree's drawn symbols, in the document's order, and its count of
    # trees, for a table of expressions.
    def test_the_table_ends_at_its_last_row_and_the_walk_shows_in_parts(self):
        self.paste("a" + "+a" * 400)
        self.last()
        bottom = self.driver.execute_script(
            """
            const region = document.getElementById('steps-region');
            region.scrollTop = region.scrollHeight;
            const rows = region.querySelectorAll('tbody tr[data-index]');
            const last = rows[rows.length - 1];
            return [Number(last.dataset.index), Math.round(last.getBoundingClientRect().bottom -
                    region.getBoundingClientRect().top + region.scrollTop), region.scrollHeight];"""
        )
        self.assertEqual(801, bottom[0])
        self.assertLessEqual(abs(bottom[1] - bottom[2]), 2, bottom)
        # The rank walk shows its first part, more on asking, and its first
        # part again for the next expression.
        part = self.constants["RANK_SHOWN"]
        walk = lambda: len(self.driver.find_elements(By.CSS_SELECTOR, "#rank-walk li"))
        self.assertEqual(part, walk())
        self.element("rank-more").click()
        self.assertEqual(2 * part, walk())
        self.paste("b" + "+b" * 400)
        self.assertEqual(part, walk())
        self.assertEqual("Show more of the walk (%d characters left)" % (801 - part), self.element("rank-more").text)


if __name__ == "__main__":
    page_driver.main()
