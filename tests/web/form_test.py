#!/usr/bin/python3
"""The form's views in each browser engine: the tree of the form, drawn and
laid out from the engine's nodes, and its value, step by step, for the
letters' values given.
"""
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import page_driver
from page_driver import PageCase


class FormTest(PageCase):
    def test_the_tree_of_the_form(self):
        cases = [
            ("a+b*c", "abc*+", "1"),
            ("(a+b)^c^d", "ab+cd^^", "1"),
            ("(a+b)c", "ab+c", "2"),
            ("a+*b", "ab*", "1"),
            ("+", "", "0"),
            ("a+b)", "", "0"),
            ("()", "", "0"),
            ("ab", "ab", "2"),
        ]
        for expression, symbols, roots in cases:
            with self.subTest(expression=expression):
                self.typeinto(expression)
                tree = self.element("tree")
                drawn = [
                    mark.get_attribute("data-symbol") for mark in tree.find_elements(By.CSS_SELECTOR, "[data-symbol]")
                ]
                self.assertEqual(list(symbols), drawn)
                self.assertEqual(roots, tree.get_attribute("data-roots"))
        self.assertIn("rank", self.element("tree-caption").text)
        for expression, caption in (
            ("a+b", "One tree: the form is well formed, its rank ends at 1."),
            (
                "(a)b",
                "2 trees are left: the rank ends at 2, the count of trees, where a " "well-formed form leaves one.",
            ),
        ):
            self.typeinto(expression)
            self.assertEqual(caption, self.text("tree-caption"))

    # Each operator stands above its two operands, the left one to its left
    # and the right one to its right, joined to each by a line; the drawing
    # holds every node.
    def test_the_tree_is_laid_out(self):
        for expression in ("a+b", "(a+b)*(c-d)^e", "a^b^c+d", "(a+b)c"):
            with self.subTest(expression=expression):
                self.typeinto(expression)
                nodes, lines, width, height, box, centred = self.driver.execute_script(
                    """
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
                      mark.querySelector('text').getAttribute('x') ===
                        mark.querySelector('circle').getAttribute('cx') &&
                      mark.querySelector('text').getAttribute('y') ===
                        mark.querySelector('circle').getAttribute('cy') &&
                      mark.querySelector('text').textContent === mark.getAttribute('data-symbol'));
                    return [nodes, lines, Number(tree.getAttribute('width')), Number(tree.getAttribute('height')),
                            tree.getAttribute('viewBox'), centred];"""
                )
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
        # Each box is labelled by its letter.
        self.assertEqual(
            [("a = ", "a"), ("b = ", "b"), ("c = ", "c")],
            [
                (
                    label.find_element(By.TAG_NAME, "span").get_attribute("textContent"),
                    label.find_element(By.TAG_NAME, "input").get_attribute("data-letter"),
                )
                for label in self.driver.find_elements(By.CSS_SELECTOR, "#values label")
            ],
        )
        # The value stack bottom to top, as the operator stack.
        self.assertEqual(
            [
                ["a", "2", "a is 2"],
                ["b", "2  3", "b is 3"],
                ["c", "2  3  2", "c is 2"],
                ["*", "2  6", "3 * 2 = 6"],
                ["+", "8", "2 + 6 = 8"],
            ],
            self.cells("evaluation"),
        )
        self.assertEqual(
            ["character", "value stack after it, bottom → top", "what was done"],
            [cell.text for cell in self.driver.find_elements(By.CSS_SELECTOR, "#evaluation thead th")],
        )
        self.assertEqual(
            "stack, bottom → top",
            self.driver.find_elements(By.CSS_SELECTOR, "#steps thead th")[1].get_attribute("textContent"),
        )
        # Any number is a value the field takes as valid, a fraction too.
        self.setletter("a", "0.5")
        self.assertEqual("6.5", value.get_attribute("data-value"))
        self.assertTrue(
            self.driver.execute_script(
                "return document.querySelector(\"#values input[data-letter='a']\").checkValidity()"
            )
        )
        # A text that is no number is marked and leaves the value as it
        # was, that of the last number typed on the way (2 of 2e);
        # Infinity is a number, as JavaScript writes it.
        field = self.element("values").find_element(By.CSS_SELECTOR, "input[data-letter='a']")
        for typed, invalid, shown in (
            ("0.5x", "true", "6.5"),
            ("2e", "true", "8"),
            ("-Infinity", "false", "-Infinity"),
            (" 4 ", "false", "10"),
            ("", "false", "7"),
        ):
            with self.subTest(typed=typed):
                self.setletter("a", typed)
                if typed == "":
                    field.send_keys(Keys.BACK_SPACE)
                self.assertEqual(
                    (invalid, shown), (field.get_attribute("aria-invalid"), value.get_attribute("data-value"))
                )
        self.setletter("a", "0.5")
        # A box for each letter of the form, the ends of both ranges among
        # them, each once.
        self.typeinto("a+z*A-Z/z")
        self.assertEqual(
            ["a", "z", "A", "Z"],
            [
                field.get_attribute("data-letter")
                for field in self.driver.find_elements(By.CSS_SELECTOR, "#values input")
            ],
        )
        # Each shows the value it stands for: a's as given, a new letter's 1.
        self.assertEqual(
            ["0.5", "1", "1", "1"],
            [field.get_attribute("value") for field in self.driver.find_elements(By.CSS_SELECTOR, "#values input")],
        )
        # JavaScript's arithmetic: a capital apart from its small letter,
        # digits as their values, ^ as Math.pow.
        self.typeinto("A/a+2^b")
        self.setletter("A", "1")
        self.setletter("a", "3")
        self.assertEqual(
            self.driver.execute_script("return String(1 / 3 + Math.pow(2, 3))"), value.get_attribute("data-value")
        )
        for expression, error in [
            ("a/(b-b)", "no value: a division by zero at the 5th symbol of the form, /"),
            (
                "a+*b",
                "no value: the form is not well formed; at the 4th symbol of the form, +, "
                "which finds fewer than two values",
            ),
            ("(a)b", "no value: the form is not well formed; at its end more than one value is " "left, not one"),
            ("a+b)", "no value: there is no form, the expression has an error"),
        ]:
            with self.subTest(expression=expression):
                self.typeinto(expression)
                self.assertIsNone(value.get_attribute("data-value"))
                self.assertEqual(error, value.get_attribute("data-error"))


if __name__ == "__main__":
    page_driver.main()
