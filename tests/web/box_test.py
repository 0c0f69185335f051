#!/usr/bin/python3
"""The box in each browser engine: each key's result and the place at fault,
held against the data interface run natively; the mark at each UTF-16 edge;
the hints; an error shown as one, an empty box inviting, and white space
that the engine does not trim given its error; markup kept as text.
"""
import os

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

import page_driver
from page_driver import PageCase, nativesteps


class BoxTest(PageCase):
    # The page marks when it is ready, for the figures that time its load.
    def test_the_page_marks_its_readiness(self):
        self.assertEqual("true", self.driver.find_element(By.TAG_NAME, "html").get_attribute("data-ready"))
        self.assertEqual(1, self.driver.execute_script("return performance.getEntriesByName('postfix-ready').length"))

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

    # The box is one line, as a line of a file is: Enter adds nothing, and
    # a line break pasted is left out, the caret kept after the text pasted.
    def test_the_box_holds_one_line(self):
        self.typeinto("a+b")
        self.element("expression").send_keys(Keys.ENTER, "*c")
        self.assertEqual("a+b*c", self.element("expression").get_attribute("value"))
        self.paste("a+\nb\r\n*c\r")
        self.assertEqual("a+b*c", self.element("expression").get_attribute("value"))
        self.assertEqual("abc*+", self.text("result"))
        self.assertEqual(5, self.driver.execute_script("return document.getElementById('expression').selectionEnd"))
        # And it holds any length, beyond what a text field holds in WebKit.
        self.paste("a" + "+a" * 300000)
        self.assertEqual(
            600001, self.driver.execute_script("return document.getElementById('expression').value.length")
        )

    def test_the_place_at_fault_is_marked(self):
        # The expression, and the text before the mark and in it.
        cases = [
            ("a+b)", "a+b", ")"),
            ("a%b", "a", "%"),
            ("\u00e9+a", "", "\u00e9"),
            ("(\u00e9", "(", "\u00e9"),
            ("x\U0001F600", "x", "\U0001F600"),
            ("a+", "a+", "\u00a0"),
            ("a++b", "a+", "+"),
        ]
        for expression, before, marked in cases:
            with self.subTest(expression=expression):
                # A character beyond the BMP goes in by script, as the
                # driver cannot type it everywhere.
                self.paste(expression)
                mark = self.driver.find_element(By.CSS_SELECTOR, "#marked mark")
                self.assertEqual(marked, mark.get_attribute("textContent"))
                whole = self.element("marked").get_attribute("textContent")
                self.assertEqual(before, whole[: len(before)])
                self.assertEqual(expression, whole[: len(expression)] if marked != "\u00a0" else whole[:-1])

    # Past 10,000 characters the marked line is a window of 40 characters on
    # each side of the place at fault, any ( never closed in it marked too,
    # or, with no fault, the text's start; the words said stay short.
    def test_a_long_expression_is_marked_in_a_window(self):
        head = "a+" * 5000
        unclosed = "(" + head[:-1] + "+(b+(c" + "+d" * 10
        cases = [
            (head + "b)" + "+c" * 30, "\u2026" + head[-39:] + "b)" + "+c" * 20 + "\u2026", [")"]),
            (unclosed, "\u2026" + unclosed[-40:] + "\u00a0", ["(", "(", "\u00a0"]),
            (head + "a", head[:81] + "\u2026", []),
        ]
        for expression, shown, marks in cases:
            with self.subTest(length=len(expression), marks=marks):
                self.paste(expression)
                self.assertEqual(shown, self.text("marked"))
                self.assertEqual(
                    marks,
                    [
                        mark.get_attribute("textContent")
                        for mark in self.driver.find_elements(By.CSS_SELECTOR, "#marked mark")
                    ],
                )
                self.assertLess(len(self.text("announce")), 400, self.text("announce"))
        self.paste("(" * 12 + "a")
        self.assertTrue(self.text("announce").endswith("9, 10 and 2 more."), self.text("announce"))
        # A window's edge takes a character beyond the BMP whole.
        self.paste(head + "\U0001F600" + "x" * 39 + "\U0001F600" + "yyy")
        self.assertEqual("\u2026" + head[-40:] + "\U0001F600" + "x" * 39 + "\U0001F600\u2026", self.text("marked"))

    # Each ( still waiting at the end is marked and said, beside the mark of
    # the end; and the end is the end, whatever blanks trail it.
    def test_errors_point_to_every_unclosed_parenthesis_and_to_the_end(self):
        self.typeinto("(a+(b")
        marks = [
            (mark.get_attribute("textContent"), mark.get_attribute("data-unclosed"))
            for mark in self.driver.find_elements(By.CSS_SELECTOR, "#marked mark")
        ]
        self.assertEqual([("(", "true"), ("(", "true"), ("\u00a0", None)], marks)
        self.assertEqual("(a+(b\u00a0", self.text("marked"))
        self.assertTrue(
            self.text("announce").endswith(
                "The mark is at the end of the expression. Never closed: the ( at characters 1 and 4."
            ),
            self.text("announce"),
        )
        self.typeinto("((a)")
        self.assertTrue(self.text("announce").endswith("Never closed: the ( at character 1."), self.text("announce"))
        self.typeinto("a+b)")
        self.assertEqual([], self.driver.find_elements(By.CSS_SELECTOR, "#marked mark[data-unclosed]"))
        # Blanks after the expression: its end step stands at the end.
        self.typeinto("a+b  ")
        self.last()
        self.assertEqual(
            "\u00a0", self.driver.find_element(By.CSS_SELECTOR, "#at-hand mark").get_attribute("textContent")
        )
        self.assertEqual("a+b  \u00a0", self.text("at-hand"))
        self.assertTrue(self.text("position").startswith("Step 4 of 4, end at the end:"), self.text("position"))
        self.typeinto("(a  ")
        self.assertEqual("(a  \u00a0", self.text("marked"))

    # A hint where the engine sees the trouble: blanks that are the only
    # fault, put right at a click, and operands side by side.
    def test_hints_name_the_trouble(self):
        hint = lambda: (
            self.element("hint").is_displayed(),
            self.element("hint").get_attribute("data-kind"),
            self.text("hint-text"),
        )
        self.typeinto("a + b * c")
        self.assertEqual(
            (True, "blanks", "Blanks may not stand inside an expression; without them it reads a+b*c."), hint()
        )
        self.assertIn("without them it reads a+b*c.", self.text("announce"))
        self.element("hint-apply").click()
        self.assertEqual("a+b*c", self.element("expression").get_attribute("value"))
        self.assertEqual("abc*+", self.text("result"))
        self.assertFalse(self.element("hint").is_displayed())
        for expression, pair in (
            ("12+3", "12 is the two operands 1 and 2"),
            ("ab+c", "ab is the two operands a and b"),
        ):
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
        cases = [
            ("a\uffff", "\uffff"),
            ("a\U00010000b", "\U00010000"),
            ("\ud800a", "\ud800"),
            ("ab\udc00", "\udc00"),
            ("a\ud7ffb", "\ud7ff"),
        ]
        for expression, marked in cases:
            with self.subTest(expression=repr(expression)):
                # Lone surrogates cannot cross to the browser as text: the
                # expression goes as its UTF-16 units, the mark comes back so.
                units = lambda text: list(text.encode("utf-16-le", "surrogatepass"))
                mark = self.driver.execute_script(
                    """
                    const bytes = arguments[0];
                    let text = '';
                    for (let at = 0; at < bytes.length; at += 2)
                      text += String.fromCharCode(bytes[at] | bytes[at + 1] << 8);
                    const box = document.getElementById('expression');
                    box.value = text;
                    box.dispatchEvent(new Event('input'));
                    const marked = document.querySelector('#marked mark').textContent;
                    return Array.from(marked, (character) => character.codePointAt(0));""",
                    units(expression),
                )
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
        for expression, expected in zip(
            ["\u00a0", "\v", "\f", " \u00a0\t"], nativesteps(["\u00a0", "\v", "\f", " \u00a0\t"])
        ):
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
