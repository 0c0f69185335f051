#!/usr/bin/python3
"""The box in headless Chromium: each key's result and the place at fault,
held against the data interface run natively; the mark at each UTF-16 edge;
an error shown as one, an empty box inviting, and white space that the
engine does not trim given its error; the form's tree and value; the link
that holds the expression and the values, and the copy buttons; markup
kept as text.
"""
import os
import subprocess

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

import page_driver
from page_driver import PageCase, nativesteps, openpage, startbrowser


class BoxTest(PageCase):
    def test_each_key_gives_the_result_and_the_place(self):
        self.typeinto("")
        box = self.element("expression")
        typed = ""
        for key in "(A+b)*c^^d)":
            box.send_keys(key)
            typed += key
            expected = nativesteps([typed])[0]
            result = self.element("result")
            self.assertEqual(expected["result"], result.text, typed)
            position = result.get_attribute("data-position")
            self.assertEqual(None if expected["position"] < 0 else str(expected["position"]), position, typed)

    def test_the_place_at_fault_is_marked(self):
        # The expression, and the text before the mark and in it.
        cases = [("a+b)", "a+b", ")"), ("a%b", "a", "%"), ("\u00e9+a", "", "\u00e9"), ("(\u00e9", "(", "\u00e9"),
                 ("x\U0001F600", "x", "\U0001F600"), ("a+", "a+", "\u00a0"), ("a++b", "a+", "+")]
        for expression, before, marked in cases:
            with self.subTest(expression=expression):
                # A character beyond the BMP goes in by script, as the
                # driver cannot type it everywhere.
                self.paste(expression)
                mark = self.driver.find_element(By.CSS_SELECTOR, "#marked mark")
                self.assertEqual(marked, mark.get_attribute("textContent"))
                whole = self.element("marked").get_attribute("textContent")
                self.assertEqual(before, whole[:len(before)])
                self.assertEqual(expression, whole[:len(expression)] if marked != "\u00a0" else whole[:-1])

    # Each ( still waiting at the end is marked and said, beside the mark of
    # the end; and the end is the end, whatever blanks trail it.
    def test_errors_point_to_every_unclosed_parenthesis_and_to_the_end(self):
        self.typeinto("(a+(b")
        marks = [(mark.get_attribute("textContent"), mark.get_attribute("data-unclosed")) for mark in
                 self.driver.find_elements(By.CSS_SELECTOR, "#marked mark")]
        self.assertEqual([("(", "true"), ("(", "true"), ("\u00a0", None)], marks)
        self.assertEqual("(a+(b\u00a0", self.text("marked"))
        self.assertTrue(self.text("announce").endswith(
            "The mark is at the end of the expression. Never closed: the ( at characters 1 and 4."), self.text("announce"))
        self.typeinto("((a)")
        self.assertTrue(self.text("announce").endswith("Never closed: the ( at character 1."), self.text("announce"))
        self.typeinto("a+b)")
        self.assertEqual([], self.driver.find_elements(By.CSS_SELECTOR, "#marked mark[data-unclosed]"))
        # Blanks after the expression: its end step stands at the end.
        self.typeinto("a+b  ")
        self.last()
        self.assertEqual("\u00a0", self.driver.find_element(By.CSS_SELECTOR, "#at-hand mark").get_attribute("textContent"))
        self.assertEqual("a+b  \u00a0", self.text("at-hand"))
        self.assertTrue(self.text("position").startswith("Step 4 of 4, end at the end:"), self.text("position"))
        self.typeinto("(a  ")
        self.assertEqual("(a  \u00a0", self.text("marked"))

    # A hint where the engine sees the trouble: blanks that are the only
    # fault, put right at a click, and operands side by side.
    def test_hints_name_the_trouble(self):
        hint = lambda: (self.element("hint").is_displayed(), self.element("hint").get_attribute("data-kind"),
                        self.text("hint-text"))
        self.typeinto("a + b * c")
        self.assertEqual((True, "blanks", "Blanks may not stand inside an expression; without them it reads a+b*c."),
                         hint())
        self.assertIn("without them it reads a+b*c.", self.text("announce"))
        self.element("hint-apply").click()
        self.assertEqual("a+b*c", self.element("expression").get_attribute("value"))
        self.assertEqual("abc*+", self.text("result"))
        self.assertFalse(self.element("hint").is_displayed())
        for expression, pair in (("12+3", "12 is the two operands 1 and 2"), ("ab+c", "ab is the two operands a and b")):
            with self.subTest(expression=expression):
                self.typeinto(expression)
                shown, kind, words = hint()
                self.assertEqual((True, "adjacent"), (shown, kind))
                self.assertIn("Each operand is one letter or digit: " + pair, words)
                self.assertFalse(self.element("hint-apply").is_displayed())
        # No hint where blanks are not the only fault, or where there is no
        # trouble to hint at.
        for expression in ("a b", "a + b)", "a+b", "a+*b"):
            with self.subTest(expression=expression):
                self.typeinto(expression)
                self.assertFalse(self.element("hint").is_displayed())

    def test_the_mark_takes_one_character_at_each_utf16_edge(self):
        cases = [("a\uffff", "\uffff"), ("a\U00010000b", "\U00010000"), ("\ud800a", "\ud800"),
                 ("ab\udc00", "\udc00"), ("a\ud7ffb", "\ud7ff")]
        for expression, marked in cases:
            with self.subTest(expression=repr(expression)):
                # Lone surrogates cannot cross to the browser as text: the
                # expression goes as its UTF-16 units, the mark comes back so.
                units = lambda text: list(text.encode("utf-16-le", "surrogatepass"))
                mark = self.driver.execute_script("""
                    const bytes = arguments[0];
                    let text = '';
                    for (let at = 0; at < bytes.length; at += 2) text += String.fromCharCode(bytes[at] | bytes[at + 1] << 8);
                    const box = document.getElementById('expression');
                    box.value = text;
                    box.dispatchEvent(new Event('input'));
                    const marked = document.querySelector('#marked mark').textContent;
                    return Array.from(marked, (character) => character.codePointAt(0));""", units(expression))
                self.assertEqual([ord(character) for character in marked], mark)

    def test_an_error_is_shown_as_one_and_an_empty_box_invites(self):
        result = self.element("result")
        self.typeinto("a+b)")
        self.assertEqual("true", result.get_attribute("data-error"))
        self.assertEqual("Error:", self.element("result-label").text)
        self.typeinto("a+*b")
        self.assertEqual("false", result.get_attribute("data-error"))
        self.assertEqual("ab*+ ... NOT WELL-FORMED", result.text)
        self.typeinto("")
        self.assertEqual("false", result.get_attribute("data-error"))
        self.assertEqual("", result.text)
        self.assertIn("Type an infix expression", self.element("result-note").text)
        # An example picked is typed into the box.
        Select(self.element("examples")).select_by_value("(a+b")
        self.assertEqual("(a+b", self.element("expression").get_attribute("value"))
        self.assertEqual("Invalid Expression; Missing at least one ')' parenthesis.", result.text)

    # A byte that the engine does not trim is no empty box: the box shows
    # the engine's error, as the program does.
    def test_white_space_the_engine_keeps_is_its_error(self):
        for expression, expected in zip(["\u00a0", "\v", "\f", " \u00a0\t"],
                                        nativesteps(["\u00a0", "\v", "\f", " \u00a0\t"])):
            with self.subTest(expression=repr(expression)):
                self.paste(expression)
                self.assertEqual("Invalid Expression; Token not recognized.", expected["result"])
                self.assertEqual(expected["result"], self.text("result"))
                self.assertEqual("true", self.element("result").get_attribute("data-error"))
                self.assertEqual("Error:", self.text("result-label"))
                self.assertNotIn("Type an infix expression", self.text("result-note"))
        # Blanks, tabs and line feeds alone are an empty box.
        self.paste(" \t ")
        self.assertEqual("", self.text("result"))
        self.assertIn("Type an infix expression", self.text("result-note"))

    def test_the_tree_of_the_form(self):
        cases = [("a+b*c", "abc*+", "1"), ("(a+b)^c^d", "ab+cd^^", "1"), ("(a+b)c", "ab+c", "2"),
                 ("a+*b", "ab*", "1"), ("+", "", "0"), ("a+b)", "", "0"), ("()", "", "0"), ("ab", "ab", "2")]
        for expression, symbols, roots in cases:
            with self.subTest(expression=expression):
                self.typeinto(expression)
                tree = self.element("tree")
                drawn = [mark.get_attribute("data-symbol")
                         for mark in tree.find_elements(By.CSS_SELECTOR, "[data-symbol]")]
                self.assertEqual(list(symbols), drawn)
                self.assertEqual(roots, tree.get_attribute("data-roots"))
        self.assertIn("rank", self.element("tree-caption").text)
        for expression, caption in (("a+b", "One tree: the form is well formed, its rank ends at 1."),
                                    ("(a)b", "2 trees are left: the rank ends at 2, the count of trees, where a "
                                             "well-formed form leaves one.")):
            self.typeinto(expression)
            self.assertEqual(caption, self.text("tree-caption"))

    # Each operator stands above its two operands, the left one to its left
    # and the right one to its right, joined to each by a line; the drawing
    # holds every node.
    def test_the_tree_is_laid_out(self):
        for expression in ("a+b", "(a+b)*(c-d)^e", "a^b^c+d", "(a+b)c"):
            with self.subTest(expression=expression):
                self.typeinto(expression)
                nodes, lines, width, height, box, centred = self.driver.execute_script("""
                    const tree = document.getElementById('tree');
                    const nodes = Array.from(tree.querySelectorAll('[data-symbol]'), (mark) => {
                      const circle = mark.querySelector('circle');
                      return [mark.getAttribute('data-symbol'), Number(circle.getAttribute('cx')),
                              Number(circle.getAttribute('cy')), Number(circle.getAttribute('r'))];
                    });
                    const lines = Array.from(tree.querySelectorAll('line'), (line) =>
                      ['x1', 'y1', 'x2', 'y2'].map((name) => Number(line.getAttribute(name))));
                    // Each symbol stands at its circle's centre.
                    const centred = Array.from(tree.querySelectorAll('[data-symbol]')).every((mark) =>
                      mark.querySelector('text').getAttribute('x') === mark.querySelector('circle').getAttribute('cx') &&
                      mark.querySelector('text').getAttribute('y') === mark.querySelector('circle').getAttribute('cy') &&
                      mark.querySelector('text').textContent === mark.getAttribute('data-symbol'));
                    return [nodes, lines, Number(tree.getAttribute('width')), Number(tree.getAttribute('height')),
                            tree.getAttribute('viewBox'), centred];""")
                self.assertTrue(centred)
                # The drawing scales as a whole where the page is narrower.
                self.assertEqual("0 0 %g %g" % (width, height), box)
                # Rebuild each operator's operands from the form's order.
                waiting = []
                joined = set((x1, y1, x2, y2) for x1, y1, x2, y2 in lines)
                for symbol, x, y, radius in nodes:
                    self.assertTrue(radius <= x <= width - radius and radius <= y <= height - radius, symbol)
                    if symbol.isalnum():
                        waiting.append((x, y))
                        continue
                    right = waiting.pop()
                    left = waiting.pop()
                    self.assertLess(left[0], x)
                    self.assertLess(x, right[0])
                    self.assertLess(y, left[1])
                    self.assertLess(y, right[1])
                    self.assertIn((x, y) + left, joined)
                    self.assertIn((x, y) + right, joined)
                    waiting.append((x, y))
                self.assertEqual(len(nodes) - len(waiting), len(lines))
                # The drawing is as large as its nodes, no larger.
                self.assertEqual(self.constants["TREE_COLUMN"] / 2, min(x for _, x, _, _ in nodes))
                self.assertEqual(self.constants["TREE_LEVEL"] / 2, min(y for _, _, y, _ in nodes))
                self.assertEqual(width, max(x for _, x, _, _ in nodes) + self.constants["TREE_COLUMN"] / 2)
                self.assertEqual(height, max(y for _, _, y, _ in nodes) + self.constants["TREE_LEVEL"] / 2)

    def test_the_value_of_the_form(self):
        value = self.element("value")
        self.typeinto("a+b*c")
        self.setletter("a", "2")
        self.setletter("b", "3")
        self.setletter("c", "2")
        self.assertEqual("8", value.get_attribute("data-value"))
        self.assertIsNone(value.get_attribute("data-error"))
        # The value stack bottom to top, as the operator stack.
        self.assertEqual([["a", "2", "a is 2"], ["b", "2  3", "b is 3"], ["c", "2  3  2", "c is 2"],
                          ["*", "2  6", "3 * 2 = 6"], ["+", "8", "2 + 6 = 8"]], self.cells("evaluation"))
        self.assertEqual(["character", "value stack after it, bottom → top", "what was done"],
                         [cell.text for cell in self.driver.find_elements(By.CSS_SELECTOR, "#evaluation thead th")])
        self.assertEqual("stack, bottom → top",
                         self.driver.find_elements(By.CSS_SELECTOR, "#steps thead th")[1].get_attribute("textContent"))
        # Any number is a value the field takes as valid, a fraction too.
        self.setletter("a", "0.5")
        self.assertEqual("6.5", value.get_attribute("data-value"))
        self.assertTrue(self.driver.execute_script(
            "return document.querySelector(\"#values input[data-letter='a']\").checkValidity()"))
        # A box for each letter of the form, the ends of both ranges among
        # them, each once.
        self.typeinto("a+z*A-Z/z")
        self.assertEqual(["a", "z", "A", "Z"], [field.get_attribute("data-letter") for field in
                                                self.driver.find_elements(By.CSS_SELECTOR, "#values input")])
        # Each shows the value it stands for: a's as given, a new letter's 1.
        self.assertEqual(["0.5", "1", "1", "1"], [field.get_attribute("value") for field in
                                                  self.driver.find_elements(By.CSS_SELECTOR, "#values input")])
        # JavaScript's arithmetic: a capital apart from its small letter,
        # digits as their values, ^ as Math.pow.
        self.typeinto("A/a+2^b")
        self.setletter("A", "1")
        self.setletter("a", "3")
        self.assertEqual(self.driver.execute_script("return String(1 / 3 + Math.pow(2, 3))"),
                         value.get_attribute("data-value"))
        for expression, error in [("a/(b-b)", "no value: a division by zero at step 5"),
                                  ("a+*b", "no value: the form is not well formed; at step 4, + finds fewer than two "
                                           "values"),
                                  ("(a)b", "no value: the form is not well formed; at its end more than one value is "
                                           "left, not one"),
                                  ("a+b)", "no value: there is no form, the expression has an error")]:
            with self.subTest(expression=expression):
                self.typeinto(expression)
                self.assertIsNone(value.get_attribute("data-value"))
                self.assertEqual(error, value.get_attribute("data-error"))

    def test_the_address_holds_the_expression_the_values_and_the_step(self):
        self.typeinto("x^y")
        self.setletter("x", "2")
        self.setletter("y", "10")
        self.element("next").click()
        hash = lambda expected: WebDriverWait(self.driver, 5).until(
            lambda driver: driver.execute_script("return location.hash") == expected)
        hash("#e=x%5Ey&values=x:2,y:10&step=2&try=0&practice=0")
        # The letter e has its value beside the expression, -0 as itself;
        # a leading U+FEFF is kept.
        self.typeinto("e+b^2")
        self.setletter("b", "3")
        self.setletter("e", "-0")
        hash("#e=e%2Bb%5E2&values=e:-0,b:3&step=1&try=0&practice=0")
        self.paste("\ufeffa")
        hash("#e=%EF%BB%BFa&step=1&try=0&practice=0")
        # Your turn is kept too.
        self.element("practice").click()
        try:
            hash("#e=%EF%BB%BFa&step=1&try=0&practice=1")
        finally:
            self.element("practice").click()
        driver = startbrowser(os.path.join(self.scratch, "link-profile"))
        try:
            # Without an address, the first example, to be tried first, with
            # values that make it a number to read at its end.
            openpage(driver)
            self.settled(driver)
            self.assertEqual(("(a+b)*c^d^e", "true"), (driver.find_element(By.ID, "expression").get_attribute("value"),
                                                     driver.find_element(By.ID, "try-first").get_attribute("aria-pressed")))
            driver.find_element(By.ID, "last").click()
            self.assertEqual("2560", driver.find_element(By.ID, "value").get_attribute("data-value"))
            opened = lambda: (driver.find_element(By.ID, "expression").get_attribute("value"),
                              driver.find_element(By.ID, "value").get_attribute("data-value"),
                              driver.find_element(By.ID, "result").text,
                              driver.find_element(By.ID, "position").text.split(",")[0],
                              driver.find_element(By.ID, "try-first").get_attribute("aria-pressed"))
            # The letter e beside the expression, -0, a leading U+FEFF and a
            # step; then an address of the older layout, where e is the
            # expression and each other letter a key of its own.
            # An address without try tries first, as the page does at first.
            cases = [("#e=e%2Bb%5E2&values=e:-0,b:3&step=3&try=0", ("e+b^2", "9", "eb2^+", "Step 3 of 6", "false")),
                     ("#e=e%2Bb%5E2&values=e:-0,b:3&step=6&try=1", ("e+b^2", "9", "eb2^+", "Step 6 of 6", "true")),
                     ("#e=e%2Bb%5E2&step=2&try=1", ("e+b^2", "2", "", "Step 2 of 6", "true")),
                     ("#e=%EF%BB%BFa&values=a:5", ("\ufeffa", None, "Invalid Expression; Token not recognized.",
                                                   "Step 1 of 1", "true")),
                     ("#e=" + "(p%2Bq)%5E2" + "&p=1&q=2&try=0", ("(p+q)^2", "9", "pq+2^", "Step 1 of 8", "false"))]
            for fragment, expected in cases:
                with self.subTest(fragment=fragment):
                    openpage(driver, fragment)
                    self.settled(driver)
                    self.assertEqual(expected, opened())
            # Practising, the steps before the one shown are answered, and
            # it is asked about; the address written back keeps it all.
            openpage(driver, "#e=a%2Bb&step=2&try=0&practice=1")
            self.settled(driver)
            self.assertEqual(("true", True, "2"), (driver.find_element(By.ID, "practice").get_attribute("aria-pressed"),
                                                   driver.find_element(By.ID, "practice-panel").is_displayed(),
                                                   driver.find_element(By.ID, "choices").get_attribute("data-step")))
            WebDriverWait(driver, 5).until(lambda driver: driver.execute_script("return location.hash") ==
                                           "#e=a%2Bb&values=a:2,b:3&step=2&try=0&practice=1")
            # An address the page cannot read opens nothing in its place, and
            # says so.
            for fragment in ("#e=%E9", "#e=a%", "#e=a&values=a:x", "#e=a&step=0", "#e=a&try=2"):
                with self.subTest(fragment=fragment):
                    openpage(driver, fragment)
                    self.settled(driver)
                    self.assertEqual("", driver.find_element(By.ID, "expression").get_attribute("value"))
                    self.assertEqual("", driver.find_element(By.ID, "result").text)
                    self.assertIn("address cannot be read", driver.find_element(By.ID, "result-note").text)
        finally:
            driver.quit()

    def test_copy_buttons_copy_the_link_and_the_form(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": "file://", "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.typeinto("a+b*c")
        read = lambda: self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.clipboard.readText().then(done, (error) => done('unreadable: ' + error));""")
        self.element("copy-postfix").click()
        WebDriverWait(self.driver, 5).until(lambda driver: self.element("copy-status").text != "")
        self.assertEqual("The postfix form copied.", self.element("copy-status").text)
        self.assertEqual("abc*+", read())
        self.element("copy-link").click()
        WebDriverWait(self.driver, 5).until(lambda driver: self.element("copy-status").text == "The link copied.")
        self.assertTrue(read().endswith("#e=a%2Bb*c&values=a:2,b:3,c:2&step=1&try=0&practice=0"), read())
        self.assertEqual("The link copied.", self.text("announce"))
        # The steps, byte for byte as the program's --steps prints them
        # under the result line.
        path = os.path.join(self.scratch, "steps.txt")
        for expression in ("(a+b)*c^d^e", "a+b)", "a^a^a^a^a^a^a^a^a^a^a^a^a^a^a"):
            with self.subTest(expression=expression):
                with open(path, "w") as file:
                    file.write("1\n%s\n" % expression)
                report = subprocess.run([page_driver.ARGS.program, "--steps", path], capture_output=True).stdout.decode()
                self.typeinto(expression)
                self.element("copy-steps").click()
                WebDriverWait(self.driver, 5).until(lambda driver: self.text("announce") == "The steps copied.")
                results = report.split("\nInfix to Postfix Conversion Results:\n", 1)[1]
                self.assertEqual(results.split("\n", 1)[1], read())
                self.driver.execute_script("document.getElementById('announce').textContent = ''")

    def test_markup_stays_text(self):
        markup = ["<img src=x onerror=alert(1)>", "&amp;", "</pre>", "<b>a</b>"]
        count = lambda: self.driver.execute_script("return document.querySelectorAll('img, b, main pre').length")
        before = count()
        for expression in markup:
            with self.subTest(expression=expression):
                self.paste(expression)
                self.assertEqual(expression, self.element("marked").get_attribute("textContent"))
                self.last()
                self.assertEqual(expression[0], self.cells("steps")[0][0])
                self.assertEqual(before, count())
        path = os.path.join(self.scratch, "<b>markup<i>.txt")
        with open(path, "w") as file:
            file.write("%d\n" % len(markup) + "".join(line + "\n" for line in markup))
        self.runpage(path)
        report = self.element("report").get_attribute("textContent")
        for expression in markup:
            self.assertIn(expression.lower(), report)
        self.assertEqual(before, count())
        # A file's name stands in its messages as text too.
        empty = os.path.join(self.scratch, "<img src=y>.txt")
        open(empty, "w").close()
        _, errors, exit_code = self.runpage(empty)
        self.assertEqual(101, exit_code)
        self.assertIn("'<img src=y>.txt'", errors)
        self.assertEqual(before, count())


if __name__ == "__main__":
    page_driver.main()
